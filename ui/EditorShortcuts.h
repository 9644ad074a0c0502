// Shortcuts of the actions added to an editor (QWidget::addAction) act while the
// editor has the focus and come before the editor's own keys: Ctrl+V runs the
// program's paste, which normalises the text, Shift+Ins runs what its action
// does instead of pasting. The key of a disabled action does nothing at all: it
// does not fall through to the editor's own paste, cut or undo either.
//
// Keys that no action claims stay with the editor.
#pragma once

#include <functional>

class QWidget;

// Installs the key handling on editor; it lives as long as the editor.
// beforeKey runs at every claimed key press before the action is asked to act
// (the refresh of the actions' enabled states).
void ClaimShortcutKeys(QWidget* editor, std::function<void()> beforeKey = {});
