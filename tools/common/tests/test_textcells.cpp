#include "platform/testing.h"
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

    void listOrderFoldsCase()
    {
        QStringList lines{"борей", "Альфа", "альфа", "Вега", "10", "2"};
        sortAsList(lines);
        QCOMPARE(lines, (QStringList{"10", "2", "Альфа", "альфа", "борей", "Вега"}));
    }
};

VORNA_TEST(TestTextCells)
#include "test_textcells.moc"
