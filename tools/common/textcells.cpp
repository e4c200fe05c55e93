#include "tools/common/textcells.h"

#include "store/numbers.h"

#include <algorithm>
#include <compare>
#include <tuple>
#include <vector>

namespace tools {

QString cell(QStringView text, int width)
{
    QString out;
    appendCell(out, text, width);
    return out;
}

QString rightAligned(QStringView text, int width)
{
    QString out;
    appendRightAligned(out, text, width);
    return out;
}

QString padded(QStringView text, int width)
{
    return text.toString().leftJustified(width, u' ');
}

void appendCell(QString &row, QStringView text, int width)
{
    const QStringView kept = text.left(width);
    row += kept;
    row.resize(row.size() + width - kept.size(), u' ');
}

void appendRightAligned(QString &row, QStringView text, int width)
{
    if (text.size() < width)
        row.resize(row.size() + width - text.size(), u' ');
    row += text;
}

void appendNumber(QString &row, double value, int width)
{
    char chars[store::kNumberItemChars];
    const int length = store::numberItemChars(value, chars);
    if (length < width)
        row.resize(row.size() + width - length, u' ');
    row += QLatin1StringView(chars, length);
}

QString plainNumber(double value)
{
    return store::numberItem(value).trimmed();
}

namespace {

// The case folding of one UTF-16 unit, as QString's case-insensitive
// comparison folds it, with the letters of the firm's files done at once.
char16_t folded(char16_t c)
{
    if (c < 0x80)
        return c >= u'A' && c <= u'Z' ? char16_t(c + 0x20) : c;
    if (c >= 0x410 && c <= 0x42F) // А..Я
        return char16_t(c + 0x20);
    if (c >= 0x430 && c <= 0x44F) // а..я
        return c;
    return QChar::toCaseFolded(c);
}

// QString::compare(a, b, Qt::CaseInsensitive) < 0, == 0 or > 0; texts with
// surrogate pairs, which fold as pairs, are left to it.
int compareFolded(QStringView a, QStringView b)
{
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t x = a[i].unicode();
        const char16_t y = b[i].unicode();
        if (x == y)
            continue;
        if (QChar::isSurrogate(x) || QChar::isSurrogate(y))
            return a.compare(b, Qt::CaseInsensitive);
        const char16_t fx = folded(x);
        const char16_t fy = folded(y);
        if (fx != fy)
            return fx < fy ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : a.size() < b.size() ? -1 : 1;
}

} // namespace

bool listLess(const QString &a, const QString &b)
{
    const int folded = compareFolded(a, b);
    return folded != 0 ? folded < 0 : a < b;
}

namespace {

// A key holds the characters one byte each: a character outside ASCII
// (whose folded value is above every ASCII one) ends the key with 0xFF, a
// line shorter than the key pads it with 0.
struct SortKey {
    ListKey key;
    qsizetype line = 0;
};

} // namespace

ListKey listKeyOf(QStringView text)
{
    ListKey key;
    for (int i = 0; i < kListKeyLength; ++i) {
        quint64 byte = 0;
        if (i < text.size()) {
            const char16_t c = text[i].unicode();
            byte = c < 0x80 ? folded(c) : 0xFF;
        }
        (i < 8 ? key.high : key.low) |= byte << (8 * (7 - i % 8));
        if (byte == 0xFF)
            break;
    }
    return key;
}

std::vector<qsizetype> listOrder(const QStringList &lines)
{
    // Long reports sort many lines: the keys stand side by side, and most
    // comparisons end in them.
    std::vector<SortKey> keys;
    keys.reserve(size_t(lines.size()));
    for (qsizetype i = 0; i < lines.size(); ++i)
        keys.push_back({listKeyOf(lines[i]), i});
    std::stable_sort(keys.begin(), keys.end(), [&lines](const SortKey &a, const SortKey &b) {
        const auto order = a.key <=> b.key;
        return order != 0 ? order < 0 : listLess(lines[a.line], lines[b.line]);
    });
    std::vector<qsizetype> order;
    order.reserve(keys.size());
    for (const SortKey &key : keys)
        order.push_back(key.line);
    return order;
}

void sortAsList(QStringList &lines)
{
    QStringList sorted;
    sorted.reserve(lines.size());
    for (const qsizetype row : listOrder(lines))
        sorted.append(std::move(lines[row]));
    lines = std::move(sorted);
}

} // namespace tools
