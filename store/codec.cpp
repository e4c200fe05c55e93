#include "store/codec.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <array>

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
    const auto &table = codePage().toUnicode;
    QString out(bytes.size(), Qt::Uninitialized);
    QChar *dst = out.data();
    for (qsizetype i = 0; i < bytes.size(); ++i)
        dst[i] = QChar(table[static_cast<unsigned char>(bytes[i])]);
    return out;
}

QByteArray toCp1251(QStringView text)
{
    const auto &page = codePage().fromUnicode;
    QByteArray out(text.size(), Qt::Uninitialized);
    char *dst = out.data();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text[i].unicode();
        if (u < 128) {
            dst[i] = char(u);
            continue;
        }
        const unsigned char code = page[u];
        dst[i] = code == 0 ? '?' : char(code);
    }
    return out;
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
