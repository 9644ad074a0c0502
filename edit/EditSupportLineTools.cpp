// The line tools and the spreadsheet clipboard conversions of TEditSupport. The
// text work is done by the pure functions of LineTools, SpreadsheetText and
// DateStamp; here the editor gives its selection and takes the result.
#include "DateStamp.h"
#include "EditSupport.h"
#include "LineTools.h"
#include "MemoEdit.h"
#include "SjisBridge.h"
#include "SpreadsheetText.h"

#include <QDateTime>
#include <QLocale>

namespace {

// The locale's separator as code page 932 bytes, or the fallback.
std::string LocaleSeparator(const QString& format, std::string_view fallback)
{
    const std::string separator = SeparatorOfFormat(format.toStdString(), fallback);
    return QStringToSjis(QString::fromStdString(separator));
}

std::string NowStamp(bool withTime)
{
    const QLocale locale = QLocale::system();
    const std::string dateSeparator = LocaleSeparator(locale.dateFormat(QLocale::ShortFormat), "/");
    const QDateTime now = QDateTime::currentDateTime();
    const TStampTime t {now.date().year(), now.date().month(), now.date().day(), now.time().hour(),
        now.time().minute(), now.time().second()};
    if (!withTime)
        return DateStamp(t, dateSeparator);
    const std::string timeSeparator = LocaleSeparator(locale.timeFormat(QLocale::ShortFormat), ":");
    return DateTimeStamp(t, dateSeparator, timeSeparator);
}

} // namespace

void TEditSupport::SpaceIndent(bool on)
{
    if (IsReadOnly() || SelLength() == 0)
        return;
    const int start = SelStart();
    const std::string block = SpaceIndentBlock(GetSelText(), on);
    ReplaceSelection(block);
    // The whole rebuilt block stays selected, so the command can be repeated.
    SetSelection(start, static_cast<int>(block.size()));
    ScrollCaret();
    Focus();
}

// The other block tools have no guard of their own: their menu items are disabled
// in view mode, and none of them has a shortcut.
void TEditSupport::TrimRightLines()
{
    ReplaceSelection(TrimRightBlock(GetSelText()));
}

void TEditSupport::TrimLines()
{
    ReplaceSelection(TrimBlock(GetSelText()));
}

// The text to add is cleared of NUL bytes first: the block tools end a text there.
void TEditSupport::InsertAtLineStart(const std::string& input)
{
    std::string text = input;
    Editor->ReplaceNul(text);
    ReplaceSelection(InsertAtLineStartBlock(GetSelText(), text));
}

void TEditSupport::InsertAtLineEnd(const std::string& input)
{
    std::string text = input;
    Editor->ReplaceNul(text);
    ReplaceSelection(InsertAtLineEndBlock(GetSelText(), text));
}

void TEditSupport::DeleteEmptyLines()
{
    ReplaceSelection(DeleteEmptyLinesBlock(GetSelText()));
}

void TEditSupport::ConvertWideSpaces()
{
    // SetText leaves an unchanged text, caret and view alone.
    SetText(WideSpacesToHalf(GetText()));
}

void TEditSupport::InsertDate()
{
    if (IsReadOnly())
        return;
    ReplaceSelection(NowStamp(false));
}

void TEditSupport::InsertDateTime()
{
    if (IsReadOnly())
        return;
    ReplaceSelection(NowStamp(true));
}

void TEditSupport::CopyCsvAsTabs()
{
    WriteClipboardText(CommasToTabs(GetSelText()));
}

void TEditSupport::CopyCsvAndSpacesAsTabs()
{
    WriteClipboardText(CsvAndSpacesToTabs(GetSelText()));
}

void TEditSupport::PasteTabsAsCsv()
{
    SetText(TabsToCommas(ReadClipboardText()));
    Focus();
}
