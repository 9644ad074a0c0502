/*
 * Searches the memos of all pages and the held memo as the user types, and lists the hits with the
 * found part marked. A change of the text or of the check box runs Search, which asks the reader
 * for the present memos, brings the store up to date, fills Found and resets the model. The model
 * owns neither the hits nor the texts: it points at Found and reads from Store, so a change to
 * Found must be followed by a Reset. Choosing a row, by the list or by Enter in the search field,
 * emits HitChosen with the query that found it.
 */
#include "TF_Search.h"

#include "AccessibleNames.h"
#include "MemoSeals.h"
#include "SecretMask.h"
#include "SjisBridge.h"
#include "TabMemo.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>
#include <array>

namespace {

// The order is that of the titles in headerData, and ColumnCount must stay last because it sizes
// that array.
enum TColumn { ColumnPage, ColumnSlot, ColumnLine, ColumnText, ColumnCount };
// Under these roles the text column hands the delegate the start and length of the hit, counted in
// the shown text and not in the memo.
constexpr int MarkStartRole = Qt::UserRole + 1;
constexpr int MarkLengthRole = Qt::UserRole + 2;
// Of a long line the list shows the part around the hit.
constexpr qsizetype LeadBeforeHit = 20;
constexpr qsizetype ShownLength = 200;

QString HeldCaption()
{
    return TF_Search::tr("一時メモリ");
}

// Paints the line with the hit on a marker background.
class TMarkedLineDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The style first draws the cell without its text, which keeps the selection and focus look;
    // the text then follows in three pieces: before the hit, the hit, and after it.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem item(option);
        initStyleOption(&item, index);
        const QString text = item.text;
        const int markStart = index.data(MarkStartRole).toInt();
        const int markLength = index.data(MarkLengthRole).toInt();
        // Emptied so that the style does not draw the text a second time beneath the pieces.
        item.text.clear();
        QStyle* style = item.widget ? item.widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &item, painter, item.widget);
        const QRect area = style->subElementRect(QStyle::SE_ItemViewItemText, &item, item.widget).adjusted(3, 0, -3, 0);
        const bool selected = item.state & QStyle::State_Selected;
        const QColor ink = item.palette.color(selected ? QPalette::HighlightedText : QPalette::Text);
        painter->save();
        // The pieces are not shortened to the column's width, so the clip keeps a long line out of
        // the neighbouring cells.
        painter->setClipRect(area);
        painter->setFont(item.font);
        const QFontMetrics metrics(item.font);
        int x = area.left();
        // Each call moves x on by the width of its piece, so the three calls must run from left to
        // right.
        const auto draw = [&](const QString& piece, bool marked) {
            const int width = metrics.horizontalAdvance(piece);
            const QRect box(x, area.top(), width, area.height());
            if (marked)
                painter->fillRect(box, QColor(255, 255, 0));
            // The hit is black on yellow in a selected row too, where the ink for highlighted text
            // might not show on the marker.
            painter->setPen(marked ? QColor(Qt::black) : ink);
            painter->drawText(box, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, piece);
            x += width;
        };
        draw(text.left(markStart), false);
        draw(text.mid(markStart, markLength), true);
        draw(text.mid(markStart + markLength), false);
        painter->restore();
    }
};

} // namespace

// The hits as rows; the texts come from the search's kept memos and the captions
// taken at the search.
class TFoundHitsModel : public QAbstractTableModel
{
public:
    // Only a reference to the store is kept, so the store must live as long as the model is asked
    // for data.
    TFoundHitsModel(const TStoreSearch& store, QObject* parent)
        : QAbstractTableModel(parent)
        , Store(store)
    {
    }

    // Takes over a new result. The captions and secret marks are copied, so the rows keep the
    // names they had at the search; with null pages the earlier copies stay, which does no harm
    // when the hits are empty.
    void Reset(const std::vector<TStoreHit>* hits, const TTabMemo* pages, bool heldSecret, bool showSecrets)
    {
        beginResetModel();
        Hits = hits;
        HeldSecret = heldSecret;
        ShowSecrets = showSecrets;
        if (pages) {
            for (int page = 0; page < PageCount; ++page) {
                const TButtonsMemo& memos = *pages->Pages[page];
                const QString title = SjisToQString(memos.GetTitle());
                // A page without a title is listed by its number counted from 1, so page index 0
                // shows as "1".
                PageCaptions[page] = title.isEmpty() ? QString::number(page + 1) : title;
                for (int slot = 0; slot < SlotCount; ++slot) {
                    // One flat array holds the slots of all pages: slot 3 of page 2 is at 2 *
                    // SlotCount + 3. data and Masked use the same formula.
                    SlotCaptions[page * SlotCount + slot] = SjisToQString(memos.GetCaption(slot)).trimmed();
                    // A sealed memo opened is listed as a secret one, mark or not.
                    SlotSecret[page * SlotCount + slot] = memos.IsSecret(slot) || IsSealedMemo(memos.Memos[slot]);
                }
            }
        }
        endResetModel();
    }

    int rowCount(const QModelIndex& parent = {}) const override
    {
        // The rows have no children, hence 0 for a valid parent. Hits is null until the first
        // Reset, and the view already asks when the model is set.
        return parent.isValid() || !Hits ? 0 : static_cast<int>(Hits->size());
    }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : ColumnCount; }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        static const std::array<QString, ColumnCount> titles
            = {TF_Search::tr("ページ"), TF_Search::tr("メモ"), TF_Search::tr("行"), TF_Search::tr("内容")};
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
            return titles[static_cast<std::size_t>(section)];
        return {};
    }

    // The mark roles are answered before the general role check, which would turn them away. A
    // tool tip gets the same text as the cell, mask and ellipses included.
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid() || !Hits)
            return {};
        // The row is not checked against the size of Found; it holds because the view learns of a
        // new result through Reset.
        const TStoreHit& hit = (*Hits)[static_cast<std::size_t>(index.row())];
        const bool held = hit.Page == TStoreSearch::HeldPage;
        if (role == Qt::TextAlignmentRole && index.column() == ColumnLine)
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        if (index.column() == ColumnText && (role == MarkStartRole || role == MarkLengthRole)) {
            const qsizetype from = ShownFrom(hit);
            // The ellipsis put before a cut line moves the mark by one. With the line starting at
            // 100 and the hit at 150, the shown part begins at 130 and the mark at 150 - 130 + 1 =
            // 21; with the hit at 110 nothing is cut and the mark is at 10.
            return role == MarkStartRole ? static_cast<int>(hit.Hit.Start - from + (from > hit.Hit.LineStart))
                                         : static_cast<int>(hit.Hit.End - hit.Hit.Start);
        }
        // Built from the display text, so a screen reader is given a masked line masked as well.
        if (role == Qt::AccessibleTextRole)
            return AccessibleNames::SearchHitCell(index.column(), data(index, Qt::DisplayRole).toString());
        if (role != Qt::DisplayRole && role != Qt::ToolTipRole)
            return {};
        switch (index.column()) {
        case ColumnPage:
            // The held memo belongs to no page, and its page number must not be used as an index
            // into the caption arrays.
            return held ? HeldCaption() : PageCaptions[hit.Page];
        case ColumnSlot:
            return held ? QString() : SlotCaptions[hit.Page * SlotCount + hit.Slot];
        case ColumnLine:
            // Lines are counted from 0 in the hit and from 1 in the list.
            return hit.Hit.Line + 1;
        default: {
            const QString& text = Store.Text(hit.Page, hit.Slot);
            const qsizetype from = ShownFrom(hit);
            // In a line from 0 to 500 with the hit at 150, the part runs from 130 to 330 and gets
            // an ellipsis at both ends. Near the end of a line the rest may be shorter than
            // ShownLength.
            const qsizetype length = std::min(ShownLength, hit.Hit.LineEnd - from);
            QString shown = text.mid(from, length);
            // The mask keeps every character in its place, so the hit's mark stays.
            if (Masked(hit))
                shown = MaskSecretLine(shown);
            if (from > hit.Hit.LineStart)
                shown.prepend(QChar(0x2026));
            if (from + length < hit.Hit.LineEnd)
                shown.append(QChar(0x2026));
            return shown;
        }
        }
    }

private:
    bool Masked(const TStoreHit& hit) const
    {
        // The first line of a memo is listed in clear even when the memo is secret; masking begins
        // with the second.
        if (ShowSecrets || hit.Hit.Line == 0)
            return false;
        return hit.Page == TStoreSearch::HeldPage ? HeldSecret
                                                  : SlotSecret[hit.Page * SlotCount + hit.Slot];
    }

    static qsizetype ShownFrom(const TStoreHit& hit)
    {
        // Begins up to LeadBeforeHit characters before the hit, but never before the line itself,
        // so that no text of the line above is shown.
        return std::max(hit.Hit.LineStart, hit.Hit.Start - LeadBeforeHit);
    }

    const TStoreSearch& Store;
    const std::vector<TStoreHit>* Hits = nullptr;
    std::array<QString, PageCount> PageCaptions;
    std::array<QString, PageCount * SlotCount> SlotCaptions;
    std::array<bool, PageCount * SlotCount> SlotSecret {};
    bool HeldSecret = false;
    bool ShowSecrets = false;
};

TF_Search::TF_Search(TSourceReader reader, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , Reader(std::move(reader))
{
    setObjectName(QStringLiteral("F_Search"));
    setWindowTitle(TF_Search::tr("全メモから検索"));
    resize(640, 400);
    auto* column = new QVBoxLayout(this);
    Edit_Search = new QLineEdit(this);
    Edit_Search->setObjectName(QStringLiteral("Edit_Search"));
    Edit_Search->setClearButtonEnabled(true);
    Edit_Search->setPlaceholderText(TF_Search::tr("検索する文字（全角・半角、大文字・小文字は区別しません）"));
    // Lets eventFilter take the keys that serve the list while the typing focus stays in this
    // field.
    Edit_Search->installEventFilter(this);
    column->addWidget(Edit_Search);
    CheckBox_ShowSecrets = new QCheckBox(TF_Search::tr("表示"), this);
    CheckBox_ShowSecrets->setObjectName(QStringLiteral("CheckBox_ShowSecrets"));
    CheckBox_ShowSecrets->setToolTip(TF_Search::tr("秘密のメモの行を伏せ字にせずに一覧に出します"));
    column->addWidget(CheckBox_ShowSecrets);
    // A table, which a screen reader reads row by row with the columns' titles; it
    // looks like a plain list: no grid, no row numbers, one line per hit.
    List_Hits = new QTableView(this);
    List_Hits->setObjectName(QStringLiteral("List_Hits"));
    List_Hits->setShowGrid(false);
    List_Hits->verticalHeader()->hide();
    List_Hits->verticalHeader()->setDefaultSectionSize(List_Hits->fontMetrics().height() + 4);
    List_Hits->setWordWrap(false);
    // Tab then leaves the table for the next control instead of stepping from cell to cell.
    List_Hits->setTabKeyNavigation(false);
    List_Hits->setSelectionMode(QAbstractItemView::SingleSelection);
    List_Hits->setSelectionBehavior(QAbstractItemView::SelectRows);
    List_Hits->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Model = new TFoundHitsModel(Store, this);
    List_Hits->setModel(Model);
    // Only the text column has marks; the other columns keep the default delegate.
    List_Hits->setItemDelegateForColumn(ColumnText, new TMarkedLineDelegate(List_Hits));
    List_Hits->horizontalHeader()->setStretchLastSection(true);
    List_Hits->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    List_Hits->setColumnWidth(ColumnPage, 90);
    List_Hits->setColumnWidth(ColumnSlot, 140);
    List_Hits->setColumnWidth(ColumnLine, 50);
    column->addWidget(List_Hits, 1);
    Label_Count = new QLabel(this);
    Label_Count->setObjectName(QStringLiteral("Label_Count"));
    column->addWidget(Label_Count);

    AccessibleNames::NameControls(this, "F_Search");

    // Both signals carry an argument that Search does not take; Qt drops it, and Search reads the
    // controls itself.
    connect(Edit_Search, &QLineEdit::textChanged, this, &TF_Search::Search);
    connect(CheckBox_ShowSecrets, &QCheckBox::toggled, this, &TF_Search::Search);
    connect(List_Hits, &QAbstractItemView::activated, this, [this](const QModelIndex& index) { Choose(index.row()); });
}

TF_Search::~TF_Search() = default;

void TF_Search::Open()
{
    show();
    raise();
    activateWindow();
    Edit_Search->setFocus(Qt::ShortcutFocusReason);
    Edit_Search->selectAll();
    // Selecting the text does not emit textChanged, so the search is run here; the memos may have
    // changed since the window was last open.
    Search();
}

// Runs the whole search anew for the present text. An empty query skips the store but still resets
// the model, which empties the list and the count.
void TF_Search::Search()
{
    const TSource source = Reader();
    // Kept for Choose, so that the receiver gets the query these hits belong to.
    LastQuery = Edit_Search->text();
    Found.clear();
    if (source.Pages && !LastQuery.isEmpty()) {
        // The first search decodes and folds every memo: a moment on a full store.
        const bool first = !StorePrepared;
        if (first)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        // Takes the wait cursor back at the end of the block, also when Update or Find throws. Qt
        // stacks override cursors, so only the search that set one may restore one.
        struct TRestore
        {
            bool Active;
            ~TRestore()
            {
                if (Active)
                    QApplication::restoreOverrideCursor();
            }
        } restore {first};
        Store.Update(*source.Pages, source.HeldMemo, source.HasShown ? &source.Shown : nullptr, source.Filter);
        StorePrepared = true;
        Found = Store.Find(LastQuery);
    }
    // A held memo that is sealed is masked like a secret one, as Reset does for the memos on the
    // pages.
    Model->Reset(&Found, source.Pages, source.HeldSecret || IsSealedMemo(source.HeldMemo), CheckBox_ShowSecrets->isChecked());
    QString count;
    if (!LastQuery.isEmpty()) {
        count = Found.empty() ? TF_Search::tr("見つかりません") : TF_Search::tr("%1 件").arg(Found.size());
        // Memos the search could not look into are told next to the count, so that "not found" is
        // not taken as an answer for them.
        if (Store.LastLeftOut() > 0)
            count += TF_Search::tr("（鍵のかかったメモ %1 件は探していません）").arg(Store.LastLeftOut());
    }
    Label_Count->setText(count);
    // The reset has cleared the current row; with the first hit made current, Enter in the search
    // field opens it at once.
    if (!Found.empty())
        List_Hits->setCurrentIndex(Model->index(0, 0));
}

void TF_Search::Choose(int row)
{
    // The row is -1 when the list has no current index, as after a search without hits.
    if (row < 0 || row >= static_cast<int>(Found.size()))
        return;
    // Copied, because a receiver of the signal may hide this window, which empties Found.
    const TStoreHit hit = Found[static_cast<std::size_t>(row)];
    emit HitChosen(hit.Page, hit.Slot, hit.Ordinal, LastQuery);
}

void TF_Search::hideEvent(QHideEvent* event)
{
    // What was prepared is kept only while the window is open.
    Found.clear();
    Model->Reset(&Found, nullptr, false, false);
    Store.Clear();
    // Shown in clear only while the user looks.
    CheckBox_ShowSecrets->setChecked(false);
    StorePrepared = false;
    QWidget::hideEvent(event);
}

void TF_Search::keyPressEvent(QKeyEvent* event)
{
    // Reached by an Escape that the focused control did not use; the search field's own is handled
    // in eventFilter.
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

// Returning true keeps a key from the search field; the other keys go on to it as usual.
bool TF_Search::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Edit_Search && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            Choose(List_Hits->currentIndex().row());
            return true;
        case Qt::Key_Down:
        case Qt::Key_Up:
        case Qt::Key_PageDown:
        case Qt::Key_PageUp:
            // The list moves its current row by its own rules, and the user can go on typing
            // without changing the focus.
            QApplication::sendEvent(List_Hits, event);
            return true;
        case Qt::Key_Escape:
            close();
            return true;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}
