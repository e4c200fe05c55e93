#include "desk/failure.h"
#include "journals/edits.h"
#include "journalsfixture.h"
#include "platform/testing.h"
#include "store/codec.h"
#include "store/error.h"
#include "store/sessionfiles.h"
#include "store/stock.h"

using namespace journals;
using namespace journalstest;

namespace {

const QString kStock = QStringLiteral("vorna/vorna/Склад.2");
const QString kJournal = QStringLiteral("vorna/naklout.vrd");

// Goods 7: 9 of 10 left in lot 1211, 2 of 5 in lot 1212, and a
// second-series lot -3 after them with nothing left.
QStringList stockLines()
{
    return {QStringLiteral(" 4, 1211,05-11-2026, 1, 7, 8, 10, 11, 12, 10, 9,0, 0, 0, 20"),
            QStringLiteral(" 4, 1212,05-12-2026, 1, 7, 8, 10, 11, 12, 5, 2,0, 0, 0, 20"),
            QStringLiteral(" 4,-3,05-12-2026, 1, 7, 8, 10, 11, 12, 5, 0,0, 0, 0, 20")};
}

// Invoice 13 of 20 May to Иванов (settled), another 13 of that day to
// Петров, and 14 to Иванов.
QStringList journalLines()
{
    return {QStringLiteral(" 3, 13,05-20-2026, 1, 7, 2, 7, 9,05-21-2026, 63, 0, 20"),
            QStringLiteral(" 4, 13,05-20-2026, 1, 8, 2, 1, 5,0, 0, 0, 20"),
            QStringLiteral(" 3, 14,05-21-2026, 1, 7, 2, 1, 9,0, 0, 0, 20")};
}

InvoiceKey invoice13() { return InvoiceKey{13, QStringLiteral("05-20-2026"), 3, 1, 2}; }

void putFirm(const Firm &firm)
{
    putDirectory(firm);
    firm.put(kStock, stockLines());
    firm.put(kJournal, journalLines());
    firm.put("vorna/gashrash.vrd", QStringList{" 13,05-20-2026, 3,05-21-2026, 63", " 13,05-20-2026, 4,05-21-2026, 2",
                                               " 14,05-21-2026, 3,05-21-2026, 1"});
}

store::StockLot lot(double number, double received, double remaining)
{
    store::StockLot l;
    l.number = number;
    l.goods = 7;
    l.received = received;
    l.remaining = remaining;
    return l;
}

store::JournalLine line(double number, double quantity)
{
    store::JournalLine l;
    l.number = number;
    l.goods = 7;
    l.quantity = quantity;
    return l;
}

// Invoice 13 to Иванов on two lines with Петров's line between them; the
// lots of goods 7 take its 7 back (5 of 5, 10 of 10, 3 not returned), and
// the incoming invoice 1211 has a second lot at the end of the file.
void putEditFirm(const Firm &firm)
{
    putFirm(firm);
    firm.put(kJournal, QStringList{journalLines()[0], journalLines()[1],
                                   QStringLiteral(" 3, 13,05-20-2026, 1, 8, 2, 1, 5,05-21-2026, 63, 0, 20"),
                                   journalLines()[2]});
    firm.put(kStock, stockLines() << QStringLiteral(" 4, 1211,05-11-2026, 1, 8, 2, 3, 3, 3, 5, 5,0, 0, 0, 20"));
}

const InvoiceKey kIncoming1211{1211, QStringLiteral("05-11-2026"), 4, 1, 2};

// The messages of the protocol log, without their date and time.
QStringList protocolMessages(const Firm &firm)
{
    QStringList messages;
    for (const QString &line : store::fromCp1251(firm.bytes("protokol.txt")).split(QStringLiteral("\r\n"),
                                                                                   Qt::SkipEmptyParts))
        messages << line.mid(19);
    return messages;
}

const QStringList kEditFiles{"vorna/izm.vrd", "vorna/wwod1.vrd", "vorna/n.bak", "vorna/s.bak", "2"};

} // namespace

namespace {

// The operator reads what the start-up did in the session's language: in
// Russian the store's own words (the protocol log's), in Ukrainian and
// Belarusian the same facts (number, date, warehouse, files) in theirs.
void verifyToldInEveryLanguage(const store::EditRecovery &recovery, const QString &russian)
{
    QCOMPARE(recovery.message, russian);
    QCOMPARE(desk::editRecoveryText(recovery, 0), russian);
    for (int language : {1, 2}) {
        const QString told = desk::editRecoveryText(recovery, language);
        QVERIFY2(told != russian, qPrintable(told));
        for (const QString &fact : {recovery.number, recovery.date, recovery.warehouse, recovery.files})
            QVERIFY2(told.contains(fact), qPrintable(told + u" / " + fact));
    }
}

} // namespace

class TestEdits : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void giveBackRule_data()
    {
        QTest::addColumn<QVector<store::StockLot>>("lots");
        QTest::addColumn<double>("invoiceNumber");
        QTest::addColumn<double>("quantity");
        QTest::addColumn<QVector<double>>("remaining");
        QTest::addColumn<double>("unreturned");
        QTest::newRow("7 over 9/10 and 2/5 fills both, 3 left")
            << QVector<store::StockLot>{lot(1, 10, 9), lot(2, 5, 2)} << 13.0 << 7.0 << QVector<double>{10, 5} << 3.0;
        QTest::newRow("the last lot first") << QVector<store::StockLot>{lot(1, 10, 5), lot(2, 5, 2)} << 13.0 << 2.0
                                            << QVector<double>{5, 4} << 0.0;
        QTest::newRow("lots of the other series take nothing")
            << QVector<store::StockLot>{lot(1, 10, 5), lot(-3, 5, 0)} << 13.0 << 4.0 << QVector<double>{9, 0} << 0.0;
        QTest::newRow("a second-series invoice fills only its own lots")
            << QVector<store::StockLot>{lot(1, 10, 5), lot(-3, 5, 0)} << -2.0 << 6.0 << QVector<double>{5, 5} << 1.0;
        QTest::newRow("fractions stay exact") << QVector<store::StockLot>{lot(1, 1, 0.1)} << 13.0 << 0.2
                                              << QVector<double>{0.3} << 0.0;
    }
    void giveBackRule()
    {
        QFETCH(QVector<store::StockLot>, lots);
        QFETCH(double, invoiceNumber);
        QFETCH(double, quantity);
        QFETCH(QVector<double>, remaining);
        QFETCH(double, unreturned);
        const QVector<Unreturned> left = giveBack(lots, {line(invoiceNumber, quantity)});
        QVector<double> after;
        for (const store::StockLot &l : lots)
            after << l.remaining;
        QCOMPARE(after, remaining);
        QCOMPARE(left.isEmpty() ? 0.0 : left.first().quantity, unreturned);
    }

    // Only Иванов's invoice 13 goes; Петров's of the same number and day
    // stays; the quantities are back in the lots of its series.
    void deleteOutgoingInvoice()
    {
        Firm firm;
        putFirm(firm);
        const QByteArray settlements = firm.bytes("vorna/gashrash.vrd");
        const Outcome o = deleteOutgoing(firm.paths, Directory::load(firm.paths), invoice13());
        QVERIFY(o.done());
        QCOMPARE(firm.bytes(kJournal), crlf({journalLines()[1], journalLines()[2]}));
        QCOMPARE(firm.bytes(kStock), crlf({" 4, 1211,05-11-2026, 1, 7, 8, 10, 11, 12, 10, 10,0, 0, 0, 20",
                                           " 4, 1212,05-12-2026, 1, 7, 8, 10, 11, 12, 5, 5,0, 0, 0, 20",
                                           stockLines()[2]}));
        QCOMPARE(o.unreturned.size(), 1);
        QCOMPARE(o.unreturned.first().goods, 7);
        QCOMPARE(o.unreturned.first().quantity, 3.0);
        QCOMPARE(firm.bytes("vorna/gashrash.vrd"), settlements);
        store::GoodsTable goods;
        store::GoodsRecord nails;
        nails.name = QStringLiteral("Гвозди");
        nails.code = 7;
        goods.add(nails);
        QVERIFY(unreturnedText(o.unreturned, goods, 0).endsWith(QStringLiteral("\nГвозди - 3")));
        QVERIFY(!firm.exists("vorna/n.bak"));
        QVERIFY(!firm.exists("vorna/wwod1.vrd"));
        // The change leaves no temporary and no commit record behind.
        for (const QString &file : firm.files())
            QVERIFY2(!file.endsWith(".chg") && !file.endsWith("vorna.commit"), qPrintable(file));
    }

    void openOutgoingEditFiles()
    {
        Firm firm;
        putFirm(firm);
        const QByteArray journal = firm.bytes(kJournal);
        const QByteArray stock = firm.bytes(kStock);
        const Outcome o = openOutgoingEdit(firm.paths, Directory::load(firm.paths), invoice13());
        QVERIFY(o.done());
        QCOMPARE(o.warehouseFile, QStringLiteral("Склад.2"));
        QCOMPARE(firm.bytes("vorna/n.bak"), journal);
        QCOMPARE(firm.bytes("vorna/s.bak"), crlf({"Склад.2"}) + stock);
        QCOMPARE(firm.bytes("vorna/wwod1.vrd"), crlf({journalLines()[0]}));
        QCOMPARE(firm.bytes(kJournal), crlf({journalLines()[1], journalLines()[2]}));
        QVERIFY(firm.bytes(kStock).contains(" 10, 10,0,"));
    }

    // Refusals change nothing.
    void refusals_data()
    {
        QTest::addColumn<QStringList>("journal");
        QTest::addColumn<int>("refusal");
        QTest::newRow("an internal invoice")
            << QStringList{" 3, 13,05-20-2026, 1, 7, 2, 7, 9,-1, 0, 0, 20"} << int(Refusal::Internal);
        QTest::newRow("gone since the list was made") << QStringList{journalLines()[1]} << int(Refusal::Gone);
    }
    void refusals()
    {
        QFETCH(QStringList, journal);
        QFETCH(int, refusal);
        Firm firm;
        putFirm(firm);
        firm.put(kJournal, journal);
        const QStringList before = firm.files();
        const QByteArray journalBytes = firm.bytes(kJournal);
        const QByteArray stockBytes = firm.bytes(kStock);
        const Directory directory = Directory::load(firm.paths);
        for (auto act : {&deleteOutgoing, &openOutgoingEdit, &unsettleOutgoing}) {
            const Outcome o = act(firm.paths, directory, invoice13());
            QCOMPARE(int(o.refusal), refusal);
            QCOMPARE(firm.bytes(kJournal), journalBytes);
            QCOMPARE(firm.bytes(kStock), stockBytes);
            QCOMPARE(firm.files(), before);
        }
        QCOMPARE(refusalText(Refusal::Internal, 0),
                 QStringLiteral("Это ВНУТРЕННЯЯ накладная. Редактирование невозможно."));
    }

    void unsettleOutgoingInvoice()
    {
        Firm firm;
        putFirm(firm);
        QVERIFY(unsettleOutgoing(firm.paths, Directory::load(firm.paths), invoice13()).done());
        QCOMPARE(firm.bytes(kJournal), crlf({" 3, 13,05-20-2026, 1, 7, 2, 7, 9,0, 0, 0, 20", journalLines()[1],
                                             journalLines()[2]}));
        QCOMPARE(firm.bytes("vorna/gashrash.vrd"),
                 crlf({" 13,05-20-2026, 4,05-21-2026, 2", " 14,05-21-2026, 3,05-21-2026, 1"}));
    }

    void incomingInvoice()
    {
        Firm firm;
        putFirm(firm);
        firm.put(kStock, QStringList{" 4, 1211,05-11-2026, 1, 7, 8, 10, 11, 12, 10, 10,05-12-2026, 80, 0, 20",
                                     " 5, 7,05-11-2026, 1, 7, 8, 10, 11, 12, 1, 1,0, 0, 0, 20",
                                     " 4, 1211,05-11-2026, 1, 8, 2, 3, 3, 3, 5, 5,05-12-2026, 0, 0, 20"});
        firm.put("vorna/gashprih.vrd", QStringList{" 1211,05-11-2026, 4,05-12-2026, 80"});
        const InvoiceKey key{1211, QStringLiteral("05-11-2026"), 4, 1, 2};
        QVERIFY(unsettleIncoming(firm.paths, "Склад.2", key).done());
        QCOMPARE(firm.bytes(kStock), crlf({" 4, 1211,05-11-2026, 1, 7, 8, 10, 11, 12, 10, 10,0, 0, 0, 20",
                                           " 5, 7,05-11-2026, 1, 7, 8, 10, 11, 12, 1, 1,0, 0, 0, 20",
                                           " 4, 1211,05-11-2026, 1, 8, 2, 3, 3, 3, 5, 5,0, 0, 0, 20"}));
        QCOMPARE(firm.bytes("vorna/gashprih.vrd"), QByteArray());

        const Outcome edit = openIncomingEdit(firm.paths, "Склад.2", key);
        QVERIFY(edit.done());
        QCOMPARE(edit.lots.size(), 2);
        QCOMPARE(firm.bytes("2"), crlf({" 4, 1211,05-11-2026, 1, 7, 8, 10, 11, 12, 10, 10,0, 0, 0, 20",
                                        " 4, 1211,05-11-2026, 1, 8, 2, 3, 3, 3, 5, 5,0, 0, 0, 20"}));
        QCOMPARE(firm.bytes(kStock), crlf({" 5, 7,05-11-2026, 1, 7, 8, 10, 11, 12, 1, 1,0, 0, 0, 20"}));
    }

    void deleteIncomingInvoice()
    {
        Firm firm;
        putFirm(firm);
        const QByteArray before = firm.bytes(kStock);
        // Lot 1212 was issued from: refused, nothing changes.
        const InvoiceKey issued{1212, QStringLiteral("05-12-2026"), 4, 1, 2};
        QCOMPARE(int(deleteIncoming(firm.paths, "Склад.2", issued).refusal), int(Refusal::PartlyIssued));
        QCOMPARE(firm.bytes(kStock), before);
        QVERIFY(refusalText(Refusal::PartlyIssued, 0).endsWith(QStringLiteral("\nСделать это сейчас ?")));
        firm.put(kStock, QStringList{stockLines()[0], " 4, 1212,05-12-2026, 1, 7, 8, 10, 11, 12, 5, 5,0, 0, 0, 20"});
        QVERIFY(deleteIncoming(firm.paths, "Склад.2", issued).done());
        QCOMPARE(firm.bytes(kStock), crlf({stockLines()[0]}));
        QVERIFY(!firm.exists("2"));
    }
    // A crash during an edit: the next start puts the invoice back exactly
    // as it stood, lines or lots at their places among the others', the
    // lots that took its goods back as they were; whatever became of the
    // working file the window used, and the edit's files go.
    void interruptedEditIsPutBack_data()
    {
        QTest::addColumn<bool>("outgoing");
        QTest::addColumn<QString>("workingFile");
        QTest::addColumn<QByteArray>("workingBytes"); // what the crash left; empty: as the browser wrote it
        QTest::addColumn<bool>("workingFileGoes");
        QTest::addColumn<QString>("told");
        const QString outgoingTold = QStringLiteral("Правка накладной № 13 от 20-05-2026 была прервана; накладная "
                                                    "возвращена в журнал как была, ее товар снова снят со склада Склад.2.");
        const QString incomingTold = QStringLiteral("Правка приходной накладной № 1211 от 11-05-2026 была прервана; "
                                                    "накладная возвращена на склад Склад.2 как была.");
        QTest::newRow("outgoing, just taken out") << true << "vorna/wwod1.vrd" << QByteArray() << false << outgoingTold;
        QTest::newRow("outgoing, its lines half written")
            << true << "vorna/wwod1.vrd" << QByteArray(" 3, 13,05-20-2026, 1, 7, 2, 9") << false << outgoingTold;
        QTest::newRow("outgoing, its lines gone") << true << "vorna/wwod1.vrd" << QByteArray() << true << outgoingTold;
        QTest::newRow("incoming, just taken out") << false << "2" << QByteArray() << false << incomingTold;
        QTest::newRow("incoming, its lots half written")
            << false << "2" << QByteArray(" 4, 1211,05-11-2026, 1, 7, 8, 10, 11, 12, 10, 1") << false << incomingTold;
        QTest::newRow("incoming, its lots gone") << false << "2" << QByteArray() << true << incomingTold;
    }
    void interruptedEditIsPutBack()
    {
        QFETCH(bool, outgoing);
        QFETCH(QString, workingFile);
        QFETCH(QByteArray, workingBytes);
        QFETCH(bool, workingFileGoes);
        QFETCH(QString, told);
        Firm firm;
        putEditFirm(firm);
        const QByteArray journal = firm.bytes(kJournal);
        const QByteArray stock = firm.bytes(kStock);
        const Outcome taken = outgoing ? openOutgoingEdit(firm.paths, Directory::load(firm.paths), invoice13())
                                       : openIncomingEdit(firm.paths, "Склад.2", kIncoming1211);
        QVERIFY(taken.done());
        QVERIFY(firm.bytes(outgoing ? kJournal : kStock) != (outgoing ? journal : stock));
        if (!workingBytes.isEmpty())
            firm.put(workingFile, workingBytes);
        if (workingFileGoes)
            QVERIFY(QFile::remove(firm.path(workingFile)));

        verifyToldInEveryLanguage(store::restoreInterruptedEdit(firm.paths), told);
        QCOMPARE(firm.bytes(kJournal), journal);
        QCOMPARE(firm.bytes(kStock), stock);
        for (const QString &file : kEditFiles)
            QVERIFY2(!firm.exists(file), qPrintable(file));
        QCOMPARE(protocolMessages(firm), QStringList{u' ' + told});
        // The next start finds nothing more to do.
        QVERIFY(!store::restoreInterruptedEdit(firm.paths).found());
    }

    // Records taken side by side, with others after them: each comes back
    // at its own place, not among the following invoice's.
    void interruptedEditOfRecordsSideBySide_data()
    {
        QTest::addColumn<bool>("outgoing");
        QTest::newRow("outgoing invoice 13 between 12 and 14") << true;
        QTest::newRow("incoming invoice 1211 before 1212") << false;
    }
    void interruptedEditOfRecordsSideBySide()
    {
        QFETCH(bool, outgoing);
        Firm firm;
        putFirm(firm);
        firm.put(kJournal, QStringList{QStringLiteral(" 3, 12,05-19-2026, 1, 7, 2, 1, 9,0, 0, 0, 20"),
                                       journalLines()[0],
                                       QStringLiteral(" 3, 13,05-20-2026, 1, 8, 2, 1, 5,05-21-2026, 63, 0, 20"),
                                       journalLines()[2],
                                       QStringLiteral(" 3, 14,05-21-2026, 1, 8, 2, 2, 5,0, 0, 0, 20")});
        firm.put(kStock, QStringList{stockLines()[0],
                                     QStringLiteral(" 4, 1211,05-11-2026, 1, 8, 2, 3, 3, 3, 5, 5,0, 0, 0, 20"),
                                     stockLines()[1], stockLines()[2]});
        const QByteArray journal = firm.bytes(kJournal);
        const QByteArray stock = firm.bytes(kStock);
        const Outcome taken = outgoing ? openOutgoingEdit(firm.paths, Directory::load(firm.paths), invoice13())
                                       : openIncomingEdit(firm.paths, "Склад.2", kIncoming1211);
        QVERIFY(taken.done());
        QVERIFY(store::restoreInterruptedEdit(firm.paths).found());
        QCOMPARE(firm.bytes(kJournal), journal);
        QCOMPARE(firm.bytes(kStock), stock);
        for (const QString &file : kEditFiles)
            QVERIFY2(!firm.exists(file), qPrintable(file));
    }

    // An edit left without posting, twice over: every file as it was before
    // the edit, byte for byte. Invoice 13's 7 pieces fit back into lots
    // 9/10 and 2/5 only in part; a settlement made during the edit goes with
    // the rest of the journal, which the backup holds as it was.
    void leftEditPutsEveryFileBack_data()
    {
        QTest::addColumn<bool>("outgoing");
        QTest::addColumn<bool>("settledMeanwhile");
        QTest::newRow("outgoing") << true << false;
        QTest::newRow("outgoing, invoice 14 settled meanwhile") << true << true;
        QTest::newRow("incoming") << false << false;
    }
    void leftEditPutsEveryFileBack()
    {
        QFETCH(bool, outgoing);
        QFETCH(bool, settledMeanwhile);
        Firm firm;
        putEditFirm(firm);
        const QMap<QString, QByteArray> before = firm.snapshot();
        for (int round = 0; round < 2; ++round) {
            const Outcome taken = outgoing ? openOutgoingEdit(firm.paths, Directory::load(firm.paths), invoice13())
                                           : openIncomingEdit(firm.paths, "Склад.2", kIncoming1211);
            QVERIFY(taken.done());
            QCOMPARE(!taken.unreturned.isEmpty(), outgoing);
            if (settledMeanwhile) {
                QStringList journal = firm.lines(kJournal);
                journal.last() = QStringLiteral(" 3, 14,05-21-2026, 1, 7, 2, 1, 9,05-22-2026, 9, 0, 20");
                firm.put(kJournal, journal);
            }
            store::leaveEdit(firm.paths, QStringLiteral("Склад.2"));
            QCOMPARE(firm.snapshot(), before);
        }
    }

    // Without its backups an outgoing edit comes back from its record; an
    // incoming edit without a record (an older program's) gets its lots at
    // the end of the warehouse; a damaged backup changes nothing.
    void leftEditWithoutItsUsualFiles_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::newRow("outgoing, backups gone") << "backups gone";
        QTest::newRow("incoming, record gone") << "record gone";
        QTest::newRow("outgoing, stock backup without a name") << "damaged backup";
    }
    void leftEditWithoutItsUsualFiles()
    {
        QFETCH(QString, fault);
        Firm firm;
        putEditFirm(firm);
        const QByteArray journal = firm.bytes(kJournal);
        const QByteArray stock = firm.bytes(kStock);
        if (fault == u"record gone") {
            QVERIFY(openIncomingEdit(firm.paths, "Склад.2", kIncoming1211).done());
            QVERIFY(QFile::remove(firm.path("vorna/izm.vrd")));
            store::leaveEdit(firm.paths, QStringLiteral("Склад.2"));
            const QStringList lots = firm.lines(kStock);
            QCOMPARE(lots, (QStringList{stockLines()[1], stockLines()[2], stockLines()[0],
                                        QStringLiteral(" 4, 1211,05-11-2026, 1, 8, 2, 3, 3, 3, 5, 5,0, 0, 0, 20")}));
        } else {
            QVERIFY(openOutgoingEdit(firm.paths, Directory::load(firm.paths), invoice13()).done());
            if (fault == u"backups gone") {
                QVERIFY(QFile::remove(firm.path("vorna/n.bak")));
                QVERIFY(QFile::remove(firm.path("vorna/s.bak")));
                store::leaveEdit(firm.paths);
                QCOMPARE(firm.bytes(kJournal), journal);
                QCOMPARE(firm.bytes(kStock), stock);
            } else {
                firm.put("vorna/s.bak", QByteArray("\r\n"));
                const QMap<QString, QByteArray> during = firm.snapshot();
                QVERIFY_THROWS_EXCEPTION(store::StoreError, store::leaveEdit(firm.paths));
                QCOMPARE(firm.snapshot(), during);
                return;
            }
        }
        for (const QString &file : kEditFiles)
            QVERIFY2(!firm.exists(file), qPrintable(file));
    }

    // What happened to the files after the edit began, and a second edit.
    void interruptedEditAfterOtherChanges()
    {
        Firm firm;
        putEditFirm(firm);
        const QByteArray journal = firm.bytes(kJournal);
        QVERIFY(openOutgoingEdit(firm.paths, Directory::load(firm.paths), invoice13()).done());
        // While it is open no other edit begins, and nothing changes.
        const QByteArray stockDuringEdit = firm.bytes(kStock);
        QCOMPARE(int(openIncomingEdit(firm.paths, "Склад.2", kIncoming1211).refusal), int(Refusal::EditOpen));
        QCOMPARE(int(openOutgoingEdit(firm.paths, Directory::load(firm.paths),
                                      InvoiceKey{14, QStringLiteral("05-21-2026"), 3, 1, 2})
                         .refusal),
                 int(Refusal::EditOpen));
        QCOMPARE(firm.bytes(kStock), stockDuringEdit);
        QVERIFY(!firm.exists("2"));
        // Lot 1212 took 3 back (2 -> 5) and 2 of them were sold since: it
        // gives back the 3 it took. Lot 1211 is as the edit left it.
        QStringList stock = stockLines();
        stock[1] = QStringLiteral(" 4, 1212,05-12-2026, 1, 7, 8, 10, 11, 12, 5, 3,0, 0, 0, 20");
        stock[0] = QStringLiteral(" 4, 1211,05-11-2026, 1, 7, 8, 10, 11, 12, 10, 10,0, 0, 0, 20");
        firm.put(kStock, stock << QStringLiteral(" 4, 1211,05-11-2026, 1, 8, 2, 3, 3, 3, 5, 5,0, 0, 0, 20"));
        const store::EditRecovery missed = store::restoreInterruptedEdit(firm.paths);
        QVERIFY(missed.message.startsWith(QStringLiteral("Правка накладной № 13")));
        verifyToldInEveryLanguage(missed, missed.message);
        QCOMPARE(firm.bytes(kJournal), journal);
        QCOMPARE(firm.bytes(kStock),
                 crlf({stockLines()[0], QStringLiteral(" 4, 1212,05-12-2026, 1, 7, 8, 10, 11, 12, 5, 0,0, 0, 0, 20"),
                       stockLines()[2], QStringLiteral(" 4, 1211,05-11-2026, 1, 8, 2, 3, 3, 3, 5, 5,0, 0, 0, 20")}));
    }

    // An invoice that is in its file again is not put there twice, nor
    // into a warehouse that is gone: nothing changes, and the operator
    // learns where its copy is.
    void interruptedEditThatCannotBePutBack_data()
    {
        QTest::addColumn<bool>("warehouseGone"); // else the invoice is back in it
        QTest::addColumn<QString>("told");
        QTest::newRow("back in its file")
            << false
            << QStringLiteral("Прерванная правка накладной № 1211 от 11-05-2026 не восстановлена: накладная уже есть "
                              "в файле vorna/vorna/Склад.2. Ничего не изменено; копия накладной в файлах: "
                              "vorna/izm.vrd, 2.");
        QTest::newRow("warehouse gone")
            << true
            << QStringLiteral("Прерванная правка накладной № 1211 от 11-05-2026 не восстановлена: склада Склад.2 "
                              "больше нет. Ничего не изменено; копия накладной в файлах: vorna/izm.vrd, 2.");
    }
    void interruptedEditThatCannotBePutBack()
    {
        QFETCH(bool, warehouseGone);
        QFETCH(QString, told);
        Firm firm;
        putEditFirm(firm);
        const QByteArray journal = firm.bytes(kJournal);
        QVERIFY(openIncomingEdit(firm.paths, "Склад.2", kIncoming1211).done());
        if (warehouseGone)
            QVERIFY(QFile::remove(firm.path(kStock)));
        else
            firm.put(kStock, stockLines());
        QStringList before = firm.files();
        verifyToldInEveryLanguage(store::restoreInterruptedEdit(firm.paths), told);
        QCOMPARE(firm.exists(kStock), !warehouseGone);
        if (!warehouseGone)
            QCOMPARE(firm.bytes(kStock), crlf(stockLines()));
        QCOMPARE(firm.bytes(kJournal), journal);
        QStringList after = before << QStringLiteral("protokol.txt");
        after.sort();
        QCOMPARE(firm.files(), after);
    }
};

VORNA_TEST(TestEdits)
#include "test_edits.moc"
