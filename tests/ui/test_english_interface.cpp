// The English interface, run with LANG=en_US.UTF-8 (set below before main()): a new
// user gets it and hears how to switch; no Japanese character is left in any menu,
// button, tool text, status text, tool tip, accessible name or dialog text of the
// windows; every caption fits its control; the accelerators of a menu are unique.
// Under Xvfb (tests/desktop/english_screens.sh) the same checks run on the real X
// server's fonts and the windows and menus are saved as pictures.
#include "MainWindowFixture.h"
#include "Program.h"
#include "ResidentDialog.h"
#include "StatusPanel.h"
#include "TF_Search.h"
#include "TF_View.h"
#include "Translation.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTabBar>
#include <QTableView>
#include <QTimer>
#include <QTranslator>
#include <cstdlib>
#include <map>
#include <set>

namespace {

// The locale of a user who reads English, in place before main() makes the
// application (which reads it once); nothing in the run's own locale over it.
const bool EnglishLocale = [] {
    ::setenv("LANG", "en_US.UTF-8", 1);
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"})
        ::unsetenv(name);
    return true;
}();

// Kana, kanji, full-width forms and Japanese punctuation.
const QRegularExpression Japanese(QStringLiteral("[\\x{3000}-\\x{30FF}\\x{4E00}-\\x{9FFF}\\x{FF00}-\\x{FFEF}]"));

void RemoveTranslators()
{
    for (QTranslator* translator : qApp->findChildren<QTranslator*>()) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
}

QString Without(QString text)
{
    return text.remove(QLatin1Char('&'));
}

// Every text the user can meet on widget and below it: "where: text".
void CollectTexts(QWidget* widget, QStringList& texts)
{
    const QString where = widget->objectName() + QLatin1String(" (") + widget->metaObject()->className()
        + QLatin1String("): ");
    auto add = [&](const QString& text) {
        if (!text.isEmpty())
            texts << where + text;
    };
    add(widget->windowTitle());
    add(widget->toolTip());
    add(widget->accessibleName());
    add(widget->accessibleDescription());
    if (auto* label = qobject_cast<QLabel*>(widget))
        add(label->text());
    if (auto* button = qobject_cast<QAbstractButton*>(widget))
        add(button->text());
    if (auto* line = qobject_cast<QLineEdit*>(widget))
        add(line->placeholderText());
    if (auto* menu = qobject_cast<QMenu*>(widget))
        add(menu->title());
    // A memo's text is the user's; the about box's list of libraries is the program's.
    if (auto* edit = qobject_cast<QPlainTextEdit*>(widget); edit != nullptr && edit->isReadOnly()
        && qobject_cast<TMemoEdit*>(widget) == nullptr)
        add(edit->toPlainText());
    if (auto* table = qobject_cast<QTableView*>(widget); table != nullptr && table->model() != nullptr) {
        for (int column = 0; column < table->model()->columnCount(); ++column)
            add(table->model()->headerData(column, Qt::Horizontal).toString());
    }
    for (QAction* action : widget->actions()) {
        add(action->text());
        add(action->toolTip());
        if (action->menu() != nullptr)
            add(action->menu()->title());
    }
    for (QObject* child : widget->children()) {
        if (auto* inner = qobject_cast<QWidget*>(child))
            CollectTexts(inner, texts);
    }
}

// The letters after "&" in the items of a menu (or the menu bar), and whether one repeats.
QStringList RepeatedAccelerators(const QList<QAction*>& actions)
{
    std::map<QChar, QStringList> owners;
    for (QAction* action : actions) {
        if (action->isSeparator() || !action->isVisible())
            continue;
        const QString text = action->text();
        const qsizetype at = text.indexOf(QLatin1Char('&'));
        if (at >= 0 && at + 1 < text.size())
            owners[text.at(at + 1).toLower()] << text;
    }
    QStringList repeated;
    for (const auto& [letter, texts] : owners) {
        if (texts.size() > 1)
            repeated << texts.join(QStringLiteral(" / "));
    }
    return repeated;
}

// Captions that do not fit their control: "name: caption (needs N, has M)".
void CollectCut(QWidget* widget, QStringList& cut)
{
    if (!widget->isVisible())
        return;
    QString text;
    int needed = 0;
    int room = 0;
    if (auto* label = qobject_cast<QLabel*>(widget); label != nullptr && !label->wordWrap()
        && qobject_cast<TStatusPanel*>(widget) == nullptr && !label->text().contains(QLatin1Char('\n'))) {
        // The message line shortens a long text on purpose; the rest must fit.
        // A label's "&" marks the key of its buddy and is not shown.
        text = label->buddy() != nullptr ? Without(label->text()) : label->text();
        needed = label->fontMetrics().horizontalAdvance(text);
        room = label->contentsRect().width() - 2 * label->margin();
    } else if (auto* button = qobject_cast<QAbstractButton*>(widget); button != nullptr) {
        text = Without(button->text());
        if (qobject_cast<QCheckBox*>(widget) != nullptr) {
            needed = button->sizeHint().width();
            room = button->width();
        } else {
            // The style's padding: a few pixels on each side of a caption.
            needed = button->fontMetrics().horizontalAdvance(text);
            room = button->width() - 4;
        }
    }
    if (!text.isEmpty() && needed > room)
        cut << QStringLiteral("%1: %2 (needs %3, has %4)").arg(widget->objectName(), text).arg(needed).arg(room);
    for (QObject* child : widget->children()) {
        if (auto* inner = qobject_cast<QWidget*>(child))
            CollectCut(inner, cut);
    }
}

class TEnglishInterface : public TMainWindowTest
{
protected:
    void TearDown() override
    {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->isVisible() && widget != Window.get())
                widget->hide();
        }
        TMainWindowTest::TearDown();
        RemoveTranslators();
    }

    // The main window in English, told that the locale asked for it, and every
    // other window and the pop-ups opened from it.
    void OpenEverything()
    {
        ASSERT_TRUE(InstallInterfaceLanguage("en"));
        View = std::make_unique<TF_View>(*this);
        AboutBox = std::make_unique<TF_About>();
        Viewer = View.get();
        About = AboutBox.get();
        Window = std::make_unique<TF_Main>(FolderBytes(), *this);
        Window->SetViewer(Viewer);
        Window->SetAboutBox(About);
        Window->SetLanguageChoice(ChooseLanguage({}, {}, false, "en"));
        Window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Window.get()));
        Child<QAction>("PM_ViewForm")->trigger();
        Child<QAction>("MM_FindInMemo")->trigger();
        Child<QAction>("MM_FindAll")->trigger();
        AboutBox->show();
        // A child of the window, which ends it.
        Resident = new TResidentDialog(
            TResidentChoice(), true, [](const TResidentChoice&) { return QString(); }, *this, Window.get());
        Resident->show();
        // Every menu refreshed as when it opens (their items' texts can change there).
        for (QMenu* menu : Window->findChildren<QMenu*>())
            emit menu->aboutToShow();
        QApplication::processEvents();
    }

    std::unique_ptr<TF_View> View;
    std::unique_ptr<TF_About> AboutBox;
    TResidentDialog* Resident = nullptr;
};

// The locale of a new user chooses English: the menus are English, panel 3 says how
// to get the Japanese interface, and the choice is kept for the next start.
TEST_F(TEnglishInterface, ANewUserOnAnEnglishLocaleGetsEnglish)
{
    ASSERT_TRUE(EnglishLocale);
    EXPECT_EQ(LocaleLanguage(), "en");
    qputenv("RIVUKA_DATA_DIR", QFile::encodeName(Folder.path()));
    QString file, hint;
    QTimer::singleShot(0, [&] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* running = qobject_cast<TF_Main*>(widget)) {
                file = running->findChild<QMenu*>(QStringLiteral("MM_File"))->title();
                hint = running->StatusText(3);
                running->close();
            }
        }
    });
    EXPECT_EQ(RunRivuka(*qApp, {}, *this), 0);
    qunsetenv("RIVUKA_DATA_DIR");
    EXPECT_EQ(file, QStringLiteral("&File"));
    EXPECT_EQ(hint, QStringLiteral(" For the Japanese interface, start rivuka --lang ja"));
    EXPECT_NE(ReadBytes(PathOf("Rivuka.ini")).find("Language=en\r\n"), std::string::npos);
}

TEST_F(TEnglishInterface, NoJapaneseIsLeftInTheWindows)
{
    OpenEverything();
    // The two looks of the mode and of the memo column, and the boxes commands ask with.
    ToggleMode();
    ClickTool(Child<TToolText>("StaticText_Tab"));
    Child<QAction>("MM_SoftTitle")->trigger();
    Child<QAction>("MM_WebBrowser")->trigger();
    Child<QAction>("MM_SecretClearTime")->trigger();
    QStringList texts;
    for (QWidget* top : QApplication::topLevelWidgets())
        CollectTexts(top, texts);
    QTest::mouseClick(Child<QToolButton>("SpeedButton_Move"), Qt::LeftButton);
    ToggleMode();
    CollectTexts(Window.get(), texts);
    for (const TInput& input : Inputs)
        texts << QStringLiteral("box: ") + input.Caption + QLatin1Char(' ') + input.Prompt;
    for (const QString& message : Errors)
        texts << QStringLiteral("message: ") + message;
    for (const QString& notice : Notices)
        texts << QStringLiteral("notice: ") + notice;
    EXPECT_GT(texts.size(), 200);
    for (const QString& text : texts)
        EXPECT_FALSE(text.contains(Japanese)) << text.toStdString();
}

TEST_F(TEnglishInterface, CaptionsFitAndAcceleratorsAreUnique)
{
    OpenEverything();
    const QString pictures = qEnvironmentVariable("RIVUKA_SCREENSHOT_DIR");
    auto picture = [&](QWidget* widget, const QString& name) {
        if (!pictures.isEmpty()) {
            EXPECT_TRUE(widget->grab().save(QDir(pictures).filePath(name + QStringLiteral(".png"))));
        }
    };
    for (int look = 0; look < 2; ++look) {
        QStringList cut;
        for (QWidget* top : QApplication::topLevelWidgets())
            CollectCut(top, cut);
        for (const QString& text : cut)
            ADD_FAILURE() << "cut: " << text.toStdString();
        picture(Window.get(), look == 0 ? QStringLiteral("main") : QStringLiteral("main-write"));
        // The other look: write mode, the memo column's other mode.
        ToggleMode();
        QTest::mouseClick(Child<QToolButton>("SpeedButton_Move"), Qt::LeftButton);
        QApplication::processEvents();
    }
    // Every menu title stays on the menu bar of the smallest window.
    QMenuBar* bar = Window->menuBar();
    EXPECT_LE(bar->sizeHint().width(), Window->minimumWidth());
    for (const QString& repeated : RepeatedAccelerators(bar->actions()))
        ADD_FAILURE() << "menu bar: " << repeated.toStdString();
    QList<QMenu*> menus = Window->findChildren<QMenu*>();
    menus += View->findChildren<QMenu*>();
    for (QMenu* menu : menus) {
        for (const QString& repeated : RepeatedAccelerators(menu->actions()))
            ADD_FAILURE() << menu->objectName().toStdString() << ": " << repeated.toStdString();
        if (menu->actions().isEmpty())
            continue;
        menu->popup(Window->mapToGlobal(QPoint(20, 20)));
        QApplication::processEvents();
        const bool viewers = menu->window() == View.get() || menu->parent() == View.get();
        picture(menu, (viewers ? QStringLiteral("viewer-menu-") : QStringLiteral("menu-")) + menu->objectName());
        menu->hide();
    }
    picture(View.get(), QStringLiteral("viewer"));
    picture(AboutBox.get(), QStringLiteral("about"));
    picture(Resident, QStringLiteral("tray-and-key"));
    if (auto* search = Window->findChild<TF_Search*>())
        picture(search, QStringLiteral("search"));
}

} // namespace
