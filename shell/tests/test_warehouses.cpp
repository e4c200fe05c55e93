#include "shell/warehouses.h"

#include "desk/failure.h"
#include "store/error.h"
#include "store/stock.h"
#include "store/testing/firm.h"

#include "platform/testing.h"

#include <QDir>

using namespace Qt::StringLiterals;
using store::testing::Firm;

namespace {
// One lot of a stock file: a warehouse that holds goods.
const QString kLotLine = u" 4, 1, 12-01-2026, 1, 7, 8, 10, 11, 12, 10, 10,0, 0, 0, 20"_s;
} // namespace

class TestWarehouses : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void nameOfTypedText_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("name");
        QTest::newRow("point and comma") << u"Склад 2, подвал."_s << u"Склад 2  подвал_"_s;
        QTest::newRow("parent directory") << u"../../etc/passwd"_s << u"______etc_passwd"_s;
        QTest::newRow("two points alone") << u".."_s << u"__"_s;
        QTest::newRow("backslash") << u"a\\b"_s << u"a_b"_s;
        QTest::newRow("control characters") << u"Склад\t1\r\n\x01"_s << u"Склад1"_s;
        QTest::newRow("nothing left") << u"\r\n\t"_s << QString();
        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("outside Windows-1251") << u"Lager \U0001F600 ü"_s << u"Lager _ _"_s;
        QTest::newRow("Cyrillic kept") << u"Ёлки-палки №1"_s << u"Ёлки-палки №1"_s;
    }
    void nameOfTypedText()
    {
        QFETCH(QString, typed);
        QFETCH(QString, name);
        QCOMPARE(shell::warehouseName(typed), name);
    }

    void shownNameAndNumber()
    {
        QCOMPARE(shell::shownWarehouseName(u"Склад 2  подвал_.3"), u"Склад 2  подвал_"_s);
        QCOMPARE(shell::shownWarehouseName(u"Без номера"), u"Без номера"_s);
        QCOMPARE(shell::nextWarehouseNumber({}), 1);
        QCOMPARE(shell::nextWarehouseNumber({u"A.1"_s, u"B.7"_s, u"C.2"_s}), 8);
    }

    void newWarehouseGetsNextNumber()
    {
        Firm firm;
        firm.put(u"vorna/vorna/Склад 1.1"_s, QStringList{kLotLine});
        firm.put(u"vorna/vorna/Склад 2.2"_s, QByteArray());
        QCOMPARE(shell::createWarehouse(firm.paths, u"Склад 2, подвал."_s), u"Склад 2  подвал_.3"_s);
        QVERIFY(firm.exists(u"vorna/vorna/Склад 2  подвал_.3"_s));
        QCOMPARE(firm.bytes(u"vorna/vorna/Склад 2  подвал_.3"_s), QByteArray());
    }

    void typedPathStaysInWarehouseDir()
    {
        Firm firm;
        QCOMPARE(shell::createWarehouse(firm.paths, u"../x"_s), u"___x.1"_s);
        QCOMPARE(firm.files(), QStringList{u"vorna/vorna/___x.1"_s});
    }

    void emptyNameCreatesNothing()
    {
        Firm firm;
        QCOMPARE(shell::createWarehouse(firm.paths, u"\r\n"_s), QString());
        QVERIFY(firm.files().isEmpty());
    }

    void onlyAnEmptyWarehouseIsDeleted()
    {
        Firm firm;
        const QByteArray lot = store::testing::crlf({kLotLine});
        firm.put(u"vorna/vorna/Полный.1"_s, lot);
        firm.put(u"vorna/vorna/Пустой.2"_s, QByteArray());
        QVERIFY(!shell::deleteEmptyWarehouse(firm.paths, u"Полный.1"_s));
        QCOMPARE(firm.bytes(u"vorna/vorna/Полный.1"_s), lot);
        QVERIFY(shell::deleteEmptyWarehouse(firm.paths, u"Пустой.2"_s));
        QCOMPARE(firm.files(), QStringList{u"vorna/vorna/Полный.1"_s});
    }

    void renameKeepsTheNumber_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("renamed");
        QTest::newRow("new name") << u"Магазин"_s << u"Магазин.3"_s;
        QTest::newRow("a point typed") << u"Склад.5"_s << u"Склад_5.3"_s;
        QTest::newRow("a path typed") << u"../../x"_s << u"______x.3"_s;
        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("the same name") << u"Старый"_s << QString();
    }
    void renameKeepsTheNumber()
    {
        QFETCH(QString, typed);
        QFETCH(QString, renamed);
        Firm firm;
        const QByteArray lot = store::testing::crlf({kLotLine});
        firm.put(u"vorna/vorna/Старый.3"_s, lot);
        QCOMPARE(shell::renameWarehouse(firm.paths, u"Старый.3"_s, typed), renamed);
        const QString now = renamed.isEmpty() ? u"Старый.3"_s : renamed;
        QCOMPARE(firm.files(), QStringList{u"vorna/vorna/"_s + now});
        QCOMPARE(firm.bytes(u"vorna/vorna/"_s + now), lot);
    }

    // Archived lots waiting in the "~" copy follow the warehouse's new name,
    // in the same change; they also keep a warehouse from being deleted as empty.
    void theTildeCopyGoesWithItsWarehouse()
    {
        Firm firm;
        const QByteArray archived("arch\r\n");
        firm.put(u"vorna/vorna/Старый.3"_s, QByteArray());
        firm.put(u"vorna/~Старый.3"_s, archived);
        QVERIFY(!shell::deleteEmptyWarehouse(firm.paths, u"Старый.3"_s));
        QCOMPARE(shell::renameWarehouse(firm.paths, u"Старый.3"_s, u"Новый"_s), u"Новый.3"_s);
        QCOMPARE(firm.files(), (QStringList{u"vorna/vorna/Новый.3"_s, u"vorna/~Новый.3"_s}));
        QCOMPARE(firm.bytes(u"vorna/~Новый.3"_s), archived);
        // An empty "~" copy goes with its empty warehouse.
        firm.put(u"vorna/~Новый.3"_s, QByteArray());
        QVERIFY(shell::deleteEmptyWarehouse(firm.paths, u"Новый.3"_s));
        QCOMPARE(firm.files(), QStringList());
    }

    void renameNeverReplacesAnotherWarehouse()
    {
        Firm firm;
        firm.put(u"vorna/vorna/A.3"_s, QByteArray("a\r\n"));
        firm.put(u"vorna/vorna/B.3"_s, QByteArray("b\r\n"));
        try {
            shell::renameWarehouse(firm.paths, u"A.3"_s, u"B"_s);
            QFAIL("B.3 was replaced");
        } catch (const store::StoreError &refused) {
            QCOMPARE(refused.kind(), store::Fault::WarehouseExists);
            QCOMPARE(desk::failureText(refused, 1), u"Склад B.3 вже є"_s);
        }
        QCOMPARE(firm.bytes(u"vorna/vorna/A.3"_s), QByteArray("a\r\n"));
        QCOMPARE(firm.bytes(u"vorna/vorna/B.3"_s), QByteArray("b\r\n"));
    }
};

VORNA_TEST(TestWarehouses)
#include "test_warehouses.moc"
