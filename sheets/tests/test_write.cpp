#include "platform/testing.h"
#include "sheets/read.h"
#include "sheets/write.h"
#include "store/device.h"
#include "store/error.h"
#include "store/files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <archive.h>
#include <archive_entry.h>

using namespace sheets;

namespace {

Table sample()
{
    Table t;
    t.title = QStringLiteral("Товарный отчет");
    t.period = QStringLiteral("с 01-01-2026 по 31-01-2026");
    t.columns = {{QStringLiteral("Товар"), Kind::Text},
                 {QStringLiteral("Дата"), Kind::Date},
                 {QStringLiteral("Кол-во"), Kind::Quantity},
                 {QStringLiteral("Сумма"), Kind::Money}};
    t.rows.append({Cell::ofText(QStringLiteral("Мыло, \"Дуру\"")), Cell::ofDate(QDate(2026, 1, 5)), Cell::ofNumber(2.5),
                   Cell::ofMoney(store::Money::fromKopecks(1250))});
    t.rows.append({Cell::ofText(QStringLiteral("Соль\nкрупная")), Cell::blank(), Cell::ofNumber(0.125),
                   Cell::ofMoney(store::Money::fromKopecks(-5))});
    t.totals.append({Cell::ofText(QStringLiteral("Итого")), Cell::blank(), Cell::columnSum(2.625),
                     Cell::columnSum(12.45)});
    return t;
}

QByteArray zipEntry(const QString &zipPath, const char *name)
{
    QByteArray found;
    archive *a = archive_read_new();
    archive_read_support_format_zip(a);
    if (archive_read_open_filename(a, QFile::encodeName(zipPath).constData(), 65536) == ARCHIVE_OK) {
        archive_entry *entry = nullptr;
        while (archive_read_next_header(a, &entry) == ARCHIVE_OK) {
            if (qstrcmp(archive_entry_pathname(entry), name) != 0)
                continue;
            char buffer[4096];
            la_ssize_t got;
            while ((got = archive_read_data(a, buffer, sizeof buffer)) > 0)
                found.append(buffer, qsizetype(got));
        }
    }
    archive_read_free(a);
    return found;
}

} // namespace

class TestWrite : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cellTexts_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("money") << int(Kind::Money) << 2.675 << "2.68";
        QTest::newRow("money whole") << int(Kind::Money) << 3.0 << "3.00";
        QTest::newRow("money negative") << int(Kind::Money) << -0.5 << "-0.50";
        QTest::newRow("quantity") << int(Kind::Quantity) << 2.5 << "2.5";
        QTest::newRow("quantity whole") << int(Kind::Quantity) << 4.0 << "4";
        QTest::newRow("quantity thousandths") << int(Kind::Quantity) << 0.0625 << "0.063";
    }
    void cellTexts()
    {
        QFETCH(int, kind);
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(cellText(Cell::ofNumber(value), Kind(kind)), text);
    }

    void csvQuotedAndReadBack()
    {
        const QByteArray csv = csvBytes(sample());
        QCOMPARE(csv, QByteArray("Товарный отчет\r\n"
                                 "с 01-01-2026 по 31-01-2026\r\n"
                                 "\r\n"
                                 "Товар,Дата,Кол-во,Сумма\r\n"
                                 "\"Мыло, \"\"Дуру\"\"\",2026-01-05,2.500,12.50\r\n"
                                 "\"Соль\nкрупная\",,0.125,-0.05\r\n"
                                 "Итого,,2.625,12.45\r\n"));
        // What the writer quotes the reader takes back cell for cell.
        const ReadTable back = parseCsv(csv);
        QVERIFY(back.ok());
        QCOMPARE(back.rows.size(), 7);
        QCOMPARE(back.rows[headerRow(sample())].value(0), QStringLiteral("Мыло, \"Дуру\""));
        QCOMPARE(back.rows[headerRow(sample()) + 1].value(0), QStringLiteral("Соль\nкрупная"));
    }

    void xlsxNumbersDatesAndFormulas()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("отчет.xlsx"));
        writeTable(sample(), path);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const ReadTable back = parseXlsx(file.readAll());
        QVERIFY2(back.ok(), qPrintable(back.refusal.detail));
        QCOMPARE(back.rows.value(0).value(0), QStringLiteral("Товарный отчет"));
        QCOMPARE(back.rows.value(1).value(0), QStringLiteral("с 01-01-2026 по 31-01-2026"));
        QCOMPARE(back.rows.value(3), (QStringList{"Товар", "Дата", "Кол-во", "Сумма"}));
        // A date is a day number of the spreadsheet (5 January 2026 is 46027), figures are numbers.
        QCOMPARE(back.rows.value(4), (QStringList{"Мыло, \"Дуру\"", "46027", "2.5", "12.5"}));
        QCOMPARE(back.rows.value(5), (QStringList{"Соль\nкрупная", "", "0.125", "-0.05"}));
        QCOMPARE(back.rows.value(6), (QStringList{"Итого", "", "2.625", "12.45"}));
        const QByteArray sheet = zipEntry(path, "xl/worksheets/sheet1.xml");
        QVERIFY2(sheet.contains("<f>SUM(C5:C6)</f>"), sheet.constData());
        QVERIFY(sheet.contains("<f>SUM(D5:D6)</f>"));
        QVERIFY(!QFile::exists(path + QStringLiteral(".tmp")));
    }

    // A document's notes stand under the title, one a row, before the header; the formulas follow them.
    void notesStandAboveTheHeader()
    {
        Table t = sample();
        t.period.clear();
        t.notes = {QStringLiteral("Кому : Альфа, ООО"), QStringLiteral("Основание : Договор")};
        QCOMPARE(headerRow(t), 5);
        QVERIFY(csvBytes(t).startsWith("Товарный отчет\r\n\"Кому : Альфа, ООО\"\r\nОснование : Договор\r\n\r\nТовар,"));
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("накладная.xlsx"));
        writeTable(t, path);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const ReadTable back = parseXlsx(file.readAll());
        QVERIFY2(back.ok(), qPrintable(back.refusal.detail));
        QCOMPARE(back.rows.value(1).value(0), t.notes[0]);
        QCOMPARE(back.rows.value(2).value(0), t.notes[1]);
        QCOMPARE(back.rows.value(4), (QStringList{"Товар", "Дата", "Кол-во", "Сумма"}));
        QCOMPARE(back.rows.value(7).value(3), QStringLiteral("12.45"));
        QVERIFY(zipEntry(path, "xl/worksheets/sheet1.xml").contains("<f>SUM(D6:D7)</f>"));
    }

    void failedWriteKeepsTheFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("missing/отчет.csv"));
        QVERIFY_THROWS_EXCEPTION(store::StoreError, writeTable(sample(), path));
        const QString xlsx = dir.filePath(QStringLiteral("missing/отчет.xlsx"));
        QVERIFY_THROWS_EXCEPTION(store::StoreError, writeTable(sample(), xlsx));
    }

    // A disk that fails on the way leaves the table written before as it
    // was, and no temporary beside it.
    void failingDiskKeepsTheOldTable_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("call");
        for (const char *name : {"отчет.xlsx", "отчет.csv"}) {
            QTest::addRow("%s: sync", name) << QString::fromUtf8(name) << int(store::device::Call::SyncFile);
            QTest::addRow("%s: rename", name) << QString::fromUtf8(name) << int(store::device::Call::Rename);
        }
    }
    void failingDiskKeepsTheOldTable()
    {
        QFETCH(QString, name);
        QFETCH(int, call);
        QTemporaryDir dir;
        const QString path = dir.filePath(name);
        Table before = sample();
        before.title = QStringLiteral("Прежний отчет");
        writeTable(before, path);
        const QByteArray old = store::readWholeFile(path);
        {
            const store::device::FailingDevice disk({{.call = store::device::Call(call), .pathPart = QStringLiteral("отчет")}});
            QVERIFY_THROWS_EXCEPTION(store::StoreError, writeTable(sample(), path));
            QCOMPARE(disk.failures(), 1);
        }
        QCOMPARE(store::readWholeFile(path), old);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{name});
        writeTable(sample(), path);
        QCOMPARE(readTableFile(path).rows.value(0).value(0), QStringLiteral("Товарный отчет"));
    }
};

VORNA_TEST(TestWrite)
#include "test_write.moc"
