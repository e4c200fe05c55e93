#pragma once
// Reading records: comma-separated items taken in sequence across line ends,
// and whole lines, from a file read in pieces (a file is never held whole).
#include "store/error.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace store {

// Where a file first departs from the shape of its records.
struct Malformed {
    QString file;
    qint64 line = 0; // 1-based
    QString what;
};

// A file whose reading met a malformed record. Nothing is ever written from
// such a reading: every record after the fault was read shifted. The
// message names the file and the line and sends the operator to the
// database test.
class MalformedFile : public StoreError
{
public:
    explicit MalformedFile(const Malformed &where);
    const Malformed &where() const { return m_where; }

private:
    Malformed m_where;
};
// The message of a malformed file, as MalformedFile and the readers that go
// on after one tell it.
QString malformedMessage(const Malformed &where);
// Throws MalformedFile when the reading found a malformed record.
void throwIfMalformed(const std::optional<Malformed> &reading);

// No data file is read or written through a symbolic link: a link that
// stands where a data file belongs throws StoreError naming it (a missing
// file is no error).
void refuseLink(const QString &path);

class RecordReader
{
public:
    // A missing file reads as an empty one; a file that cannot be opened or
    // read throws StoreError (it is never taken for a short one).
    explicit RecordReader(const QString &path);
    // The same from byte `offset` on, a line's start, with `linesBefore`
    // lines before it (a pass that reads the lines before it another way).
    RecordReader(const QString &path, qint64 offset, qint64 linesBefore);
    RecordReader(const RecordReader &) = delete;
    RecordReader &operator=(const RecordReader &) = delete;

    // True when no more text is left (blank trailing lines do not count as
    // records of items, but a whole-line read still takes them).
    bool atEnd();
    bool atEndForLines();

    // Reads the next n items as one record line. Items are separated by ","
    // or a line end; blanks before and after an item are dropped. A record
    // with too few items takes the rest from the next line, one with too many
    // leaves them to the next read (the shape earlier files rely on); either
    // is noted as the file's first malformed line.
    QStringList items(int n);
    // The same as views, valid until the next read (a reader that converts
    // every item at once, without copies).
    std::span<const QStringView> itemViews(int n);
    // Reads one whole line: the rest of a line that items() left unfinished,
    // or the next line.
    QString wholeLine();
    // A number item of the record just read: a text in its place (neither
    // blank nor a number) reads as 0 and is noted as malformed.
    double number(QStringView item);

    // The 1-based number of the line the next read starts on.
    qint64 lineNumber() const { return m_lineNo + (m_haveLine ? 0 : 1); }
    const std::optional<Malformed> &firstMalformed() const { return m_malformed; }
    void noteMalformed(const QString &what);
    // Takes back what a read noted after `earlier` (blank lines at the end
    // that a reader decides are no record).
    void restoreMalformed(const std::optional<Malformed> &earlier) { m_malformed = earlier; }
    const QString &path() const { return m_path; }

private:
    bool fetchLine();
    void readChunk();
    QStringView nextItemView(bool *endedLine);

    QString m_path;
    QFile m_file;
    QByteArray m_buffer;
    qsizetype m_bufferPos = 0;
    bool m_fileDone = false;
    QByteArray m_raw;        // a line that crosses chunks
    QString m_line;          // current line, decoded
    QStringList m_items;     // the last record of items()
    QStringList m_kept;      // items of a record that goes on to another line
    std::vector<QStringView> m_views; // the last record of itemViews()
    qsizetype m_pos = 0;     // read position in m_line
    bool m_haveLine = false; // m_line still has unread text or an unread end
    qint64 m_lineNo = 0;     // number of m_line
    std::optional<Malformed> m_malformed;
};

// Views of a list of items, as itemViews() would give them (items that
// the list lacks are empty).
template <std::size_t N>
std::array<QStringView, N> itemViewsOf(const QStringList &items)
{
    std::array<QStringView, N> views;
    for (std::size_t i = 0; i < N && qsizetype(i) < items.size(); ++i)
        views[i] = items[qsizetype(i)];
    return views;
}

// One item of a record line to write: a number, written in number form,
// or a text, written as it is.
struct LineItem {
    LineItem(double value) : number(value) {}
    LineItem(const QString &value) : text(value), isText(true) {}
    double number = 0;
    QStringView text;
    bool isText = false;
};

// Each line of a file as its bytes, line end included (a last line without
// one comes as it is), read in pieces: for passes that copy most lines as
// they stand. A missing file has none; one that cannot be read throws
// StoreError.
void forEachRawLine(const QString &path, const std::function<void(QByteArrayView line)> &visit);
// The items of a line of bytes, split at its commas (its line end left
// out), as views into it; at most items.size(), and the count of items the
// line has up to one more than that.
qsizetype splitRawItems(QByteArrayView line, std::span<QByteArrayView> items);
// A number item of a line of bytes, read as parseNumber reads it.
double rawNumber(QByteArrayView item);

// The items joined by "," as one line of text.
QString recordLine(std::span<const LineItem> items);

} // namespace store
