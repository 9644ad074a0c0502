/*
 * Gives screen readers and other assistive tools a role, state, name and actions for the program's
 * own widgets. InstallAccessibleInterfaces registers one factory with Qt, and the factory picks an
 * interface by class name. Qt caches the interface it gets for an object, so the factory has to be
 * in place before the first question about a widget. The interfaces store no widget state
 * themselves; their answers are worked out from the widget at each call. NamePageTab works apart
 * from the factory: page tabs keep Qt's own interface and are given only a name and a change
 * event.
 */
#include "AccessibleInterfaces.h"

#include "AccessibleNames.h"
#include "MemoEdit.h"
#include "MemoEditAccessible.h"
#include "SpeedButton.h"
#include "StatusPanel.h"
#include "ToolText.h"

#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QMetaObject>
#include <QTabBar>

namespace {

using namespace AccessibleNames;

// The name a button's caption gives it: the one set for it, the table's for
// captions that say too little, or the caption itself.
QString ButtonName(const QWidget* button, const QString& caption)
{
    if (!button->accessibleName().isEmpty())
        return button->accessibleName();
    if (const QString name = ButtonForCaption(button->objectName(), caption); !name.isEmpty())
        return name;
    return FromCaption(caption);
}

// Role, checked state and first action name depend on the same IsCheckable, so a text that
// switches kind changes in all three together.
class TToolTextAccessible : public QAccessibleWidget
{
public:
    explicit TToolTextAccessible(TToolText* text)
        : QAccessibleWidget(text, QAccessible::Button)
    {
    }

    QAccessible::Role role() const override
    {
        return Text()->IsCheckable() ? QAccessible::CheckBox : QAccessible::Button;
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        if (Text()->IsCheckable()) {
            state.checkable = true;
            state.checked = Text()->IsChecked();
        }
        return state;
    }

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Name)
            return ButtonName(Text(), Text()->text());
        return QAccessibleWidget::text(kind);
    }

    QStringList actionNames() const override
    {
        // The own action comes before the inherited ones, which stay available.
        return QStringList {Text()->IsCheckable() ? toggleAction() : pressAction()} + QAccessibleWidget::actionNames();
    }

    // Queued: a command may ask with a dialog, which must not hold up the screen
    // reader's call.
    void doAction(const QString& action) override
    {
        // Both names lead to Press, so a caller holding the name from before the text changed kind
        // is still served. The widget is the receiver of the queued call, so Qt drops the call if
        // the widget is destroyed first.
        if (action == pressAction() || action == toggleAction())
            QMetaObject::invokeMethod(Text(), &TToolText::Press, Qt::QueuedConnection);
        else
            QAccessibleWidget::doAction(action);
    }

    QStringList keyBindingsForAction(const QString& action) const override
    {
        if (action == pressAction() || action == toggleAction())
            return {QStringLiteral("Space")};
        return QAccessibleWidget::keyBindingsForAction(action);
    }

private:
    // The unchecked cast holds because the constructor takes nothing but a TToolText.
    TToolText* Text() const { return static_cast<TToolText*>(widget()); }
};

// MemoSlot splits these buttons in two: memo buttons act as radio buttons named by page and slot,
// the others as push buttons or check boxes named like a tool text.
class TSpeedButtonAccessible : public QAccessibleWidget
{
public:
    explicit TSpeedButtonAccessible(TSpeedButton* button)
        : QAccessibleWidget(button, QAccessible::Button)
    {
    }

    // A memo button of the main window's memo column: its slot; -1 for another button.
    int MemoSlot() const
    {
        // The name alone is not enough: a SpeedButton with a number elsewhere must not pass for a
        // memo, so the parent is checked too.
        const QWidget* column = Button()->parentWidget();
        const QString name = Button()->objectName();
        if (column == nullptr || column->objectName() != QLatin1String("Pa_Buttons")
            || !name.startsWith(QLatin1String("SpeedButton")))
            return -1;
        bool number = false;
        // "SpeedButton" has 11 letters, so "SpeedButton3" leaves "3" and gives slot 2.
        // "SpeedButton0" gives -1, and a tail that is no number fails the check below.
        const int slot = name.mid(11).toInt(&number) - 1;
        return number && slot >= 0 ? slot : -1;
    }

    QAccessible::Role role() const override
    {
        // One memo of 17 is shown: the memo buttons are a choice of one.
        if (MemoSlot() >= 0)
            return QAccessible::RadioButton;
        return Button()->isCheckable() ? QAccessible::CheckBox : QAccessible::Button;
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        if (Button()->isCheckable()) {
            state.checkable = true;
            state.checked = Button()->isChecked();
        }
        // Only the shown memo's button is on the Tab chain; the arrow keys reach the others.
        if (MemoSlot() >= 0)
            state.focusable = true;
        return state;
    }

    QString text(QAccessible::Text kind) const override
    {
        if (kind != QAccessible::Name)
            return QAccessibleWidget::text(kind);
        if (const int slot = MemoSlot(); slot >= 0) {
            // The same 17 buttons serve whichever page is selected, so the page comes from the tab
            // bar of the button's window; without one, page 0 is assumed.
            const auto* tabs = Button()->window()->findChild<QTabBar*>(QStringLiteral("TabControl1"));
            const int page = tabs != nullptr ? tabs->currentIndex() : 0;
            // A button that never had the property set reads as false, so as not secret.
            return MemoButton(page, slot, Button()->text(), Button()->property(SecretMemoProperty).toBool());
        }
        return ButtonName(Button(), Button()->text());
    }

    QStringList actionNames() const override
    {
        // A memo button is pressed even when checkable, since a choice of one is picked, not
        // switched off.
        const bool toggle = Button()->isCheckable() && MemoSlot() < 0;
        return QStringList {toggle ? toggleAction() : pressAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& action) override
    {
        // animateClick returns at once and releases the button a moment later, so the caller does
        // not wait for the command.
        if ((action == pressAction() || action == toggleAction()) && Button()->isEnabled())
            Button()->animateClick();
        else
            QAccessibleWidget::doAction(action);
    }

    QStringList keyBindingsForAction(const QString& action) const override
    {
        if (action == pressAction() || action == toggleAction())
            return {QStringLiteral("Space")};
        return QAccessibleWidget::keyBindingsForAction(action);
    }

private:
    TSpeedButton* Button() const { return static_cast<TSpeedButton*>(widget()); }
};

class TStatusPanelAccessible : public QAccessibleWidget
{
public:
    explicit TStatusPanelAccessible(TStatusPanel* panel)
        : QAccessibleWidget(panel, QAccessible::StaticText)
    {
    }

    QAccessible::Role role() const override
    {
        return Panel()->IsMessageLine() ? QAccessible::Notification : QAccessible::StaticText;
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = true;
        return state;
    }

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Name) {
            // Spoken replaces the visible text when it is set, for both owners.
            const QString shown = Panel()->Spoken.isEmpty() ? Panel()->text() : Panel()->Spoken;
            return Panel()->Owner == TStatusPanel::TOwner::Main ? MainStatusPanel(Panel()->Index, shown)
                                                                : ViewerStatusPanel(Panel()->Index, shown);
        }
        // Panels other than the message line keep the description of the base class.
        if (kind == QAccessible::Description && Panel()->IsMessageLine())
            return QCoreApplication::translate("AccessibleNames", "お知らせ");
        return QAccessibleWidget::text(kind);
    }

private:
    TStatusPanel* Panel() const { return static_cast<TStatusPanel*>(widget()); }
};

// By the exact class: the interface is made once per object, at the first question
// (a control's name may then not be set yet, so the interfaces look at it at every call).
QAccessibleInterface* RivukaInterface(const QString& className, QObject* object)
{
    // Qt asks with the object's own class name first and then with each base class in turn, so a
    // subclass can also end up here.
    if (className == QLatin1String("TToolText"))
        return new TToolTextAccessible(static_cast<TToolText*>(object));
    if (className == QLatin1String("TSpeedButton"))
        return new TSpeedButtonAccessible(static_cast<TSpeedButton*>(object));
    if (className == QLatin1String("TStatusPanel"))
        return new TStatusPanelAccessible(static_cast<TStatusPanel*>(object));
    // The memo editors themselves; the URL drop area, a kind of its own, keeps the toolkit's.
    if (className == QLatin1String("TMemoEdit") && qstrcmp(object->metaObject()->className(), "TMemoEdit") == 0)
        return MakeMemoEditAccessible(static_cast<TMemoEdit*>(object));
    // Windows of their own that are plain widgets: a window, not a filler.
    if (className == QLatin1String("TF_Search") || className == QLatin1String("TF_View"))
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
    // Null sends Qt on to other factories and base classes, ending at the toolkit's interface.
    return nullptr;
}

} // namespace

void InstallAccessibleInterfaces()
{
    // The initialiser of the static runs once, so later calls do nothing.
    static const bool installed = [] {
        QAccessible::installFactory(&RivukaInterface);
        return true;
    }();
    (void)installed;
}

void NamePageTab(QTabBar* tabs, int page, const QString& title)
{
    const QString name = PageTab(page, title);
    // An unchanged name ends here, so repeated updates do not make a screen reader announce the
    // tab again.
    if (tabs->accessibleTabName(page) == name)
        return;
    // The name is stored even while accessibility is inactive, so a reader started later finds it.
    tabs->setAccessibleTabName(page, name);
    if (!QAccessible::isActive())
        return;
    // Qt's tab bar interface lists the tabs first among its children, so the page number is also
    // the child index. The event goes to that tab, not to the whole strip.
    if (QAccessibleInterface* strip = QAccessible::queryAccessibleInterface(tabs)) {
        if (QAccessibleInterface* tab = strip->child(page)) {
            QAccessibleEvent renamed(tab, QAccessible::NameChanged);
            QAccessible::updateAccessibility(&renamed);
        }
    }
}
