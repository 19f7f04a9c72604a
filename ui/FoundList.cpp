/*
 * Keeps the found entries in one list model and paints each as a heading over a line with its
 * match in bold. MakeFoundList must come first on a view: it installs the model and the delegate
 * that the other functions rely on. FillFoundList then swaps in new entries in the order given, so
 * sorting with InReadingOrder is up to the caller. When painting, the delegate reads an entry's
 * parts through the model's own roles and has FitFoundLine cut the line to the width.
 */
#include "ui/FoundList.h"

#include <QApplication>
#include <QAbstractListModel>
#include <QListView>
#include <QPainter>
#include <algorithm>

namespace {

enum Role { DateRole = Qt::UserRole, HeadingRole, LineRole, MatchInLineRole, MatchLengthRole };

const QColor headingColour(0xC0, 0xC0, 0xC0); // silver
const QColor focusColour(0x00, 0xFF, 0x00);   // lime
constexpr int margin = 3;

} // namespace

FoundStretch FitFoundLine(const QString &line, int matchInLine, int matchLength, const QFont &font, int width)
{
    QFont boldFont = font;
    boldFont.setBold(true);
    const QFontMetrics plain(font), bold(boldFont);
    const QString match = line.mid(matchInLine, matchLength);
    // A match that fills the width or exceeds it is shown alone, cut at its end only when it is
    // too wide.
    if (bold.horizontalAdvance(match) >= width)
        return {QString(), bold.elidedText(match, Qt::ElideRight, width), QString()};
    const QString before = line.left(matchInLine), after = line.mid(matchInLine + matchLength);
    const int room = width - bold.horizontalAdvance(match);
    // The text after the match is promised at most half the room, and the text before it gets the
    // rest; what that leaves unused goes back to the text after. With width 200 and a match of 60
    // the room is 140: a long text after is promised 70, but if the text before takes only 30, the
    // text after may have 110.
    const int afterWanted = std::min(plain.horizontalAdvance(after), room / 2);
    const QString beforeShown = plain.elidedText(before, Qt::ElideLeft, room - afterWanted);
    const QString afterShown = plain.elidedText(after, Qt::ElideRight, room - plain.horizontalAdvance(beforeShown));
    return {beforeShown, match, afterShown};
}

QList<FoundEntry> InReadingOrder(QList<FoundEntry> entries, QDate today)
{
    // Today counts as coming. With today the 10th, the 3rd, 12th, 8th and 10th come out as 10th,
    // 12th, 8th, 3rd. The comparisons are strict, as std::sort requires.
    std::sort(entries.begin(), entries.end(), [today](const FoundEntry &a, const FoundEntry &b) {
        const bool aComing = a.date >= today, bComing = b.date >= today;
        if (aComing != bComing)
            return aComing;
        return aComing ? a.date < b.date : a.date > b.date;
    });
    return entries;
}

namespace {

class FoundModel : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    void setEntries(QList<FoundEntry> entries)
    {
        // The reset makes attached views drop their indexes, the current one included, which is
        // why FillFoundList sets it again.
        beginResetModel();
        m_entries = std::move(entries);
        endResetModel();
    }

    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : int(m_entries.size()); }

    QVariant data(const QModelIndex &index, int role) const override
    {
        // An invalid index gets an empty value rather than reaching into the list; FoundDate
        // relies on this for a row out of range.
        if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
            return {};
        const FoundEntry &entry = m_entries[index.row()];
        switch (role) {
        case Qt::DisplayRole:
            return QString(entry.heading + QStringLiteral(": ") + entry.line);
        case DateRole:
            return entry.date;
        case HeadingRole:
            return entry.heading;
        case LineRole:
            return entry.line;
        case MatchInLineRole:
            return entry.matchInLine;
        case MatchLengthRole:
            return entry.matchLength;
        default:
            return {};
        }
    }

private:
    QList<FoundEntry> m_entries;
};

FoundModel *modelOf(const QListView *list)
{
    // The cast is unchecked: it holds only for a view that went through MakeFoundList.
    return static_cast<FoundModel *>(list->model());
}

} // namespace

void MakeFoundList(QListView *list)
{
    // The view takes ownership of neither the model nor the delegate, so both are made its
    // children to go with it.
    list->setModel(new FoundModel(list));
    list->setItemDelegate(new FoundEntryLook(list));
}

void FillFoundList(QListView *list, QList<FoundEntry> entries)
{
    modelOf(list)->setEntries(std::move(entries));
    // NoUpdate moves the current entry without selecting it.
    if (FoundCount(list) > 0)
        list->selectionModel()->setCurrentIndex(list->model()->index(0, 0), QItemSelectionModel::NoUpdate);
}

int FoundCount(const QListView *list)
{
    return modelOf(list)->rowCount();
}

QDate FoundDate(const QListView *list, int row)
{
    return list->model()->index(row, 0).data(DateRole).toDate();
}

void FoundEntryLook::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem panel = option;
    initStyleOption(&panel, index);
    // The text is emptied so that the style paints only the entry's panel, such as the selection's
    // background; the text is drawn below in two fonts.
    panel.text.clear();
    const QWidget *list = option.widget;
    QStyle *style = list ? list->style() : QApplication::style();
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &panel, painter, list);

    painter->save();
    // An entry is as wide as the list shows it, never wider: what fits is measured on that.
    const auto *view = qobject_cast<const QAbstractItemView *>(list);
    // The part outside the viewport is cut off first, so that eliding measures only the width that
    // can be seen.
    const QRect shown = view ? option.rect.intersected(view->viewport()->rect()) : option.rect;
    const QRect inside = shown.adjusted(margin, 1, -margin, -1);
    const QFontMetrics plain(option.font);
    QFont boldFont = option.font;
    boldFont.setBold(true);
    const QFontMetrics bold(boldFont);
    const int lineHeight = plain.height();
    const QColor textColour = option.palette.color(
        option.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text);

    painter->setFont(option.font);
    painter->setPen(option.state & QStyle::State_Selected ? textColour : headingColour);
    painter->drawText(QRect(inside.x(), inside.y(), inside.width(), lineHeight), Qt::AlignLeft | Qt::AlignVCenter,
                      plain.elidedText(index.data(HeadingRole).toString(), Qt::ElideRight, inside.width()));

    const FoundStretch stretch = FitFoundLine(index.data(LineRole).toString(), index.data(MatchInLineRole).toInt(),
                                              index.data(MatchLengthRole).toInt(), option.font, inside.width());
    painter->setPen(textColour);
    int x = inside.x();
    // Drawing at a point takes the baseline, not the top, hence the ascent; all three pieces share
    // it, each starting where the one before ended.
    const int y = inside.y() + lineHeight + plain.ascent();
    painter->drawText(x, y, stretch.before);
    x += plain.horizontalAdvance(stretch.before);
    painter->setFont(boldFont);
    painter->drawText(x, y, stretch.match);
    x += bold.horizontalAdvance(stretch.match);
    painter->setFont(option.font);
    painter->drawText(x, y, stretch.after);

    // The style sheet's look draws no focus of an entry: the keys' place is framed here.
    if (option.state & QStyle::State_HasFocus) {
        painter->setPen(QPen(focusColour, 1, Qt::DotLine));
        // A one-pixel outline reaches a pixel beyond the rectangle's width and height, so the
        // rectangle is made smaller by one to stay inside the entry.
        painter->drawRect(shown.adjusted(0, 0, -1, -1));
    }
    painter->restore();
}

QSize FoundEntryLook::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const
{
    // Two lines of text and the pixel that paint() leaves above and below: a font 15 high gives
    // 32.
    return {0, 2 * QFontMetrics(option.font).height() + 2}; // the list gives an entry its width
}
