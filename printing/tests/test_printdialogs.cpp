// The system's print dialog and page set-up from the print window (F5, F6),
// the choices kept for each print kind, and the named PDF files of a machine
// without a printer.
#include "platform/launcher.h"
#include "platform/printdialogs.h"
#include "platform/printer.h"
#include "platform/scripteddialogs.h"
#include "platform/testing.h"
#include "printfixture.h"
#include "printing/LForm.h"
#include "printing/Printor.h"
#include "printing/printlayout.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace printing;
using namespace Qt::StringLiterals;
using platform::Orientation;
using platform::PrintChoice;
using platform::ScriptedPrintDialogs;
using printtest::child;
using printtest::Firm;
using printtest::numberedLines;
using store::PrintKind;

namespace {

Printor *printorFor(const QStringList &lines)
{
    LForm &window = preview();
    window.setLines(lines);
    return window.openPrintor();
}

QList<int> printedPages(const platform::TextPrintJob &job)
{
    QList<int> numbers;
    for (const QStringList &page : job.pages)
        numbers << page.first().trimmed().remove(u'-').trimmed().toInt();
    return numbers;
}

// The operator's choice in the print dialog: another printer, two copies, pages 2 to 3.
ScriptedPrintDialogs::Answer officePrinterTwoCopiesPagesTwoToThree()
{
    return {ScriptedPrintDialogs::Kind::Printer, true, [](PrintChoice &choice) {
                choice.setup.printerName = u"Office"_s;
                choice.copies = 2;
                choice.fromPage = 2;
                choice.toPage = 3;
            }};
}

} // namespace

class TestPrintDialogs : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { desk::buildTextTable(); }

    // F5 in the print window: what the dialog chose fills the copies and the
    // pages; the font, the parity and the DOS method stay the window's, and
    // the job prints on the printer chosen.
    void f5ChoosesPrinterCopiesAndPages()
    {
        Firm firm(PrintKind::OutgoingInvoice);
        platform::ScopedRecordingPrinter printer;
        platform::ScopedPrintDialogs dialogs;
        dialogs->script = {officePrinterTwoCopiesPagesTwoToThree()};
        Printor *printor = printorFor(numberedLines(200));
        child<QComboBox>(printor, u"parity"_s)->setCurrentIndex(1); // odd pages
        const QString font = child<QComboBox>(printor, u"fontName"_s)->currentText();
        QTest::keyClick(child<QLineEdit>(printor, u"copies"_s), Qt::Key_F5);
        QCOMPARE(dialogs->asked.size(), 1);
        QCOMPARE(dialogs->asked[0].kind, ScriptedPrintDialogs::Kind::Printer);
        QCOMPARE(dialogs->asked[0].pageCount, 4); // 200 lines at 65 a sheet
        QCOMPARE(dialogs->asked[0].shown.copies, 1);
        QCOMPARE(dialogs->asked[0].shown.pdfFile, firm.pdfOf(u"строка 001"_s)); // the dialog offers the named PDF
        QCOMPARE(child<QLineEdit>(printor, u"copies"_s)->text(), u"2"_s);
        QVERIFY(child<QRadioButton>(printor, u"numberedPages"_s)->isChecked());
        QCOMPARE(child<QLineEdit>(printor, u"pageNumbers"_s)->text(), u"2,3"_s);
        QCOMPARE(child<QComboBox>(printor, u"parity"_s)->currentIndex(), 1);
        QCOMPARE(child<QComboBox>(printor, u"fontName"_s)->currentText(), font);
        QVERIFY(!child<QCheckBox>(printor, u"dosMethod"_s)->isChecked());
        QCOMPARE(printor->focusWidget(), child<QPushButton>(printor, u"OK"_s));
        QTest::keyClick(printor->focusWidget(), Qt::Key_Return);
        QCOMPARE(printer->textJobs.size(), 1);
        const platform::TextPrintJob &job = printer->textJobs.first();
        QCOMPARE(job.setup.printerName, u"Office"_s);
        QCOMPARE(printedPages(job), (QList<int>{3, 3})); // of 2 and 3 the odd one, twice
    }

    // F6: the page set-up's paper, margins and orientation print the job.
    void f6SetsUpThePage()
    {
        Firm firm(PrintKind::Report);
        platform::ScopedRecordingPrinter printer;
        platform::ScopedPrintDialogs dialogs;
        dialogs->script = {{ScriptedPrintDialogs::Kind::PageSetup, true, [](PrintChoice &choice) {
                                choice.setup.paper = QPageSize::A5;
                                choice.setup.margins = QMarginsF(20, 15, 10, 10);
                                choice.orientation = Orientation::Landscape;
                            }}};
        Printor *printor = printorFor(numberedLines(3));
        QTest::keyClick(printor->focusWidget(), Qt::Key_F6);
        QVERIFY(child<QRadioButton>(printor, u"landscape"_s)->isChecked());
        QTest::keyClick(printor->focusWidget(), Qt::Key_Return);
        QCOMPARE(printer->textJobs.size(), 1);
        const platform::TextPrintJob &job = printer->textJobs.first();
        QCOMPARE(job.setup.paper, QPageSize::A5);
        QCOMPARE(job.setup.margins, QMarginsF(20, 15, 10, 10));
        QCOMPARE(job.orientation, Orientation::Landscape);
    }

    // Without a printer the dialog offers the document's PDF; another file
    // chosen there takes this job, and the field says so.
    void aPdfFileChosenInTheDialogTakesTheJob()
    {
        Firm firm(PrintKind::Report);
        platform::ScopedRecordingPrinter printer;
        printer->pdf = true;
        platform::ScopedPrintDialogs dialogs;
        const QString chosen = firm.path(u"мой отчет.pdf"_s);
        dialogs->script = {{ScriptedPrintDialogs::Kind::Printer, true,
                            [&chosen](PrintChoice &choice) { choice.pdfFile = chosen; }}};
        Printor *printor = printorFor(numberedLines(3));
        QTest::keyClick(printor->focusWidget(), Qt::Key_F5);
        QCOMPARE(child<QLineEdit>(printor, u"printerName"_s)->text(), u"PDF: "_s + chosen);
        QTest::keyClick(printor->focusWidget(), Qt::Key_Return);
        QCOMPARE(printer->textJobs.size(), 1);
        QCOMPARE(printer->textJobs.first().pdfFileName, chosen);
    }

    // A cancelled dialog changes nothing in the window and keeps nothing.
    void cancelledDialogsChangeNothing()
    {
        Firm firm(PrintKind::Bill);
        platform::ScopedRecordingPrinter printer;
        platform::ScopedPrintDialogs dialogs;
        dialogs->script = {{ScriptedPrintDialogs::Kind::Printer, false, {}},
                           {ScriptedPrintDialogs::Kind::PageSetup, false, {}}};
        Printor *printor = printorFor(numberedLines(3));
        const QString copies = child<QLineEdit>(printor, u"copies"_s)->text();
        QTest::keyClick(printor->focusWidget(), Qt::Key_F5);
        QTest::keyClick(printor->focusWidget(), Qt::Key_F6);
        QCOMPARE(dialogs->asked.size(), 2);
        QCOMPARE(child<QLineEdit>(printor, u"copies"_s)->text(), copies);
        QVERIFY(child<QRadioButton>(printor, u"allPages"_s)->isChecked());
        QCOMPARE(printor->pageSetup(), platform::PageSetup{});
        QCOMPARE(rememberedSetup(PrintKind::Bill), platform::PageSetup{});
    }

    // The printer chosen for one kind is there the next time that kind
    // prints, and for no other kind.
    void choicesAreKeptForTheirPrintKind()
    {
        Firm firm(PrintKind::OutgoingInvoice);
        platform::ScopedRecordingPrinter printer;
        {
            platform::ScopedPrintDialogs dialogs;
            dialogs->script = {officePrinterTwoCopiesPagesTwoToThree()};
            Printor *printor = printorFor(numberedLines(3));
            QTest::keyClick(printor->focusWidget(), Qt::Key_F5);
            printor->cancel();
            printtest::flushDeletes();
        }
        Printor *again = printorFor(numberedLines(3));
        QCOMPARE(again->pageSetup().printerName, u"Office"_s);
        QCOMPARE(child<QLineEdit>(again, u"printerName"_s)->text(), u"Office"_s);
        QCOMPARE(child<QLineEdit>(again, u"copies"_s)->text(), u"1"_s); // copies belong to the job
        again->cancel();
        printtest::flushDeletes();
        desk::app().session.printKind = PrintKind::PriceList;
        QCOMPARE(printorFor(numberedLines(3))->pageSetup().printerName, QString());
    }

    // A PDF is named after the document and its day; an earlier one is never
    // overwritten; what a file name cannot hold becomes "_".
    void pdfNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("existing");
        QTest::addColumn<QString>("expected");
        QTest::newRow("first") << u"Расходная накладная 13 от 04-01-2027"_s << QStringList()
                               << u"Расходная накладная 13 от 04-01-2027.pdf"_s;
        QTest::newRow("second") << u"Расходная накладная 13 от 04-01-2027"_s
                                << QStringList{u"Расходная накладная 13 от 04-01-2027.pdf"_s}
                                << u"Расходная накладная 13 от 04-01-2027 (2).pdf"_s;
        QTest::newRow("third") << u"Счет 5 от 04-01-2027"_s
                               << QStringList{u"Счет 5 от 04-01-2027.pdf"_s, u"Счет 5 от 04-01-2027 (2).pdf"_s}
                               << u"Счет 5 от 04-01-2027 (3).pdf"_s;
        QTest::newRow("slashes") << u"Отчет 01/12 ../x"_s << QStringList() << u"Отчет 01_12 .._x.pdf"_s;
        QTest::newRow("hidden") << u"..pdf"_s << QStringList() << u"vorna..pdf.pdf"_s;
        QTest::newRow("empty") << u"  "_s << QStringList() << u"vorna.pdf"_s;
    }
    void pdfNames()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, existing);
        QFETCH(QString, expected);
        Firm firm;
        for (const QString &file : existing)
            firm.put(u"pdf/"_s + file, QByteArray("%PDF"));
        QCOMPARE(pdfPathFor(name), firm.path(u"pdf/"_s + expected));
    }

    // A preview without a name of its own is named by its first line that
    // says something, never by a rule of dashes above it.
    void aPreviewIsNamedByItsFirstWords()
    {
        Firm firm;
        platform::testing::FixedClock clock(QDateTime(QDate(2027, 1, 4), QTime(9, 0)));
        LForm &window = preview();
        window.setLines({u""_s, u"------------------------"_s, u"  Счет - фактура N  5  "_s, u"| 1 | Гвозди |"_s});
        QCOMPARE(window.documentName(), datedName(u"Счет - фактура N 5"_s, QDate(2027, 1, 4)));
        window.setLines({u"------"_s, u"|    |"_s});
        QCOMPARE(window.documentName(), datedName(window.windowTitle(), QDate(2027, 1, 4)));
    }

    // Without a printer an invoice goes to pdf/ under its name and day; a
    // second print beside the first, both real files.
    void anInvoiceWithoutPrinterGoesToItsNamedPdf()
    {
        Firm firm(PrintKind::OutgoingInvoice);
        platform::installPrinter(std::make_unique<platform::QtPrinter>(platform::QtPrinter::Target::PdfFile));
        platform::ScopedRecordingLauncher launcher;
        for (int round = 0; round < 2; ++round) {
            LForm &window = preview();
            window.setLines(numberedLines(5));
            window.setDocumentName(datedName(u"Расходная накладная 13"_s, QDate(2027, 1, 4)));
            Printor *printor = window.openPrintor();
            QTest::keyClick(printor->focusWidget(), Qt::Key_Return);
            printtest::flushDeletes();
        }
        platform::installPrinter(nullptr);
        const QString first = firm.path(u"pdf/Расходная накладная 13 от 04-01-2027.pdf"_s);
        const QString second = firm.path(u"pdf/Расходная накладная 13 от 04-01-2027 (2).pdf"_s);
        QCOMPARE(launcher->openedUrls.size(), 2);
        QCOMPARE(launcher->openedUrls[0].toLocalFile(), first);
        QCOMPARE(launcher->openedUrls[1].toLocalFile(), second);
        QVERIFY(platform::testing::pdfText(first).contains(u"строка 005"_s));
        QVERIFY(platform::testing::pdfText(second).contains(u"строка 005"_s));
        QCOMPARE(lastPdfPath(), second);
    }
};

VORNA_TEST(TestPrintDialogs)
#include "test_printdialogs.moc"
