// Being at hand without the desktop: the start at login's desktop entry, the
// rule of a toggle, and the settings dialog keeping a choice that failed.
#include "Autostart.h"
#include "RecordingDialogs.h"
#include "ResidentDialog.h"
#include "WindowSummon.h"

#include <QCheckBox>
#include <QFile>
#include <QKeySequenceEdit>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// Covers starting at login and staying reachable, with real files, windows and a real dialog.
// AutostartEntry builds the desktop entry's text, while WriteAutostart, AutostartOn and
// RemoveAutostart act on the file under XDG_CONFIG_HOME, which the tests point at a temporary
// folder. TWindowSummon and TResidentDialog get their side effects as callbacks, so the tests
// decide whether a save or an apply fails. Writing, removing and applying report by string: empty
// means success, otherwise it is the reason.
TEST(Autostart, ExecKeepsEachArgumentWhole)
{
    struct TCase
    {
        const char* Name;
        QString Program;
        QStringList Arguments;
        const char* Exec; // nullptr: no entry can be written
    };
    // An argument with a reserved character is quoted and then escaped twice: the Exec rule puts a
    // backslash before a quote, dollar, backquote or backslash, and the string rule of desktop
    // entries doubles every backslash. So $ becomes \$ and then \\$, while one backslash ends as
    // four. A percent sign is doubled because a single one starts a field code.
    const TCase cases[] = {
        {"plain", "/usr/bin/rivuka", {}, "/usr/bin/rivuka"},
        {"hidden", "/usr/bin/rivuka", {"--hidden"}, "/usr/bin/rivuka --hidden"},
        {"blank in the folder", "/usr/bin/rivuka", {"--data-dir", "/home/a/my memos", "--hidden"},
            R"(/usr/bin/rivuka --data-dir "/home/a/my memos" --hidden)"},
        {"quote, dollar, backquote, backslash", "/opt/r", {R"(/m/"$x`\y)"}, R"(/opt/r "/m/\\"\\$x\\`\\\\y")"},
        {"percent", "/opt/r", {"/m/100%"}, "/opt/r /m/100%%"},
        {"semicolon and hash", "/opt/r", {"/m/a;b#c"}, R"(/opt/r "/m/a;b#c")"},
        {"line break", "/opt/r", {"/m/a\nb"}, nullptr},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const QString entry = AutostartEntry(c.Program, c.Arguments);
        if (c.Exec == nullptr) {
            EXPECT_EQ(entry, QString());
            continue;
        }
        EXPECT_TRUE(entry.startsWith(QStringLiteral("[Desktop Entry]\nType=Application\n")));
        // The line breaks on both sides make this a match of the whole Exec line, so a lost quote
        // or an extra argument fails too.
        EXPECT_TRUE(entry.contains(QStringLiteral("\nExec=%1\n").arg(QString::fromUtf8(c.Exec))))
            << entry.toStdString();
    }
}

TEST(Autostart, WrittenAndRemovedInTheUsersConfigFolder)
{
    QTemporaryDir config;
    // Set before the first call, so that the write stays out of the real user's autostart folder.
    // The new folder is empty, so the write also has to create autostart inside it.
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    const QString path = config.filePath(QStringLiteral("autostart/rivuka.desktop"));
    EXPECT_EQ(AutostartFilePath(), path);
    EXPECT_FALSE(AutostartOn());
    EXPECT_EQ(WriteAutostart(QStringLiteral("/usr/bin/rivuka"), {QStringLiteral("--hidden")}), QString());
    EXPECT_TRUE(AutostartOn());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("\nExec=/usr/bin/rivuka --hidden\n"));
    EXPECT_EQ(RemoveAutostart(), QString());
    EXPECT_FALSE(AutostartOn());
    EXPECT_EQ(RemoveAutostart(), QString()); // nothing to remove is no failure

    // The autostart folder's name taken by a file: the write fails and says where.
    QTemporaryDir blocked;
    qputenv("XDG_CONFIG_HOME", blocked.path().toLocal8Bit());
    QFile blocker(blocked.filePath(QStringLiteral("autostart")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_TRUE(WriteAutostart(QStringLiteral("/usr/bin/rivuka"), {})
                    .contains(blocked.filePath(QStringLiteral("autostart/rivuka.desktop"))));
    EXPECT_FALSE(AutostartOn());
    // The variable would otherwise outlive the test and point at a deleted folder.
    qunsetenv("XDG_CONFIG_HOME");
}

TEST(WindowSummon, ToggleHidesOnlyTheWindowInFrontAndAFailedSaveKeepsItShown)
{
    QWidget window;
    bool saveWorks = true;
    int saves = 0;
    // The summon gets no callback for hiding: it calls save first and hides the window itself only
    // when that returns true.
    TWindowSummon summon(
        window,
        [&window] {
            window.show();
            window.raise();
            window.activateWindow();
        },
        [&] {
            ++saves;
            return saveWorks;
        });

    summon.Toggle(); // hidden: shown
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    EXPECT_TRUE(summon.InFront());
    summon.Toggle(); // in front: hidden, after the save
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(saves, 1);
    summon.Hide(); // hidden already: nothing saved
    EXPECT_EQ(saves, 1);

    summon.Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    saveWorks = false;
    summon.Toggle();
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(saves, 2);

    // Another window active for longer than a moment: the toggle brings ours forward.
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    // InFront still counts a window that lost the activation less than RecentlyActive ago, so the
    // wait goes 100 ms past that span.
    QTest::qWait(TWindowSummon::RecentlyActive.count() + 100);
    EXPECT_FALSE(summon.InFront());
    saveWorks = true;
    summon.Toggle();
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(saves, 2);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    // Minimised counts as not in front.
    window.showMinimized();
    EXPECT_FALSE(summon.InFront());
}

TEST(ResidentDialog, AFailedChoiceKeepsTheDialogOpenAndNoKeyFieldWithoutX11)
{
    TResidentChoice start;
    start.Settings.GlobalKey = "Ctrl+Alt+M";
    std::vector<TResidentChoice> applied;
    QString failure = QStringLiteral("キー Ctrl+Alt+M は別のプログラムが使用しているため登録できません");
    TRecordingDialogs dialogs;
    // The callback reads failure by reference, so clearing it later turns the same dialog's next
    // accept into a success. The false is what leaves the key field disabled.
    TResidentDialog dialog(
        start, false,
        [&](const TResidentChoice& choice) {
            applied.push_back(choice);
            return failure;
        },
        dialogs);
    auto* tray = dialog.findChild<QCheckBox*>(QStringLiteral("CheckBox_TrayIcon"));
    auto* key = dialog.findChild<QKeySequenceEdit*>(QStringLiteral("KeyEdit_GlobalKey"));
    ASSERT_NE(tray, nullptr);
    ASSERT_NE(key, nullptr);
    EXPECT_FALSE(key->isEnabled()); // offscreen, as Wayland: the desktop binds the key
    EXPECT_TRUE(dialog.findChild<QLabel*>(QStringLiteral("Label_KeyNote"))->text().contains("rivuka --toggle"));
    // The disabled field still holds the stored key, so accept can hand it on unchanged.
    EXPECT_EQ(key->keySequence(), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_M));

    tray->setChecked(true);
    dialog.show();
    // accept runs the callback first and closes only on an empty answer; here the reason goes to
    // dialogs.Errors and the result stays 0.
    dialog.accept();
    ASSERT_EQ(applied.size(), 1u);
    EXPECT_TRUE(applied[0].Settings.TrayIcon);
    EXPECT_EQ(applied[0].Settings.GlobalKey, "Ctrl+Alt+M");
    EXPECT_EQ(dialogs.Errors, std::vector<QString> {failure});
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), 0);

    failure.clear();
    dialog.accept();
    EXPECT_EQ(applied.size(), 2u);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialogs.Errors.size(), 1u);
}

} // namespace
