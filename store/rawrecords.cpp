#include "store/rawrecords.h"

#include "store/codec.h"
#include "store/error.h"
#include "store/numbers.h"

#include <QDir>
#include <cstring>

namespace store {
namespace {

constexpr qsizetype kPiece = 1 << 18;
constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11,
                                   1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18};

bool isBlank(char c) { return c == ' ' || c == '\t'; }

QByteArrayView trimmed(const char *from, const char *to)
{
    while (from < to && isBlank(*from))
        ++from;
    while (to > from && isBlank(to[-1]))
        --to;
    return QByteArrayView(from, to - from);
}

Decimal decimalOfText(const QString &text)
{
    std::string digits;
    int scale = 0;
    bool negative = false, inFraction = false;
    for (QChar c : text) {
        if (c == u'-')
            negative = true;
        else if (c == u'.')
            inFraction = true;
        else if (c.isDigit()) {
            digits += char(c.unicode());
            if (inFraction)
                ++scale;
        }
    }
    // At most 15 significant digits: no overflow of 18 digits.
    Decimal d;
    for (char c : digits)
        d.units = d.units * 10 + (c - '0');
    d.scale = scale;
    if (negative)
        d.units = -d.units;
    return d;
}

} // namespace

double Decimal::value() const
{
    if (scale >= 0 && scale <= 18)
        return double(units) / kPowersOfTen[scale];
    return parseNumber(QString::number(units) + QStringLiteral("e-") + QString::number(scale));
}

Decimal Decimal::fromValue(double value) { return decimalOfText(decimalText(value)); }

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
    if (!m_file.open(QIODevice::ReadOnly)) {
        if (m_file.exists())
            throw StoreError(QStringLiteral("Не удалось открыть файл %1: %2")
                                 .arg(QDir::toNativeSeparators(path), m_file.errorString()));
        m_done = true;
    }
}

bool RawRecords::fillLine()
{
    // A line ends at LF, CR LF or a lone CR; the last line may have no end.
    m_carry.resize(0);
    for (;;) {
        if (m_pos >= m_buffer.size()) {
            if (m_done)
                break;
            m_buffer = m_file.read(kPiece);
            m_pos = 0;
            if (m_buffer.isEmpty()) {
                if (m_file.error() != QFileDevice::NoError)
                    throw StoreError(QStringLiteral("Не удалось прочитать файл %1: %2")
                                         .arg(QDir::toNativeSeparators(m_path), m_file.errorString()));
                m_done = true;
                break;
            }
        }
        const char *data = m_buffer.constData();
        const char *from = data + m_pos;
        const char *stop = data + m_buffer.size();
        const char *found = from;
        while (found < stop && *found != '\n' && *found != '\r')
            ++found;
        if (found == stop) {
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
                m_buffer = m_file.read(kPiece);
                m_pos = 0;
                if (m_buffer.isEmpty())
                    m_done = true;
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

void RawRecords::split()
{
    m_items.clear();
    const char *p = m_lineView.data();
    const char *end = p + m_lineView.size();
    for (;;) {
        const char *comma = static_cast<const char *>(std::memchr(p, ',', size_t(end - p)));
        if (!comma) {
            m_items.push_back(trimmed(p, end));
            return;
        }
        m_items.push_back(trimmed(p, comma));
        p = comma + 1;
    }
}

bool RawRecords::next()
{
    while (fillLine()) {
        if (trimmed(m_lineView.data(), m_lineView.data() + m_lineView.size()).isEmpty())
            continue;
        split();
        return true;
    }
    m_items.clear();
    return false;
}

bool RawRecords::hasItems(int count)
{
    if (itemCount() == count)
        return true;
    if (!m_malformed)
        m_malformed = Malformed{m_path, m_lineNo,
                                QStringLiteral("%1 items where %2 are expected").arg(itemCount()).arg(count)};
    return false;
}

} // namespace store
