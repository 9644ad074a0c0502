// TEditSupport: every operation the main window and the viewer window perform on
// their editor, so both offer the same commands with the same rules.
//
// Ownership: the object owns neither its editor nor its window; the creating
// window sets Editor and OwnerForm right after construction and keeps both alive
// longer than this object. Nothing here knows the window's menus: State tells the
// facts the commands' enable rules read, and the window applies them.
//
// Text is code page 932 bytes in std::string. Every position and length (caret,
// selection start and length, line starts, top position, column) counts bytes of
// that text, a double-byte character taking two. Lines are the editor's displayed
// rows: with word wrap on, each wrapped row is a line. Text read from the editor
// has CR LF between lines.
//
// The operations marked "guarded" do nothing at all (no change, no focus) while
// the editor is read-only; "focus" means the operation ends by focusing the editor.
//
// Where each group is defined:
//   EditSupport.cpp           text and line access, view, modes, font, clipboard,
//                             status texts, double click, CaretLine and the
//                             byte-position helpers
//   EditSupportState.cpp      the facts of the commands' enable rules (State)
//   EditSupportLineTools.cpp  line tools and spreadsheet clipboard conversions
//   EditSupportWeb.cpp        links, browser, web search and page titles
#pragma once

#include "EditorState.h"
#include "PageDownload.h"

#include <QFont>
#include <QString>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

class QWidget;
class TMemoEdit;
class TSecretClipboard;
struct TTitleFetch;

class TEditSupport
{
public:
    // The window that owns the editor.
    QWidget* OwnerForm = nullptr;
    // The control every operation works on.
    TMemoEdit* Editor = nullptr;
    // Full path of the registered browser; empty: links open with the desktop's handler.
    std::string BrowserPath;
    // Where the owner shows a status text: why a title could not be had, or empty
    // after a title came. Unset: nowhere.
    std::function<void(const QString&)> ShowStatus;
    // The bounds of every download (time-outs, body size).
    TDownloadOptions DownloadLimits;
    // Where copies of secrets go to be cleared in time (SecretClipboard.h); not
    // owned. Unset: they carry the hint but are never cleared.
    TSecretClipboard* SecretCopies = nullptr;
    // Write mode shows a secret memo in clear (the main window); off: the mask
    // stays while typing (the viewer, whose editor is always writable).
    bool ClearWhenWritable = true;

    // The double-click emulation, shared by every instance. ClickDeadline is an
    // unsigned 32-bit millisecond tick count; 0 means not armed.
    static inline std::uint32_t ClickDeadline = 0;
    static inline int ClickCaretPos = 0;

    // ---- text and lines (EditSupport.cpp) ----
    std::string GetText() const;
    // Replaces the text only when it differs: an identical text keeps caret and view.
    void SetText(const std::string& text);
    // Empties the editor and marks it unmodified.
    void Clear();
    // An empty last line after a final line break does not count; empty editor: 0.
    int LineCount() const;
    // Line index (0-based) without its line break, at most its first 4,096 bytes.
    std::string GetLine(int index) const;
    // Removes the line and the line break ending it; the last line is only emptied;
    // an index outside the lines does nothing.
    void DeleteLine(int index);

    // ---- secret memos (EditSupport.cpp) ----
    // The text shown is a secret memo's: masked (SecretMask.h) unless shown in clear
    // or in write mode, and every copy from it goes out as a secret.
    void SetSecret(bool on);
    bool Secret() const { return SecretOn; }
    // The state of SetSecret and SetShowSecret for the text the next SetText shows;
    // the text shown now stays as it is (a memo about to be replaced).
    void PrepareSecret(bool secret, bool showClear);
    // The 「表示」 toggle: the secret memo in clear until it is set off again.
    void SetShowSecret(bool on);
    bool ShowsSecret() const { return ShowClear; }
    bool Masked() const;
    // Offers text as a secret copy, line ends as they are: with the hint, cleared in time.
    void OfferSecretText(const std::string& text);

    // ---- view (EditSupport.cpp) ----
    void BeginUpdate(); // suspends repainting; nests
    void EndUpdate(); // the outermost one repaints
    void Refresh();
    void Focus();
    int FirstVisibleLine() const;
    // Byte position of the first byte of line; -1 means the caret's line; -1 when
    // the line does not exist.
    int LineStart(int line = -1) const;
    // Byte position of the start of the top visible line.
    int GetTopPos() const;
    // Brings the line holding position to the top (the view stays at the end when
    // that line lies in the last screenful); caret at position; focus.
    void SetTopPos(int position);
    void ScrollLines(int count); // negative: upwards; the caret stays
    void ScrollCaret();
    void MoveToTop(); // focus
    void MoveToEnd(); // focus
    // Adds text and a line break at the end, behind a line break of its own when
    // the text does not end with one. No guard, no focus.
    void AppendLine(const std::string& text);

    // ---- modes and font (EditSupport.cpp) ----
    bool IsReadOnly() const;
    // Write mode: writable, white. View mode: read-only, cream, undo history emptied.
    void SetWritable(bool on);
    // On: word wrap, vertical scroll bar only. Off: no wrap, both scroll bars.
    void SetWordWrap(bool on);
    QFont GetFont() const; // a copy: hand changes back with SetFont
    void SetFont(const QFont& font);
    int GetFontSize() const; // points
    void SetFontSize(int points);
    // Code page 932 bytes, as stored in the settings: the family as set, even
    // while a stand-in shows it (see ShownFont.h).
    std::string GetFontName() const;
    void SetFontName(const std::string& name);

    // ---- clipboard and editing (EditSupport.cpp) ----
    void CopyToClipboard(); // focus
    void CutToClipboard(); // guarded, focus
    void DeleteSelection(); // guarded, focus
    void Undo(); // guarded, focus
    void SelectAll(); // focus
    void PasteFromClipboard(); // guarded, focus; the editor's own paste (ClipboardText.h)

    // ---- status bar and double click (EditSupport.cpp) ----
    // "<column> 桁 , <line> 行" for the selection end, column counted in bytes from 1.
    std::string CaretPosText() const;
    // Size in kilobytes with one decimal in the locale's separator, then " k".
    std::string SizeText() const;
    // True for a second left press within the double-click time after the first;
    // the caret then goes back to where the first press put it.
    bool CheckDoubleClick(Qt::MouseButton button);

    // ---- command availability (EditSupportState.cpp) ----
    // Write mode and selection, and of the costly facts those named in facts
    // (TEditorFact bits); the others stay false.
    TEditorState State(unsigned facts) const;

    // ---- line tools and spreadsheet conversions (EditSupportLineTools.cpp) ----
    void SpaceIndent(bool on); // guarded, needs a selection, reselects the block, focus
    void TrimRightLines();
    void TrimLines();
    void InsertAtLineStart(const std::string& text);
    void InsertAtLineEnd(const std::string& text);
    void DeleteEmptyLines();
    void ConvertWideSpaces(); // whole text
    void InsertDate(); // guarded
    void InsertDateTime(); // guarded
    void CopyCsvAsTabs();
    void CopyCsvAndSpacesAsTabs();
    void PasteTabsAsCsv(); // whole text, focus

    // ---- links and web (CaretLine: EditSupport.cpp; the rest: EditSupportWeb.cpp) ----
    // The line holding the selection end, at most its first 4,096 bytes.
    std::string CaretLine() const;
    // The word under the caret, copied as a secret whatever the memo.
    std::string CopyWordAtCaret();
    void OpenLinkAtCaret();
    void OpenUrl(const std::string& url);
    void SearchWeb(const std::string& text);
    void SearchSelection();
    // Downloads keep the windows painting, show the busy cursor, ignore input,
    // and Esc cancels them (DownloadRunner.h).
    std::string DownloadText(const std::string& url);
    // Reports through ShowStatus why no title came, or an empty text when one did.
    std::string FetchTitle(const std::string& url);
    // The title of the link of the caret line above the line of the selection's
    // start; "err タイトル取得失敗！" when none came, nothing when the user cancelled.
    void InsertLinkTitle();

    // ---- byte-position helpers for all groups (EditSupport.cpp) ----
    int SelStart() const;
    int SelLength() const;
    // Selects length bytes from start; positions inside a double-byte character or
    // between CR and LF fall back to the character's start; beyond the end: the end.
    void SetSelection(int start, int length = 0);
    std::string GetSelText() const;
    // Replaces the selection (or inserts at the caret); the caret ends behind the
    // text with nothing selected. Not guarded.
    void ReplaceSelection(const std::string& text);
    // Line index of the selection end, and its 0-based byte column in that line.
    int CaretLineIndex() const;
    int CaretColumn() const;
    // The clipboard's plain text as code page 932 bytes, read as a paste reads it
    // (ClipboardText.h): characters without a code page 932 form become "?" and
    // are reported by the editor. Empty when the clipboard holds no text. Throws
    // RivukaError as ToShiftJis does.
    std::string ReadClipboardText() const;
    // A secret memo's text goes out as OfferSecretText does.
    void WriteClipboardText(const std::string& text);
    static bool ClipboardHasText();

private:
    bool MaskWanted() const;
    // Shows the editor's text masked or in clear as the state asks, caret and view kept.
    void ApplyMask();
    // FetchTitle with the fetch's whole outcome.
    TTitleFetch FetchTitleTold(const std::string& url);

    bool SecretOn = false;
    bool ShowClear = false;
    // The editor's family as SetFontName or SetFont named it; empty until then.
    QString NamedFamily;
};
