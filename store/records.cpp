#include "store/records.h"

#include "store/codec.h"

namespace store {
namespace {
constexpr qsizetype kChunk = 1 << 16;

bool isBlank(QChar c) { return c == u' ' || c == u'\t'; }
} // namespace

RecordReader::RecordReader(const QString &path) : m_path(path), m_file(path)
{
    if (!m_file.open(QIODevice::ReadOnly))
        m_fileDone = true;
}

bool RecordReader::fetchLine()
{
    // A line ends at LF, CR LF or a lone CR; the last line may have no end.
    QByteArray raw;
    for (;;) {
        if (m_bufferPos >= m_buffer.size()) {
            if (m_fileDone)
                break;
            m_buffer = m_file.read(kChunk);
            m_bufferPos = 0;
            if (m_buffer.isEmpty()) {
                m_fileDone = true;
                break;
            }
        }
        const char *data = m_buffer.constData();
        qsizetype i = m_bufferPos;
        const qsizetype n = m_buffer.size();
        while (i < n && data[i] != '\n' && data[i] != '\r')
            ++i;
        raw.append(data + m_bufferPos, i - m_bufferPos);
        if (i == n) {
            m_bufferPos = n;
            continue;
        }
        const char end = data[i];
        m_bufferPos = i + 1;
        if (end == '\r') {
            // Swallow the LF of CR LF, which may lie in the next chunk.
            if (m_bufferPos >= m_buffer.size() && !m_fileDone) {
                m_buffer = m_file.read(kChunk);
                m_bufferPos = 0;
                if (m_buffer.isEmpty())
                    m_fileDone = true;
            }
            if (m_bufferPos < m_buffer.size() && m_buffer[m_bufferPos] == '\n')
                ++m_bufferPos;
        }
        m_line = fromCp1251(raw);
        m_pos = 0;
        m_haveLine = true;
        ++m_lineNo;
        return true;
    }
    if (raw.isEmpty())
        return false;
    m_line = fromCp1251(raw);
    m_pos = 0;
    m_haveLine = true;
    ++m_lineNo;
    return true;
}

bool RecordReader::atEndForLines()
{
    return !m_haveLine && !fetchLine();
}

bool RecordReader::atEnd()
{
    // Blank lines between and after records are skipped by item reads.
    for (;;) {
        if (!m_haveLine && !fetchLine())
            return true;
        qsizetype p = m_pos;
        while (p < m_line.size() && isBlank(m_line[p]))
            ++p;
        if (p < m_line.size())
            return false;
        m_haveLine = false;
    }
}

void RecordReader::noteMalformed(const QString &what)
{
    if (!m_malformed)
        m_malformed = Malformed{m_path, m_lineNo, what};
}

QString RecordReader::nextItem(bool *endedLine)
{
    *endedLine = false;
    if (!m_haveLine && !fetchLine()) {
        noteMalformed(QStringLiteral("the file ends inside a record"));
        *endedLine = true;
        return QString();
    }
    const QString &s = m_line;
    qsizetype p = m_pos;
    while (p < s.size() && isBlank(s[p]))
        ++p;
    QString item;
    if (p < s.size() && s[p] == u'"') {
        // A quoted item runs to the next quote; what follows up to the
        // separator is dropped.
        const qsizetype close = s.indexOf(u'"', p + 1);
        const qsizetype end = close < 0 ? s.size() : close;
        item = s.mid(p + 1, end - p - 1);
        p = close < 0 ? s.size() : close + 1;
        while (p < s.size() && s[p] != u',')
            ++p;
    } else {
        qsizetype end = s.indexOf(u',', p);
        if (end < 0)
            end = s.size();
        qsizetype last = end;
        while (last > p && isBlank(s[last - 1]))
            --last;
        item = s.mid(p, last - p);
        p = end;
    }
    if (p < s.size()) {
        m_pos = p + 1; // past the comma
    } else {
        m_haveLine = false;
        *endedLine = true;
    }
    return item;
}

QStringList RecordReader::items(int n)
{
    QStringList out;
    out.reserve(n);
    // Skip blank lines in front of a record of items.
    atEnd();
    const qint64 startLine = lineNumber();
    const bool noted = m_malformed.has_value();
    const bool startsLine = !m_haveLine || m_pos == 0;
    bool shaped = startsLine;
    for (int i = 0; i < n; ++i) {
        bool endedLine = false;
        out.append(nextItem(&endedLine));
        if (endedLine != (i == n - 1))
            shaped = false;
    }
    if (!shaped)
        noteMalformed(QStringLiteral("a record of %1 items does not fill its line").arg(n));
    // A short record is noticed on a later line; it is reported where it starts.
    if (!noted && m_malformed)
        m_malformed->line = startLine;
    return out;
}

QString RecordReader::wholeLine()
{
    if (!m_haveLine && !fetchLine()) {
        noteMalformed(QStringLiteral("the file ends inside a record"));
        return QString();
    }
    if (m_pos > 0)
        noteMalformed(QStringLiteral("a line holds more items than its record"));
    QString line = m_pos == 0 ? m_line : m_line.mid(m_pos);
    m_haveLine = false;
    return line;
}

} // namespace store
