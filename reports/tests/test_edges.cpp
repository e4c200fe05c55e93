#include "reports/commandreports.h"
#include "reports/dbcheck.h"
#include "reports/debtors.h"
#include "reports/goodslists.h"
#include "reports/goodsreport.h"
#include "reports/inventory.h"
#include "reports/movement.h"
#include "reportsfixture.h"
#include "sheets/testing.h"

#include "platform/testing.h"
#include "store/codec.h"
#include "store/error.h"
#include "store/stock.h"

using namespace Qt::StringLiterals;
using reports::testing::FixtureFirm;

namespace {

const QString kMain = u"Основной.1"_s;
const QString kMainFile = u"vorna/vorna/Основной.1"_s;
const QString kSecondFile = u"vorna/vorna/Запасной.2"_s;
const QString kJournal = u"vorna/naklout.vrd"_s;

reports::Period wholeYear(const reports::ReportSession &s) { return *reports::makePeriod(1, 1, 2026, 31, 12, 2026, s); }

// The line of a report that begins with `front`, or an empty text.
QString lineStarting(const QStringList &lines, const QString &front)
{
    for (const QString &l : lines)
        if (l.startsWith(front))
            return l;
    return QString();
}

int countStarting(const QStringList &lines, const QString &front)
{
    int n = 0;
    for (const QString &l : lines)
        n += l.startsWith(front) ? 1 : 0;
    return n;
}

// A report on the fixture firm with a damaged file refuses to be made, and
// says which file and which line (read whole or in pieces of leastPiece).
void verifyRefused(qint64 leastPiece, const QString &file, const QStringList &lines, const QString &named,
                   const std::function<void(const reports::ReportSession &)> &make)
{
    FixtureFirm firm;
    firm.session.leastPiece = leastPiece;
    firm.put(file, lines);
    try {
        make(firm.session);
        QFAIL("a damaged file made a report");
    } catch (const store::StoreError &e) {
        QVERIFY2(e.message().contains(QFileInfo(file).fileName()), qPrintable(e.message()));
        QVERIFY2(e.message().contains(named), qPrintable(e.message()));
    }
}

} // namespace

// The edge cases of each report, each on the fixture firm with the files it needs.
class TestReportEdges : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The shown name takes the customs number in brackets only when there is
    // one: the card writes a missing number as one blank, older files leave
    // the line empty.
    void nameWithCustoms_data()
    {
        QTest::addColumn<QString>("customs");
        QTest::addColumn<QString>("shown");
        QTest::newRow("number") << u" 10203"_s << u"Болт(10203)"_s;
        QTest::newRow("one blank") << u" "_s << u"Болт"_s;
        QTest::newRow("empty line") << QString() << u"Болт"_s;
    }
    void nameWithCustoms()
    {
        QFETCH(QString, customs);
        QFETCH(QString, shown);
        store::GoodsRecord g;
        g.name = u"Болт"_s;
        g.customs = customs;
        QCOMPARE(reports::nameWithCustoms(g), shown);
    }

    void goodsReportSums()
    {
        FixtureFirm firm;
        const reports::ReportSession &s = firm.session;
        // Client 0 and client 9 (above the directory's largest, 4) both sell;
        // the other warehouse's sale to client 2 does not count.
        firm.put(kJournal, {u" 0, 5,06-01-2026, 1, 1, 1, 1, 10,0, 0, 0, 20"_s,
                            u" 9, 6,06-01-2026, 1, 1, 1, 2, 10,0, 0, 0, 20"_s,
                            u" 2, 7,06-01-2026, 1, 1, 2, 3, 10,0, 0, 0, 20"_s});
        const QStringList report = reports::goodsReport(s, kMain, wholeYear(s), false);
        QVERIFY(lineStarting(report, u"Потерянный клиент с кодом 0."_s).endsWith(u" 10.00"));
        QVERIFY(lineStarting(report, u"Потерянный клиент с кодом 9."_s).endsWith(u" 20.00"));
        QVERIFY(lineStarting(report, u"Покупатель Бета"_s).isEmpty());
        // The total is the sum of the listed sums, client 0 counted once.
        QVERIFY(lineStarting(report, u"Итого в расходе"_s).endsWith(u" 30.00"));
    }

    void goodsReportTransfers()
    {
        FixtureFirm firm;
        const reports::ReportSession &s = firm.session;
        const QString supplierTransfer = u"Запасной.2"_s;
        const QStringList without = reports::goodsReport(s, kMain, wholeYear(s), false);
        const QStringList with = reports::goodsReport(s, kMain, wholeYear(s), true);
        QVERIFY(lineStarting(without, supplierTransfer).isEmpty());
        QVERIFY(lineStarting(with, supplierTransfer).endsWith(u" 5.00"));
        QVERIFY(lineStarting(with, u"Итого в приходе"_s).endsWith(u" 250.00"));
        // Stock totals depend neither on the period nor on the numbering mode.
        reports::ReportSession second = s;
        second.numberingMode = u'-';
        const QStringList other = reports::goodsReport(second, kMain, *reports::makePeriod(1, 1, 2020, 1, 1, 2020, s), true);
        QCOMPARE(other.mid(other.size() - 4), with.mid(with.size() - 4));
        QVERIFY(lineStarting(other, u"Итого в приходе"_s).endsWith(u" 0.00"));
    }

    void debtorsRows()
    {
        FixtureFirm firm;
        const reports::ReportSession &s = firm.session;
        firm.put(u"vorna/oplata.vrd"_s, {u"Наличные, 1"_s, u"Отсрочка 30 дней, 2"_s});
        // Two invoices alike but for the basis; a settled one; a transfer.
        firm.put(kJournal, {u" 2, 8,01-15-2024, 1, 1, 1, 1, 10,0, 0, 0, 20"_s,
                            u" 2, 8,01-15-2024, 2, 1, 1, 1, 20,0, 0, 0, 20"_s,
                            u" 2, 9,01-16-2024, 1, 1, 1, 1, 99,01-20-2024, 0, 0, 20"_s,
                            u" 4, 10,01-17-2024, 1, 2, 1, 1, 5,-1, 0, 0, 20"_s});
        const reports::Period p = *reports::makePeriod(1, 1, 2024, 31, 1, 2024, s);
        QStringList rows = reports::debtList(s, reports::DebtList::Debtors, p, false);
        QCOMPARE(countStarting(rows, u" 8     |"_s), 2);
        QVERIFY(lineStarting(rows, u" 8     |15-01-2024|          |"_s).contains(u"10.00|"));
        QVERIFY(lineStarting(rows, u" 8     |15-01-2024|14-02-2024|"_s).contains(u"20.00|"));
        QCOMPARE(countStarting(rows, u" 9 "_s), 0);
        QCOMPARE(countStarting(rows, u" 10 "_s), 0);
        rows = reports::debtList(s, reports::DebtList::Debtors, p, true);
        QVERIFY(lineStarting(rows, u" 10    |17-01-2024|"_s).contains(u"Основной.1"));
    }

    void paymentTerms_data()
    {
        QTest::addColumn<QString>("basis");
        QTest::addColumn<double>("days");
        QTest::newRow("words then 30") << u"Отсрочка 30 дней"_s << 30.0;
        QTest::newRow("no digits") << u"Наличные"_s << 0.0;
        QTest::newRow("a zero is no start") << u"Счет 0 дней"_s << 0.0;
        QTest::newRow("starts at the first of 1..9") << u"Договор 05/14"_s << 5.0;
    }
    void paymentTerms()
    {
        QFETCH(QString, basis);
        QFETCH(double, days);
        QCOMPARE(reports::paymentTerm(basis), days);
    }

    void creditorsRowPerWarehouse()
    {
        FixtureFirm firm;
        const reports::ReportSession &s = firm.session;
        firm.put(kMainFile, {u" 1, 300,06-01-2026, 1, 1, 2, 3, 3, 3, 5, 5,0, 0, 0, 20"_s});
        firm.put(kSecondFile, {u" 1, 300,06-01-2026, 1, 2, 1, 3, 3, 3, 5, 5,0, 0, 0, 20"_s});
        const QStringList rows = reports::debtList(s, reports::DebtList::Creditors, wholeYear(s), false);
        QCOMPARE(countStarting(rows, u" 300   |"_s), 2);
        QVERIFY(lineStarting(rows, u"Всего задолженность"_s).endsWith(u":15.00"));
    }

    void clientMovement()
    {
        FixtureFirm firm;
        const reports::ReportSession &s = firm.session;
        // Nothing of client 3 anywhere but a transfer lot outside the period.
        QCOMPARE(reports::clientMovement(s, 2, *reports::makePeriod(1, 1, 2020, 31, 1, 2020, s)).size(), 3);
        // The buyer's report: no incoming part, its line of "=" removed; the outgoing part stays.
        const QStringList buyer = reports::clientMovement(s, 2, wholeYear(s));
        QCOMPARE(countStarting(buyer, u"====="_s), 0);
        QVERIFY(!lineStarting(buyer, u" Данные по расходу со склада Основной"_s).isEmpty());
        QVERIFY(lineStarting(buyer, u" Данные по расходу со склада Запасной"_s).isEmpty());
        QVERIFY(lineStarting(buyer, u"На сумму"_s).endsWith(u"181.50"));
        // A lot received 10, 4 left, at 2.50: 15.00 sold.
        firm.put(kMainFile, {u" 1, 101,05-03-2026, 1, 1, 2.5, 4, 3.8, 3.5, 10, 4,0, 0, 0, 20"_s});
        const QStringList supplier = reports::clientMovement(s, 1, wholeYear(s));
        QVERIFY(supplier.last().startsWith(u"Из них уже продано"));
        QVERIFY(supplier.last().endsWith(u"15.00"));
    }

    void goodsMovementWarehouses()
    {
        FixtureFirm firm;
        const reports::ReportSession &s = firm.session;
        // Goods 1 was only issued from the second warehouse; a receipt of 0 at
        // price 0 in the first leaves nothing of the first warehouse.
        firm.put(kMainFile, {u" 1, 5,05-03-2026, 1, 1, 0, 0, 0, 0, 0, 0,0, 0, 0, 20"_s});
        firm.put(kJournal, {u" 2, 1,05-08-2026, 1, 1, 2, 3, 4,0, 0, 0, 20"_s});
        const QStringList report = reports::goodsMovement(s, 1, wholeYear(s), false);
        QCOMPARE(countStarting(report, u"Данные по поступлению на склад : Основной"_s), 0);
        QCOMPARE(countStarting(report, u"Данные по поступлению на склад : Запасной"_s), 1);
        QCOMPARE(countStarting(report, u"Данные по расходу со склада : Запасной"_s), 1);
        QCOMPARE(report.last(), QString());
        QVERIFY(report.at(report.size() - 5).contains(u"Реализовано на сумму"));
        QVERIFY(report.at(report.size() - 5).endsWith(u" 12.00"));
    }

    void activityMonth()
    {
        FixtureFirm firm;
        const reports::ReportSession &s = firm.session;
        firm.put(u"vorna/rashod.vrd"_s, QStringList{});
        firm.put(kSecondFile, QStringList{});
        firm.put(kMainFile, {u" 1, 20,05-18-2026, 1, 1, 4, 5, 5, 5, 100, 100,05-20-2026, 0, 0, 20"_s,
                             u" 1, 21,05-19-2026, 1, 1, 4, 5, 5, 5, 100, 100,0, 0, 0, 20"_s});
        firm.put(kJournal, {u" 2, 1,05-02-2026, 1, 1, 1, 100, 10,05-03-2026, 0, 0, 20"_s,
                            u" 2, 2,05-04-2026, 1, 1, 1, 10, 10,0, 250, 0, 20"_s,
                            u" 2, 3,05-05-2026, 1, 1, 1, 10, 10,0, 0, 0, 20"_s});
        const QStringList report = reports::activityAnalysis(s, 0);
        QCOMPARE(lineStarting(report, u"Общая сумма выручки за месяц"_s), u"Общая сумма выручки за месяц : 1250.00"_s);
        QCOMPARE(lineStarting(report, u"Сумма всех затрат за месяц"_s), u"Сумма всех затрат за месяц   : 400.00"_s);
        QCOMPARE(lineStarting(report, u"Итог месяца"_s), u"Итог месяца                  : 850.00"_s);
        QVERIFY(lineStarting(report, u"Дата проведения сделки"_s).isEmpty());
        // The answers: a month of today's year, 0 for none, a date for none, a text refused.
        QCOMPARE(reports::parseActivityMonth(u"5", s.today), std::optional<int>(202605));
        QCOMPARE(reports::parseActivityMonth(u"0", s.today), std::optional<int>(0));
        QCOMPARE(reports::parseActivityMonth(u"03-05-2026", s.today), std::optional<int>(0));
        QVERIFY(!reports::parseActivityMonth(u"май", s.today));
        QVERIFY(!reports::parseActivityMonth(u"13", s.today));
    }

    void supplyNeed_data()
    {
        QTest::addColumn<double>("days");
        QTest::addColumn<QString>("stock");
        QTest::addColumn<QString>("shown");
        QTest::newRow("30 days") << 30.0 << u"10"_s << u"       50|"_s;
        QTest::newRow("7 days") << 7.0 << u"10"_s << u"        4|"_s;
        QTest::newRow("7 days, 20 in stock") << 7.0 << u"20"_s << QString();
    }
    void supplyNeed()
    {
        QFETCH(double, days);
        QFETCH(QString, stock);
        QFETCH(QString, shown);
        FixtureFirm firm;
        const reports::ReportSession &s = firm.session;
        firm.put(kMainFile, {u" 1, 5,04-01-2026, 1, 1, 1, 2, 2, 2, 100, "_s + stock + u",0, 0, 0, 20"_s});
        // 60 sold from the warehouse since 25 April; other warehouses, other
        // series and older sales do not count.
        firm.put(kJournal, {u" 2, 1,04-25-2026, 1, 1, 1, 40, 2,0, 0, 0, 20"_s,
                            u" 2, 2,05-20-2026, 1, 1, 1, 20, 2,0, 0, 0, 20"_s,
                            u" 2, 3,04-24-2026, 1, 1, 1, 500, 2,0, 0, 0, 20"_s,
                            u" 2, 4,05-20-2026, 1, 1, 2, 500, 2,0, 0, 0, 20"_s,
                            u" 2, -1,05-20-2026, 1, 1, 1, 500, 2,0, 0, 0, 20"_s});
        const QString line = lineStarting(reports::supplyRequest(s, kMain, days), u"Болт М8"_s);
        QCOMPARE(line.isEmpty() ? QString() : line.right(10), shown);
    }

    void supplyCutOff()
    {
        QCOMPARE(reports::supplyCutOff(QDate(2026, 3, 31)), 20260301);
        QCOMPARE(reports::supplyCutOff(QDate(2026, 3, 15)), 20260215);
        QCOMPARE(reports::supplyCutOff(QDate(2026, 1, 10)), 20251210);
        QCOMPARE(reports::supplyCutOff(QDate(2026, 3, 30)), 20260230);
    }

    void priceListDiscountAndExhausted()
    {
        FixtureFirm firm;
        reports::ReportSession s = firm.session;
        firm.put(kMainFile, {u" 1, 5,04-01-2026, 1, 1, 100, 150, 140, 130, 10, 5,0, 0, 0, 20"_s,
                             u" 1, 5,04-01-2026, 1, 4, 10, 20, 20, 20, 10, 0,0, 0, 0, 20"_s});
        reports::PriceListChoice choice{.allThree = false, .discount = 10, .includeExhausted = false};
        QStringList list = reports::priceList(s, kMain, choice);
        QVERIFY(lineStarting(list, u" 1     |Болт М8"_s).endsWith(u"    135.00|"));
        // The group of the sold-out paint keeps its heading without the goods.
        QCOMPARE(countStarting(list, u"        Химия"_s), 1);
        QVERIFY(lineStarting(list, u" 1     |Краска белая"_s).isEmpty());
        QVERIFY(lineStarting(list, u" 1     |Гайка"_s).isEmpty());
        choice.includeExhausted = true;
        list = reports::priceList(s, kMain, choice);
        QVERIFY(lineStarting(list, u" 1     |Краска белая"_s).endsWith(u"     18.00|"));
        QVERIFY(lineStarting(list, u" 1     |Гайка"_s).isEmpty()); // never received here
        s.language = 2;
        choice.includeExhausted = false;
        list = reports::priceList(s, kMain, choice);
        QVERIFY(lineStarting(list, u" 1     |Болт М8"_s).endsWith(u"       135|"));
        // Three prices; a name of 90 characters takes three lines.
        s.language = 0;
        firm.goods.rows[0].name = QString(90, u'Ж');
        choice.allThree = true;
        list = reports::priceList(s, kMain, choice);
        const qsizetype at = list.indexOf(lineStarting(list, u" 1     |ЖЖЖ"_s));
        QVERIFY(list.at(at).endsWith(u"    135.00|    126.00|    117.00|"));
        QCOMPARE(list.at(at + 1), u"       |"_s + QString(41, u'Ж') + u"|          |          |");
        QCOMPARE(list.at(at + 2), u"       |"_s + QString(8, u'Ж') + QString(33, u' ') + u"|          |          |");
    }

    // A long price list is written in pieces side by side: each group's
    // heading stands once, before its first row, wherever the pieces meet;
    // a group left with its heading alone keeps it.
    void longPriceListHasEachHeadingOnce()
    {
        FixtureFirm firm;
        sheets::Table t;
        t.columns = {{u"Группа"_s, sheets::Kind::Text}, {u"№№"_s, sheets::Kind::Text}, {u"Наименование"_s, sheets::Kind::Text},
                     {u"Ед."_s, sheets::Kind::Text}, {u"Цена"_s, sheets::Kind::Money}};
        const int count = 9000;
        const auto groupOf = [](int k) { return k == 4096 ? u"Пусто"_s : u"Группа %1"_s.arg(k < 4096 ? k / 1000 : k / 700); };
        for (int k = 0; k < count; ++k)
            t.rows << (k == 4096 ? sheets::Row{sheets::Cell::ofText(groupOf(k))}
                                 : sheets::Row{sheets::Cell::ofText(groupOf(k)), sheets::Cell::ofNumber(k + 1),
                                               sheets::Cell::ofText(u"Товар %1"_s.arg(k)), sheets::Cell::ofText(u"шт"_s),
                                               sheets::Cell::ofMoney(store::Money::fromKopecks(k))});
        const QStringList lines = reports::priceListText(firm.session, kMain, {}, t);
        const QString separator = QString(60, u'-') + u'+' + QString(10, u'-') + u'+';
        qsizetype at = lines.indexOf(separator, lines.indexOf(separator) + 2) + 1; // past the heading of the columns
        for (int k = 0; k < count; ++k) {
            if (k == 0 || groupOf(k) != groupOf(k - 1)) {
                if (k > 0)
                    QCOMPARE(lines.value(at++), separator);
                QCOMPARE(lines.value(at++), u"        "_s + groupOf(k));
                QCOMPARE(lines.value(at++), separator);
            }
            if (k != 4096)
                QVERIFY2(lines.value(at++).startsWith(u" %1"_s.arg(k + 1).leftJustified(7) + u"|Товар %1 "_s.arg(k)),
                         qPrintable(lines.value(at - 1)));
        }
        QCOMPARE(lines.mid(at), QStringList{separator});
    }

    void databaseCheckRepairsLostGoods()
    {
        FixtureFirm firm;
        const reports::ReportSession &s = firm.session;
        firm.put(kSecondFile, {u" 1, 201,04-15-2026, 1, 15, 30, 45, 44, 43, 10, 10,0, 0, 0, 20"_s,
                               u" 1, 201,04-15-2026, 1, 2, 1, 1.5, 1.4, 1.3, 10, 6,0, 0, 0, 20"_s});
        const reports::DatabaseCheck check = reports::checkDatabase(s);
        QCOMPARE(check.lostGoods, QVector<qint64>{15});
        QVERIFY(check.lines.contains(u"15Добавлен в базу 'Неизвестный товар15'"_s));
        // Goods 4 is no longer stocked; goods 2 of the second warehouse: 10 received, 5 issued, 6 remaining.
        QVERIFY(check.lines.contains(u" 4:Краска белая"_s));
        QVERIFY(check.lines.contains(u"2     |Гайка М8                               |10       |5        |6        |"_s));
        const QByteArray before = firm.bytes(u"vorna/towar.vrd"_s);
        reports::applyDatabaseCheck(s, check);
        QCOMPARE(firm.bytes(u"vorna/towar.vrd"_s),
                 before + store::toCp1251(u"Неизвестный товар15\r\n15, 00-00-0000\r\n\r\n"
                                          u"0,0,0,Неизвестный товар,0\r\n\r\n\r\n"));
        QCOMPARE(firm.bytes(u"test.txt"_s), store::toCp1251(QString(check.lines.join(u"\r\n") + u"\r\n")));
        firm.reload();
        QCOMPARE(firm.goods.find(15)->name, u"Неизвестный товар15"_s);
    }

    // The table holds every finding of the printed check, each on its line;
    // codes given twice stop it before the stock test, as the text does.
    void databaseCheckTableHoldsItsFindings()
    {
        FixtureFirm firm;
        const reports::ReportSession &s = firm.session;
        firm.put(kSecondFile, {u" 1, 201,04-15-2026, 1, 15, 30, 45, 44, 43, 10, 10,0, 0, 0, 20"_s,
                               u" 1, 201,04-15-2026, 1, 2, 1, 1.5, 1.4, 1.3, 10, 6,0, 0, 0, 20"_s});
        const reports::DatabaseCheck check = reports::checkDatabase(s);
        const sheets::Table table = reports::databaseCheckTable(s, check);
        QCOMPARE(table.columns.size(), 7);
        QCOMPARE(table.columns[6].heading, u"Остаток"_s);
        QCOMPARE(table.columns[6].kind, sheets::Kind::Quantity);
        // The section and the warehouse stand on lines of their own in the text.
        const auto onTheLine = [](const sheets::Cell &cell, qsizetype column, sheets::Kind kind) -> QString {
            if (column < 2)
                return QString();
            if (cell.holds == sheets::Cell::Holds::Number)
                return reports::plainNumber(cell.number);
            return sheets::cellText(cell, kind);
        };
        const QString differ = sheets::testing::renderingsDiffer(table, check.lines, onTheLine);
        QVERIFY2(differ.isEmpty(), qPrintable(differ));
        const auto rowsOf = [&](const QString &section) {
            QVector<sheets::Row> rows;
            for (const sheets::Row &row : table.rows)
                if (row[0].text == section)
                    rows << row;
            return rows;
        };
        const QVector<sheets::Row> failed = rowsOf(u"Тест по схеме : Получено - Выдано = Остаток"_s);
        QCOMPARE(failed.size(), 1);
        QCOMPARE(failed[0][1].text, u"Запасной.2"_s);
        QCOMPARE(failed[0][3].text, u"Гайка М8"_s);
        QCOMPARE((QList<double>{failed[0][2].number, failed[0][4].number, failed[0][5].number, failed[0][6].number}),
                 (QList<double>{2, 10, 5, 6}));
        const QVector<sheets::Row> lost = rowsOf(u"Список =потерянных= кодов товара"_s);
        QCOMPARE(lost.size(), 1);
        QCOMPARE(lost[0][3].text, u"Неизвестный товар15"_s);
        QCOMPARE(rowsOf(u"Список неиспользуемых наименований товара"_s).size(), check.unusedGoods.size());
        QVERIFY(!check.unusedGoods.isEmpty());
        QVERIFY(table.notes.isEmpty());

        firm.goods.rows[1].code = 1;
        const reports::DatabaseCheck stopped = reports::checkDatabase(s);
        const sheets::Table stoppedTable = reports::databaseCheckTable(s, stopped);
        QCOMPARE(stoppedTable.notes, QStringList{u"Продолжение теста невозможно."_s});
        QStringList twice;
        for (const sheets::Row &row : stoppedTable.rows) {
            QVERIFY(row[0].text != failed[0][0].text);
            if (row[0].text == u"Список товаров с одинаковым кодом"_s)
                twice << row[3].text;
        }
        QCOMPARE(twice, (QStringList{u"Болт М8"_s, u"Гайка М8"_s}));
    }

    void databaseCheckDuplicateCodes()
    {
        FixtureFirm firm;
        firm.goods.rows[1].code = 1;
        const QStringList lines = reports::checkDatabase(firm.session).lines;
        const qsizetype at = lines.indexOf(u"( 1)"_s);
        QVERIFY(at > 0);
        QCOMPARE(lines.mid(at, 4), (QStringList{u"( 1)"_s, u"[Болт М8]"_s, u"[Гайка М8]"_s, u"Продолжение теста невозможно."_s}));
        QCOMPARE(lines.last(), u"Продолжение теста невозможно."_s);
    }

    void daysCashOneEntryPerInvoice()
    {
        FixtureFirm firm;
        const reports::ReportSession &s = firm.session;
        firm.put(kMainFile, {u" 1, 40,05-01-2026, 1, 1, 1, 2, 2, 2, 10, 10,05-25-2026, 0, 0, 20"_s,
                             u" 1, 40,05-01-2026, 1, 2, 2, 2, 2, 2, 10, 10,05-25-2026, 0, 0, 20"_s,
                             u" 1, 40,05-01-2026, 1, 3, 3, 2, 2, 2, 10, 10,05-25-2026, 0, 0, 20"_s});
        firm.put(kJournal, {u" 2, 1,05-08-2026, 1, 1, 1, 5, 4,05-24-2026, 100, 0, 20"_s});
        const QStringList cash = reports::daysCash(s, u"05-25-2026"_s);
        QCOMPARE(countStarting(cash, u" 40    |"_s), 1);
        QVERIFY(lineStarting(cash, u" 40    |"_s).endsWith(u"     60.00|"));
        QCOMPARE(countStarting(cash, u" 1     |"_s), 0);
        QCOMPARE(countStarting(cash, u"Данные по складу"_s), 1);
    }

    // A journal line of warehouse 7, whose stock file is gone, has a
    // section of its own: the total received is what the sections show.
    void daysCashOfAWarehouseWithoutItsFile()
    {
        FixtureFirm firm;
        const reports::ReportSession &s = firm.session;
        firm.put(kMainFile, QByteArray());
        firm.put(kSecondFile, QByteArray());
        firm.put(kJournal, {u" 2, 1,05-08-2026, 1, 1, 1, 5, 4,05-25-2026, 100, 0, 20"_s,
                            u" 2, 2,05-09-2026, 1, 1, 7, 2, 30,05-25-2026, 100, 0, 20"_s});
        const QStringList cash = reports::daysCash(s, u"05-25-2026"_s);
        QCOMPARE(lineStarting(cash, u"Данные по складу : 7"_s), u"Данные по складу : 7"_s);
        QVERIFY(lineStarting(cash, u" 2     |"_s).endsWith(u"     60.00|"));
        QVERIFY(lineStarting(cash, u" 1     |"_s).endsWith(u"     20.00|"));
        QVERIFY2(lineStarting(cash, QString(11, u' ') + reports::cell(s.tt(desk::Text::Revenue), 9)).endsWith(u" 80.00"),
                 qPrintable(cash.join(u'\n')));
    }

    void goodsListNamesBuiltLocally()
    {
        FixtureFirm firm;
        const QStringList first = reports::goodsList(firm.session, kMain);
        const QStringList second = reports::goodsList(firm.session, kMain);
        QCOMPARE(second, first);
        QVERIFY(!lineStarting(first, u"1   |Болт М8(10203) "_s).isEmpty());
        QCOMPARE(firm.goods.find(1)->name, u"Болт М8"_s);
    }

    void inventoryAllCountsEqual()
    {
        FixtureFirm firm;
        const reports::ReportSession &s = firm.session;
        const QVector<reports::InventoryLine> lines = reports::inventoryLines(s, kMain, QString());
        QCOMPARE(lines.size(), 3);
        const reports::InventoryResult result = reports::inventoryResult(s, kMain, lines);
        QVERIFY(!result.hasSurplus && !result.hasShortage);
        reports::writeInventoryTexts(s, result);
        QVERIFY(QFile::exists(firm.path(u"izlish.doc"_s)));
        const QByteArray stock = firm.bytes(kMainFile);
        const QByteArray clients = firm.bytes(u"vorna/klient.vrd"_s);
        QVERIFY(reports::postInventory(s, kMain, lines, result).isEmpty());
        QVERIFY(!QFile::exists(firm.path(u"izlish.doc"_s)));
        QVERIFY(!QFile::exists(firm.path(u"report.doc"_s)));
        QCOMPARE(firm.bytes(kMainFile), stock);
        QCOMPARE(firm.bytes(u"vorna/klient.vrd"_s), clients);
    }

    void inventorySurplusAndShortage()
    {
        FixtureFirm firm;
        const reports::ReportSession &s = firm.session;
        firm.put(kMainFile, {u" 1, 5,04-01-2026, 1, 1, 8, 9, 9, 9, 10, 2,0, 0, 0, 20"_s,
                             u" 1, 6,04-02-2026, 1, 1, 10, 12, 13, 14, 10, 3,0, 0, 5, 18"_s,
                             u" 1, 6,04-02-2026, 1, 2, 1, 2, 2, 2, 10, 10,0, 0, 0, 20"_s});
        QVector<reports::InventoryLine> lines = reports::inventoryLines(s, kMain, QString());
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines[0].books, 5.0);
        QCOMPARE(reports::inventoryRow(lines[0]), reports::cell(u"Болт М8", 45) + u"| 5        | 5        |\x01 1"_s);
        lines[0].counted = 8; // 3 over the books
        lines[1].counted = 7; // 3 short
        const reports::InventoryResult result = reports::inventoryResult(s, kMain, lines);
        QVERIFY(result.hasSurplus && result.hasShortage);
        QCOMPARE(result.surplusText.first(), u"Результат инвентаризации по излишкам на 25-05-2026"_s);
        QCOMPARE(result.surplusText.at(3), reports::cell(u"Наименование товара", 45) + u"|Числится  |Фактически|Код това"_s);
        QCOMPARE(result.surplusText.last(), reports::cell(u"Болт М8", 45) + u"| 5        | 8        | 1"_s);
        QCOMPARE(result.reportText.size(), 7);
        QVERIFY(result.question.contains(u"Излишки : Присутствуют ! (izlish.doc)\nВыписать накладную ?"));
        const QVector<reports::WriteOffLine> shortage = reports::postInventory(s, kMain, lines, result);
        QCOMPARE(shortage.size(), 1);
        QCOMPARE(shortage[0].goods, qint64(2));
        QCOMPARE(shortage[0].quantity, 3.0);
        QVERIFY(firm.bytes(u"vorna/klient.vrd"_s).endsWith(store::toCp1251(u"\r\nИнвентаризация, 5\r\n")));
        QVERIFY(firm.bytes(u"vorna/oplata.vrd"_s).endsWith(store::toCp1251(u"Инвентаризация, 3\r\n")));
        const QVector<store::StockLot> lots = store::readStockFile(firm.path(kMainFile));
        QCOMPARE(lots.size(), 4);
        QCOMPARE(store::stockLotLine(lots.last()), u" 5, 525,05-25-2026, 3, 1, 10, 12, 13, 14, 3, 3,0, 0, 5, 18"_s);
        QVERIFY(!QFile::exists(firm.path(u"vorna.commit"_s)));
    }

    // Counted minus books exactly, in the stock file and the report: 11.5 in
    // the books over two lots (11.3 + 0.2), 11.8 counted, 0.3 over.
    void inventorySurplusIsExact()
    {
        FixtureFirm firm;
        const reports::ReportSession &s = firm.session;
        firm.put(kMainFile, {u" 1, 5,04-01-2026, 1, 1, 8, 9, 9, 9, 20, 11.3,0, 0, 0, 20"_s,
                             u" 1, 6,04-02-2026, 1, 1, 10, 12, 13, 14, 1, 0.2,0, 0, 5, 18"_s,
                             u" 1, 7,04-02-2026, 1, 2, 1, 2, 2, 2, 10, 0.7,0, 0, 0, 20"_s,
                             u" 1, 7,04-02-2026, 1, 2, 1, 2, 2, 2, 10, 0.1,0, 0, 0, 20"_s});
        QVector<reports::InventoryLine> lines = reports::inventoryLines(s, kMain, QString());
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines[0].books, 11.5);
        QCOMPARE(lines[1].books, 0.8);
        lines[0].counted = 11.8;
        lines[1].counted = 0.7;
        const reports::InventoryResult result = reports::inventoryResult(s, kMain, lines);
        const QVector<reports::WriteOffLine> shortage = reports::postInventory(s, kMain, lines, result);
        QCOMPARE(shortage.size(), 1);
        QCOMPARE(shortage[0].quantity, 0.1);
        QCOMPARE(store::stockLotLine(store::readStockFile(firm.path(kMainFile)).last()),
                 u" 5, 525,05-25-2026, 3, 1, 10, 12, 13, 14, 0.3, 0.3,0, 0, 5, 18"_s);
    }

    // Figures past their cells' widths stay whole: the line widens.
    void largeFiguresStayWhole()
    {
        FixtureFirm firm;
        const reports::ReportSession &s = firm.session;
        firm.put(kMainFile, {u" 1, 1234567,05-03-2026, 1, 2, 12345678, 1.5, 1.4, 1.3, 1, 1,0, 0, 0, 20"_s,
                             u" 1, 8,05-03-2026, 1, 1, 1, 1, 1, 1, 123456789.5, 123456789.5,0, 0, 0, 20"_s});
        firm.put(kSecondFile, QByteArray());
        firm.put(kJournal, QByteArray());
        const QStringList movement = reports::goodsMovement(s, 2, wholeYear(s), true);
        QVERIFY2(movement.contains(u" 1234567|03-05-2026|"_s + reports::cell(u"Поставщик Альфа", 32)
                                   + u"| 1        |0         |"_s),
                 qPrintable(movement.join(u'\n')));
        const QString received = lineStarting(movement, QString(8, u' ') + reports::cell(s.tt(desk::Text::ReceivedForAmount), 19));
        QCOMPARE(received, QString(8, u' ') + reports::cell(s.tt(desk::Text::ReceivedForAmount), 19) + u"12345678.00  "
                               + reports::cell(s.tt(desk::Text::SoldForAmount), 22) + u" 0.00");

        reports::InventoryLine line;
        line.code = 1;
        line.name = u"Болт М8"_s;
        line.books = 123456789.5;
        line.counted = 12345678.25;
        QCOMPARE(reports::inventoryRow(line),
                 reports::cell(u"Болт М8", 45) + u"| 123456789.5| 12345678.25|\x01 1"_s);
        const QVector<reports::InventoryLine> held = reports::inventoryLines(s, kMain, QString());
        QCOMPARE(held.size(), 2);
        QCOMPARE(held[0].books, 123456789.5);
    }

    void countAnswers()
    {
        QVERIFY(reports::countAnswer(u"").accepted);
        QVERIFY(!reports::countAnswer(u"").count);
        QCOMPARE(*reports::countAnswer(u"2,5").count, 2.5);
        QVERIFY(!reports::countAnswer(u"abc").accepted);
        QVERIFY(!reports::countAnswer(u"-3").accepted);
    }

    // A code given to several goods lists their names where its first row
    // stands, and the check goes no further.
    void databaseCheckStopsAtCodesGivenTwice()
    {
        FixtureFirm firm;
        firm.goods.rows[0].code = 4; // Болт М8 shares Краска белая's code
        firm.goods.rows[2].code = 2; // the glue shares Гайка М8's code
        const QStringList lines = reports::checkDatabase(firm.session).lines;
        const qsizetype at = lines.indexOf(u"Список товаров с одинаковым кодом :"_s);
        QVERIFY(at > 0);
        QCOMPARE(lines.mid(at + 1),
                 (QStringList{u"( 4)"_s, u"[Болт М8]"_s, u"[Краска белая]"_s, u"( 2)"_s, u"[Гайка М8]"_s,
                              u"[Клей универсальный (тюбик 50 мл)]"_s, u"Продолжение теста невозможно."_s}));
    }

    // The stock test lists every goods of a warehouse whose received
    // quantity is not what was issued and what remains, in code order; the
    // journal's pieces add up as the whole journal does.
    void stockTestListsGoodsOutOfBalance_data()
    {
        QTest::addColumn<qint64>("leastPiece");
        QTest::newRow("read whole") << reports::ReportSession{}.leastPiece;
        QTest::newRow("read in pieces") << qint64(1);
    }
    void stockTestListsGoodsOutOfBalance()
    {
        QFETCH(qint64, leastPiece);
        FixtureFirm firm;
        firm.session.leastPiece = leastPiece;
        firm.put(kJournal, {u" 2, 1,05-08-2026, 1, 2, 1, 1, 4,05-10-2026, 0, 0, 20"_s,
                            u" 2, 2,05-22-2026, 2, 2, 1, 1.5, 150,0, 100, 0, 20"_s,
                            u" 2, 3,05-22-2026, 2, 2, 2, 5, 1.5,0, 0, 0, 20"_s});
        const QStringList lines = reports::checkDatabase(firm.session).lines;
        const qsizetype main = lines.indexOf(kMain);
        QVERIFY(main > 0);
        const QStringList expected{
            u"1     |Болт М8                                |10       |0        |4        |"_s,
            u"2     |Гайка М8                               |25       |2.5      |20       |"_s,
            u"3     |Клей универсальный (тюбик 50 мл)       |2        |0        |1        |"_s,
        };
        QCOMPARE(lines.mid(main + 4, 3), expected);
        QCOMPARE(lines.mid(lines.indexOf(u"Запасной.2"_s) + 1, 1), QStringList{u"Замечаний нет."_s});
    }

    // A damaged line of the journal or of a stock file refuses the check,
    // naming the file and the line, however the files are read.
    void damagedLineRefusesTheDatabaseCheck_data()
    {
        QTest::addColumn<qint64>("leastPiece");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("named");
        const QString line = u" 2, 1,05-08-2026, 1, 1, 1, 5, 4,05-10-2026, 0, 0, 20"_s;
        const QString lot = u" 1, 101,05-03-2026, 1, 1, 4, 5, 5, 5, 10, 6,0, 0, 0, 20"_s;
        for (const qint64 least : {reports::ReportSession{}.leastPiece, qint64(1)}) {
            const char *how = least == 1 ? "read in pieces" : "read whole";
            QTest::addRow("journal line cut short, %s", how)
                << least << kJournal << QStringList{line, line, u" 2, 2,05-22-2026, 2, 3, 1, 1"_s, line} << u"(строка 3)"_s;
            QTest::addRow("journal line with an item too many, %s", how)
                << least << kJournal << QStringList{line, line + u", 7"_s} << u"(строка 2)"_s;
            QTest::addRow("word for a journal quantity, %s", how)
                << least << kJournal
                << QStringList{line, line, line, u" 2, 1,05-08-2026, 1, 1, 1, пять, 4,05-10-2026, 0, 0, 20"_s}
                << u"(строка 4)"_s;
            QTest::addRow("word for a journal goods code, %s", how)
                << least << kJournal << QStringList{u" 2, 1,05-08-2026, 1, болт, 1, 5, 4,05-10-2026, 0, 0, 20"_s, line}
                << u"(строка 1)"_s;
            QTest::addRow("NUL in a journal line, %s", how)
                << least << kJournal << QStringList{line, u" 2, 1,05-08-2026, 1, 1, 1, 5\u0000, 4,05-10-2026, 0, 0, 20"_s}
                << u"(строка 2)"_s;
            QTest::addRow("lot cut short, %s", how)
                << least << kMainFile << QStringList{lot, u" 1, 101,05-03-2026, 1, 1"_s} << u"(строка 2)"_s;
            QTest::addRow("word for a received quantity, %s", how)
                << least << kMainFile
                << QStringList{lot, lot, u" 1, 101,05-03-2026, 1, 1, 4, 5, 5, 5, десять, 6,0, 0, 0, 20"_s} << u"(строка 3)"_s;
            QTest::addRow("word for a supplier code, %s", how)
                << least << kMainFile << QStringList{u" x, 101,05-03-2026, 1, 1, 4, 5, 5, 5, 10, 6,0, 0, 0, 20"_s, lot}
                << u"(строка 1)"_s;
        }
    }
    void damagedLineRefusesTheDatabaseCheck()
    {
        QFETCH(qint64, leastPiece);
        QFETCH(QString, file);
        QFETCH(QStringList, lines);
        QFETCH(QString, named);
        verifyRefused(leastPiece, file, lines, named, [](const reports::ReportSession &s) { reports::checkDatabase(s); });
    }

    // Thousands of goods out of balance in two warehouses: each warehouse's
    // section lists all of them in code order, made in pieces side by side.
    void stockTestListsThousandsOfGoods()
    {
        FixtureFirm firm;
        const int count = 9000;
        QStringList mainLots, secondLots;
        for (int code = 1; code <= count; ++code) {
            mainLots << u" 1, 101,05-03-2026, 1, %1, 4, 5, 5, 5, 3, 1,0, 0, 0, 20"_s.arg(code);
            secondLots << u" 1, 101,05-03-2026, 1, %1, 4, 5, 5, 5, 2.5, 0.001,0, 0, 0, 20"_s.arg(count + 1 - code);
        }
        firm.put(kMainFile, mainLots);
        firm.put(kSecondFile, secondLots);
        firm.put(kJournal, {u" 2, 1,05-08-2026, 1, 7, 1, 1, 4,05-10-2026, 0, 0, 20"_s});
        const QStringList lines = reports::checkDatabase(firm.session).lines;
        const auto expected = [&](const QString &received, const QString &issued, const QString &remaining) {
            QStringList rows;
            for (int code = 1; code <= count; ++code) {
                const store::GoodsRecord *g = firm.goods.find(code);
                rows << QString::number(code).leftJustified(6) + u'|' + (g ? g->name : QString()).leftJustified(39, u' ', true)
                            + u'|' + received.leftJustified(9) + u'|' + (code == 7 ? issued : u"0"_s).leftJustified(9)
                            + u'|' + remaining.leftJustified(9) + u'|';
            }
            return rows;
        };
        // The second warehouse's section comes first (the files in name order), then the main one's to the end.
        const qsizetype second = lines.indexOf(u"Запасной.2"_s);
        const qsizetype at = lines.indexOf(kMain);
        QVERIFY(second > 0);
        QCOMPARE(at, second + 4 + count + 1);
        COMPARE_LINES(lines.mid(second + 4, count), expected(u"2.5"_s, u"0"_s, u"0.001"_s));
        COMPARE_LINES(lines.mid(at + 4), expected(u"3"_s, u"1"_s, u"1"_s));
    }

    void damagedRecordRefusesTheReport_data()
    {
        QTest::addColumn<qint64>("leastPiece");
        QTest::addColumn<QStringList>("journal");
        QTest::addColumn<QString>("named");
        const QString good = u" 2, 1,05-08-2026, 1, 1, 1, 5, 4,05-10-2026, 0, 0, 20"_s;
        const QString cut = u" 2, 2,05-22-2026, 2, 3, 1, 1, 150,0"_s;
        const QString word = u" 2, 1,05-08-2026, 1, 1, 1, пять, 4,05-10-2026, 0, 0, 20"_s;
        for (const qint64 least : {reports::ReportSession{}.leastPiece, qint64(1)}) {
            const char *how = least == 1 ? "read in pieces" : "read whole";
            QTest::addRow("a line cut short, %s", how) << least << QStringList{good, cut, good} << u"(строка 2)"_s;
            QTest::addRow("a line cut short far down, %s", how)
                << least << QStringList{good, good, good, good, cut, good} << u"(строка 5)"_s;
            QTest::addRow("a word for a number, %s", how)
                << least << QStringList{good, good, good, word, good} << u"(строка 4)"_s;
            QTest::addRow("a line cut short is named before a word for a number, %s", how)
                << least << QStringList{word, good, good, good, cut} << u"(строка 5)"_s;
        }
    }
    void damagedRecordRefusesTheReport()
    {
        QFETCH(qint64, leastPiece);
        QFETCH(QStringList, journal);
        QFETCH(QString, named);
        verifyRefused(leastPiece, kJournal, journal, named, [](const reports::ReportSession &s) {
            reports::goodsReport(s, kMain, wholeYear(s), false);
        });
    }
};

VORNA_TEST(TestReportEdges)
#include "test_edges.moc"
