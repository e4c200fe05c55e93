#include "printing/Sumprop.h"

#include "desk/texttable.h"
#include "store/numbers.h"

namespace printing {
namespace {

constexpr int kSplitAt = 65;

using desk::Text;
using desk::textAfter;

// Text-table entries of the vocabulary; each run stands in order in the table.
Text unitsEntry(int value, bool capital) { return textAfter(capital ? Text::OneCapital : Text::OneLower, value - 1); } // 1..19
Text tensEntry(int tens, bool capital)                                                                       // 1..9
{
    if (tens == 1)
        return capital ? Text::TenCapital : Text::TenLower;
    return textAfter(capital ? Text::TwentyCapital : Text::TwentyLower, tens - 2);
}
Text hundredsEntry(int hundreds, bool capital) // 1..9
{
    return textAfter(capital ? Text::HundredCapital : Text::HundredLower, hundreds - 1);
}
Text feminineEntry(int value, bool capital) // 1, 2
{
    return textAfter(capital ? Text::OneFeminineCapital : Text::OneFeminineLower, value - 1);
}

// Scale words per slot (milliards, millions, thousands, currency): the forms
// for one, for two to four, for zero and five or more.
constexpr Text kScale[4][3] = {{Text::BillionOne, Text::BillionFew, Text::BillionMany},
                               {Text::MillionOne, Text::MillionFew, Text::MillionMany},
                               {Text::ThousandOne, Text::ThousandFew, Text::ThousandMany},
                               {Text::RoubleOne, Text::RoubleFew, Text::RoubleMany}};

// The words of a language. Ukrainian and Belarusian need forms that the
// text table gives wrongly or not at all: the Ukrainian currency is the
// feminine "гривня" (1), "гривнi" (2..4); Belarusian says "рублi", "мiльёны",
// "мiльярды" after two to four and has kopecks of its own. The letter i is
// written as the table writes it.
QString vocabulary(int language, Text entry)
{
    if (language == 1) {
        switch (entry) {
        case Text::RoubleOne: return QStringLiteral("гривня ");
        case Text::RoubleFew: return QStringLiteral("гривнi ");
        default: break;
        }
    } else if (language == 2) {
        switch (entry) {
        case Text::RoubleFew: return QStringLiteral("рублi ");
        case Text::MillionFew: return QStringLiteral("мiльёны ");
        case Text::BillionFew: return QStringLiteral("мiльярды ");
        case Text::KopeckStem: return QStringLiteral(" капе");
        case Text::KopeckManyEnding: return QStringLiteral("ек");
        case Text::KopeckOneEnding: return QStringLiteral("йка");
        case Text::KopeckFewEnding: return QStringLiteral("йкi");
        default: break;
        }
    }
    return desk::text(language, entry);
}

// One and two before a masculine scale word (million, milliard). The
// Ukrainian units of the table are feminine, as its currency is.
QString masculineOneOrTwo(int value, bool capital, int language)
{
    if (language == 1) {
        if (value == 1)
            return capital ? QStringLiteral("Один") : QStringLiteral("один");
        return capital ? QStringLiteral("Два") : QStringLiteral("два");
    }
    return desk::text(language, unitsEntry(value, capital));
}

QString kopecksText(const QString &digits, int language)
{
    const int k = digits.toInt();
    const int last = k % 10;
    Text ending = Text::KopeckManyEnding;
    if (!(k >= 10 && k <= 20)) {
        if (last == 1)
            ending = Text::KopeckOneEnding;
        else if (last >= 2 && last <= 4)
            ending = Text::KopeckFewEnding;
    }
    return digits + vocabulary(language, Text::KopeckStem) + vocabulary(language, ending);
}

QString wholeWords(const QString &whole, int language)
{
    // Groups of three digits from the right into slots 1..4 (slot 4 units).
    int groups[4] = {0, 0, 0, 0};
    bool present[4] = {false, false, false, false};
    int slot = 3;
    for (qsizetype end = whole.size(); end > 0 && slot >= 0; end -= 3, --slot) {
        const qsizetype start = std::max<qsizetype>(0, end - 3);
        groups[slot] = whole.mid(start, end - start).toInt();
        present[slot] = true;
    }
    QString phrase;
    bool capital = true;
    auto say = [&](const QString &word) {
        phrase += word + u' ';
        capital = false;
    };
    auto word = [&](Text entry) { say(desk::text(language, entry)); };
    // A units word: one and two take the gender of the scale word after them.
    auto units = [&](int u, int scaleSlot, bool capitalized) {
        if (u <= 2 && scaleSlot == 2)
            word(feminineEntry(u, capitalized));
        else if (u <= 2 && scaleSlot < 2)
            say(masculineOneOrTwo(u, capitalized, language));
        else
            word(unitsEntry(u, capitalized));
    };
    for (int s = 0; s < 4; ++s) {
        if (!present[s])
            continue;
        const int g = groups[s];
        const int h = g / 100, t = g / 10 % 10, u = g % 10;
        if (h > 0)
            word(hundredsEntry(h, capital));
        if (t == 1) {
            word(unitsEntry(10 + u, capital));
        } else if (t >= 2) {
            word(tensEntry(t, capital));
            if (u > 0)
                units(u, s, false);
        } else if (u > 0) {
            units(u, s, capital);
        }
        int f = 10 * t + u;
        if (f > 20)
            f = u;
        if (s == 3 || g > 0) {
            const int form = f == 1 ? 0 : (f >= 2 && f <= 4 ? 1 : 2);
            // Scale words carry their own trailing blank.
            phrase += vocabulary(language, kScale[s][form]);
        }
    }
    return phrase;
}

} // namespace

AmountInWords Sumprop(const QString &amountText, int languageIndex)
{
    QString text = amountText.trimmed();
    text.replace(u',', u'.');
    bool wellFormed = false;
    const double amount = store::parseNumber(text, &wellFormed);
    AmountInWords out;
    if (!wellFormed && !text.isEmpty()) {
        out.error = QStringLiteral("Сумма \"%1\" не является числом").arg(amountText);
        return out;
    }
    return Sumprop(amount, languageIndex);
}

AmountInWords Sumprop(double amount, int languageIndex)
{
    AmountInWords out;
    const QString s = store::formatPattern(amount, u"#0.00");
    if (amount < 0 && s != u"0.00") {
        out.error = QStringLiteral("Сумма прописью не может быть отрицательной: %1").arg(s);
        return out;
    }
    const QString whole = s.left(s.size() - 3);
    if (whole.size() > 12) {
        out.error = QStringLiteral("Сумма прописью не может быть больше 999 999 999 999.99: %1").arg(s);
        return out;
    }
    out.kopecks = kopecksText(s.right(2), languageIndex);
    const QString phrase = wholeWords(whole, languageIndex);
    if (phrase.size() > kSplitAt) {
        const qsizetype blank = phrase.lastIndexOf(u' ', kSplitAt - 1);
        out.line1 = phrase.left(blank);
        out.line2 = phrase.mid(blank + 1);
    } else {
        out.line1 = phrase;
    }
    return out;
}

} // namespace printing
