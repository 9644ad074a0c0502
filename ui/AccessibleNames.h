// What a screen reader says about Rivuka's controls: every accessible name and
// description in one place, in the program's own words (a page is a "タブ", a slot
// a "メモ"), numbered from 1 as the user counts.
//
// The names that follow the window's state (a memo button's caption, the page
// shown, the editor's mode, the status panels) are worded here and asked for by
// the accessible interfaces (AccessibleInterfaces.h) and the main window's access
// wiring (MainAccess.h) whenever they change; the fixed ones are set once by
// NameControls.
#pragma once

#include <QString>

class QWidget;

namespace AccessibleNames {

// A page tab: 「タブ 3: 銀行」, or 「タブ 3」 while the page has no title.
QString PageTab(int page, const QString& title);

// A memo button: 「タブ 3 のメモ 5: 銀行」 (page, slot and caption; 「空き」 for an
// empty slot). A secret memo says so after its caption, which shows in clear as
// its first line does: 「タブ 3 のメモ 5: 銀行（秘密のメモ）」.
QString MemoButton(int page, int slot, const QString& caption, bool secret = false);
// The dynamic property of a memo button that is true while its memo is secret
// (the main window sets it with the lock mark).
inline constexpr char SecretMemoProperty[] = "SecretMemo";
// What a screen reader is given in place of a secret memo's masked lines.
QString HiddenMemo();

// The main editor: its name says the mode, its description the memo shown and the
// keys that matter in that mode.
QString Editor(bool writeMode);
QString EditorDescription(int page, int slot, bool writeMode);

// A status panel of the main window (0 to 3) or the viewer (0 to 2) showing text.
// Panel 3 of the main window is the program's message line: its name is the
// message itself, so that the message is what is spoken.
QString MainStatusPanel(int panel, const QString& text);
QString ViewerStatusPanel(int panel, const QString& text);

// A tool text or speed button whose caption alone says too little (an arrow, a
// mode's caption); an empty string when the caption itself is the name.
QString ButtonForCaption(const QString& objectName, const QString& caption);

// A caption as a name: half-width katakana read as their full-width forms.
QString FromCaption(const QString& caption);

// A cell of the search window's list, so that a row reads as page, memo, line and
// the line's text.
QString SearchHitCell(int column, const QString& shown);

// Sets the fixed names and descriptions of root's controls, found by objectName.
// owner names the window whose table applies ("F_Main", "F_View", "F_About",
// "F_Search", "FindBar"); controls not in the table keep what they have.
void NameControls(QWidget* root, const char* owner);

} // namespace AccessibleNames
