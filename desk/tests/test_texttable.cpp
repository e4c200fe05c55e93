// The text table: the compiled-in data is sound and complete, the entries
// other parts rely on hold their exact texts in all three languages, every
// text can be written in Windows-1251, and the layout of labels and column
// heads survives translation.
#include "desk/texttable.h"
#include "platform/testing.h"

#include <optional>

#include <QRegularExpression>
#include <QStringEncoder>

using namespace desk;
using namespace Qt::StringLiterals;

namespace {

constexpr int kRu = 0, kUk = 1, kBe = 2;

QString utf8(const char *s) { return QString::fromUtf8(s); }

// Every entry, in order.
QList<Text> allEntries()
{
    QList<Text> entries;
    for (int n = 0; n < kTextEntries; ++n)
        entries << Text(n);
    return entries;
}

QString entryName(Text entry) { return QString::number(static_cast<int>(entry)); }

bool emptyByRule(int language, Text entry)
{
    if (entry == Text::Unused33 || entry == Text::Unused49)
        return true;
    // Belarusian amounts have no kopecks: the kopeck stem and endings are empty.
    return language == kBe && entry >= Text::KopeckStem && entry <= Text::KopeckFewEnding;
}

int leadingBlanks(const QString &s)
{
    int n = 0;
    while (n < s.size() && s[n] == u' ')
        ++n;
    return n;
}

int trailingBlanks(const QString &s)
{
    int n = 0;
    while (n < s.size() && s[s.size() - 1 - n] == u' ')
        ++n;
    return n;
}

QString capitalized(QString word)
{
    if (!word.isEmpty())
        word[0] = word[0].toUpper();
    return word;
}

// A data row of synthetic texts: entry n named Nn.
QByteArray syntheticRow(int n, const QByteArray &texts)
{
    return QByteArray::number(n) + "\tN" + QByteArray::number(n) + '\t' + texts;
}

// A sound data file of synthetic texts, with a comment line first (so data
// row n is line n + 2).
QByteArrayList syntheticLines()
{
    QByteArrayList lines{"# comment"};
    for (int n = 0; n < kTextEntries; ++n)
        lines << syntheticRow(n, "\"r" + QByteArray::number(n) + "\"\t\"u\"\t\"b\"");
    return lines;
}

struct Row {
    Text entry;
    const char *ru, *uk, *be;
};

// The entries quoted word for word for all three languages, Latin i included.
const Row kQuotedEntries[] = {
    {Text::Firm, "Фирма", "Фирма", "Фiрма"},
    {Text::Specify, "Укажите", "Вкажiть", "Пакажыце"},
    {Text::AllTogether, "Всего", "Всього", "За ўсё"},
    {Text::Attention, "Внимание !", "Увага !", "Увага !"},
    {Text::Install, "Установить", "Встановити", "ўсталяваць"},
    {Text::January, "Январь", "Сiчень", "Студзень"},
    {Text::February, "Февраль", "Лютий", "Лютага"},
    {Text::March, "Март", "Березень", "Сакавiк"},
    {Text::April, "Апрель", "Апрель", "Красавiка"},
    {Text::May, "Май", "Май", "Май"},
    {Text::June, "Июнь", "Iюнь", "Чэрвень"},
    {Text::July, "Июль", "Iюль", "Лiпень"},
    {Text::August, "Август", "Август", "Жнiвень"},
    {Text::September, "Сентябрь", "Вересень", "Верасень"},
    {Text::October, "Октябрь", "Жовтень", "Кастрычнiк"},
    {Text::November, "Ноябрь", "Листопад", "Лiстапада"},
    {Text::December, "Декабрь", "Грудень", "Снежань"},
    {Text::Bill, "Счет на оплату", "Рахунок на оплату", "Лiк на аплату"},
    {Text::GoodsRequest, "Заявка на товар", "Заявка на товар", "Заяўка на тавар"},
    {Text::OneFeminineCapital, "Одна", "Одна", "Адна"},
    {Text::MoneyFormat, "#0.00", "#0.00", "#0"},
    {Text::FirstStart, "Первый запуск", "Першый запуск", "Першы запуск"},
    // the kopecks of the amount in words; Belarusian has none
    {Text::KopeckStem, " копе", " копiй", ""},
    {Text::KopeckManyEnding, "ек", "ок", ""},
    {Text::KopeckOneEnding, "йка", "ка", ""},
    {Text::KopeckFewEnding, "йки", "ки", ""},
};

// Number words of the amount in words: lower-case entry, capitalized entry
// (none for a scale or currency word) and the lower-case word in each language.
struct NumberWord {
    Text lower;
    std::optional<Text> capital;
    const char *ru, *uk, *be;
};

const NumberWord kNumberWords[] = {
    {Text::OneLower, Text::OneCapital, "один", "одна", "адзiн"},
    {Text::TwoLower, Text::TwoCapital, "два", "двi", "два"},
    {Text::ThreeLower, Text::ThreeCapital, "три", "три", "тры"},
    {Text::FourLower, Text::FourCapital, "четыре", "чотири", "чатыры"},
    {Text::FiveLower, Text::FiveCapital, "пять", "п'ять", "пяць"},
    {Text::SixLower, Text::SixCapital, "шесть", "шiсть", "шэсць"},
    {Text::SevenLower, Text::SevenCapital, "семь", "сiм", "сем"},
    {Text::EightLower, Text::EightCapital, "восемь", "вiсiм", "восем"},
    {Text::NineLower, Text::NineCapital, "девять", "дев'ять", "дзевяць"},
    {Text::TenLower, Text::TenCapital, "десять", "десять", "дзесяць"},
    {Text::ElevenLower, Text::ElevenCapital, "одиннадцать", "одинадцять", "адзiнаццаць"},
    {Text::TwelveLower, Text::TwelveCapital, "двенадцать", "дванадцять", "дванаццаць"},
    {Text::ThirteenLower, Text::ThirteenCapital, "тринадцать", "тринадцять", "трынаццаць"},
    {Text::FourteenLower, Text::FourteenCapital, "четырнадцать", "чотирнадцять", "чатырнаццаць"},
    {Text::FifteenLower, Text::FifteenCapital, "пятнадцать", "п'ятнадцять", "пятнаццаць"},
    {Text::SixteenLower, Text::SixteenCapital, "шестнадцать", "шiстнадцять", "шаснаццаць"},
    {Text::SeventeenLower, Text::SeventeenCapital, "семнадцать", "сiмнадцять", "семнаццаць"},
    {Text::EighteenLower, Text::EighteenCapital, "восемнадцать", "вiсiмнадцять", "васемнаццаць"},
    {Text::NineteenLower, Text::NineteenCapital, "девятнадцать", "дев'ятнадцять", "дзевятнаццаць"},
    {Text::TwentyLower, Text::TwentyCapital, "двадцать", "двадцять", "дваццаць"},
    {Text::ThirtyLower, Text::ThirtyCapital, "тридцать", "тридцять", "трыццаць"},
    {Text::FortyLower, Text::FortyCapital, "сорок", "сорок", "сорак"},
    {Text::FiftyLower, Text::FiftyCapital, "пятьдесят", "п'ятдесят", "пяцьдзесят"},
    {Text::SixtyLower, Text::SixtyCapital, "шестьдесят", "шiстдесят", "шэсцьдзесят"},
    {Text::SeventyLower, Text::SeventyCapital, "семьдесят", "сiмдесят", "семдзесят"},
    {Text::EightyLower, Text::EightyCapital, "восемьдесят", "вiсiмдесят", "восемдзесят"},
    {Text::NinetyLower, Text::NinetyCapital, "девяносто", "дев'яносто", "дзевяноста"},
    {Text::HundredLower, Text::HundredCapital, "сто", "сто", "сто"},
    {Text::TwoHundredLower, Text::TwoHundredCapital, "двести", "двiстi", "дзвесце"},
    {Text::ThreeHundredLower, Text::ThreeHundredCapital, "триста", "триста", "трыста"},
    {Text::FourHundredLower, Text::FourHundredCapital, "четыреста", "чотириста", "чатырыста"},
    {Text::FiveHundredLower, Text::FiveHundredCapital, "пятьсот", "п'ятсот", "пяцьсот"},
    {Text::SixHundredLower, Text::SixHundredCapital, "шестьсот", "шiстсот", "шэсьцьсот"},
    {Text::SevenHundredLower, Text::SevenHundredCapital, "семьсот", "сiмсот", "сямсот"},
    {Text::EightHundredLower, Text::EightHundredCapital, "восемьсот", "вiсiмсот", "восемсот"},
    {Text::NineHundredLower, Text::NineHundredCapital, "девятьсот", "дев'ятсот", "дзевяцьсот"},
    {Text::OneFeminineLower, Text::OneFeminineCapital, "одна", "одна", "адна"},
    {Text::TwoFeminineLower, Text::TwoFeminineCapital, "две", "двi", "дзве"},
    // scale and currency words, each with its trailing blank
    {Text::BillionOne, std::nullopt, "миллиард ", "мiльярд ", "мiльярд "},
    {Text::BillionFew, std::nullopt, "миллиарда ", "мiльярди ", "мiльярда "},
    {Text::BillionMany, std::nullopt, "миллиардов ", "мiльярдiв ", "мiльярдаў "},
    {Text::MillionOne, std::nullopt, "миллион ", "мiльйон ", "мiльён "},
    {Text::MillionFew, std::nullopt, "миллиона ", "мiльйони ", "мiльёна "},
    {Text::MillionMany, std::nullopt, "миллионов ", "мiльйонiв ", "мiльёнаў "},
    {Text::ThousandOne, std::nullopt, "тысяча ", "тисяча ", "тысяча "},
    {Text::ThousandFew, std::nullopt, "тысячи ", "тисячi ", "тысячы "},
    {Text::ThousandMany, std::nullopt, "тысяч ", "тисяч ", "тысяч "},
    {Text::RoubleOne, std::nullopt, "рубль ", "гривна ", "рубель "},
    {Text::RoubleFew, std::nullopt, "рубля ", "гривни ", "рубля "},
    {Text::RoubleMany, std::nullopt, "рублей ", "гривень ", "рублёў "},
};

// Labels printed one under another: each member is a list of entries joined
// in this order, and every member has the group's width in every language.
struct LabelGroup {
    const char *name;
    QList<QList<Text>> members;
    int width;
};

QList<LabelGroup> labelGroups()
{
    using T = Text;
    return {
        {"invoice parties", {{T::OrganizationLabel}, {T::FromWhomLabel}, {T::ToWhomLabel}, {T::ToWarehouseLabel}}, 14},
        {"month of the activity analysis",
         {{T::MonthRevenueLabel}, {T::Sum, T::MonthCostsLabel}, {T::MonthResultLabel}, {T::ActivityResultLabel}}, 31},
        {"period of the activity analysis", {{T::RevenueLabel}, {T::Sum, T::CostsLabel}}, 22},
    };
}

QString joined(int language, const QList<Text> &entries)
{
    QString s;
    for (Text entry : entries)
        s += text(language, entry);
    return s;
}

// Figures, format characters and Latin technical words (OK, NO, RAR.EXE,
// DOS ...) that a translation must carry over. Latin i and I are letters of
// Ukrainian and Belarusian, and a Latin letter inside a Cyrillic word (the
// Russian "Kассир") is a slip of the pen, not a token.
QStringList technicalTokens(const QString &s)
{
    static const QRegularExpression token(QStringLiteral("[0-9]+|(?<!\\p{Cyrillic})[A-HJ-Z][A-Z]*(?!\\p{Cyrillic})|[%#|<>=№]"));
    QStringList tokens;
    for (auto it = token.globalMatch(s); it.hasNext();)
        tokens << it.next().captured();
    tokens.sort();
    return tokens;
}

} // namespace

class TestTextTable : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { buildTextTable(); }

    // A date in a sentence names its month in the genitive; the months of
    // lists and boxes (entries 100..111) stay as they are.
    void datesInWordsUseTheGenitive_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<int>("month");
        QTest::addColumn<QString>("words");
        QTest::addColumn<QString>("listed");
        QTest::newRow("Russian January") << 0 << 1 << u"04 января 2027 г."_s << u"Январь"_s;
        QTest::newRow("Russian May") << 0 << 5 << u"04 мая 2027 г."_s << u"Май"_s;
        QTest::newRow("Ukrainian April") << 1 << 4 << u"04 квiтня 2027 р."_s << u"Апрель"_s;
        QTest::newRow("Ukrainian December") << 1 << 12 << u"04 грудня 2027 р."_s << u"Грудень"_s;
        QTest::newRow("Belarusian January") << 2 << 1 << u"04 студзеня 2027 г."_s << u"Студзень"_s;
        QTest::newRow("Belarusian August") << 2 << 8 << u"04 жнiўня 2027 г."_s << u"Жнiвень"_s;
    }
    void datesInWordsUseTheGenitive()
    {
        QFETCH(int, language);
        QFETCH(int, month);
        QFETCH(QString, words);
        QFETCH(QString, listed);
        QCOMPARE(dateInWords(language, 4, month, 2027), words);
        QCOMPARE(text(language, monthName(month)), listed);
        QCOMPARE(monthOfDate(language, 0), QString());
        QCOMPARE(monthOfDate(language, 13), QString());
    }

    void compiledDataIsSound()
    {
        const TextData data = parseTextData(compiledTextData());
        QVERIFY2(data.problems.isEmpty(), qPrintable(data.problems.join(u'\n')));
        QCOMPARE(int(data.rows.size()), kTextEntries);
    }

    void damagedRowsAreReported_data()
    {
        QTest::addColumn<int>("entry");
        QTest::addColumn<QByteArray>("row");
        const int last = kTextEntries - 1;
        QTest::newRow("unterminated text") << 5 << syntheticRow(5, "\"a\"\t\"b\"\t\"c");
        QTest::newRow("raw tab inside a text") << 5 << syntheticRow(5, "\"a\"\t\"b\tx\"\t\"c\"");
        QTest::newRow("two texts") << 5 << syntheticRow(5, "\"a\"\t\"b\"");
        QTest::newRow("four texts") << 5 << syntheticRow(5, "\"a\"\t\"b\"\t\"c\"\t\"d\"");
        QTest::newRow("unquoted text") << 5 << syntheticRow(5, "a\t\"b\"\t\"c\"");
        QTest::newRow("blank after a quote") << 5 << syntheticRow(5, "\"a\" \t\"b\"\t\"c\"");
        QTest::newRow("unknown escape") << 5 << syntheticRow(5, "\"a\\q\"\t\"b\"\t\"c\"");
        QTest::newRow("blanks for tabs") << 5 << QByteArray("5 N5 \"a\" \"b\" \"c\"");
        QTest::newRow("no entry number") << 5 << QByteArray("\tN5\t\"a\"\t\"b\"\t\"c\"");
        QTest::newRow("signed entry number") << 5 << QByteArray("+5\tN5\t\"a\"\t\"b\"\t\"c\"");
        QTest::newRow("no name") << 5 << QByteArray("5\t\"a\"\t\"b\"\t\"c\"");
        QTest::newRow("empty name") << 5 << QByteArray("5\t\t\"a\"\t\"b\"\t\"c\"");
        QTest::newRow("name in lower case") << 5 << QByteArray("5\tfive\t\"a\"\t\"b\"\t\"c\"");
        QTest::newRow("name with a blank") << 5 << QByteArray("5\tEntry five\t\"a\"\t\"b\"\t\"c\"");
        QTest::newRow("entry out of range") << last << syntheticRow(last + 1, "\"a\"\t\"b\"\t\"c\"");
        QTest::newRow("entry out of order") << 5 << syntheticRow(7, "\"a\"\t\"b\"\t\"c\"");
        QTest::newRow("entry twice") << 5 << syntheticRow(4, "\"a\"\t\"b\"\t\"c\"");
        QTest::newRow("not UTF-8") << 5 << syntheticRow(5, "\"\xff\"\t\"b\"\t\"c\"");
    }

    void damagedRowsAreReported()
    {
        QFETCH(int, entry);
        QFETCH(QByteArray, row);
        QByteArrayList lines = syntheticLines();
        lines[entry + 1] = row;
        const TextData data = parseTextData(lines.join('\n'));
        QVERIFY(!data.problems.isEmpty());
        QVERIFY2(data.problems.first().startsWith(QStringLiteral("line %1:").arg(entry + 2)),
                 qPrintable(data.problems.join(u'\n')));
    }

    void missingRowIsReported()
    {
        QByteArrayList lines = syntheticLines();
        lines.removeLast();
        const TextData data = parseTextData(lines.join('\n'));
        QCOMPARE(data.problems, QStringList{QStringLiteral("entry %1 is missing").arg(kTextEntries - 1)});
        QCOMPARE(parseTextData(QByteArray()).problems.size(), kTextEntries);
    }

    void syntheticDataIsSound_data()
    {
        QTest::addColumn<QByteArray>("lineEnd");
        QTest::newRow("LF") << QByteArray("\n");
        QTest::newRow("CR LF") << QByteArray("\r\n");
    }

    void syntheticDataIsSound()
    {
        QFETCH(QByteArray, lineEnd);
        QByteArrayList lines = syntheticLines();
        lines[9] = "8\tN8\t\"  a\\\"b\\\\c\\nd\\te  \"\t\"\"\t\"Ў\"";
        const QByteArray tsv = lines.join(lineEnd) + lineEnd;
        const TextData data = parseTextData(tsv);
        QCOMPARE(data.problems, QStringList());
        QCOMPARE(data.rows[8][kRu], utf8("  a\"b\\c\nd\te  "));
        QCOMPARE(data.rows[8][kUk], QString());
        QCOMPARE(data.rows[8][kBe], utf8("Ў"));
        QCOMPARE(data.names[8], utf8("N8"));
        const int last = kTextEntries - 1;
        QCOMPARE(data.rows[last][kRu], u'r' + QString::number(last));
        QCOMPARE(data.names[last], u'N' + QString::number(last));
    }

    void quotedEntries_data()
    {
        QTest::addColumn<Text>("entry");
        QTest::addColumn<QString>("ru");
        QTest::addColumn<QString>("uk");
        QTest::addColumn<QString>("be");
        for (const Row &r : kQuotedEntries)
            QTest::addRow("%s", qPrintable(entryName(r.entry))) << r.entry << utf8(r.ru) << utf8(r.uk) << utf8(r.be);
        for (const NumberWord &w : kNumberWords) {
            QTest::addRow("%s %s", qPrintable(entryName(w.lower)), w.ru) << w.lower << utf8(w.ru) << utf8(w.uk) << utf8(w.be);
            if (w.capital)
                QTest::addRow("%s %s", qPrintable(entryName(*w.capital)), w.ru)
                    << *w.capital << capitalized(utf8(w.ru)) << capitalized(utf8(w.uk)) << capitalized(utf8(w.be));
        }
    }

    void quotedEntries()
    {
        QFETCH(Text, entry);
        QFETCH(QString, ru);
        QFETCH(QString, uk);
        QFETCH(QString, be);
        QCOMPARE(text(kRu, entry), ru);
        QCOMPARE(text(kUk, entry), uk);
        QCOMPARE(text(kBe, entry), be);
    }

    void hundredIsCyrillic()
    {
        for (int language = 0; language < kLanguages; ++language)
            QCOMPARE(text(language, Text::HundredCapital), QStringView(u"\u0421\u0442\u043e").toString());
    }

    void paddedResultLabels_data()
    {
        QTest::addColumn<Text>("entry");
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("word");
        QTest::addColumn<int>("blanks");
        QTest::newRow("239 ru") << Text::MonthResultLabel << kRu << utf8("Итог месяца") << 18;
        QTest::newRow("239 uk") << Text::MonthResultLabel << kUk << utf8("Пiдсумок мiсяця") << 14;
        QTest::newRow("239 be") << Text::MonthResultLabel << kBe << utf8("Вынiк месяцы") << 17;
        QTest::newRow("240 ru") << Text::ActivityResultLabel << kRu << utf8("Итог деятельности") << 12;
        QTest::newRow("240 uk") << Text::ActivityResultLabel << kUk << utf8("Пiдсумок дiяльностi") << 10;
        QTest::newRow("240 be") << Text::ActivityResultLabel << kBe << utf8("Вынiк дзейнасцi") << 14;
    }

    void paddedResultLabels()
    {
        QFETCH(Text, entry);
        QFETCH(int, language);
        QFETCH(QString, word);
        QFETCH(int, blanks);
        const QString label = text(language, entry);
        QCOMPARE(label, word + QString(blanks, u' ') + utf8(": "));
        QCOMPARE(label.size(), 29 + 2);
    }

    void filledAndEmptyEntries()
    {
        for (int language = 0; language < kLanguages; ++language) {
            for (Text entry : allEntries()) {
                const bool empty = text(language, entry).isEmpty();
                QVERIFY2(empty == emptyByRule(language, entry),
                         qPrintable(QStringLiteral("language %1 entry %2").arg(language).arg(entryName(entry))));
            }
        }
    }

    void everyTextHasAWindows1251Code()
    {
        for (int language = 0; language < kLanguages; ++language) {
            for (Text entry : allEntries()) {
                const QString s = text(language, entry);
                QStringEncoder cp1251("windows-1251");
                QVERIFY(cp1251.isValid());
                const QByteArray bytes = cp1251(s);
                QVERIFY2(!cp1251.hasError() && bytes.size() == s.size(),
                         qPrintable(QStringLiteral("language %1 entry %2: %3").arg(language).arg(entryName(entry)).arg(s)));
            }
        }
    }

    void ukrainianAndBelarusianWriteLatinI()
    {
        // і and І are written with the Latin letters; ґ is written as г.
        static const QRegularExpression forbidden(QStringLiteral("[\u0456\u0406\u0491\u0490]"));
        for (int language : {kUk, kBe}) {
            for (Text entry : allEntries())
                QVERIFY2(!text(language, entry).contains(forbidden),
                         qPrintable(QStringLiteral("language %1 entry %2").arg(language).arg(entryName(entry))));
        }
        QVERIFY(text(kUk, Text::Specify).contains(u'i'));
        QVERIFY(text(kUk, Text::June).startsWith(u'I'));
    }

    void noLatinLookalikesInsideWords()
    {
        // A word that mixes Cyrillic with Latin letters other than i/I is a typo.
        static const QRegularExpression word(QStringLiteral("[\\w']+"), QRegularExpression::UseUnicodePropertiesOption);
        static const QRegularExpression cyrillic(QStringLiteral("[\u0400-\u04ff]"));
        static const QRegularExpression latin(QStringLiteral("[A-HJ-Za-hj-z]"));
        for (int language : {kUk, kBe}) {
            for (Text entry : allEntries()) {
                for (auto it = word.globalMatch(text(language, entry)); it.hasNext();) {
                    const QString w = it.next().captured();
                    QVERIFY2(!(w.contains(cyrillic) && w.contains(latin)),
                             qPrintable(QStringLiteral("language %1 entry %2: %3").arg(language).arg(entryName(entry)).arg(w)));
                }
            }
        }
    }

    void blanksAtTheEndsAreKept()
    {
        int checked = 0;
        for (Text entry : allEntries()) {
            const QString ru = text(kRu, entry);
            if (leadingBlanks(ru) == 0 && trailingBlanks(ru) == 0)
                continue;
            ++checked;
            for (int language : {kUk, kBe}) {
                const QString other = text(language, entry);
                if (emptyByRule(language, entry))
                    continue;
                const QString where = QStringLiteral("language %1 entry %2: \"%3\"").arg(language).arg(entryName(entry)).arg(other);
                QVERIFY2(leadingBlanks(other) == leadingBlanks(ru), qPrintable(where));
                QVERIFY2(trailingBlanks(other) == trailingBlanks(ru), qPrintable(where));
            }
        }
        QVERIFY(checked > 60);
    }

    void alignedLabelsKeepTheirWidth_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QList<QList<Text>>>("members");
        QTest::addColumn<int>("width");
        for (const LabelGroup &group : labelGroups()) {
            for (int language = 0; language < kLanguages; ++language)
                QTest::addRow("%s, language %d", group.name, language) << language << group.members << group.width;
        }
    }

    void alignedLabelsKeepTheirWidth()
    {
        QFETCH(int, language);
        QFETCH(QList<QList<Text>>, members);
        QFETCH(int, width);
        for (const QList<Text> &entries : members) {
            const QString label = joined(language, entries);
            QVERIFY2(label.size() == width && label.endsWith(utf8(": ")), qPrintable(u'"' + label + u'"'));
        }
    }

    void everyPaddedLabelIsAligned()
    {
        // A Russian label padded with blanks before its ": " belongs to a group
        // of labels printed one under another.
        static const QRegularExpression padded(QStringLiteral("  : $"));
        QList<Text> inGroups;
        for (const LabelGroup &group : labelGroups()) {
            for (const QList<Text> &entries : group.members)
                inGroups << entries.last();
        }
        int found = 0;
        for (Text entry : allEntries()) {
            if (!text(kRu, entry).contains(padded))
                continue;
            ++found;
            QVERIFY2(inGroups.contains(entry), qPrintable(entryName(entry)));
        }
        QVERIFY(found >= 7);
    }

    void columnBarsKeepTheirPlaces()
    {
        const auto bars = [](const QString &s) {
            QList<qsizetype> at;
            for (qsizetype i = s.indexOf(u'|'); i >= 0; i = s.indexOf(u'|', i + 1))
                at << i;
            return at;
        };
        int checked = 0;
        for (Text entry : allEntries()) {
            const QList<qsizetype> ru = bars(text(kRu, entry));
            if (ru.isEmpty())
                continue;
            ++checked;
            for (int language : {kUk, kBe})
                QVERIFY2(bars(text(language, entry)) == ru,
                         qPrintable(QStringLiteral("language %1 entry %2").arg(language).arg(entryName(entry))));
        }
        QVERIFY(checked >= 7);
    }

    void technicalTokensAreKept()
    {
        for (Text entry : allEntries()) {
            if (entry == Text::MoneyFormat) // the money format: Belarusian amounts have no fraction
                continue;
            const QStringList ru = technicalTokens(text(kRu, entry));
            for (int language : {kUk, kBe}) {
                if (emptyByRule(language, entry))
                    continue;
                QVERIFY2(technicalTokens(text(language, entry)) == ru,
                         qPrintable(QStringLiteral("language %1 entry %2: %3")
                                        .arg(language).arg(entryName(entry)).arg(text(language, entry))));
            }
        }
        QCOMPARE(technicalTokens(text(kBe, Text::ArchiverNeedsRar)), (QStringList{utf8("EXE"), utf8("RAR")}));
    }

    void mostTextsAreTranslated_data()
    {
        QTest::addColumn<int>("language");
        QTest::newRow("uk") << kUk;
        QTest::newRow("be") << kBe;
    }

    void mostTextsAreTranslated()
    {
        QFETCH(int, language);
        int filled = 0, differing = 0;
        for (Text entry : allEntries()) {
            if (text(kRu, entry).isEmpty())
                continue;
            ++filled;
            if (text(language, entry) != text(kRu, entry))
                ++differing;
        }
        QVERIFY2(differing * 100 >= filled * 80, qPrintable(QStringLiteral("%1 of %2").arg(differing).arg(filled)));
    }

    void trimKeepsOneLanguage_data()
    {
        QTest::addColumn<int>("keep");
        QTest::newRow("Russian") << kRu;
        QTest::newRow("Ukrainian") << kUk;
        QTest::newRow("Belarusian") << kBe;
    }

    void trimKeepsOneLanguage()
    {
        QFETCH(int, keep);
        QStringList before;
        for (Text entry : allEntries())
            before << text(keep, entry);
        QVERIFY(!text((keep + 1) % kLanguages, Text::Attention).isEmpty());

        trimTextTable(keep);

        for (Text entry : allEntries())
            QCOMPARE(text(keep, entry), before[static_cast<int>(entry)]);
        for (int language = 0; language < kLanguages; ++language) {
            if (language == keep)
                continue;
            QCOMPARE(text(language, Text::Attention), QString());
            for (Text entry : allEntries())
                QVERIFY2(text(language, entry).isEmpty(), qPrintable(entryName(entry)));
        }
    }

    void buildFillsTheTableAgain()
    {
        trimTextTable(kRu);
        QCOMPARE(text(kUk, Text::Attention), QString());
        buildTextTable();
        QCOMPARE(text(kUk, Text::Attention), utf8("Увага !"));
    }

    void outOfRangeIsEmpty_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<int>("entry");
        QTest::newRow("language -1") << -1 << 7;
        QTest::newRow("language 3") << 3 << 7;
        QTest::newRow("entry -1") << kRu << -1;
        QTest::newRow("entry after the last") << kRu << kTextEntries;
    }

    void outOfRangeIsEmpty()
    {
        QFETCH(int, language);
        QFETCH(int, entry);
        QCOMPARE(text(language, Text(entry)), QString());
    }
};

VORNA_TEST(TestTextTable)
#include "test_texttable.moc"
