#include "catalogue/cennik.h"

#include "desk/app.h"
#include "desk/testing.h"
#include "platform/printer.h"
#include "platform/scripteddialogs.h"
#include "platform/testing.h"
#include "store/codec.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPointer>
#include <QLineEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTest>
#include <QTextEdit>

using namespace Qt::StringLiterals;

// The price tag card: its settings, its boxes at any size, F5.
class TestCennik : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cardScalesFillsAndPrints()
    {
        const desk::testing::SessionFirm f;
        desk::App &a = desk::app();
        a.session.firmName = u"ООО Альфа, г. Минск"_s;
        a.session.languageIndex = 0;

        catalogue::cennik card;
        QCOMPARE(card.windowTitle(), u"Ценник    (F5 - Печать)"_s);
        auto *heading = card.findChild<QLineEdit *>(u"Text1"_s);
        auto *name = card.findChild<QTextEdit *>(u"Text2"_s);
        auto *price = card.findChild<QLineEdit *>(u"Text3"_s);
        QVERIFY(heading && name && price);
        QCOMPARE(heading->text(), u"ООО Альфа. г. Минск"_s);
        QCOMPARE(card.widthTwips(), 4800);
        QCOMPARE(card.heightTwips(), 3420);
        QCOMPARE(price->font().pointSizeF(), 36.0);

        card.show();
        card.resize(640, 456); // 9600 x 6840 twips
        QTRY_COMPARE(card.widthTwips(), 9600);
        QCOMPARE(price->font().pointSizeF(), 72.0);
        QCOMPARE(price->geometry(), QRect(16, 256, 402, 134));

        card.fill(u"Болт М8 (Китай)"_s, u"12.50"_s, a.session.firmName, u"25-05-2026"_s);
        QCOMPARE(name->toPlainText(), u"Болт М8 "_s);
        QCOMPARE(price->text(), u"12.50"_s);

        heading->setText(u"Скидки, акции"_s);
        platform::ScopedRecordingPrinter printer;
        platform::ScopedDialogs dialogs;
        QTest::keyClick(heading, Qt::Key_F5);
        QCOMPARE(printer->imageJobs.size(), 1);
        QCOMPARE(printer->imageJobs[0].orientation, platform::Orientation::Landscape);
        QCOMPARE(f.firm.bytes(u"vorna/cennik.vrd"_s), store::toCp1251(u"Скидки. акции, 6840, 9600\r\n"));

        // A card made taller than wide goes on a portrait sheet.
        card.resize(300, 400);
        QTRY_COMPARE(card.heightTwips(), 6000);
        QTest::keyClick(price, Qt::Key_F5);
        QCOMPARE(printer->imageJobs.size(), 2);
        QCOMPARE(printer->imageJobs[1].orientation, platform::Orientation::Portrait);
    }

    // The heading has the focus while the card is shown, and the printed
    // card shows no text cursor in it: the image is the card drawn without
    // the focus; the focus comes back to the heading.
    // Tab goes heading, name, price and round again, typing nothing into the
    // name; Esc closes the card. The card writes nothing on the way.
    void keysGoRoundAndLeave()
    {
        const desk::testing::SessionFirm f;
        desk::App &a = desk::app();
        a.session.firmName = u"Фирма"_s;
        a.session.languageIndex = 0;
        f.firm.put(u"vorna/cennik.vrd"_s, QStringList{u"Фирма,3420, 4800"_s});
        const QByteArray settings = f.firm.bytes(u"vorna/cennik.vrd"_s);
        auto *card = new catalogue::cennik;
        card->setAttribute(Qt::WA_DeleteOnClose);
        QPointer<catalogue::cennik> watched(card);
        card->fill(u"Чай"_s, u"10"_s, a.session.firmName, u"14-12-2026"_s);
        card->show();
        card->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(card));
        auto *heading = card->findChild<QLineEdit *>(u"Text1"_s);
        auto *name = card->findChild<QTextEdit *>(u"Text2"_s);
        auto *price = card->findChild<QLineEdit *>(u"Text3"_s);
        QCOMPARE(QApplication::focusWidget(), heading);
        const QString shownName = name->toPlainText();
        const QList<QWidget *> expected{name, price, heading, name};
        for (QWidget *next : expected) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), next);
        }
        QCOMPARE(name->toPlainText(), shownName);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTRY_VERIFY(!watched);
        QCOMPARE(f.firm.bytes(u"vorna/cennik.vrd"_s), settings);
    }

    void printedHeadingShowsNoCursor()
    {
        const desk::testing::SessionFirm f;
        desk::app().session.firmName = u"ООО Альфа"_s;
        catalogue::cennik card;
        card.show();
        QVERIFY(QTest::qWaitForWindowActive(&card));
        card.fill(u"Болт М8"_s, u"12.50"_s, u"ООО Альфа"_s, u"25-05-2026"_s);
        auto *heading = card.findChild<QLineEdit *>(u"Text1"_s);
        QTRY_VERIFY(heading->hasFocus());
        heading->setCursorPosition(3);
        const QImage withCursor = card.grab().toImage();
        platform::ScopedRecordingPrinter printer;
        platform::ScopedDialogs dialogs;
        QTest::keyClick(heading, Qt::Key_F5);
        QCOMPARE(printer->imageJobs.size(), 1);
        QVERIFY(heading->hasFocus());
        heading->clearFocus();
        const QImage withoutFocus = card.grab().toImage();
        QVERIFY(withCursor != withoutFocus); // the cursor would show
        QCOMPARE(printer->imageJobs[0].image, withoutFocus);
    }

    // The firm's name is longer than its small box is wide: its words wrap,
    // every line ends at the box's right edge and all of it shows, at the
    // design size and doubled.
    void firmNameWrapsInsideItsBox_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("design 4800 x 3420") << QSize(320, 228);
        QTest::newRow("doubled") << QSize(640, 456);
    }
    void firmNameWrapsInsideItsBox()
    {
        QFETCH(QSize, size);
        const desk::testing::SessionFirm f;
        catalogue::cennik card;
        card.show();
        card.resize(size);
        QTRY_COMPARE(card.size(), size);
        card.fill(u"Крупа"_s, u"306.06"_s, u"Торговый дом Весна"_s, u"25-12-2026"_s);
        auto *firm = card.findChild<QTextEdit *>(u"Text5"_s);
        QVERIFY(firm);
        QCOMPARE(firm->toPlainText(), u"Торговый дом Весна"_s);
        QTextDocument *doc = firm->document();
        QTRY_COMPARE(doc->textWidth(), qreal(firm->viewport()->width()));
        QVERIFY(QFontMetrics(firm->font()).horizontalAdvance(firm->toPlainText()) > firm->viewport()->width());
        QVERIFY(doc->idealWidth() <= firm->viewport()->width());
        QVERIFY(doc->size().height() <= firm->viewport()->height());
        QVERIFY(doc->firstBlock().layout()->lineCount() > 1);
        QCOMPARE(doc->firstBlock().blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
        QVERIFY(!firm->horizontalScrollBar()->isVisible());
    }
};

VORNA_TEST(TestCennik)
#include "test_cennik.moc"
