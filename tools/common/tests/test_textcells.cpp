#include "platform/testing.h"
#include "store/codec.h"
#include "tools/common/textcells.h"

using namespace tools;

class TestTextCells : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cells_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QString>("right");
        QTest::addColumn<QString>("padded");
        QTest::newRow("shorter") << "ab" << 5 << "ab   " << "   ab" << "ab   ";
        QTest::newRow("exact") << "abcde" << 5 << "abcde" << "abcde" << "abcde";
        // A cell cuts; an aligned number never loses digits.
        QTest::newRow("longer") << "1234567" << 5 << "12345" << "1234567" << "1234567";
        QTest::newRow("cyrillic") << "Гвоздь" << 4 << "Гвоз" << "Гвоздь" << "Гвоздь";
        QTest::newRow("empty") << "" << 3 << "   " << "   " << "   ";
    }
    void cells()
    {
        QFETCH(QString, text);
        QFETCH(int, width);
        QFETCH(QString, cell);
        QFETCH(QString, right);
        QFETCH(QString, padded);
        QCOMPARE(tools::cell(text, width), cell);
        QCOMPARE(rightAligned(text, width), right);
        QCOMPARE(tools::padded(text, width), padded);
    }

    void plainNumbers_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole") << 12.0 << "12";
        QTest::newRow("negative") << -3.0 << "-3";
        QTest::newRow("fraction") << 2.5 << "2.5";
        QTest::newRow("zero") << 0.0 << "0";
    }
    void plainNumbers()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(plainNumber(value), text);
    }

    // The order is exactly that of QString's case-insensitive comparison,
    // then as written, for every pair of characters the files can hold and
    // for texts that differ only further on or in length.
    void listOrderIsTheListBoxOrder()
    {
        QByteArray all;
        for (int c = 1; c < 256; ++c)
            all += char(c);
        const QString chars = store::fromCp1251(all) + QStringLiteral("\U0001F600ß");
        const auto expected = [](const QString &a, const QString &b) {
            const int folded = a.compare(b, Qt::CaseInsensitive);
            return folded != 0 ? folded < 0 : a < b;
        };
        for (const QChar x : chars)
            for (const QChar y : chars)
                for (const QString &prefix : {QString(), QStringLiteral("Гвоздь ")}) {
                    const QString a = prefix + x;
                    const QString b = prefix + y;
                    QVERIFY2(listLess(a, b) == expected(a, b), qPrintable(a + u" / " + b));
                    QVERIFY2(listLess(a + u'я', b) == expected(a + u'я', b), qPrintable(a + u"я / " + b));
                }
    }

    // Lines that agree in their first sixteen characters, or differ there
    // only in case or beyond ASCII, sort as the list box sorts them.
    void longLinesSortAsTheListBox()
    {
        const QString head = QStringLiteral("15-03-2026|   12|");
        QStringList lines{head + "Бета",  head + "альфа", head + "Альфа", "15-03-2026|   2|x", "15-03-2026|   12",
                          "15-03-2026|Ёж",  "15-03-2026|еж",  "15-03-2026|ab",   "15-03-2026|AB",   "15-03-2026|Ab",
                          "15-03-2026|aB",  "15-03-2026|a",   "15-03-2026|[",    "15-03-2026|_",    "15-03-2026|µ"};
        QStringList expected = lines;
        std::stable_sort(expected.begin(), expected.end(), [](const QString &a, const QString &b) {
            const int folded = a.compare(b, Qt::CaseInsensitive);
            return folded != 0 ? folded < 0 : a < b;
        });
        sortAsList(lines);
        QCOMPARE(lines, expected);
    }

    void listOrderFoldsCase()
    {
        QStringList lines{"борей", "Альфа", "альфа", "Вега", "10", "2"};
        sortAsList(lines);
        QCOMPARE(lines, (QStringList{"10", "2", "Альфа", "альфа", "борей", "Вега"}));
    }
};

VORNA_TEST(TestTextCells)
#include "test_textcells.moc"
