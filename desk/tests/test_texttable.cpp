// The text table: the compiled-in data is sound and complete, the entries
// other parts rely on hold their exact texts in all three languages, every
// text can be written in Windows-1251, and the layout of labels and column
// heads survives translation.
#include "desk/texttable.h"
#include "platform/testing.h"

#include <QRegularExpression>
#include <QStringEncoder>

using namespace desk;

namespace {

constexpr int kRu = 0, kUk = 1, kBe = 2;
constexpr int kLastFilled = 536;

QString utf8(const char *s) { return QString::fromUtf8(s); }

bool emptyByRule(int language, int entry)
{
    if (entry == 33 || entry == 49 || entry > kLastFilled)
        return true;
    // Belarusian amounts have no kopecks: the kopeck stem and endings are empty.
    return language == kBe && entry >= 389 && entry <= 392;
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

// A sound data file of synthetic texts, with a comment line first (so data
// row n is line n + 2).
QByteArrayList syntheticLines()
{
    QByteArrayList lines{"# comment"};
    for (int n = 0; n < kTextEntries; ++n)
        lines << QByteArray::number(n) + "\t\"r" + QByteArray::number(n) + "\"\t\"u\"\t\"b\"";
    return lines;
}

struct Row {
    int entry;
    const char *ru, *uk, *be;
};

// The entries quoted word for word for all three languages, Latin i included.
const Row kQuotedEntries[] = {
    {0, "Фирма", "Фирма", "Фiрма"},
    {1, "Укажите", "Вкажiть", "Пакажыце"},
    {4, "Всего", "Всього", "За ўсё"},
    {7, "Внимание !", "Увага !", "Увага !"},
    {10, "Установить", "Встановити", "ўсталяваць"},
    {100, "Январь", "Сiчень", "Студзень"},
    {101, "Февраль", "Лютий", "Лютага"},
    {102, "Март", "Березень", "Сакавiк"},
    {103, "Апрель", "Апрель", "Красавiка"},
    {104, "Май", "Май", "Май"},
    {105, "Июнь", "Iюнь", "Чэрвень"},
    {106, "Июль", "Iюль", "Лiпень"},
    {107, "Август", "Август", "Жнiвень"},
    {108, "Сентябрь", "Вересень", "Верасень"},
    {109, "Октябрь", "Жовтень", "Кастрычнiк"},
    {110, "Ноябрь", "Листопад", "Лiстапада"},
    {111, "Декабрь", "Грудень", "Снежань"},
    {341, "Счет на оплату", "Рахунок на оплату", "Лiк на аплату"},
    {342, "Заявка на товар", "Заявка на товар", "Заяўка на тавар"},
    {469, "Одна", "Одна", "Адна"},
    {510, "#0.00", "#0.00", "#0"},
    {519, "Первый запуск", "Першый запуск", "Першы запуск"},
    // the kopecks of the amount in words; Belarusian has none
    {389, " копе", " копiй", ""},
    {390, "ек", "ок", ""},
    {391, "йка", "ка", ""},
    {392, "йки", "ки", ""},
};

// Number words of the amount in words: lower-case entry, capitalized entry
// (-1 for none) and the lower-case word in each language.
struct NumberWord {
    int lower, capital;
    const char *ru, *uk, *be;
};

const NumberWord kNumberWords[] = {
    {393, 412, "один", "одна", "адзiн"},
    {394, 413, "два", "двi", "два"},
    {395, 414, "три", "три", "тры"},
    {396, 415, "четыре", "чотири", "чатыры"},
    {397, 416, "пять", "п'ять", "пяць"},
    {398, 417, "шесть", "шiсть", "шэсць"},
    {399, 418, "семь", "сiм", "сем"},
    {400, 419, "восемь", "вiсiм", "восем"},
    {401, 420, "девять", "дев'ять", "дзевяць"},
    {402, 421, "десять", "десять", "дзесяць"},
    {403, 422, "одиннадцать", "одинадцять", "адзiнаццаць"},
    {404, 423, "двенадцать", "дванадцять", "дванаццаць"},
    {405, 424, "тринадцать", "тринадцять", "трынаццаць"},
    {406, 425, "четырнадцать", "чотирнадцять", "чатырнаццаць"},
    {407, 426, "пятнадцать", "п'ятнадцять", "пятнаццаць"},
    {408, 427, "шестнадцать", "шiстнадцять", "шаснаццаць"},
    {409, 428, "семнадцать", "сiмнадцять", "семнаццаць"},
    {410, 429, "восемнадцать", "вiсiмнадцять", "васемнаццаць"},
    {411, 430, "девятнадцать", "дев'ятнадцять", "дзевятнаццаць"},
    {432, 441, "двадцать", "двадцять", "дваццаць"},
    {433, 442, "тридцать", "тридцять", "трыццаць"},
    {434, 443, "сорок", "сорок", "сорак"},
    {435, 444, "пятьдесят", "п'ятдесят", "пяцьдзесят"},
    {436, 445, "шестьдесят", "шiстдесят", "шэсцьдзесят"},
    {437, 446, "семьдесят", "сiмдесят", "семдзесят"},
    {438, 447, "восемьдесят", "вiсiмдесят", "восемдзесят"},
    {439, 448, "девяносто", "дев'яносто", "дзевяноста"},
    {449, 458, "сто", "сто", "сто"},
    {450, 459, "двести", "двiстi", "дзвесце"},
    {451, 460, "триста", "триста", "трыста"},
    {452, 461, "четыреста", "чотириста", "чатырыста"},
    {453, 462, "пятьсот", "п'ятсот", "пяцьсот"},
    {454, 463, "шестьсот", "шiстсот", "шэсьцьсот"},
    {455, 464, "семьсот", "сiмсот", "сямсот"},
    {456, 465, "восемьсот", "вiсiмсот", "восемсот"},
    {457, 466, "девятьсот", "дев'ятсот", "дзевяцьсот"},
    {467, 469, "одна", "одна", "адна"},
    {468, 470, "две", "двi", "дзве"},
    // scale and currency words, each with its trailing blank
    {471, -1, "миллиард ", "мiльярд ", "мiльярд "},
    {472, -1, "миллиарда ", "мiльярди ", "мiльярда "},
    {440, -1, "миллиардов ", "мiльярдiв ", "мiльярдаў "},
    {431, -1, "миллион ", "мiльйон ", "мiльён "},
    {17, -1, "миллиона ", "мiльйони ", "мiльёна "},
    {18, -1, "миллионов ", "мiльйонiв ", "мiльёнаў "},
    {19, -1, "тысяча ", "тисяча ", "тысяча "},
    {20, -1, "тысячи ", "тисячi ", "тысячы "},
    {13, -1, "тысяч ", "тисяч ", "тысяч "},
    {14, -1, "рубль ", "гривна ", "рубель "},
    {15, -1, "рубля ", "гривни ", "рубля "},
    {16, -1, "рублей ", "гривень ", "рублёў "},
};

// Labels printed one under another: each member is a list of entries joined
// in this order, and every member has the group's width in every language.
struct LabelGroup {
    const char *name;
    QList<QList<int>> members;
    int width;
};

QList<LabelGroup> labelGroups()
{
    return {
        {"invoice parties", {{155}, {157}, {158}, {159}}, 14},
        {"month of the activity analysis", {{237}, {5, 238}, {239}, {240}}, 31},
        {"period of the activity analysis", {{246}, {5, 247}}, 22},
    };
}

QString joined(int language, const QList<int> &entries)
{
    QString s;
    for (int entry : entries)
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
        QTest::newRow("unterminated text") << 5 << QByteArray("5\t\"a\"\t\"b\"\t\"c");
        QTest::newRow("raw tab inside a text") << 5 << QByteArray("5\t\"a\"\t\"b\tx\"\t\"c\"");
        QTest::newRow("two texts") << 5 << QByteArray("5\t\"a\"\t\"b\"");
        QTest::newRow("four texts") << 5 << QByteArray("5\t\"a\"\t\"b\"\t\"c\"\t\"d\"");
        QTest::newRow("unquoted text") << 5 << QByteArray("5\ta\t\"b\"\t\"c\"");
        QTest::newRow("blank after a quote") << 5 << QByteArray("5\t\"a\" \t\"b\"\t\"c\"");
        QTest::newRow("unknown escape") << 5 << QByteArray("5\t\"a\\q\"\t\"b\"\t\"c\"");
        QTest::newRow("blanks for tabs") << 5 << QByteArray("5 \"a\" \"b\" \"c\"");
        QTest::newRow("no entry number") << 5 << QByteArray("\t\"a\"\t\"b\"\t\"c\"");
        QTest::newRow("signed entry number") << 5 << QByteArray("+5\t\"a\"\t\"b\"\t\"c\"");
        QTest::newRow("entry out of range") << 600 << QByteArray("601\t\"a\"\t\"b\"\t\"c\"");
        QTest::newRow("entry out of order") << 5 << QByteArray("7\t\"a\"\t\"b\"\t\"c\"");
        QTest::newRow("entry twice") << 5 << QByteArray("4\t\"a\"\t\"b\"\t\"c\"");
        QTest::newRow("not UTF-8") << 5 << QByteArray("5\t\"\xff\"\t\"b\"\t\"c\"");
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
        QCOMPARE(data.problems, QStringList{QStringLiteral("entry 600 is missing")});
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
        lines[9] = "8\t\"  a\\\"b\\\\c\\nd\\te  \"\t\"\"\t\"Ў\"";
        const QByteArray tsv = lines.join(lineEnd) + lineEnd;
        const TextData data = parseTextData(tsv);
        QCOMPARE(data.problems, QStringList());
        QCOMPARE(data.rows[8][kRu], utf8("  a\"b\\c\nd\te  "));
        QCOMPARE(data.rows[8][kUk], QString());
        QCOMPARE(data.rows[8][kBe], utf8("Ў"));
        QCOMPARE(data.rows[600][kRu], utf8("r600"));
    }

    void quotedEntries_data()
    {
        QTest::addColumn<int>("entry");
        QTest::addColumn<QString>("ru");
        QTest::addColumn<QString>("uk");
        QTest::addColumn<QString>("be");
        for (const Row &r : kQuotedEntries)
            QTest::addRow("%d", r.entry) << r.entry << utf8(r.ru) << utf8(r.uk) << utf8(r.be);
        for (const NumberWord &w : kNumberWords) {
            QTest::addRow("%d %s", w.lower, w.ru) << w.lower << utf8(w.ru) << utf8(w.uk) << utf8(w.be);
            if (w.capital >= 0)
                QTest::addRow("%d %s", w.capital, w.ru)
                    << w.capital << capitalized(utf8(w.ru)) << capitalized(utf8(w.uk)) << capitalized(utf8(w.be));
        }
    }

    void quotedEntries()
    {
        QFETCH(int, entry);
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
            QCOMPARE(text(language, 458), QStringView(u"\u0421\u0442\u043e").toString());
    }

    void paddedResultLabels_data()
    {
        QTest::addColumn<int>("entry");
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("word");
        QTest::addColumn<int>("blanks");
        QTest::newRow("239 ru") << 239 << kRu << utf8("Итог месяца") << 18;
        QTest::newRow("239 uk") << 239 << kUk << utf8("Пiдсумок мiсяця") << 14;
        QTest::newRow("239 be") << 239 << kBe << utf8("Вынiк месяцы") << 17;
        QTest::newRow("240 ru") << 240 << kRu << utf8("Итог деятельности") << 12;
        QTest::newRow("240 uk") << 240 << kUk << utf8("Пiдсумок дiяльностi") << 10;
        QTest::newRow("240 be") << 240 << kBe << utf8("Вынiк дзейнасцi") << 14;
    }

    void paddedResultLabels()
    {
        QFETCH(int, entry);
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
            for (int entry = 0; entry < kTextEntries; ++entry) {
                const bool empty = text(language, entry).isEmpty();
                QVERIFY2(empty == emptyByRule(language, entry),
                         qPrintable(QStringLiteral("language %1 entry %2").arg(language).arg(entry)));
            }
        }
    }

    void everyTextHasAWindows1251Code()
    {
        for (int language = 0; language < kLanguages; ++language) {
            for (int entry = 0; entry < kTextEntries; ++entry) {
                const QString s = text(language, entry);
                QStringEncoder cp1251("windows-1251");
                QVERIFY(cp1251.isValid());
                const QByteArray bytes = cp1251(s);
                QVERIFY2(!cp1251.hasError() && bytes.size() == s.size(),
                         qPrintable(QStringLiteral("language %1 entry %2: %3").arg(language).arg(entry).arg(s)));
            }
        }
    }

    void ukrainianAndBelarusianWriteLatinI()
    {
        // і and І are written with the Latin letters; ґ is written as г.
        static const QRegularExpression forbidden(QStringLiteral("[\u0456\u0406\u0491\u0490]"));
        for (int language : {kUk, kBe}) {
            for (int entry = 0; entry < kTextEntries; ++entry)
                QVERIFY2(!text(language, entry).contains(forbidden),
                         qPrintable(QStringLiteral("language %1 entry %2").arg(language).arg(entry)));
        }
        QVERIFY(text(kUk, 1).contains(u'i'));
        QVERIFY(text(kUk, 105).startsWith(u'I'));
    }

    void noLatinLookalikesInsideWords()
    {
        // A word that mixes Cyrillic with Latin letters other than i/I is a typo.
        static const QRegularExpression word(QStringLiteral("[\\w']+"), QRegularExpression::UseUnicodePropertiesOption);
        static const QRegularExpression cyrillic(QStringLiteral("[\u0400-\u04ff]"));
        static const QRegularExpression latin(QStringLiteral("[A-HJ-Za-hj-z]"));
        for (int language : {kUk, kBe}) {
            for (int entry = 0; entry < kTextEntries; ++entry) {
                for (auto it = word.globalMatch(text(language, entry)); it.hasNext();) {
                    const QString w = it.next().captured();
                    QVERIFY2(!(w.contains(cyrillic) && w.contains(latin)),
                             qPrintable(QStringLiteral("language %1 entry %2: %3").arg(language).arg(entry).arg(w)));
                }
            }
        }
    }

    void blanksAtTheEndsAreKept()
    {
        int checked = 0;
        for (int entry = 0; entry <= kLastFilled; ++entry) {
            const QString ru = text(kRu, entry);
            if (leadingBlanks(ru) == 0 && trailingBlanks(ru) == 0)
                continue;
            ++checked;
            for (int language : {kUk, kBe}) {
                const QString other = text(language, entry);
                if (emptyByRule(language, entry))
                    continue;
                const QString where = QStringLiteral("language %1 entry %2: \"%3\"").arg(language).arg(entry).arg(other);
                QVERIFY2(leadingBlanks(other) == leadingBlanks(ru), qPrintable(where));
                QVERIFY2(trailingBlanks(other) == trailingBlanks(ru), qPrintable(where));
            }
        }
        QVERIFY(checked > 60);
    }

    void alignedLabelsKeepTheirWidth_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QList<QList<int>>>("members");
        QTest::addColumn<int>("width");
        for (const LabelGroup &group : labelGroups()) {
            for (int language = 0; language < kLanguages; ++language)
                QTest::addRow("%s, language %d", group.name, language) << language << group.members << group.width;
        }
    }

    void alignedLabelsKeepTheirWidth()
    {
        QFETCH(int, language);
        QFETCH(QList<QList<int>>, members);
        QFETCH(int, width);
        for (const QList<int> &entries : members) {
            const QString label = joined(language, entries);
            QVERIFY2(label.size() == width && label.endsWith(utf8(": ")), qPrintable(u'"' + label + u'"'));
        }
    }

    void everyPaddedLabelIsAligned()
    {
        // A Russian label padded with blanks before its ": " belongs to a group
        // of labels printed one under another.
        static const QRegularExpression padded(QStringLiteral("  : $"));
        QList<int> inGroups;
        for (const LabelGroup &group : labelGroups()) {
            for (const QList<int> &entries : group.members)
                inGroups << entries.last();
        }
        int found = 0;
        for (int entry = 0; entry <= kLastFilled; ++entry) {
            if (!text(kRu, entry).contains(padded))
                continue;
            ++found;
            QVERIFY2(inGroups.contains(entry), qPrintable(QString::number(entry)));
        }
        QCOMPARE(found, 7);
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
        for (int entry = 0; entry <= kLastFilled; ++entry) {
            const QList<qsizetype> ru = bars(text(kRu, entry));
            if (ru.isEmpty())
                continue;
            ++checked;
            for (int language : {kUk, kBe})
                QVERIFY2(bars(text(language, entry)) == ru,
                         qPrintable(QStringLiteral("language %1 entry %2").arg(language).arg(entry)));
        }
        QCOMPARE(checked, 7);
    }

    void technicalTokensAreKept()
    {
        for (int entry = 0; entry <= kLastFilled; ++entry) {
            if (entry == 510) // the money format: Belarusian amounts have no fraction
                continue;
            const QStringList ru = technicalTokens(text(kRu, entry));
            for (int language : {kUk, kBe}) {
                if (emptyByRule(language, entry))
                    continue;
                QVERIFY2(technicalTokens(text(language, entry)) == ru,
                         qPrintable(QStringLiteral("language %1 entry %2: %3")
                                        .arg(language).arg(entry).arg(text(language, entry))));
            }
        }
        QCOMPARE(technicalTokens(text(kBe, 198)), (QStringList{utf8("EXE"), utf8("RAR")}));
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
        for (int entry = 0; entry <= kLastFilled; ++entry) {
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
        for (int entry = 0; entry < kTextEntries; ++entry)
            before << text(keep, entry);
        QVERIFY(!text((keep + 1) % kLanguages, 7).isEmpty());

        trimTextTable(keep);

        for (int entry = 0; entry < kTextEntries; ++entry)
            QCOMPARE(text(keep, entry), before[entry]);
        for (int language = 0; language < kLanguages; ++language) {
            if (language == keep)
                continue;
            QCOMPARE(text(language, 7), QString());
            for (int entry = 0; entry < kTextEntries; ++entry)
                QVERIFY2(text(language, entry).isEmpty(), qPrintable(QString::number(entry)));
        }
    }

    void buildFillsTheTableAgain()
    {
        trimTextTable(kRu);
        QCOMPARE(text(kUk, 7), QString());
        buildTextTable();
        QCOMPARE(text(kUk, 7), utf8("Увага !"));
    }

    void outOfRangeIsEmpty_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<int>("entry");
        QTest::newRow("language -1") << -1 << 7;
        QTest::newRow("language 3") << 3 << 7;
        QTest::newRow("entry -1") << kRu << -1;
        QTest::newRow("entry 601") << kRu << 601;
    }

    void outOfRangeIsEmpty()
    {
        QFETCH(int, language);
        QFETCH(int, entry);
        QCOMPARE(text(language, entry), QString());
    }
};

VORNA_TEST(TestTextTable)
#include "test_texttable.moc"
