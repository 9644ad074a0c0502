// The main window hidden and shown from anywhere, without a desktop: what a show
// focuses, what a hide saves first (and what it leaves for the end), the tray
// menu's pages and 終了 on a hidden window, and the start at login following the
// tray icon. The real tray, key and commands: tests/desktop.
#include "MainWindowFixture.h"
#include "Resident.h"
#include "TrayIcon.h"

#include <QAction>
#include <QMenu>
#include <QSignalSpy>

namespace {

class TMainResident : public TMainWindowTest
{
protected:
    QAction* TrayItem(TResident& resident, const char* name)
    {
        return ChildOf<QAction>(*resident.TrayIcon()->Menu(), QString::fromLatin1(name));
    }
};

TEST_F(TMainResident, ShowFocusesTheMemoButtonsAndATrayPageShowsThatPage)
{
    Open();
    TResident resident(*Window, *this, {QStringLiteral("/usr/bin/rivuka")});
    ClickSlot(4);
    Child<TMemoEdit>("RichEdit")->setFocus();
    resident.Summon().Show();
    EXPECT_EQ(Window->focusWidget(), SlotButton(4));

    EXPECT_EQ(resident.Apply({true, ""}), QString());
    ASSERT_NE(resident.TrayIcon(), nullptr);
    resident.Summon().Hide();
    ASSERT_FALSE(Window->isVisible());
    TrayItem(resident, "TM_Page3")->trigger();
    EXPECT_TRUE(Window->isVisible());
    EXPECT_EQ(Window->Memos().Pages().GetTabIndex(), 3);
    EXPECT_EQ(Window->ResidentSettings().TrayIcon, true);

    EXPECT_EQ(resident.Apply({false, ""}), QString());
    EXPECT_EQ(resident.TrayIcon(), nullptr);
}

TEST_F(TMainResident, AHideSavesTheMemoAndLeavesTheSettingsFileForTheEnd)
{
    Open();
    TResident resident(*Window, *this, {QStringLiteral("/usr/bin/rivuka")});
    ToggleMode();
    Type(QStringLiteral("hidden memo"));
    resident.Summon().Hide();
    EXPECT_FALSE(Window->isVisible());
    EXPECT_NE(ReadBytes(QDir(Folder.path()).filePath("TabData_00.ini")).find("hidden memo"), std::string::npos);
    EXPECT_FALSE(QFile::exists(QDir(Folder.path()).filePath("Rivuka.ini")));
    EXPECT_TRUE(Errors.empty());

    // 終了 in the tray menu ends the program from the hidden window, with the end's writes.
    resident.Apply({true, ""});
    QSignalSpy closed(Window.get(), &TF_Main::Closed);
    TrayItem(resident, "TM_Exit")->trigger();
    EXPECT_EQ(closed.count(), 1);
    EXPECT_TRUE(Window->EndRun());
    EXPECT_NE(ReadBytes(QDir(Folder.path()).filePath("Rivuka.ini")).find("TrayIcon=1"), std::string::npos);
}

TEST_F(TMainResident, TheStartAtLoginFollowsTheTrayIcon)
{
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    Open();
    TResident resident(*Window, *this, {"/opt/rivuka/rivuka", "--data-dir", "/home/a/my memos"});
    const QString entry = config.filePath(QStringLiteral("autostart/rivuka.desktop"));
    const struct
    {
        bool Tray;
        bool Login;
        const char* Exec; // nullptr: no file
    } steps[] = {
        {true, true, "Exec=/opt/rivuka/rivuka --data-dir \"/home/a/my memos\" --hidden\n"},
        {false, true, "Exec=/opt/rivuka/rivuka --data-dir \"/home/a/my memos\"\n"},
        {false, false, nullptr},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.Exec ? step.Exec : "off");
        EXPECT_EQ(resident.ApplyChoice({{step.Tray, ""}, step.Login}), QString());
        if (step.Exec == nullptr)
            EXPECT_FALSE(QFile::exists(entry));
        else
            EXPECT_NE(ReadBytes(entry).find(step.Exec), std::string::npos) << ReadBytes(entry);
    }
    qunsetenv("XDG_CONFIG_HOME");
}

} // namespace
