#include "shell/commands.h"

#include "deskfixture.h"
#include "shell/password.h"
#include "store/config.h"
#include "store/sessionfiles.h"

#include "platform/launcher.h"
#include "platform/scripteddialogs.h"
#include "platform/testing.h"

#include <QMap>
#include <QTemporaryDir>

#include <algorithm>

using namespace Qt::StringLiterals;
using desk::Text;
using shell::ApplicationKind;

Q_DECLARE_METATYPE(std::optional<shell::ApplicationKind>)
Q_DECLARE_METATYPE(desk::Command)

namespace {

void makeExecutable(const QString &path, bool executable)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("#!/bin/sh\n");
    file.close();
    file.setPermissions(executable ? QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                   : QFile::ReadOwner | QFile::WriteOwner);
}

void expectPasswordQuestions(platform::ScriptedDialogs &dialogs, const platform::InputAnswer &first,
                             const platform::InputAnswer &second)
{
    // Both boxes mask what is typed.
    dialogs.expectInput({.title = u"Введите новый пароль"_s, .text = u"Введите новый пароль"_s, .masked = true}, first);
    dialogs.expectInput({.title = u"Подтвердите новый пароль"_s, .text = u"Подтвердите новый пароль"_s, .masked = true},
                        second);
}

} // namespace

class TestCommands : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        desk::buildTextTable();
        shelltest::registerEveryCommand();
    }

    // The command list as the window folders register it is the README's
    // table: every level in its order, with and without the password.
    void theListIsTheReadmesTable()
    {
        QFile readme(QStringLiteral(VORNA_README));
        QVERIFY(readme.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(readme.readAll());
        const qsizetype section = text.indexOf(u"\n## The command list\n"_s);
        QVERIFY(section >= 0);
        // level -> the rows of its commands: text and what a session without the password sees
        QMap<QString, QList<std::pair<QString, QString>>> levels;
        QStringList order;
        bool inTable = false;
        for (const QString &line : text.mid(section + 1).split(u'\n').mid(1)) {
            if (line.startsWith(u"## "_s))
                break;
            if (line.startsWith(u"|---"_s)) {
                inTable = true;
                continue;
            }
            if (!inTable || !line.startsWith(u"| "_s))
                continue;
            const QStringList cells = line.mid(1).split(u'|');
            QVERIFY2(cells.size() >= 4, qPrintable(line));
            const QString command = cells[0].trimmed();
            const QString level = cells[1].trimmed();
            if (command == desk::kBackItem)
                continue;
            if (!levels.contains(level))
                order << level;
            levels[level].append({command, cells[2].trimmed()});
        }
        QCOMPARE(order.first(), u"top"_s);
        const QList<desk::Command> top = desk::levelCommands(std::nullopt, true);
        for (const QString &level : order) {
            std::optional<desk::Command> group;
            if (level != u"top"_s) {
                for (const desk::Command command : top)
                    if (desk::commandText(command) == level)
                        group = command;
                QVERIFY2(group, qPrintable(level));
            }
            QStringList all;
            QStringList listed;
            for (const auto &[command, withoutPassword] : levels[level]) {
                all << command;
                const bool runs = withoutPassword == u"listed"_s;
                QVERIFY2(runs || withoutPassword == u"not listed"_s || withoutPassword == u"listed, does nothing"_s,
                         qPrintable(command + u": "_s + withoutPassword));
                if (withoutPassword != u"not listed"_s)
                    listed << command;
                const QList<desk::Command> registered = desk::levelCommands(group, true);
                const auto it = std::find_if(registered.begin(), registered.end(), [&](desk::Command c) {
                    return desk::commandText(c) == command;
                });
                QVERIFY2(it != registered.end(), qPrintable(command));
                QCOMPARE(desk::mayRun(desk::registeredCommand(*it)->access, false), runs);
                QVERIFY(desk::commandHandler(*it));
            }
            QCOMPARE(shelltest::texts(desk::levelCommands(group, true)), all);
            QCOMPARE(shelltest::texts(desk::levelCommands(group, false)), listed);
        }
    }

    void preludeOfCommands_data()
    {
        QTest::addColumn<desk::Command>("command");
        QTest::addColumn<int>("printKind"); // -1: none
        QTest::addColumn<bool>("access");   // runs only with the password
        QTest::addColumn<bool>("check");
        QTest::addColumn<bool>("warehouse");
        QTest::newRow("receive goods") << Text::ReceiveGoods << -1 << true << false << true;
        QTest::newRow("issue goods") << Text::IssueGoods << -1 << false << false << true;
        QTest::newRow("invoice-facture") << Text::WriteTaxInvoice << 3 << false << false << false;
        QTest::newRow("duplicate outgoing") << Text::DuplicateOutgoing << 1 << false << false << false;
        QTest::newRow("duplicate incoming") << Text::DuplicateIncoming << 0 << true << false << false;
        QTest::newRow("price list") << Text::MakePriceList << 4 << false << false << true;
        QTest::newRow("goods list") << Text::MakeGoodsList << 5 << true << false << true;
        QTest::newRow("database check") << Text::CheckDatabase << 5 << true << false << false;
        QTest::newRow("edit incoming") << Text::EditIncomingInvoice << -1 << true << true << false;
        QTest::newRow("edit outgoing") << Text::EditOutgoingInvoice << -1 << true << true << false;
        QTest::newRow("totals") << Text::SumUp << -1 << false << true << false;
        QTest::newRow("password change") << Text::ChangePassword << -1 << true << false << false;
    }
    void preludeOfCommands()
    {
        QFETCH(desk::Command, command);
        QFETCH(int, printKind);
        QFETCH(bool, access);
        QFETCH(bool, check);
        QFETCH(bool, warehouse);
        const desk::CommandRegistration *registration = desk::registeredCommand(command);
        QVERIFY(registration && registration->handler);
        const desk::CommandPrelude &prelude = registration->prelude;
        QCOMPARE(prelude.printKind ? store::recordOf(*prelude.printKind) : -1, printKind);
        QCOMPARE(!desk::mayRun(registration->access, false), access);
        QCOMPARE(prelude.archivedInvoiceCheck, check);
        QCOMPARE(prelude.worksInWarehouse, warehouse);
    }

    void filesOfferedInApplications_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<std::optional<ApplicationKind>>("kind");
        QTest::newRow("lower-case vorna") << u"vorna.doc"_s << std::optional<ApplicationKind>();
        QTest::newRow("vorna prefix") << u"vornadesk.htm"_s << std::optional<ApplicationKind>();
        QTest::newRow("capital Vorna") << u"Vorna.doc"_s << std::optional(ApplicationKind::TextDocument);
        QTest::newRow("version before the kind") << u"report.v2.doc"_s << std::optional<ApplicationKind>();
        QTest::newRow("htm") << u"page.htm"_s << std::optional(ApplicationKind::WebPage);
        QTest::newRow("html") << u"Прайс.html"_s << std::optional(ApplicationKind::WebPage);
        QTest::newRow("script") << u"Создать архив.sh"_s << std::optional(ApplicationKind::Script);
        QTest::newRow("Windows program") << u"tool.exe"_s << std::optional<ApplicationKind>();
        QTest::newRow("batch file") << u"old.bat"_s << std::optional<ApplicationKind>();
        QTest::newRow("text") << u"notes.txt"_s << std::optional<ApplicationKind>();
        QTest::newRow("upper-case kind") << u"REPORT.DOC"_s << std::optional<ApplicationKind>();
        QTest::newRow("no kind") << u"README"_s << std::optional<ApplicationKind>();
    }
    void filesOfferedInApplications()
    {
        QFETCH(QString, name);
        QFETCH(std::optional<ApplicationKind>, kind);
        QCOMPARE(shell::offeredDocumentKind(name), kind);
    }

    void applicationsListed()
    {
        QTemporaryDir programs;
        QTemporaryDir work;
        makeExecutable(programs.filePath(u"zeltest"_s), true);
        makeExecutable(programs.filePath(u"zelcount"_s), true);
        makeExecutable(programs.filePath(u"zelturn"_s), false);
        makeExecutable(programs.filePath(u"vornadesk"_s), true);
        for (const QString &name : {u"report.doc"_s, u"Vorna.htm"_s, u"vorna.htm"_s, u"Архив.sh"_s, u"zz.txt"_s})
            makeExecutable(work.filePath(name), false);
        QStringList items;
        for (const shell::Application &application : shell::applications(programs.path(), work.path()))
            items << application.item;
        QCOMPARE(items, (QStringList{u"report.doc"_s, u"Vorna.htm"_s, u"zelcount"_s, u"zeltest"_s, u"Архив.sh"_s}));
    }

    void applicationsStartedWithoutShell_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("access");
        QTest::addColumn<QString>("program");
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("program with access")
            << int(ApplicationKind::Program) << true << u"/opt/v/zeltest"_s << QStringList{u"/Фирма/1"_s};
        QTest::newRow("program without access")
            << int(ApplicationKind::Program) << false << u"/opt/v/zeltest"_s << QStringList{u"/Фирма/"_s};
        QTest::newRow("script") << int(ApplicationKind::Script) << true << u"/bin/sh"_s
                                << QStringList{u"/opt/v/zeltest"_s};
    }
    void applicationsStartedWithoutShell()
    {
        QFETCH(int, kind);
        QFETCH(bool, access);
        QFETCH(QString, program);
        QFETCH(QStringList, arguments);
        desk::SessionState session;
        session.firmName = u"Фирма"_s;
        session.access = access ? desk::Access::Full : desk::Access::Limited;
        platform::ScopedRecordingLauncher launcher;
        shell::startApplication({u"zeltest"_s, u"/opt/v/zeltest"_s, ApplicationKind(kind)}, session, u"/firm"_s);
        QCOMPARE(launcher->starts.size(), 1);
        QCOMPARE(launcher->starts.first().program, program);
        QCOMPARE(launcher->starts.first().arguments, arguments);
        QCOMPARE(launcher->starts.first().workingDirectory, u"/firm"_s);
    }

    void documentsShownToTheOperator()
    {
        QTemporaryDir work;
        makeExecutable(work.filePath(u"report.doc"_s), false);
        makeExecutable(work.filePath(u"page.html"_s), false);
        platform::ScopedRecordingLauncher launcher;
        const desk::SessionState session;
        for (const shell::Application &application : shell::applications(work.path(), work.path()))
            shell::startApplication(application, session, work.path());
        QCOMPARE(launcher->starts.size(), 0);
        QCOMPARE(launcher->openedUrls, QList<QUrl>{QUrl::fromLocalFile(work.filePath(u"page.html"_s))});
        QCOMPARE(launcher->shownFiles.size(), 1);
        QCOMPARE(launcher->shownFiles.first().path, work.filePath(u"report.doc"_s));
        QVERIFY(launcher->shownFiles.first().maximized);
    }

    void emptyArchiveIsDeleted()
    {
        store::testing::Firm firm;
        firm.put(u"vorna/~naklout.vrd"_s, QByteArray());
        QVERIFY(!store::hasArchivedInvoices(firm.paths));
        QVERIFY(!firm.exists(u"vorna/~naklout.vrd"_s));
        QVERIFY(!store::hasArchivedInvoices(firm.paths));
    }

    void archivedInvoicesMergedInFront()
    {
        store::testing::Firm firm;
        const QString archivedLot = shelltest::lotLine(5, 6, 7, 8, 3, 0);
        const QString currentLot = shelltest::lotLine(8, 10, 11, 12, 10, -2);
        firm.put(u"vorna/~Склад 1.1"_s, QStringList{archivedLot});
        firm.put(u"vorna/vorna/Склад 1.1"_s, QStringList{currentLot});
        firm.put(u"vorna/vorna/Склад 2.2"_s, QByteArray());
        const QString archivedLine = u" 1, 1,01-05-2025, 3, 7, 1, 2, 10,0, 0, 0, 20"_s;
        const QString currentLine = u" 1, 2,12-01-2026, 3, 7, 1, 1, 10,0, 0, 0, 20"_s;
        firm.put(u"vorna/~naklout.vrd"_s, QStringList{archivedLine});
        firm.put(u"vorna/naklout.vrd"_s, QStringList{currentLine});
        QVERIFY(store::hasArchivedInvoices(firm.paths));
        store::mergeArchivedInvoices(firm.paths, store::warehouseFiles(firm.paths));
        // The negative remainder stays: this merge does not correct it.
        QCOMPARE(store::readAllLines(firm.path(u"vorna/vorna/Склад 1.1"_s)), (QStringList{archivedLot, currentLot}));
        QCOMPARE(firm.bytes(u"vorna/vorna/Склад 2.2"_s), QByteArray());
        QCOMPARE(store::readAllLines(firm.path(u"vorna/naklout.vrd"_s)), (QStringList{archivedLine, currentLine}));
        QCOMPARE(firm.files(), (QStringList{u"vorna/naklout.vrd"_s, u"vorna/vorna/Склад 1.1"_s, u"vorna/vorna/Склад 2.2"_s}));
    }

    void passwordChange_data()
    {
        QTest::addColumn<bool>("firstGiven");
        QTest::addColumn<QString>("first");
        QTest::addColumn<bool>("secondGiven");
        QTest::addColumn<QString>("second");
        QTest::addColumn<bool>("changed");
        QTest::newRow("both equal") << true << u"новый"_s << true << u"новый"_s << true;
        QTest::newRow("two different answers") << true << u"новый"_s << true << u"новыи"_s << false;
        QTest::newRow("both cancelled") << false << QString() << false << QString() << false;
        QTest::newRow("second cancelled") << true << u"новый"_s << false << QString() << false;
        QTest::newRow("an empty password twice") << true << QString() << true << QString() << true;
    }
    void passwordChange()
    {
        QFETCH(bool, firstGiven);
        QFETCH(QString, first);
        QFETCH(bool, secondGiven);
        QFETCH(QString, second);
        QFETCH(bool, changed);
        shelltest::Desk desk;
        const QStringList before = desk.lines(u"vorna.cnf"_s);
        {
            platform::ScopedDialogs dialogs;
            expectPasswordQuestions(*dialogs, {firstGiven, first}, {secondGiven, second});
            QCOMPARE(shell::changePassword(desk.firm.paths, desk::app().session, nullptr), changed);
        }
        QStringList expected = before;
        if (changed)
            expected[0] = shell::passwordDigest(first);
        QCOMPARE(desk.lines(u"vorna.cnf"_s), expected);
    }

    void configRewriteKeepsTheSessionsFirm()
    {
        shelltest::Desk desk;
        desk.firm.put(u"vorna.cnf"_s, QStringList{u"abcdefghij"_s, u"Другая"_s, u"01-02-2026"_s, u" 5. 2"_s, u" 1"_s});
        QVERIFY(store::rewriteConfig(desk.firm.paths, desk::app().session.firmName,
                                     [](store::Config &config) { config.workingDate = u"12-11-2026"_s; }));
        QCOMPARE(desk.lines(u"vorna.cnf"_s),
                 (QStringList{u"abcdefghij"_s, u"Фирма"_s, u"12-11-2026"_s, u"5. 2"_s, u" 1"_s}));
        desk.firm.put(u"vorna.cnf"_s, QStringList{u"abcdefghij"_s});
        QVERIFY(!store::rewriteConfig(desk.firm.paths, desk::app().session.firmName, [](store::Config &) {}));
        QCOMPARE(desk.lines(u"vorna.cnf"_s), QStringList{u"abcdefghij"_s});
    }
};

VORNA_TEST(TestCommands)
#include "test_commands.moc"
