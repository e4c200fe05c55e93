#include "catalogue/NewKl.h"
#include "catalogue/Price.h"
#include "platform/help.h"

#include "desk/app.h"
#include "desk/testing.h"
#include "store/clients.h"
#include "store/device.h"

#include "platform/scripteddialogs.h"
#include "platform/testing.h"

#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

// A firm with two clients, the session pointed at it.
struct ClientFirm : desk::testing::SessionFirm {
    ClientFirm() { firm.put(u"vorna/klient.vrd"_s, QStringList{u"Иванов, 4"_s, u"Петров, 3"_s}); }
    QStringList lines(const QString &relative) const { return firm.lines(relative); }
};

QStringList record(const QString &code, const QString &fill)
{
    QStringList r{code};
    for (int i = 2; i <= 18; ++i)
        r << fill + QString::number(i);
    return r;
}

} // namespace

class TestNewKl : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void firstClientOfAnEmptyDirectoryGetsCode1()
    {
        ClientFirm f;
        f.firm.put(u"vorna/klient.vrd"_s, QByteArray());
        catalogue::NewKl card({.code = 0, .name = u"Новый \"клиент\", оптовый;\nсклад"_s});
        QVERIFY(card.save());
        QCOMPARE(f.lines(u"vorna/klient.vrd"_s), QStringList{u"Новый 'клиент'. оптовый:склад, 1"_s});
        const QStringList details = f.lines(u"vorna/firmkl.vrd"_s);
        QCOMPARE(details.size(), 18);
        QCOMPARE(details.first(), u" 1"_s);
    }

    void emptyNameWritesNothing()
    {
        ClientFirm f;
        catalogue::NewKl card({.code = 0, .name = u"  "_s});
        QVERIFY(!card.save());
        QCOMPARE(f.lines(u"vorna/klient.vrd"_s).size(), 2);
        QVERIFY(!f.firm.exists(u"vorna/firmkl.vrd"_s));
    }

    void missingDetailsAreMadeForEveryClient()
    {
        ClientFirm f;
        catalogue::NewKl card({.code = 3});
        QCOMPARE(card.findChild<QLineEdit *>(u"Text1"_s)->text(), u"Петров"_s);
        QCOMPARE(card.findChild<QLineEdit *>(u"Text4"_s)->text(), u" "_s);
        const QStringList details = f.lines(u"vorna/firmkl.vrd"_s);
        QCOMPARE(details.size(), 36);
        QCOMPARE(details[0], u" 4"_s);
        QCOMPARE(details[18], u" 3"_s);
    }

    void changingAClientRewritesOneLineAndOneRecord()
    {
        ClientFirm f;
        f.firm.put(u"vorna/firmkl.vrd"_s, record(u" 4"_s, u"a"_s) + record(u" 3"_s, u"b"_s));
        catalogue::NewKl card({.code = 3});
        QCOMPARE(card.findChild<QLineEdit *>(u"Text4"_s)->text(), u"b5"_s);
        card.findChild<QLineEdit *>(u"Text1"_s)->setText(u"Петров и сын"_s);
        card.findChild<QLineEdit *>(u"Text4"_s)->setText(u"40702"_s);
        card.findChild<QLineEdit *>(u"Text7"_s)->setText(u"Минск,\nул. Садовая"_s);
        QVERIFY(card.save());
        QCOMPARE(f.lines(u"vorna/klient.vrd"_s), (QStringList{u"Иванов,4"_s, u"Петров и сын,3"_s}));
        QStringList expected = record(u" 4"_s, u"a"_s) + record(u" 3"_s, u"b"_s);
        expected[18 + 4] = u"40702"_s;
        expected[18 + 17] = u"Минск, ул. Садовая"_s;
        QCOMPARE(f.lines(u"vorna/firmkl.vrd"_s), expected);
    }

    // The directory line and the details record change together: a disk
    // that fails on the record leaves both files as they were.
    void failingDetailsLeaveTheDirectoryAsWell_data()
    {
        QTest::addColumn<qint64>("code");
        QTest::newRow("changed client") << qint64(3);
        QTest::newRow("new client") << qint64(0);
    }
    void failingDetailsLeaveTheDirectoryAsWell()
    {
        QFETCH(qint64, code);
        ClientFirm f;
        f.firm.put(u"vorna/firmkl.vrd"_s, record(u" 4"_s, u"a"_s) + record(u" 3"_s, u"b"_s));
        const QByteArray directory = f.firm.bytes(u"vorna/klient.vrd"_s);
        const QByteArray details = f.firm.bytes(u"vorna/firmkl.vrd"_s);
        catalogue::NewKl card({.code = code, .name = u"Сидоров"_s});
        card.findChild<QLineEdit *>(u"Text1"_s)->setText(u"Сидоров и сын"_s);
        card.findChild<QLineEdit *>(u"Text4"_s)->setText(u"40702"_s);
        {
            store::device::FailingDevice disk({{.call = store::device::Call::SyncFile, .pathPart = u"firmkl"_s, .lasting = true}});
            platform::ScopedDialogs dialogs;
            dialogs->expectAsk({.title = u"Внимание !"_s}, platform::Answer::Ok);
            QVERIFY(!card.save());
            QVERIFY(disk.failures() > 0);
        }
        QCOMPARE(f.firm.bytes(u"vorna/klient.vrd"_s), directory);
        QCOMPARE(f.firm.bytes(u"vorna/firmkl.vrd"_s), details);
    }

    // A deleted client's record stays in firmkl.vrd; a new client that gets
    // its code must not show the old bank details.
    void newClientReplacesAStaleRecordOfItsCode()
    {
        ClientFirm f;
        f.firm.put(u"vorna/firmkl.vrd"_s, record(u" 4"_s, u"a"_s) + record(u" 3"_s, u"b"_s) + record(u" 5"_s, u"old"_s));
        catalogue::NewKl card({.code = 0, .name = u"Сидоров"_s});
        card.findChild<QLineEdit *>(u"Text2"_s)->setText(u"7701"_s);
        QVERIFY(card.save());
        QCOMPARE(f.lines(u"vorna/klient.vrd"_s).last(), u"Сидоров, 5"_s);
        const QVector<QStringList> records = store::readClientDetails(f.firm.path(u"vorna/firmkl.vrd"_s));
        QCOMPARE(records.size(), 3);
        QCOMPARE(records[2], store::cardClientDetails(5, {u"7701"_s, QString(), QString(), QString(), QString()}, QString()));
    }

    void priceListStartsAtOneAndFollowsTheChoice()
    {
        ClientFirm f;
        QCOMPARE(desk::app().session.priceList, u"1"_s);
        bool opened = false;
        catalogue::Price *price = catalogue::showPriceChoice([&] { opened = true; });
        QCOMPARE(price->marked(), 0);
        QTest::keyClick(price->findChild<QPushButton *>(u"Check3"_s), Qt::Key_3);
        QCOMPARE(price->findChild<QPushButton *>(u"Check3"_s)->text(), u"V"_s);
        QCOMPARE(price->findChild<QPushButton *>(u"Check1"_s)->text(), QString());
        price->accept();
        QVERIFY(opened);
        QCOMPARE(desk::app().session.priceList, u"3"_s);
        QVERIFY(!price->isVisible());
        delete price;
    }

    void helpKeyOfTheClientCard()
    {
        ClientFirm f;
        f.firm.put(u"vorna/klient.vrd"_s, QByteArray());
        catalogue::NewKl card({.code = 0, .name = u"Новый"_s});
        platform::verifyHelpKey(&card, platform::help::kClientCard);
    }
};

VORNA_TEST(TestNewKl)
#include "test_newkl.moc"
