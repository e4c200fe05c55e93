#include "desk/app.h"
#include "desk/texttable.h"
#include "platform/scripteddialogs.h"
#include "platform/testing.h"
#include "printfixture.h"
#include "printing/setprn.h"
#include "store/printsettings.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

using desk::Text;

using namespace printing;
using printtest::child;
using printtest::Firm;

namespace {

const QStringList kVariedFile{QStringLiteral("10,0,0,65,1,Courier New Cyr"), QStringLiteral("8,1,1,90,2,Arial Cyr"),
                              QStringLiteral("12,0,1,55,1,DejaVu Sans Mono"), QStringLiteral("9,1,0,80,3,Courier New Cyr"),
                              QStringLiteral("6,0,0,115,1,Lucida Console"), QStringLiteral("11,1,1,60,1,Courier New Cyr")};

QString at(const char *name, int kind) { return QString::fromLatin1(name) + QString::number(kind); }

} // namespace

class TestSetprn : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { desk::buildTextTable(); }

    void anAbsentFileGetsSixDefaultLines()
    {
        Firm firm;
        store::ensurePrintSettings(desk::app().paths);
        QCOMPARE(firm.bytes(QStringLiteral("vorna/setprn.vrd")),
                 printtest::crlf(QStringList(6, QStringLiteral("10,0,0,65,1,Courier New Cyr"))));
    }

    void showsEveryRecordInItsFrame()
    {
        Firm firm;
        firm.put(QStringLiteral("vorna/setprn.vrd"), kVariedFile);
        setprn window;
        QCOMPARE(window.windowTitle(), QStringLiteral("Параметры печати документов"));
        const QStringList captions{QStringLiteral("Приходная накладная"), QStringLiteral("Расходная накладная"),
                                   QStringLiteral("Счет"), QStringLiteral("Счет-фактура"), QStringLiteral("Прайс-лист"),
                                   QStringLiteral("Отчеты")};
        for (int kind = 0; kind < 6; ++kind) {
            const store::PrintSettings record = store::printSettingsFromLine(kVariedFile[kind]);
            QCOMPARE(child<QGroupBox>(&window, at("Frame", kind))->title(), captions[kind]);
            QCOMPARE(child<QComboBox>(&window, at("fontName", kind))->currentText(), record.fontName);
            QCOMPARE(child<QToolButton>(&window, at("bold", kind))->isChecked(), record.isBold());
            QCOMPARE(child<QLineEdit>(&window, at("size", kind))->text(), record.size);
            QCOMPARE(child<QLineEdit>(&window, at("lines", kind))->text(), record.linesPerSheet);
            QCOMPARE(child<QLineEdit>(&window, at("copies", kind))->text(), record.copies);
            QCOMPARE(child<QRadioButton>(&window, at("landscape", kind))->isChecked(), record.isLandscape());
            QCOMPARE(child<QRadioButton>(&window, at("portrait", kind))->isChecked(), !record.isLandscape());
            QCOMPARE(child<QToolButton>(&window, at("bold", kind))->text(), QStringLiteral("Ж"));
        }
        QCOMPARE(child<QPushButton>(&window, QStringLiteral("save"))->text(), QStringLiteral("Записать (Enter)"));
        QCOMPARE(child<QPushButton>(&window, QStringLiteral("cancel"))->text(), QStringLiteral("Cancel (Esc)"));
    }

    void aMissingFontIsShownWithItsStandIn()
    {
        Firm firm;
        firm.put(QStringLiteral("vorna/setprn.vrd"), kVariedFile);
        setprn window;
        const QString standIn = platform::resolveFixedFont(QStringLiteral("Courier New Cyr")).family;
        QCOMPARE(child<QLabel>(&window, at("fontNote", 0))->text(), QStringLiteral("→ ") + standIn);
        // An installed fixed-pitch family needs no note.
        QCOMPARE(child<QLabel>(&window, at("fontNote", 2))->text(), QString());
        auto *combo = child<QComboBox>(&window, at("fontName", 0));
        QVERIFY(combo->findText(standIn) >= 0); // the printer's fixed-pitch faces are offered
        combo->setCurrentText(standIn);
        QCOMPARE(child<QLabel>(&window, at("fontNote", 0))->text(), QString());
    }

    void savingUnchangedRewritesTheSameLines_data()
    {
        QTest::addColumn<QStringList>("file");
        QTest::newRow("defaults") << QStringList(6, store::kDefaultPrintSettingsLine);
        QTest::newRow("varied") << kVariedFile;
    }
    void savingUnchangedRewritesTheSameLines()
    {
        QFETCH(QStringList, file);
        Firm firm;
        firm.put(QStringLiteral("vorna/setprn.vrd"), file);
        QPointer<setprn> window = new setprn;
        window->show();
        child<QPushButton>(window, QStringLiteral("save"))->click();
        QCOMPARE(firm.bytes(QStringLiteral("vorna/setprn.vrd")), printtest::crlf(file));
        printtest::flushDeletes();
        QVERIFY(!window); // saved and closed
    }

    void savingWritesWhatWasChanged()
    {
        Firm firm;
        firm.put(QStringLiteral("vorna/setprn.vrd"), QStringList(6, store::kDefaultPrintSettingsLine));
        auto *window = new setprn;
        window->show();
        child<QLineEdit>(window, at("size", 1))->setText(QStringLiteral("8"));
        child<QToolButton>(window, at("bold", 1))->click();
        QCOMPARE(window->focusWidget(), child<QPushButton>(window, QStringLiteral("save")));
        child<QRadioButton>(window, at("landscape", 1))->setChecked(true);
        child<QLineEdit>(window, at("lines", 1))->setText(QStringLiteral("90"));
        child<QLineEdit>(window, at("copies", 1))->setText(QStringLiteral("2"));
        child<QComboBox>(window, at("fontName", 1))->setCurrentText(QStringLiteral("Arial Cyr"));
        child<QPushButton>(window, QStringLiteral("save"))->click();
        QStringList expected(6, store::kDefaultPrintSettingsLine);
        expected[1] = QStringLiteral("8,1,1,90,2,Arial Cyr");
        QCOMPARE(firm.bytes(QStringLiteral("vorna/setprn.vrd")), printtest::crlf(expected));
        const store::PrintSettings kind1 = store::readPrintSettings(desk::app().paths, store::PrintKind::OutgoingInvoice);
        QCOMPARE(store::nameColumnWidth(kind1.fontSize()), 42);
    }

    void nameColumnWidth_data()
    {
        QTest::addColumn<double>("size");
        QTest::addColumn<int>("width");
        const int widths[] = {78, 70, 42, 40, 30, 26, 20};
        for (int size = 6; size <= 12; ++size)
            QTest::addRow("size %d", size) << double(size) << widths[size - 6];
        QTest::newRow("size 14 is its own width") << 14.0 << 14;
        QTest::newRow("size 5 is its own width") << 5.0 << 5;
        // A damaged record never gives a column that no name piece fits in.
        QTest::newRow("size 0") << 0.0 << 1;
        QTest::newRow("negative size") << -4.0 << 1;
    }
    void nameColumnWidth()
    {
        QFETCH(double, size);
        QFETCH(int, width);
        QCOMPARE(store::nameColumnWidth(size), width);
    }

    void unsafeValuesAreRefused_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("message");
        QTest::newRow("size 14") << "size" << "14" << "Размер шрифта";
        QTest::newRow("size 5") << "size" << "5" << "Размер шрифта";
        QTest::newRow("size text") << "size" << "большой" << "Размер шрифта";
        QTest::newRow("size with a comma") << "size" << "10,5" << "Размер шрифта";
        QTest::newRow("no lines") << "lines" << "0" << "Строк на листе";
        QTest::newRow("lines empty") << "lines" << "" << "Строк на листе";
        QTest::newRow("no copies") << "copies" << "0" << "Копий";
    }
    void unsafeValuesAreRefused()
    {
        QFETCH(QString, box);
        QFETCH(QString, value);
        QFETCH(QString, message);
        Firm firm;
        firm.put(QStringLiteral("vorna/setprn.vrd"), kVariedFile);
        const QByteArray before = firm.bytes(QStringLiteral("vorna/setprn.vrd"));
        platform::ScopedDialogs dialogs;
        dialogs->expectAsk({.title = desk::tt(Text::Attention), .text = QStringLiteral("Счет-фактура: ") + message,
                            .match = platform::TextMatch::Contains},
                           platform::Answer::Ok);
        QPointer<setprn> window = new setprn;
        window->show();
        auto *edited = child<QLineEdit>(window, at(qPrintable(box), 3));
        edited->setText(value);
        child<QPushButton>(window, QStringLiteral("save"))->click();
        printtest::flushDeletes();
        QVERIFY(window && window->isVisible());
        QCOMPARE(firm.bytes(QStringLiteral("vorna/setprn.vrd")), before);
        QCOMPARE(window->focusWidget(), edited);
        window->close();
    }

    // In a Belarusian session the refusal is Belarusian, made by the keys:
    // the copies typed, Enter on "save".
    void refusalInTheSessionsLanguage()
    {
        Firm firm;
        desk::app().session.languageIndex = 2;
        firm.put(QStringLiteral("vorna/setprn.vrd"), kVariedFile);
        const QByteArray before = firm.bytes(QStringLiteral("vorna/setprn.vrd"));
        platform::ScopedDialogs dialogs;
        dialogs->expectAsk({.title = desk::text(2, Text::Attention),
                            .text = desk::text(2, printKindCaption(3)) + QStringLiteral(": Копiй павiнна быць не менш за 1")},
                           platform::Answer::Ok);
        QPointer<setprn> window = new setprn;
        window->show();
        auto *copies = child<QLineEdit>(window, at("copies", 3));
        copies->setFocus();
        copies->selectAll();
        QTest::keyClicks(copies, QStringLiteral("0"));
        auto *save = child<QPushButton>(window, QStringLiteral("save"));
        save->setFocus();
        QTest::keyClick(save, Qt::Key_Return);
        printtest::flushDeletes();
        QVERIFY(dialogs->verifyDone());
        QVERIFY(window && window->isVisible());
        QCOMPARE(firm.bytes(QStringLiteral("vorna/setprn.vrd")), before);
        QCOMPARE(window->focusWidget(), copies);
        window->close();
    }

    void cancelWritesNothing()
    {
        Firm firm;
        firm.put(QStringLiteral("vorna/setprn.vrd"), kVariedFile);
        const QByteArray before = firm.bytes(QStringLiteral("vorna/setprn.vrd"));
        QPointer<setprn> window = new setprn;
        window->show();
        child<QLineEdit>(window, at("size", 0))->setText(QStringLiteral("7"));
        child<QPushButton>(window, QStringLiteral("cancel"))->click();
        printtest::flushDeletes();
        QVERIFY(!window);
        QCOMPARE(firm.bytes(QStringLiteral("vorna/setprn.vrd")), before);
    }

    // The font boxes show whole names: every family offered and a long
    // stored name that is none of them.
    void everyFontNameFitsItsBox()
    {
        Firm firm;
        QStringList file = kVariedFile;
        file[3] = QStringLiteral("9,1,0,80,3,Очень длинное название шрифта принтера Cyr");
        firm.put(QStringLiteral("vorna/setprn.vrd"), file);
        setprn window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        for (int kind = 0; kind < 6; ++kind) {
            auto *box = child<QComboBox>(&window, at("fontName", kind));
            QStringList names{file[kind].section(u',', 5)};
            for (int i = 0; i < box->count(); ++i)
                names << box->itemText(i);
            QVERIFY(box->count() > 0);
            const QLineEdit *edit = box->lineEdit();
            for (const QString &name : names)
                QVERIFY2(edit->fontMetrics().horizontalAdvance(name) <= edit->contentsRect().width(), qPrintable(name));
        }
    }

    void looksRight()
    {
        Firm firm;
        firm.put(QStringLiteral("vorna/setprn.vrd"), kVariedFile);
        setprn window;
        window.show();
        printtest::saveScreenshot(&window, QStringLiteral("setprn"));
        QCOMPARE_CUT(printtest::cutOffTexts(&window), QStringList());
    }
};

VORNA_TEST(TestSetprn)
#include "test_setprn.moc"
