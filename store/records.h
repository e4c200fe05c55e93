#pragma once
// Reading records: comma-separated items taken in sequence across line ends,
// and whole lines, from a file read in pieces (a file is never held whole).
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>
#include <optional>

namespace store {

// Where a file first departs from the shape of its records.
struct Malformed {
    QString file;
    qint64 line = 0; // 1-based
    QString what;
};

class RecordReader
{
public:
    // A missing file reads as an empty one.
    explicit RecordReader(const QString &path);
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
    // Reads one whole line: the rest of a line that items() left unfinished,
    // or the next line.
    QString wholeLine();

    // The 1-based number of the line the next read starts on.
    qint64 lineNumber() const { return m_lineNo + (m_haveLine ? 0 : 1); }
    const std::optional<Malformed> &firstMalformed() const { return m_malformed; }
    void noteMalformed(const QString &what);
    const QString &path() const { return m_path; }

private:
    bool fetchLine();
    QString nextItem(bool *endedLine);

    QString m_path;
    QFile m_file;
    QByteArray m_buffer;
    qsizetype m_bufferPos = 0;
    bool m_fileDone = false;
    QString m_line;          // current line, decoded
    qsizetype m_pos = 0;     // read position in m_line
    bool m_haveLine = false; // m_line still has unread text or an unread end
    qint64 m_lineNo = 0;     // number of m_line
    std::optional<Malformed> m_malformed;
};

} // namespace store
