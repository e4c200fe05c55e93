#include "platform/testing.h"
#include "store/numbers.h"
#include "store/sorting.h"
#include "store/testing/firm.h"

using namespace store;
using namespace Qt::StringLiterals;
using store::testing::crlf;
using store::testing::Firm;

namespace {

const QString kTowar = QStringLiteral("vorna/towar.vrd");
const QString kStock = QStringLiteral("vorna/vorna/sklad.1");

struct SortedGoods {
    QString group;
    QString name;
    int code;
};

QStringList catalogue(const QList<SortedGoods> &goods)
{
    QStringList out;
    for (const SortedGoods &g : goods)
        out += QStringList{g.name, u" "_s + QString::number(g.code) + u",00-00-0000", u"Завод"_s,
                           u" 0, 20, 0.5,"_s + g.group + u", 0", QString(), u"шт."_s};
    return out;
}

struct SortedLot {
    int supplier;
    int number;
    QString date;
    int goods = 7;
};

QStringList stockFile(const QList<SortedLot> &lots)
{
    QStringList out;
    for (const SortedLot &l : lots)
        out << numberItem(l.supplier) + u',' + numberItem(l.number) + u',' + l.date + u", 1," + numberItem(l.goods)
                + u", 8, 10, 11, 12, 10, 10,0, 0, 0, 20";
    return out;
}

} // namespace

Q_DECLARE_METATYPE(SortedGoods)
Q_DECLARE_METATYPE(SortedLot)

class TestSorting : public QObject
{
    Q_OBJECT
    platform::testing::FixedClock m_clock{store::testing::testMoment()};

private Q_SLOTS:
    void catalogue_data()
    {
        QTest::addColumn<QList<SortedGoods>>("input");
        QTest::addColumn<QList<SortedGoods>>("sorted");
        const SortedGoods baton{u"Хлеб"_s, u"Батон"_s, 1}, kefir{u"Молоко"_s, u"Кефир"_s, 2}, baget{u"Хлеб"_s, u"Багет"_s, 3},
            ayran{u"Молоко"_s, u"Айран"_s, 4};
        QTest::newRow("group by group, by name within") << QList<SortedGoods>{baton, kefir, baget, ayran}
                                                        << QList<SortedGoods>{ayran, kefir, baget, baton};
        const SortedGoods apple{u"Мол"_s, u"Яблоко"_s, 5};
        QTest::newRow("a group that begins another sorts first") << QList<SortedGoods>{ayran, apple}
                                                                 << QList<SortedGoods>{apple, ayran};
        const SortedGoods none{u"Без группы"_s, u"Гвозди"_s, 6}, flour{u"Бакалея"_s, u"Мука"_s, 7};
        QTest::newRow("no group is a group like others") << QList<SortedGoods>{none, flour} << QList<SortedGoods>{flour, none};
        // The order of Windows-1251: Latin, then capitals, then small letters.
        const SortedGoods zucker{u"Zucker"_s, u"Zucker"_s, 8}, lower{u"хлеб"_s, u"Сушки"_s, 9};
        QTest::newRow("code page order") << QList<SortedGoods>{lower, baton, zucker} << QList<SortedGoods>{zucker, baton, lower};
        // Equal group and name: the record's own lines decide, as text.
        const SortedGoods salt9{u"Специи"_s, u"Соль"_s, 9}, salt10{u"Специи"_s, u"Соль"_s, 10};
        QTest::newRow("same name, by the code line as text") << QList<SortedGoods>{salt9, salt10}
                                                             << QList<SortedGoods>{salt10, salt9};
        QTest::newRow("one goods") << QList<SortedGoods>{baton} << QList<SortedGoods>{baton};
    }
    void catalogue()
    {
        QFETCH(QList<SortedGoods>, input);
        QFETCH(QList<SortedGoods>, sorted);
        Firm firm;
        firm.put(kTowar, ::catalogue(input));
        QVERIFY(sortCatalogue(firm.paths));
        QCOMPARE(firm.bytes(kTowar), crlf(::catalogue(sorted)));
        QCOMPARE(firm.files(), QStringList{kTowar}); // no protocol line, no temporary
        // A sorted catalogue comes out unchanged, byte for byte.
        const QByteArray once = firm.bytes(kTowar);
        QVERIFY(sortCatalogue(firm.paths));
        QCOMPARE(firm.bytes(kTowar), once);
    }

    void stock_data()
    {
        QTest::addColumn<QList<SortedLot>>("input");
        QTest::addColumn<QList<SortedLot>>("sorted");
        const SortedLot a{4, 5, u"12-11-2026"_s}, b{4, 5, u"01-05-2026"_s}, c{4, 5, u"03-01-2027"_s}, d{4, 5, u"12-30-2025"_s};
        QTest::newRow("by date") << QList<SortedLot>{a, b, c, d} << QList<SortedLot>{d, b, a, c};
        // Numbers as written: " 0" < " 12" < " 3" < "-4".
        const SortedLot n3{4, 3, u"12-11-2026"_s}, n12{4, 12, u"12-11-2026"_s}, nm4{4, -4, u"12-11-2026"_s},
            n0{4, 0, u"12-11-2026"_s};
        QTest::newRow("same date: by number as written") << QList<SortedLot>{n3, n12, nm4, n0}
                                                         << QList<SortedLot>{n0, n12, n3, nm4};
        const SortedLot s10{10, 5, u"12-11-2026"_s}, s4{4, 5, u"12-11-2026"_s}, s7{7, 5, u"12-11-2026"_s};
        QTest::newRow("same number: by supplier as written") << QList<SortedLot>{s4, s7, s10} << QList<SortedLot>{s10, s4, s7};
        const SortedLot g9{4, 5, u"12-11-2026"_s, 9}, g7{4, 5, u"12-11-2026"_s, 7};
        QTest::newRow("equal keys keep their order") << QList<SortedLot>{g9, g7, s10} << QList<SortedLot>{s10, g9, g7};
        QTest::newRow("date before number") << QList<SortedLot>{n0, d} << QList<SortedLot>{d, n0};
        const SortedLot s7n3{7, 3, u"12-11-2026"_s}, s4n5{4, 5, u"12-11-2026"_s};
        QTest::newRow("number before supplier") << QList<SortedLot>{s4n5, s7n3} << QList<SortedLot>{s7n3, s4n5};
        // Many lots of one invoice: the sort must keep them in file order.
        QList<SortedLot> many, manySorted;
        for (int goods = 40; goods > 0; --goods)
            many << SortedLot{4, 5, u"12-11-2026"_s, goods} << SortedLot{4, 5, u"12-10-2026"_s, goods};
        for (const QString &date : {u"12-10-2026"_s, u"12-11-2026"_s})
            for (int goods = 40; goods > 0; --goods)
                manySorted << SortedLot{4, 5, date, goods};
        QTest::newRow("many equal keys keep their order") << many << manySorted;
        QTest::newRow("empty file") << QList<SortedLot>() << QList<SortedLot>();
    }
    void stock()
    {
        QFETCH(QList<SortedLot>, input);
        QFETCH(QList<SortedLot>, sorted);
        Firm firm;
        firm.put(kStock, stockFile(input));
        sortStockFile(firm.paths, QStringLiteral("sklad.1"));
        QCOMPARE(firm.bytes(kStock), crlf(stockFile(sorted)));
        QCOMPARE(firm.files(), QStringList{kStock});
    }
};

VORNA_TEST(TestSorting)
#include "test_sorting.moc"
