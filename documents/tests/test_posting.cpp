#include "documents/posting.h"
#include "platform/testing.h"
#include "store/changeset.h"
#include "store/device.h"
#include "store/error.h"
#include "store/testing/firm.h"

using namespace documents;
using store::testing::crlf;
using namespace Qt::StringLiterals;

namespace {

const QString kStock = QStringLiteral("vorna/vorna/Основной.2");
const QString kShop = QStringLiteral("vorna/vorna/Магазин.3");
const QString kJournal = QStringLiteral("vorna/naklout.vrd");
const QString kConfig = QStringLiteral("vorna.cnf");
const QString kEdited = QStringLiteral("vorna/wwod1.vrd");
const QString kJournalBackup = QStringLiteral("vorna/n.bak");
const QString kStockBackup = QStringLiteral("vorna/s.bak");
const QString kIncomingEdit = QStringLiteral("2");
const QString kEditRecord = QStringLiteral("vorna/izm.vrd");
const QString kIncomingLog = QStringLiteral("vorna/gashprih.vrd");

QStringList config(const QString &counter)
{
    return {QStringLiteral("pppppppppp"), QStringLiteral("Фирма"), QStringLiteral("12-11-2026"), counter,
            QStringLiteral(" 0")};
}

store::GoodsTable goods()
{
    store::GoodsTable table;
    store::GoodsRecord nails;
    nails.code = 7;
    nails.name = QStringLiteral("Гвозди");
    nails.nds = 20;
    table.add(nails);
    store::GoodsRecord paint;
    paint.code = 8;
    paint.name = QStringLiteral("Краска");
    paint.ak = 5;
    table.add(paint);
    return table;
}

DocumentLine line(qint64 code, double quantity, double price)
{
    DocumentLine l;
    l.code = code;
    l.unit = QStringLiteral("шт.");
    l.quantity = quantity;
    l.price = price;
    return l;
}

Document outgoing(double number, QVector<DocumentLine> lines)
{
    Document d;
    d.kind = DocumentKind::Outgoing;
    d.firmName = QStringLiteral("Фирма");
    d.warehouseFile = QStringLiteral("Основной.2");
    d.partyEntry = QStringLiteral("Иванов,3");
    d.basisEntry = QStringLiteral("Наличные, 1");
    d.number = DocumentNumber::of(number);
    d.date = QDate(2026, 12, 11);
    d.lines = std::move(lines);
    return d;
}

const QString kLot7 = QStringLiteral(" 4, 1211,12-11-2026, 1, 7, 8, 10, 11, 12, 10, 10,0, 0, 0, 20");

// A firm with one lot of 10 nails in the main warehouse and a document of
// five of them: an outgoing invoice, a transfer to the shop, or an incoming
// invoice.
struct PostingFirm {
    store::testing::Firm firm;
    Document doc;
    explicit PostingFirm(DocumentKind kind)
    {
        firm.put(kConfig, config(QStringLiteral(" 12. 5")));
        firm.put(QStringLiteral("vorna/klient.vrd"), QStringList{QStringLiteral("Магазин.3, 6")});
        firm.put(kStock, QStringList{kLot7});
        firm.put(kShop, QByteArray());
        firm.put(kJournal, QByteArray());
        doc = outgoing(13, {line(7, 5, 10)});
        doc.kind = kind;
        if (kind == DocumentKind::Transfer) {
            doc.partyEntry = QStringLiteral("Основной.2, 5");
            doc.receivingFile = QStringLiteral("Магазин.3");
        } else if (kind == DocumentKind::Incoming) {
            doc.partyEntry = QStringLiteral("Поставщик, 4");
            doc.number = DocumentNumber::of(77);
        }
    }
    Posting post() const
    {
        switch (doc.kind) {
        case DocumentKind::Transfer: return documents::postTransfer(firm.paths, doc, goods(), u' ');
        case DocumentKind::Incoming: return documents::postIncoming(firm.paths, doc, goods());
        default: return postOutgoing(firm.paths, doc, goods(), u' ');
        }
    }
};

// What a recovery writes to the protocol is no part of the data.
QMap<QString, QByteArray> withoutProtocol(QMap<QString, QByteArray> files)
{
    files.remove(QStringLiteral("protokol.txt"));
    return files;
}

} // namespace

class TestPosting : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Item 8 is the price after the discount in the money format.
    void journalPrice_data()
    {
        QTest::addColumn<double>("price");
        QTest::addColumn<double>("discount");
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("line");
        QTest::newRow("10 at 10 %") << 10.0 << 10.0 << 0 << " 3, 13,12-11-2026, 1, 7, 2, 5, 9,0, 0, 0, 20";
        QTest::newRow("9.99 at 10 %") << 9.99 << 10.0 << 0 << " 3, 13,12-11-2026, 1, 7, 2, 5, 8.99,0, 0, 0, 20";
        QTest::newRow("9.99 at 10 % in Belarusian") << 9.99 << 10.0 << 2
                                                    << " 3, 13,12-11-2026, 1, 7, 2, 5, 9,0, 0, 0, 20";
    }
    void journalPrice()
    {
        QFETCH(double, price);
        QFETCH(double, discount);
        Document d = outgoing(13, {line(7, 5, price)});
        d.discount = discount;
        QFETCH(int, language);
        d.language = language;
        const QVector<store::JournalLine> lines = outgoingJournalLines(d, goods());
        QCOMPARE(lines.size(), 1);
        QTEST(store::journalLineText(lines.first()), "line");
    }

    // A new invoice: its line appended, the quantity taken from the lot, the
    // counter of its series raised.
    void postNewInvoice_data()
    {
        QTest::addColumn<QString>("counter");
        QTest::addColumn<double>("number");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("journalLine");
        QTest::addColumn<QString>("lot");
        QTest::addColumn<QString>("counterAfter");
        QTest::newRow("main series 12/5")
            << " 12. 5" << 13.0 << " " << " 3, 13,12-11-2026, 1, 7, 2, 5, 9,0, 0, 0, 20"
            << " 4, 1211,12-11-2026, 1, 7, 8, 10, 11, 12, 10, 5,0, 0, 0, 20" << " 13. 5";
        QTest::newRow("second series 12/10")
            << " 12. 10" << -11.0 << "-" << " 3,-11,12-11-2026, 1, 7, 2, 5, 9,0, 0, 0, 20"
            << " 4,-1211,12-11-2026, 1, 7, 8, 10, 11, 12, 10, 5,0, 0, 0, 20" << " 12. 11";
        QTest::newRow("main series 12/0")
            << " 12. 0" << 13.0 << "0" << " 3, 13,12-11-2026, 1, 7, 2, 5, 9,0, 0, 0, 20"
            << " 4, 1211,12-11-2026, 1, 7, 8, 10, 11, 12, 10, 5,0, 0, 0, 20" << " 13. 0";
    }
    void postNewInvoice()
    {
        QFETCH(QString, counter);
        QFETCH(double, number);
        QFETCH(QString, mode);
        QFETCH(QString, lot);
        store::testing::Firm firm;
        firm.put(kConfig, config(counter));
        // The lot is of the series the mode shows.
        QString stockLot = kLot7;
        if (mode == u"-")
            stockLot.replace(QStringLiteral(" 1211,"), QStringLiteral("-1211,"));
        firm.put(kStock, QStringList{stockLot});
        const QString earlier = QStringLiteral(" 2, 12,12-10-2026, 1, 8, 2, 1, 4,0, 0, 5, 0");
        firm.put(kJournal, QStringList{earlier});
        Document d = outgoing(number, {line(7, 5, 10)});
        d.discount = 10;
        const Posting posting = postOutgoing(firm.paths, d, goods(), mode.at(0));
        QVERIFY2(posting.posted(), qPrintable(posting.refusal));
        QFETCH(QString, journalLine);
        QFETCH(QString, counterAfter);
        QCOMPARE(firm.bytes(kJournal), crlf({earlier, journalLine}));
        QCOMPARE(firm.bytes(kStock), crlf({lot}));
        QCOMPARE(firm.bytes(kConfig), crlf(config(counterAfter)));
    }

    // 10 on the invoice, 4 left in the warehouse (sold meanwhile): nothing
    // is written and the operator is told which goods.
    void stockIsCheckedAtPosting()
    {
        store::testing::Firm firm;
        firm.put(kConfig, config(QStringLiteral(" 12. 5")));
        firm.put(kStock, QStringList{QStringLiteral(" 4, 1211,12-11-2026, 1, 7, 8, 10, 11, 12, 10, 4,0, 0, 0, 20")});
        firm.put(kJournal, QByteArray());
        const auto before = firm.snapshot();
        const Posting posting = postOutgoing(firm.paths, outgoing(13, {line(7, 10, 10)}), goods(), u' ');
        QVERIFY(!posting.posted());
        QVERIFY2(posting.refusal.contains(QStringLiteral("Гвозди (есть 4, нужно 10)")), qPrintable(posting.refusal));
        QCOMPARE(firm.snapshot(), before);
        // The same check a window can make before it asks.
        QCOMPARE(shortGoods(firm.path(kStock), {{7, 10}, {8, 0}}, u' ', goods()),
                 QStringList{QStringLiteral("Гвозди (есть 4, нужно 10)")});
        QVERIFY(shortGoods(firm.path(kStock), {{7, 4}}, u' ', goods()).isEmpty());
    }

    void partyWithoutCodeIsRefused_data()
    {
        QTest::addColumn<QString>("party");
        QTest::addColumn<QString>("basis");
        QTest::newRow("client typed without a code") << "Иванов" << "Наличные, 1";
        QTest::newRow("basis typed without a code") << "Иванов,3" << "Наличные";
    }
    void partyWithoutCodeIsRefused()
    {
        store::testing::Firm firm;
        firm.put(kConfig, config(QStringLiteral(" 12. 5")));
        firm.put(kStock, QStringList{kLot7});
        const auto before = firm.snapshot();
        Document d = outgoing(13, {line(7, 5, 10)});
        QFETCH(QString, party);
        QFETCH(QString, basis);
        d.partyEntry = party;
        d.basisEntry = basis;
        QVERIFY(!postOutgoing(firm.paths, d, goods(), u' ').posted());
        d.kind = DocumentKind::Transfer;
        d.receivingFile = QStringLiteral("Магазин.3");
        QVERIFY(!documents::postTransfer(firm.paths, d, goods(), u' ').posted());
        d.kind = DocumentKind::Incoming;
        QVERIFY(!documents::postIncoming(firm.paths, d, goods()).posted());
        QCOMPARE(firm.snapshot(), before);
    }

    // The counter lives in vorna.cnf with the password's digest: a damaged
    // file (a value broken by a comma, values missing) refuses the posting,
    // naming the file, and nothing is written.
    void damagedConfigRefusesPosting_data()
    {
        QTest::addColumn<QStringList>("configLines");
        QTest::newRow("a comma in the firm name")
            << QStringList{"pppppppppp", "Фирма, Альфа", "12-11-2026", " 12. 5", " 0"};
        QTest::newRow("three values") << QStringList{"pppppppppp", "Фирма", "12-11-2026"};
    }
    void damagedConfigRefusesPosting()
    {
        QFETCH(QStringList, configLines);
        store::testing::Firm firm;
        firm.put(kConfig, configLines);
        firm.put(kStock, QStringList{kLot7});
        firm.put(kJournal, QByteArray());
        const auto before = firm.snapshot();
        Document d = outgoing(13, {line(7, 5, 10)});
        QVERIFY_THROWS_EXCEPTION(store::MalformedFile, postOutgoing(firm.paths, d, goods(), u' '));
        d.kind = DocumentKind::Transfer;
        d.receivingFile = QStringLiteral("Магазин.3");
        QVERIFY_THROWS_EXCEPTION(store::MalformedFile, documents::postTransfer(firm.paths, d, goods(), u' '));
        QCOMPARE(firm.snapshot(), before);
    }

    // The same guard refuses a document with nothing chosen and a transfer
    // to the sending warehouse itself.
    void nothingToPostIsRefused()
    {
        store::testing::Firm firm;
        firm.put(kConfig, config(QStringLiteral(" 12. 5")));
        firm.put(kStock, QStringList{kLot7});
        const auto before = firm.snapshot();
        QVERIFY(!postOutgoing(firm.paths, outgoing(13, {line(7, 0, 10)}), goods(), u' ').posted());
        Document d = outgoing(13, {line(7, 1, 10)});
        d.kind = DocumentKind::Transfer;
        d.receivingFile = d.warehouseFile;
        QVERIFY(!documents::postTransfer(firm.paths, d, goods(), u' ').posted());
        QCOMPARE(firm.snapshot(), before);
    }

    // Invoice 5 taken out for editing goes back before invoice 8, with its
    // posted date and settlement; the counter stays; the edit files go.
    void postEditedInvoice()
    {
        store::testing::Firm firm;
        firm.put(kConfig, config(QStringLiteral(" 8. 0")));
        const QString three = QStringLiteral(" 3, 3,12-01-2026, 1, 8, 2, 1, 4,0, 0, 5, 0");
        const QString eight = QStringLiteral(" 3, 8,12-05-2026, 1, 8, 2, 1, 4,0, 0, 5, 0");
        firm.put(kJournal, QStringList{three, eight});
        // The browser gave the 5 back to the lot: 10 remaining.
        firm.put(kStock, QStringList{kLot7});
        firm.put(kEdited, QStringList{QStringLiteral(" 3, 5,12-02-2026, 1, 7, 2, 5, 9,12-03-2026, 45, 0, 20")});
        firm.put(kJournalBackup, QStringList{three, QStringLiteral("old"), eight});
        firm.put(kStockBackup, QStringList{QStringLiteral("Основной.2"), QStringLiteral("old")});
        firm.put(kEditRecord, QStringList{QStringLiteral("record")});
        const EditedInvoice edit = beginOutgoingEdit(firm.paths, u' ');
        QCOMPARE(edit.warehouseFile, QStringLiteral("Основной.2"));
        QCOMPARE(edit.lines.size(), 1);
        // The main window has another warehouse selected meanwhile.
        Document d = outgoing(5, {line(7, 6, 10)});
        d.warehouseFile = QStringLiteral("Магазин.3");
        d.editing = true;
        const Posting posting = postOutgoing(firm.paths, d, goods(), u' ', &edit);
        QVERIFY2(posting.posted(), qPrintable(posting.refusal));
        QCOMPARE(firm.bytes(kJournal),
                 crlf({three, QStringLiteral(" 3, 5,12-02-2026, 1, 7, 2, 6, 10,12-03-2026, 45, 0, 20"), eight}));
        QCOMPARE(firm.bytes(kStock),
                 crlf({QStringLiteral(" 4, 1211,12-11-2026, 1, 7, 8, 10, 11, 12, 10, 4,0, 0, 0, 20")}));
        QCOMPARE(firm.bytes(kConfig), crlf(config(QStringLiteral(" 8. 0"))));
        QVERIFY(!firm.exists(kEdited));
        QVERIFY(!firm.exists(kJournalBackup));
        QVERIFY(!firm.exists(kStockBackup));
        QVERIFY(!firm.exists(kEditRecord));
        QVERIFY(!firm.exists(QStringLiteral("vorna/vorna/Магазин.3")));
    }

    // Number 0 on 11 December is 1211; a back-dated invoice goes to the end
    // of the file with its own date.
    void postIncoming()
    {
        store::testing::Firm firm;
        const QString older = QStringLiteral(" 4, 1,12-10-2026, 1, 8, 1, 2, 2, 2, 1, 1,0, 0, 5, 0");
        firm.put(kStock, QStringList{older});
        Document d = outgoing(0, {});
        d.kind = DocumentKind::Incoming;
        d.partyEntry = QStringLiteral("Поставщик, 4");
        d.date = QDate(2026, 12, 11);
        DocumentLine l = line(7, 10, 8);
        l.price1 = 10;
        l.price2 = 11;
        l.price3 = 12;
        d.lines = {l};
        QVERIFY(documents::postIncoming(firm.paths, d, goods()).posted());
        d.date = QDate(2026, 12, 1);
        d.number = DocumentNumber::of(77);
        QVERIFY(documents::postIncoming(firm.paths, d, goods()).posted());
        QCOMPARE(firm.bytes(kStock), crlf({older, kLot7,
                                           QStringLiteral(" 4, 77,12-01-2026, 1, 7, 8, 10, 11, 12, 10, 10,0, 0, 0, 20")}));
        // The same supplier, number and date once more is told before posting.
        QVERIFY(incomingInvoiceExists(firm.path(kStock), 4, 1211, QStringLiteral("12-11-2026")));
        QVERIFY(!incomingInvoiceExists(firm.path(kStock), 5, 1211, QStringLiteral("12-11-2026")));
        QVERIFY(!incomingInvoiceExists(firm.path(kStock), 4, 1211, QStringLiteral("12-12-2026")));
    }

    // A stock file of several megabytes is read in pieces side by side: the
    // invoice is found on its first line, its last and in between; a line
    // that is no plain lot anywhere (a quoted text, a number with an
    // exponent) has the whole file read as every reader of lots reads it,
    // and a damaged one is told with its line.
    void duplicateInALargeStockFile_data()
    {
        QTest::addColumn<int>("at");        // the line of the line below (0: none)
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("exists");
        QTest::addColumn<bool>("damaged");
        const QString lot = kLot7;
        QTest::newRow("none") << 0 << QString() << false << false;
        QTest::newRow("first line") << 1 << lot << true << false;
        QTest::newRow("in between") << 30001 << lot << true << false;
        QTest::newRow("last line") << 60001 << lot << true << false;
        QTest::newRow("another supplier's") << 60001 << QStringLiteral(" 5, 1211,12-11-2026, 1, 7, 8, 10, 11, 12, 10, 10,0, 0, 0, 20") << false << false;
        QTest::newRow("quoted date, read by the reader") << 45000 << QStringLiteral(" 4, 1211,\"12-11-2026\", 1, 7, 8, 10, 11, 12, 10, 10,0, 0, 0, 20") << true << false;
        QTest::newRow("exponent, read by the reader") << 59000 << QStringLiteral(" 4, 1211e0,12-11-2026, 1, 7, 8, 10, 11, 12, 10, 10,0, 0, 0, 20") << true << false;
        QTest::newRow("exponent elsewhere, not the invoice") << 59000 << QStringLiteral(" 4, 9e0,12-11-2026, 1, 7, 8, 10, 11, 12, 10, 10,0, 0, 0, 20") << false << false;
        QTest::newRow("damaged in the last piece") << 59000 << QStringLiteral(" 4, 1211,12-11-2026, 1, 7") << false << true;
    }
    void duplicateInALargeStockFile()
    {
        QFETCH(int, at);
        QFETCH(QString, line);
        QFETCH(bool, exists);
        QFETCH(bool, damaged);
        QStringList lines;
        for (int i = 0; i < 60000; ++i)
            lines << QStringLiteral(" 9, %1,11-%2-2026, 1, %3, 8, 10, 11, 12, 10, 4,0, 0, 0, 20").arg(i + 1).arg(i % 28 + 1, 2, 10, QLatin1Char('0')).arg(i % 500 + 1);
        if (at > 0)
            lines.insert(at - 1, line);
        store::testing::Firm firm;
        firm.put(kStock, lines);
        QVERIFY(firm.bytes(kStock).size() > 3 << 20);
        try {
            QCOMPARE(incomingInvoiceExists(firm.path(kStock), 4, 1211, QStringLiteral("12-11-2026")), exists);
            QVERIFY(!damaged);
        } catch (const store::StoreError &e) {
            QVERIFY2(damaged, qPrintable(e.message()));
            QVERIFY2(e.message().contains(QString::number(at)), qPrintable(e.message()));
        }
    }

    // Lines of the invoice with one item of an odd form, in a file of
    // several pieces: the answer (or the damage told) is the one every
    // reader of lots gives.
    void duplicateAnsweredAsTheReaderReads_data()
    {
        QTest::addColumn<QString>("line");
        const QString tail = QStringLiteral(", 1, 7, 8, 10, 11, 12, 10, 10,0, 0, 0, 20");
        for (const char *number : {"1211", " 1211 ", "\t1211", "+1211", "1211.", "1211.0", "-1211", "12 11", "1211-",
                                   "--1211", "1.2.1", "+", "-", ".", "1234567890123456", "123456789012345", "1211e0",
                                   "0x4bb", ""})
            QTest::addRow("number \"%s\"", number) << u" 4,"_s + QLatin1String(number) + u",12-11-2026"_s + tail;
        QTest::newRow("blank date") << u" 4, 1211, 12-11-2026 "_s + tail;
        QTest::newRow("quote in the settlement") << u" 4, 1211,12-11-2026, 1, 7, 8, 10, 11, 12, 10, 10,\"0\", 0, 0, 20"_s;
        QTest::newRow("sixteen items") << u" 4, 1211,12-11-2026"_s + tail + u", 1"_s;
        QTest::newRow("fourteen items") << u" 4, 1211,12-11-2026, 1, 7, 8, 10, 11, 12, 10, 10,0, 0, 0"_s;
        QTest::newRow("a control character") << u" 4, 1211,12-11-2026\x01"_s + tail;
    }
    void duplicateAnsweredAsTheReaderReads()
    {
        QFETCH(QString, line);
        QStringList lines;
        for (int i = 0; i < 60000; ++i)
            lines << QStringLiteral(" 9, %1,11-%2-2026, 1, %3, 8, 10, 11, 12, 10, 4,0, 0, 0, 20").arg(i + 1).arg(i % 28 + 1, 2, 10, QLatin1Char('0')).arg(i % 500 + 1);
        lines.insert(45000, line);
        store::testing::Firm firm;
        firm.put(kStock, lines);
        const auto answer = [&](const std::function<bool()> &ask) -> QString {
            try {
                return ask() ? u"found"_s : u"not found"_s;
            } catch (const store::StoreError &e) {
                return e.message();
            }
        };
        const QString read = answer([&] {
            bool found = false;
            store::forEachLot(firm.path(kStock), [&](const store::StockLot &lot) {
                found = found || (lot.supplier == 4 && lot.number == 1211 && lot.date == u"12-11-2026");
            });
            return found;
        });
        QCOMPARE(answer([&] { return incomingInvoiceExists(firm.path(kStock), 4, 1211, u"12-11-2026"_s); }), read);
    }

    // Editing 10 to 6 pieces of a lot from which 3 were issued: received 6,
    // remaining 3; the invoice's new supplier and number reach its
    // settlement records, which keep their payment.
    void postEditedIncoming()
    {
        store::testing::Firm firm;
        const QString other = QStringLiteral(" 9, 3,12-01-2026, 1, 8, 1, 2, 2, 2, 1, 1,0, 0, 5, 0");
        firm.put(kStock, QStringList{other});
        firm.put(kIncomingEdit,
                 QStringList{QStringLiteral(" 4, 1211,12-11-2026, 1, 7, 8, 10, 11, 12, 10, 7,12-12-2026, 50, 0, 20")});
        firm.put(kEditRecord, QStringList{QStringLiteral("record")});
        firm.put(kIncomingLog, QStringList{QStringLiteral("0,00-00-0000,0,00-00-0000,0"),
                                           QStringLiteral(" 1211,12-11-2026, 4,12-12-2026, 50"),
                                           QStringLiteral(" 1211,12-11-2026, 9,12-12-2026, 7")});
        const QVector<store::StockLot> taken = incomingEditLots(firm.paths);
        QCOMPARE(taken.size(), 1);
        Document d = outgoing(1212, {});
        d.kind = DocumentKind::Incoming;
        d.editing = true;
        d.partyEntry = QStringLiteral("Другой, 6");
        DocumentLine l = line(7, 6, 8);
        l.price1 = 10;
        l.price2 = 11;
        l.price3 = 12;
        l.oldReceived = 10;
        l.oldRemaining = 7;
        d.lines = {l};
        QVERIFY(documents::postIncoming(firm.paths, d, goods()).posted());
        // Sorted by date after the edit: the older lot first.
        QCOMPARE(firm.bytes(kStock),
                 crlf({other, QStringLiteral(" 6, 1212,12-11-2026, 1, 7, 8, 10, 11, 12, 6, 3,12-12-2026, 50, 0, 20")}));
        QCOMPARE(firm.bytes(kIncomingLog), crlf({QStringLiteral("0,00-00-0000,0,00-00-0000,0"),
                                                 QStringLiteral(" 1212,12-11-2026, 6,12-12-2026, 50"),
                                                 QStringLiteral(" 1211,12-11-2026, 9,12-12-2026, 7")}));
        QVERIFY(!firm.exists(kIncomingEdit));
        QVERIFY(!firm.exists(kEditRecord));
    }

    // 4 transferred from lots of 3 and 5: 0 and 4 left; one new lot of 4
    // in the receiver with settlement "-1"; the journal line names the
    // receiver's client entry.
    void postTransfer_data()
    {
        QTest::addColumn<QStringList>("clients");
        QTest::addColumn<QString>("journalLine");
        QTest::newRow("receiver has a client entry")
            << QStringList{QStringLiteral("Основной.2, 5"), QStringLiteral("Магазин.3, 6")}
            << " 6, 14,12-11-2026, 2, 7, 2, 4, 8,-1, 0, 0, 20";
        QTest::newRow("receiver without one: the sender's code")
            << QStringList{QStringLiteral("Основной.2, 5")} << " 5, 14,12-11-2026, 2, 7, 2, 4, 8,-1, 0, 0, 20";
    }
    void postTransfer()
    {
        store::testing::Firm firm;
        firm.put(kConfig, config(QStringLiteral(" 13. 2")));
        QFETCH(QStringList, clients);
        firm.put(QStringLiteral("vorna/klient.vrd"), clients);
        firm.put(kStock, QStringList{QStringLiteral(" 4, 1,12-01-2026, 1, 7, 8, 10, 11, 12, 3, 3,0, 0, 0, 20"),
                                     QStringLiteral(" 4, 2,12-02-2026, 1, 7, 8, 10, 11, 12, 5, 5,0, 0, 0, 20")});
        firm.put(kShop, QByteArray());
        Document d = outgoing(14, {});
        d.kind = DocumentKind::Transfer;
        d.partyEntry = QStringLiteral("Основной.2, 5");
        d.basisEntry = QStringLiteral("Перемещение, 2");
        d.receivingFile = QStringLiteral("Магазин.3");
        DocumentLine l = line(7, 4, 8);
        l.stock = 8;
        l.price1 = 10;
        l.price2 = 11;
        l.price3 = 12;
        d.lines = {l};
        const Posting posting = documents::postTransfer(firm.paths, d, goods(), u' ');
        QVERIFY2(posting.posted(), qPrintable(posting.refusal));
        QCOMPARE(firm.bytes(kStock), crlf({QStringLiteral(" 4, 1,12-01-2026, 1, 7, 8, 10, 11, 12, 3, 0,0, 0, 0, 20"),
                                           QStringLiteral(" 4, 2,12-02-2026, 1, 7, 8, 10, 11, 12, 5, 4,0, 0, 0, 20")}));
        QCOMPARE(firm.bytes(kShop), crlf({QStringLiteral(" 5, 14,12-11-2026, 2, 7, 8, 10, 11, 12, 4, 4,-1, 0, 0, 20")}));
        QFETCH(QString, journalLine);
        QCOMPARE(firm.bytes(kJournal), crlf({journalLine}));
        QCOMPARE(firm.bytes(kConfig), crlf(config(QStringLiteral(" 14. 2"))));
    }

    // A disk that fails on the way: before the change is committed every
    // file stays as it was and the error names the file; after it the
    // failing step is done again and the document is posted, with no error.
    void failingDisk_data()
    {
        QTest::addColumn<int>("call");
        QTest::addColumn<QString>("pathPart");
        QTest::addColumn<bool>("posted");
        QTest::newRow("writing the stock file") << int(store::device::Call::Write) << "Основной.2" << false;
        QTest::newRow("syncing the stock file") << int(store::device::Call::SyncFile) << "Основной.2" << false;
        QTest::newRow("writing the journal") << int(store::device::Call::Write) << "naklout.vrd" << false;
        QTest::newRow("writing the counter") << int(store::device::Call::Write) << "vorna.cnf" << false;
        QTest::newRow("putting the stock file in place") << int(store::device::Call::Rename) << "Основной.2" << true;
    }
    void failingDisk()
    {
        QFETCH(int, call);
        QFETCH(QString, pathPart);
        QFETCH(bool, posted);
        for (const bool transfer : {false, true}) {
            PostingFirm f(transfer ? DocumentKind::Transfer : DocumentKind::Outgoing);
            const auto before = f.firm.snapshot();
            QString error;
            {
                store::device::FailingDevice disk({{store::device::Call(call), 1, 5, pathPart}});
                try {
                    QVERIFY(f.post().posted());
                } catch (const store::StoreError &e) {
                    error = e.message();
                }
                QCOMPARE(disk.failures(), 1);
            }
            QCOMPARE(error.isEmpty(), posted);
            if (!posted) {
                QVERIFY2(error.contains(pathPart), qPrintable(error));
                QCOMPARE(f.firm.snapshot(), before);
                store::recoverInterruptedChange(f.firm.paths);
                QCOMPARE(f.firm.snapshot(), before);
                continue;
            }
            QCOMPARE(store::recoverInterruptedChange(f.firm.paths).outcome, store::Recovery::Outcome::NothingFound);
            QCOMPARE(f.firm.bytes(kStock),
                     crlf({QStringLiteral(" 4, 1211,12-11-2026, 1, 7, 8, 10, 11, 12, 10, 5,0, 0, 0, 20")}));
            QCOMPARE(f.firm.bytes(kConfig), crlf(config(QStringLiteral(" 13. 5"))));
            QCOMPARE(f.firm.bytes(kJournal).count('\n'), 1);
            QCOMPARE(f.firm.bytes(kShop).count('\n'), transfer ? 1 : 0);
        }
    }

    // Every call a posting makes to the disk made to fail in its turn (each
    // kind of call, the nth for every n, once or for good): a posting told
    // failed has written nothing, and the window's second try posts it once;
    // one told posted (perhaps with a warning) is posted once. No failure is
    // told of a document that was posted, and none is posted twice.
    void everyFailingCallOfAPosting_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("lasting");
        for (const auto &[name, kind] : {std::pair{"outgoing", DocumentKind::Outgoing},
                                         std::pair{"transfer", DocumentKind::Transfer},
                                         std::pair{"incoming", DocumentKind::Incoming}}) {
            QTest::addRow("%s, one call", name) << int(kind) << false;
            QTest::addRow("%s, every call from it on", name) << int(kind) << true;
        }
    }
    void everyFailingCallOfAPosting()
    {
        QFETCH(int, kind);
        QFETCH(bool, lasting);
        using store::device::Call;
        // The files as one whole posting leaves them.
        PostingFirm clean{DocumentKind(kind)};
        QVERIFY(clean.post().posted());
        const auto posted = withoutProtocol(clean.firm.snapshot());
        int tried = 0, falseFailures = 0, falseSuccesses = 0, doubled = 0, warned = 0;
        for (const Call call : {Call::Open, Call::Write, Call::SyncFile, Call::SyncDirectory, Call::Rename,
                                Call::Unlink, Call::Close}) {
            int calls = 0;
            {
                PostingFirm counted{DocumentKind(kind)};
                store::device::FailingDevice disk({{call, 1 << 30}});
                QVERIFY(counted.post().posted());
                calls = disk.callsOf(call);
            }
            QVERIFY(calls > 0);
            for (int nth = 1; nth <= calls; ++nth, ++tried) {
                PostingFirm f{DocumentKind(kind)};
                const auto before = withoutProtocol(f.firm.snapshot());
                bool failed = false;
                Posting outcome;
                {
                    store::device::FailingDevice disk({{.call = call, .nth = nth, .lasting = lasting}});
                    try {
                        outcome = f.post();
                    } catch (const store::StoreError &) {
                        failed = true;
                    }
                }
                QVERIFY2(failed || outcome.posted(), qPrintable(outcome.refusal));
                warned += !failed && outcome.warning.has_value();
                store::recoverInterruptedChange(f.firm.paths);
                const auto after = withoutProtocol(f.firm.snapshot());
                if (failed) {
                    falseFailures += after != before;
                    // The window keeps the document: the operator posts it again.
                    QVERIFY(f.post().posted());
                    doubled += withoutProtocol(f.firm.snapshot()) != posted;
                } else {
                    falseSuccesses += after != posted;
                }
            }
        }
        qInfo("%d failing calls, %d posted with a warning", tried, warned);
        QCOMPARE(falseFailures, 0);
        QCOMPARE(falseSuccesses, 0);
        QCOMPARE(doubled, 0);
    }

    // 10 to transfer, 4 left (sold meanwhile): the receiver gains nothing
    // and the sender loses nothing.
    void transferChecksTheSendersStock()
    {
        store::testing::Firm firm;
        firm.put(kConfig, config(QStringLiteral(" 13. 2")));
        firm.put(kStock, QStringList{QStringLiteral(" 4, 1,12-01-2026, 1, 7, 8, 10, 11, 12, 10, 4,0, 0, 0, 20")});
        firm.put(kShop, QByteArray());
        const auto before = firm.snapshot();
        Document d = outgoing(14, {line(7, 10, 8)});
        d.kind = DocumentKind::Transfer;
        d.partyEntry = QStringLiteral("Основной.2, 5");
        d.receivingFile = QStringLiteral("Магазин.3");
        const Posting posting = documents::postTransfer(firm.paths, d, goods(), u' ');
        QVERIFY(!posting.posted());
        QVERIFY(posting.refusal.contains(QStringLiteral("Гвозди")));
        QCOMPARE(firm.snapshot(), before);
    }
};

VORNA_TEST(TestPosting)
#include "test_posting.moc"
