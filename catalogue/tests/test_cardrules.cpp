#include "catalogue/cardrules.h"
#include "platform/testing.h"

using namespace catalogue;
using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(catalogue::CardLine)
Q_DECLARE_METATYPE(catalogue::CardEntry)
Q_DECLARE_METATYPE(store::GoodsRecord)
Q_DECLARE_METATYPE(catalogue::CardMode)
Q_DECLARE_METATYPE(catalogue::CardRefusal)

namespace {

CardEntry entry(const QString &name, double quantity)
{
    CardEntry e;
    e.goods.name = name;
    e.quantity = quantity;
    return e;
}

// A receipt's line under edit: 10 received, `remaining` left.
CardLine receiptLine(double received, double remaining)
{
    CardLine l;
    l.empty = false;
    l.oldReceived = received;
    l.oldRemaining = remaining;
    return l;
}

store::GoodsRecord record()
{
    store::GoodsRecord g;
    g.code = 3;
    g.name = u"Кофе"_s;
    g.date = u"05-01-2026"_s;
    g.maker = u" Бразилия"_s;
    g.group = u"Еда"_s;
    g.unit = u" кг"_s;
    g.nds = 20;
    return g;
}

} // namespace

// What confirming the goods card checks, writes and asks, without its window.
class TestCardRules : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void check_data()
    {
        QTest::addColumn<CardMode>("mode");
        QTest::addColumn<bool>("editingReceipt");
        QTest::addColumn<CardLine>("line");
        QTest::addColumn<CardEntry>("entry");
        QTest::addColumn<CardRefusal>("refusal");
        QTest::addColumn<double>("sold");
        CardEntry refused = entry(u"Кофе"_s, 1);
        refused.nameAccepted = false;
        QTest::newRow("a name") << CardMode::Outgoing << false << CardLine() << entry(u"Кофе"_s, 1) << CardRefusal::None << 0.0;
        QTest::newRow("no name") << CardMode::Outgoing << false << CardLine() << entry(QString(), 1) << CardRefusal::Name << 0.0;
        QTest::newRow("a refused name") << CardMode::Catalogue << false << CardLine() << refused << CardRefusal::Name << 0.0;
        QTest::newRow("a quantity below 0") << CardMode::Outgoing << false << CardLine() << entry(u"Кофе"_s, -1)
                                            << CardRefusal::NegativeQuantity << 0.0;
        QTest::newRow("0 is a quantity") << CardMode::Outgoing << false << CardLine() << entry(u"Кофе"_s, 0)
                                         << CardRefusal::None << 0.0;
        QTest::newRow("an edited receipt below what was issued")
            << CardMode::Incoming << true << receiptLine(10, 7) << entry(u"Кофе"_s, 2) << CardRefusal::BelowSold << 3.0;
        QTest::newRow("an edited receipt at what was issued")
            << CardMode::Incoming << true << receiptLine(10, 7) << entry(u"Кофе"_s, 3) << CardRefusal::None << 0.0;
        QTest::newRow("issued 11.8 - 11.5 exactly: 0.3 is enough")
            << CardMode::Incoming << true << receiptLine(11.8, 11.5) << entry(u"Кофе"_s, 0.3) << CardRefusal::None << 0.0;
        QTest::newRow("a new receipt has no such limit")
            << CardMode::Incoming << false << receiptLine(10, 7) << entry(u"Кофе"_s, 2) << CardRefusal::None << 0.0;
    }
    void check()
    {
        QFETCH(CardMode, mode);
        QFETCH(bool, editingReceipt);
        QFETCH(CardLine, line);
        QFETCH(CardEntry, entry);
        const CardCheck c = checkCard(mode, editingReceipt, line, entry);
        QTEST(c.refusal, "refusal");
        QTEST(c.sold, "sold");
    }

    void catalogueData_data()
    {
        QTest::addColumn<store::GoodsRecord>("typed");
        QTest::addColumn<bool>("changed");
        QTest::newRow("as it is") << record() << false;
        store::GoodsRecord blank = record();
        blank.maker = u"Бразилия"_s; // the leading blank makes no change
        QTest::newRow("a text without its leading blank") << blank << false;
        store::GoodsRecord vat = record();
        vat.nds = 10;
        QTest::newRow("another VAT") << vat << true;
        store::GoodsRecord group = record();
        group.group = u"Напитки"_s;
        QTest::newRow("another group") << group << true;
        store::GoodsRecord unit = record();
        unit.unit = u" шт."_s;
        QTest::newRow("another unit") << unit << true;
    }
    void catalogueData()
    {
        QFETCH(store::GoodsRecord, typed);
        QTEST(catalogueDataChanged(record(), typed), "changed");
    }

    void repricing_data()
    {
        QTest::addColumn<CardMode>("mode");
        QTest::addColumn<bool>("newGoods");
        QTest::addColumn<bool>("lineEmpty");
        QTest::addColumn<double>("price1");
        QTest::addColumn<bool>("asks");
        QTest::newRow("issue, prices as the line's") << CardMode::Outgoing << false << false << 10.0 << false;
        QTest::newRow("issue, another price") << CardMode::Outgoing << false << false << 11.0 << true;
        QTest::newRow("issue from the separator") << CardMode::Outgoing << false << true << 11.0 << false;
        QTest::newRow("transfer, another price") << CardMode::Transfer << false << false << 11.0 << true;
        QTest::newRow("receipt, another price") << CardMode::Incoming << false << false << 11.0 << true;
        QTest::newRow("receipt of a new goods") << CardMode::Incoming << true << false << 11.0 << false;
        QTest::newRow("repricing always") << CardMode::Repricing << false << false << 10.0 << true;
        QTest::newRow("bill never") << CardMode::Bill << false << false << 11.0 << false;
        QTest::newRow("catalogue never") << CardMode::Catalogue << false << false << 11.0 << false;
    }
    void repricing()
    {
        QFETCH(CardMode, mode);
        QFETCH(bool, newGoods);
        QFETCH(bool, lineEmpty);
        QFETCH(double, price1);
        CardLine line;
        line.empty = lineEmpty;
        line.prices = {10, 12, 14};
        QTEST(asksRepricing(mode, newGoods, line, {price1, 12, 14}), "asks");
    }

    void namedGoods()
    {
        store::GoodsTable goods;
        goods.add(record());
        QCOMPARE(goodsRowNamed(goods, u"Кофе"_s), 0);
        QCOMPARE(goodsRowNamed(goods, u"кофе"_s), -1);
        QCOMPARE(groupOrNone(QString()), u"Без группы"_s);
        QCOMPARE(groupOrNone(u"Еда"_s), u"Еда"_s);
    }
};


VORNA_TEST(TestCardRules)
#include "test_cardrules.moc"
