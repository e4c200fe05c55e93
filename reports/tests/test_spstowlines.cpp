#include "reports/spstowlines.h"
#include "reportsfixture.h"

#include "platform/testing.h"

using namespace Qt::StringLiterals;

// The lines of the warehouse goods list in its modes, made from the layout.
class TestSpstowLines : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void linesOfTheModes()
    {
        reports::testing::FixtureFirm firm;
        QCOMPARE(reports::goodsGroups(firm.goods), (QStringList{u"Крепеж"_s, u"Химия"_s}));
        const QVector<reports::CodedLine> movement =
            reports::goodsLines(firm.goods, reports::ListMode::GoodsMovement, u"Химия"_s);
        QCOMPARE(platform::textsOf(movement),
                 (QStringList{reports::cell(u"Клей универсальный (тюбик 50 мл)", 55) + u"|31-12-2027| 3"_s,
                              reports::cell(u"Краска белая", 55) + u"|00-00-0000| 4"_s}));
        QCOMPARE(movement[0].key, qint64(3));
        QCOMPARE(movement[1].key, qint64(4));
        const QVector<reports::CodedLine> reprice = reports::goodsLines(firm.goods, reports::ListMode::Reprice, QString());
        QCOMPARE(reprice.size(), 4);
        QCOMPARE(reprice[0].text, reports::cell(u"Болт М8", 57) + u"|00-00-0000|   1"_s);
        QCOMPARE(reprice[0].key, qint64(1));
        const QVector<reports::CodedLine> clients = reports::clientLines(reports::readClients(firm.session));
        QCOMPARE(clients[1].text, reports::cell(u"Покупатель Бета", 66) + u"| 2"_s);
        QCOMPARE(clients[1].key, qint64(2));
    }
};

VORNA_TEST(TestSpstowLines)
#include "test_spstowlines.moc"
