#include "platform/launcher.h"
#include "platform/printer.h"
#include "platform/scripteddialogs.h"
#include "platform/testing.h"
#include "printfixture.h"
#include "printing/LForm.h"
#include "printing/Printor.h"
#include "printing/printlayout.h"
#include "printing/setprn.h"
#include "store/numbers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

using desk::Text;

using namespace printing;
using namespace Qt::StringLiterals;
using printtest::child;
using printtest::Firm;
using printtest::numberedLines;
using store::PrintKind;

using platform::testing::pdfText;

namespace {

// The preview holding these lines and its print window.
Printor *printorFor(const QStringList &lines)
{
    LForm &window = preview();
    window.setLines(lines);
    return window.openPrintor();
}

void clickOk(Printor *printor) { child<QPushButton>(printor, QStringLiteral("OK"))->click(); }

// The number of each printed page, from its header line.
QList<int> printedPages(const platform::TextPrintJob &job)
{
    QList<int> numbers;
    for (const QStringList &page : job.pages)
        numbers << page.first().trimmed().remove(u'-').trimmed().toInt();
    return numbers;
}

QString pdfFonts(const QString &path)
{
    QProcess process;
    process.start(QStringLiteral("pdffonts"), {path});
    if (!process.waitForFinished() || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

class TestPrintor : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { desk::buildTextTable(); }

    void threePagesOf65Lines()
    {
        Firm firm;
        platform::ScopedRecordingPrinter printer;
        clickOk(printorFor(numberedLines(150)));
        QCOMPARE(printer->textJobs.size(), 1);
        const platform::TextPrintJob &job = printer->textJobs.first();
        QCOMPARE(printedPages(job), (QList<int>{1, 2, 3}));
        for (int page = 0; page < 3; ++page)
            QCOMPARE(job.pages[page].first(), pageHeader(page + 1));
        QCOMPARE(job.pages[0].size(), 66);
        QCOMPARE(job.pages[2].size(), 21);
        QCOMPARE(job.pages[2].mid(1), numberedLines(150).mid(130));
        // The default record: 10 points regular, portrait, in the fixed-pitch face that stands in for Courier New Cyr.
        QCOMPARE(job.fontSize, 10.0);
        QVERIFY(!job.bold);
        QCOMPARE(job.orientation, platform::Orientation::Portrait);
        QCOMPARE(job.fontFamily, platform::resolveFixedFont(QStringLiteral("Courier New Cyr")).family);
        QCOMPARE(job.copies, 1);
    }

    void pageChoice_data()
    {
        QTest::addColumn<QString>("numbers");
        QTest::addColumn<int>("parity");
        QTest::addColumn<QList<int>>("pages");
        QTest::newRow("1,3 even pages") << "1,3" << 2 << QList<int>{};
        QTest::newRow("2,3 odd pages") << "2,3" << 1 << QList<int>{3};
        QTest::newRow("1,3 all of the range") << "1,3" << 0 << QList<int>{1, 3};
        QTest::newRow("3 alone") << "3" << 0 << QList<int>{3};
    }
    void pageChoice()
    {
        QFETCH(QString, numbers);
        QFETCH(int, parity);
        QFETCH(QList<int>, pages);
        Firm firm;
        platform::ScopedRecordingPrinter printer;
        Printor *printor = printorFor(numberedLines(150));
        QTest::keyClicks(child<QLineEdit>(printor, QStringLiteral("pageNumbers")), numbers);
        QVERIFY(child<QRadioButton>(printor, QStringLiteral("numberedPages"))->isChecked()); // typing chose "Номера"
        child<QComboBox>(printor, QStringLiteral("parity"))->setCurrentIndex(parity);
        clickOk(printor);
        if (pages.isEmpty()) {
            QVERIFY(printer->textJobs.isEmpty());
        } else {
            QCOMPARE(printer->textJobs.size(), 1);
            QCOMPARE(printedPages(printer->textJobs.first()), pages);
        }
    }

    void twoCopiesOfTwoPagesGiveFourSheets()
    {
        Firm firm;
        platform::ScopedRecordingPrinter printer;
        Printor *printor = printorFor(numberedLines(100));
        child<QLineEdit>(printor, QStringLiteral("copies"))->setText(QStringLiteral("2"));
        clickOk(printor);
        QCOMPARE(printer->textJobs.size(), 1);
        const platform::TextPrintJob &job = printer->textJobs.first();
        QCOMPARE(printedPages(job), (QList<int>{1, 2, 1, 2}));
        QCOMPARE(job.pages[2], job.pages[0]);
        QCOMPARE(job.pages[3], job.pages[1]);
    }

    void fontSizeLeft_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("size");
        QTest::addColumn<QString>("lines");
        QTest::newRow("14 is refused") << "14" << "10" << "70";
        QTest::newRow("5 is refused") << "5" << "10" << "70";
        QTest::newRow("8") << "8" << "8" << "90";
        QTest::newRow("12") << "12" << "12" << "55";
        QTest::newRow("fraction keeps the lines") << "9.5" << "9.5" << " 65";
    }
    void fontSizeLeft()
    {
        QFETCH(QString, typed);
        QFETCH(QString, size);
        QFETCH(QString, lines);
        Firm firm;
        platform::ScopedRecordingPrinter printer;
        Printor *printor = printorFor(numberedLines(150));
        auto *sizeBox = child<QLineEdit>(printor, QStringLiteral("fontSize"));
        QCOMPARE(child<QLineEdit>(printor, QStringLiteral("linesPerSheet"))->text(), QStringLiteral(" 65"));
        sizeBox->clear();
        QTest::keyClicks(sizeBox, typed);
        Q_EMIT sizeBox->editingFinished(); // the focus leaves the box
        QCOMPARE(sizeBox->text(), size);
        QCOMPARE(child<QLineEdit>(printor, QStringLiteral("linesPerSheet"))->text(), lines);
        clickOk(printor);
        QCOMPARE(printer->textJobs.size(), 1);
        const platform::TextPrintJob &job = printer->textJobs.first();
        QCOMPARE(job.fontSize, store::parseNumber(size));
        QCOMPARE(job.pages.first().size(), int(store::parseNumber(lines)) + 1);
    }

    void startsFromTheRecordOfThePrintKind()
    {
        Firm firm(PrintKind::OutgoingInvoice);
        firm.put(QStringLiteral("vorna/setprn.vrd"),
                      {store::kDefaultPrintSettingsLine, QStringLiteral("8,1,1,90,2,Arial Cyr"),
                       store::kDefaultPrintSettingsLine, store::kDefaultPrintSettingsLine,
                       store::kDefaultPrintSettingsLine, store::kDefaultPrintSettingsLine});
        platform::ScopedRecordingPrinter printer;
        Printor *printor = printorFor(numberedLines(150));
        QCOMPARE(child<QLineEdit>(printor, QStringLiteral("fontSize"))->text(), QStringLiteral("8"));
        QVERIFY(child<QToolButton>(printor, QStringLiteral("bold"))->isChecked());
        QVERIFY(child<QRadioButton>(printor, QStringLiteral("landscape"))->isChecked());
        QCOMPARE(child<QLineEdit>(printor, QStringLiteral("linesPerSheet"))->text(), QStringLiteral(" 90"));
        QCOMPARE(child<QLineEdit>(printor, QStringLiteral("copies"))->text(), QStringLiteral("2"));
        QCOMPARE(child<QComboBox>(printor, QStringLiteral("fontName"))->currentText(), QStringLiteral("Arial Cyr"));
        clickOk(printor);
        QCOMPARE(printer->textJobs.size(), 1);
        const platform::TextPrintJob &job = printer->textJobs.first();
        QCOMPARE(job.fontSize, 8.0);
        QVERIFY(job.bold);
        QCOMPARE(job.orientation, platform::Orientation::Landscape);
        QCOMPARE(printedPages(job), (QList<int>{1, 2, 1, 2}));
        QCOMPARE(job.pages.first().size(), 91);
        // Arial is not fixed-pitch: a fixed-pitch Cyrillic face prints in its place, and the window says so.
        QVERIFY(platform::resolveFixedFont(job.fontFamily).fellBack == false);
        QCOMPARE(child<QLabel>(printor, QStringLiteral("fontNote"))->text(),
                 QStringLiteral("→ ") + platform::resolveFixedFont(QStringLiteral("Arial Cyr")).family);
    }

    void settingsOfTheJobAreNotStored()
    {
        Firm firm;
        const QByteArray stored = printtest::crlf(QStringList(6, store::kDefaultPrintSettingsLine));
        firm.put(QStringLiteral("vorna/setprn.vrd"), stored);
        platform::ScopedRecordingPrinter printer;
        Printor *printor = printorFor(numberedLines(10));
        child<QLineEdit>(printor, QStringLiteral("copies"))->setText(QStringLiteral("3"));
        child<QToolButton>(printor, QStringLiteral("bold"))->click();
        clickOk(printor);
        QCOMPARE(printer->textJobs.size(), 1);
        QVERIFY(printer->textJobs.first().bold);
        QCOMPARE(firm.bytes(QStringLiteral("vorna/setprn.vrd")), stored);
    }

    void boldClickFlipsAndFocusesOk()
    {
        Firm firm;
        Printor *printor = printorFor(numberedLines(3));
        auto *bold = child<QToolButton>(printor, QStringLiteral("bold"));
        QVERIFY(!bold->isChecked());
        bold->click();
        QVERIFY(bold->isChecked());
        QVERIFY(bold->font().bold());
        QCOMPARE(printor->focusWidget(), child<QPushButton>(printor, QStringLiteral("OK")));
        bold->click();
        QVERIFY(!bold->isChecked());
    }

    void opensWithFocusOnOk()
    {
        Firm firm;
        Printor *printor = printorFor(numberedLines(3));
        QVERIFY(printor->isVisible());
        QCOMPARE(printor->focusWidget(), child<QPushButton>(printor, QStringLiteral("OK")));
        QCOMPARE(child<QLineEdit>(printor, QStringLiteral("printerName"))->text(),
                 platform::printerFieldText(firm.pdfOf(QStringLiteral("строка 001"))));
    }

    // Without a printer the field names the file the print goes to, and a
    // print that went there is told as done, not as a failure.
    void printingToPdfIsToldAsDone()
    {
        Firm firm;
        platform::ScopedRecordingPrinter printer;
        printer->pdf = true;
        printer->result.note = QStringLiteral("no viewer");
        printer->result.pdfPath = QStringLiteral("/x/y.pdf");
        Printor *printor = printorFor(numberedLines(3));
        QCOMPARE(child<QLineEdit>(printor, QStringLiteral("printerName"))->text(),
                 QStringLiteral("PDF: ") + QDir::toNativeSeparators(firm.pdfOf(QStringLiteral("строка 001"))));
        platform::ScopedDialogs dialogs;
        dialogs->expectAsk({.title = QStringLiteral("Печать"), .text = u"Принтера нет: напечатано в файл /x/y.pdf"_s,
                            .icon = platform::Icon::Information},
                           platform::Answer::Ok);
        clickOk(printor);
        QVERIFY(dialogs->verifyDone());
        QCOMPARE(printer->textJobs.size(), 1);
    }

    // A second F5 right after a print, before the closed print window is
    // deleted, opens a new one that stays: the closed one is not shown again.
    void printingAgainAtOnceOpensAWindowThatStays()
    {
        Firm firm;
        platform::ScopedRecordingPrinter printer;
        LForm &window = preview();
        window.setLines(numberedLines(3));
        QTest::keyClick(window.list(), Qt::Key_F5);
        QPointer<Printor> first = window.printor();
        QVERIFY(first && first->isVisible());
        QTest::keyClick(first->focusWidget(), Qt::Key_Return);
        QCOMPARE(printer->textJobs.size(), 1);
        QVERIFY(!first->isVisible());
        QTest::keyClick(window.list(), Qt::Key_F5);
        QPointer<Printor> second = window.printor();
        printtest::flushDeletes();
        QVERIFY(!first);
        QVERIFY(second);
        QVERIFY(second->isVisible());
        QTest::keyClick(second->focusWidget(), Qt::Key_Return);
        QCOMPARE(printer->textJobs.size(), 2);
    }

    void unusableValuesAreRefused_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("message");
        QTest::newRow("no lines a sheet") << "linesPerSheet" << "0" << "Строк на листе";
        QTest::newRow("lines not a number") << "linesPerSheet" << "много" << "Строк на листе";
        QTest::newRow("no copies") << "copies" << "0" << "Копий";
        QTest::newRow("negative copies") << "copies" << "-1" << "Копий";
    }
    void unusableValuesAreRefused()
    {
        QFETCH(QString, box);
        QFETCH(QString, value);
        QFETCH(QString, message);
        Firm firm;
        platform::ScopedRecordingPrinter printer;
        platform::ScopedDialogs dialogs;
        dialogs->expectAsk({.title = desk::tt(Text::Attention), .text = message, .match = platform::TextMatch::Contains},
                           platform::Answer::Ok);
        QPointer<Printor> printor = printorFor(numberedLines(150));
        child<QLineEdit>(printor, box)->setText(value);
        clickOk(printor);
        QVERIFY(printer->textJobs.isEmpty());
        QVERIFY(printor && printor->isVisible());
    }

    void dosMethodConvertsToCodePage866()
    {
        Firm firm;
        platform::ScopedRecordingPrinter printer;
        platform::ScopedDialogs dialogs;
        dialogs->expectAsk({.title = desk::tt(Text::PrintingStopped), .text = QStringLiteral("Печатать лист 1?"),
                            .buttons = platform::Buttons::YesNoCancel, .systemModal = true},
                           platform::Answer::Yes);
        Printor *printor = printorFor({QStringLiteral("Я я"), QStringLiteral("Ёж")});
        child<QCheckBox>(printor, QStringLiteral("dosMethod"))->setChecked(true);
        clickOk(printor);
        QVERIFY(printer->textJobs.isEmpty());
        QCOMPARE(printer->rawJobs.size(), 1);
        const QByteArray expected = pageHeader(1).toLatin1() + "\r\n" + QByteArray("\x9F \xEF\r\n\xF0\xA6\r\n");
        QCOMPARE(printer->rawJobs.first(), expected);
        QCOMPARE(int(uchar(printer->rawJobs.first().at(pageHeader(1).size() + 2))), 159);
        QCOMPARE(int(uchar(printer->rawJobs.first().at(pageHeader(1).size() + 4))), 239);
        QCOMPARE(firm.bytes(QStringLiteral("prnstr")), expected);
    }

    void dosMethodAsksForEverySheet_data()
    {
        QTest::addColumn<QList<int>>("answers"); // platform::Answer per sheet asked
        QTest::addColumn<QList<int>>("sent");
        const int yes = int(platform::Answer::Yes), no = int(platform::Answer::No), cancel = int(platform::Answer::Cancel);
        QTest::newRow("No for sheet 2") << QList<int>{yes, no, yes} << QList<int>{1, 3};
        QTest::newRow("Cancel at sheet 2") << QList<int>{yes, cancel} << QList<int>{1};
        QTest::newRow("Cancel at once") << QList<int>{cancel} << QList<int>{};
        QTest::newRow("all") << QList<int>{yes, yes, yes} << QList<int>{1, 2, 3};
    }
    void dosMethodAsksForEverySheet()
    {
        QFETCH(QList<int>, answers);
        QFETCH(QList<int>, sent);
        Firm firm;
        platform::ScopedRecordingPrinter printer;
        platform::ScopedDialogs dialogs;
        for (int sheet = 0; sheet < answers.size(); ++sheet)
            dialogs->expectAsk({.title = desk::tt(Text::PrintingStopped), .text = QStringLiteral("Печатать лист %1?").arg(sheet + 1)},
                               platform::Answer(answers[sheet]));
        Printor *printor = printorFor(numberedLines(150));
        child<QCheckBox>(printor, QStringLiteral("dosMethod"))->setChecked(true);
        clickOk(printor);
        QList<int> pages;
        for (const QByteArray &bytes : printer->rawJobs)
            pages << QString::fromLatin1(bytes.left(bytes.indexOf('\r'))).remove(u'-').trimmed().toInt();
        QCOMPARE(pages, sent);
    }

    void dosMethodStartsPrndosWhenItIsThere()
    {
        Firm firm;
        firm.put(QStringLiteral("prndos"), "#!/bin/sh\n");
        platform::ScopedRecordingPrinter printer;
        platform::ScopedRecordingLauncher launcher;
        platform::ScopedDialogs dialogs;
        dialogs->expectAsk({.title = desk::tt(Text::PrintingStopped)}, platform::Answer::Yes);
        Printor *printor = printorFor({QStringLiteral("Счет")});
        child<QCheckBox>(printor, QStringLiteral("dosMethod"))->setChecked(true);
        clickOk(printor);
        QVERIFY(printer->rawJobs.isEmpty());
        QCOMPARE(launcher->starts.size(), 1);
        QCOMPARE(launcher->starts.first().program, firm.path(QStringLiteral("prndos")));
        QCOMPARE(firm.bytes(QStringLiteral("prnstr")), pageHeader(1).toLatin1() + "\r\n" + platform::toCp866(u"Счет") + "\r\n");
    }

    void anEmptyPrndosIsRemovedAndTheRawCommandPrints()
    {
        Firm firm;
        firm.put(QStringLiteral("prndos.exe"), QByteArray());
        platform::ScopedRecordingPrinter printer;
        platform::ScopedRecordingLauncher launcher;
        platform::ScopedDialogs dialogs;
        dialogs->expectAsk({.title = desk::tt(Text::PrintingStopped)}, platform::Answer::Yes);
        Printor *printor = printorFor({QStringLiteral("Счет")});
        child<QCheckBox>(printor, QStringLiteral("dosMethod"))->setChecked(true);
        clickOk(printor);
        QCOMPARE(printer->rawJobs.size(), 1);
        QVERIFY(launcher->starts.isEmpty());
        QVERIFY(!QFile::exists(firm.path(QStringLiteral("prndos.exe"))));
    }

    void printToFileWritesEveryLineAndShowsIt()
    {
        Firm firm;
        platform::ScopedRecordingPrinter printer;
        platform::ScopedRecordingLauncher launcher;
        const QStringList lines{QStringLiteral("Расходная накладная № 5"), QString(), QStringLiteral(" "),
                                QStringLiteral("Итого 12.50")};
        Printor *printor = printorFor(lines);
        child<QCheckBox>(printor, QStringLiteral("toFile"))->setChecked(true);
        clickOk(printor);
        QVERIFY(printer->textJobs.isEmpty());
        QCOMPARE(firm.bytes(QStringLiteral("report.doc")), printtest::crlf(lines));
        // The bytes themselves: Windows-1251, CR LF, the empty line kept.
        QCOMPARE(firm.bytes(QStringLiteral("report.doc")).left(27),
                 QByteArray("\xD0\xE0\xF1\xF5\xEE\xE4\xED\xE0\xFF \xED\xE0\xEA\xEB\xE0\xE4\xED\xE0\xFF \xB9 5\r\n\r\n"));
        QCOMPARE(launcher->shownFiles.size(), 1);
        QCOMPARE(launcher->shownFiles.first().path, firm.path(QStringLiteral("report.doc")));
        QVERIFY(launcher->shownFiles.first().maximized);
    }

    void okKeepsThePreviewCancelClosesIt()
    {
        Firm firm;
        platform::ScopedRecordingPrinter printer;
        QPointer<Printor> printor = printorFor(numberedLines(5));
        QPointer<LForm> shown = &preview();
        firm.put(QStringLiteral("prntxt"), "left over\r\n");
        clickOk(printor);
        printtest::flushDeletes();
        QVERIFY(!printor);
        QVERIFY(shown);
        QVERIFY(!QFile::exists(firm.path(QStringLiteral("prntxt"))));

        printor = shown->openPrintor();
        firm.put(QStringLiteral("prntxt"), "left over\r\n");
        child<QPushButton>(printor, QStringLiteral("Cancel"))->click();
        printtest::flushDeletes();
        QVERIFY(!printor);
        QVERIFY(!shown);
        QVERIFY(!QFile::exists(firm.path(QStringLiteral("prntxt"))));
        QCOMPARE(printer->textJobs.size(), 1);
    }

    void closingTheWindowClosesThePreview()
    {
        Firm firm;
        QPointer<Printor> printor = printorFor(numberedLines(5));
        QPointer<LForm> shown = &preview();
        printor->close();
        printtest::flushDeletes();
        QVERIFY(!printor);
        QVERIFY(!shown);
    }

    void settingsButtonOpensTheSettingsWindow()
    {
        Firm firm;
        Printor *printor = printorFor(numberedLines(5));
        child<QPushButton>(printor, QStringLiteral("settings"))->click();
        auto *settings = printor->findChild<setprn *>();
        QVERIFY(settings);
        QVERIFY(settings->isVisible());
        QCOMPARE(settings->windowTitle(), desk::tt(Text::PrintSettingsTitle));
    }

    void theFontBoxShowsWholeNames()
    {
        Firm firm(PrintKind::OutgoingInvoice);
        const QString stored = QStringLiteral("Очень длинное название шрифта принтера Cyr");
        firm.put(QStringLiteral("vorna/setprn.vrd"), QStringList(6, QStringLiteral("10,0,0,65,1,") + stored));
        Printor *printor = printorFor(numberedLines(3));
        printor->show();
        QVERIFY(QTest::qWaitForWindowExposed(printor));
        auto *box = child<QComboBox>(printor, QStringLiteral("fontName"));
        QStringList names{stored};
        for (int i = 0; i < box->count(); ++i)
            names << box->itemText(i);
        for (const QString &name : names)
            QVERIFY2(box->fontMetrics().horizontalAdvance(name) <= box->lineEdit()->contentsRect().width(), qPrintable(name));
    }

    void looksRight()
    {
        Firm firm(PrintKind::OutgoingInvoice);
        firm.put(QStringLiteral("vorna/setprn.vrd"), QStringList(6, store::kDefaultPrintSettingsLine));
        Printor *printor = printorFor(numberedLines(150));
        printor->adjustSize();
        printtest::saveScreenshot(printor, QStringLiteral("Printor"));
        QCOMPARE_CUT(printtest::cutOffTexts(printor), QStringList());
    }

    // A prepared text printed for real: a PDF holding the preview's lines in
    // order under their page headers, in the face of the print kind.
    void printsAPdfOfThePages_data()
    {
        QTest::addColumn<QString>("record");
        QTest::addColumn<QString>("pdfFont");
        const QString fallback = platform::resolveFixedFont(QStringLiteral("Courier New Cyr")).family;
        QTest::newRow("default record") << store::kDefaultPrintSettingsLine << QString(fallback).remove(u' ');
        QTest::newRow("bold") << QStringLiteral("9,1,0,65,1,Courier New Cyr")
                              << QString(fallback).remove(u' ') + QStringLiteral("-Bold");
    }
    void printsAPdfOfThePages()
    {
        QFETCH(QString, record);
        QFETCH(QString, pdfFont);
        Firm firm(PrintKind::Report);
        firm.put(QStringLiteral("vorna/setprn.vrd"), QStringList(6, record));
        platform::installPrinter(std::make_unique<platform::QtPrinter>(platform::QtPrinter::Target::PdfFile));
        platform::ScopedRecordingLauncher launcher;
        QDir::setCurrent(QDir::tempPath()); // the PDF goes to the firm's directory, wherever the program stands
        const QStringList lines = numberedLines(150, QStringLiteral("Товар Ёлка №"));
        clickOk(printorFor(lines));
        platform::installPrinter(nullptr);
        const QString pdf = firm.pdfOf(QStringLiteral("Товар Ёлка № 001"));
        QCOMPARE(printing::lastPdfPath(), pdf);
        QVERIFY(QFile::exists(pdf));
        printtest::keepPrintout(pdf, QStringLiteral("text-%1.pdf").arg(QString::fromLatin1(QTest::currentDataTag())));
        QCOMPARE(launcher->openedUrls.size(), 1); // the PDF is opened for the operator
        QCOMPARE(launcher->openedUrls.first().toLocalFile(), pdf);

        const QStringList pages = pdfText(pdf).split(u'\f', Qt::SkipEmptyParts);
        QStringList printed;
        QList<int> headers;
        for (const QString &page : pages) {
            QStringList pageLines = page.split(u'\n', Qt::SkipEmptyParts);
            if (pageLines.isEmpty() || pageLines.first().trimmed().isEmpty())
                continue;
            headers << pageLines.takeFirst().remove(u'-').trimmed().toInt();
            for (const QString &line : pageLines)
                if (!line.trimmed().isEmpty())
                    printed << line.trimmed();
        }
        QCOMPARE(headers, (QList<int>{1, 2, 3}));
        QCOMPARE(printed, lines);
        const QString fonts = pdfFonts(pdf);
        QVERIFY2(fonts.contains(pdfFont), qPrintable(fonts));
    }
};

VORNA_TEST(TestPrintor)
#include "test_printor.moc"
