/*
 * Asks for a font through the installed answerer if there is one, otherwise through a modal dialog
 * that is reused between calls.
 */
#include "FontChoice.h"

#include <QFontDialog>
#include <utility>

namespace {
FontAnswerer& Hook()
{
    static FontAnswerer answerer;
    return answerer;
}
} // namespace

std::optional<QFont> ChooseFont(QFontDialog*& dialog, QWidget* parent, const QFont& start)
{
    if (Hook())
        return Hook()(start);
    if (dialog == nullptr) {
        dialog = new QFontDialog(parent);
        dialog->setObjectName(QStringLiteral("FontDialog1"));
    }
    // Set on each showing, since a kept dialog would otherwise open with its previous selection.
    dialog->setCurrentFont(start);
    if (dialog->exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog->selectedFont();
}

FontAnswerer SetFontAnswerer(FontAnswerer answerer)
{
    return std::exchange(Hook(), std::move(answerer));
}
