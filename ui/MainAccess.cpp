#include "MainAccess.h"

#include "AccessibleNames.h"
#include "FocusKeys.h"
#include "MainControls.h"
#include "MemoStoreShape.h"
#include "MemoEdit.h"
#include "ToolText.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QShortcut>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <vector>

namespace {

// Ctrl+PageUp and Ctrl+PageDown choose tabs in browsers and in Qt's tab widgets;
// Alt with the arrows is free everywhere in the window (the menus take Alt with
// letters) and never moves the caret.
constexpr TNavigationKey Keys[] = {
    {"Key_NextPage", Qt::CTRL | Qt::Key_PageDown, 1, 0},
    {"Key_PreviousPage", Qt::CTRL | Qt::Key_PageUp, -1, 0},
    {"Key_NextMemo", Qt::ALT | Qt::Key_Down, 0, 1},
    {"Key_PreviousMemo", Qt::ALT | Qt::Key_Up, 0, -1},
};

// The focusable controls of a strip, left to right.
std::vector<QWidget*> StripInReadingOrder(QWidget* strip)
{
    std::vector<QWidget*> controls;
    for (QWidget* child : strip->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->focusPolicy() & Qt::TabFocus)
            controls.push_back(child);
    }
    std::stable_sort(controls.begin(), controls.end(), [](QWidget* a, QWidget* b) { return a->x() < b->x(); });
    return controls;
}

} // namespace

std::span<const TNavigationKey> NavigationKeys()
{
    return Keys;
}

TMainAccess::TMainAccess(QWidget* window, const TMainControls& controls)
    : QObject(window)
    , Window(window)
    , Controls(controls)
{
    setObjectName(QStringLiteral("MainAccess"));
    AccessibleNames::NameControls(window, "F_Main");
    Controls.StaticText_Edit_Enable->SetCheckable(true);
    Controls.StaticText_Orikaesi->SetCheckable(true);

    for (const TNavigationKey& key : Keys) {
        auto* shortcut = new QShortcut(QKeySequence(key.Key), window);
        shortcut->setObjectName(QString::fromLatin1(key.Name));
        connect(shortcut, &QShortcut::activated, this, [this, page = key.PageStep, memo = key.MemoStep] {
            if (page != 0)
                StepPage(page);
            else
                StepMemo(memo);
        });
    }

    for (int slot = 0; slot < SlotCount; ++slot) {
        QToolButton* button = Controls.Buttons[slot];
        button->installEventFilter(this);
        button->setFocusPolicy(button->isChecked() ? Qt::TabFocus : Qt::NoFocus);
        connect(button, &QToolButton::toggled, this, [this, button](bool on) {
            button->setFocusPolicy(on ? Qt::TabFocus : Qt::NoFocus);
            if (on)
                NameEditor();
        });
    }
    Controls.TabControl1->installEventFilter(this);
    // After the window's own handler: the page is shown, and a key on the strip
    // keeps the focus there, so that the arrows walk on through the pages.
    connect(Controls.TabControl1, &QTabBar::currentChanged, this, [this] {
        RenameMemoButtons();
        NameEditor();
        if (KeyOnTabs)
            Controls.TabControl1->setFocus(Qt::TabFocusReason);
    });

    Controls.RichEdit->installEventFilter(this);
    LeaveWithCtrlTab(Controls.RichEdit);
    LeaveWithCtrlTab(Controls.RichEdit_Url_Drag);
    // The closed drop area is 0 pixels high: its field is out of the Tab chain then.
    Controls.Panel_Url_Drag->installEventFilter(this);
    Controls.RichEdit_Url_Drag->setFocusPolicy(Controls.Panel_Url_Drag->height() > 0 ? Qt::StrongFocus : Qt::NoFocus);

    SetFocusOrder();
    NameEditor();
}

void TMainAccess::SetFocusOrder()
{
    std::vector<QWidget*> order = StripInReadingOrder(Controls.Panel3);
    order.push_back(Controls.TabControl1);
    order.push_back(Controls.RichEdit_Url_Drag); // over the memo column while open
    for (QToolButton* button : Controls.Buttons)
        order.push_back(button);
    order.push_back(Controls.SpeedButton_Down);
    order.push_back(Controls.SpeedButton_Up);
    order.push_back(Controls.SpeedButton_Move);
    for (QWidget* control : StripInReadingOrder(Controls.Panel4))
        order.push_back(control);
    order.push_back(Controls.RichEdit);
    for (std::size_t i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

void TMainAccess::StepPage(int step)
{
    QTabBar* tabs = Controls.TabControl1;
    const int count = tabs->count();
    tabs->setCurrentIndex((tabs->currentIndex() + step + count) % count);
}

int TMainAccess::ShownSlot() const
{
    for (int slot = 0; slot < SlotCount; ++slot) {
        if (Controls.Buttons[slot]->isChecked())
            return slot;
    }
    return 0;
}

void TMainAccess::StepMemo(int step)
{
    Controls.Buttons[(ShownSlot() + step + SlotCount) % SlotCount]->click();
}

void TMainAccess::FocusMemoButton(int slot)
{
    Controls.Buttons[std::clamp(slot, 0, SlotCount - 1)]->setFocus(Qt::TabFocusReason);
}

// The arrows move the focus within the column without showing a memo; Enter
// shows the memo of the focused button (Space does too, as on any button).
bool TMainAccess::MemoColumnKey(int slot, int key)
{
    switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Left:
        FocusMemoButton(slot - 1);
        return true;
    case Qt::Key_Down:
    case Qt::Key_Right:
        FocusMemoButton(slot + 1);
        return true;
    case Qt::Key_Home:
        FocusMemoButton(0);
        return true;
    case Qt::Key_End:
        FocusMemoButton(SlotCount - 1);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        Controls.Buttons[slot]->click();
        return true;
    default:
        return false;
    }
}

bool TMainAccess::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool plain = (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
        if (watched == Controls.TabControl1) {
            KeyOnTabs = true;
            QTimer::singleShot(0, this, [this] { KeyOnTabs = false; });
            return false;
        }
        const auto button = std::find(Controls.Buttons.begin(), Controls.Buttons.end(), watched);
        if (button != Controls.Buttons.end() && plain)
            return MemoColumnKey(static_cast<int>(button - Controls.Buttons.begin()), key->key());
        return false;
    }
    if (watched == Controls.RichEdit && event->type() == QEvent::ReadOnlyChange)
        NameEditor();
    if (watched == Controls.Panel_Url_Drag && event->type() == QEvent::Resize)
        Controls.RichEdit_Url_Drag->setFocusPolicy(
            Controls.Panel_Url_Drag->height() > 0 ? Qt::StrongFocus : Qt::NoFocus);
    return false;
}

void TMainAccess::NameEditor()
{
    const bool write = !Controls.RichEdit->isReadOnly();
    Controls.StaticText_Edit_Enable->SetChecked(write);
    Controls.RichEdit->setAccessibleName(AccessibleNames::Editor(write));
    Controls.RichEdit->setAccessibleDescription(
        AccessibleNames::EditorDescription(Controls.TabControl1->currentIndex(), ShownSlot(), write));
}

// The buttons' names hold the page: a screen reader must hear them anew.
void TMainAccess::RenameMemoButtons()
{
    if (!QAccessible::isActive())
        return;
    for (QToolButton* button : Controls.Buttons) {
        QAccessibleEvent renamed(button, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&renamed);
    }
}
