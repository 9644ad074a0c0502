/*
 * Turns Ctrl+Tab and Ctrl+Shift+Tab in an editor into a plain Tab or Shift+Tab that the editor
 * handles while its Tab key briefly moves the focus.
 */
#include "FocusKeys.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>

namespace {

class TCtrlTabLeaves : public QObject
{
public:
    explicit TCtrlTabLeaves(QPlainTextEdit* editor)
        : QObject(editor)
        , Editor(editor)
    {
        editor->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != Editor || event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
        const bool forward = key->key() == Qt::Key_Tab && modifiers == Qt::ControlModifier;
        // Shift+Tab may arrive as Key_Backtab or as Key_Tab with Shift held, so both count.
        const bool back = (key->key() == Qt::Key_Backtab || key->key() == Qt::Key_Tab)
            && modifiers == (Qt::ControlModifier | Qt::ShiftModifier);
        if (!forward && !back)
            return false;
        // The editor passes a plain Tab on to the focus chain while Tab changes the focus.
        const bool tabTypes = !Editor->tabChangesFocus();
        Editor->setTabChangesFocus(true);
        QKeyEvent plain(QEvent::KeyPress, back ? Qt::Key_Backtab : Qt::Key_Tab,
            back ? Qt::ShiftModifier : Qt::NoModifier);
        // Delivered before the call returns, so the switched setting still holds. The new event
        // passes through this filter again, but without Ctrl it matches neither case and reaches
        // the editor.
        QCoreApplication::sendEvent(Editor, &plain);
        Editor->setTabChangesFocus(!tabTypes);
        return true;
    }

private:
    QPlainTextEdit* Editor;
};

} // namespace

void LeaveWithCtrlTab(QPlainTextEdit* editor)
{
    new TCtrlTabLeaves(editor);
}
