// Start-up and shutdown: the first run, the settings file applied and written
// back, an unreadable page data file, and the program ended by SIGTERM.
#include "MainWindowFixture.h"
#include "Program.h"
#include "Translation.h"
#include "TF_View.h"
#include "WindowPlace.h"

#include <QAction>
#include <QCheckBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QTabBar>
#include <QTimer>
#include <QTranslator>
#include <algorithm>
#include <csignal>

namespace {

using TMainStart = TMainWindowTest;

// The main window of the program run by RunRivuka, while it runs.
TF_Main* RunningMainWindow()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* window = qobject_cast<TF_Main*>(widget))
            return window;
    }
    return nullptr;
}

TEST_F(TMainStart, FirstRunInAnEmptyFolderWritesOnlyTheSettingsFile)
{
    Open();
    // The outer frame's corner: the default place, moved onto a screen too small
    // for the whole window there (the offscreen platform's is 800 pixels wide).
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const QPoint place(std::min(200, screen.right() + 1 - 660),
        std::min(200, screen.bottom() + 1 - 445 - AssumedTitleBarHeight));
    EXPECT_EQ(Window->pos(), place);
    EXPECT_EQ(Window->size(), QSize(660, 445));
    EXPECT_EQ(Window->windowTitle(), QStringLiteral("Rivuka　-　"));
    EXPECT_EQ(Child<QTabBar>("TabControl1")->currentIndex(), 0);
    EXPECT_EQ(CheckedSlot(), 0);
    EXPECT_FALSE(Window->Memos().WriteMode());
    EXPECT_TRUE(Child<TMemoEdit>("RichEdit")->isReadOnly());
    EXPECT_TRUE(Child<QCheckBox>("CheckBox_Uetume")->isChecked());
    EXPECT_TRUE(Child<QAction>("MM_ButtonTitle_Left")->isChecked());
    EXPECT_EQ(Window->Support().GetFontName(), Sj("ＭＳ ゴシック"));
    EXPECT_EQ(Window->Support().GetFontSize(), 9);
    // The stored name stays; the IPA font draws it.
    EXPECT_EQ(QFontInfo(Child<TMemoEdit>("RichEdit")->font()).family(), QStringLiteral("IPAGothic"));
    EXPECT_EQ(QFontInfo(Child<TToolText>("StaticText_Tab")->font()).family(), QStringLiteral("IPAPGothic"));
    EXPECT_EQ(Window->StatusText(1), QStringLiteral("1 桁 , 1 行"));
    EXPECT_EQ(Window->StatusText(2), QStringLiteral("0.0 k"));

    // A second show (after the window was hidden) changes nothing.
    Window->hide();
    Window->Support().SetText("still here");
    Window->show();
    EXPECT_EQ(EditorText(), "still here");

    Window->Support().SetText("");
    Close();
    EXPECT_EQ(FolderEntries(), QStringList({"Rivuka.ini"}));
    std::string expected = FixtureBytes("first_run_Rivuka.ini");
    expected.replace(expected.find("Left=200\r\nTop=200"), 17,
        "Left=" + std::to_string(place.x()) + "\r\nTop=" + std::to_string(place.y()));
    EXPECT_EQ(ReadBytes(PathOf("Rivuka.ini")), expected);
}

TEST_F(TMainStart, SettingsAreAppliedAndWrittenBackInPlace)
{
    const std::string crlf = "\r\n";
    WriteBytes(PathOf("Rivuka.ini"),
        "[Form]\r\nLeft=0x20\r\nTop=$20\r\nHight=300\r\nWidth=700\r\nTitle= abc\r\n"
        "[Edit]\r\nTabIndex=12\r\nTopTrim=0\r\nTitleAlign_Left=0\r\n"
        "[Font]\r\nSize=12\r\nName=DejaVu Sans Mono\r\n"
        "[Option]\r\nWebBrowser=/usr/bin/firefox\r\n"
        "[Extra]\r\nkey=value\r\n");
    WriteBytes(PathOf("TabData_00.ini"), "[Button0]\r\nMemo=ab\r\n");
    TF_View view(*this);
    Viewer = &view;
    Open();
    Window->SetViewer(nullptr);

    EXPECT_EQ(Window->pos(), QPoint(32, 32));
    EXPECT_EQ(Window->size(), QSize(700, 445)); // the minimum height raises 300
    EXPECT_EQ(Window->windowTitle(), QStringLiteral("Rivuka　-　 abc"));
    EXPECT_EQ(Window->Memos().Pages().GetTabIndex(), 0); // 12 is no page
    EXPECT_EQ(Child<QTabBar>("TabControl1")->currentIndex(), 0);
    EXPECT_FALSE(Child<QCheckBox>("CheckBox_Uetume")->isChecked());
    EXPECT_FALSE(Child<QAction>("MM_ButtonTitle_Left")->isChecked());
    EXPECT_EQ(Caption(0), "ab"); // centred captions carry no padding
    EXPECT_EQ(Window->Support().GetFontSize(), 12);
    EXPECT_EQ(Window->Support().GetFontName(), "DejaVu Sans Mono");
    EXPECT_EQ(Window->Support().BrowserPath, "/usr/bin/firefox");
    EXPECT_EQ(view.Support().BrowserPath, "/usr/bin/firefox");

    Close();
    EXPECT_EQ(ReadBytes(PathOf("Rivuka.ini")),
        "[Form]\r\nLeft=32\r\nTop=32\r\nHight=445\r\nWidth=700\r\nTitle= abc\r\n\r\n"
        "[Edit]\r\nTabIndex=0\r\nTopTrim=0\r\nTitleAlign_Left=0\r\n\r\n"
        "[Font]\r\nSize=12\r\nName=DejaVu Sans Mono\r\n\r\n"
        "[Option]\r\nWebBrowser=/usr/bin/firefox\r\n\r\n"
        "[Extra]\r\nkey=value\r\n\r\n");
}

TEST_F(TMainStart, UnreadablePageFileEndsTheProgramWithoutWritingAnything)
{
    // A folder in the place of a page data file cannot be read, also by root.
    ASSERT_TRUE(QDir(Folder.path()).mkdir("TabData_03.ini"));
    EXPECT_THROW(TF_Main window(FolderBytes(), *this), std::exception);

    qputenv("RIVUKA_DATA_DIR", QFile::encodeName(Folder.path()));
    const int code = RunRivuka(*qApp, {}, *this);
    qunsetenv("RIVUKA_DATA_DIR");
    EXPECT_EQ(code, 1);
    ASSERT_EQ(Errors.size(), 1u);
    EXPECT_TRUE(Errors[0].contains(QStringLiteral("TabData_03.ini"))) << Errors[0].toStdString();
    EXPECT_TRUE(Errors[0].contains(QStringLiteral("開けません")));
    EXPECT_EQ(FolderEntries(), QStringList({"TabData_03.ini"}));
    EXPECT_EQ(RunningMainWindow(), nullptr);
}

TEST_F(TMainStart, SigtermRunsTheNormalShutdown)
{
    qputenv("RIVUKA_DATA_DIR", QFile::encodeName(Folder.path()));
    QTimer::singleShot(0, [] {
        TF_Main* running = RunningMainWindow();
        ASSERT_NE(running, nullptr);
        running->Memos().ToggleWriteMode();
        running->Support().SetText("typed before the signal");
        std::raise(SIGTERM);
    });
    const int code = RunRivuka(*qApp, {}, *this);
    qunsetenv("RIVUKA_DATA_DIR");
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(Errors.empty());
    EXPECT_EQ(FolderEntries(), QStringList({"Rivuka.ini", "TabData_00.ini"})); // the lock is gone
    EXPECT_NE(
        ReadBytes(PathOf("TabData_00.ini")).find("Memo=\"typed before the signal\"\r\n"), std::string::npos);
    EXPECT_EQ(RunningMainWindow(), nullptr);
}

// The program makes the viewer when it is first asked for (a start does not need
// it); the viewer takes the browser path of the main window's first show, not one
// registered later.
TEST_F(TMainStart, TheProgramMakesTheViewerAtItsFirstUse)
{
    WriteBytes(PathOf("Rivuka.ini"), "[Option]\r\nWebBrowser=/usr/bin/first\r\n");
    WriteBytes(PathOf("TabData_00.ini"), "[Button0]\r\nMemo=shown memo\r\n");
    qputenv("RIVUKA_DATA_DIR", QFile::encodeName(Folder.path()));
    auto viewer = [] {
        TF_View* found = nullptr;
        for (QWidget* widget : QApplication::topLevelWidgets())
            found = found ? found : qobject_cast<TF_View*>(widget);
        return found;
    };
    bool madeAtStart = true;
    bool shownOnUse = false;
    std::string text, shown, browser;
    QTimer::singleShot(0, [&] {
        TF_Main* running = RunningMainWindow();
        ASSERT_NE(running, nullptr);
        madeAtStart = viewer() != nullptr;
        shown = running->Support().GetText();
        running->Support().BrowserPath = "/usr/bin/later";
        running->findChild<QAction*>(QStringLiteral("PM_ViewForm"))->trigger();
        if (TF_View* view = viewer()) {
            shownOnUse = view->isVisible();
            text = view->Support().GetText();
            browser = view->Support().BrowserPath;
        }
        running->close();
    });
    const int code = RunRivuka(*qApp, {}, *this);
    qunsetenv("RIVUKA_DATA_DIR");
    EXPECT_EQ(code, 0);
    EXPECT_FALSE(madeAtStart);
    EXPECT_TRUE(shownOnUse);
    EXPECT_EQ(shown, "shown\r\nmemo\r\n"); // comma text: the blank parts lines
    EXPECT_EQ(text, shown);
    EXPECT_EQ(browser, "/usr/bin/first");
    EXPECT_EQ(viewer(), nullptr) << "the viewer ends with the run";
    EXPECT_TRUE(Errors.empty());
}

// The pages not shown read only their titles for the tab strip until the window has
// painted; then they load, with a title that changed on disk meanwhile.
TEST_F(TMainStart, ThePagesNotShownLoadOnceTheWindowHasPainted)
{
    WriteBytes(PathOf("TabData_00.ini"), "[Tab]\r\nTitle=shown\r\n[Button0]\r\nMemo=shown memo\r\n");
    WriteBytes(PathOf("TabData_03.ini"), "[Tab]\r\nTitle=hidden\r\n[Button2]\r\nMemo=hidden memo\r\n");
    Window = std::make_unique<TF_Main>(FolderBytes(), *this);
    const TPageList& pages = Window->Memos().Pages().Pages;
    EXPECT_FALSE(pages.AsItIs(3).IsLoaded());
    EXPECT_EQ(Child<QTabBar>("TabControl1")->tabText(3), QStringLiteral("hidden"));
    // Another machine's version arrives before the load: its title comes with it.
    WriteBytes(PathOf("TabData_03.ini"), "[Tab]\r\nTitle=renamed\r\n[Button2]\r\nMemo=hidden memo\r\n");
    Window->show();
    EXPECT_TRUE(QTest::qWaitFor([&] { return pages.AsItIs(3).IsLoaded(); }));
    EXPECT_EQ(pages.AsItIs(3).Memos[2], "hidden\r\nmemo\r\n");
    EXPECT_EQ(Child<QTabBar>("TabControl1")->tabText(3), QStringLiteral("renamed"));
    EXPECT_EQ(EditorText(), "shown\r\nmemo\r\n");
    EXPECT_TRUE(Errors.empty());
}

// The start tells of the conflict copies that came since the last start here, oldest
// first, whatever the case of their names; other files and folders are not copies.
TEST_F(TMainStart, TheStartNamesTheConflictCopiesMadeSinceTheLastOne)
{
    Open();
    Close();
    const QDateTime later = QDateTime::currentDateTime().addSecs(60);
    const auto place = [&](const QString& name, int seconds) {
        WriteBytes(PathOf(name), "[Tab]\r\n");
        QFile file(PathOf(name));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(later.addSecs(seconds), QFileDevice::FileModificationTime));
    };
    place(QStringLiteral("TabData_00.sync-conflict-20261215-083012-7Q2XKZD.ini"), 2);
    place(QStringLiteral("Rivuka.SYNC-CONFLICT-20261215-083013.ini"), 1);
    place(QStringLiteral("TabData_01.ini"), 3);
    ASSERT_TRUE(QDir(Folder.path()).mkdir(QStringLiteral("old.sync-conflict-1")));
    Open();
    EXPECT_EQ(Window->StatusText(3),
        QStringLiteral(" 前回の起動後に作られた競合コピーがあります: Rivuka.SYNC-CONFLICT-20261215-083013.ini、"
                       "TabData_00.sync-conflict-20261215-083012-7Q2XKZD.ini"));
}

// --lang en starts the English interface and keeps the choice in the settings file;
// the next start without the option keeps it.
TEST_F(TMainStart, TheLanguageChosenByOptionIsKept)
{
    qputenv("RIVUKA_DATA_DIR", QFile::encodeName(Folder.path()));
    QString worded;
    QTimer::singleShot(0, [&] {
        TF_Main* running = RunningMainWindow();
        ASSERT_NE(running, nullptr);
        worded = QCoreApplication::translate("TErrorWords", "ディスクに空きがありません");
        running->close();
    });
    TCommandLine line;
    line.Language = QStringLiteral("en");
    EXPECT_EQ(RunRivuka(*qApp, line, *this), 0);
    qunsetenv("RIVUKA_DATA_DIR");
    EXPECT_EQ(worded, QStringLiteral("The disk is full"));
    EXPECT_NE(ReadBytes(PathOf("Rivuka.ini")).find("[Option]\r\nWebBrowser=\r\nLanguage=en\r\n"), std::string::npos);
    EXPECT_EQ(StartLanguage(FolderBytes(), {}).Language, "en");
    for (QTranslator* translator : qApp->findChildren<QTranslator*>()) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
}

} // namespace
