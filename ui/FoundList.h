#pragma once
// The found days as the day book lists them: each entry its day's heading over the stretch of
// the line around the match, the match in bold and never cut away (the line gives way before it,
// not the match); coming days first, the nearest first, then past ones, the latest first.
#include <QDate>
#include <QFont>
#include <QList>
#include <QString>
#include <QStyledItemDelegate>

class QListView;

struct FoundEntry {
    QDate date;
    QString heading;     // the day's date and weekday
    QString line;        // the line of the first match, or why the day could not be read
    int matchInLine = 0; // the stretch of `line` the match covers; none for an unreadable day
    int matchLength = 0;
};

QList<FoundEntry> InReadingOrder(QList<FoundEntry> entries, QDate today);

// Makes the view a list of found entries, drawn as FoundEntryLook draws them. The entries are
// held as they are, not as one item each: a word every day holds lists tens of thousands.
void MakeFoundList(QListView *list);

// Replaces the list's entries; each reads to a screen reader as its heading and line. The first
// becomes the current entry, so that the keys start there and the focus shows on it.
void FillFoundList(QListView *list, QList<FoundEntry> entries);

int FoundCount(const QListView *list);
// The date of an entry, invalid for a row the list has not.
QDate FoundDate(const QListView *list, int row);

// What of an entry's line fits `width`: the match whole where it can be, the text before it given
// up from its start first (ending in "…"), so that the match is never cut away while anything
// around it shows.
struct FoundStretch {
    QString before, match, after;
};
FoundStretch FitFoundLine(const QString &line, int matchInLine, int matchLength, const QFont &font, int width);

// Draws an entry in two lines: the heading, then the line around the match.
class FoundEntryLook : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};
