#include "platform/archive.h"
#include "platform/testing.h"
#include "sheets/read.h"
#include "store/codec.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace sheets;

namespace {

// Rows as one text: cells joined by "|", rows by "/" (the cases hold neither).
QString shown(const QVector<QStringList> &rows)
{
    QStringList joined;
    for (const QStringList &row : rows)
        joined.append(row.join(u'|'));
    return joined.join(u'/');
}

// A workbook zipped from its parts, as a spreadsheet program would leave it.
QByteArray workbook(const QHash<QString, QByteArray> &parts)
{
    QTemporaryDir dir;
    for (auto it = parts.cbegin(); it != parts.cend(); ++it) {
        const QString path = dir.filePath(it.key());
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(it.value()) != it.value().size())
            return {};
    }
    const QString zip = dir.filePath(QStringLiteral("book.zip"));
    QTemporaryDir out;
    const QString zipPath = out.filePath(QStringLiteral("book.xlsx"));
    if (!platform::writeZipOfTree(zipPath, dir.path(), QString()).ok)
        return {};
    QFile file(zipPath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

const QByteArray kWorkbook = "<workbook xmlns='http://schemas.openxmlformats.org/spreadsheetml/2006/main' "
    "xmlns:r='http://schemas.openxmlformats.org/officeDocument/2006/relationships'> "
    "<sheets><sheet name='Прайс' sheetId='1' r:id='rId2'/><sheet name='Другой' sheetId='2' r:id='rId1'/></sheets></workbook>";
const QByteArray kRelations = "<Relationships xmlns='http://schemas.openxmlformats.org/package/2006/relationships'> "
    "<Relationship Id='rId1' Type='worksheet' Target='worksheets/sheet1.xml'/> "
    "<Relationship Id='rId2' Type='worksheet' Target='worksheets/sheet2.xml'/></Relationships>";
const QByteArray kStrings = "<sst xmlns='http://schemas.openxmlformats.org/spreadsheetml/2006/main'> "
    "<si><t>Наименование</t></si><si><r><t>Кол</t></r><r><t>-во</t></r></si><si><t>Мыло</t><rPh><t>мыро</t></rPh></si></sst>";

} // namespace

class TestRead : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void csv_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("rows");
        QTest::newRow("plain") << QByteArray("a,b,c\r\n1,2,3\r\n") << "a|b|c/1|2|3";
        QTest::newRow("no final line end") << QByteArray("a,b\n1,2") << "a|b/1|2";
        QTest::newRow("empty cells") << QByteArray("a,,c\n,\n") << "a||c/|";
        QTest::newRow("empty row kept") << QByteArray("a\n\nb\n") << "a//b";
        QTest::newRow("quoted comma") << QByteArray("\"Мыло, кусок\",2\n") << "Мыло, кусок|2";
        QTest::newRow("doubled quote") << QByteArray("\"12\"\" труба\",x\n") << "12\" труба|x";
        QTest::newRow("line break in a cell") << QByteArray("\"две\r\nстроки\",1\r\n2,3\r\n") << "две\r\nстроки|1/2|3";
        QTest::newRow("lone CR ends a row") << QByteArray("a\rb\r") << "a/b";
        QTest::newRow("BOM dropped") << QByteArray("\xEF\xBB\xBFимя,цена\n") << "имя|цена";
        QTest::newRow("semicolons") << QByteArray("имя;цена\nМыло;1,5\n") << "имя|цена/Мыло|1,5";
        QTest::newRow("a comma in quotes does not count") << QByteArray("\"a,b,c\";d;e\n") << "a,b,c|d|e";
        QTest::newRow("windows-1251") << store::toCp1251(u"Мыло,Хозторг\r\n") << "Мыло|Хозторг";
        QTest::newRow("empty file") << QByteArray() << "";
    }
    void csv()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, rows);
        const ReadTable table = parseCsv(bytes);
        QVERIFY2(table.ok(), qPrintable(table.refusal.detail));
        QCOMPARE(shown(table.rows), rows);
    }

    void csvEncodingChosen()
    {
        // "Мыло" in UTF-8 is also valid... as Windows-1251 it reads as other letters: the operator's choice holds.
        const QByteArray utf8 = QStringLiteral("Мыло").toUtf8();
        QCOMPARE(detectEncoding(utf8), Encoding::Utf8);
        QCOMPARE(parseCsv(utf8, Encoding::Windows1251).rows.value(0).value(0), store::fromCp1251(utf8));
        const QByteArray cp = store::toCp1251(u"Мыло");
        QCOMPARE(detectEncoding(cp), Encoding::Windows1251);
        QCOMPARE(parseCsv(cp, Encoding::Utf8).rows.value(0).value(0), QString::fromUtf8(cp));
    }

    void csvUnclosedQuote()
    {
        const ReadTable table = parseCsv("a,b\n\"c,d\n");
        QVERIFY(!table.ok());
        QCOMPARE(table.refusal.kind, Unreadable::QuoteNotClosed);
        QCOMPARE(table.refusal.row, 2);
        QVERIFY(table.rows.isEmpty());
    }

    void xlsx()
    {
        QHash<QString, QByteArray> parts{{QStringLiteral("xl/workbook.xml"), kWorkbook},
                                         {QStringLiteral("xl/_rels/workbook.xml.rels"), kRelations},
                                         {QStringLiteral("xl/sharedStrings.xml"), kStrings}};
        parts.insert(QStringLiteral("xl/worksheets/sheet1.xml"), "<worksheet><sheetData><row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>не тот лист</t></is></c></row></sheetData></worksheet>");
        // The workbook's first sheet is sheet2; row 2 empty, cells placed by their references or in turn,
        // a formula by its cached value, a number as stored, a boolean.
        parts.insert(QStringLiteral("xl/worksheets/sheet2.xml"), "<worksheet><sheetData> "
    "<row r='1'><c r='A1' t='s'><v>0</v></c><c r='C1' t='s'><v>1</v></c></row> "
    "<row r='3'><c t='s'><v>2</v></c><c t='inlineStr'><is><t>Хоз</t></is></c><c><f>1+1</f><v>2</v></c><c r='E3'><v>12.5</v></c></row> "
    "<row><c t='b'><v>1</v></c><c t='str'><f>&quot;a&quot;</f><v>a</v></c></row> "
    "</sheetData></worksheet>");
        const ReadTable table = parseXlsx(workbook(parts));
        QVERIFY2(table.ok(), qPrintable(table.refusal.detail));
        QCOMPARE(shown(table.rows), QStringLiteral("Наименование||Кол-во//Мыло|Хоз|2||12.5/1|a"));
    }

    void xlsxRefused_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<Unreadable>("reason");
        QTest::addColumn<int>("row");
        QTest::newRow("not a zip") << QByteArray("name,price\n") << Unreadable::NotZip << 0;
        QHash<QString, QByteArray> noSheet{{QStringLiteral("xl/workbook.xml"), kWorkbook}};
        QTest::newRow("no sheet") << workbook(noSheet) << Unreadable::NoSheet << 0;
        QHash<QString, QByteArray> badIndex{{QStringLiteral("xl/sharedStrings.xml"), kStrings},
                                            {QStringLiteral("xl/worksheets/sheet1.xml"),
                                             "<worksheet><sheetData><row r=\"4\"><c t=\"s\"><v>7</v></c></row></sheetData></worksheet>"}};
        QTest::newRow("shared string out of range") << workbook(badIndex) << Unreadable::NoSharedString << 4;
        QHash<QString, QByteArray> backwards{{QStringLiteral("xl/worksheets/sheet1.xml"),
                                              "<worksheet><sheetData><row r=\"4\"/><row r=\"2\"/></sheetData></worksheet>"}};
        QTest::newRow("rows out of order") << workbook(backwards) << Unreadable::RowOutOfOrder << 2;
        // Each row names its last column: padded out, the sheet would hold millions of cells.
        QByteArray wide = "<worksheet><sheetData>";
        for (int row = 1; row <= 300; ++row)
            wide += "<row><c r='XFD" + QByteArray::number(row) + "'><v>1</v></c></row>";
        QHash<QString, QByteArray> huge{{QStringLiteral("xl/worksheets/sheet1.xml"), wide + "</sheetData></worksheet>"}};
        QTest::newRow("cells far away") << workbook(huge) << Unreadable::TooManyCells << 245;
        QHash<QString, QByteArray> broken{{QStringLiteral("xl/worksheets/sheet1.xml"), "<worksheet><sheetData><row r=\"1\"><c>"}};
        QTest::newRow("cut sheet") << workbook(broken) << Unreadable::DamagedSheet << 1;
    }
    void xlsxRefused()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(Unreadable, reason);
        QFETCH(int, row);
        QVERIFY(!bytes.isEmpty());
        const ReadTable table = parseXlsx(bytes);
        QVERIFY(!table.ok());
        QCOMPARE(table.refusal.kind, reason);
        QCOMPARE(table.refusal.row, row);
        QCOMPARE(table.refusal.detail.isEmpty(), reason != Unreadable::DamagedSheet);
        QVERIFY(table.rows.isEmpty());
    }

    void fileByExtension()
    {
        QTemporaryDir dir;
        const QString csv = dir.filePath(QStringLiteral("a.CSV"));
        QFile file(csv);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("x,y\n");
        file.close();
        QCOMPARE(shown(readTableFile(csv).rows), QStringLiteral("x|y"));
        QFile::copy(csv, dir.filePath(QStringLiteral("b.xlsx")));
        QVERIFY(!readTableFile(dir.filePath(QStringLiteral("b.xlsx"))).ok());
        const ReadTable missing = readTableFile(dir.filePath(QStringLiteral("none.csv")));
        QCOMPARE(missing.refusal.kind, Unreadable::NotOpened);
        QVERIFY(missing.refusal.file.endsWith(u"none.csv"));
        QVERIFY(!missing.refusal.detail.isEmpty());
    }
};

VORNA_TEST(TestRead)
#include "test_read.moc"
