#include "platform/launcher.h"
#include "platform/printer.h"
#include "platform/testing.h"
#include "testfiles.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QTemporaryDir>

using namespace platform;
using namespace platform::testfiles;

using platform::testing::pdfText;

namespace {

// The pages of a PDF: its page objects ("/Type /Page", not the "/Pages" tree).
int pdfPageCount(const QByteArray &pdf)
{
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?![a-zA-Z])"));
    int pages = 0;
    for (QRegularExpressionMatchIterator it = page.globalMatch(QString::fromLatin1(pdf)); it.hasNext(); it.next())
        ++pages;
    return pages;
}

QStringList numberedLines(const QString &prefix, int count)
{
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines << QStringLiteral("%1 %2").arg(prefix).arg(i, 3, 10, QLatin1Char('0'));
    return lines;
}

} // namespace

class Cp866Test : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void characterCodes_data()
    {
        QTest::addColumn<QString>("character");
        QTest::addColumn<int>("code");
        QTest::newRow("Я") << QStringLiteral("Я") << 159;
        QTest::newRow("я") << QStringLiteral("я") << 239;
        QTest::newRow("А") << QStringLiteral("А") << 128;
        QTest::newRow("а") << QStringLiteral("а") << 160;
        QTest::newRow("п") << QStringLiteral("п") << 175;
        QTest::newRow("р") << QStringLiteral("р") << 224;
        QTest::newRow("Ё") << QStringLiteral("Ё") << 240;
        QTest::newRow("ё") << QStringLiteral("ё") << 241;
        QTest::newRow("Ў") << QStringLiteral("Ў") << 246;
        QTest::newRow("ї") << QStringLiteral("ї") << 245;
        QTest::newRow("№") << QStringLiteral("№") << 252;
        QTest::newRow("°") << QStringLiteral("°") << 248;
        QTest::newRow("box horizontal") << QStringLiteral("─") << 196;
        QTest::newRow("box double vertical") << QStringLiteral("║") << 186;
        QTest::newRow("Latin A") << QStringLiteral("A") << 65;
        QTest::newRow("Latin z") << QStringLiteral("z") << 122;
        QTest::newRow("digit") << QStringLiteral("7") << 55;
        QTest::newRow("blank") << QStringLiteral(" ") << 32;
        QTest::newRow("Ukrainian І as Latin I") << QStringLiteral("І") << int('I');
        QTest::newRow("Ukrainian і as Latin i") << QStringLiteral("і") << int('i');
        QTest::newRow("euro sign has none") << QStringLiteral("€") << int('?');
        QTest::newRow("Ґ has none") << QStringLiteral("Ґ") << int('?');
        QTest::newRow("guillemet has none") << QStringLiteral("«") << int('?');
    }

    void characterCodes()
    {
        QFETCH(QString, character);
        QFETCH(int, code);
        const QByteArray bytes = toCp866(character);
        QCOMPARE(bytes.size(), 1);
        QCOMPARE(int(static_cast<unsigned char>(bytes[0])), code);
    }

    void wholeLineKeepsItsLength()
    {
        const QByteArray bytes = toCp866(QStringLiteral("Итого: 15.00 грн"));
        QCOMPARE(bytes, QByteArray("\x88\xe2\xae\xa3\xae: 15.00 \xa3\xe0\xad"));
    }

    // The table agrees with the system's codec for every code above 127.
    void agreesWithTheSystemCodec()
    {
        QStringDecoder decoder("IBM866");
        if (!decoder.isValid())
            QSKIP("no IBM866 codec in this Qt");
        for (int code = 128; code < 256; ++code) {
            const QString character = decoder(QByteArray(1, char(code)));
            QCOMPARE(character.size(), 1);
            QCOMPARE(int(static_cast<unsigned char>(toCp866(character).at(0))), code);
        }
    }
};

class PrinterTest : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<QTemporaryDir> m_dirHolder; // a fresh folder for every test
    QTemporaryDir &dir() { return *m_dirHolder; }
    QString m_previousDir;

private Q_SLOTS:
    void init()
    {
        m_dirHolder = std::make_unique<QTemporaryDir>();
        QVERIFY(dir().isValid());
        m_previousDir = QDir::currentPath();
        QVERIFY(QDir::setCurrent(dir().path()));
        setRawPrintCommand({});
        qunsetenv("VORNA_RAW_PRINT");
    }

    void cleanup()
    {
        QDir::setCurrent(m_previousDir);
        setRawPrintCommand({});
        qunsetenv("VORNA_RAW_PRINT");
    }

    void twoPageTextGoesToPdfInPageOrder()
    {
        ScopedRecordingLauncher launcher;
        TextPrintJob job;
        job.fontFamily = QStringLiteral("Courier New");
        job.pages = {{QStringLiteral("                                     - 1 -"), QStringLiteral("Накладная № 12"),
                      QStringLiteral("Итого: 150.00")},
                     {QStringLiteral("                                     - 2 -"), QStringLiteral("Отпустил: Иванов")}};
        job.pdfFileName = QStringLiteral("vorna-print.pdf");
        const PrintResult result = QtPrinter(QtPrinter::Target::PdfFile).printText(job);
        QVERIFY2(result.ok, qPrintable(result.message));
        QCOMPARE(result.sheets, 2);
        const QString pdf = dir().filePath(QStringLiteral("vorna-print.pdf"));
        QCOMPARE(result.pdfPath, pdf);
        QVERIFY(readBytes(pdf).startsWith("%PDF"));
        QCOMPARE(launcher->openedUrls, QList<QUrl>{QUrl::fromLocalFile(pdf)});

        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext is not installed");
        const QStringList pages = pdfText(pdf).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
        QCOMPARE(pages.size(), 2);
        const QString first = pages.at(0), second = pages.at(1);
        QVERIFY(first.indexOf(QStringLiteral("- 1 -")) < first.indexOf(QStringLiteral("Накладная № 12")));
        QVERIFY(first.indexOf(QStringLiteral("Накладная № 12")) < first.indexOf(QStringLiteral("Итого: 150.00")));
        QVERIFY(first.indexOf(QStringLiteral("- 1 -")) >= 0);
        QVERIFY(second.indexOf(QStringLiteral("- 2 -")) >= 0);
        QVERIFY(second.indexOf(QStringLiteral("- 2 -")) < second.indexOf(QStringLiteral("Отпустил: Иванов")));
        QVERIFY(!second.contains(QStringLiteral("Накладная")));
    }

    void sheetsOfCopiesAndLongPages_data()
    {
        QTest::addColumn<int>("pageCount");
        QTest::addColumn<int>("linesPerPage");
        QTest::addColumn<int>("copies");
        QTest::addColumn<int>("sheets");
        QTest::newRow("two copies of two pages") << 2 << 5 << 2 << 4;
        QTest::newRow("no copies") << 2 << 5 << 0 << 0;
        // A page of the text is one sheet: longer pages are drawn smaller.
        QTest::newRow("81 lines at size 10 on one sheet") << 2 << 81 << 1 << 2;
        QTest::newRow("a page of 150 lines on one sheet") << 1 << 150 << 1 << 1;
    }

    void sheetsOfCopiesAndLongPages()
    {
        QFETCH(int, pageCount);
        QFETCH(int, linesPerPage);
        QFETCH(int, copies);
        QFETCH(int, sheets);
        ScopedRecordingLauncher launcher;
        TextPrintJob job;
        job.fontSize = 10;
        job.copies = copies;
        for (int page = 1; page <= pageCount; ++page)
            job.pages << numberedLines(QStringLiteral("Страница %1 строка").arg(page), linesPerPage);
        const PrintResult result = QtPrinter(QtPrinter::Target::PdfFile).printText(job);
        QVERIFY2(result.ok, qPrintable(result.message));
        QCOMPARE(result.sheets, sheets);
        const QString pdf = dir().filePath(QString::fromLatin1(kDefaultPdfFileName));
        QCOMPARE(QFile::exists(pdf), sheets > 0);
        if (sheets == 0 || QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            return;
        const QString text = pdfText(pdf);
        QCOMPARE(text.split(QLatin1Char('\f'), Qt::SkipEmptyParts).size(), sheets);
        // Every line is on paper, in order.
        qsizetype at = 0;
        for (const QString &line : job.pages.back()) {
            at = text.indexOf(line, at);
            QVERIFY2(at >= 0, qPrintable(line));
        }
    }

    // Where no viewer shows the PDF, the print still worked: no failure, and
    // a note names the file; a PDF that a viewer shows needs no word.
    void aPdfNoViewerShowsIsAPrintThatWorked_data()
    {
        QTest::addColumn<bool>("viewer");
        QTest::newRow("a viewer shows it") << true;
        QTest::newRow("no viewer") << false;
    }
    void aPdfNoViewerShowsIsAPrintThatWorked()
    {
        QFETCH(bool, viewer);
        ScopedRecordingLauncher launcher;
        launcher->result = {viewer, viewer ? QString() : QStringLiteral("Не удалось открыть file:///x.pdf")};
        const auto check = [&](const PrintResult &result) {
            QVERIFY(result.ok);
            QCOMPARE(result.message, QString());
            const QString pdf = QDir::toNativeSeparators(dir().filePath(QString::fromLatin1(kDefaultPdfFileName)));
            QCOMPARE(result.note, viewer ? QString() : QStringLiteral("Принтера нет: напечатано в файл ") + pdf);
        };
        TextPrintJob job;
        job.pages = {{QStringLiteral("строка")}};
        check(QtPrinter(QtPrinter::Target::PdfFile).printText(job));
        QLabel label(QStringLiteral("Ордер"));
        check(QtPrinter(QtPrinter::Target::PdfFile).printImage({label.grab().toImage()}));
    }

    void thePrinterFieldNamesThePdfFile()
    {
        ScopedRecordingPrinter printer;
        QCOMPARE(printerFieldText(), QStringLiteral("Recording printer"));
        printer->pdf = true;
        QCOMPARE(printerFieldText(QStringLiteral("out.pdf")),
                 QStringLiteral("PDF: ") + QDir::toNativeSeparators(dir().filePath(QStringLiteral("out.pdf"))));
    }

    // The text stands inside the margins: the set-up's, and never less than
    // 5 mm on a PDF; the paper is the set-up's.
    void marginsAndPaperOfAPdf_data()
    {
        QTest::addColumn<QMarginsF>("margins");
        QTest::addColumn<int>("paper");
        QTest::addColumn<double>("leastLeftMm");
        QTest::addColumn<double>("pageWidthMm");
        QTest::newRow("no margins asked: 5 mm") << QMarginsF() << int(QPageSize::A4) << 5.0 << 210.0;
        QTest::newRow("30 mm asked, A5") << QMarginsF(30, 30, 10, 10) << int(QPageSize::A5) << 30.0 << 148.0;
    }
    void marginsAndPaperOfAPdf()
    {
        QFETCH(QMarginsF, margins);
        QFETCH(int, paper);
        QFETCH(double, leastLeftMm);
        QFETCH(double, pageWidthMm);
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext is not installed");
        ScopedRecordingLauncher launcher;
        TextPrintJob job;
        job.pages = {{QStringLiteral("Накладная")}};
        job.pdfFileName = QStringLiteral("margins.pdf");
        job.setup.margins = margins;
        job.setup.paper = QPageSize::PageSizeId(paper);
        QVERIFY(QtPrinter(QtPrinter::Target::PdfFile).printText(job).ok);
        QProcess process;
        process.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), dir().filePath(job.pdfFileName), QStringLiteral("-")});
        QVERIFY(process.waitForFinished());
        const QString html = QString::fromUtf8(process.readAllStandardOutput());
        const QRegularExpressionMatch page =
            QRegularExpression(QStringLiteral("<page width=\"([\\d.]+)\"")).match(html);
        const QRegularExpressionMatch word =
            QRegularExpression(QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\"")).match(html);
        QVERIFY2(page.hasMatch() && word.hasMatch(), qPrintable(html));
        constexpr double pointsPerMm = 72 / 25.4;
        QVERIFY(std::abs(page.captured(1).toDouble() / pointsPerMm - pageWidthMm) < 1);
        QVERIFY2(word.captured(1).toDouble() >= leastLeftMm * pointsPerMm - 0.5, qPrintable(word.captured(1)));
        QVERIFY2(word.captured(1).toDouble() < (leastLeftMm + 3) * pointsPerMm, qPrintable(word.captured(1)));
        QVERIFY2(word.captured(2).toDouble() >= leastLeftMm * pointsPerMm - 0.5, qPrintable(word.captured(2)));
    }

    void unwritablePdfFails()
    {
        ScopedRecordingLauncher launcher;
        TextPrintJob job;
        job.pages = {{QStringLiteral("строка")}};
        job.pdfFileName = QStringLiteral("no such folder/out.pdf");
        const PrintResult result = QtPrinter(QtPrinter::Target::PdfFile).printText(job);
        QVERIFY(!result.ok);
        QVERIFY(!result.message.isEmpty());
        QVERIFY(launcher->openedUrls.isEmpty());
    }

    void widgetImageGoesToPdf()
    {
        ScopedRecordingLauncher launcher;
        QLabel label(QStringLiteral("Приходный кассовый ордер"));
        label.resize(300, 120);
        const PrintResult result =
            QtPrinter(QtPrinter::Target::PdfFile).printImage({label.grab().toImage(), Orientation::Landscape,
                                                              QStringLiteral("order.pdf")});
        QVERIFY2(result.ok, qPrintable(result.message));
        QVERIFY(readBytes(dir().filePath(QStringLiteral("order.pdf"))).startsWith("%PDF"));
        QCOMPARE(launcher->openedUrls.size(), 1);
    }

    // All copies of a form are one document: a PDF of as many pages, not
    // one file written over per copy.
    void copiesOfAnImageAreOneDocument_data()
    {
        QTest::addColumn<int>("copies");
        QTest::newRow("three copies") << 3;
        QTest::newRow("one copy") << 1;
        QTest::newRow("no copies") << 0;
    }
    void copiesOfAnImageAreOneDocument()
    {
        QFETCH(int, copies);
        ScopedRecordingLauncher launcher;
        QLabel label(QStringLiteral("Платежное поручение"));
        label.resize(300, 120);
        ImagePrintJob job{label.grab().toImage()};
        job.copies = copies;
        const PrintResult result = QtPrinter(QtPrinter::Target::PdfFile).printImage(job);
        QVERIFY2(result.ok, qPrintable(result.message));
        QCOMPARE(result.sheets, copies);
        const QString pdf = dir().filePath(QString::fromLatin1(kDefaultPdfFileName));
        QCOMPARE(QFile::exists(pdf), copies > 0);
        QCOMPARE(launcher->openedUrls.size(), copies > 0 ? 1 : 0);
        if (copies > 0)
            QCOMPARE(pdfPageCount(readBytes(pdf)), copies);
    }

    void printWidgetGivesTheWidgetsImage()
    {
        ScopedRecordingPrinter printer;
        QLabel label(QStringLiteral("Платежное поручение"));
        label.resize(240, 90);
        QVERIFY(printWidget(&label, Orientation::Landscape).ok);
        QCOMPARE(printer->imageJobs.size(), 1);
        const ImagePrintJob &job = printer->imageJobs.front();
        QCOMPARE(job.orientation, Orientation::Landscape);
        QCOMPARE(job.image.size() / job.image.devicePixelRatio(), QSize(240, 90));
        QVERIFY(!printWidget(nullptr).ok);
        QCOMPARE(printer->imageJobs.size(), 1);
    }

    void recordingPrinterRecordsJobs()
    {
        ScopedRecordingPrinter printer;
        TextPrintJob job;
        job.pages = {{QStringLiteral("a")}, {QStringLiteral("b")}};
        QVERIFY(printText(job).ok);
        QVERIFY(printRaw("\x9f\xef").ok);
        QCOMPARE(printer->textJobs.size(), 1);
        QCOMPARE(printer->textJobs.front().pages, job.pages);
        QCOMPARE(printer->rawJobs, QList<QByteArray>{QByteArray("\x9f\xef")});
        printer->result = {false, QStringLiteral("нет бумаги"), {}, 0};
        QCOMPARE(printText(job).message, QStringLiteral("нет бумаги"));
    }

    // A file name with blanks and shell characters reaches the command as one argument.
    void rawBytesReachTheCommand_data()
    {
        QTest::addColumn<bool>("fromEnvironment");
        QTest::newRow("setter") << false;
        QTest::newRow("VORNA_RAW_PRINT") << true;
    }

    void rawBytesReachTheCommand()
    {
        QFETCH(bool, fromEnvironment);
        const QString out = dir().filePath(QStringLiteral("prn $(touch hacked); x"));
        if (fromEnvironment)
            qputenv("VORNA_RAW_PRINT", QStringLiteral("tee \"%1\"").arg(out).toLocal8Bit());
        else
            setRawPrintCommand({QStringLiteral("tee"), out});
        const QByteArray bytes = toCp866(QStringLiteral("Печатать лист 1?\r\n"));
        const PrintResult result = QtPrinter().printRaw(bytes);
        QVERIFY2(result.ok, qPrintable(result.message));
        QCOMPARE(readBytes(out), bytes);
        QVERIFY(!QFile::exists(dir().filePath(QStringLiteral("hacked"))));
    }

    void rawPrintFailuresAreReported_data()
    {
        QTest::addColumn<QStringList>("command");
        QTest::addColumn<QString>("mentioned");
        QTest::newRow("none configured") << QStringList{} << QStringLiteral("VORNA_RAW_PRINT");
        QTest::newRow("missing program") << QStringList{QStringLiteral("/no/such/lpr")} << QStringLiteral("/no/such/lpr");
        QTest::newRow("command fails") << QStringList{QStringLiteral("false")} << QStringLiteral("false");
    }

    void rawPrintFailuresAreReported()
    {
        QFETCH(QStringList, command);
        QFETCH(QString, mentioned);
        setRawPrintCommand(command);
        const PrintResult result = runRawPrintCommand("x");
        QVERIFY(!result.ok);
        QVERIFY2(result.message.contains(mentioned), qPrintable(result.message));
    }
};

VORNA_TEST(Cp866Test)
VORNA_TEST(PrinterTest)
#include "tst_printer.moc"
