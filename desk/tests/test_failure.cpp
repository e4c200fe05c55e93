// What a window shows when a file operation failed: the box, its icon, and
// the protocol log line of a damaged file.
#include "desk/failure.h"
#include "desk/testing.h"

#include "platform/scripteddialogs.h"
#include "platform/testing.h"
#include "store/records.h"

#include <QDir>

using namespace Qt::StringLiterals;
using platform::Icon;

Q_DECLARE_METATYPE(platform::Icon)

class TestFailure : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void failureIsToldAndADamagedFileLogged_data()
    {
        QTest::addColumn<bool>("damaged");
        QTest::addColumn<Icon>("icon");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QStringList>("logged");
        const QString damage = u"Файл vorna/towar.vrd поврежден: строка 7 - запись не того вида. "
                               u"Файл оставлен как есть; запустите тест базы данных."_s;
        QTest::newRow("a file that cannot be written, plain box")
            << false << Icon::None << u"Нет доступа к файлу vorna/kurs.vrd"_s << QStringList();
        QTest::newRow("the same in a document window")
            << false << Icon::Critical << u"Нет доступа к файлу vorna/kurs.vrd"_s << QStringList();
        QTest::newRow("a damaged file is logged as well")
            << true << Icon::Critical << damage << QStringList{u"12-11-2026 10:15:30 "_s + damage};
    }
    void failureIsToldAndADamagedFileLogged()
    {
        QFETCH(bool, damaged);
        QFETCH(Icon, icon);
        QFETCH(QString, shown);
        QFETCH(QStringList, logged);
        desk::testing::SessionFirm session;
        platform::testing::FixedClock clock{store::testing::testMoment()};
        platform::ScopedDialogs dialogs;
        dialogs->expectAsk({.title = u"Внимание !"_s, .text = shown, .buttons = platform::Buttons::Ok, .icon = icon},
                           platform::Answer::Ok);
        if (damaged)
            desk::showFailure(store::MalformedFile({.file = u"vorna/towar.vrd"_s, .line = 7, .what = u"x"_s}), nullptr,
                              icon);
        else
            desk::showFailure(store::StoreError(shown), nullptr, icon);
        QVERIFY(dialogs->verifyDone());
        QCOMPARE(session.firm.lines(u"protokol.txt"_s), logged);
    }

    // A log that cannot be written does not hide the damage: the box tells both.
    void unwritableLogIsToldInTheSameBox()
    {
        desk::testing::SessionFirm session;
        QVERIFY(QDir(session.firm.work()).mkdir(u"protokol.txt"_s));
        platform::ScopedDialogs dialogs;
        dialogs->expectAsk({.text = u"Файл vorna/oplata.vrd поврежден: строка 2 - запись не того вида. "
                                    u"Файл оставлен как есть; запустите тест базы данных.\n"_s,
                            .match = platform::TextMatch::Contains},
                           platform::Answer::Ok);
        desk::showFailure(store::MalformedFile({.file = u"vorna/oplata.vrd"_s, .line = 2, .what = u"x"_s}));
        QVERIFY(dialogs->verifyDone());
        const QString text = dialogs->asked().first().text;
        QVERIFY2(text.section(u'\n', 1).contains(u"protokol.txt"_s), qPrintable(text));
    }
};

VORNA_TEST(TestFailure)
#include "test_failure.moc"
