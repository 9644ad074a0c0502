// Rivuka as a native Wayland client: a real compositor (weston, headless backend)
// started by this program before its QApplication, the program's own run on it,
// and a second start of the real program on the same folder.
#include "../ui/RecordingDialogs.h"
#include "MemoEdit.h"
#include "Program.h"
#include "TF_Main.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <csignal>
#include <gtest/gtest.h>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

std::string ReadBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return "<missing " + path.toStdString() + ">";
    return file.readAll().toStdString();
}

// weston --backend=headless-backend.so on a socket of its own in a runtime folder
// of its own, so that runs beside each other never meet. Ends with this object (and
// with this process, should it die first).
class TWeston
{
public:
    TWeston()
    {
        RuntimeDir = QDir::tempPath().toStdString() + "/rivuka-wayland-XXXXXX";
        if (!mkdtemp(RuntimeDir.data())) // mkdtemp makes it 0700, as Wayland asks
            return;
        Socket = "wayland-rivuka-test";
        Pid = fork();
        if (Pid == 0) {
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            setenv("XDG_RUNTIME_DIR", RuntimeDir.c_str(), 1);
            const std::string log = "--log=" + RuntimeDir + "/weston.log";
            const std::string socket = "--socket=" + Socket;
            execl(RIVUKA_WESTON, "weston", "--backend=headless-backend.so", socket.c_str(), "--idle-time=0",
                log.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        // Ready once its socket is there.
        const std::string socketPath = RuntimeDir + "/" + Socket;
        for (int i = 0; i < 300 && Pid > 0 && access(socketPath.c_str(), F_OK) != 0; ++i) {
            if (waitpid(Pid, nullptr, WNOHANG) == Pid) {
                Pid = -1;
                break;
            }
            usleep(100 * 1000);
        }
        Ready = Pid > 0 && access(socketPath.c_str(), F_OK) == 0;
    }

    ~TWeston()
    {
        if (Pid > 0) {
            kill(Pid, SIGTERM);
            waitpid(Pid, nullptr, 0);
        }
        if (!RuntimeDir.empty() && RuntimeDir.find("XXXXXX") == std::string::npos)
            QDir(QString::fromStdString(RuntimeDir)).removeRecursively();
    }

    std::string Log() const { return ReadBytes(QString::fromStdString(RuntimeDir + "/weston.log")); }

    std::string RuntimeDir;
    std::string Socket;
    pid_t Pid = -1;
    bool Ready = false;
};

TWeston* Compositor = nullptr;

// The main window of the program run by RunRivuka, while it runs.
TF_Main* RunningMainWindow()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* window = qobject_cast<TF_Main*>(widget))
            return window;
    }
    return nullptr;
}

class WaylandSession : public testing::Test, public TRecordingDialogs
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Compositor && Compositor->Ready) << (Compositor ? Compositor->Log() : std::string());
        ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("wayland"));
        ASSERT_TRUE(Folder.isValid() && Elsewhere.isValid());
    }

    QString PathOf(const char* name) const { return Folder.filePath(QString::fromLatin1(name)); }

    QTemporaryDir Folder;
    QTemporaryDir Elsewhere;
};

// The window shows, a memo is typed and kept, a second start hands over to this
// one, the window's stored place is written back as it was read (a Wayland client
// cannot place its window), and the end saves.
TEST_F(WaylandSession, ShowTypeSecondStartAndSave)
{
    QFile settings(PathOf("Rivuka.ini"));
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    settings.write("[Form]\r\nLeft=123\r\nTop=45\r\nHight=480\r\nWidth=700\r\n");
    settings.close();
    // --data-dir wins over the environment.
    qputenv("RIVUKA_DATA_DIR", QFile::encodeName(Elsewhere.path()));

    bool exposed = false;
    int secondCode = -1;
    QString secondErrors;
    QTimer::singleShot(0, [&] {
        TF_Main* window = RunningMainWindow();
        ASSERT_NE(window, nullptr);
        exposed = QTest::qWaitForWindowExposed(window, 20000);
        window->Memos().ToggleWriteMode();
        auto* editor = window->findChild<TMemoEdit*>(QStringLiteral("RichEdit"));
        if (!editor) {
            ADD_FAILURE() << "no editor";
            window->close();
            return;
        }
        editor->setFocus();
        QTest::keyClicks(editor, QStringLiteral("typed on Wayland"));

        QProcess second;
        second.start(QStringLiteral(RIVUKA_EXE), {QStringLiteral("--data-dir"), Folder.path()});
        QSignalSpy finished(&second, &QProcess::finished);
        // The wait runs this program's event loop, where the owner answers.
        if (finished.wait(30000) && second.exitStatus() == QProcess::NormalExit)
            secondCode = second.exitCode();
        secondErrors = QString::fromLocal8Bit(second.readAllStandardError());
        window->close();
    });
    TCommandLine line;
    line.DataDir = Folder.path();
    const int code = RunRivuka(*qApp, line, *this);
    qunsetenv("RIVUKA_DATA_DIR");

    EXPECT_EQ(code, 0);
    EXPECT_TRUE(Errors.empty()) << Errors.front().toStdString();
    EXPECT_TRUE(exposed);
    EXPECT_EQ(secondCode, 0) << secondErrors.toStdString();
    EXPECT_TRUE(secondErrors.contains(QStringLiteral("already running"))) << secondErrors.toStdString();
    EXPECT_NE(ReadBytes(PathOf("TabData_00.ini")).find("Memo=\"typed on Wayland\"\r\n"), std::string::npos)
        << ReadBytes(PathOf("TabData_00.ini"));
    const std::string written = ReadBytes(PathOf("Rivuka.ini"));
    EXPECT_NE(written.find("Left=123\r\nTop=45\r\n"), std::string::npos) << written;
    EXPECT_FALSE(QFile::exists(PathOf("Rivuka.lock")));
    EXPECT_TRUE(QDir(Elsewhere.path()).isEmpty());
}

} // namespace

int main(int argc, char* argv[])
{
    testing::InitGoogleTest(&argc, argv);
    TWeston weston;
    Compositor = &weston;
    // This program and the second start it makes are clients of that compositor only.
    qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(weston.RuntimeDir));
    qputenv("WAYLAND_DISPLAY", QByteArray::fromStdString(weston.Socket));
    qputenv("QT_QPA_PLATFORM", "wayland");
    // The headless backend has no seat (no keyboard), and Qt's Wayland text-input
    // context fails on a key event without one; the test's keys are synthetic
    // anyway, so they go through the compose context that desktops without an
    // input method use.
    qputenv("QT_IM_MODULE", "compose");
    qunsetenv("DISPLAY");
    if (!weston.Ready) {
        std::fprintf(stderr, "weston did not start:\n%s\n", weston.Log().c_str());
        return 1;
    }
    int code = 0;
    {
        QApplication app(argc, argv);
        code = RUN_ALL_TESTS();
    }
    return code;
}
