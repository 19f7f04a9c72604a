#pragma once
// The search of every day's records, as people write Russian: a day matches when what a text
// area shows of its file (up to the first zero byte) holds the text, compared case-folded
// (Russian and Latin letters alike), "е" and "ё" as one letter, and each blank of the text
// (a run of blanks and line breaks counts as one) matching any run of blanks and line breaks.
// Only files whose names stand for their dates are searched, those the clean-up would
// recognise. A text with a character no day file can hold is no search at all: the caller says
// so rather than report nothing found.
#include "records/Day.h"

#include <QByteArray>
#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <atomic>
#include <optional>

// Where a match lies in a text area: its first position and how many it covers.
struct TextMatch {
    int position = 0;
    int length = 0;
};

class DaySearch {
public:
    // Nothing when `text` holds a character no day file can hold (UnstorableInDays names them).
    static std::optional<DaySearch> of(QStringView text);

    // A text of nothing but blanks seeks nothing.
    bool isEmpty() const { return m_pieces.isEmpty(); }

    // Every match in the text an area holds, each line break one position, in order and apart.
    QList<TextMatch> matchesInArea(QStringView areaText) const;

    // The first match in a day's shown bytes from `from` on, by byte offsets.
    struct ByteMatch {
        qsizetype start = 0;
        qsizetype end = 0;
    };
    std::optional<ByteMatch> firstIn(QByteArrayView shown, qsizetype from = 0) const;

private:
    DaySearch() = default;
    std::optional<ByteMatch> matchAt(QByteArrayView text, qsizetype at) const;

    QList<QByteArray> m_pieces; // the folded words between blanks
    bool m_blankBefore = false; // the text began with a blank: the match needs one before it
    bool m_blankAfter = false;
    // The letter of the first word the scan looks for, the one written least often, so that the
    // scan stops at few places: its place in the word, and the bytes that fold to it (its cases,
    // "е" and "ё" in both), repeated up to four.
    qsizetype m_anchorAt = 0;
    std::array<char, 4> m_anchorBytes{};
};

struct FoundDay {
    DatedDayFile file;
    bool unreadable = false; // the file could not be read: no line to show
    QString line;            // the line the first match begins in, without its line break
    int matchInLine = 0;     // the characters of `line` the match covers
    int matchLength = 0;
    Day day; // the whole day as read, when the search keeps the days it found
    bool inConflictCopy = false; // found in a copy only: `file` and `day` are that copy
};

// What a search keeps of each day it found: the whole day, for a caller that shows it, or only
// its line, so that a word every day holds does not keep every day's text.
enum class FoundKept { Lines, Days };

// Set by another thread to end a search early; what it found so far is then of no use.
using SearchStop = std::atomic<bool>;

// The days whose records match, in date order, the unreadable ones among them: a day once, found
// in its own file or else in one of its conflict copies. The files are read on every core,
// starting while the folder is still being listed. After `stop` was set the list is incomplete.
// With `copies`, the conflict copies of every date listed on the way, so that a reader that shows
// them needs no listing of its own (Journal::ofSearch).
QList<FoundDay> FindInDays(const DaySearch &search, FoundKept kept, const SearchStop *stop = nullptr,
                           QHash<QDate, QStringList> *copies = nullptr);
