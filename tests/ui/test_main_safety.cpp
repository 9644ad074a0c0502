// Memos are never lost to a damaged page file, a repeated save or a run that ended
// during a write.
#include "MainWindowFixture.h"
#include "Program.h"
#include "SaveFailure.h"

#include <QAction>
#include <QClipboard>
#include <QDropEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMimeData>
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

TEST_F(TMainSafety, ANulByteInAPageFileIsReadAsASpaceAndSaidSo)
{
    std::string file = "[Tab]\r\nTitle=t\r\nButtonIndex=0\r\n\r\n";
    for (int slot = 0; slot < SlotCount; ++slot)
        file += "[Button" + std::to_string(slot) + "]\r\nMemo=\"memo " + std::to_string(slot + 1) + "\"\r\n\r\n";
    file.insert(file.find("memo 1\""), std::string("me\0", 3));
    WriteBytes(PathOf("TabData_04.ini"), file);

    Open();
    ASSERT_EQ(Errors.size(), 1u);
    EXPECT_TRUE(Errors[0].contains(PathOf("TabData_04.ini"))) << Errors[0].toStdString();
    EXPECT_TRUE(Errors[0].contains(QStringLiteral("NUL 文字 1 個を空白に置き換え"))) << Errors[0].toStdString();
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
// disk: in a page file or in the settings file's [TempMemo].
TEST_F(TMainSafety, TheHeldMemoIsOnDiskAtEveryMoment)
{
    WriteBytes(PathOf("TabData_00.ini"), "[Tab]\r\nButtonIndex=0\r\n[Button0]\r\nMemo=\"carried memo\"\r\n");
    auto onDisk = [this] {
        int places = 0;
        for (const char* name : {"TabData_00.ini", "TabData_02.ini", "Rivuka.ini"})
            places += ReadBytes(PathOf(name)).find("carried memo") != std::string::npos;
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
    EXPECT_NE(ReadBytes(PathOf("Rivuka.ini")).find("[TempMemo]\r\nMemo=\"carried memo\"\r\n"), std::string::npos);

    ClickTab(2);
    QTest::mouseClick(Child<QToolButton>("SpeedButton_Up"), Qt::LeftButton); // put back on page 2
    save();
    EXPECT_NE(ReadBytes(PathOf("TabData_02.ini")).find("carried memo"), std::string::npos);
    EXPECT_EQ(ReadBytes(PathOf("Rivuka.ini")).find("carried memo"), std::string::npos) << "held no longer";
    EXPECT_EQ(onDisk(), 1);

    // A page that cannot take the memo back keeps it in [TempMemo].
    ClickTab(2);
    QTest::mouseClick(Child<QToolButton>("SpeedButton_Down"), Qt::LeftButton);
    save();
    ClickTab(3);
    QTest::mouseClick(Child<QToolButton>("SpeedButton_Up"), Qt::LeftButton);
    ASSERT_TRUE(QDir(Folder.path()).mkdir("TabData_03.ini.tmp"));
    save();
    EXPECT_EQ(Errors.size(), 1u);
    EXPECT_NE(ReadBytes(PathOf("Rivuka.ini")).find("carried memo"), std::string::npos);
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

} // namespace
