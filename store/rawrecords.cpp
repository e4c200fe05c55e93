#include "store/rawrecords.h"

#include "store/codec.h"
#include "store/error.h"
#include "store/numbers.h"

#include <QDir>
#include <thread>
#include <future>
#include <exception>
#include <QFileInfo>
#include <algorithm>
#include <cstring>
#include <limits>

#include <QtEndian>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace store {
namespace {

constexpr qsizetype kPiece = 1 << 18;

bool isBlank(char c) { return c == ' ' || c == '\t'; }

} // namespace

Decimal decimalOfItem(QByteArrayView item)
{
    const char *p = item.data();
    const char *end = p + item.size();
    // Nearly every item: [sign]digits[.digits] and nothing else, short
    // enough for its digits to fit.
    if (item.size() <= 18) {
        const char *q = p;
        const bool negative = q < end && *q == '-';
        if (q < end && (*q == '-' || *q == '+'))
            ++q;
        qint64 units = 0;
        for (; q < end && *q >= '0' && *q <= '9'; ++q)
            units = units * 10 + (*q - '0');
        int scale = 0;
        if (q < end && *q == '.') {
            for (++q; q < end && *q >= '0' && *q <= '9'; ++q, ++scale)
                units = units * 10 + (*q - '0');
        }
        if (q == end)
            return Decimal{negative ? -units : units, scale};
    }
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

bool isPlainLine(QByteArrayView line)
{
    const char *p = line.data();
    const char *end = p + line.size();
#if defined(__SSE2__)
    // Sixteen bytes at a time: as signed bytes, everything from 0x7f up and
    // below a blank compares less than a blank or greater than "~".
    const __m128i blank = _mm_set1_epi8(0x20);
    const __m128i tilde = _mm_set1_epi8(0x7e);
    const __m128i quote = _mm_set1_epi8('"');
    const __m128i tab = _mm_set1_epi8('\t');
    for (; end - p >= 16; p += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
        const __m128i outside = _mm_or_si128(_mm_cmplt_epi8(v, blank), _mm_cmpgt_epi8(v, tilde));
        const __m128i bad = _mm_andnot_si128(_mm_cmpeq_epi8(v, tab), _mm_or_si128(outside, _mm_cmpeq_epi8(v, quote)));
        if (_mm_movemask_epi8(bad))
            return false;
    }
#endif
    for (; p < end; ++p) {
        const char c = *p;
        if ((c < 0x20 || c > 0x7e || c == '"') && c != '\t')
            return false;
    }
    return true;
}

bool isPlainNumber(QByteArrayView item)
{
    qsizetype i = !item.isEmpty() && (item[0] == '-' || item[0] == '+') ? 1 : 0;
    int digits = 0;
    bool point = false;
    for (; i < item.size(); ++i) {
        if (item[i] >= '0' && item[i] <= '9')
            ++digits;
        else if (item[i] == '.' && !point)
            point = true;
        else
            return false;
    }
    return digits > 0 && digits <= 15;
}

double numberOfItem(QByteArrayView item)
{
    qint64 whole = 0;
    return wholeOfItem(item, &whole) ? double(whole) : rawNumber(item);
}

namespace {

QByteArrayView trimmedItem(QByteArrayView item)
{
    while (!item.isEmpty() && isBlank(item.front()))
        item = item.sliced(1);
    while (!item.isEmpty() && isBlank(item.back()))
        item.chop(1);
    return item;
}

// Whether the line is a plain record of texts.size() items; its items,
// trimmed, in `items`, and in the form a rewrite writes them in `forms`
// (a text trimmed, a number in number form: the line's own bytes where they
// are in that form, else made in `numbers`, kNumberItemChars an item).
// `standing` tells whether the line's own bytes are the record as a rewrite
// writes it.
bool plainRecord(RawRecords &raw, std::span<const bool> texts, std::span<QByteArrayView> items,
                 std::span<QByteArrayView> forms, std::vector<char> &numbers, bool *standing)
{
    if (!raw.untrimmedItems(items) || !isPlainLine(raw.line()))
        return false;
    *standing = true;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const QByteArrayView trimmed = trimmedItem(items[i]);
        if (texts[i]) {
            forms[i] = trimmed;
            *standing = *standing && trimmed.size() == items[i].size();
        } else if (isNumberItem(items[i].data(), items[i].size())) {
            forms[i] = items[i];
        } else {
            *standing = false;
            bool wellFormed = false;
            const double value = parseNumber(QString::fromLatin1(trimmed), &wellFormed);
            if (!wellFormed && !trimmed.isEmpty())
                return false;
            char *chars = numbers.data() + i * kNumberItemChars;
            forms[i] = QByteArrayView(chars, numberItemChars(value, chars));
        }
        items[i] = trimmed;
    }
    return true;
}

} // namespace

void copyRecords(NewVersion &out, const QString &path, std::span<const bool> texts,
                 const std::function<bool(std::span<const QByteArrayView>)> &untouched,
                 const std::function<void(std::span<const QStringView>, RecordReader *)> &convert)
{
    editRecords(out, path, texts, [&untouched](std::span<const QByteArrayView> items, std::span<QByteArrayView>) {
        return untouched(items);
    }, convert);
}

namespace {

// The buffers a pass over plain records cuts each record into.
class PlainPass
{
public:
    explicit PlainPass(std::span<const bool> texts)
        : m_texts(texts), m_items(texts.size()), m_forms(texts.size()), m_replaced(texts.size()),
          m_numbers(texts.size() * kNumberItemChars), m_decoded(texts.size()), m_views(texts.size())
    {
    }
    enum class Step { Written, Edited, NotPlain, ToConvert };
    // The line `raw` stands on as a record through `edit`, written by
    // `write` unless it is no plain record or the edit turns it down.
    template <class Write>
    Step take(RawRecords &raw, const RecordEdit &edit, const Write &write)
    {
        bool standing = false;
        if (!plainRecord(raw, m_texts, m_items, m_forms, m_numbers, &standing))
            return Step::NotPlain;
        std::fill(m_replaced.begin(), m_replaced.end(), QByteArrayView());
        if (!edit(m_items, m_replaced))
            return Step::ToConvert;
        const bool changed = std::any_of(m_replaced.begin(), m_replaced.end(), [](QByteArrayView r) { return r.data(); });
        const QByteArrayView line = raw.line();
        if (standing) {
            // The line's own bytes, each replaced item's in its place.
            const char *from = line.data();
            for (std::size_t i = 0; changed && i < m_replaced.size(); ++i) {
                if (!m_replaced[i].data())
                    continue;
                write(QByteArrayView(from, m_forms[i].data()));
                write(m_replaced[i]);
                from = m_forms[i].data() + m_forms[i].size();
            }
            write(QByteArrayView(from, line.data() + line.size()));
            write("\r\n");
            return changed ? Step::Edited : Step::Written;
        }
        // The record's items in their written form, the replaced ones given.
        m_record.resize(0);
        for (std::size_t i = 0; i < m_forms.size(); ++i) {
            if (i > 0)
                m_record.append(',');
            const QByteArrayView item = m_replaced[i].data() ? m_replaced[i] : m_forms[i];
            m_record.append(item.data(), item.size());
        }
        m_record.append("\r\n");
        write(m_record);
        return changed ? Step::Edited : Step::Written;
    }
    // The items of the record an edit turned down, decoded for its conversion.
    std::span<const QStringView> decoded()
    {
        // Plain ASCII decodes as Latin-1; the strings keep their buffers from record to record.
        for (std::size_t i = 0; i < m_items.size(); ++i) {
            m_decoded[i].resize(0);
            m_decoded[i].append(QLatin1StringView(m_items[i].data(), m_items[i].size()));
            m_views[i] = m_decoded[i];
        }
        return m_views;
    }

private:
    std::span<const bool> m_texts;
    std::vector<QByteArrayView> m_items, m_forms, m_replaced;
    std::vector<char> m_numbers;
    std::vector<QString> m_decoded;
    std::vector<QStringView> m_views;
    QByteArray m_record;
};

// editRecords from byte `offset` (a line's start, after `linesBefore` lines)
// on; returns how many records it wrote with an item replaced.
qint64 editRecordsFrom(NewVersion &out, const QString &path, std::span<const bool> texts, const RecordEdit &edit,
                     const std::function<void(std::span<const QStringView>, RecordReader *)> &convert, qint64 offset,
                     qint64 linesBefore)
{
    PlainPass pass(texts);
    const auto write = [&out](QByteArrayView bytes) { out.writeRaw(bytes); };
    RawRecords raw(path, offset, std::numeric_limits<qint64>::max());
    qint64 edited = 0;
    while (raw.next()) {
        switch (pass.take(raw, edit, write)) {
        case PlainPass::Step::Written:
            break;
        case PlainPass::Step::Edited:
            ++edited;
            break;
        case PlainPass::Step::ToConvert:
            convert(pass.decoded(), nullptr);
            break;
        case PlainPass::Step::NotPlain: {
            RecordReader reader(path, raw.lineOffset(), linesBefore + raw.lineNumber() - 1);
            while (!reader.atEnd())
                convert(reader.itemViews(int(texts.size())), &reader);
            throwIfMalformed(reader.firstMalformed());
            return edited;
        }
        }
    }
    return edited;
}

// What one part of a file made: its records' bytes up to the first record
// it could not take (its place, and the part's lines before it; -1: none).
struct EditedPart {
    QByteArray bytes;
    qint64 stop = -1;
    qint64 linesBeforeStop = 0;
    qint64 lines = 0;
    qint64 edited = 0;
    std::exception_ptr failure;
};

} // namespace

void editRecords(NewVersion &out, const QString &path, std::span<const bool> texts, const RecordEdit &edit,
                 const std::function<void(std::span<const QStringView>, RecordReader *)> &convert)
{
    editRecordsFrom(out, path, texts, edit, convert, 0, 0);
}

qint64 editRecordsInParts(NewVersion &out, const QString &path, std::span<const bool> texts,
                        const std::function<RecordEdit()> &editOfPart,
                        const std::function<void(std::span<const QStringView>, RecordReader *)> &convert)
{
    // A few parts a thread, so that one wave's buffers stay small.
    const int threads = int(std::max(1u, std::thread::hardware_concurrency()));
    const QVector<std::pair<qint64, qint64>> ranges = fileRanges(path, 4 * threads);
    const qint64 size = QFileInfo(path).size();
    qint64 linesBefore = 0;
    qint64 edited = 0;
    for (qsizetype first = 0; first < ranges.size(); first += threads) {
        const auto editPart = [&](std::pair<qint64, qint64> range) {
                EditedPart part;
                try {
                    // Room for the part as it stands, and a little more: its buffer is not grown by copying.
                    part.bytes.reserve(qsizetype(std::min(range.second, size) - range.first) + (64 << 10));
                    PlainPass pass(texts);
                    const RecordEdit edit = editOfPart();
                    const auto write = [&part](QByteArrayView bytes) { part.bytes.append(bytes.data(), bytes.size()); };
                    RawRecords raw(path, range.first, range.second);
                    while (raw.next()) {
                        const PlainPass::Step step = pass.take(raw, edit, write);
                        if (step == PlainPass::Step::Edited) {
                            ++part.edited;
                        } else if (step != PlainPass::Step::Written) {
                            part.stop = raw.lineOffset();
                            part.linesBeforeStop = raw.lineNumber() - 1;
                            break;
                        }
                    }
                    part.lines = raw.lineNumber();
                } catch (...) {
                    part.failure = std::current_exception();
                }
                return part;
            };
        std::vector<std::future<EditedPart>> wave;
        for (const std::pair<qint64, qint64> &range : ranges.mid(first, threads))
            wave.push_back(std::async(std::launch::async, editPart, range));
        // Every part of the wave ends before its bytes are written.
        std::vector<EditedPart> parts;
        for (std::future<EditedPart> &part : wave)
            parts.push_back(part.get());
        for (const EditedPart &part : parts) {
            if (part.failure)
                std::rethrow_exception(part.failure);
            out.writeRaw(part.bytes);
            edited += part.edited;
            if (part.stop >= 0)
                return edited + editRecordsFrom(out, path, texts, editOfPart(), convert, part.stop,
                                                linesBefore + part.linesBeforeStop);
            linesBefore += part.lines;
        }
    }
    return edited;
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
    refuseLink(path);
    if (!m_file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        if (m_file.exists())
            throw StoreError(Fault::Open, path, m_file.errorString());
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
        throw StoreError(Fault::Read, path, m_file.errorString());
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
            throw StoreError(Fault::Read, m_path, m_file.errorString());
        m_done = true;
        return false;
    }
    return true;
}

const char *RawRecords::lineEndAndCommas(const char *p, const char *stop, const char **scanned)
{
#if defined(__SSE2__)
    const __m128i comma = _mm_set1_epi8(',');
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i cr = _mm_set1_epi8('\r');
    for (; stop - p >= 16; p += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
        unsigned commas = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(v, comma)));
        const unsigned ends = unsigned(_mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, lf), _mm_cmpeq_epi8(v, cr))));
        if (ends)
            commas &= (1u << qCountTrailingZeroBits(ends)) - 1;
        const char **out = m_cuts.room(16);
        for (; commas; commas &= commas - 1)
            *out++ = p + qCountTrailingZeroBits(commas);
        m_cuts.count = out - m_cuts.begin();
        if (ends) {
            *scanned = p + qCountTrailingZeroBits(ends);
            return *scanned;
        }
    }
#else
    Q_UNUSED(stop);
#endif
    *scanned = p;
    return nullptr;
}

bool RawRecords::fillLine()
{
    // A line ends at LF, CR LF or a lone CR; the last line may have no end.
    if (!m_carry.isEmpty())
        m_carry.resize(0);
    m_cuts.clear();
    m_lineOffset = m_pieceOffset + m_pos;
    if (m_end >= 0 && (m_pos < m_buffer.size() || !m_done) && m_lineOffset >= m_end)
        return false;
    for (;;) {
        if (m_pos >= m_buffer.size()) {
            if (m_done || !readPiece())
                break;
        }
        const char *data = m_buffer.constData();
        const char *from = data + m_pos;
        const char *stop = data + m_buffer.size();
        const char *scanned = from;
        const char *found = m_carry.isEmpty() ? lineEndAndCommas(from, stop, &scanned) : nullptr;
        const bool cut = found != nullptr;
        if (!found) {
            // The first LF, or a lone CR before it.
            const char *lf = static_cast<const char *>(std::memchr(scanned, '\n', size_t(stop - scanned)));
            const char *cr = static_cast<const char *>(std::memchr(scanned, '\r', size_t((lf ? lf : stop) - scanned)));
            found = cr ? cr : lf;
        }
        if (!found) {
            m_cuts.clear();
            m_carry.append(from, stop - from);
            m_pos = m_buffer.size();
            continue;
        }
        if (m_carry.isEmpty()) {
            m_lineView = QByteArrayView(from, found - from);
            m_scan = cut ? nullptr : scanned;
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
        if (m_lineView.data() == m_carry.constData()) {
            m_cuts.clear(); // the commas are found again in the carried line
            m_scan = m_lineView.data();
        }
        ++m_lineNo;
        return true;
    }
    if (m_carry.isEmpty())
        return false;
    m_lineView = m_carry;
    m_scan = m_lineView.data();
    ++m_lineNo;
    return true;
}

void RawRecords::cutTo(int index)
{
    // Eight bytes at a time, every comma of a word at once: a byte is a
    // comma where word ^ ",,,,,,,," has a zero byte, found exactly.
    constexpr quint64 commas = 0x2c2c2c2c2c2c2c2cULL;
    constexpr quint64 lows = 0x7f7f7f7f7f7f7f7fULL;
    const char *end = m_lineView.data() + m_lineView.size();
    while (m_cuts.count <= index && m_scan) {
        if (end - m_scan >= 8 && Q_BYTE_ORDER == Q_LITTLE_ENDIAN) {
            quint64 word;
            std::memcpy(&word, m_scan, 8);
            const quint64 x = word ^ commas;
            for (quint64 found = ~(((x & lows) + lows) | x) & ~lows; found; found &= found - 1)
                m_cuts.push(m_scan + (qCountTrailingZeroBits(found) >> 3));
            m_scan += 8;
            continue;
        }
        for (; m_scan < end; ++m_scan) {
            if (*m_scan == ',')
                m_cuts.push(m_scan);
        }
        m_scan = nullptr;
    }
}

bool RawRecords::next()
{
    while (fillLine()) {
        if (trimmed(m_lineView.data(), m_lineView.data() + m_lineView.size()).isEmpty())
            continue;
        return true;
    }
    m_cuts.clear();
    m_scan = nullptr;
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

bool RawRecords::untrimmedItems(std::span<QByteArrayView> items)
{
    if (itemCount() != qsizetype(items.size()))
        return false;
    const char *from = m_lineView.data();
    for (qsizetype i = 0; i < m_cuts.count; ++i) {
        items[size_t(i)] = QByteArrayView(from, m_cuts.at(i));
        from = m_cuts.at(i) + 1;
    }
    items[size_t(m_cuts.count)] = QByteArrayView(from, m_lineView.data() + m_lineView.size());
    return true;
}

bool RawRecords::hasItems(int count)
{
    // A NUL byte is in no text of the firm's files: the line is damaged.
    const bool nul = std::memchr(m_lineView.data(), 0, size_t(m_lineView.size())) != nullptr;
    if (!nul && itemCount() == count)
        return true;
    if (nul) {
        if (!m_malformed)
            m_malformed = Malformed{m_path, m_lineNo, QStringLiteral("a NUL byte")};
        return false;
    }
    if (!m_malformed)
        m_malformed = Malformed{m_path, m_lineNo,
                                QStringLiteral("%1 items where %2 are expected").arg(itemCount()).arg(count)};
    return false;
}

} // namespace store
