#include "platform/testing.h"
#include "store/codes.h"
#include "store/goods.h"
#include "store/sorting.h"
#include "store/testing/firm.h"

using namespace store;
using namespace Qt::StringLiterals;
using store::testing::crlf;
using store::testing::Firm;

namespace {

const QString kTowar = QStringLiteral("vorna/towar.vrd");

// The six lines of a catalogue record in the form the store writes them.
QStringList record(qint64 code, const QString &name, const QString &group = u"Без группы"_s)
{
    return {name, (code < 0 ? u""_s : u" "_s) + QString::number(code) + u",00-00-0000",
            u"Завод"_s, u" 0, 20, 1.5,"_s + group + u", 0", QString(), u"шт."_s};
}

// The protocol line of the catalogue guard at the tests' fixed moment.
QByteArray guardLine(const QString &place)
{
    return "12-11-2026 10:15:30 \xce\xf8\xe8\xe1\xea\xe0 \xe7\xe0\xef\xe8\xf1\xe8 towar.vrd \xe2 "
        + place.toLatin1() + "\r\n";
}

// What a guarded catalogue operation does, by row.
enum class Op { KeepNone, DeleteGoods, ReplaceGoods, Sort };

} // namespace

class TestCatalogue : public QObject
{
    Q_OBJECT
    platform::testing::FixedClock m_clock{store::testing::testMoment()};

private Q_SLOTS:
    void readsEveryLine()
    {
        Firm firm;
        firm.put(kTowar, QStringList{u"Сок \"Рай\", яблочный"_s, u" 12,03-31-2027"_s, u"ООО Сады, г.Минск"_s,
                                     u" 0.5, 20, 1.25,Соки и воды, 12"_s, u"10005020/121126/0001"_s, u"пак."_s}
                             + record(3, u"Соль"_s) + record(12, u"Дубль"_s));
        std::optional<Malformed> malformed;
        const GoodsTable table = loadGoodsTable(firm.path(kTowar), &malformed);
        QVERIFY(!malformed);
        QCOMPARE(table.rows.size(), 3);
        const GoodsRecord &g = table.rows[0];
        QCOMPARE(g.name, u"Сок \"Рай\", яблочный"_s);
        QCOMPARE(g.code, qint64(12));
        QCOMPARE(g.date, u"03-31-2027"_s);
        QCOMPARE(g.maker, u"ООО Сады, г.Минск"_s);
        QCOMPARE(g.ak, 0.5);
        QCOMPARE(g.nds, 20.0);
        QCOMPARE(g.weight, 1.25);
        QCOMPARE(g.group, u"Соки и воды"_s);
        QCOMPARE(g.perPackage, 12.0);
        QCOMPARE(g.customs, u"10005020/121126/0001"_s);
        QCOMPARE(g.unit, u"пак."_s);
        QCOMPARE(table.maxCode, qint64(12));
        // The first record of a code is the one a look-up finds.
        QCOMPARE(table.find(12)->name, g.name);
        QCOMPARE(table.find(3)->name, u"Соль"_s);
        QVERIFY(!table.find(4));
        QCOMPARE(maxGoodsCode(firm.path(kTowar)), qint64(12));
    }

    void appendGoods_data()
    {
        QTest::addColumn<QStringList>("existing"); // empty: no file at all
        QTest::addColumn<qint64>("newCode");
        QTest::newRow("missing catalogue") << QStringList() << qint64(1);
        QTest::newRow("codes 3 and 7") << record(3, u"Соль"_s) + record(7, u"Сахар"_s) << qint64(8);
        QTest::newRow("largest code first") << record(7, u"Сахар"_s) + record(3, u"Соль"_s) << qint64(8);
        QTest::newRow("only the placeholder") << record(0, u"Потерянный товар"_s) << qint64(1);
    }
    void appendGoods()
    {
        QFETCH(QStringList, existing);
        QFETCH(qint64, newCode);
        Firm firm;
        if (!existing.isEmpty())
            firm.put(kTowar, existing);
        GoodsTable table = loadGoodsTable(firm.path(kTowar));
        GoodsRecord g;
        g.name = u"Мука"_s;
        g.maker = u"Завод"_s;
        g.nds = 20;
        g.weight = 1.5;
        g.code = 555; // the store gives the code
        QCOMPARE(store::appendGoods(firm.paths, table, g), newCode);
        QCOMPARE(table.maxCode, newCode);
        QCOMPARE(table.find(newCode)->name, u"Мука"_s);
        QCOMPARE(firm.bytes(kTowar), crlf(existing + record(newCode, u"Мука"_s)));
        // A second goods follows on.
        QCOMPARE(store::appendGoods(firm.paths, table, g), newCode + 1);
    }

    // A rewrite that writes the records keeps and changes them in order.
    void rewriteChangesInPlace()
    {
        Firm firm;
        firm.put(kTowar, record(5, u"Хлеб"_s) + record(3, u"Соль"_s));
        QVERIFY(rewriteCatalogue(firm.paths, firm.path(QStringLiteral("1")), QStringLiteral("FtowarinpCommand1Click"),
                                 [](GoodsRecord &g) {
                                     if (g.code == 3)
                                         g.group = u"Специи"_s;
                                     return true;
                                 }));
        QCOMPARE(firm.bytes(kTowar), crlf(record(5, u"Хлеб"_s) + record(3, u"Соль"_s, u"Специи"_s)));
        QCOMPARE(firm.files(), QStringList{kTowar});
    }

    void deleteGoods_data()
    {
        QTest::addColumn<qint64>("code");
        QTest::addColumn<QList<qint64>>("left");
        QTest::newRow("first") << qint64(5) << QList<qint64>{3, 7};
        QTest::newRow("middle") << qint64(3) << QList<qint64>{5, 7};
        QTest::newRow("last") << qint64(7) << QList<qint64>{5, 3};
        QTest::newRow("absent code drops only placeholders") << qint64(42) << QList<qint64>{5, 3, 7};
    }
    void deleteGoods()
    {
        QFETCH(qint64, code);
        QFETCH(QList<qint64>, left);
        const QHash<qint64, QString> names{{5, u"Хлеб"_s}, {3, u"Соль"_s}, {7, u"Сахар"_s}};
        Firm firm;
        firm.put(kTowar, record(5, names[5]) + QStringList{u"Потерянный товар"_s, u"0,00-00-0000"_s, QString(),
                                                           u"0,0,0,Потерянный товар,0"_s, QString(), u"шт"_s}
                             + record(3, names[3]) + record(-2, u"Брак"_s) + record(7, names[7]));
        QVERIFY(store::deleteGoods(firm.paths, code, QStringLiteral("ltowoutF8")));
        QStringList expected;
        for (qint64 c : left)
            expected += record(c, names[c]);
        QCOMPARE(firm.bytes(kTowar), crlf(expected));
        QCOMPARE(firm.files(), QStringList{kTowar});
    }

    // When nothing would be written, the old catalogue stays byte for byte
    // and the protocol gets exactly one line naming the place.
    void emptyResultGuard_data()
    {
        QTest::addColumn<int>("op");
        QTest::addColumn<QStringList>("catalogue");
        QTest::addColumn<QString>("place");
        QTest::newRow("rewrite keeping nothing")
            << int(Op::KeepNone) << record(5, u"Хлеб"_s) + record(3, u"Соль"_s) << "FtowarinpCommand1Click";
        QTest::newRow("deleting the only goods") << int(Op::DeleteGoods) << record(5, u"Хлеб"_s) << "ltowoutF8";
        QTest::newRow("deleting the only goods beside a placeholder")
            << int(Op::DeleteGoods) << record(0, u"Потерянный товар"_s) + record(5, u"Хлеб"_s) << "scetF8";
        QTest::newRow("replacing the only goods") << int(Op::ReplaceGoods) << record(5, u"Хлеб"_s) << "ltowinpF9";
        QTest::newRow("sorting an empty catalogue") << int(Op::Sort) << QStringList() << "sortedFormUnload";
    }
    void emptyResultGuard()
    {
        QFETCH(int, op);
        QFETCH(QStringList, catalogue);
        QFETCH(QString, place);
        Firm firm;
        firm.put(kTowar, catalogue);
        const QByteArray before = firm.bytes(kTowar);
        const QByteArray earlierProtocol = "12-10-2026 09:00:00 \xd1\xf2\xe0\xf0\xf2\r\n";
        firm.put(QStringLiteral("protokol.txt"), earlierProtocol);
        bool written = true;
        switch (Op(op)) {
        case Op::KeepNone:
            written = rewriteCatalogue(firm.paths, firm.path(QStringLiteral("1")), place, [](GoodsRecord &) { return false; });
            break;
        case Op::DeleteGoods:
            written = store::deleteGoods(firm.paths, 5, place);
            break;
        case Op::ReplaceGoods:
            written = replaceCode(firm.paths, CodeKind::Goods, 5, 9, place);
            break;
        case Op::Sort:
            written = sortCatalogue(firm.paths, place);
            break;
        }
        QVERIFY(!written);
        QCOMPARE(firm.bytes(kTowar), before);
        QCOMPARE(firm.bytes(QStringLiteral("protokol.txt")), earlierProtocol + guardLine(place));
        QVERIFY(!firm.exists(QStringLiteral("1")));
        QVERIFY(!firm.exists(QStringLiteral("vorna/vrd.tmp")));
    }

    // Blank lines after the last record are no goods: nothing of them is
    // loaded, and a rewrite does not turn them into a record.
    void blankLinesAtTheEnd_data()
    {
        QTest::addColumn<QByteArray>("tail");
        QTest::newRow("one empty line") << QByteArray("\r\n");
        QTest::newRow("blanks and empty lines") << QByteArray("  \r\n\r\n\t\r\n");
        QTest::newRow("seven empty lines") << QByteArray("\r\n\r\n\r\n\r\n\r\n\r\n\r\n");
    }
    void blankLinesAtTheEnd()
    {
        QFETCH(QByteArray, tail);
        Firm firm;
        const QByteArray records = crlf(record(5, u"Хлеб"_s) + record(3, u"Соль"_s));
        firm.put(kTowar, records + tail);
        std::optional<Malformed> malformed;
        const GoodsTable table = loadGoodsTable(firm.path(kTowar), &malformed);
        QCOMPARE(table.rows.size(), 2);
        QVERIFY2(!malformed, qPrintable(malformed ? malformed->what : QString()));
        QVERIFY(sortCatalogue(firm.paths));
        QCOMPARE(firm.bytes(kTowar), crlf(record(3, u"Соль"_s) + record(5, u"Хлеб"_s)));
    }

    void guardLineWithoutEarlierProtocol()
    {
        Firm firm;
        logCatalogueWriteError(firm.paths, u"pusk.timmer1");
        QCOMPARE(firm.bytes(QStringLiteral("protokol.txt")), guardLine(QStringLiteral("pusk.timmer1")));
    }
};

VORNA_TEST(TestCatalogue)
#include "test_goods.moc"
