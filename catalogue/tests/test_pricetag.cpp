#include "catalogue/pricetag.h"

#include "platform/testing.h"
#include "store/codec.h"
#include "store/testing/firm.h"

using namespace Qt::StringLiterals;

using store::testing::Firm;

class TestPriceTag : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void nameStopsBeforeTheBracket_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("shown");
        QTest::newRow("bracket keeps the blank") << u"Болт М8 (Китай)"_s << u"Болт М8 "_s;
        QTest::newRow("no bracket") << u"Гайка"_s << u"Гайка"_s;
        QTest::newRow("the first bracket") << u"Шуруп(5)(10203)"_s << u"Шуруп"_s;
    }
    void nameStopsBeforeTheBracket()
    {
        QFETCH(QString, name);
        QFETCH(QString, shown);
        QCOMPARE(catalogue::priceTagName(name), shown);
    }

    void boxesScaleWithTheWindow()
    {
        const auto design = catalogue::priceTagLayout(4800, 3420);
        QCOMPARE(design[catalogue::PriceBox].fontSize, 36.0);
        QCOMPARE(design[catalogue::DateBox].left, 3360);
        const auto doubled = catalogue::priceTagLayout(9600, 6840);
        QCOMPARE(doubled[catalogue::PriceBox].fontSize, 72.0);
        for (int i = 0; i < 5; ++i) {
            QCOMPARE(doubled[size_t(i)].left, 2 * design[size_t(i)].left);
            QCOMPARE(doubled[size_t(i)].top, 2 * design[size_t(i)].top);
            QCOMPARE(doubled[size_t(i)].width, 2 * design[size_t(i)].width);
            QCOMPARE(doubled[size_t(i)].height, 2 * design[size_t(i)].height);
            QCOMPARE(doubled[size_t(i)].fontSize, 2 * design[size_t(i)].fontSize);
        }
        // Only the height scales the fonts; the width moves the boxes sideways.
        const auto wide = catalogue::priceTagLayout(9600, 3420);
        QCOMPARE(wide[catalogue::NameBox].fontSize, 16.0);
        QCOMPARE(wide[catalogue::NameBox].width, 8910);
        QCOMPARE(wide[catalogue::NameBox].height, 1095);
    }

    void settingsFile()
    {
        const Firm firm;
        const store::Paths &paths = firm.paths;
        const QString relative = u"vorna/cennik.vrd"_s;

        // Missing: the default is written, the firm's comma as a point.
        catalogue::PriceTagSettings s = catalogue::readPriceTagSettings(paths, u"ООО Альфа, г. Минск"_s);
        QCOMPARE(s.heading, u"ООО Альфа. г. Минск"_s);
        QCOMPARE(s.height, 3420);
        QCOMPARE(s.width, 4800);
        QCOMPARE(firm.bytes(relative), store::toCp1251(u"ООО Альфа. г. Минск, 3420, 4800\r\n"));

        // A heading typed with a comma stays one item: the next load reads the sizes.
        catalogue::writePriceTagSettings(paths, {u"Скидки, акции"_s, 6840, 9600});
        QCOMPARE(firm.bytes(relative), store::toCp1251(u"Скидки. акции, 6840, 9600\r\n"));
        s = catalogue::readPriceTagSettings(paths, u"Фирма"_s);
        QCOMPARE(s.heading, u"Скидки. акции"_s);
        QCOMPARE(s.height, 6840);
        QCOMPARE(s.width, 9600);

        // An older file that stored the comma: heading whole, sizes from the end.
        firm.put(relative, QStringList{u"ООО Альфа, г. Минск, 3420, 4800"_s});
        s = catalogue::readPriceTagSettings(paths, u"Фирма"_s);
        QCOMPARE(s.heading, u"ООО Альфа. г. Минск"_s);
        QCOMPARE(s.height, 3420);

        // Sizes that are no numbers: the default.
        firm.put(relative, QStringList{u"Ценник, высокий, широкий"_s});
        s = catalogue::readPriceTagSettings(paths, u"Фирма"_s);
        QCOMPARE(s.heading, u"Фирма"_s);
        QCOMPARE(s.height, 3420);
        QCOMPARE(firm.bytes(relative), QByteArray("\xD4\xE8\xF0\xEC\xE0, 3420, 4800\r\n"));
    }

    void priceOfTheCurrentListOfTheLastLot()
    {
        const Firm firm;
        firm.put(u"vorna/vorna/Склад.1"_s, QStringList{u" 1, 5,01-10-2026, 1, 7, 8, 10, 11, 12, 5, 5,0, 0, 0, 20"_s,
                                                      u" 1, 6,02-10-2026, 1, 7, 9, 12.5, 13, 14, 5, 5,0, 0, 0, 20"_s,
                                                      u" 1, 6,02-10-2026, 1, 8, 1, 2, 3, 4, 5, 5,0, 0, 0, 20"_s});
        const QString stock = firm.path(u"vorna/vorna/Склад.1"_s);
        QCOMPARE(catalogue::priceTagPrice(stock, 7, u"3"), 14.0);
        QCOMPARE(catalogue::priceTagPrice(stock, 7, u"1"), 12.5);
        QCOMPARE(catalogue::priceTagPrice(stock, 7, u""), 12.5);
        QCOMPARE(catalogue::priceTagPrice(stock, 9, u"1"), 0.0);
    }
};

VORNA_TEST(TestPriceTag)
#include "test_pricetag.moc"
