#include "platform/testing.h"
#include "store/changeset.h"
#include "store/clients.h"
#include "store/device.h"
#include "store/error.h"
#include "store/files.h"
#include "store/goods.h"
#include "store/namedlist.h"
#include "sheets/read.h"
#include "tools/common/tooltesting.h"
#include "tools/zeltest/batch.h"
#include "tools/zeltest/databasetest.h"
#include "tools/zeltest/tests/fonts.h"

#include <QFileInfo>

using namespace zeltest;
using namespace Qt::StringLiterals;
using zeltest::testing::oneFixedFamily;
using store::testing::Firm;

namespace {

const QString kBasic = QStringLiteral(ZELTEST_FIXTURES_DIR "/basic");

// A machine without any fixed-pitch family.
FontUse noFixedFamily(const QString &) { return {false, false, QStringLiteral("Sans")}; }

// True when `block` stands in `log` as consecutive lines.
bool containsBlock(const QStringList &log, const QStringList &block)
{
    for (qsizetype i = 0; i + block.size() <= log.size(); ++i)
        if (log.mid(i, block.size()) == block)
            return true;
    return false;
}

const QString kEndError = QStringLiteral("Необходимо исправить ошибки и запустить тест заново.");
const QString kEndFinished = QStringLiteral("Ну, вот и все. Больше ничего <<наковырять>> не удалось.");


} // namespace

class TestDatabaseTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void numberCheck_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("number");
        QTest::addColumn<bool>("documentNumber");
        QTest::newRow("empty") << "" << true << true;
        QTest::newRow("blanks") << "   " << true << true;
        QTest::newRow("whole") << "12" << true << true;
        QTest::newRow("decimal") << "12.50" << true << true;
        QTest::newRow("point first") << " .5" << true << true;
        QTest::newRow("point last") << "5." << true << true;
        QTest::newRow("point alone") << "." << false << false;
        QTest::newRow("point in blanks") << " . " << false << false;
        QTest::newRow("minus point") << "-." << false << false;
        QTest::newRow("two points") << "1.2.3" << false << false;
        QTest::newRow("minus") << "-3" << false << true;
        QTest::newRow("minus blank") << "- 3" << false << true;
        QTest::newRow("minus inside") << "3-1" << false << false;
        QTest::newRow("two minus") << "--3" << false << false;
        QTest::newRow("letter") << "1O" << false << false;
        QTest::newRow("exponent") << "1E3" << false << false;
        QTest::newRow("comma") << "1,5" << false << false;
    }
    void numberCheck()
    {
        QFETCH(QString, text);
        QFETCH(bool, number);
        QFETCH(bool, documentNumber);
        QCOMPARE(isNumberText(text), number);
        QCOMPARE(isDocumentNumberText(text), documentNumber);
    }

    void dateCheck_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("date");
        QTest::newRow("date") << "03-15-2026" << true;
        QTest::newRow("empty date") << "00-00-0000" << true;
        QTest::newRow("month 12 day 31") << "12-31-3000" << true;
        QTest::newRow("month 13") << "13-01-2026" << false;
        QTest::newRow("day 32") << "01-32-2026" << false;
        QTest::newRow("year 3001") << "01-01-3001" << false;
        QTest::newRow("window form is still a date") << "15-03-2026" << false;
        QTest::newRow("points") << "03.15.2026" << false;
        QTest::newRow("letters") << "ab-cd-efgh" << false;
        QTest::newRow("no year") << "03-15-" << false;
        QTest::newRow("zero") << "0" << false;
        QTest::newRow("transfer") << "-1" << false;
    }
    void dateCheck()
    {
        QFETCH(QString, text);
        QFETCH(bool, date);
        QCOMPARE(isDateText(text), date);
    }

    // A sound firm: every file announced and passed in both passes, in order.
    void soundFirm()
    {
        Firm firm(kBasic);
        QList<int> steps;
        int total = 0;
        const TestRun run = runDatabaseTest(firm.paths, oneFixedFamily, [&](int done, int all) {
            steps << done;
            total = all;
        });
        QCOMPARE(run.outcome, Outcome::Finished);
        QStringList expected;
        const QStringList physical = {"vorna.cnf", "vorna\\cennik.vrd", "vorna\\firma.vrd", "vorna\\klient.vrd",
                                      "vorna\\firmkl.vrd", "vorna\\gashprih.vrd", "vorna\\gashrash.vrd",
                                      "vorna\\naklout.vrd", "vorna\\oplata.vrd", "vorna\\rashod.vrd",
                                      "vorna\\setprn.vrd", "vorna\\towar.vrd", "vorna\\vorna\\Склад.1"};
        for (const QString &file : physical)
            expected << u"Начало физическoй проверки файла " + file << file + u" OK!";
        for (const QString &file : physical)
            if (file != u"vorna\\firma.vrd")
                expected << u"Начало логической проверки файла " + file << file + u" OK!";
        expected << QString() << kEndFinished;
        QCOMPARE(run.log, expected);
        QCOMPARE(store::testing::readCrlfLines(logPath(firm.paths)), expected);
        // 13 + 12 files, four reviews; the caption counts every one.
        QCOMPARE(total, 29);
        QCOMPARE(steps.size(), 29);
        QCOMPARE(steps.last(), 29);
        QCOMPARE(exitCode(run.outcome), 0);
    }

    // --table: the log as rows, each line that says something with its line number in the log.
    void batchTable_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("workbook") << u"тест.xlsx"_s;
        QTest::newRow("csv") << u"тест.csv"_s;
    }
    void batchTable()
    {
        QFETCH(QString, file);
        Firm firm(kBasic);
        QString out, err;
        QTextStream outStream(&out), errStream(&err);
        const QString book = firm.path(file);
        const int code = tools::runWithoutWindow(zeltestTool(oneFixedFamily),
                                                 {u"zeltest"_s, u"--batch"_s, u"--dir"_s, firm.paths.work, u"--table"_s, book},
                                                 outStream, errStream);
        QCOMPARE(code, 0);
        QVERIFY2(err.isEmpty(), qPrintable(err));
        const QStringList log = store::testing::readCrlfLines(logPath(firm.paths));
        const sheets::ReadTable read = sheets::readTableFile(book);
        QVERIFY2(read.ok(), qPrintable(read.refusal.detail));
        QCOMPARE(read.rows.value(0).value(0), u"Тест базы данных"_s);
        QCOMPARE(read.rows.value(3), (QStringList{u"Строка"_s, u"Запись"_s}));
        QCOMPARE(read.rows.size(), 4 + log.size() - 1); // the one empty line before the end stands in no row
        for (qsizetype r = 4; r < read.rows.size(); ++r) {
            const int line = read.rows[r].value(0).toInt();
            QVERIFY(line >= 1 && line <= log.size());
            QCOMPARE(read.rows[r].value(1), log[line - 1]);
        }
        QCOMPARE(read.rows.last().value(1), kEndFinished);
    }

    // A change of several files that a program left behind is finished (or
    // thrown away) before the test reads anything, and the log says so first.
    void interruptedChangeIsFinishedAndLogged()
    {
        Firm firm(kBasic);
        const QStringList clients = store::testing::readCrlfLines(firm.paths.clients());
        {
            // The disk keeps failing after the commit record: the change waits for the next program.
            const store::device::FailingDevice disk(
                {{.call = store::device::Call::Rename, .pathPart = u"klient.vrd"_s, .lasting = true}});
            store::ChangeSet change(firm.paths);
            store::NewVersion &list = change.rewrite(firm.paths.clients());
            for (const QString &line : clients + QStringList{u"Новый клиент, 99"_s})
                list.writeLine(line);
            QVERIFY(change.commit().has_value());
        }
        const TestRun run = runDatabaseTest(firm.paths, oneFixedFamily);
        QCOMPARE(run.log.mid(0, 3), (QStringList{u"Завершено прерванное изменение файлов: vorna/klient.vrd"_s, QString(),
                                                 u"Начало физическoй проверки файла vorna.cnf"_s}));
        QCOMPARE(store::testing::readCrlfLines(firm.paths.clients()).last(), u"Новый клиент, 99"_s);
        QCOMPARE(runDatabaseTest(firm.paths, oneFixedFamily).log.first(), u"Начало физическoй проверки файла vorna.cnf"_s);
    }

    // A log that does not reach the disk: the run without a window tells
    // why and does not exit as a finished test.
    void logThatCannotBeWrittenFailsTheRun_data()
    {
        QTest::addColumn<int>("call");
        QTest::addColumn<int>("error");
        QTest::newRow("write: disk full") << int(store::device::Call::Write) << ENOSPC;
        QTest::newRow("sync: I/O error") << int(store::device::Call::SyncFile) << EIO;
        QTest::newRow("rename") << int(store::device::Call::Rename) << EIO;
    }
    void logThatCannotBeWrittenFailsTheRun()
    {
        QFETCH(int, call);
        QFETCH(int, error);
        Firm firm(kBasic);
        QString out, err;
        QTextStream outStream(&out), errStream(&err);
        const store::device::FailingDevice disk(
            {{.call = store::device::Call(call), .error = error, .pathPart = u"vorna2000test.dat"_s}});
        const int code = tools::runWithoutWindow(zeltestTool(oneFixedFamily),
                                                 {u"zeltest"_s, u"--batch"_s, u"--dir"_s, firm.paths.work}, outStream,
                                                 errStream);
        QCOMPARE(disk.failures(), 1);
        QCOMPARE(code, 1);
        QVERIFY2(err.contains(u"vorna2000test.dat"), qPrintable(err));
        QVERIFY(!QFile::exists(logPath(firm.paths)));
    }

    void unreadableCommitRecordIsADamagedFile()
    {
        Firm firm(kBasic);
        store::testing::writeBytes(firm.paths.changeRecord(), "VORNA CHANGE 1\nreplace\n");
        const TestRun run = runDatabaseTest(firm.paths, oneFixedFamily);
        QCOMPARE(run.outcome, Outcome::Damaged);
        QVERIFY2(run.log.first().contains(u"vorna.commit") && run.log.first().contains(u"строка 3"),
                 qPrintable(run.log.first()));
        QCOMPARE(run.log.mid(1), (QStringList{"", kEndError}));
        QVERIFY(QFile::exists(firm.paths.changeRecord()));
    }

    // One file of the sound firm replaced (an empty list of lines: the file
    // is missing), the outcome and lines the log must hold together.
    void faults_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QStringList>("block");

        const QString cnf = QStringLiteral("vorna.cnf");
        QTest::newRow("password of 9 characters stops at the configuration")
            << cnf << QStringList{"abcdefghi", "Фирма", "03-15-2026", " 3. 1", " 0"} << int(Outcome::Error)
            << QStringList{"Начало логической проверки файла vorna.cnf", "     Ошибка файла vorna.cnf!",
                           "     1.Удалите файл vorna.cnf"};
        QTest::newRow("empty firm name")
            << cnf << QStringList{"abcdefghij", "", "03-15-2026", " 3. 1", " 0"} << int(Outcome::Error)
            << QStringList{"     Ошибка файла vorna.cnf!", "     1.Удалите файл vorna.cnf"};
        QTest::newRow("working date in window form")
            << cnf << QStringList{"abcdefghij", "Фирма", "15-03-2026", " 3. 1", " 0"} << int(Outcome::Error)
            << QStringList{"     Ошибка файла vorna.cnf!", "     1.Удалите файл vorna.cnf"};
        QTest::newRow("configuration of three lines is damage")
            << cnf << QStringList{"abcdefghij", "Фирма", "03-15-2026"} << int(Outcome::Damaged)
            << QStringList{"Начало физическoй проверки файла vorna.cnf", "      Ошибка в файле vorna.cnf!",
                           "      Строка  3 запись не того вида (физическая ошибка)"};

        const QString klient = QStringLiteral("vorna/klient.vrd");
        QTest::newRow("three blanks as a client name is a warning")
            << klient << QStringList{"Ромашка, 1", "   , 2"} << int(Outcome::Finished)
            << QStringList{"Начало логической проверки файла vorna\\klient.vrd", "      Ошибка в файле vorna\\klient.vrd!",
                           "      Строка  2 плохое название. Допустимо, но не желательно.", "vorna\\klient.vrd OK!"};
        QTest::newRow("client code not a number")
            << klient << QStringList{"Ромашка, 1", "Лютик, 2x"} << int(Outcome::Error)
            << QStringList{"      Ошибка в файле vorna\\klient.vrd!", "      Строка  2 код клиента не число"};

        const QString cennik = QStringLiteral("vorna/cennik.vrd");
        QTest::newRow("price tag height not a number")
            << cennik << QStringList{"Фирма, 34a0, 4800"} << int(Outcome::Error)
            << QStringList{"      Ошибка в файле vorna\\cennik.vrd!", "      xxxxxx , должно быть число , xxxxxx"};
        QTest::newRow("price tag width not a number")
            << cennik << QStringList{"Фирма, 3420, -4800"} << int(Outcome::Error)
            << QStringList{"      Ошибка в файле vorna\\cennik.vrd!", "      xxxxxx , xxxxxx , должно быть число"};
        QTest::newRow("tiny price tag is a warning")
            << cennik << QStringList{"Фирма, 3420, 99"} << int(Outcome::Finished)
            << QStringList{"      Ошибка в файле vorna\\cennik.vrd!", "      Размер ценника очень мал!",
                           "vorna\\cennik.vrd OK!"};
        QTest::newRow("price tag of two items is damage")
            << cennik << QStringList{"Фирма, 3420"} << int(Outcome::Damaged)
            << QStringList{"Начало физическoй проверки файла vorna\\cennik.vrd",
                           "      Ошибка в файле vorna\\cennik.vrd!",
                           "      Строка  1 запись не того вида (физическая ошибка)"};

        const QString journal = QStringLiteral("vorna/naklout.vrd");
        QTest::newRow("second series number passes")
            << journal << QStringList{" 2,-1,03-10-2026, 1, 2, 1, 5, 12,0, 50, 0, 20"} << int(Outcome::Finished)
            << QStringList{"Начало логической проверки файла vorna\\naklout.vrd", "vorna\\naklout.vrd OK!"};
        QTest::newRow("journal date in window form")
            << journal << QStringList{" 2, 1,03-10-2026, 1, 2, 1, 5, 12,0, 50, 0, 20", " 2, 2,15-03-2026, 1, 2, 1, 5, 12,0, 0, 0, 20"}
            << int(Outcome::Error)
            << QStringList{"      Ошибка в файле vorna\\naklout.vrd!", "      Строка  2 Параметр 3 не дата"};
        QTest::newRow("journal settlement date damaged")
            << journal << QStringList{" 2, 1,03-10-2026, 1, 2, 1, 5, 12,3-12-2026, 50, 0, 20"} << int(Outcome::Error)
            << QStringList{"      Строка  1 Параметр 9 не дата"};
        QTest::newRow("journal transfer line passes")
            << journal << QStringList{" 2, 1,03-10-2026, 1, 2, 1, 5, 12,-1, 0, 0, 20"} << int(Outcome::Finished)
            << QStringList{"vorna\\naklout.vrd OK!"};
        QTest::newRow("journal negative quantity")
            << journal << QStringList{" 2, 1,03-10-2026, 1, 2, 1,-5, 12,0, 50, 0, 20"} << int(Outcome::Error)
            << QStringList{"      Строка  1 Параметр 7 не число"};
        QTest::newRow("journal line of eleven items is damage")
            << journal << QStringList{" 2, 1,03-10-2026, 1, 2, 1, 5, 12,0, 50, 0, 20", " 2, 1,03-10-2026, 1, 2, 1, 5, 12,0, 50, 0"}
            << int(Outcome::Damaged)
            << QStringList{"Начало физическoй проверки файла vorna\\naklout.vrd",
                           "      Ошибка в файле vorna\\naklout.vrd!",
                           "      Строка  2 запись не того вида (физическая ошибка)"};
        QTest::newRow("empty journal passes both passes")
            << journal << QStringList{QString()} << int(Outcome::Finished)
            << QStringList{"Начало логической проверки файла vorna\\naklout.vrd", "vorna\\naklout.vrd OK!"};

        const QString stock = QStringLiteral("vorna/vorna/Склад.1");
        QTest::newRow("empty stock file passes both passes")
            << stock << QStringList{QString()} << int(Outcome::Finished)
            << QStringList{"Начало логической проверки файла vorna\\vorna\\Склад.1", "vorna\\vorna\\Склад.1 OK!"};
        QTest::newRow("lot price with a letter")
            << stock << QStringList{" 1, 7,03-01-2026, 1, 1, 8, 1O, 11, 12, 10, 10,0, 0, 0, 20"} << int(Outcome::Error)
            << QStringList{"      Ошибка в файле vorna\\vorna\\Склад.1!", "      Строка  1 параметр 7 - не число"};
        QTest::newRow("lot supplier negative")
            << stock << QStringList{"-1, 7,03-01-2026, 1, 1, 8, 10, 11, 12, 10, 10,0, 0, 0, 20"} << int(Outcome::Error)
            << QStringList{"      Строка  1 параметр 1 - не число"};
        QTest::newRow("lot settlement date damaged")
            << stock << QStringList{" 1, 7,03-01-2026, 1, 1, 8, 10, 11, 12, 10, 10,13-45-2026, 0, 0, 20"}
            << int(Outcome::Error) << QStringList{"      Строка  1 Параметр 12 не дата"};
        QTest::newRow("lot of the second series and a transfer lot pass")
            << stock
            << QStringList{" 1,-7,03-01-2026, 1, 1, 8, 10, 11, 12, 10, 10,03-05-2026, 0, 0, 20",
                           " 1, 8,03-02-2026, 1, 2, 8, 10, 11, 12, 10, 10,-1, 0, 0, 20"}
            << int(Outcome::Finished) << QStringList{"vorna\\vorna\\Склад.1 OK!"};

        const QString goods = QStringLiteral("vorna/towar.vrd");
        QTest::newRow("goods name with empty brackets")
            << goods << QStringList{"Чай черный ()", " 1,00-00-0000", "", " 0, 20, 0,Чай, 0", "", "шт.",
                                    "Кофе", " 2,00-00-0000", "", " 0, 20, 0,Кофе, 0", "", "шт."}
            << int(Outcome::Error)
            << QStringList{"      Ошибка в файле vorna\\towar.vrd!", "      Строка  1 плохое название."};
        QTest::newRow("blank goods name is a warning")
            << goods << QStringList{"Чай", " 1,00-00-0000", "", " 0, 20, 0,Чай, 0", "", "шт.",
                                    "  ", " 2,00-00-0000", "", " 0, 20, 0,Кофе, 0", "", "шт."}
            << int(Outcome::Finished)
            << QStringList{"      Ошибка в файле vorna\\towar.vrd!",
                           "      Строка  7 плохое название. Допустимо, но не желательно.", "vorna\\towar.vrd OK!"};
        QTest::newRow("goods weight not a number")
            << goods << QStringList{"Чай", " 1,00-00-0000", "", " 0, 20, 0.1кг,Чай, 0", "", "шт.",
                                    "Кофе", " 2,00-00-0000", "", " 0, 20, 0,Кофе, 0", "", "шт."}
            << int(Outcome::Error) << QStringList{"      Строка  4 параметр 3 - не число"};
        QTest::newRow("goods code not a number")
            << goods << QStringList{"Чай", " 1,00-00-0000", "", " 0, 20, 0,Чай, 0", "", "шт.",
                                    "Кофе", " 2a,00-00-0000", "", " 0, 20, 0,Кофе, 0", "", "шт."}
            << int(Outcome::Error) << QStringList{"      Строка  8 код товара должно быть число"};
        QTest::newRow("catalogue entry cut short is damage")
            << goods << QStringList{"Чай", " 1,00-00-0000", "", " 0, 20, 0,Чай, 0", "", "шт.", "Кофе", " 2,00-00-0000"}
            << int(Outcome::Damaged)
            << QStringList{"      Ошибка в файле vorna\\towar.vrd!", "      Строка  8 запись не того вида (физическая ошибка)"};

        const QString incoming = QStringLiteral("vorna/gashprih.vrd");
        QTest::newRow("settlement invoice date damaged")
            << incoming << QStringList{"0,00-00-0000,0,00-00-0000,0", " 5,3-1-2026, 1,03-02-2026, 40"}
            << int(Outcome::Error)
            << QStringList{"      Ошибка в файле vorna\\gashprih.vrd!", "      Строка  2",
                           "      xxx, должна быть дата , xxx , xxx , xxx"};
        QTest::newRow("settlement amount negative")
            << QStringLiteral("vorna/gashrash.vrd") << QStringList{" 1,03-10-2026, 2,03-12-2026,-50"}
            << int(Outcome::Error)
            << QStringList{"      Строка  1", "      xxx , xxx , xxx , xxx , должно быть число"};
        QTest::newRow("settlement amount a point alone")
            << QStringLiteral("vorna/gashrash.vrd") << QStringList{" 1,03-10-2026, 2,03-12-2026, ."}
            << int(Outcome::Error)
            << QStringList{"      Строка  1", "      xxx , xxx , xxx , xxx , должно быть число"};

        QTest::newRow("basis code not a number")
            << QStringLiteral("vorna/oplata.vrd") << QStringList{"Наличные, один"} << int(Outcome::Error)
            << QStringList{"      Ошибка в файле vorna\\oplata.vrd!", "      Строка  1 Параметр 2 не число"};
        QTest::newRow("expense amount not a number")
            << QStringLiteral("vorna/rashod.vrd") << QStringList{"03-11-2026", "Аренда", " 100", "03-12-2026", "Свет", " 2o"}
            << int(Outcome::Error) << QStringList{"      Ошибка в файле vorna\\rashod.vrd!", "      Строка  6 не число"};
        QTest::newRow("expense date damaged")
            << QStringLiteral("vorna/rashod.vrd") << QStringList{"3-11-2026", "Аренда", " 100"} << int(Outcome::Error)
            << QStringList{"      Строка  1 не дата"};

        const QString setprn = QStringLiteral("vorna/setprn.vrd");
        // A replaced font is a note, told once per font however many kinds use it.
        QTest::newRow("the set-up's default font is replaced with a note")
            << setprn << QStringList(6, "10,0,0,65,1,Courier New Cyr") << int(Outcome::Finished)
            << QStringList{"Начало логической проверки файла vorna\\setprn.vrd",
                           "      Шрифт Courier New Cyr заменяется на DejaVu Sans Mono", "vorna\\setprn.vrd OK!"};
        QTest::newRow("two replaced fonts give two notes")
            << setprn
            << QStringList{"10,0,0,65,1,Courier New Cyr", "8,1,1,90,2,Arial Cyr", "10,0,0,65,1,Courier New Cyr",
                           "10,0,0,65,1,DejaVu Sans Mono", "10,0,0,65,1,Arial Cyr", "10,0,0,65,1,DejaVu Sans Mono"}
            << int(Outcome::Finished)
            << QStringList{"Начало логической проверки файла vorna\\setprn.vrd",
                           "      Шрифт Courier New Cyr заменяется на DejaVu Sans Mono",
                           "      Шрифт Arial Cyr заменяется на DejaVu Sans Mono", "vorna\\setprn.vrd OK!"};
        QTest::newRow("font name missing")
            << setprn << QStringList(6, "10,0,0,65,1,") << int(Outcome::Error)
            << QStringList{"      Ошибка в файле vorna\\setprn.vrd!", "      Строка  1 нет такого шрифта"};
        QTest::newRow("lines per sheet not a number")
            << setprn << QStringList(6, "10,0,0,6x5,1,DejaVu Sans Mono") << int(Outcome::Error)
            << QStringList{"      Строка  1 не число"};
        QTest::newRow("print settings of five lines are damage")
            << setprn << QStringList(5, "10,0,0,65,1,DejaVu Sans Mono") << int(Outcome::Damaged)
            << QStringList{"      Ошибка в файле vorna\\setprn.vrd!", "      Строка  6 запись не того вида (физическая ошибка)"};
        QTest::newRow("missing print settings are damage")
            << setprn << QStringList{} << int(Outcome::Damaged)
            << QStringList{"Начало физическoй проверки файла vorna\\setprn.vrd", "      Ошибка в файле vorna\\setprn.vrd!",
                           "      Файл не найден"};
        QTest::newRow("missing settlement log is an empty one")
            << incoming << QStringList{} << int(Outcome::Finished) << QStringList{"vorna\\gashprih.vrd OK!"};

        QTest::newRow("client details code not a number")
            << QStringLiteral("vorna/firmkl.vrd") << (QStringList{"x1"} + QStringList(17, " ")) << int(Outcome::Error)
            << QStringList{"      Ошибка в файле vorna\\firmkl.vrd!", "      Строка  1 Код клиента должно быть число"};
        QTest::newRow("blank lines between client details are none")
            << QStringLiteral("vorna/firmkl.vrd")
            << (QStringList{" 1"} + QStringList(17, " ") + QStringList{"", " 2"} + QStringList(17, " ") + QStringList{""})
            << int(Outcome::Finished) << QStringList{"Начало логической проверки файла vorna\\firmkl.vrd", "vorna\\firmkl.vrd OK!"};
        QTest::newRow("client details cut short are damage")
            << QStringLiteral("vorna/firmkl.vrd") << (QStringList{" 1"} + QStringList(16, " ")) << int(Outcome::Damaged)
            << QStringList{"      Ошибка в файле vorna\\firmkl.vrd!", "      Строка  17 запись не того вида (физическая ошибка)"};
    }
    void faults()
    {
        QFETCH(QString, file);
        QFETCH(QStringList, lines);
        QFETCH(int, outcome);
        QFETCH(QStringList, block);
        Firm firm(kBasic);
        const QString path = firm.paths.inWork(file);
        store::deleteIfExists(path);
        if (lines == QStringList{QString()})
            store::probeLength(path); // empty
        else if (!lines.isEmpty())
            store::writeLines(path, lines);

        const TestRun run = runDatabaseTest(firm.paths, oneFixedFamily);
        QVERIFY2(containsBlock(run.log, block), qPrintable(run.log.join(u'\n')));
        QCOMPARE(int(run.outcome), outcome);
        QCOMPARE(run.log.last(), run.outcome == Outcome::Finished ? kEndFinished : kEndError);
        QCOMPARE(store::testing::readCrlfLines(logPath(firm.paths)), run.log);
        // An error ends the run at once, right after its fault line.
        if (run.outcome != Outcome::Finished)
            QCOMPARE(run.log.mid(run.log.size() - block.size() - 2), block + QStringList({"", kEndError}));
        QCOMPARE(exitCode(run.outcome), outcome == int(Outcome::Finished) ? 0 : outcome == int(Outcome::Error) ? 1 : 2);
    }

    // A data file that is there but cannot be read (here: a directory in
    // its place) ends the test as damage, logged, whichever thread read it.
    void unreadableFile_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("shown");
        QTest::newRow("journal") << "vorna/naklout.vrd" << "vorna\\naklout.vrd";
        QTest::newRow("client details") << "vorna/firmkl.vrd" << "vorna\\firmkl.vrd";
        QTest::newRow("print settings") << "vorna/setprn.vrd" << "vorna\\setprn.vrd";
    }
    void unreadableFile()
    {
        QFETCH(QString, file);
        QFETCH(QString, shown);
        Firm firm(kBasic);
        const QString path = firm.paths.inWork(file);
        store::deleteIfExists(path);
        QVERIFY(QDir().mkpath(path));
        const TestRun run = runDatabaseTest(firm.paths, oneFixedFamily);
        QCOMPARE(run.outcome, Outcome::Damaged);
        const qsizetype at = run.log.indexOf(u"Начало физическoй проверки файла " + shown);
        QVERIFY2(at >= 0 && at + 2 < run.log.size(), qPrintable(run.log.join(u'\n')));
        QCOMPARE(run.log[at + 1], u"      Ошибка в файле " + shown + u'!');
        QVERIFY2(run.log[at + 2].startsWith(u"      Не удалось открыть файл "), qPrintable(run.log[at + 2]));
        QCOMPARE(run.log.mid(at + 3), (QStringList{"", kEndError}));
        QCOMPARE(store::testing::readCrlfLines(logPath(firm.paths)), run.log);
    }

    void noFixedPitchFontFails()
    {
        Firm firm(kBasic);
        const TestRun run = runDatabaseTest(firm.paths, noFixedFamily);
        QCOMPARE(run.outcome, Outcome::Error);
        QVERIFY(containsBlock(run.log, {"      Ошибка в файле vorna\\setprn.vrd!", "      Строка  1 нет такого шрифта"}));
    }

    // A lot naming goods 57, which the catalogue lacks: the catalogue gets
    // its placeholder entry and the log says so.
    void lostGoodsGetsAnEntry()
    {
        Firm firm(kBasic);
        store::appendLine(firm.paths.inWarehouses(u"Склад.1"),
                          u" 1, 9,03-02-2026, 1, 57, 8, 10, 11, 12, 3, 3,0, 0, 0, 20");
        const TestRun run = runDatabaseTest(firm.paths, oneFixedFamily);
        QCOMPARE(run.outcome, Outcome::Finished);
        QVERIFY(containsBlock(run.log, {"В towar.vrd добавлен Потерянный товар с кодом  57", "", kEndFinished}));
        const QStringList catalogue = store::testing::readCrlfLines(firm.paths.inData(u"towar.vrd"));
        QCOMPARE(catalogue.size(), 18);
        QCOMPARE(catalogue.mid(12), (QStringList{"Потерянный товар с кодом  57", " 57,00-00-0000", "",
                                                 " 0, 0, 0,Потерянный товар, 0", "", " шт."}));
        const store::GoodsTable table = store::loadGoodsTable(firm.paths.inData(u"towar.vrd"));
        QVERIFY(table.find(57));
        QCOMPARE(table.find(57)->group, QStringLiteral("Потерянный товар"));

        // A second run finds nothing more to add.
        const TestRun again = runDatabaseTest(firm.paths, oneFixedFamily);
        QCOMPARE(again.outcome, Outcome::Finished);
        QVERIFY(!again.log.join(u'\n').contains(u"добавлен"));
    }

    // Codes used but not defined, in the order goods, bases, clients; client
    // 0 of the settlement logs' placeholder is no code.
    void lostBasisAndClients()
    {
        Firm firm(kBasic);
        store::appendLine(firm.paths.inData(u"naklout.vrd"), u" 4, 2,03-11-2026, 3, 1, 1, 1, 12,0, 0, 0, 20");
        store::appendLine(firm.paths.inData(u"gashprih.vrd"), u" 3,03-01-2026, 6,03-02-2026, 10");
        store::appendLines(firm.paths.inData(u"firmkl.vrd"), QStringList{" 5"} + QStringList(17, " "));
        const TestRun run = runDatabaseTest(firm.paths, oneFixedFamily);
        QCOMPARE(run.outcome, Outcome::Finished);
        QVERIFY2(containsBlock(run.log, {"В oplata.vrd добавлен Потерянный тип оплаты с кодом  3",
                                         "В klient.vrd добавлен Потерянный клиент с кодом  4",
                                         "В klient.vrd добавлен Потерянный клиент с кодом  5",
                                         "В klient.vrd добавлен Потерянный клиент с кодом  6", "", kEndFinished}),
                 qPrintable(run.log.join(u'\n')));
        QVERIFY(!run.log.join(u'\n').contains(u"с кодом  0"));
        QCOMPARE(store::testing::readCrlfLines(firm.paths.inData(u"oplata.vrd")),
                 (QStringList{"Наличные, 1", "Потерянный тип оплаты с кодом  3, 3"}));
        const QVector<store::NamedEntry> clients = store::readNamedList(firm.paths.inData(u"klient.vrd"));
        QCOMPARE(clients.size(), 5);
        QCOMPARE(clients[2].line, QStringLiteral("Потерянный клиент с кодом  4, 4"));
        QCOMPARE(clients[4].code, 6);
    }

    // Client details stored twice end up once, the first copy kept.
    void duplicateDetailsEndUpOnce()
    {
        Firm firm(kBasic);
        const QString path = firm.paths.inData(u"firmkl.vrd");
        QStringList second = store::readClientDetails(path).at(1);
        second[3] = QStringLiteral("Другой банк");
        store::appendLines(path, second);
        const TestRun run = runDatabaseTest(firm.paths, oneFixedFamily);
        QCOMPARE(run.outcome, Outcome::Finished);
        QVERIFY(containsBlock(run.log, {"Начало логической проверки файла vorna\\firmkl.vrd",
                                        "      Ошибка в файле vorna\\firmkl.vrd! Двойная запись в файле, исправляем",
                                        "vorna\\firmkl.vrd OK!"}));
        const QVector<QStringList> records = store::readClientDetails(path);
        QCOMPARE(records.size(), 2);
        QCOMPARE(store::detailsCode(records[1]), 2);
        QCOMPARE(records[1][3], QStringLiteral(" "));
        QCOMPARE(records[0][0], QStringLiteral(" 1"));
        QVERIFY(!QFileInfo::exists(firm.paths.inData(u"firmkl.1")));
        const TestRun again = runDatabaseTest(firm.paths, oneFixedFamily);
        QVERIFY(!again.log.join(u'\n').contains(u"Двойная запись"));
    }

    // Unused codes from 1 to the largest, each kind in its order; a long run
    // of them is one line.
    void unusedCodes()
    {
        Firm firm(kBasic);
        QStringList goods = store::testing::readCrlfLines(firm.paths.inData(u"towar.vrd"));
        goods += QStringList{"Сахар", " 4,00-00-0000", "", " 0, 0, 1,Бакалея, 0", "", "кг"};
        store::writeLines(firm.paths.inData(u"towar.vrd"), goods);
        store::appendLine(firm.paths.inData(u"oplata.vrd"), u"Безнал, 2");
        store::appendLine(firm.paths.inData(u"klient.vrd"), u"Дальний, 5000");
        const TestRun run = runDatabaseTest(firm.paths, oneFixedFamily);
        QCOMPARE(run.outcome, Outcome::Finished);
        const QString ending = QStringLiteral(" не используется системой. Рекомендуется переиндексация. (zeltune.exe)");
        QVERIFY2(containsBlock(run.log, {"vorna\\vorna\\Склад.1 OK!", "Код товара  3" + ending, "Код товара  4" + ending,
                                         "Код оплаты  2" + ending,
                                         "Коды клиента с 3 по 5000 не используются системой. Рекомендуется "
                                         "переиндексация. (zeltune.exe)",
                                         "", kEndFinished}),
                 qPrintable(run.log.join(u'\n')));
    }

    // The test changes nothing but what it repairs.
    void soundFirmKeepsItsFiles()
    {
        Firm firm(kBasic);
        const QStringList names = {"vorna/towar.vrd", "vorna/klient.vrd", "vorna/firmkl.vrd", "vorna/oplata.vrd",
                                   "vorna/naklout.vrd", "vorna/vorna/Склад.1", "vorna.cnf"};
        QList<QByteArray> before;
        for (const QString &name : names) {
            QVERIFY(firm.exists(name));
            before << firm.bytes(name);
        }
        runDatabaseTest(firm.paths, oneFixedFamily);
        for (int i = 0; i < names.size(); ++i) {
            QVERIFY(firm.exists(names[i]));
            QCOMPARE(firm.bytes(names[i]), before[i]);
        }
    }
};

VORNA_TEST(TestDatabaseTest)
#include "test_databasetest.moc"
