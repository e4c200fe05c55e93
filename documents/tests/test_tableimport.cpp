#include "documents/tableimport.h"
#include "platform/testing.h"
#include "store/testing/firm.h"

using namespace documents;

namespace {

sheets::CandidateLine row(int number, const QString &name, const QString &maker, double quantity)
{
    sheets::CandidateLine c;
    c.row = number;
    c.name = name;
    c.maker = maker;
    c.quantity = quantity;
    return c;
}

} // namespace

class TestTableImport : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Name and maker first; a name alone is the goods of that name, as the card takes it; the rest are new,
    // and a new goods named on two rows is one goods.
    void goodsOfEachRow()
    {
        store::testing::Firm firm;
        firm.goods({store::testing::goodsRecord(4, QStringLiteral("Мыло"), QStringLiteral("Хозторг")),
                    store::testing::goodsRecord(5, QStringLiteral("Мыло"), QStringLiteral("Дуру")),
                    store::testing::goodsRecord(6, QStringLiteral("Соль"))});
        store::GoodsTable goods = store::loadGoodsTable(firm.paths.catalogue());
        sheets::Candidates candidates;
        candidates.lines = {row(2, QStringLiteral("Мыло"), QStringLiteral("дуру"), 1),
                            row(3, QStringLiteral("Мыло"), QStringLiteral("Невский"), 2),
                            row(4, QStringLiteral("Чай, зелёный"), QString(), 3),
                            row(6, QStringLiteral("Чай, зелёный"), QString(), 4)};
        candidates.bad = {{5, QStringLiteral("нет наименования")}};
        ImportPlan plan = planImport(DocumentKind::Incoming, candidates, goods, QStringLiteral("Чай"), {});
        QCOMPARE(plan.lines.size(), 4);
        QCOMPARE(goods.rows[plan.lines[0].goodsRow].code, 5);
        QCOMPARE(goods.rows[plan.lines[1].goodsRow].code, 4);
        QCOMPARE(plan.newGoodsCount(), 2);
        QCOMPARE(badRowTexts(plan.bad), QStringList{"строка 5: нет наименования"});

        addNewGoods(firm.paths, goods, plan);
        QCOMPARE(plan.lines[2].goodsRow, plan.lines[3].goodsRow);
        const store::GoodsRecord &tea = goods.rows[plan.lines[2].goodsRow];
        QCOMPARE(tea.code, 7);
        QCOMPARE(tea.name, QStringLiteral("Чай. зелёный"));
        QCOMPARE(tea.group, QStringLiteral("Чай"));
        const store::GoodsTable reread = store::loadGoodsTable(firm.paths.catalogue());
        QCOMPARE(reread.rows.size(), 4);
        QCOMPARE(reread.maxCode, 7);

        // An outgoing invoice brings no goods in and takes no more than the stock: every row is named.
        candidates.lines.append(row(7, QStringLiteral("Перец"), QString(), 1));
        const ImportPlan outgoing = planImport(DocumentKind::Outgoing, candidates, goods, QString(), {});
        QVERIFY(outgoing.lines.isEmpty());
        QCOMPARE(badRowTexts(outgoing.bad),
                 (QStringList{"строка 2: товара «Мыло» на складе 0, а нужно 1", "строка 3: товара «Мыло» на складе 0, а нужно 2",
                              "строка 4: товара «Чай. зелёный» на складе 0, а нужно 3", "строка 5: нет наименования",
                              "строка 6: товара «Чай. зелёный» на складе 0, а нужно 4", "строка 7: товара «Перец» нет в каталоге"}));
    }
};

VORNA_TEST(TestTableImport)
#include "test_tableimport.moc"
