// The font dialog of the main window, through a replaceable answerer so that
// tests can answer it; with no answerer installed the real modal dialog is shown.
#pragma once

#include <QFont>
#include <functional>
#include <optional>

class QFontDialog;
class QWidget;

// Gives the chosen font on OK, nothing on Cancel.
using FontAnswerer = std::function<std::optional<QFont>(const QFont& start)>;

// Shows the font dialog starting at start. The dialog is made on its first
// showing as a child of parent (building its font lists is slow, so not at
// start-up) and kept in dialog for the next one.
std::optional<QFont> ChooseFont(QFontDialog*& dialog, QWidget* parent, const QFont& start);

// Installs an answerer; an empty one restores the dialog. Returns the one before.
FontAnswerer SetFontAnswerer(FontAnswerer answerer);
