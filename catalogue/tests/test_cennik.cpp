#include "catalogue/cennik.h"

#include "desk/app.h"
#include "desk/testing.h"
#include "platform/printer.h"
#include "platform/scripteddialogs.h"
#include "platform/testing.h"
#include "store/codec.h"

#include <QLineEdit>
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
        QCOMPARE(f.firm.bytes(u"vorna/cennik.vrd"_s), store::toCp1251(u"Скидки. акции, 6840, 9600\r\n"));
    }
};

VORNA_TEST(TestCennik)
#include "test_cennik.moc"
