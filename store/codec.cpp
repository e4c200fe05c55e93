#include "store/codec.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <array>
#include <cstring>

namespace store {
namespace {

// Windows-1251 as a table, built once through Qt's codec, so that per
// character conversions need no decoder state.
struct CodePage {
    std::array<char16_t, 256> toUnicode{};
    // Unicode to code page; 0 means "no code" (code 0 itself is ASCII).
    std::array<unsigned char, 65536> fromUnicode{};
    CodePage()
    {
        QByteArray all(256, '\0');
        for (int i = 0; i < 256; ++i)
            all[i] = char(i);
        QStringDecoder decoder("windows-1251");
        const QString decoded = decoder(all);
        for (int i = 0; i < 256; ++i) {
            const char16_t u = i < decoded.size() ? decoded[i].unicode() : char16_t(0xFFFD);
            toUnicode[i] = u;
            if (u != 0xFFFD && i >= 128)
                fromUnicode[u] = static_cast<unsigned char>(i);
        }
    }
};

const CodePage &codePage()
{
    static const CodePage page;
    return page;
}

} // namespace

QString fromCp1251(QByteArrayView bytes)
{
    QString out(bytes.size(), Qt::Uninitialized);
    decodeCp1251(bytes, out);
    return out;
}

void decodeCp1251(QByteArrayView bytes, QString &into)
{
    const auto &table = codePage().toUnicode;
    // A string that someone else still holds gets a buffer of its own, of
    // exactly this size.
    if (into.isDetached())
        into.resize(bytes.size());
    else
        into = QString(bytes.size(), Qt::Uninitialized);
    const auto *src = reinterpret_cast<const unsigned char *>(bytes.data());
    auto *dst = reinterpret_cast<char16_t *>(into.data());
    const qsizetype n = bytes.size();
    // Lines of numbers and dates are mostly ASCII, which is itself in the
    // code page: eight such bytes at a time are widened without the table.
    qsizetype i = 0;
    for (; i + 8 <= n; i += 8) {
        quint64 eight;
        std::memcpy(&eight, src + i, 8);
        if (eight & 0x8080808080808080ULL)
            break;
        for (int k = 0; k < 8; ++k)
            dst[i + k] = src[i + k];
    }
    for (; i < n; ++i)
        dst[i] = table[src[i]];
}

QByteArray toCp1251(QStringView text)
{
    QByteArray out;
    appendCp1251(out, text);
    return out;
}

void appendCp1251(QByteArray &out, QStringView text)
{
    const auto &page = codePage().fromUnicode;
    const qsizetype start = out.size();
    out.resize(start + text.size());
    char *dst = out.data() + start;
    const char16_t *src = text.utf16();
    const qsizetype n = text.size();
    // Four ASCII characters at a time, as in decoding.
    qsizetype i = 0;
    for (; i + 4 <= n; i += 4) {
        quint64 four;
        std::memcpy(&four, src + i, 8);
        if (four & 0xFF80FF80FF80FF80ULL)
            break;
        for (int k = 0; k < 4; ++k)
            dst[i + k] = char(src[i + k]);
    }
    for (; i < n; ++i) {
        const char16_t u = src[i];
        if (u < 128) {
            dst[i] = char(u);
            continue;
        }
        const unsigned char code = page[u];
        dst[i] = code == 0 ? '?' : char(code);
    }
}

QByteArray encodeLine(QStringView line)
{
    QByteArray out = toCp1251(line);
    out.append("\r\n", 2);
    return out;
}

QChar cp1251Char(unsigned char code) { return QChar(codePage().toUnicode[code]); }

int cp1251Code(QChar c)
{
    if (c.unicode() < 128)
        return c.unicode();
    const unsigned char code = codePage().fromUnicode[c.unicode()];
    return code == 0 ? -1 : int(code);
}

QString mapTypedText(QStringView typed)
{
    QString out;
    out.reserve(typed.size());
    for (QChar c : typed) {
        switch (c.unicode()) {
        case '"': out += QLatin1Char('\''); break;
        case ',': out += QLatin1Char('.'); break;
        case ';': out += QLatin1Char(':'); break;
        case '\r':
        case '\n': break;
        default: out += c;
        }
    }
    return out;
}

} // namespace store
