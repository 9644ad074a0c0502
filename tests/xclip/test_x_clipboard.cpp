// The clipboard of a real X server: Xvfb is started for this program and ended with
// it, and xclip stands for the other programs, putting text on the clipboard the
// way they do (UTF8_STRING, untagged bytes) and reading what a copy offers, and
// for a clipboard history that looks for the password-manager hint.
#include "EditSupport.h"
#include "MemoEdit.h"
#include "SecretClipboard.h"
#include "SjisBridge.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QMimeData>
#include <QProcess>
#include <QThread>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <memory>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Xvfb on a display it picks itself (-displayfd), so that parallel runs never meet.
class TXvfb
{
public:
    bool Start()
    {
        int fds[2];
        if (pipe(fds) != 0)
            return false;
        Pid = fork();
        if (Pid == 0) {
            close(fds[0]);
            const std::string fd = std::to_string(fds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "800x600x24", "-nolisten", "tcp",
                static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        if (Pid < 0) {
            close(fds[0]);
            return false;
        }
        std::string number;
        char c = 0;
        while (read(fds[0], &c, 1) == 1 && c != '\n')
            number += c;
        close(fds[0]);
        if (number.empty())
            return false;
        Display = ":" + number;
        return true;
    }

    ~TXvfb()
    {
        if (Pid > 0) {
            kill(Pid, SIGTERM);
            waitpid(Pid, nullptr, 0);
        }
    }

    std::string Display;

private:
    pid_t Pid = -1;
};

// Runs xclip, answering the selection requests it makes of this program meanwhile.
QByteArray RunXclip(const QStringList& args)
{
    QProcess xclip;
    xclip.start("xclip", args);
    EXPECT_TRUE(xclip.waitForStarted(5000)) << "xclip did not start";
    while (xclip.state() != QProcess::NotRunning) {
        QApplication::processEvents(QEventLoop::AllEvents, 10);
        xclip.waitForFinished(10);
    }
    return xclip.readAllStandardOutput();
}

// xclip serving bytes as one selection target until ended.
class TXclipOwner
{
public:
    TXclipOwner(const char* selection, const char* target, const QByteArray& bytes)
    {
        Process.start("xclip", {"-quiet", "-selection", selection, "-t", target, "-i"});
        EXPECT_TRUE(Process.waitForStarted(5000)) << "xclip did not start";
        Process.write(bytes);
        Process.closeWriteChannel();
    }
    ~TXclipOwner()
    {
        Process.terminate();
        Process.waitForFinished(5000);
    }
    QProcess Process;
};

// Waits until the selection's data, as this program reads it, is what xclip serves.
bool WaitForForeignData(QClipboard::Mode mode, const QString& format, const QByteArray& data)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 20000) {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        const QMimeData* mime = QGuiApplication::clipboard()->mimeData(mode);
        if (mime != nullptr && mime->hasFormat(format) && mime->data(format) == data)
            return true;
        QThread::msleep(20);
    }
    return false;
}

class XClipboard : public testing::Test
{
protected:
    void SetUp() override
    {
        Window = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(Window.get());
        Editor = new TMemoEdit(Window.get());
        layout->addWidget(Editor);
        Window->resize(400, 300);
        Window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Window.get()));
        Window->activateWindow();
        Editor->setFocus();
        Support.Editor = Editor;
        Support.OwnerForm = Window.get();
        Support.SetWritable(true);
    }

    std::unique_ptr<QWidget> Window;
    TMemoEdit* Editor = nullptr;
    TEditSupport Support;
};

std::string Sj(const char* utf8)
{
    return QStringToSjis(QString::fromUtf8(utf8));
}

struct TForeignText
{
    const char* Name;
    const char* Target; // what xclip names the bytes
    QByteArray Bytes;
    std::string Expected; // code page 932 bytes in the memo
};

// Text other programs put on the clipboard comes into the memo by Ctrl+V and by the
// paste command with its characters: Unicode straight, untagged bytes recognised.
TEST_F(XClipboard, PastedTextKeepsItsCharacters)
{
    const TForeignText cases[] = {
        {"･ﾃｽﾄ", "UTF8_STRING", "･ﾃｽﾄ", "\xA5\xC3\xBD\xC4"},
        {"､ｱｲ", "UTF8_STRING", "､ｱｲ", "\xA4\xB1\xB2"},
        {"wave dash and full-width tilde", "UTF8_STRING", "〜～", "\x81\x60\x81\x60"},
        {"kanji and kana", "UTF8_STRING", "停止する", Sj("停止する")},
        {"emoji", "UTF8_STRING", "a😀", "a?"},
        {"untagged EUC-JP", "text/plain", "\xC4\xE4\xBB\xDF", Sj("停止")},
        {"untagged Shift_JIS half-width", "text/plain", "\xA5\xC3\xBD\xC4", "\xA5\xC3\xBD\xC4"},
        // A NUL would end the memo where it is stored: it comes in as a space.
        {"a NUL", "UTF8_STRING", QByteArray("HEAD_X\0HEAD_Y\n", 14), "HEAD_X HEAD_Y\r\n"},
        {"a NUL, untagged", "text/plain", QByteArray("HEAD_X\0HEAD_Y", 13), "HEAD_X HEAD_Y"},
    };
    for (const TForeignText& c : cases) {
        TXclipOwner owner("clipboard", c.Target, c.Bytes);
        // Qt reads UTF8_STRING as UTF-8 text and hands other targets over as bytes.
        ASSERT_TRUE(WaitForForeignData(QClipboard::Clipboard, "text/plain", c.Bytes)) << c.Name;
        Support.SetText("");
        QTest::keyClick(Editor, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(Support.GetText(), c.Expected) << c.Name << " by Ctrl+V";
        Support.SetText("");
        Support.PasteFromClipboard();
        EXPECT_EQ(Support.GetText(), c.Expected) << c.Name << " by the paste command";
    }
}

// The middle button pastes the primary selection through the same way.
TEST_F(XClipboard, MiddleButtonPastesTheSelection)
{
    ASSERT_TRUE(QGuiApplication::clipboard()->supportsSelection());
    TXclipOwner owner("primary", "UTF8_STRING", "･ﾃｽﾄ");
    ASSERT_TRUE(WaitForForeignData(QClipboard::Selection, "text/plain", "･ﾃｽﾄ"));
    Support.SetText("");
    QTest::mouseClick(Editor->viewport(), Qt::MiddleButton, Qt::NoModifier, QPoint(10, 10));
    EXPECT_EQ(Support.GetText(), "\xA5\xC3\xBD\xC4");
}

// A copy offers plain text only, in UTF-8 with LF line ends.
TEST_F(XClipboard, CopyOffersPlainTextOnly)
{
    const std::string memo = "\xA5\xC3\xBD\xC4\r\n\x81\x60\x8A\xBF";
    Support.SetText(memo);
    Support.SelectAll();
    Support.CopyToClipboard();
    const QStringList targets = QString::fromLatin1(RunXclip({"-selection", "clipboard", "-o", "-t", "TARGETS"}))
                                    .split('\n', Qt::SkipEmptyParts);
    EXPECT_TRUE(targets.contains("UTF8_STRING")) << targets.join(' ').toStdString();
    for (const QString& target : targets) {
        const bool plain = target == "UTF8_STRING" || target == "STRING" || target == "TEXT"
            || target == "COMPOUND_TEXT" || target.startsWith("text/plain") || target == "TARGETS"
            || target == "MULTIPLE" || target == "TIMESTAMP" || target == "SAVE_TARGETS";
        EXPECT_TRUE(plain) << "offered: " << target.toStdString();
    }
    QString expected = SjisToQString(memo);
    expected.replace("\r\n", "\n");
    EXPECT_EQ(QString::fromUtf8(RunXclip({"-selection", "clipboard", "-o", "-t", "UTF8_STRING"})), expected);
}

QStringList Targets(const char* selection)
{
    return QString::fromLatin1(RunXclip({"-selection", selection, "-o", "-t", "TARGETS"}))
        .split('\n', Qt::SkipEmptyParts);
}

// Lets the program answer requests for a while (the count-down runs meanwhile).
void Serve(int milliseconds)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < milliseconds) {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(10);
    }
}

// A secret copy carries the hint on the clipboard and the primary selection, as
// other programs read it, and is gone from both after the set time.
TEST_F(XClipboard, ASecretCopyCarriesTheHintAndLeavesInTime)
{
    TSecretClipboard clearing;
    clearing.SetClearSeconds(1);
    Support.SecretCopies = &clearing;
    Support.SetSecret(true);
    Support.SetText("bank\r\npin 1234");
    Support.SetWritable(false);
    Support.SetSelection(10, 4);
    Support.CopyToClipboard();
    for (const char* selection : {"clipboard", "primary"}) {
        EXPECT_TRUE(Targets(selection).contains(SecretClipboard::HintType)) << selection;
        EXPECT_EQ(RunXclip({"-selection", selection, "-o", "-t", SecretClipboard::HintType}), "secret") << selection;
        EXPECT_EQ(RunXclip({"-selection", selection, "-o", "-t", "UTF8_STRING"}), "1234") << selection;
    }
    EXPECT_EQ(clearing.SecondsLeft(), 1);
    Serve(2000);
    EXPECT_EQ(clearing.SecondsLeft(), 0);
    for (const char* selection : {"clipboard", "primary"})
        EXPECT_EQ(RunXclip({"-selection", selection, "-o", "-t", "UTF8_STRING"}), "") << selection;
}

// Only the copy Rivuka made is cleared: one taken over by another program, or by a
// later copy that is no secret, stays; a plain copy has no hint.
TEST_F(XClipboard, ALaterCopyIsNeverCleared)
{
    TSecretClipboard clearing;
    clearing.SetClearSeconds(1);
    Support.SecretCopies = &clearing;
    Support.SetText("password");
    Support.SetSecret(true);
    Support.SelectAll();
    Support.CopyToClipboard();
    {
        TXclipOwner other("clipboard", "UTF8_STRING", "another program");
        ASSERT_TRUE(WaitForForeignData(QClipboard::Clipboard, "text/plain", "another program"));
        Serve(2000);
        EXPECT_EQ(RunXclip({"-selection", "clipboard", "-o", "-t", "UTF8_STRING"}), "another program");
    }

    Support.SelectAll();
    Support.CopyToClipboard();
    Support.SetSecret(false);
    Support.SetText("shopping list");
    Support.SelectAll();
    QTest::keyClick(Editor, Qt::Key_C, Qt::ControlModifier);
    Serve(2000);
    EXPECT_FALSE(Targets("clipboard").contains(SecretClipboard::HintType));
    EXPECT_EQ(RunXclip({"-selection", "clipboard", "-o", "-t", "UTF8_STRING"}), "shopping list");
}

} // namespace

int main(int argc, char* argv[])
{
    // Listing the tests needs no display.
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "--gtest_list_tests") {
            testing::InitGoogleTest(&argc, argv);
            return RUN_ALL_TESTS();
        }
    }
    TXvfb xvfb;
    if (!xvfb.Start()) {
        std::fprintf(stderr, "Xvfb could not be started\n");
        return 1;
    }
    qputenv("DISPLAY", xvfb.Display.c_str());
    qputenv("QT_QPA_PLATFORM", "xcb");
    int result = 0;
    {
        QApplication app(argc, argv);
        testing::InitGoogleTest(&argc, argv);
        result = RUN_ALL_TESTS();
    }
    return result;
}
