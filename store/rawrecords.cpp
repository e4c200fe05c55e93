#include "store/rawrecords.h"

#include "store/codec.h"
#include "store/error.h"
#include "store/numbers.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <cstring>
#include <limits>

#include <QtEndian>

namespace store {
namespace {

constexpr qsizetype kPiece = 1 << 18;

bool isBlank(char c) { return c == ' ' || c == '\t'; }

Q_ALWAYS_INLINE QByteArrayView trimmed(const char *from, const char *to)
{
    while (from < to && isBlank(*from))
        ++from;
    while (to > from && isBlank(to[-1]))
        --to;
    return QByteArrayView(from, to - from);
}

// The first "," from `p` on: eight bytes at a time (a byte of the word is
// a comma where word ^ ",,,,,,,," has a zero byte; the lowest such byte is
// found exactly), then byte by byte.
const char *findComma(const char *p, const char *end)
{
    constexpr quint64 commas = 0x2c2c2c2c2c2c2c2cULL;
    constexpr quint64 ones = 0x0101010101010101ULL;
    constexpr quint64 highs = 0x8080808080808080ULL;
    while (end - p >= 8) {
        quint64 word;
        std::memcpy(&word, p, 8);
        const quint64 x = word ^ commas;
        const quint64 zero = (x - ones) & ~x & highs;
        if (zero) {
            if constexpr (Q_BYTE_ORDER == Q_LITTLE_ENDIAN)
                return p + (qCountTrailingZeroBits(zero) >> 3);
            break; // a big-endian word: the bytes below find it
        }
        p += 8;
    }
    for (; p < end; ++p)
        if (*p == ',')
            return p;
    return nullptr;
}

// How many "," a line holds: eight bytes at a time, exactly (a byte is a
// comma where word ^ ",,,,,,,," has a zero byte).
int countCommas(QByteArrayView line)
{
    constexpr quint64 commas = 0x2c2c2c2c2c2c2c2cULL;
    constexpr quint64 lows = 0x7f7f7f7f7f7f7f7fULL;
    const char *p = line.data();
    const char *end = p + line.size();
    int n = 0;
    for (; end - p >= 8; p += 8) {
        quint64 word;
        std::memcpy(&word, p, 8);
        const quint64 x = word ^ commas;
        // The high bit of each byte set exactly where the byte is not zero.
        const quint64 nonzero = ((x & lows) + lows) | x;
        // One bit per comma byte at the bottom of its byte; the multiply sums the bytes.
        n += int((((~nonzero & ~lows) >> 7) * 0x0101010101010101ULL) >> 56);
    }
    for (; p < end; ++p)
        n += *p == ',' ? 1 : 0;
    return n;
}

} // namespace

Decimal decimalOfItem(QByteArrayView item)
{
    const char *p = item.data();
    const char *end = p + item.size();
    auto skipBlanks = [&] {
        while (p < end && (isBlank(*p) || *p == '\r' || *p == '\n'))
            ++p;
    };
    skipBlanks();
    bool negative = false;
    if (p < end && (*p == '-' || *p == '+')) {
        negative = *p == '-';
        ++p;
    }
    qint64 units = 0;
    int digits = 0, scale = 0;
    bool inFraction = false;
    for (skipBlanks(); p < end; skipBlanks()) {
        const char c = *p;
        if (c >= '0' && c <= '9') {
            if (digits > 0 || c != '0')
                ++digits;
            units = units * 10 + (c - '0');
            if (inFraction)
                ++scale;
            if (digits > 18)
                return Decimal::fromValue(parseNumber(fromCp1251(item)));
        } else if (c == '.' && !inFraction) {
            inFraction = true;
        } else {
            if (c == 'e' || c == 'E' || c == 'd' || c == 'D')
                return Decimal::fromValue(parseNumber(fromCp1251(item)));
            break;
        }
        ++p;
    }
    Decimal d;
    d.units = negative ? -units : units;
    d.scale = scale;
    return d;
}

bool wholeOfItem(QByteArrayView item, qint64 *value)
{
    qsizetype i = 0;
    const qsizetype n = item.size();
    while (i < n && item[i] == ' ')
        ++i;
    const bool negative = i < n && item[i] == '-';
    if (negative)
        ++i;
    while (i < n && item[i] == ' ')
        ++i;
    if (i == n || n - i > 18)
        return false;
    qint64 v = 0;
    for (; i < n; ++i) {
        const char c = item[i];
        if (c < '0' || c > '9')
            return false;
        v = v * 10 + (c - '0');
    }
    *value = negative ? -v : v;
    return true;
}

bool sameAscii(QByteArrayView bytes, QStringView text)
{
    if (bytes.size() != text.size())
        return false;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (char16_t(uchar(bytes[i])) != text[i].unicode())
            return false;
    }
    return true;
}

RawRecords::RawRecords(const QString &path) : m_path(path), m_file(path)
{
    if (!m_file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        if (m_file.exists())
            throw StoreError(QStringLiteral("Не удалось открыть файл %1: %2")
                                 .arg(QDir::toNativeSeparators(path), m_file.errorString()));
        m_done = true;
    }
}

RawRecords::RawRecords(const QString &path, qint64 begin, qint64 end) : RawRecords(path)
{
    m_end = end;
    if (m_done || begin <= 0)
        return;
    // Start after the first LF at or after begin - 1.
    if (!m_file.seek(begin - 1))
        throw StoreError(QStringLiteral("Не удалось прочитать файл %1: %2")
                             .arg(QDir::toNativeSeparators(path), m_file.errorString()));
    // Lines start after LF, after CR LF and after a lone CR, as fillLine ends them.
    m_pieceOffset = begin - 1;
    bool afterCr = false;
    while (m_pos < m_buffer.size() || readPiece()) {
        const char c = m_buffer[m_pos];
        if (afterCr) {
            if (c == '\n')
                ++m_pos;
            return;
        }
        ++m_pos;
        if (c == '\n')
            return;
        afterCr = c == '\r';
    }
}

bool RawRecords::readPiece()
{
    // One buffer for every piece: a fresh one per piece costs the memory
    // system more than reading it (threads side by side wait on each other).
    m_pieceOffset += m_buffer.size();
    m_buffer.resize(kPiece);
    const qint64 got = m_file.read(m_buffer.data(), kPiece);
    m_buffer.resize(std::max<qint64>(got, 0));
    m_pos = 0;
    if (m_buffer.isEmpty()) {
        if (m_file.error() != QFileDevice::NoError)
            throw StoreError(QStringLiteral("Не удалось прочитать файл %1: %2")
                                 .arg(QDir::toNativeSeparators(m_path), m_file.errorString()));
        m_done = true;
        return false;
    }
    return true;
}

bool RawRecords::fillLine()
{
    // A line ends at LF, CR LF or a lone CR; the last line may have no end.
    m_carry.resize(0);
    if (m_end >= 0 && (m_pos < m_buffer.size() || !m_done) && m_pieceOffset + m_pos >= m_end)
        return false;
    for (;;) {
        if (m_pos >= m_buffer.size()) {
            if (m_done || !readPiece())
                break;
        }
        const char *data = m_buffer.constData();
        const char *from = data + m_pos;
        const char *stop = data + m_buffer.size();
        // The first LF, or a lone CR before it.
        const char *lf = static_cast<const char *>(std::memchr(from, '\n', size_t(stop - from)));
        const char *cr = static_cast<const char *>(std::memchr(from, '\r', size_t((lf ? lf : stop) - from)));
        const char *found = cr ? cr : lf;
        if (!found) {
            m_carry.append(from, stop - from);
            m_pos = m_buffer.size();
            continue;
        }
        if (m_carry.isEmpty()) {
            m_lineView = QByteArrayView(from, found - from);
        } else {
            m_carry.append(from, found - from);
            m_lineView = m_carry;
        }
        m_pos = found - data + 1;
        if (*found == '\r') {
            if (m_pos >= m_buffer.size() && !m_done) {
                // The LF of a CR LF may open the next piece; keep the line first.
                if (m_carry.isEmpty()) {
                    m_carry = m_lineView.toByteArray();
                    m_lineView = m_carry;
                }
                readPiece();
            }
            if (m_pos < m_buffer.size() && m_buffer[m_pos] == '\n')
                ++m_pos;
        }
        ++m_lineNo;
        return true;
    }
    if (m_carry.isEmpty())
        return false;
    m_lineView = m_carry;
    ++m_lineNo;
    return true;
}

bool RawRecords::splitTo(int index)
{
    const char *end = m_lineView.data() + m_lineView.size();
    while (int(m_items.size()) <= index && m_rest) {
        const char *comma = findComma(m_rest, end);
        m_items.push_back(trimmed(m_rest, comma ? comma : end));
        m_rest = comma ? comma + 1 : nullptr;
    }
    return int(m_items.size()) > index;
}

int RawRecords::itemCount()
{
    splitTo(std::numeric_limits<int>::max() - 1);
    return int(m_items.size());
}

QByteArrayView RawRecords::laterItem(int i)
{
    return splitTo(i) ? m_items[size_t(i)] : QByteArrayView();
}

bool RawRecords::next()
{
    while (fillLine()) {
        if (trimmed(m_lineView.data(), m_lineView.data() + m_lineView.size()).isEmpty())
            continue;
        m_items.clear();
        m_rest = m_lineView.data();
        return true;
    }
    m_items.clear();
    return false;
}

QVector<std::pair<qint64, qint64>> fileRanges(const QString &path, int parts)
{
    return fileRanges(path, parts, 4 << 20); // below this one reader is quicker
}

QVector<std::pair<qint64, qint64>> fileRanges(const QString &path, int parts, qint64 least)
{
    const qint64 size = QFileInfo(path).size();
    const int n = int(std::clamp<qint64>(size / std::max<qint64>(least, 1), 1, std::max(parts, 1)));
    QVector<std::pair<qint64, qint64>> ranges;
    for (int i = 0; i < n; ++i)
        ranges.append({size * i / n, i + 1 == n ? std::numeric_limits<qint64>::max() : size * (i + 1) / n});
    return ranges;
}

std::optional<Malformed> inWholeFile(const std::optional<Malformed> &malformed, qint64 linesBefore)
{
    if (!malformed)
        return malformed;
    Malformed m = *malformed;
    m.line += linesBefore;
    return m;
}

bool RawRecords::hasItems(int count)
{
    // The line splits into one item more than it has commas; counting them
    // leaves the split to the items a reader asks for.
    if (countCommas(m_lineView) + 1 == count)
        return true;
    if (!m_malformed)
        m_malformed = Malformed{m_path, m_lineNo,
                                QStringLiteral("%1 items where %2 are expected").arg(itemCount()).arg(count)};
    return false;
}

bool RawRecords::splitItems(int count)
{
    constexpr quint64 commas = 0x2c2c2c2c2c2c2c2cULL;
    constexpr quint64 lows = 0x7f7f7f7f7f7f7f7fULL;
    m_items.clear();
    const char *p = m_lineView.data();
    const char *end = p + m_lineView.size();
    const char *start = p;
    for (; end - p >= 8; p += 8) {
        quint64 word;
        std::memcpy(&word, p, 8);
        const quint64 x = word ^ commas;
        // The high bit of each byte that is a comma, exactly (as countCommas).
        quint64 found = ~(((x & lows) + lows) | x) & ~lows;
        if constexpr (Q_BYTE_ORDER != Q_LITTLE_ENDIAN)
            found = qFromBigEndian(found);
        for (; found; found &= found - 1) {
            const char *comma = p + (qCountTrailingZeroBits(found) >> 3);
            m_items.push_back(trimmed(start, comma));
            start = comma + 1;
        }
    }
    for (; p < end; ++p) {
        if (*p == ',') {
            m_items.push_back(trimmed(start, p));
            start = p + 1;
        }
    }
    m_items.push_back(trimmed(start, end));
    m_rest = nullptr;
    if (int(m_items.size()) == count)
        return true;
    if (!m_malformed)
        m_malformed = Malformed{m_path, m_lineNo,
                                QStringLiteral("%1 items where %2 are expected").arg(m_items.size()).arg(count)};
    return false;
}

} // namespace store
