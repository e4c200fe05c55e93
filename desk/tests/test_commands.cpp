// The command registry without the main window: a level lists what is
// registered in it by position and access, a place is one command's, a
// registration again replaces the earlier one, a stand-in handler comes and goes.
#include "desk/commands.h"

#include "desk/testing.h"
#include "desk/texttable.h"

#include "platform/testing.h"

using namespace Qt::StringLiterals;
using desk::Command;
using desk::CommandAccess;
using desk::Text;

Q_DECLARE_METATYPE(desk::CommandAccess)

namespace {

// A group of the test's own, of texts no command uses.
constexpr Text kGroup = Text::Firm;

desk::CommandHandler counting(int &runs)
{
    return [&runs](desk::CommandContext &) { ++runs; };
}

} // namespace

class TestCommands : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        desk::buildTextTable();
        QVERIFY(desk::registerCommand({.command = kGroup, .place = {.position = 10}}));
        // Registered out of list order: the positions order the level.
        QVERIFY(desk::registerCommand({.command = Text::Specify, .place = {kGroup, 30}}));
        QVERIFY(desk::registerCommand(
            {.command = Text::Total, .place = {kGroup, 10}, .access = CommandAccess::Password}));
        QVERIFY(desk::registerCommand(
            {.command = Text::Data, .place = {kGroup, 20}, .access = CommandAccess::ListedToAll}));
    }

    void levelsListByPositionForTheAccess()
    {
        QCOMPARE(desk::levelCommands(kGroup, true), (QList<Command>{Text::Total, Text::Data, Text::Specify}));
        QCOMPARE(desk::levelCommands(kGroup, false), (QList<Command>{Text::Data, Text::Specify}));
        QCOMPARE(desk::levelCommands(std::nullopt, false), QList<Command>{kGroup});
        QCOMPARE(desk::levelCommands(Text::Specify, true), QList<Command>());
        QCOMPARE(desk::commandText(Text::Specify), u"Укажите"_s);
    }

    void accessToRun_data()
    {
        QTest::addColumn<CommandAccess>("access");
        QTest::addColumn<bool>("withPassword");
        QTest::addColumn<bool>("withoutPassword");
        QTest::newRow("everyone") << CommandAccess::Everyone << true << true;
        QTest::newRow("password") << CommandAccess::Password << true << false;
        QTest::newRow("listed to all") << CommandAccess::ListedToAll << true << false;
    }
    void accessToRun()
    {
        QFETCH(CommandAccess, access);
        QFETCH(bool, withPassword);
        QFETCH(bool, withoutPassword);
        QCOMPARE(desk::mayRun(access, true), withPassword);
        QCOMPARE(desk::mayRun(access, false), withoutPassword);
    }

    void aPlaceIsOneCommands()
    {
        int runs = 0;
        QVERIFY(!desk::registerCommand({.command = Text::Sum, .place = {kGroup, 20}, .handler = counting(runs)}));
        QVERIFY(!desk::registeredCommand(Text::Sum));
        // The same position in another level is free.
        QVERIFY(desk::registerCommand({.command = Text::Sum, .place = {.position = 20}, .handler = counting(runs)}));
        QCOMPARE(desk::levelCommands(std::nullopt, true), (QList<Command>{kGroup, Text::Sum}));
        QCOMPARE(desk::levelCommands(kGroup, true).size(), 3);
    }

    void aCommandRegisteredAgainIsReplaced()
    {
        int runs = 0;
        QVERIFY(desk::registerCommand({.command = Text::Print,
                                       .place = {kGroup, 40},
                                       .prelude = {.printKind = store::PrintKind::Report}}));
        QVERIFY(!desk::commandHandler(Text::Print));
        // Its own place again, with another prelude and a handler.
        QVERIFY(desk::registerCommand({.command = Text::Print,
                                       .place = {kGroup, 40},
                                       .prelude = {.archivedInvoiceCheck = true},
                                       .handler = counting(runs)}));
        QVERIFY(!desk::commandPrelude(Text::Print).printKind);
        QVERIFY(desk::commandPrelude(Text::Print).archivedInvoiceCheck);
        QCOMPARE(desk::levelCommands(kGroup, true).count(Text::Print), 1);
        // Moved to another place, it leaves the first one free.
        QVERIFY(desk::registerCommand({.command = Text::Print, .place = {kGroup, 50}, .handler = counting(runs)}));
        QVERIFY(desk::registerCommand({.command = Text::Install, .place = {kGroup, 40}}));
        QCOMPARE(desk::levelCommands(kGroup, true).mid(3),
                 (QList<Command>{Text::Install, Text::Print}));
        QCOMPARE(runs, 0);
    }

    void aStandInHandlerComesAndGoes()
    {
        int own = 0;
        int standIn = 0;
        QVERIFY(desk::registerCommand({.command = Text::Code, .place = {kGroup, 60}, .handler = counting(own)}));
        desk::testing::FakeCommandContext context;
        desk::CommandHandler kept = desk::replaceHandler(Text::Code, counting(standIn));
        (*desk::commandHandler(Text::Code))(context);
        desk::replaceHandler(Text::Code, std::move(kept));
        (*desk::commandHandler(Text::Code))(context);
        QCOMPARE(standIn, 1);
        QCOMPARE(own, 1);
        // No stand-in for a command nobody registered, nor a prelude.
        QVERIFY(!desk::replaceHandler(Text::After, counting(standIn)));
        QVERIFY(!desk::registeredCommand(Text::After));
        QVERIFY(!desk::commandHandler(Text::After));
        QVERIFY(!desk::commandPrelude(Text::After).worksInWarehouse);
    }
};

VORNA_TEST(TestCommands)
#include "test_commands.moc"
