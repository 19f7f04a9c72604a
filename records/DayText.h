#pragma once
// The rules of a day file's bytes and the text a text area shows of them, each in one place:
// bytes are Windows-1251; what follows the first zero byte is never shown; CR LF, a lone CR and a
// lone LF are each one line break, one area position wide; a record ends with CR LF CR LF.
#include <QByteArray>
#include <QString>
#include <QStringList>

// The bytes that end every appended record.
inline constexpr char RecordSeparator[] = "\r\n\r\n";

// The bytes of a day file a text area shows: those before the first zero byte.
QByteArrayView ShownBytes(const QByteArray &dayBytes);

// What a text area shows of a day file: its text up to the first zero byte.
QString ShownText(const QByteArray &dayBytes);

// Text with each kind of line break a text area knows (CR LF, CR, LF, U+2028, U+2029) as "\n".
QString WithLineFeeds(QString text);

// Shown bytes with each line break as one LF, so that every byte is one area position.
QByteArray BytesWithLineFeeds(QByteArrayView shown);

// The area positions a stretch of shown bytes covers.
int PositionsIn(QByteArrayView shown);

// True when what a text area shows of a day file holds more than blanks and line breaks: a day
// with records.
bool HoldsRecords(const QByteArray &dayBytes);
bool IsBlankOrLineBreak(char byte);

// A record typed as text, as its day file holds it: the Windows-1251 bytes of the text, or, when
// the text holds characters no day file can keep, no bytes and those characters, once each in
// order of first appearance: those Windows-1251 lacks, and the zero byte, which would hide the
// rest of the day. Such text is refused rather than stored changed.
struct EncodedRecord {
    QByteArray bytes;
    QString unstorable;
};
EncodedRecord EncodeRecord(QStringView text);

// `dayBytes` without the text between the text-area positions `from` and `to`; the bytes from the
// first zero byte on, never shown, stay at the end.
QByteArray WithoutShownRange(const QByteArray &dayBytes, int from, int to);

// `dayBytes` after the text an area showed of them was edited into `edited` (line breaks of any
// kind): only the stretch where the two texts differ is replaced, by its Windows-1251 bytes with
// CR LF line breaks, so that every byte around it, a lone CR or LF and whatever follows a zero
// byte included, stays as it was. The one exception: a lone CR before the stretch that would
// meet a lone LF after it, and so make one line break of two, becomes CR LF. `edited` must be
// text EncodeRecord accepts.
QByteArray WithShownTextEdited(const QByteArray &dayBytes, QStringView edited);

// Text that holds records, ended as an appended record is (by an empty line), so that whatever
// follows it starts a record of its own; other text as it is.
QString WithRecordEnding(QStringView text);

// The records of a text: the stretches between empty lines (lines of nothing but blanks), each
// without the blanks and line breaks around it, line breaks as "\n".
QStringList RecordsOf(QStringView text);
