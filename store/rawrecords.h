#pragma once
// A fast pass over a large record file for readers that need a few items of
// every line (listings and reports over the journal and the stock files):
// the file is read in pieces, each line split into its items as byte views,
// nothing decoded or converted that the reader does not ask for.
#include "store/files.h"
#include "store/money.h"
#include "store/records.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QFile>
#include <QString>
#include <QStringView>
#include <QVector>
#include <limits>
#include <utility>
#include <optional>
#include <vector>

namespace store {

// The decimal an item holds, read as parseNumber reads it (blanks ignored,
// reading stops at the first character that belongs to no number). Texts
// parseNumber reads but this cannot hold exactly (an exponent, more than
// 18 digits) are taken through parseNumber and its decimal text.
Decimal decimalOfItem(QByteArrayView item);
// A whole-number item (a code, a document number) read fast: blanks, an
// optional "-" and digits only. False for any other text (read it then
// with decimalOfItem).
bool wholeOfItem(QByteArrayView item, qint64 *value);

class RawRecords
{
public:
    // A missing file has no lines; one that cannot be read throws StoreError.
    explicit RawRecords(const QString &path);
    // The lines that start in the bytes [begin, end) of the file: a range
    // that begins inside a line starts with the next one, and the line that
    // runs over `end` is its own last (readers working side by side).
    RawRecords(const QString &path, qint64 begin, qint64 end);
    RawRecords(const RawRecords &) = delete;
    RawRecords &operator=(const RawRecords &) = delete;

    // The next line that holds anything but blanks; false at the end.
    bool next();
    // The line is split only as far as the items asked for.
    int itemCount()
    {
        if (m_scan)
            cutTo(std::numeric_limits<int>::max() - 1);
        return int(m_cuts.count) + 1;
    }
    // Item i of the line (0-based), blanks around it dropped; empty past the end.
    QByteArrayView item(int i)
    {
        if (i >= m_cuts.count && m_scan)
            cutTo(i);
        if (i < 0 || i > m_cuts.count)
            return QByteArrayView();
        const char *end = m_lineView.data() + m_lineView.size();
        return trimmed(i == 0 ? m_lineView.data() : m_cuts.at(i - 1) + 1, i < m_cuts.count ? m_cuts.at(i) : end);
    }
    QByteArrayView line() const { return m_lineView; }
    // Every item of the line as it stands (blanks kept), when the line has
    // exactly as many; false, and nothing set, when it has another number.
    bool untrimmedItems(std::span<QByteArrayView> items);
    // 1-based, counted from the start of the range.
    qint64 lineNumber() const { return m_lineNo; }
    // Where the line starts in the file (blank lines before it passed over).
    qint64 lineOffset() const { return m_lineOffset; }
    const QString &path() const { return m_path; }

    // A line of another number of items than the format's is noted (the
    // first one only) and should be passed over by the caller.
    bool hasItems(int count);
    // The same check for a reader that takes most items of every line (the
    // reader finds every comma of a line as it finds the line's end).
    bool splitItems(int count) { return hasItems(count); }
    const std::optional<Malformed> &firstMalformed() const { return m_malformed; }

private:
    bool fillLine();
    bool readPiece();
    // The commas of the line found until item `index` ends (or the line does).
    void cutTo(int index);
    // The first CR or LF from `p` on, sixteen bytes at a time while sixteen
    // are left before `stop`, the commas before it noted: one pass finds a
    // line and its items. Null when fewer bytes are left first; `*scanned`
    // tells where the search stopped (no CR, LF or unnoted comma before it).
    const char *lineEndAndCommas(const char *p, const char *stop, const char **scanned);
    static QByteArrayView trimmed(const char *from, const char *to)
    {
        while (from < to && (*from == ' ' || *from == '\t'))
            ++from;
        while (to > from && (to[-1] == ' ' || to[-1] == '\t'))
            --to;
        return QByteArrayView(from, to - from);
    }

    QString m_path;
    QFile m_file;
    bool m_done = false;
    QByteArray m_buffer;
    qsizetype m_pos = 0;
    qint64 m_pieceOffset = 0; // where m_buffer starts in the file
    qint64 m_end = -1;        // the range's end; -1: the end of the file
    QByteArray m_carry;          // a line that crosses pieces
    QByteArrayView m_lineView;
    // The line's commas found so far: the first `count` of a buffer that only grows.
    struct Cuts {
        std::vector<const char *> buffer;
        qsizetype count = 0;
        void clear() { count = 0; }
        const char *at(qsizetype i) const { return buffer[size_t(i)]; }
        const char **begin() { return buffer.data(); }
        // Where the next `n` go.
        const char **room(qsizetype n)
        {
            if (qsizetype(buffer.size()) < count + n)
                buffer.resize(size_t(2 * (count + n)));
            return buffer.data() + count;
        }
        void push(const char *comma) { *room(1) = comma; ++count; }
    } m_cuts;
    const char *m_scan = nullptr;     // where the search for commas goes on; null at the line's end
    qint64 m_lineNo = 0;
    qint64 m_lineOffset = 0;
    std::optional<Malformed> m_malformed;
};

// Byte ranges of about equal size that split a file for `parts` readers
// (one range [0, size) for a file below a few megabytes).
QVector<std::pair<qint64, qint64>> fileRanges(const QString &path, int parts);
// The same with ranges of at least `least` bytes.
QVector<std::pair<qint64, qint64>> fileRanges(const QString &path, int parts, qint64 least);
// A range's first damaged line numbered in the whole file, given the lines
// of the ranges before it.
std::optional<Malformed> inWholeFile(const std::optional<Malformed> &malformed, qint64 linesBefore);

// Bytes a RecordReader takes as they are: printable ASCII without quotes
// (decoding changes none of them, and none opens a quoted item). Passes
// that read such lines as bytes leave the others to a RecordReader.
bool isPlainLine(QByteArrayView line);
// A number item as a RecordReader reads it without noting anything: an
// optional sign, digits and at most one point, at most 15 digits.
bool isPlainNumber(QByteArrayView trimmedItem);

// A number item (blanks around it dropped) as parseNumber reads it, whole
// numbers without a conversion to text.
double numberOfItem(QByteArrayView item);

// Writes a record file into `out` as a rewrite through a RecordReader
// writes it (every item trimmed, numbers in number form, texts as they
// are, CR LF after each record), for passes that leave most records as
// they are. `texts` marks the items that are texts. A plain record (one
// line of printable ASCII with its items, every number well formed) goes
// to `untouched` first, as its items' bytes: when it says so, the record
// is written without being converted, as its own bytes where they are in
// that form already. Every other record goes to `convert` as views of its
// items, to be written or left out: the plain ones that `untouched` turns
// down, and from the first record that is not plain on, every record, read
// by a RecordReader (given to `convert`, to note a text where a number
// belongs), so that records crossing lines or holding other characters are
// read as every reader reads them. A malformed file throws MalformedFile,
// as the reader finds it.
void copyRecords(NewVersion &out, const QString &path, std::span<const bool> texts,
                 const std::function<bool(std::span<const QByteArrayView>)> &untouched,
                 const std::function<void(std::span<const QStringView>, RecordReader *)> &convert);

// What a pass that changes a few items of most records does with a plain
// record, given its items' bytes (trimmed): true to write it on bytes, the
// items it sets given in `replaced` (one view per item, empty where the
// item stays; a number in number form, a text as written; the views must
// live until the call after), false to have it converted. A record with an
// item replaced is written on bytes only where its own bytes are in record
// form; any other is converted, so the output is the same either way.
using RecordEdit = std::function<bool(std::span<const QByteArrayView> items, std::span<QByteArrayView> replaced)>;
// copyRecords for such a pass: `untouched` there is an edit that sets nothing.
void editRecords(NewVersion &out, const QString &path, std::span<const bool> texts, const RecordEdit &edit,
                 const std::function<void(std::span<const QStringView>, RecordReader *)> &convert);
// editRecords over a large file in parts side by side: each part's records
// go to an edit of its own (`editOfPart` is called once a part, on the
// part's thread), the parts are written in the file's order. The record an
// edit turns down (it must then have set nothing and counted nothing), and
// every record from the first one that is not plain on, go to `convert` on
// the calling thread, as editRecords gives them.
qint64 editRecordsInParts(NewVersion &out, const QString &path, std::span<const bool> texts,
                        const std::function<RecordEdit()> &editOfPart,
                        const std::function<void(std::span<const QStringView>, RecordReader *)> &convert);

// Text items (dates, settlement marks) compared with a QString without decoding.
bool sameAscii(QByteArrayView bytes, QStringView text);

} // namespace store
