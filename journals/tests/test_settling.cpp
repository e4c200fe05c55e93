#include "journals/settling.h"
#include "sheets/testing.h"
#include "journalsfixture.h"
#include "platform/testing.h"

using namespace journals;
using namespace journalstest;

namespace {

const QString kJournal = QStringLiteral("vorna/naklout.vrd");
const QString kLog = QStringLiteral("vorna/gashrash.vrd");
const QString kWorkingDate = QStringLiteral("05-25-2026");

// Invoice 13 to Иванов: total 100, 30 paid; Петров's 13 of the same day
// (total 5); a transfer; Иванов's settled invoice 12.
QStringList journal()
{
    return {QStringLiteral(" 3, 13,05-20-2026, 1, 7, 2, 6, 10,0, 30, 0, 20"),
            QStringLiteral(" 3, 13,05-20-2026, 1, 8, 2, 4, 10,0, 0, 0, 20"),
            QStringLiteral(" 4, 13,05-20-2026, 1, 8, 2, 1, 5,0, 0, 0, 20"),
            QStringLiteral(" 6, 2,05-21-2026, 1, 8, 2, 1, 5,-1, 0, 0, 20"),
            QStringLiteral(" 3, 12,05-19-2026, 2, 8, 2, 1, 5,05-19-2026, 0, 0, 20"),
            QStringLiteral(" 3, 14,05-22-2026, 2, 8, 2, 2, 5,0, 0, 0, 20")};
}

SettlingKey invoice13() { return SettlingKey{13, QStringLiteral("05-20-2026"), QStringLiteral("Склад.2"), 3}; }

desk::Period whole()
{
    desk::Period p;
    p.month = QStringLiteral("00");
    return p;
}

} // namespace

class TestSettling : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void listLines()
    {
        Firm firm;
        putDirectory(firm);
        firm.put(kJournal, journal());
        const Directory directory = Directory::load(firm.paths);
        const SettlingList all =
            settlingList(firm.paths, directory, Side::Outgoing, {}, 2, whole(), u' ', true, 0);
        const QString blanks15(15, u' ');
        QCOMPARE(textsOf(all.lines),
                 (QStringList{" 13    |20-05-2026|Иванов                  |Наличные           |Склад.2" + blanks15,
                              " 13    |20-05-2026|Петров                  |Наличные           |Склад.2" + blanks15,
                              " 12    +19-05-2026|Иванов                  |Безнал             |Склад.2" + blanks15,
                              " 14    |22-05-2026|Иванов                  |Безнал             |Склад.2" + blanks15}));
        // The two invoices 13 of one day are told apart by their client.
        QCOMPARE(all.lines[0].key->client, 3);
        QCOMPARE(all.lines[1].key->client, 4);
        QVERIFY(all.lines[2].key->settled);
        QCOMPARE(all.lines[2].key->date, QStringLiteral("05-19-2026"));
        QCOMPARE(all.lines[3].key->warehouseFile, QStringLiteral("Склад.2"));
        const SettlingList open = settlingList(firm.paths, directory, Side::Outgoing, {}, 0, whole(), u' ', false, 0);
        QCOMPARE(open.lines.size(), 3);
        QVERIFY(!textsOf(open.lines).join(u'\n').contains(u'+'));
        QCOMPARE(settlingCaption(Side::Outgoing, 0), QStringLiteral("Гашение расходных накладных"));
    }

    void incomingList()
    {
        Firm firm;
        putDirectory(firm);
        firm.put("vorna/vorna/Склад.2", QStringList{" 4, 1211,05-11-2026, 1, 7, 8, 10, 11, 12, 10, 10,0, 20, 0, 20",
                                                    " 6, 2,05-11-2026, 1, 7, 8, 10, 11, 12, 1, 1,-1, 0, 0, 20"});
        const SettlingList list = settlingList(firm.paths, Directory::load(firm.paths), Side::Incoming, {"Склад.2"}, 0,
                                               whole(), u' ', true, 0);
        QCOMPARE(textsOf(list.lines), QStringList{" 1211  |11-05-2026|Петров                  |Наличные           |Склад.2"
                                                  + QString(10, u' ')});
        const auto key = list.lines.first().key;
        QVERIFY(key);
        QCOMPARE(key->warehouseFile, QStringLiteral("Склад.2"));
        QCOMPARE(key->client, 4);
        const Account a = readAccount(firm.paths, Side::Incoming, *key, 0);
        QCOMPARE(a.total, store::Money::fromKopecks(8000));
        QCOMPARE(a.paid, store::Money::fromKopecks(2000));
        QCOMPARE(applyPayment(firm.paths, Side::Incoming, *key, store::Money::fromKopecks(1000), kWorkingDate, 0).kind,
                 Payment::Part);
        QCOMPARE(firm.bytes("vorna/vorna/Склад.2"),
                 crlf({" 4, 1211,05-11-2026, 1, 7, 8, 10, 11, 12, 10, 10,0, 30, 0, 20",
                       " 6, 2,05-11-2026, 1, 7, 8, 10, 11, 12, 1, 1,-1, 0, 0, 20"}));
        QCOMPARE(firm.bytes("vorna/gashprih.vrd"), crlf({" 1211,05-11-2026, 4,05-25-2026, 10"}));
    }

    void proposalAndPrompt()
    {
        Firm firm;
        putDirectory(firm);
        firm.put(kJournal, journal());
        const Account a = readAccount(firm.paths, Side::Outgoing, invoice13(), 0);
        QCOMPARE(a.total, store::Money::fromKopecks(10000));
        QCOMPARE(a.paid, store::Money::fromKopecks(3000));
        QCOMPARE(paymentProposal(a.rest(), 0), QStringLiteral("70.00"));
        const QString line = " 13    |20-05-2026|Иванов                  |Наличные           |Склад.2";
        QCOMPARE(paymentPrompt(Side::Outgoing, line, a, 0),
                 QStringLiteral("Накладная №13    |20-05-2026\nПокупатель  :\nИванов                  \n"
                                "Основание   :Наличные       \nСумма       :100.00\nОплачено    :30.00\n"
                                "Остаток     :70.00\n\nУкажите выплаченную сумму..."));
    }

    // The Part's three payments on a rest of 70, and the rest of 9.54 paid
    // with 90.46 that a binary comparison would leave open.
    void payments_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<qint64>("paid");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<QByteArray>("log");
        QTest::addColumn<qint64>("surplus");
        const QStringList others = journal().mid(2);
        QTest::newRow("70 pays it off")
            << journal() << qint64(7000) << int(Payment::PaidOff)
            << (QStringList{" 3, 13,05-20-2026, 1, 7, 2, 6, 10,05-25-2026, 0, 0, 20",
                            " 3, 13,05-20-2026, 1, 8, 2, 4, 10,05-25-2026, 0, 0, 20"} + others)
            << crlf({" 13,05-20-2026, 3,05-25-2026, 70"}) << qint64(0);
        QTest::newRow("20 is a part payment")
            << journal() << qint64(2000) << int(Payment::Part)
            << (QStringList{" 3, 13,05-20-2026, 1, 7, 2, 6, 10,0, 50, 0, 20",
                            " 3, 13,05-20-2026, 1, 8, 2, 4, 10,0, 0, 0, 20"} + others)
            << crlf({" 13,05-20-2026, 3,05-25-2026, 20"}) << qint64(0);
        QTest::newRow("150 settles, logs 70, leaves 80")
            << journal() << qint64(15000) << int(Payment::Overpaid)
            << (QStringList{" 3, 13,05-20-2026, 1, 7, 2, 6, 10,05-25-2026, 0, 0, 20",
                            " 3, 13,05-20-2026, 1, 8, 2, 4, 10,05-25-2026, 0, 0, 20"} + others)
            << crlf({" 13,05-20-2026, 3,05-25-2026, 70"}) << qint64(8000);
        QTest::newRow("90.46 after 9.54 settles")
            << QStringList{" 3, 13,05-20-2026, 1, 7, 2, 1, 100,0, 9.54, 0, 20"} << qint64(9046) << int(Payment::PaidOff)
            << QStringList{" 3, 13,05-20-2026, 1, 7, 2, 1, 100,05-25-2026, 0, 0, 20"}
            << crlf({" 13,05-20-2026, 3,05-25-2026, 90.46"}) << qint64(0);
        QTest::newRow("a zero part payment changes nothing")
            << journal() << qint64(0) << int(Payment::Part) << journal() << QByteArray() << qint64(0);
    }
    void payments()
    {
        QFETCH(QStringList, lines);
        QFETCH(qint64, paid);
        QFETCH(int, kind);
        QFETCH(QStringList, after);
        QFETCH(QByteArray, log);
        QFETCH(qint64, surplus);
        Firm firm;
        putDirectory(firm);
        firm.put(kJournal, lines);
        const Payment p = applyPayment(firm.paths, Side::Outgoing, invoice13(), store::Money::fromKopecks(paid),
                                       kWorkingDate, 0);
        QCOMPARE(int(p.kind), kind);
        QCOMPARE(p.surplus, store::Money::fromKopecks(surplus));
        QCOMPARE(firm.bytes(kJournal), crlf(after));
        QCOMPARE(firm.bytes(kLog), log);
    }

    // A settled invoice keeps its settlement date; the payment is all surplus.
    void settledUnchanged()
    {
        Firm firm;
        putDirectory(firm);
        firm.put(kJournal, journal());
        const SettlingKey key{12, QStringLiteral("05-19-2026"), QStringLiteral("Склад.2"), 3};
        const Payment p = applyPayment(firm.paths, Side::Outgoing, key, store::Money::fromKopecks(500), kWorkingDate, 0);
        QCOMPARE(int(p.kind), int(Payment::AlreadySettled));
        QCOMPARE(p.surplus, store::Money::fromKopecks(500));
        QCOMPARE(firm.bytes(kJournal), crlf(journal()));
        QVERIFY(!firm.exists(kLog));
        const SettlingKey gone{99, QStringLiteral("05-19-2026"), QStringLiteral("Склад.2"), 3};
        QCOMPARE(int(applyPayment(firm.paths, Side::Outgoing, gone, store::Money(), kWorkingDate, 0).kind),
                 int(Payment::Gone));
    }

    void nextInvoiceOfClient()
    {
        auto line = [](double number, qint64 client, bool settled) {
            return SettlingLine{QString(), SettlingKey{number, QStringLiteral("05-20-2026"), QString(), client, settled}};
        };
        QVector<SettlingLine> lines{line(13, 3, true), line(13, 4, false), line(14, 3, false)};
        QCOMPARE(nextUnsettledOfClient(lines, 3), 2);
        lines[2] = markedSettled(lines[2]);
        QCOMPARE(nextUnsettledOfClient(lines, 3), -1);
        QCOMPARE(nextUnsettledOfClient(lines, 5), -1);
        QCOMPARE(noMoreInvoicesText(store::Money::fromKopecks(8000), 0),
                 QStringLiteral("Больше непогашенных накладных этого клиента нет.\nОстаток = 80.00"));
    }

    void typedPayments_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<qint64>("kopecks"); // -1: refused
        QTest::newRow("comma") << "12,5" << qint64(1250);
        QTest::newRow("point") << "70.00" << qint64(7000);
        QTest::newRow("negative") << "-5" << qint64(-1);
        QTest::newRow("no number") << "семьдесят" << qint64(-1);
        QTest::newRow("empty") << " " << qint64(-1);
    }
    void typedPayments()
    {
        QFETCH(QString, typed);
        QFETCH(qint64, kopecks);
        const PaymentAnswer a = readPayment(typed, 0);
        QCOMPARE(a.amount ? a.amount->kopecks : -1, kopecks);
        QCOMPARE(a.error.isEmpty(), kopecks >= 0);
    }

    // Paid before any log: the unexplained part is one "??-??-????" line.
    void history()
    {
        Firm firm;
        putDirectory(firm);
        firm.put(kJournal, journal());
        firm.put(kLog, QStringList{" 13,05-20-2026, 3,05-21-2026, 10", " 13,05-20-2026, 4,05-21-2026, 5",
                                   " 13,05-20-2026, 3,05-21-2026, 0"});
        const QString line = " 13    |20-05-2026|Иванов                  |Наличные           |Склад.2";
        const Account a = readAccount(firm.paths, Side::Outgoing, invoice13(), 0);
        const SettlingLine shown{line + QString(15, u' '),
                                 SettlingKey{13, QStringLiteral("05-20-2026"), QStringLiteral("Склад.2"), 3}};
        QCOMPARE(settlementHistory(firm.paths, Side::Outgoing, shown, a, 0),
                 (QStringList{
                     "Накладная N13     от 20-05-2026",
                     "Покупатель     :Иванов                  ",
                     "Основание      :Наличные       ",
                     QString(35, u'-'),
                     " N п/п |Дата      |Сумма          |",
                     QString(35, u'-'),
                     "       |?\?-?\?-?\?\?\?|          20.00|",
                     "     1 |21-05-2026|          10.00|",
                     QString(35, u'-'),
                     "Итого по накладной   -        100.00|",
                     "Итого выплачено      -         30.00|",
                     "Итого остаток        -         70.00|",
                 }));
    }

    // The history's table from the same rows: the unexplained part without a
    // day, each logged payment with its day, the three totals, the paid one
    // summing the rows.
    void historyTable()
    {
        Firm firm;
        putDirectory(firm);
        firm.put(kJournal, journal());
        firm.put(kLog, QStringList{" 13,05-20-2026, 3,05-21-2026, 10", " 13,05-20-2026, 3,05-22-2026, 5"});
        const QString line = " 13    |20-05-2026|Иванов                  |Наличные           |Склад.2";
        const Account a = readAccount(firm.paths, Side::Outgoing, invoice13(), 0);
        const SettlingLine shown{line + QString(15, u' '),
                                 SettlingKey{13, QStringLiteral("05-20-2026"), QStringLiteral("Склад.2"), 3}};
        const documents::PrintedDocument d = printedSettlementHistory(firm.paths, Side::Outgoing, shown, a, 0);
        QCOMPARE(d.lines, settlementHistory(firm.paths, Side::Outgoing, shown, a, 0));
        const sheets::Table &t = d.table;
        QCOMPARE(t.title, QStringLiteral("Накладная 13 от 20-05-2026"));
        QCOMPARE(t.notes, (QStringList{"Покупатель : Иванов", "Основание : Наличные"}));
        QCOMPARE(t.rows.size(), 3);
        QVERIFY(t.rows[0][1].isBlank());
        QCOMPARE(t.rows[2][1].date, QDate(2026, 5, 22));
        QCOMPARE(t.totals.size(), 3);
        QVERIFY(t.totals[1][2].sumsColumn);
        QCOMPARE(t.totals[1][2].number, a.paid.value());
        const auto printed = [](const sheets::Cell &cell, qsizetype, sheets::Kind kind) {
            return cell.holds == sheets::Cell::Holds::Date ? cell.date.toString(QStringLiteral("dd-MM-yyyy")) : sheets::cellText(cell, kind);
        };
        const QString differ = sheets::testing::renderingsDiffer(t, d.lines, printed);
        QVERIFY2(differ.isEmpty(), qPrintable(differ));
    }

    // A number longer than the list's cell is printed whole in the history.
    void historyOfALongNumber()
    {
        Firm firm;
        putDirectory(firm);
        firm.put(kJournal, journal());
        const Account a = readAccount(firm.paths, Side::Outgoing, invoice13(), 0);
        const SettlingLine shown{QStringLiteral(" 123456|20-05-2026|Иванов                  |Наличные           |Склад.2"),
                                 SettlingKey{12345678, QStringLiteral("05-20-2026"), QStringLiteral("Склад.2"), 3}};
        QCOMPARE(settlementHistory(firm.paths, Side::Outgoing, shown, a, 0).first(),
                 QStringLiteral("Накладная N12345678 от 20-05-2026"));
    }
};

VORNA_TEST(TestSettling)
#include "test_settling.moc"
