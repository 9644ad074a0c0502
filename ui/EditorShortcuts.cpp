#include "EditorShortcuts.h"

#include <QAction>
#include <QKeyEvent>
#include <QWidget>
#include <utility>

namespace {

class TShortcutKeys : public QObject
{
public:
    TShortcutKeys(QWidget* editor, std::function<void()> beforeKey)
        : QObject(editor)
        , Editor(editor)
        , BeforeKey(std::move(beforeKey))
    {
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != Editor
            || (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress))
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        QAction* action = ClaimedBy(*key);
        if (action == nullptr)
            return false;
        // Taking the override keeps the toolkit's shortcut map out, which would pass
        // the key of a disabled action on to the editor; the key press comes here.
        if (event->type() == QEvent::ShortcutOverride) {
            key->accept();
            return true;
        }
        // The enabled states are those of this moment, not of the last opening of a menu.
        if (BeforeKey)
            BeforeKey();
        action->trigger(); // nothing when disabled
        return true;
    }

private:
    QAction* ClaimedBy(const QKeyEvent& key) const
    {
        if (key.key() == 0 || key.key() == Qt::Key_unknown)
            return nullptr;
        const QKeySequence pressed(
            QKeyCombination(key.modifiers() & ~Qt::KeypadModifier, Qt::Key(key.key())));
        for (QAction* action : Editor->actions()) {
            if (!action->shortcut().isEmpty() && action->shortcut() == pressed)
                return action;
        }
        return nullptr;
    }

    QWidget* Editor;
    std::function<void()> BeforeKey;
};

} // namespace

void ClaimShortcutKeys(QWidget* editor, std::function<void()> beforeKey)
{
    editor->installEventFilter(new TShortcutKeys(editor, std::move(beforeKey)));
}
