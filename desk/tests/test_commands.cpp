// The command list without the main window: which commands each level
// offers for the access flag, what the dispatcher does before a handler, and
// the registration of handlers.
#include "desk/commands.h"

#include "desk/texttable.h"

#include "platform/testing.h"

using namespace Qt::StringLiterals;
using desk::Command;
using desk::Text;

Q_DECLARE_METATYPE(desk::Command)

namespace {

QStringList texts(const QList<Command> &commands)
{
    QStringList out;
    for (Command command : commands)
        out << desk::commandText(command);
    return out;
}

} // namespace

class TestCommands : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { desk::buildTextTable(); }

    void groupsOfferWhatTheAccessAllows_data()
    {
        QTest::addColumn<Command>("group");
        QTest::addColumn<bool>("access");
        QTest::addColumn<QStringList>("items");
        QTest::newRow("invoices without password") << Command::Invoices << false << QStringList{u"Сделать дубликат расходной"_s};
        QTest::newRow("totals without password")
            << Command::Totals << false << QStringList{u"Сделать прайс - лист"_s, u"Изготовить ценник"_s};
        QTest::newRow("invoices with password")
            << Command::Invoices << true
            << QStringList{u"Сделать дубликат расходной"_s, u"Сделать дубликат приходной"_s,
                           u"Погасить расходные накладные"_s, u"Погасить приходные накладные"_s,
                           u"Создать список товаров"_s, u"Создать инвентарную накладную"_s,
                           u"Изменить приходную накладную"_s, u"Изменить расходную накладную"_s};
        const QStringList accounting{u"Изменить реквизиты"_s, u"Добавить нового клиента"_s,
                                     u"Изменить реквизиты клиента"_s, u"Выписать счет"_s,
                                     u"Выписать счет-фактуру"_s, u"Выписать платежное поручение"_s,
                                     u"Выписать приходный ордер"_s};
        QTest::newRow("accounting with password") << Command::Accounting << true << accounting;
        QTest::newRow("accounting without password") << Command::Accounting << false << accounting;
        QTest::newRow("no group") << Command::IssueGoods << true << QStringList();
    }
    void groupsOfferWhatTheAccessAllows()
    {
        QFETCH(Command, group);
        QFETCH(bool, access);
        QFETCH(QStringList, items);
        QCOMPARE(texts(desk::groupCommands(group, access)), items);
    }

    void totalsWithPasswordEndWithThePasswordChange()
    {
        const QList<Command> totals = desk::groupCommands(Command::Totals, true);
        QCOMPARE(totals.size(), 18);
        QCOMPARE(textEntry(totals.first()), Text::MakePriceList);
        QCOMPARE(totals.mid(4, 2), (QList<Command>{Command::StockValue, Command::Inventory}));
        QCOMPARE(textEntry(totals.last()), Text::ChangePassword);
    }

    void preludeOfCommands_data()
    {
        QTest::addColumn<Command>("command");
        QTest::addColumn<int>("printKind"); // -1: none
        QTest::addColumn<bool>("access");
        QTest::addColumn<bool>("check");
        QTest::newRow("receive goods") << Command::ReceiveGoods << -1 << true << false;
        QTest::newRow("issue goods") << Command::IssueGoods << -1 << false << false;
        QTest::newRow("invoice-facture") << Command::TaxInvoice << 3 << false << false;
        QTest::newRow("duplicate outgoing") << Command::OutgoingDuplicate << 1 << false << false;
        QTest::newRow("duplicate incoming") << Command::IncomingDuplicate << 0 << false << false;
        QTest::newRow("price list") << Command::PriceList << 4 << false << false;
        QTest::newRow("goods list") << Command::GoodsList << 5 << false << false;
        QTest::newRow("database check") << Command::DatabaseCheck << 5 << false << false;
        QTest::newRow("edit incoming") << Command::EditIncoming << -1 << false << true;
        QTest::newRow("edit outgoing") << Command::EditOutgoing << -1 << false << true;
    }
    void preludeOfCommands()
    {
        QFETCH(Command, command);
        QFETCH(int, printKind);
        QFETCH(bool, access);
        QFETCH(bool, check);
        const desk::CommandPrelude prelude = desk::commandPrelude(command);
        QCOMPARE(prelude.printKind ? store::recordOf(*prelude.printKind) : -1, printKind);
        QCOMPARE(prelude.needsAccess, access);
        QCOMPARE(prelude.archivedInvoiceCheck, check);
    }

    void registrationOfHandlers()
    {
        int runs = 0;
        QVERIFY(desk::registerCommand(Command::GoodsReport, [&](desk::CommandContext &) { ++runs; }));
        QVERIFY(desk::commandHandler(Command::GoodsReport));
        QVERIFY(desk::registerCommand(Command::GoodsReport, {}));
        QVERIFY(!desk::commandHandler(Command::GoodsReport));
        for (Text builtIn : {Text::Accounting, Text::BrowseInvoices, Text::SumUp, Text::Applications, Text::Rest,
                             Text::ChangePassword}) {
            const std::optional<Command> command = desk::commandOfEntry(builtIn);
            QVERIFY(command);
            QVERIFY2(!desk::registerCommand(*command, [&](desk::CommandContext &) { ++runs; }),
                     qPrintable(QString::number(static_cast<int>(builtIn))));
        }
        QVERIFY(!desk::commandHandler(Command::Rest));
        QCOMPARE(runs, 0);
    }
};

VORNA_TEST(TestCommands)
#include "test_commands.moc"
