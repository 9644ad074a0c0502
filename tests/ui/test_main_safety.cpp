// Memos are never lost to a damaged page file, a repeated save or a run that ended
// during a write.
#include "FontChoice.h"
#include "MainWindowFixture.h"
#include "MemoSafety.h"
#include "Program.h"
#include "SaveFailure.h"

#include <QAction>
#include <QClipboard>
#include <QDropEvent>
#include <QFileInfo>
#include <QFontDialog>
#include <QLabel>
#include <QMessageBox>
#include <QMimeData>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>
#include <csignal>
#include <functional>
#include <sys/stat.h>

namespace {

using TMainSafety = TMainWindowTest;

// The main window of the program run by RunRivuka, while it runs.
TF_Main* RunningMainWindow()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* window = qobject_cast<TF_Main*>(widget))
            return window;
    }
    return nullptr;
}

ino_t InodeOf(const QString& path)
{
    struct stat st = {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
}

// A page file whose memo 1 holds a NUL byte.
std::string PageWithNul()
{
    std::string file = "[Tab]\r\nTitle=t\r\nButtonIndex=0\r\n\r\n";
    for (int slot = 0; slot < SlotCount; ++slot)
        file += "[Button" + std::to_string(slot) + "]\r\nMemo=\"memo " + std::to_string(slot + 1) + "\"\r\n\r\n";
    file.insert(file.find("memo 1\""), std::string("me\0", 3));
    return file;
}

// Ends a run that hangs: every box is cancelled and the loop left with 99.
struct TWatchdog
{
    QTimer Timer;
    bool Fired = false;
    explicit TWatchdog(int ms)
    {
        Timer.setSingleShot(true);
        QObject::connect(&Timer, &QTimer::timeout, [this] {
            Fired = true;
            while (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                modal->reject();
            QApplication::exit(99);
        });
        Timer.start(ms);
    }
};

TEST_F(TMainSafety, ANulByteInAPageFileIsReadAsASpaceAndSaidSo)
{
    WriteBytes(PathOf("TabData_04.ini"), PageWithNul());

    Open();
    EXPECT_TRUE(Errors.empty()) << "a notice, not an error box";
    EXPECT_TRUE(Window->StatusText(3).contains(QStringLiteral("NUL 文字 1 個を空白に置き換え")))
        << Window->StatusText(3).toStdString();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !Notices.empty(); }, 5000));
    ASSERT_EQ(Notices.size(), 1u);
    EXPECT_TRUE(Notices[0].contains(PathOf("TabData_04.ini"))) << Notices[0].toStdString();
    EXPECT_TRUE(Notices[0].contains(QStringLiteral("NUL 文字 1 個を空白に置き換え"))) << Notices[0].toStdString();
    EXPECT_EQ(Page(4).Memos[16], "memo 17\r\n");
    Close();

    const std::string written = ReadBytes(PathOf("TabData_04.ini"));
    EXPECT_EQ(written.find('\0'), std::string::npos);
    for (int slot = 1; slot < SlotCount; ++slot) {
        EXPECT_NE(written.find("Memo=\"memo " + std::to_string(slot + 1) + "\"\r\n"), std::string::npos)
            << slot;
    }
    EXPECT_NE(written.find("Memo=\"me memo 1\"\r\n"), std::string::npos);
}

// The program run with a repaired page and the real boxes: no box waits during the
// start, the notice does not hold the window, and a SIGTERM ends the run.
TEST_F(TMainSafety, ARepairedPageNeitherBlocksTheStartNorTheEnd)
{
    WriteBytes(PathOf("TabData_04.ini"), PageWithNul());
    qputenv("RIVUKA_DATA_DIR", QFile::encodeName(Folder.path()));
    bool modalSeen = false;
    QString notice;
    QString panel;
    QTimer watch;
    watch.setInterval(20);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        modalSeen = modalSeen || QApplication::activeModalWidget() != nullptr;
        TF_Main* running = RunningMainWindow();
        if (!running)
            return;
        for (QMessageBox* box : running->findChildren<QMessageBox*>()) {
            if (box->isVisible())
                notice = box->text();
        }
        if (modalSeen || !notice.isEmpty()) {
            panel = running->StatusText(3);
            watch.stop();
            std::raise(SIGTERM);
        }
    });
    watch.start();
    TWatchdog watchdog(10000);
    const int code = RunRivuka(*qApp, {}, BoxDialogs());
    qunsetenv("RIVUKA_DATA_DIR");
    EXPECT_FALSE(watchdog.Fired) << "the run did not end on SIGTERM";
    EXPECT_EQ(code, 0);
    EXPECT_FALSE(modalSeen);
    EXPECT_TRUE(notice.contains(QStringLiteral("NUL 文字 1 個"))) << notice.toStdString();
    EXPECT_TRUE(panel.contains(QStringLiteral("NUL 文字 1 個"))) << panel.toStdString();
    EXPECT_EQ(ReadBytes(PathOf("TabData_04.ini")).find('\0'), std::string::npos);
}

// Every kind of box the program waits in gives way to SIGTERM and SIGHUP: the box
// goes and the end saves the memo being typed, as it does without the box.
TEST_F(TMainSafety, EveryModalBoxGivesWayToTheEndOnASignal)
{
    TDialogs& boxes = BoxDialogs();
    struct TCase
    {
        const char* Name;
        int Signal;
        std::function<void(TF_Main*)> ShowBox;
    };
    const TCase cases[] = {
        {"error message", SIGTERM, [&](TF_Main* w) { boxes.ShowError(w, QStringLiteral("x")); }},
        {"warning with OK and Cancel", SIGHUP,
            [&](TF_Main* w) { EXPECT_FALSE(boxes.Confirm(w, QStringLiteral("x"), QPoint(0, 0))); }},
        {"input box", SIGTERM,
            [&](TF_Main* w) {
                EXPECT_FALSE(boxes.Input(w, QStringLiteral("c"), QStringLiteral("p"), QStringLiteral("s")).has_value());
            }},
        {"save failure question", SIGHUP,
            [&](TF_Main* w) {
                EXPECT_EQ(boxes.AskAfterFailedSave(w, QStringLiteral("x")), TSaveFailureChoice::KeepOpen);
            }},
        {"list of earlier versions", SIGTERM,
            [&](TF_Main* w) { EXPECT_FALSE(boxes.ChooseVersion(w, {QStringLiteral("v")}).has_value()); }},
        {"font dialog", SIGTERM,
            [](TF_Main* w) {
                QFontDialog* dialog = nullptr;
                EXPECT_FALSE(ChooseFont(dialog, w, w->font()).has_value());
            }},
        {"about box", SIGHUP, [](TF_Main* w) { w->findChild<QAction*>(QStringLiteral("MM_About"))->trigger(); }},
    };
    qputenv("RIVUKA_DATA_DIR", QFile::encodeName(Folder.path()));
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::string typed = std::string("typed under the ") + c.Name;
        bool shown = false;
        QTimer watch;
        watch.setInterval(20);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (QApplication::activeModalWidget() && !shown) {
                shown = true;
                std::raise(c.Signal);
            }
        });
        QTimer::singleShot(0, [&] {
            TF_Main* running = RunningMainWindow();
            ASSERT_NE(running, nullptr);
            running->Memos().ToggleWriteMode();
            running->Support().SetText(typed);
            watch.start();
            c.ShowBox(running);
        });
        TWatchdog watchdog(10000);
        const int code = RunRivuka(*qApp, {}, boxes);
        EXPECT_TRUE(shown);
        EXPECT_FALSE(watchdog.Fired) << "the run did not end on the signal";
        EXPECT_EQ(code, 0);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        EXPECT_NE(ReadBytes(PathOf("TabData_00.ini")).find("Memo=\"" + typed + "\"\r\n"), std::string::npos);
    }
    qunsetenv("RIVUKA_DATA_DIR");
}

// A NUL would end the memo where it is stored (and in the journal): each way in
// reads it as a space and says so in panel 3, and the save keeps what follows it.
TEST_F(TMainSafety, ANulNeverReachesTheMemo)
{
    const QString withNul = QString::fromUtf8("HEAD_X\0HEAD_Y\n", 14);
    auto offer = [&](const QString& text) {
        auto* mime = new QMimeData;
        mime->setText(text);
        QGuiApplication::clipboard()->setMimeData(mime);
    };
    auto item = [this](const char* name) { return Window->findChild<QAction*>(QString::fromLatin1(name)); };
    struct TWay
    {
        const char* Name;
        std::function<void()> Bring;
    };
    const TWay ways[] = {
        {"Ctrl+V at the start", [&] {
             offer(withNul);
             QTest::keyClick(Child<TMemoEdit>("RichEdit"), Qt::Key_Home, Qt::ControlModifier);
             QTest::keyClick(Child<TMemoEdit>("RichEdit"), Qt::Key_V, Qt::ControlModifier);
         }},
        {"a drop", [&] {
             QMimeData mime;
             mime.setText(withNul);
             QWidget* target = Child<TMemoEdit>("RichEdit")->viewport();
             const QPoint at(2, 2);
             QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
             QApplication::sendEvent(target, &enter);
             QDragMoveEvent move(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
             QApplication::sendEvent(target, &move);
             QDropEvent drop(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
             QApplication::sendEvent(target, &drop);
         }},
        {"追貼", [&] {
             offer(withNul);
             ClickTool(Child<TToolText>("StaticText_Paste_Add"));
         }},
        {"行頭に文字を追加", [&] {
             Window->Support().SetSelection(0, 4);
             InputAnswers = {QString::fromUtf8("HEAD_X\0HEAD_Y", 13)};
             item("MM_InsertStr_Left")->trigger();
         }},
        {"Tab→CSV", [&] {
             offer(QString::fromUtf8("HEAD_X\0HEAD_Y\tmemo", 18));
             item("MM_Paste_Excel")->trigger();
         }},
    };
    Open();
    ToggleMode();
    for (const TWay& way : ways) {
        SCOPED_TRACE(way.Name);
        Window->Support().SetText("memo");
        Child<QLabel>("StatusBar1_Panel3")->clear();
        way.Bring();
        const std::string text = EditorText();
        EXPECT_EQ(text.find('\0'), std::string::npos);
        EXPECT_NE(text.find("HEAD_X HEAD_Y"), std::string::npos) << text;
        EXPECT_TRUE(Window->StatusText(3).contains(QStringLiteral("NUL"))) << Window->StatusText(3).toStdString();
        QTest::keyClick(Window.get(), Qt::Key_S, Qt::ControlModifier);
        const std::string stored = ReadBytes(PathOf("TabData_00.ini"));
        EXPECT_NE(stored.find("HEAD_X HEAD_Y"), std::string::npos) << stored;
        EXPECT_NE(stored.find("memo"), std::string::npos) << stored;
    }
    Close();
    EXPECT_TRUE(Errors.empty());
}

TEST_F(TMainSafety, AnEditIsWrittenOnceHoweverOftenTheSaveComes)
{
    Open();
    ToggleMode();
    Type("one edit");
    ClickTool(Child<TToolText>("StaticText_Save"));
    const QString page = PathOf("TabData_00.ini");
    const ino_t first = InodeOf(page);
    ASSERT_NE(first, 0u);

    // Ctrl+S again, a click on the shown memo's own slot, and the close: the bytes
    // are the same each time, so the file stays the one written first.
    QTest::keyClick(Window.get(), Qt::Key_S, Qt::ControlModifier);
    ClickSlot(0);
    ClickTool(Child<TToolText>("StaticText_Save"));
    EXPECT_EQ(InodeOf(page), first);
    Close();
    EXPECT_EQ(InodeOf(page), first);
    EXPECT_NE(ReadBytes(page).find("Memo=\"one edit\"\r\n"), std::string::npos);
    EXPECT_TRUE(Errors.empty());
}

TEST_F(TMainSafety, TheOwnerRemovesTemporaryFilesLeftByAnEndDuringASave)
{
    WriteBytes(PathOf("TabData_03.ini"), "[Tab]\r\nTitle=kept\r\n\r\n");
    WriteBytes(PathOf("TabData_03.ini.tmp"), "[Tab]\r\nTit");
    WriteBytes(PathOf("Rivuka.ini.tmp"), "[Form]\r\n");
    WriteBytes(PathOf("notes.tmp"), "the user's own"); // not Rivuka's: stays
    ASSERT_TRUE(QDir(Folder.path()).mkdir("TabData_05.ini.tmp")); // a folder is not ours either
    // An earlier version that was being written, and one that was whole.
    ASSERT_TRUE(QDir(Folder.path()).mkdir("backup"));
    WriteBytes(PathOf("backup/TabData_03.20261215-083012.ini.tmp"), "[Tab]\r\nTi");
    WriteBytes(PathOf("backup/TabData_03.20261215-083011.ini"), "[Tab]\r\nTitle=old\r\n");

    qputenv("RIVUKA_DATA_DIR", QFile::encodeName(Folder.path()));
    QTimer::singleShot(0, [] { std::raise(SIGTERM); });
    const int code = RunRivuka(*qApp, {}, *this);
    qunsetenv("RIVUKA_DATA_DIR");
    EXPECT_EQ(code, 0);
    EXPECT_EQ(FolderEntries(),
        QStringList({"Rivuka.ini", "TabData_03.ini", "TabData_05.ini.tmp", "backup", "notes.tmp"}));
    EXPECT_EQ(QDir(PathOf("backup")).entryList(QDir::Files),
        QStringList({"TabData_03.20261215-083011.ini"}));
    EXPECT_EQ(ReadBytes(PathOf("TabData_03.ini")), "[Tab]\r\nTitle=kept\r\n\r\n");
}

// At every moment between the cut and the put back, a kill -9 finds the held memo on
// disk: in a page file or in the held memo's file.
TEST_F(TMainSafety, TheHeldMemoIsOnDiskAtEveryMoment)
{
    WriteBytes(PathOf("TabData_00.ini"), "[Tab]\r\nButtonIndex=0\r\n[Button0]\r\nMemo=\"carried memo\"\r\n");
    auto onDisk = [this] {
        int places = 0;
        for (const QString& path : {PathOf("TabData_00.ini"), PathOf("TabData_02.ini"), HeldMemoPath()})
            places += ReadBytes(path).find("carried memo") != std::string::npos;
        return places;
    };
    auto save = [this] { ClickTool(Child<TToolText>("StaticText_Save")); };

    Open();
    QTest::mouseClick(Child<QToolButton>("SpeedButton_Move"), Qt::LeftButton); // the temporary memory
    ASSERT_FALSE(Child<QToolButton>("SpeedButton_Move")->isChecked());
    QTest::mouseClick(Child<QToolButton>("SpeedButton_Down"), Qt::LeftButton); // cut
    ASSERT_EQ(Window->Memos().HeldMemo(), "carried memo\r\n");
    save(); // the page without the memo
    EXPECT_EQ(ReadBytes(PathOf("TabData_00.ini")).find("carried memo"), std::string::npos);
    EXPECT_GE(onDisk(), 1) << "a kill now loses the memo";
    EXPECT_NE(ReadBytes(HeldMemoPath()).find("[TempMemo]\r\nMemo=\"carried memo\"\r\n"), std::string::npos);

    ClickTab(2);
    QTest::mouseClick(Child<QToolButton>("SpeedButton_Up"), Qt::LeftButton); // put back on page 2
    save();
    EXPECT_NE(ReadBytes(PathOf("TabData_02.ini")).find("carried memo"), std::string::npos);
    EXPECT_EQ(ReadBytes(HeldMemoPath()).find("carried memo"), std::string::npos) << "held no longer";
    EXPECT_EQ(onDisk(), 1);

    // A page that cannot take the memo back keeps it in the held memo's file.
    ClickTab(2);
    QTest::mouseClick(Child<QToolButton>("SpeedButton_Down"), Qt::LeftButton);
    save();
    ClickTab(3);
    QTest::mouseClick(Child<QToolButton>("SpeedButton_Up"), Qt::LeftButton);
    ASSERT_TRUE(QDir(Folder.path()).mkdir("TabData_03.ini.tmp"));
    save();
    EXPECT_EQ(Errors.size(), 1u);
    EXPECT_NE(ReadBytes(HeldMemoPath()).find("carried memo"), std::string::npos);
    EXPECT_EQ(onDisk(), 1);
    ASSERT_TRUE(QDir(Folder.path()).rmdir("TabData_03.ini.tmp"));
}

// The one rescue folder under the test's state folder, or an empty text.
QString RescueFolderIn(const QString& home)
{
    const QDir rescue(QDir(home).filePath("state/Rivuka/rescue"));
    const QStringList made = rescue.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    return made.size() == 1 ? rescue.filePath(made[0]) : QString();
}

mode_t ModeOf(const QString& path)
{
    struct stat st = {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? (st.st_mode & 07777) : 07777;
}

// A close by the user whose save fails asks: try again, keep the window open, or
// put the memos into the rescue folder and end. Nothing typed is lost either way.
TEST_F(TMainSafety, AFailedSaveAtACloseByTheUserAsks)
{
    Open();
    ToggleMode();
    Type("typed text");
    // The temporary file's name is taken by a folder: the write fails, also for root.
    ASSERT_TRUE(QDir(Folder.path()).mkdir("TabData_00.ini.tmp"));

    SaveAnswers = {TSaveFailureChoice::KeepOpen};
    EXPECT_FALSE(Window->close());
    EXPECT_TRUE(Window->isVisible());
    ASSERT_EQ(SaveQuestions.size(), 1u);
    EXPECT_TRUE(SaveQuestions[0].contains(PathOf("TabData_00.ini"))) << SaveQuestions[0].toStdString();
    EXPECT_TRUE(SaveQuestions[0].contains(QStringLiteral("同じ名前のフォルダがあります")));
    EXPECT_EQ(EditorText(), "typed text");

    // Try again once more in vain, then again after the cause is gone.
    int retries = 0;
    OnSaveFailure = [&](const QString&) {
        if (++retries == 2)
            QDir(Folder.path()).rmdir("TabData_00.ini.tmp");
        return TSaveFailureChoice::Retry;
    };
    EXPECT_TRUE(Window->close());
    EXPECT_EQ(retries, 2);
    EXPECT_NE(ReadBytes(PathOf("TabData_00.ini")).find("Memo=\"typed text\"\r\n"), std::string::npos);
    Close();
    EXPECT_TRUE(Errors.empty());
    EXPECT_TRUE(RescueFolderIn(Home.path()).isEmpty());
}

TEST_F(TMainSafety, TheRescueChosenAtACloseKeepsThePagesAndTheHeldMemo)
{
    WriteBytes(PathOf("TabData_01.ini"), "[Tab]\r\nButtonIndex=0\r\n[Button0]\r\nMemo=held\r\n");
    Open();
    ClickTab(1);
    QTest::mouseClick(Child<QToolButton>("SpeedButton_Move"), Qt::LeftButton);
    QTest::mouseClick(Child<QToolButton>("SpeedButton_Down"), Qt::LeftButton); // held
    ClickTab(0);
    ToggleMode();
    Type("typed text");
    // Nothing can be written to the data folder: its files' names are taken.
    for (const char* name : {"TabData_00.ini.tmp", "TabData_01.ini.tmp", "Rivuka.ini.tmp"})
        ASSERT_TRUE(QDir(Folder.path()).mkdir(name));

    SaveAnswers = {TSaveFailureChoice::RescueAndEnd};
    EXPECT_TRUE(Window->close());
    Close();
    const QString rescue = RescueFolderIn(Home.path());
    ASSERT_FALSE(rescue.isEmpty());
    EXPECT_EQ(ModeOf(rescue), 0700u);
    EXPECT_EQ(ModeOf(QFileInfo(rescue).path()), 0700u);
    EXPECT_NE(ReadBytes(rescue + "/TabData_00.ini").find("Memo=\"typed text\"\r\n"), std::string::npos);
    EXPECT_NE(ReadBytes(rescue + "/TabData_01.ini").find("[Button0]\r\nMemo=\r\n"), std::string::npos);
    EXPECT_NE(ReadBytes(rescue + "/Rivuka.ini").find("[TempMemo]\r\nMemo=held\r\n"), std::string::npos);
    EXPECT_EQ(ModeOf(rescue + "/TabData_00.ini"), 0600u);
    ASSERT_EQ(Errors.size(), 1u) << "one message, after the rescue";
    EXPECT_TRUE(Errors[0].contains(rescue)) << Errors[0].toStdString();
}

// The rescue chosen at a close finds no place at all (every folder it may use is
// behind a file): the user is asked again instead of the memos being dropped, and
// keeps the window open; once the data folder takes the save, the close ends.
TEST_F(TMainSafety, ARescueThatFindsNoPlaceAsksAgain)
{
    Open();
    ToggleMode();
    Type("typed text");
    ASSERT_TRUE(QDir(Folder.path()).mkdir("TabData_00.ini.tmp"));
    WriteBytes(Home.filePath("file"), "a file where folders should be");
    struct TSavedVariable
    {
        const char* Name;
        QByteArray Value;
        bool Set;
    };
    std::vector<TSavedVariable> saved;
    for (const char* name : {"HOME", "XDG_STATE_HOME", "XDG_RUNTIME_DIR", "TMPDIR"}) {
        saved.push_back({name, qgetenv(name), qEnvironmentVariableIsSet(name)});
        qputenv(name, QFile::encodeName(Home.filePath("file/") + QString::fromLatin1(name)));
    }
    SaveAnswers = {TSaveFailureChoice::RescueAndEnd};
    RescueAnswers = {TSaveFailureChoice::KeepOpen};
    const bool closed = Window->close();
    for (const TSavedVariable& variable : saved) {
        if (variable.Set)
            qputenv(variable.Name, variable.Value);
        else
            qunsetenv(variable.Name);
    }
    EXPECT_FALSE(closed);
    EXPECT_TRUE(Window->isVisible());
    EXPECT_EQ(EditorText(), "typed text");
    ASSERT_EQ(SaveQuestions.size(), 1u);
    ASSERT_EQ(RescueQuestions.size(), 1u);
    EXPECT_TRUE(RescueQuestions[0].contains(QStringLiteral("退避できませんでした"))) << RescueQuestions[0].toStdString();
    EXPECT_TRUE(Errors.empty());

    QDir(Folder.path()).rmdir("TabData_00.ini.tmp");
    EXPECT_TRUE(Window->close());
    Close();
    EXPECT_NE(ReadBytes(PathOf("TabData_00.ini")).find("Memo=\"typed text\"\r\n"), std::string::npos);
}

// SIGTERM, with a second one while the message is up: nobody answers, the memos go
// to the rescue folder first, and the run does not end as a success.
TEST_F(TMainSafety, AFailedEndAfterASignalWritesTheRescueFolderFirst)
{
    ASSERT_TRUE(QDir(Folder.path()).mkdir("TabData_00.ini.tmp"));
    qputenv("RIVUKA_DATA_DIR", QFile::encodeName(Folder.path()));
    QString rescueWhenAsked;
    OnError = [&](const QString&) {
        rescueWhenAsked = RescueFolderIn(Home.path());
        std::raise(SIGTERM); // the second signal, while the message is shown
    };
    QTimer::singleShot(0, [] {
        TF_Main* running = RunningMainWindow();
        ASSERT_NE(running, nullptr);
        running->Memos().ToggleWriteMode();
        running->Support().SetText("typed before the signal");
        std::raise(SIGTERM);
    });
    const int code = RunRivuka(*qApp, {}, *this);
    qunsetenv("RIVUKA_DATA_DIR");
    EXPECT_EQ(code, 1);
    EXPECT_TRUE(SaveQuestions.empty()) << "nobody to ask";
    ASSERT_EQ(Errors.size(), 1u);
    ASSERT_FALSE(rescueWhenAsked.isEmpty()) << "the rescue comes before the message";
    EXPECT_TRUE(Errors[0].contains(rescueWhenAsked)) << Errors[0].toStdString();
    EXPECT_TRUE(Errors[0].contains(PathOf("TabData_00.ini"))) << Errors[0].toStdString();
    EXPECT_NE(ReadBytes(rescueWhenAsked + "/TabData_00.ini").find("Memo=\"typed before the signal\"\r\n"),
        std::string::npos);
}

// A data folder that cannot be written: the memos are shown, view mode only, the
// title and the status bar say so, and nothing is written, also at the end.
TEST_F(TMainSafety, AReadOnlyFolderShowsTheMemosAndWritesNothing)
{
    const std::string file = "[Tab]\r\nButtonIndex=0\r\n[Button0]\r\nMemo=\"read me\"\r\n";
    WriteBytes(PathOf("TabData_00.ini"), file);
    const ino_t before = InodeOf(PathOf("TabData_00.ini"));
    Window = std::make_unique<TF_Main>(FolderBytes(), *this);
    Window->OpenReadOnly();
    Window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Window.get()));

    EXPECT_EQ(EditorText(), "read me\r\n");
    EXPECT_TRUE(Window->windowTitle().contains(QStringLiteral("読み取り専用"))) << Window->windowTitle().toStdString();
    EXPECT_TRUE(Window->StatusText(3).contains(QStringLiteral("変更は保存できません")));
    ToggleMode();
    EXPECT_FALSE(Window->Memos().WriteMode());
    ClickSlot(4);
    ClickTab(2);
    ClickTool(Child<TToolText>("StaticText_Save"));
    Close();
    EXPECT_TRUE(Errors.empty());
    EXPECT_EQ(FolderEntries(), QStringList({"TabData_00.ini"}));
    EXPECT_EQ(ReadBytes(PathOf("TabData_00.ini")), file);
    EXPECT_EQ(InodeOf(PathOf("TabData_00.ini")), before);
}

// In a read-only folder nothing offers a change that could not be saved: the
// arrows (also as ↓切取 and ↑貼付), 上下移動, タブ and the restores are off, and the
// presenter refuses them too. Choosing pages and memos and this run's settings stay.
TEST_F(TMainSafety, AReadOnlyFolderOffersNoChangeThatWouldBeLost)
{
    const std::string file = "[Tab]\r\nTitle=t\r\nButtonIndex=0\r\n[Button0]\r\nMemo=\"first\"\r\n"
                             "[Button1]\r\nMemo=\"second\"\r\n";
    WriteBytes(PathOf("TabData_00.ini"), file);
    Window = std::make_unique<TF_Main>(FolderBytes(), *this);
    Window->OpenReadOnly();
    Window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Window.get()));
    // The notice is whole in the panel's tool tip.
    EXPECT_EQ(Child<QLabel>("StatusBar1_Panel3")->toolTip(),
        QStringLiteral("フォルダに書き込めないため読み取り専用で開いています。変更は保存できません"));

    for (const char* name : {"SpeedButton_Down", "SpeedButton_Up", "SpeedButton_Move"})
        EXPECT_FALSE(Child<QToolButton>(name)->isEnabled()) << name;
    EXPECT_FALSE(Child<TToolText>("StaticText_Tab")->isEnabled());
    for (const char* name : {"MM_Load_C", "MM_Load_File", "MM_Load_Version"})
        EXPECT_FALSE(Child<QAction>(name)->isEnabled()) << name;

    QTest::mouseClick(Child<QToolButton>("SpeedButton_Down"), Qt::LeftButton);
    Window->Memos().Down();
    Window->Memos().SetReorderMode(false);
    Window->Memos().Down(); // ↓切取
    Window->Memos().SetPageTitle("renamed");
    EXPECT_EQ(Page(0).Memos[0], "first\r\n");
    EXPECT_EQ(Page(0).Memos[1], "second\r\n");
    EXPECT_EQ(Page(0).GetTitle(), "t");
    EXPECT_TRUE(Window->Memos().HeldMemo().empty());
    EXPECT_EQ(Child<QTabBar>("TabControl1")->tabText(0), QStringLiteral("t"));

    ClickSlot(1);
    EXPECT_EQ(EditorText(), "second\r\n");
    ClickTab(2);
    EXPECT_EQ(Child<QTabBar>("TabControl1")->currentIndex(), 2);
    // A setting of this run: the title bar's text, with the mark kept.
    InputAnswers.push_back(QStringLiteral("mine"));
    Child<QAction>("MM_SoftTitle")->trigger();
    EXPECT_TRUE(Window->windowTitle().contains(QStringLiteral("mine"))) << Window->windowTitle().toStdString();
    EXPECT_TRUE(Window->windowTitle().endsWith(QStringLiteral(" [読み取り専用]"))) << Window->windowTitle().toStdString();
    Close();
    EXPECT_EQ(ReadBytes(PathOf("TabData_00.ini")), file);
}

} // namespace
