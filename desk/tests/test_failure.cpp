// What a window shows when a file operation failed: the box, its icon, and
// the protocol log line of a damaged file.
#include "desk/failure.h"
#include "desk/testing.h"

#include "platform/help.h"
#include "platform/launcher.h"
#include "platform/scripteddialogs.h"
#include "platform/wording.h"
#include "platform/testing.h"
#include "store/changeset.h"
#include "store/files.h"
#include "store/records.h"

#include <QDir>
#include <QScopeGuard>
#include <fcntl.h>
#include <functional>
#include <sys/file.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
using platform::Icon;

Q_DECLARE_METATYPE(platform::Icon)

namespace {

using Failing = std::function<void(store::testing::Firm &)>;

// Begins a change while another program (zeltune, process 4242) holds the write lock.
void changeWhileZeltuneWrites(store::testing::Firm &firm)
{
    firm.put(u".vorna-write.lock"_s, QByteArray("4242\nzeltune\n"));
    const int other = ::open(QFile::encodeName(firm.path(u".vorna-write.lock"_s)).constData(), O_RDWR);
    QVERIFY(other >= 0 && ::flock(other, LOCK_EX | LOCK_NB) == 0);
    const auto release = qScopeGuard([other] { ::close(other); });
    store::ChangeSet change(firm.paths, std::chrono::milliseconds(50));
}

// Reads a file that is a folder.
void readFolderAsFile(store::testing::Firm &firm)
{
    QVERIFY(QDir().mkpath(firm.path(u"vorna/kurs.vrd"_s)));
    store::readWholeFile(firm.path(u"vorna/kurs.vrd"_s));
}

} // namespace

Q_DECLARE_METATYPE(Failing)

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

    // The store's failures are told in the session's language, with the
    // file, its line and the system's reason; the protocol log keeps the
    // store's own words.
    void storeFailuresInTheSessionsLanguage_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<Failing>("failing");
        QTest::addColumn<QString>("told");
        QTest::addColumn<QString>("named");
        const Failing busy = changeWhileZeltuneWrites;
        const Failing folder = readFolderAsFile;
        const Failing damaged = [](store::testing::Firm &) {
            throw store::MalformedFile({.file = u"vorna/towar.vrd"_s, .line = 7, .what = u"x"_s});
        };
        QTest::newRow("busy, Russian") << 0 << busy
                                       << u"Файлы фирмы сейчас изменяет другая программа (zeltune, процесс 4242). "
                                          u"Повторите, когда она закончит."_s << u"4242"_s;
        QTest::newRow("busy, Ukrainian") << 1 << busy
                                         << u"Файли фiрми зараз змiнює iнша програма (zeltune, процес 4242). "
                                            u"Повторiть, коли вона закiнчить."_s << u"4242"_s;
        QTest::newRow("busy, Belarusian") << 2 << busy
                                          << u"Файлы фiрмы зараз змяняе iншая праграма (zeltune, працэс 4242). "
                                             u"Паўтарыце, калi яна скончыць."_s << u"4242"_s;
        QTest::newRow("damaged, Ukrainian")
            << 1 << damaged
            << u"Файл vorna/towar.vrd пошкоджено: рядок 7 - запис не того виду. Файл залишено як є; "
               u"запустiть тест бази даних."_s << u"vorna/towar.vrd"_s;
        QTest::newRow("unreadable, Belarusian") << 2 << folder << u"Не ўдалося "_s << u"vorna/kurs.vrd: "_s;
    }
    void storeFailuresInTheSessionsLanguage()
    {
        QFETCH(int, language);
        QFETCH(Failing, failing);
        QFETCH(QString, told);
        QFETCH(QString, named);
        desk::testing::SessionFirm session;
        desk::app().session.languageIndex = language;
        try {
            failing(session.firm);
            QFAIL("the step did not fail");
        } catch (const store::StoreError &error) {
            QVERIFY(error.kind() != store::Fault::Other);
            const QString text = desk::failureText(error);
            QVERIFY2(text.startsWith(told), qPrintable(text));
            QVERIFY2(text.contains(named), qPrintable(text));
            if (language != 0)
                QVERIFY(text != error.message());
        }
    }

    // Every kind of failure is worded in the three languages, with its file,
    // and in Russian exactly as the store words it for the protocol log and
    // the tools, so the programs tell one failure in one way.
    void everyKindInEveryLanguage_data()
    {
        using store::Fault;
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("file");
        for (Fault kind = Fault::Open; kind <= store::kLastFault; kind = Fault(int(kind) + 1)) {
            const bool named = kind != Fault::Busy && kind != Fault::BusyHere && kind != Fault::ChangeDone
                && kind != Fault::WarehouseExists;
            QTest::addRow("kind %d", int(kind)) << int(kind) << (named ? u"vorna/towar.vrd"_s : QString());
        }
    }
    void everyKindInEveryLanguage()
    {
        QFETCH(int, kind);
        QFETCH(QString, file);
        const store::StoreError cause(store::Fault::Replace, u"vorna/towar.vrd"_s, u"No space left on device"_s);
        const store::StoreError error = store::Fault(kind) == store::Fault::Unfinished
            ? store::StoreError(store::Fault::Unfinished, cause)
            : store::StoreError(store::Fault(kind), u"vorna/towar.vrd"_s, u"No space left on device"_s, 7);
        QCOMPARE(desk::failureText(error, 0), error.message());
        QStringList told{error.message()};
        for (int language : {1, 2}) {
            const QString text = desk::failureText(error, language);
            QVERIFY2(!told.contains(text), qPrintable(text));
            QVERIFY2(text.contains(file), qPrintable(text));
            told << text;
        }
    }

    // How a change's or an edit's record is damaged is the store's Russian
    // detail: a Ukrainian or Belarusian text names the file and the line
    // without it.
    void damagedRecordsTellTheirHowInRussianOnly()
    {
        for (const store::Fault kind : {store::Fault::DamagedChange, store::Fault::DamagedEdit}) {
            const store::StoreError error(kind, u"vorna/izm.vrd"_s, u"нет заголовка"_s, 1);
            QCOMPARE(desk::failureText(error, 0), error.message());
            QVERIFY(error.message().endsWith(u"строка 1: нет заголовка"_s));
            for (int language : {1, 2}) {
                const QString text = desk::failureText(error, language);
                QVERIFY2(text.contains(u"vorna/izm.vrd"_s) && text.endsWith(u" 1."_s), qPrintable(text));
                QVERIFY2(!text.contains(u"заголовка"_s), qPrintable(text));
            }
        }
    }

    // What the platform layer tells is worded in the three languages, in
    // Russian as the layer words it for the tools; installed as the main
    // program installs it, a page that F1 cannot find is told in Ukrainian.
    void platformTextsInEveryLanguage()
    {
        using platform::Said;
        const QStringList arguments{u"vorna/report.doc"_s, u"7"_s, u": нет бумаги"_s};
        for (Said what = Said::NoProgram; what <= Said::FolderNotSynced; what = Said(int(what) + 1)) {
            QCOMPARE(desk::platformText(what, arguments, 0), platform::ownWords(what, arguments));
            QStringList told{platform::ownWords(what, arguments)};
            for (int language : {1, 2}) {
                const QString text = desk::platformText(what, arguments, language);
                QVERIFY2(!told.contains(text), qPrintable(text));
                told << text;
            }
        }
        desk::testing::SessionFirm session;
        desk::app().session.languageIndex = 1;
        platform::setWording([](Said what, const QStringList &a) {
            return desk::platformText(what, a, desk::app().session.languageIndex);
        });
        const auto ownAgain = qScopeGuard([] { platform::setWording({}); });
        const QString folder = platform::helpFolder();
        platform::setHelpFolder(session.firm.work());
        const auto helpAgain = qScopeGuard([&] { platform::setHelpFolder(folder); });
        const platform::LaunchResult opened = platform::openHelp(999);
        QVERIFY(!opened.ok);
        QVERIFY2(opened.message.startsWith(u"Немає довiдки з теми 999"_s), qPrintable(opened.message));
    }

    void damagedFileIsToldInTheSessionsLanguageAndLoggedInTheStores()
    {
        desk::testing::SessionFirm session;
        desk::app().session.languageIndex = 2;
        platform::testing::FixedClock clock{store::testing::testMoment()};
        platform::ScopedDialogs dialogs;
        dialogs->expectAsk({.text = u"Файл vorna/oplata.vrd пашкоджаны: радок 2 - запiс не таго вiду. "
                                    u"Файл пакiнуты як ёсць; запусцiце тэст базы даных."_s},
                           platform::Answer::Ok);
        desk::showFailure(store::MalformedFile({.file = u"vorna/oplata.vrd"_s, .line = 2, .what = u"x"_s}));
        QVERIFY(dialogs->verifyDone());
        QCOMPARE(session.firm.lines(u"protokol.txt"_s),
                 QStringList{u"12-11-2026 10:15:30 Файл vorna/oplata.vrd поврежден: строка 2 - запись не того вида. "
                             u"Файл оставлен как есть; запустите тест базы данных."_s});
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
