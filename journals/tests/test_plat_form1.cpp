#include "desk/app.h"
#include "desk/commands.h"
#include "desk/testing.h"
#include "journals/Plat_Form1.h"
#include "journalsfixture.h"
#include "platform/printer.h"
#include "platform/scripteddialogs.h"
#include "platform/testing.h"
#include "store/files.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QListView>
#include <QTest>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace journals;
using namespace journalstest;
using platform::Answer;

namespace {

// A firm with its bank details, and a fresh session of the main program
// pointed at it in the given language.
struct PaymentFirm : desk::testing::SessionFirm {
    explicit PaymentFirm(int language)
    {
        putDirectory(firm);
        firm.put("vorna/firma.vrd", QStringList{"7700000001/770001001", "ПАО Сбербанк", "40702810000000000001",
                                                "044525225", "30101810400000000225", "Москва"});
        desk::app().session.firmName = QStringLiteral("ООО Ромашка");
        desk::app().session.languageIndex = language;
    }
};

template <class W>
W *box(QWidget &window, const char *name)
{
    W *w = window.findChild<W *>(QString::fromLatin1(name));
    if (!w)
        qFatal("no control %s", name);
    return w;
}

void chooseClient(Plat_Form1 &window, const QString &name)
{
    auto *list = box<QListView>(window, "List1");
    QAbstractItemModel *model = list->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        if (model->data(model->index(row, 0)).toString().startsWith(name))
            list->setCurrentIndex(model->index(row, 0));
    }
}

// True when some dot of the sheet inside the rectangle (in mm) is dark.
bool inked(const QImage &sheet, QRectF mm)
{
    const double dots = 300 / 25.4;
    const QRect r(qRound(mm.left() * dots), qRound(mm.top() * dots), qRound(mm.width() * dots),
                  qRound(mm.height() * dots));
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (qGray(sheet.pixel(x, y)) < 128)
                return true;
    return false;
}

} // namespace

class TestPlatForm1 : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Tab from the first box reaches the print button, passing the "Ж"
    // boxes without flipping them; Space on one flips it.
    void tabReachesThePrintButton()
    {
        const PaymentFirm session(0);
        Plat_Form1 window;
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        box<QLineEdit>(window, "Text1")->setFocus(Qt::TabFocusReason);
        auto *bold = box<QLineEdit>(window, "Text25");
        const QString boldStyle = bold->styleSheet();
        QStringList passed;
        for (int i = 0; i < 60 && QApplication::focusWidget() != box<QPushButton>(window, "Command2"); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            passed << QApplication::focusWidget()->objectName();
        }
        QVERIFY2(QApplication::focusWidget() == box<QPushButton>(window, "Command2"), qPrintable(passed.join(u' ')));
        QVERIFY(passed.contains(QStringLiteral("Text25")) && passed.contains(QStringLiteral("Text26")));
        QCOMPARE(bold->styleSheet(), boldStyle);
        // Back to the document's "Ж" with Shift+Tab, then Space flips it.
        while (QApplication::focusWidget() != bold)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QTest::keyClick(bold, Qt::Key_Space);
        QVERIFY(bold->styleSheet() != boldStyle);
        QCOMPARE(QApplication::focusWidget(), bold);
    }

    // 1 250 = 50 for Петров, his bank typed over two lines, two copies: the
    // form carries the amount and its words, the bank goes into his record
    // as one line, and the next window shows it back.
    void printedAndKeptPerClient()
    {
        const PaymentFirm session(0);
        const Firm &firm = session.firm;
        firm.put("vorna/firmkl.vrd", QByteArray());
        platform::ScopedRecordingPrinter printer;
        {
            Plat_Form1 window;
            QCOMPARE(box<QListView>(window, "List1")->model()->rowCount(), 4);
            chooseClient(window, QStringLiteral("Петров"));
            box<QLineEdit>(window, "Text3")->setText(QStringLiteral("7705000002/770501001"));
            box<QPlainTextEdit>(window, "Text4")->setPlainText(QStringLiteral("АО Банк\nфилиал 5"));
            box<QLineEdit>(window, "Text5")->setText(QStringLiteral("40702810500000000002"));
            box<QLineEdit>(window, "Text14")->setText(QStringLiteral("Оплата по счету 7"));
            box<QLineEdit>(window, "Text21")->setText(QStringLiteral("1 250 = 50"));
            box<QLineEdit>(window, "Text20")->setText(QStringLiteral("2"));
            box<QLineEdit>(window, "Text18")->setText(QStringLiteral("5"));

            const PaymentOrderFill fill = window.fill(QStringLiteral("1250.50"));
            const PaymentFormFonts fonts = window.fonts();
            const PaymentFormDrawing drawing = russianPaymentForm(
                fill, false, 5, 0, [&](const QString &t) { return textWidthMm(fonts, t); });
            auto valueAt = [&](double x, double y) {
                for (const PlacedText &t : drawing.values)
                    if (t.x == x && t.y == y)
                        return t.text;
                return QString();
            };
            QCOMPARE(valueAt(48, 37), QStringLiteral("Одна тысяча двести пятьдесят рублей 50 копеек"));
            QCOMPARE(valueAt(141, 52), QStringLiteral("1250.50"));
            QCOMPARE(valueAt(33, 111), QStringLiteral("7705000002"));
            QCOMPARE(valueAt(84, 111), QStringLiteral("770501001"));
            QCOMPARE(valueAt(25, 96.5), QStringLiteral("АО Банк филиал 5"));

            platform::testing::saveScreenshot(&window, QStringLiteral("Plat_Form1"));
            box<QPushButton>(window, "Command2")->click();
        }
        // Both copies in one job.
        QCOMPARE(printer->imageJobs.size(), 1);
        QCOMPARE(printer->imageJobs[0].copies, 2);
        const QImage &sheet = printer->imageJobs[0].image;
        QCOMPARE(sheet.size(), QSize(2480, 3508));
        QVERIFY(inked(sheet, {48, 37, 40, 4}));   // the words
        QVERIFY(inked(sheet, {141, 52, 10, 3}));  // the figures
        QVERIFY(!inked(sheet, {2, 2, 15, 280}));  // nothing left of the margin

        const QStringList details = store::readAllLines(firm.paths.clientDetails());
        QCOMPARE(details.size(), 4 * 18);
        QCOMPARE(details.mid(18, 6), (QStringList{" 4", " ", "7705000002/770501001", "АО Банк филиал 5",
                                                  "40702810500000000002", " "}));
        QCOMPARE(details[18 + 13], QStringLiteral("Оплата по счету 7"));
        QCOMPARE(details[36], QStringLiteral(" 5"));
        QCOMPARE(store::readAllLines(firm.paths.paymentOrderSettings()).value(0), QStringLiteral("5,0,2,0"));

        Plat_Form1 again;
        chooseClient(again, QStringLiteral("Петров"));
        QCOMPARE(box<QPlainTextEdit>(again, "Text4")->toPlainText(), QStringLiteral("АО Банк филиал 5"));
        QCOMPARE(box<QLineEdit>(again, "Text14")->text(), QStringLiteral("Оплата по счету 7"));
        QCOMPARE(box<QLineEdit>(again, "Text20")->text(), QStringLiteral("2"));
        QCOMPARE(box<QLineEdit>(again, "Text18")->text(), QStringLiteral("5"));
    }

    void badInputChangesNothing_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("copies");
        QTest::addColumn<QString>("date"); // on Command1; empty: today
        QTest::addColumn<QString>("message");
        const QString notANumber = QStringLiteral("Сумма платежа указывается числом, например: 1 250 = 50");
        QTest::newRow("no digit") << "сто" << "1" << "" << notANumber;
        QTest::newRow("two points") << "1.250.50" << "1" << "" << notANumber;
        QTest::newRow("negative") << "-1 250" << "1" << "" << "Сумма платежа не может быть отрицательной.";
        QTest::newRow("copies") << "1 250" << "два" << "" << "Число копий указывается целым числом от 1 до 99.";
        QTest::newRow("31 February") << "1 250" << "1" << "31-02-2026" << "Такой даты нет: выберите дату платежа.";
    }
    void badInputChangesNothing()
    {
        QFETCH(QString, amount);
        QFETCH(QString, copies);
        QFETCH(QString, date);
        QFETCH(QString, message);
        const PaymentFirm session(0);
        const Firm &firm = session.firm;
        platform::ScopedRecordingPrinter printer;
        Plat_Form1 window;
        const QByteArray details = firm.bytes("vorna/firmkl.vrd");
        const QByteArray settings = firm.bytes("vorna/plprn.vrd");
        QVERIFY(!details.isEmpty());
        box<QLineEdit>(window, "Text2")->setText(QStringLiteral("электронно"));
        box<QLineEdit>(window, "Text21")->setText(amount);
        box<QLineEdit>(window, "Text20")->setText(copies);
        if (!date.isEmpty())
            box<QPushButton>(window, "Command1")->setText(date);
        platform::ScopedDialogs dialogs;
        dialogs->expectAsk({.title = QStringLiteral("Внимание !"), .text = message}, Answer::Ok);
        QVERIFY(!window.print());
        QVERIFY(dialogs->verifyDone());
        QVERIFY(printer->imageJobs.isEmpty());
        QCOMPARE(firm.bytes("vorna/firmkl.vrd"), details);
        QCOMPARE(firm.bytes("vorna/plprn.vrd"), settings);
    }

    // Ukrainian prints the form window's image, its three copies in one
    // job; Belarusian shows its blank, which F5 prints, its copies in one job.
    void formsByLanguage()
    {
        for (int language : {1, 2}) {
            const PaymentFirm session(language);
            platform::ScopedRecordingPrinter printer;
            Plat_Form1 window;
            box<QLineEdit>(window, "Text21")->setText(QStringLiteral("1 250 = 50"));
            box<QCheckBox>(window, "Check1")->setChecked(true);
            box<QLineEdit>(window, "Text20")->setText(QStringLiteral("3"));
            QVERIFY(window.print());
            if (language == 1) {
                QCOMPARE(printer->imageJobs.size(), 1);
                QCOMPARE(printer->imageJobs[0].copies, 3);
                QVERIFY(inked(printer->imageJobs[0].image, {20, 20, 60, 5})); // the heading
                PaymentFormWindow printed(QStringLiteral("UAPlatPor"), printer->imageJobs[0].image);
                platform::testing::saveScreenshot(&printed, QStringLiteral("UAPlatPor"));
                continue;
            }
            QVERIFY(printer->imageJobs.isEmpty());
            QPointer<PaymentFormWindow> blank = window.belarusianForm();
            QVERIFY(blank);
            QCOMPARE(blank->objectName(), QStringLiteral("RBPlatPor"));
            QVERIFY(blank->isVisible());
            platform::testing::saveScreenshot(blank, QStringLiteral("RBPlatPor"));
            QTest::keyClick(blank, Qt::Key_F5);
            QCOMPARE(printer->imageJobs.size(), 1);
            QCOMPARE(printer->imageJobs[0].image, blank->sheet());
            QCOMPARE(printer->imageJobs[0].copies, 3);
            blank->close();
        }
    }

    void noStampAndMargins()
    {
        PaymentOrderFill fill;
        auto chars = [](const QString &s) { return double(s.size()); };
        auto find = [](const PaymentFormDrawing &d, const QString &text) {
            for (const PlacedText &t : d.fixedTexts)
                if (t.text == text)
                    return t;
            return PlacedText{};
        };
        const PaymentFormDrawing plain = russianPaymentForm(fill, false, 0, 0, chars);
        const PaymentFormDrawing moved = russianPaymentForm(fill, true, 5, 10, chars);
        QCOMPARE(find(moved, "Без печати").x, 35.0);
        QVERIFY(find(moved, "М.П.").text.isEmpty());
        QCOMPARE(find(plain, "М.П.").x, 40.0);
        QCOMPARE(plain.lines.size(), moved.lines.size());
        for (qsizetype i = 0; i < plain.lines.size(); ++i) {
            QCOMPARE(moved.lines[i].x1, plain.lines[i].x1 + 5);
            QCOMPARE(moved.lines[i].y2, plain.lines[i].y2 + 10);
        }
    }

    // "Выписать платежное поручение" of "Бухгалтерия" opens the window, with or without the password.
    void command()
    {
        const PaymentFirm session(0);
        registerPaymentOrderCommand();
        QVERIFY(desk::levelCommands(desk::Text::Accounting, false).contains(desk::Text::WritePaymentOrder));
        QVERIFY(desk::mayRun(desk::registeredCommand(desk::Text::WritePaymentOrder)->access, false));
        const desk::CommandHandler *handler = desk::commandHandler(desk::Text::WritePaymentOrder);
        QVERIFY(handler);
        desk::testing::FakeCommandContext context;
        (*handler)(context);
        QWidget *opened = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->objectName() == u"Plat_Form1" && w->isVisible())
                opened = w;
        QVERIFY(opened);
        opened->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

VORNA_TEST(TestPlatForm1)
#include "test_plat_form1.moc"
