#include "catalogue/cennik.h"
#include "platform/help.h"
#include "reports/Tov.h"
#include "reports/dbcheck.h"
#include "reports/reportcommands.h"
#include "reports/spstow.h"
#include "reportsfixture.h"

#include "desk/app.h"
#include "desk/commands.h"
#include "platform/clock.h"
#include "platform/launcher.h"
#include "platform/textviewer.h"
#include "platform/scripteddialogs.h"
#include "platform/testing.h"
#include "printing/LForm.h"
#include "printing/Printor.h"
#include "store/codec.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QTest>
#include <QEventLoop>
#include <QPlainTextEdit>
#include <QTimer>
#include <QPushButton>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QTextEdit>
#include <QPointer>

using namespace Qt::StringLiterals;
using platform::Answer;
using reports::testing::golden;

namespace {

struct Context : desk::CommandContext {
    QString warehouse = u"Основной.1"_s;
    QString selectedWarehouse() const override { return warehouse; }
    void refreshWarehouses() override {}
    void selectWarehouse(const QString &file) override { warehouse = file; }
    QString workingDate() const override { return u"10-05-2026"_s; }
    std::optional<desk::Command> selectedCommand() const override { return std::nullopt; }
};

} // namespace

// The command list's reports run as the operator runs them: the questions,
// the answers refused, and the report in the preview.
class TestReportCommands : public QObject
{
    Q_OBJECT
private:
    reports::testing::FixtureFirm *firm = nullptr;
    std::optional<platform::testing::FixedClock> clock;

    static void run(desk::Command command, Context &context)
    {
        const desk::CommandHandler *handler = desk::commandHandler(command);
        QVERIFY(handler);
        (*handler)(context);
    }
    static reports::Tov *periodWindow()
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *tov = qobject_cast<reports::Tov *>(w); tov && tov->isVisible())
                return tov;
        return nullptr;
    }
    static reports::spstow *goodsList()
    {
        reports::spstow *list = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *l = qobject_cast<reports::spstow *>(w); l && l->isVisible())
                list = l;
        return list;
    }
    static QStringList shown()
    {
        printing::LForm *preview = printing::loadedPreview();
        return preview ? preview->lines() : QStringList{u"<no preview>"_s};
    }

private Q_SLOTS:
    void init()
    {
        firm = new reports::testing::FixtureFirm;
        firm->pointDesk();
        clock.emplace(QDateTime(QDate(2026, 5, 25), QTime(12, 0)));
        reports::registerCommands();
    }
    void cleanup()
    {
        if (printing::LForm *preview = printing::loadedPreview())
            delete preview;
        clock.reset();
        delete firm;
    }

    void supplyRequestAsksAgainForDaysThatAreNoNumber()
    {
        Context context;
        {
            platform::ScopedDialogs dialogs;
            dialogs->expectInput({.title = u"Дополнительный запрос !"_s,
                                  .text = u"Укажите количество дней, для определения потребности склада в товарах ?"_s},
                                 {true, u"тридцать"_s});
            dialogs->expectAsk({.title = u"Внимание !"_s, .text = u"тридцать"_s, .match = platform::TextMatch::Contains},
                               Answer::Ok);
            dialogs->expectInput({.proposed = u"тридцать"_s}, {true, u"30"_s});
            run(desk::Text::PurchaseAnalysis, context);
        }
        COMPARE_LINES(shown(), golden(u"supply-request.txt"_s));
        QCOMPARE(printing::loadedPreview()->table().rows.size(), 1); // for "в таблицу"
    }

    void stockValuationQuestions()
    {
        Context context;
        {
            platform::ScopedDialogs dialogs;
            dialogs->expectInput({.title = u"Дополнительный запрос !"_s, .proposed = u"0"_s}, {true, u"-5"_s});
            dialogs->expectAsk({.title = u"Внимание !"_s}, Answer::Ok);
            dialogs->expectInput({}, {true, u"5"_s});
            dialogs->expectAsk({.text = u"Цену на товар указать закупочную ?"_s, .buttons = platform::Buttons::YesNo,
                                .systemModal = true},
                               Answer::Yes);
            dialogs->expectAsk({.text = u"Указать в накладной количество товара ?"_s}, Answer::No);
            run(desk::Text::ValueStock, context);
        }
        COMPARE_LINES(shown(), golden(u"stock-valuation.txt"_s));
        QCOMPARE(printing::loadedPreview()->table().rows.size(), 2); // for "в таблицу"
    }

    void priceListAndDaysCash()
    {
        Context context;
        {
            platform::ScopedDialogs dialogs;
            dialogs->expectAsk({.text = u"Все три прайс-листа одним документом ? NO - только прайс-лист 1"_s},
                               Answer::No);
            dialogs->expectInput({.text = u"При формировании прайс-листа учитывается возможная скидка . Укажите в % ..."_s},
                                 {true, u"10"_s});
            dialogs->expectAsk({.text = u"Включить в прайс-лист закончившийся товар ?"_s}, Answer::No);
            run(desk::Text::MakePriceList, context);
        }
        COMPARE_LINES(shown(), golden(u"price-list.txt"_s));
        // Its rows go with it, for "в таблицу".
        QCOMPARE(printing::loadedPreview()->table().rows.size(), 3);
        QVERIFY(printing::loadedPreview()->table().title.startsWith(u"П Р А Й С"_s));
        run(desk::Text::CountTodaysCash, context);
        COMPARE_LINES(shown(), golden(u"days-cash.txt"_s));
        // Its rows go with it, for "в таблицу".
        QCOMPARE(printing::loadedPreview()->table().title, golden(u"days-cash.txt"_s).value(0));
        QVERIFY(!printing::loadedPreview()->table().rows.isEmpty());
    }

    // The three-price list in the face of the fifth print settings record,
    // even after a report left the print kind of reports.
    void threePriceListInTheFifthRecordsFont()
    {
        firm->put(u"vorna/setprn.vrd"_s, {u"10,0,0,65,1,Courier New Cyr"_s, u"10,0,0,65,1,Courier New Cyr"_s,
                                          u"10,0,0,65,1,Courier New Cyr"_s, u"10,0,0,65,1,Courier New Cyr"_s,
                                          u"8,1,1,90,1,Courier New Cyr"_s, u"12,0,0,65,1,Courier New Cyr"_s});
        desk::app().session.printKind = store::PrintKind::Report;
        Context context;
        {
            platform::ScopedDialogs dialogs;
            dialogs->expectAsk({.text = u"Все три прайс-листа одним документом ? NO - только прайс-лист 1"_s},
                               Answer::Yes);
            dialogs->expectInput({}, {true, QString()});
            dialogs->expectAsk({.text = u"Включить в прайс-лист закончившийся товар ?"_s}, Answer::Yes);
            run(desk::Text::MakePriceList, context);
        }
        QVERIFY(shown().join(u'\n').contains(u"Цена 2"));
        const QFont font = printing::loadedPreview()->list()->font();
        QCOMPARE(font.pointSize(), 8);
        QVERIFY(font.bold());
    }

    void activityEndsOnAnEmptyAnswer()
    {
        Context context;
        {
            platform::ScopedDialogs dialogs;
            dialogs->expectInput({.proposed = u"05"_s}, {true, QString()});
            run(desk::Text::ActivityAnalysis, context);
        }
        QVERIFY(!printing::loadedPreview() || !printing::loadedPreview()->isVisible());
        {
            platform::ScopedDialogs dialogs;
            dialogs->expectInput({.text = u"12 -  Декабрь"_s, .match = platform::TextMatch::Contains}, {true, u"5"_s});
            run(desk::Text::ActivityAnalysis, context);
        }
        COMPARE_LINES(shown(), golden(u"activity.txt"_s));
        QCOMPARE(printing::loadedPreview()->table().rows.size(), 8); // for "в таблицу"
    }

    void goodsReportThroughThePeriodWindow()
    {
        Context context;
        run(desk::Text::MakeGoodsReport, context);
        QPointer<reports::Tov> tov = periodWindow();
        QVERIFY(tov);
        QCOMPARE(tov->windowTitle(), u"Товарный отчет по складу : Основной.1"_s);
        tov->setPeriod(1, 5, 2026, 31, 5, 2026);
        {
            platform::ScopedDialogs dialogs;
            dialogs->expectAsk({.title = u"Дополнительный запрос !"_s,
                                .text = u"Добавить в отчет данные по накладным на внутренние перемещения товара?"_s,
                                .buttons = platform::Buttons::OkCancel},
                               Answer::Cancel);
            tov->findChild<QPushButton *>(u"Command1"_s)->click();
        }
        COMPARE_LINES(shown(), golden(u"goods-report.txt"_s));
        QCOMPARE(printing::loadedPreview()->tag(), u"Raod"_s); // the goods report's mark on the preview
        // Its rows go with it, for "в таблицу".
        QCOMPARE(printing::loadedPreview()->table().title, u"Товарный отчет по складу : Основной.1"_s);
        QCOMPARE(printing::loadedPreview()->table().rows.size(), 2);
        QApplication::processEvents();
        QVERIFY(!tov || !tov->isVisible());
    }

    // The period window from the keyboard: Enter in a date box makes the
    // report (the window's default button), Esc leaves without one.
    void periodWindowTakesEnterAndEsc()
    {
        Context context;
        run(desk::Text::MakeGoodsReport, context);
        QPointer<reports::Tov> tov = periodWindow();
        QVERIFY(tov);
        tov->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(tov));
        tov->setPeriod(1, 5, 2026, 31, 5, 2026);
        auto *endMonth = tov->findChild<QComboBox *>(u"Combo5"_s);
        endMonth->setFocus();
        {
            platform::ScopedDialogs dialogs;
            dialogs->expectAsk({.text = u"Добавить в отчет данные по накладным на внутренние перемещения товара?"_s},
                               Answer::Cancel);
            QTest::keyClick(endMonth, Qt::Key_Return);
        }
        COMPARE_LINES(shown(), golden(u"goods-report.txt"_s));
        QApplication::processEvents();
        QVERIFY(!tov || !tov->isVisible());
        printing::loadedPreview()->hide();

        run(desk::Text::ListCreditors, context);
        tov = periodWindow();
        QVERIFY(tov);
        tov->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(tov));
        platform::ScopedDialogs dialogs; // nothing is asked
        QTest::keyClick(tov->findChild<QComboBox *>(u"Combo1"_s), Qt::Key_Escape);
        QApplication::processEvents();
        QVERIFY(!tov || !tov->isVisible());
        QVERIFY(!printing::loadedPreview() || !printing::loadedPreview()->isVisible());
    }

    void debtorsThenCreditors_data()
    {
        QTest::addColumn<bool>("addCreditors");
        QTest::newRow("both lists") << true;
        QTest::newRow("the debtors alone") << false;
    }
    void debtorsThenCreditors()
    {
        QFETCH(bool, addCreditors);
        Context context;
        run(desk::Text::ListDebtors, context);
        reports::Tov *tov = periodWindow();
        QVERIFY(tov);
        tov->setPeriod(1, 5, 2026, 31, 5, 2026);
        {
            platform::ScopedDialogs dialogs;
            dialogs->expectAsk({.text = u"Добавить в отчет данные по накладным на внутренние перемещения товара?"_s,
                                .defaultButton = Answer::Cancel},
                               Answer::Cancel);
            dialogs->expectAsk({.text = u"Добавить в отчет список кредиторов ?"_s}, addCreditors ? Answer::Ok : Answer::Cancel);
            tov->makeReport();
        }
        if (addCreditors) {
            COMPARE_LINES(shown(), golden(u"debtors.txt"_s) + golden(u"creditors.txt"_s));
            // Two lists of different columns make no one table.
            QVERIFY(printing::loadedPreview()->table().isEmpty());
        } else {
            // The debtors alone go with their rows, for "в таблицу".
            COMPARE_LINES(shown(), golden(u"debtors.txt"_s));
            QCOMPARE(printing::loadedPreview()->table().title, golden(u"debtors.txt"_s).value(1));
            QVERIFY(!printing::loadedPreview()->table().rows.isEmpty());
        }
    }

    void startAfterEndMakesNoReport()
    {
        Context context;
        run(desk::Text::ListCreditors, context);
        reports::Tov *tov = periodWindow();
        QVERIFY(tov);
        tov->setPeriod(2, 5, 2026, 1, 5, 2026);
        platform::ScopedDialogs dialogs; // nothing is asked
        tov->makeReport();
        QVERIFY(!printing::loadedPreview() || !printing::loadedPreview()->isVisible());
    }

    void priceTagFromTheGoodsList()
    {
        Context context;
        run(desk::Text::MakePriceTag, context);
        reports::spstow *list = goodsList();
        QVERIFY(list);
        list->chooseGroup(u"Химия"_s);
        auto *lines = list->findChild<QListView *>(u"List1"_s);
        QCOMPARE(lines->model()->rowCount(), 2);
        list->activate(0);
        catalogue::cennik *card = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *c = qobject_cast<catalogue::cennik *>(w); c && c->isVisible())
                card = c;
        QVERIFY(card);
        QCOMPARE(card->findChild<QTextEdit *>(u"Text2"_s)->toPlainText(), u"Клей универсальный "_s);
        QCOMPARE(card->findChild<QLineEdit *>(u"Text3"_s)->text(), u"150.00"_s);
        QCOMPARE(card->findChild<QLineEdit *>(u"Text4"_s)->text(), u"25-05-2026"_s);
        // Closing the list takes the price tag with it.
        QPointer<catalogue::cennik> tag = card;
        list->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!tag || !tag->isVisible());
    }

    void goodsMovementFromTheGoodsList()
    {
        Context context;
        run(desk::Text::TrackGoodsMovement, context);
        reports::spstow *list = goodsList();
        QVERIFY(list);
        list->chooseGroup(u"Крепеж"_s);
        list->activate(1); // Гайка М8
        reports::Tov *tov = periodWindow();
        QVERIFY(tov);
        QVERIFY(tov->windowTitle().startsWith(u"Движение товара: Гайка М8"_s));
        tov->setPeriod(1, 4, 2026, 31, 5, 2026);
        {
            platform::ScopedDialogs dialogs;
            dialogs->expectAsk({.text = u"Добавить в отчет данные по накладным на внутренние перемещения товара?"_s},
                               Answer::Ok);
            tov->makeReport();
        }
        COMPARE_LINES(shown(), golden(u"goods-movement.txt"_s));
        QCOMPARE(printing::loadedPreview()->table().rows.size(), 5); // for "в таблицу"
        QVERIFY(printing::loadedPreview()->tag().isEmpty()); // only the goods report marks it
        list->close();
    }

    // test.txt is written while the preview takes the findings: when it
    // cannot be written the operator is told so, the findings stay in the
    // preview, the lost goods are in the catalogue, and the program goes on.
    // (Before the test below: a program that ended leaves no event loop to run.)
    void databaseCheckThatCannotWriteItsLog()
    {
        platform::setTextEditorCommand({});
        firm->put(u"vorna/vorna/Запасной.2"_s, {u" 1, 201,04-15-2026, 1, 15, 30, 45, 44, 43, 10, 10,0, 0, 0, 20"_s});
        QVERIFY(QDir(firm->paths.work).mkdir(u"test.txt"_s)); // a folder where the log goes
        Context context;
        QEventLoop program;
        QTimer::singleShot(0, &program, [&] {
            platform::ScopedDialogs dialogs;
            dialogs->expectAsk({.text = u"test.txt"_s, .match = platform::TextMatch::Contains}, Answer::Ok);
            run(desk::Text::CheckDatabase, context);
            // An ending program would have left the loop with 0 by now.
            QTimer::singleShot(0, &program, [&] { program.exit(7); });
        });
        QCOMPARE(program.exec(), 7);
        QVERIFY(printing::loadedPreview() && printing::loadedPreview()->isVisible());
        reports::ReportSession s = reports::currentSession();
        COMPARE_LINES(shown(), reports::checkDatabase(s).lines);
        QVERIFY(shown().contains(u"15Добавлен в базу 'Неизвестный товар15'"_s));
        QVERIFY(firm->bytes(u"vorna/towar.vrd"_s).contains(store::toCp1251(u"Неизвестный товар15\r\n15, 00-00-0000")));
        QVERIFY(QFileInfo(firm->paths.inWork(u"test.txt"_s)).isDir());
    }

    // Without a text editor set, the built-in viewer shows the findings
    // and stays open; the program ends only when the operator closes it.
    void databaseCheckShowsItsFindingsBeforeTheEnd()
    {
        qunsetenv("VORNA_TEXT_EDITOR");
        platform::setTextEditorCommand({});
        Context context;
        QEventLoop program;
        QPointer<platform::TextFileViewer> viewer;
        bool openAfterTheCheck = false;
        QString shown, tableTitle;
        QTimer::singleShot(0, &program, [&] {
            run(desk::Text::CheckDatabase, context);
            // What the operator sees once the check has run and the program goes on.
            QTimer::singleShot(0, &program, [&] {
                for (QWidget *w : QApplication::topLevelWidgets())
                    if (auto *v = qobject_cast<platform::TextFileViewer *>(w); v && v->isVisible())
                        viewer = v;
                openAfterTheCheck = viewer;
                if (!viewer) {
                    program.exit(1);
                    return;
                }
                shown = viewer->textBox()->toPlainText();
                if (printing::LForm *preview = printing::loadedPreview())
                    tableTitle = preview->table().title; // for "в таблицу"
                viewer->close();
            });
        });
        // A budget only: the loop ends at once when the program ends.
        QTimer::singleShot(20000, &program, [&] { program.exit(2); });
        QCOMPARE(program.exec(), 0);
        QVERIFY(openAfterTheCheck);
        QVERIFY(!viewer);
        QCOMPARE(tableTitle, u"Проверка базы данных"_s);
        QString written = store::fromCp1251(firm->bytes(u"test.txt"_s));
        written.replace(u"\r\n"_s, u"\n"_s);
        QCOMPARE(shown.split(u'\n'), written.split(u'\n').mid(0, shown.count(u'\n') + 1));
        QVERIFY(written.startsWith(shown));
    }

    void noWarehouseSelected()
    {
        Context context;
        context.warehouse.clear();
        platform::ScopedDialogs dialogs;
        dialogs->expectAsk({.title = u"Внимание !"_s, .text = u"Выберите склад в списке складов."_s}, Answer::Ok);
        run(desk::Text::MakeGoodsList, context);
    }

    void damagedFileIsToldAndNothingShown()
    {
        Context context;
        firm->put(u"vorna/vorna/Основной.1"_s, {u" 1, 101,05-03-2026, 1, 1"_s});
        platform::ScopedDialogs dialogs;
        dialogs->expectAsk({.title = u"Внимание !"_s, .text = u"(строка 1)"_s, .match = platform::TextMatch::Contains},
                           Answer::Ok);
        run(desk::Text::MakeGoodsList, context);
        QVERIFY(!printing::loadedPreview() || !printing::loadedPreview()->isVisible());
    }

    // F1 in the period window and the goods list opens each one's page.
    void helpKeysOfThePeriodWindowAndTheGoodsList()
    {
        Context context;
        run(desk::Text::ListCreditors, context);
        reports::Tov *tov = periodWindow();
        QVERIFY(tov);
        platform::verifyHelpKey(tov, platform::help::kPeriod);
        delete tov;
        run(desk::Text::MakePriceTag, context);
        reports::spstow *list = goodsList();
        QVERIFY(list);
        platform::verifyHelpKey(list, platform::help::kGoodsList);
        delete list;
    }
};

VORNA_TEST(TestReportCommands)
#include "test_commands.moc"
