#include "platform/launcher.h"
#include "platform/printer.h"
#include "platform/scripteddialogs.h"
#include "platform/testing.h"
#include "printfixture.h"
#include "printing/FrmPrih.h"
#include "store/numbers.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QScreen>

using namespace printing;
using namespace Qt::StringLiterals;
using printtest::Firm;

namespace {

platform::Expected numberQuestion(const QString &proposed)
{
    return {.title = QStringLiteral("Дополнительный запрос !"), .text = QStringLiteral("Укажите номер приходного ордера"),
            .proposed = proposed};
}

qreal dpiX(QWidget *window) { return window->screen()->logicalDotsPerInchX(); }
qreal dpiY(QWidget *window) { return window->screen()->logicalDotsPerInchY(); }

CashReceiptFill outgoingInvoice()
{
    CashReceiptFill values;
    values.firmName = QStringLiteral("ООО \"Ромашка\"");
    values.date = QStringLiteral("11-12-2026");
    values.documentNumber = QStringLiteral(" 13");
    values.documentDate = QStringLiteral("11-12-2026");
    values.headingDate = QStringLiteral("11 декабря 2026");
    values.amount = QStringLiteral(" 1234.56");
    values.words = Sumprop(QStringLiteral("1234.56"), 0);
    values.clientText = QStringLiteral("ЧП Ёлкин, г. Гомель");
    return values;
}

} // namespace

class TestFrmPrih : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { desk::buildTextTable(); }

    void twipsToPixels_data()
    {
        QTest::addColumn<int>("twips");
        QTest::addColumn<qreal>("dpi");
        QTest::addColumn<int>("pixels");
        QTest::newRow("an inch at 96") << 1440 << qreal(96) << 96;
        QTest::newRow("width at 96") << 9480 << qreal(96) << 632;
        QTest::newRow("height at 96") << 5895 << qreal(96) << 393;
        QTest::newRow("width at 120") << 9480 << qreal(120) << 790;
        QTest::newRow("a box at 144") << 615 << qreal(144) << 62;
    }
    void twipsToPixels()
    {
        QFETCH(int, twips);
        QFETCH(qreal, dpi);
        QFETCH(int, pixels);
        QCOMPARE(FrmPrih::toPixels(twips, dpi), pixels);
    }

    void laidOutInTwipsAtTheScreensSize()
    {
        Firm firm;
        FrmPrih window;
        QCOMPARE(window.width(), FrmPrih::toPixels(9480, dpiX(&window)));
        QCOMPARE(window.height(), FrmPrih::toPixels(5895, dpiY(&window)));
        const struct {
            const char *name;
            int left, top, width;
        } places[] = {{"Text3", 120, 1320, 615}, {"Text21", 120, 2760, 5175}, {"Text22", 8160, 720, 735},
                      {"Text16(1)", 5760, 4200, 3615}, {"predp2", 5520, 120, 3855}};
        for (const auto &place : places) {
            const QWidget *box = window.findChild<QWidget *>(QString::fromLatin1(place.name));
            QVERIFY2(box, place.name);
            QCOMPARE(box->x(), FrmPrih::toPixels(place.left, dpiX(&window)));
            QCOMPARE(box->y(), FrmPrih::toPixels(place.top, dpiY(&window)));
            QCOMPARE(box->width(), FrmPrih::toPixels(place.width, dpiX(&window)));
        }
        // A fixed-size dialog: no minimise or maximise for a window manager to offer.
        QCOMPARE(window.windowType(), Qt::Dialog);
        QVERIFY(!(window.windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(!(window.windowFlags() & Qt::WindowMinimizeButtonHint));
    }

    // No box's border runs through the text of a label (a box without a
    // border). The table's cells share their borders, as a printed form's do.
    void noBoxRunsIntoAnother()
    {
        Firm firm;
        FrmPrih window;
        const auto bordered = [](const QWidget *box) { return !box->property("borderless").toBool(); };
        // Where a label's one line of text stands.
        const auto textArea = [](const QWidget *box) {
            const auto *line = qobject_cast<const QLineEdit *>(box);
            if (!line)
                return box->geometry();
            const QFontMetrics metrics = line->fontMetrics();
            return QRect(box->pos(), QSize(line->textMargins().left() + metrics.horizontalAdvance(line->text()) + 2,
                                           metrics.height()));
        };
        QStringList clashes;
        const QList<QWidget *> boxes = window.findChildren<QWidget *>(QRegularExpression(QStringLiteral("^(predp|Text)")),
                                                                      Qt::FindDirectChildrenOnly);
        for (const QWidget *a : boxes)
            for (const QWidget *b : boxes) {
                if (!bordered(a) || bordered(b))
                    continue;
                if (a->geometry().intersects(textArea(b)))
                    clashes << a->objectName() + u" / " + b->objectName();
            }
        QCOMPARE(clashes.join(u", "), QString());
    }

    void openedFromTheCommandListShowsTheFixedTexts()
    {
        Firm firm;
        FrmPrih *window = openCashReceiptOrder(false);
        QVERIFY(window->isVisible());
        QVERIFY(!window->isMinimized());
        QCOMPARE(window->windowTitle(), QStringLiteral("ПРИХОДНЫЙ КАССОВЫЙ ОРДЕР  (F5 - Печать)"));
        QCOMPARE(window->boxText(QStringLiteral("predp1")), desk::app().session.firmName);
        QCOMPARE(window->boxText(QStringLiteral("predp2")), desk::app().session.firmName);
        QCOMPARE(window->boxText(QStringLiteral("Text1")), QStringLiteral("ПРИХОДНЫЙ КАССОВЫЙ ОРДЕР"));
        QCOMPARE(window->boxText(QStringLiteral("Text2(3)")), QStringLiteral("Код анал. учета"));
        QCOMPARE(window->boxText(QStringLiteral("Text2(5)")), QStringLiteral("Код цел. назнач."));
        QCOMPARE(window->boxText(QStringLiteral("Text20")), QStringLiteral("Оплата товара по накладной"));
        QCOMPARE(window->boxText(QStringLiteral("Text15")), QStringLiteral("Накладная №"));
        QCOMPARE(window->boxText(QStringLiteral("Text16(0)")),
                 QStringLiteral("Бухгалтер________________ Kассир__________________"));
        QCOMPARE(window->boxText(QStringLiteral("Text18")), QStringLiteral("КВИТАНЦИЯ к приходному кассовому ордеру №"));
        for (const char *blank : {"Text3", "Text17", "Text7", "Text19", "Text21", "Text22", "Text10", "Text13", "Text4"})
            QCOMPARE(window->boxText(QString::fromLatin1(blank)), QString());
        QCOMPARE(cashReceiptOrder(), window);
    }

    void theReasonsTakeTheNumberInNumberForm_data()
    {
        QTest::addColumn<double>("number");
        QTest::addColumn<QString>("attachment");
        QTest::addColumn<QString>("ground");
        QTest::newRow("main series") << 13.0 << "Накладная № 13 от 11-12-2026"
                                     << "Оплата товара по накладной 13 от 11-12-2026";
        QTest::newRow("second series") << -2.0 << "Накладная №-2 от 11-12-2026"
                                       << "Оплата товара по накладной-2 от 11-12-2026";
    }
    void theReasonsTakeTheNumberInNumberForm()
    {
        QFETCH(double, number);
        QFETCH(QString, attachment);
        QFETCH(QString, ground);
        Firm firm;
        FrmPrih *window = openCashReceiptOrder(true);
        CashReceiptFill values = outgoingInvoice();
        values.documentNumber = store::numberItem(number);
        window->fill(values);
        QCOMPARE(window->boxText(QStringLiteral("Text15")), attachment);
        QCOMPARE(window->boxText(QStringLiteral("Text20")), ground);
        QCOMPARE(window->boxText(QStringLiteral("Text12")), ground);
    }

    void filledByADocument()
    {
        Firm firm;
        FrmPrih *window = openCashReceiptOrder(true);
        QVERIFY(window->isMinimized());
        window->fill(outgoingInvoice());
        QCOMPARE(window->boxText(QStringLiteral("Text17")), QStringLiteral("11-12-2026"));
        QCOMPARE(window->boxText(QStringLiteral("Text15")), QStringLiteral("Накладная № 13 от 11-12-2026"));
        QCOMPARE(window->boxText(QStringLiteral("Text20")), QStringLiteral("Оплата товара по накладной 13 от 11-12-2026"));
        QCOMPARE(window->boxText(QStringLiteral("Text12")), QStringLiteral("Оплата товара по накладной 13 от 11-12-2026"));
        QCOMPARE(window->boxText(QStringLiteral("Text4")), QStringLiteral("11 декабря 2026 г."));
        QCOMPARE(window->boxText(QStringLiteral("Text7")), QStringLiteral(" 1234.56"));
        const QString words = QStringLiteral("Одна тысяча двести тридцать четыре рубля   56 копеек");
        QCOMPARE(window->boxText(QStringLiteral("Text21")), words);
        QCOMPARE(window->boxText(QStringLiteral("Text13")), words);
        QCOMPARE(window->boxText(QStringLiteral("Text19")), QStringLiteral("ЧП Ёлкин"));
        QCOMPARE(window->boxText(QStringLiteral("Text10")), QStringLiteral("ЧП Ёлкин"));
    }

    void wordsWithVat()
    {
        Firm firm;
        const AmountInWords words = Sumprop(QStringLiteral("120"), 0);
        QCOMPARE(cashReceiptWords(words, QStringLiteral("20.00")),
                 QStringLiteral("Сто двадцать рублей   00 копеек В том числе НДС:20.00"));
    }

    void f5AsksTheNumberEachTimeAndPrintsTheWindow()
    {
        Firm firm;
        platform::ScopedRecordingPrinter printer;
        platform::ScopedDialogs dialogs;
        dialogs->expectInput(numberQuestion(QString()), {true, QStringLiteral("15")});
        dialogs->expectInput(numberQuestion(QStringLiteral("15")), {true, QStringLiteral("16")});
        dialogs->expectInput(numberQuestion(QStringLiteral("16")), {false, QString()});
        dialogs->expectInput(numberQuestion(QStringLiteral("16")), {true, QString()});
        FrmPrih *window = openCashReceiptOrder(false);
        auto *amount = window->findChild<QLineEdit *>(QStringLiteral("Text7"));
        const QStringList kept{QStringLiteral("15"), QStringLiteral("16"), QStringLiteral("16"), QStringLiteral("16")};
        for (int press = 0; press < 4; ++press) {
            QTest::keyClick(amount, Qt::Key_F5);
            QCOMPARE(window->boxText(QStringLiteral("Text3")), kept[press]);
            QCOMPARE(window->boxText(QStringLiteral("Text22")), kept[press]);
            QCOMPARE(printer->imageJobs.size(), press + 1);
        }
        // The image is the whole window, white, at a multiple of its size.
        const QImage image = printer->imageJobs.last().image;
        QCOMPARE(image.width() * window->height(), image.height() * window->width());
        QVERIFY(image.width() > window->width());
        QCOMPARE(image.pixelColor(image.width() - 2, image.height() / 2), QColor(Qt::white));
    }

    void printsTheOrderOnASheet()
    {
        Firm firm;
        platform::installPrinter(std::make_unique<platform::QtPrinter>(platform::QtPrinter::Target::PdfFile));
        platform::ScopedRecordingLauncher launcher;
        platform::ScopedDialogs dialogs;
        dialogs->expectInput(numberQuestion(QString()), {true, QStringLiteral("3")});
        FrmPrih *window = openCashReceiptOrder(false);
        window->fill(outgoingInvoice());
        window->askNumberAndPrint();
        platform::installPrinter(nullptr);
        const QString pdf = firm.path(u"pdf/ПРИХОДНЫЙ КАССОВЫЙ ОРДЕР 3 от 11-12-2026.pdf"_s);
        QCOMPARE(printing::lastPdfPath(), pdf);
        printtest::keepPrintout(pdf, QStringLiteral("FrmPrih.pdf"));
        QProcess info;
        info.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
        QVERIFY(info.waitForFinished());
        // One page holding the one image of the window, at four times its size.
        const QStringList rows = QString::fromUtf8(info.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(rows.size(), 3); // two heading rows and the image
        const QStringList image = rows[2].simplified().split(u' ');
        QCOMPARE(image[0], QStringLiteral("1"));
        QCOMPARE(image[3].toInt(), window->width() * 4);
        // Across a landscape A4 sheet (297 mm), the order fills it from margin
        // to margin: drawn more than 250 mm wide.
        const double drawnInches = image[3].toDouble() / image[12].toDouble();
        QVERIFY2(drawnInches * 25.4 > 250, qPrintable(QString::number(drawnInches * 25.4)));
        QProcess pageInfo;
        pageInfo.start(QStringLiteral("pdfinfo"), {pdf});
        QVERIFY(pageInfo.waitForFinished());
        const QRegularExpressionMatch size = QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+)"))
                                                 .match(QString::fromUtf8(pageInfo.readAllStandardOutput()));
        QVERIFY(size.hasMatch());
        QVERIFY(size.captured(1).toDouble() > size.captured(2).toDouble());
        QCOMPARE(launcher->openedUrls.size(), 1);
    }

    // Without a printer and without a PDF viewer the order is in the PDF
    // file, and the operator is told where: a print that worked.
    void aPrintNoViewerShowsNamesTheFile()
    {
        Firm firm;
        platform::installPrinter(std::make_unique<platform::QtPrinter>(platform::QtPrinter::Target::PdfFile));
        platform::ScopedRecordingLauncher launcher;
        launcher->result = {false, QStringLiteral("Не удалось открыть")};
        platform::ScopedDialogs dialogs;
        const QString pdf = firm.path(u"pdf/ПРИХОДНЫЙ КАССОВЫЙ ОРДЕР 3 от 11-12-2026.pdf"_s);
        dialogs->expectInput(numberQuestion(QString()), {true, QStringLiteral("3")});
        dialogs->expectAsk({.title = QStringLiteral("Печать"),
                            .text = QStringLiteral("Принтера нет: напечатано в файл ") + QDir::toNativeSeparators(pdf),
                            .icon = platform::Icon::Information},
                           platform::Answer::Ok);
        FrmPrih *window = openCashReceiptOrder(false);
        window->askNumberAndPrint();
        platform::installPrinter(nullptr);
        QVERIFY(dialogs->verifyDone());
        QVERIFY(QFile::exists(pdf));
    }

    void enterCopiesTheOrderNumber()
    {
        Firm firm;
        FrmPrih *window = openCashReceiptOrder(false);
        auto *order = window->findChild<QLineEdit *>(QStringLiteral("Text3"));
        auto *receipt = window->findChild<QLineEdit *>(QStringLiteral("Text22"));
        QTest::keyClicks(order, QStringLiteral("7"));
        QCOMPARE(receipt->text(), QString());
        QTest::keyClick(order, Qt::Key_Return);
        QCOMPARE(receipt->text(), QStringLiteral("7"));
        receipt->setText(QStringLiteral("8"));
        QTest::keyClick(receipt, Qt::Key_Return);
        QCOMPARE(order->text(), QStringLiteral("8"));
    }

    void theFirmFieldsPassTheFocusOn()
    {
        Firm firm;
        FrmPrih *window = openCashReceiptOrder(false);
        QApplication::setActiveWindow(window);
        window->findChild<QLineEdit *>(QStringLiteral("predp2"))->setFocus();
        QCOMPARE(window->focusWidget(), window->findChild<QLineEdit *>(QStringLiteral("Text3")));
    }

    void aFreshOrderReplacesTheLoadedOne()
    {
        Firm firm;
        QPointer<FrmPrih> first = openCashReceiptOrder(true);
        first->fill(outgoingInvoice());
        FrmPrih *second = openCashReceiptOrder(true);
        printtest::flushDeletes();
        QVERIFY(!first);
        QCOMPARE(second->boxText(QStringLiteral("Text15")), QStringLiteral("Накладная №"));
        closeCashReceiptOrder();
        printtest::flushDeletes();
        QVERIFY(!cashReceiptOrder());
    }

    void looksRight()
    {
        Firm firm;
        FrmPrih *window = openCashReceiptOrder(false);
        window->fill(outgoingInvoice());
        window->setBoxText(QStringLiteral("Text3"), QStringLiteral("15"));
        window->setBoxText(QStringLiteral("Text22"), QStringLiteral("15"));
        printtest::saveScreenshot(window, QStringLiteral("FrmPrih"));
        QCOMPARE_CUT(printtest::cutOffTexts(window), QStringList());
    }
};

VORNA_TEST(TestFrmPrih)
#include "test_frmprih.moc"
