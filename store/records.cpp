#include "store/records.h"

#include "store/codec.h"
#include "store/error.h"
#include "store/numbers.h"

#include <QDir>
#include <cstring>
#include <sys/stat.h>

namespace store {
namespace {
constexpr qsizetype kChunk = 1 << 16;

bool isBlank(QChar c) { return c == u' ' || c == u'\t'; }

// The one byte that is no character of Windows-1251: a rewrite would turn
// it into "?".
// What makes a line's bytes no text of the code page: the one byte it leaves
// undefined, or a NUL (which no text file of the firm holds, and which ends
// a text where another program reads it). Empty when there is none.
QString badByteIn(QByteArrayView bytes)
{
    if (std::memchr(bytes.data(), 0x98, size_t(bytes.size())))
        return QStringLiteral("a byte that is no character of the code page");
    if (std::memchr(bytes.data(), 0, size_t(bytes.size())))
        return QStringLiteral("a NUL byte");
    return QString();
}
} // namespace

void refuseLink(const QString &path)
{
    struct stat st;
    if (::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISLNK(st.st_mode))
        throw StoreError(Fault::Linked, path);
}

RecordReader::RecordReader(const QString &path) : m_path(path), m_file(path)
{
    refuseLink(path);
    // A missing file reads as an empty one; one that is there but cannot be
    // read must not: a rewrite would replace it with nothing.
    if (!m_file.open(QIODevice::ReadOnly)) {
        if (m_file.exists())
            throw StoreError(Fault::Open, path, m_file.errorString());
        m_fileDone = true;
    }
}

RecordReader::RecordReader(const QString &path, qint64 offset, qint64 linesBefore) : RecordReader(path)
{
    m_lineNo = linesBefore;
    if (!m_fileDone && !m_file.seek(offset))
        throw StoreError(Fault::Read, path, m_file.errorString());
}

void RecordReader::readChunk()
{
    m_buffer = m_file.read(kChunk);
    m_bufferPos = 0;
    if (m_buffer.isEmpty()) {
        if (m_file.error() != QFileDevice::NoError)
            throw StoreError(Fault::Read, m_path, m_file.errorString());
        m_fileDone = true;
    }
}

bool RecordReader::fetchLine()
{
    // A line ends at LF, CR LF or a lone CR; the last line may have no end.
    // A line that lies inside the chunk is decoded from it directly; one
    // that crosses chunks is gathered in m_raw first.
    m_raw.resize(0);
    for (;;) {
        if (m_bufferPos >= m_buffer.size()) {
            if (m_fileDone)
                break;
            readChunk();
            if (m_fileDone)
                break;
        }
        const char *data = m_buffer.constData();
        const qsizetype n = m_buffer.size();
        // The first LF, and a lone CR before it if there is one.
        const char *from = data + m_bufferPos;
        const char *found = static_cast<const char *>(std::memchr(from, '\n', size_t(data + n - from)));
        if (const void *cr = std::memchr(from, '\r', size_t((found ? found : data + n) - from)))
            found = static_cast<const char *>(cr);
        if (!found) {
            m_raw.append(data + m_bufferPos, n - m_bufferPos);
            m_bufferPos = n;
            continue;
        }
        const qsizetype i = found - data;
        QString badByte;
        if (m_raw.isEmpty()) {
            const QByteArrayView bytes(data + m_bufferPos, i - m_bufferPos);
            decodeCp1251(bytes, m_line);
            badByte = badByteIn(bytes);
        } else {
            m_raw.append(data + m_bufferPos, i - m_bufferPos);
            decodeCp1251(m_raw, m_line);
            badByte = badByteIn(m_raw);
        }
        const char end = data[i];
        m_bufferPos = i + 1;
        if (end == '\r') {
            // Swallow the LF of CR LF, which may lie in the next chunk.
            if (m_bufferPos >= m_buffer.size() && !m_fileDone)
                readChunk();
            if (m_bufferPos < m_buffer.size() && m_buffer[m_bufferPos] == '\n')
                ++m_bufferPos;
        }
        m_pos = 0;
        m_haveLine = true;
        ++m_lineNo;
        if (!badByte.isEmpty())
            noteMalformed(badByte);
        return true;
    }
    if (m_raw.isEmpty())
        return false;
    decodeCp1251(m_raw, m_line);
    m_pos = 0;
    m_haveLine = true;
    ++m_lineNo;
    if (const QString badByte = badByteIn(m_raw); !badByte.isEmpty())
        noteMalformed(badByte);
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

MalformedFile::MalformedFile(const Malformed &where)
    : StoreError(Fault::Damaged, where.file, where.what, std::max<qint64>(where.line, 1)), m_where(where)
{
}

QString malformedMessage(const Malformed &where)
{
    return faultMessage(Fault::Damaged, where.file, where.what, where.line);
}

void throwIfMalformed(const std::optional<Malformed> &reading)
{
    if (reading)
        throw MalformedFile(*reading);
}

double RecordReader::number(QStringView item)
{
    bool wellFormed = false;
    const double value = parseNumber(item, &wellFormed);
    if (!wellFormed && !item.trimmed().isEmpty())
        noteMalformed(QStringLiteral("a text stands where a number belongs"));
    return value;
}

void RecordReader::noteMalformed(const QString &what)
{
    if (!m_malformed)
        m_malformed = Malformed{m_path, m_lineNo, what};
}

// Sets `item` to a piece of the current line, reusing its buffer when no
// one else holds it (items() hands out the same strings record after record).
static void assignPiece(QString &item, QStringView piece)
{
    if (item.isDetached()) {
        item.resize(0);
        item.append(piece);
    } else {
        item = piece.toString();
    }
}

QStringView RecordReader::nextItemView(bool *endedLine)
{
    *endedLine = false;
    if (!m_haveLine && !fetchLine()) {
        noteMalformed(QStringLiteral("the file ends inside a record"));
        *endedLine = true;
        return QStringView();
    }
    const QStringView s = m_line;
    qsizetype p = m_pos;
    while (p < s.size() && isBlank(s[p]))
        ++p;
    QStringView item;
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
        // Items are short: a plain scan beats a search call.
        qsizetype end = p;
        while (end < s.size() && s[end] != u',')
            ++end;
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

std::span<const QStringView> RecordReader::itemViews(int n)
{
    m_views.resize(size_t(n));
    if (m_kept.size() < n)
        m_kept.resize(n);
    // Skip blank lines in front of a record of items.
    atEnd();
    const qint64 startLine = lineNumber();
    const bool noted = m_malformed.has_value();
    bool shaped = !m_haveLine || m_pos == 0;
    int onLine = 0; // the first view that points into the current line
    for (int i = 0; i < n; ++i) {
        if (!m_haveLine) {
            // The record goes on to another line: keep what it has so far.
            for (int k = onLine; k < i; ++k) {
                assignPiece(m_kept[k], m_views[size_t(k)]);
                m_views[size_t(k)] = m_kept[k];
            }
            onLine = i;
        }
        bool endedLine = false;
        m_views[size_t(i)] = nextItemView(&endedLine);
        if (endedLine != (i == n - 1))
            shaped = false;
    }
    if (!shaped)
        noteMalformed(QStringLiteral("a record of %1 items does not fill its line").arg(n));
    // A short record is noticed on a later line; it is reported where it starts.
    if (!noted && m_malformed)
        m_malformed->line = startLine;
    return m_views;
}

QStringList RecordReader::items(int n)
{
    // The list and its strings are reused from record to record: once the
    // caller has let go of the last record, nothing is allocated anew.
    const std::span<const QStringView> views = itemViews(n);
    m_items.resize(n);
    for (int i = 0; i < n; ++i)
        assignPiece(m_items[i], views[size_t(i)]);
    return m_items;
}

QString RecordReader::wholeLine()
{
    if (!m_haveLine && !fetchLine()) {
        noteMalformed(QStringLiteral("the file ends inside a record"));
        return QString();
    }
    if (m_pos > 0)
        noteMalformed(QStringLiteral("a line holds more items than its record"));
    QString line;
    if (m_pos == 0) {
        // The line's buffer goes to the caller, cut to its size: a table of
        // whole lines (GoodsTable) holds no slack.
        line = std::move(m_line);
        m_line = QString();
        if (line.capacity() > line.size())
            line.squeeze();
    } else {
        line = m_line.mid(m_pos);
    }
    m_haveLine = false;
    return line;
}

QString recordLine(std::span<const LineItem> items)
{
    QString line;
    line.reserve(qsizetype(items.size()) * 8);
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0)
            line += u',';
        if (items[i].isText) {
            line += items[i].text;
        } else {
            char chars[kNumberItemChars];
            line += QLatin1String(chars, numberItemChars(items[i].number, chars));
        }
    }
    return line;
}

void forEachRawLine(const QString &path, const std::function<void(QByteArrayView line)> &visit)
{
    refuseLink(path);
    QFile file(path);
    if (!file.exists())
        return;
    if (!file.open(QIODevice::ReadOnly))
        throw StoreError(Fault::Open, path, file.errorString());
    QByteArray pending;
    while (!file.atEnd()) {
        const QByteArray chunk = file.read(1 << 18);
        if (chunk.isEmpty() && file.error() != QFileDevice::NoError)
            throw StoreError(Fault::Read, path, file.errorString());
        pending += chunk;
        qsizetype start = 0;
        for (qsizetype end = pending.indexOf('\n'); end >= 0; end = pending.indexOf('\n', start)) {
            visit(QByteArrayView(pending).sliced(start, end + 1 - start));
            start = end + 1;
        }
        pending.remove(0, start);
    }
    if (!pending.isEmpty())
        visit(pending);
}

qsizetype splitRawItems(QByteArrayView line, std::span<QByteArrayView> items)
{
    while (line.endsWith('\n') || line.endsWith('\r'))
        line.chop(1);
    qsizetype n = 0;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= line.size(); ++i) {
        if (i < line.size() && line[i] != ',')
            continue;
        if (n == qsizetype(items.size()))
            return n + 1;
        items[std::size_t(n++)] = line.sliced(start, i - start);
        start = i + 1;
    }
    return n;
}

double rawNumber(QByteArrayView item) { return parseNumber(QString::fromLatin1(item)); }

} // namespace store
