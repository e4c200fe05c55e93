#include "shell/menu.h"

#include "deskfixture.h"
#include "shell/password.h"
#include "shell/setupdata.h"

#include "platform/launcher.h"
#include "platform/scripteddialogs.h"
#include "platform/testing.h"

#include <QComboBox>
#include <QCryptographicHash>
#include <QDirIterator>
#include <QLineEdit>
#include <QListWidget>

using desk::Text;

using namespace Qt::StringLiterals;
using platform::Answer;
using platform::Buttons;

Q_DECLARE_METATYPE(desk::Command)

namespace {

const QString kStock = u"vorna/vorna/Склад 1.1"_s;

// A desk with two warehouses, rate 25 and the main window loaded.
struct LoadedDesk : shelltest::Desk {
    explicit LoadedDesk(bool access = true) : Desk(access)
    {
        firm.put(u"vorna/kurs.vrd"_s, QStringList{u" 25"_s});
        firm.put(kStock, QStringList{shelltest::lotLine(100, 150, 160, 170, 10, 4)});
        firm.put(u"vorna/vorna/Склад 2.2"_s, QByteArray());
        firm.put(u"vrlend.bat"_s, QStringList{u"RAR a -r arhiw\\~00 vorna\\*"_s});
        window = shell::loadMainWindow();
    }
    template <class T>
    T *control(const char *name) const
    {
        return window ? window->findChild<T *>(QString::fromLatin1(name)) : nullptr;
    }
    QListWidget *list(const char *name) const { return control<QListWidget>(name); }
    QLineEdit *edit(const char *name) const { return control<QLineEdit>(name); }
    QStringList items(const char *name) const
    {
        QStringList out;
        for (int i = 0; i < list(name)->count(); ++i)
            out << list(name)->item(i)->text();
        return out;
    }
    // What a double click on the command list's item of this text does;
    // false when the list shows no such item.
    bool choose(const QString &text) const
    {
        const QList<QListWidgetItem *> found = list("List1")->findItems(text, Qt::MatchExactly);
        if (found.isEmpty())
            return false;
        list("List1")->setCurrentItem(found.first());
        window->dispatch(found.first());
        return true;
    }
    // Shown and active, so that focus and F1 work as for the operator.
    bool show() const
    {
        window->show();
        window->activateWindow();
        return QTest::qWaitForWindowActive(window);
    }

    shell::menu *window = nullptr;
};

// The registered top level (shell/tests/test_commands.cpp holds it to the README's table).
QStringList topLevel() { return shelltest::texts(desk::levelCommands(std::nullopt, true)); }

// Down until the command list's current item reads `text`; false when the list ends first.
bool downTo(QListWidget *commands, const QString &text)
{
    for (int i = 0; i < commands->count() && commands->currentItem()->text() != text; ++i)
        QTest::keyClick(commands, Qt::Key_Down);
    return commands->currentItem() && commands->currentItem()->text() == text;
}

void expectRestart(platform::ScriptedDialogs &dialogs)
{
    dialogs.expectAsk({.title = u"Завершение операции"_s,
                       .text = u"Для завершения операции нажмите ОК и запустите программу заново"_s},
                      Answer::Ok);
}

} // namespace

class TestMenu : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void loadFillsTheDesk()
    {
        LoadedDesk desk;
        QVERIFY(desk.window);
        QCOMPARE(desk.window->windowTitle(), u"План работы на сегодня"_s);
        QCOMPARE(desk.edit("Text5")->text(), u"Фирма"_s);
        QCOMPARE(desk.edit("Text1")->text(), u"11-12-2026"_s);
        QCOMPARE(desk.edit("Text2")->text(), u"1 у.е. ="_s);
        QCOMPARE(desk.edit("Text3")->text(), u"25.0"_s);
        QCOMPARE(desk.items("File1"), (QStringList{u"Склад 1.1"_s, u"Склад 2.2"_s}));
        QCOMPARE(desk.items("List1"), topLevel());
        QVERIFY(desk.list("File2") && desk.list("File2")->isHidden());
        QVERIFY(QFileInfo(desk.firm.path(u"arhiw"_s)).isDir());
        // Only the session's language is left in the text table.
        QCOMPARE(desk::text(1, Text::Attention), QString());
        QCOMPARE(desk::text(0, Text::Attention), u"Внимание !"_s);
        QCOMPARE(shell::warehouseList(), desk.items("File1"));
    }

    void shownDateIsTheOneInForce()
    {
        LoadedDesk desk;
        // The start-up writes today's date after it loaded the window.
        QStringList config = desk.lines(u"vorna.cnf"_s);
        config[2] = u"12-24-2026"_s;
        desk.firm.put(u"vorna.cnf"_s, config);
        QVERIFY(desk.show());
        QCOMPARE(desk.edit("Text1")->text(), u"24-12-2026"_s);
    }

    void missingRateFileGetsTheDefault()
    {
        shelltest::Desk desk;
        desk.firm.put(kStock, QByteArray());
        shell::menu *window = shell::loadMainWindow();
        QVERIFY(window);
        QCOMPARE(window->findChild<QLineEdit *>(u"Text3"_s)->text(), u"1.0"_s);
        QCOMPARE(desk.lines(u"vorna/kurs.vrd"_s), QStringList{u"1.0000"_s});
    }

    void firstLoadWithoutWarehouseAsksForOne()
    {
        shelltest::Desk desk;
        {
            platform::ScopedDialogs dialogs;
            dialogs->expectInput({.title = u"Дополнительный запрос !"_s,
                                  .text = u"Укажите название вновь открываемого склада"_s},
                                 {true, u"Основной"_s});
            expectRestart(*dialogs);
            QCOMPARE(shell::loadMainWindow(), nullptr);
        }
        QCOMPARE(desk.programEnds, 1);
        QCOMPARE(desk.firm.files(), (QStringList{u"vorna.cnf"_s, u"vorna/kurs.vrd"_s, u"vorna/vorna/Основной.1"_s}));
    }

    void cancelledFirstWarehouseLeavesTheDeskEmpty()
    {
        shelltest::Desk desk;
        {
            platform::ScopedDialogs dialogs;
            dialogs->expectInput({.title = u"Дополнительный запрос !"_s}, {false, {}});
            QVERIFY(shell::loadMainWindow());
        }
        QCOMPARE(desk.programEnds, 0);
        QVERIFY(store::warehouseFiles(desk.firm.paths).isEmpty());
    }

    void groupsFollowTheAccessFlag_data()
    {
        QTest::addColumn<bool>("access");
        QTest::addColumn<desk::Command>("group");
        QTest::newRow("invoices without password") << false << desk::Text::BrowseInvoices;
        QTest::newRow("totals without password") << false << desk::Text::SumUp;
        QTest::newRow("accounting") << false << desk::Text::Accounting;
        QTest::newRow("invoices with password") << true << desk::Text::BrowseInvoices;
        QTest::newRow("totals with password") << true << desk::Text::SumUp;
    }
    void groupsFollowTheAccessFlag()
    {
        QFETCH(bool, access);
        QFETCH(desk::Command, group);
        LoadedDesk desk(access);
        QVERIFY(desk.choose(desk::commandText(group)));
        QCOMPARE(desk.items("List1"), QStringList{u"..."_s} + shelltest::texts(desk::levelCommands(group, access)));
        QCOMPARE(desk.list("List1")->currentRow(), 0);
        QVERIFY(desk.choose(u"..."_s));
        QCOMPARE(desk.items("List1"), topLevel());
        QCOMPARE(desk::app().session.operation, desk::Operation::None);
    }

    void enterAndDoubleClickDispatch_data()
    {
        QTest::addColumn<bool>("enter");
        QTest::newRow("Enter") << true;
        QTest::newRow("double click") << false;
    }
    void enterAndDoubleClickDispatch()
    {
        QFETCH(bool, enter);
        LoadedDesk desk;
        QVERIFY(desk.show());
        QListWidget *commands = desk.list("List1");
        commands->setFocus();
        const int accounting = int(topLevel().indexOf(u"Бухгалтерия"_s));
        commands->setCurrentRow(accounting);
        if (enter) {
            QTest::keyClick(commands, Qt::Key_Return);
        } else {
            const QRect item = commands->visualItemRect(commands->item(accounting));
            // The view takes a double click on the item it was pressed on.
            QTest::mousePress(commands->viewport(), Qt::LeftButton, {}, item.center());
            QTest::mouseDClick(commands->viewport(), Qt::LeftButton, {}, item.center());
        }
        QCOMPARE(desk.items("List1").mid(1), shelltest::texts(desk::levelCommands(desk::Text::Accounting, true)));
    }

    // The first command is the current one at start and after "...": the
    // first Down goes to the second command, and Enter runs the command
    // that the list shows chosen.
    void firstCommandIsCurrentAtStartAndAfterTheWayBack()
    {
        LoadedDesk desk;
        QVERIFY(desk.show());
        int transfers = 0;
        const shelltest::ScopedCommand transfer(desk::Text::TransferGoods,
                                                [&](desk::CommandContext &) { ++transfers; });
        QListWidget *commands = desk.list("List1");
        QCOMPARE(QApplication::focusWidget(), commands);
        QCOMPARE(commands->currentRow(), 0);
        QVERIFY(commands->currentItem()->isSelected());
        QTest::keyClick(commands, Qt::Key_Down);
        QCOMPARE(commands->currentItem()->text(), u"Перинести на другой склад"_s);
        platform::ScopedDialogs dialogs;
        dialogs->expectAsk({.text = u"Склад не выбран. Работа идет со складом: Склад 1.1"_s}, Answer::Ok);
        QTest::keyClick(commands, Qt::Key_Return);
        QCOMPARE(transfers, 1);
        // Into "Бухгалтерия" and back with "...", which is the current item of the group.
        QVERIFY(downTo(commands, u"Бухгалтерия"_s));
        QTest::keyClick(commands, Qt::Key_Return);
        QCOMPARE(commands->currentItem()->text(), u"..."_s);
        QTest::keyClick(commands, Qt::Key_Return);
        QCOMPARE(desk.items("List1"), topLevel());
        QCOMPARE(commands->currentRow(), 0);
        QTest::keyClick(commands, Qt::Key_Down);
        QTest::keyClick(commands, Qt::Key_Return);
        QCOMPARE(transfers, 2);
    }

    // No warehouse chosen: a command that works in a warehouse names the
    // one it takes before its window opens, once; a group or a command
    // without a warehouse says nothing, and a warehouse chosen is used as it is.
    void commandNamesTheWarehouseItTakes()
    {
        LoadedDesk desk;
        QVERIFY(desk.show());
        QStringList runs;
        platform::ScopedDialogs dialogs;
        const shelltest::ScopedCommand issue(desk::Text::IssueGoods, [&](desk::CommandContext &context) {
            runs << QString::number(dialogs->asked().size()) + u' ' + context.selectedWarehouse();
        });
        const shelltest::ScopedCommand details(desk::Text::ChangeFirmDetails,
                                               [&](desk::CommandContext &) { runs << u"details"_s; });
        QListWidget *commands = desk.list("List1");
        QCOMPARE(desk.window->selectedWarehouse(), QString());
        // "Бухгалтерия", "Изменить реквизиты", "...": nothing is told.
        QVERIFY(downTo(commands, u"Бухгалтерия"_s));
        QTest::keyClick(commands, Qt::Key_Return);
        QVERIFY(downTo(commands, u"Изменить реквизиты"_s));
        QTest::keyClick(commands, Qt::Key_Return);
        QCOMPARE(dialogs->asked().size(), 0);
        QTest::keyClick(commands, Qt::Key_Home);
        QTest::keyClick(commands, Qt::Key_Return);
        // "Выдать товар" twice: told the first time, before its window.
        dialogs->expectAsk({.title = u"Внимание !"_s, .text = u"Склад не выбран. Работа идет со складом: Склад 1.1"_s},
                           Answer::Ok);
        QVERIFY(downTo(commands, u"Выдать товар"_s));
        QTest::keyClick(commands, Qt::Key_Return);
        QTest::keyClick(commands, Qt::Key_Return);
        // The second warehouse chosen with the keys.
        QListWidget *warehouses = desk.list("File1");
        warehouses->setFocus();
        QTest::keyClick(warehouses, Qt::Key_Down);
        commands->setFocus();
        QTest::keyClick(commands, Qt::Key_Return);
        QCOMPARE(runs, (QStringList{u"details"_s, u"1 Склад 1.1"_s, u"1 Склад 1.1"_s, u"1 Склад 2.2"_s}));
    }

    void commandsOfAnotherLevelAreNotRun()
    {
        LoadedDesk desk(false);
        int runs = 0;
        const shelltest::ScopedCommand report(desk::Text::MakeGoodsReport, [&](desk::CommandContext &) { ++runs; });
        QVERIFY(!desk.choose(u"Составить товарный отчет"_s)); // not on the top level
        QVERIFY(!desk.choose(u"Нет такой команды"_s));
        QCOMPARE(runs, 0);
        QCOMPARE(desk.items("List1"), topLevel());
    }

    void receivingNeedsThePassword_data()
    {
        QTest::addColumn<bool>("access");
        QTest::newRow("without password") << false;
        QTest::newRow("with password") << true;
    }
    void receivingNeedsThePassword()
    {
        QFETCH(bool, access);
        LoadedDesk desk(access);
        int runs = 0;
        const shelltest::ScopedCommand receive(desk::Text::ReceiveGoods, [&](desk::CommandContext &) { ++runs; });
        platform::ScopedDialogs dialogs; // the warehouse taken is named only to a command that runs
        if (access)
            dialogs->expectAsk({.text = u"Склад не выбран. Работа идет со складом: Склад 1.1"_s}, Answer::Ok);
        QVERIFY(desk.choose(u"Оприходовать товар"_s));
        QCOMPARE(runs, access ? 1 : 0);
    }

    void handlerRunsAfterThePrelude()
    {
        LoadedDesk desk;
        QString warehouse;
        int printKind = -1;
        std::optional<desk::Command> selected;
        QString workingDate;
        const shelltest::ScopedCommand goodsList(desk::Text::MakeGoodsList, [&](desk::CommandContext &window) {
            warehouse = window.selectedWarehouse();
            printKind = store::recordOf(desk::app().session.printKind);
            selected = window.selectedCommand();
            workingDate = window.workingDate();
        });
        platform::ScopedDialogs dialogs;
        dialogs->expectAsk({.text = u"Склад не выбран. Работа идет со складом: Склад 1.1"_s}, Answer::Ok);
        QVERIFY(desk.choose(u"Полистать накладные"_s));
        QVERIFY(desk.choose(u"Создать список товаров"_s));
        QCOMPARE(warehouse, u"Склад 1.1"_s);
        QCOMPARE(printKind, 5);
        QCOMPARE(selected, std::optional(desk::Text::MakeGoodsList));
        QCOMPARE(workingDate, desk.edit("Text1")->text());
        QVERIFY(!workingDate.isEmpty());
    }

    void archivedInvoicesAreOfferedBack_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("merged");
        QTest::newRow("OK merges") << int(Answer::Ok) << true;
        QTest::newRow("Cancel goes on") << int(Answer::Cancel) << false;
    }
    void archivedInvoicesAreOfferedBack()
    {
        QFETCH(int, answer);
        QFETCH(bool, merged);
        LoadedDesk desk;
        const QString archived = shelltest::lotLine(5, 6, 7, 8, 3, 0);
        desk.firm.put(u"vorna/~Склад 1.1"_s, QStringList{archived});
        desk.firm.put(u"vorna/~naklout.vrd"_s, QStringList{u" 1, 1,01-05-2025, 3, 7, 1, 2, 10,0, 0, 0, 20"_s});
        const QStringList before = desk.lines(kStock);
        {
            platform::ScopedDialogs dialogs;
            dialogs->expectAsk({.title = u"Внимание !"_s,
                                .text = desk::tt(Text::ArchivedInvoicesWarning) + u"\nСделать это сейчас ?"_s,
                                .buttons = Buttons::OkCancel,
                                .defaultButton = Answer::Cancel,
                                .icon = platform::Icon::Information,
                                .systemModal = true},
                               Answer(answer));
            QVERIFY(desk.choose(u"Подвести итоги"_s));
        }
        QCOMPARE(desk.items("List1").first(), u"..."_s);
        QCOMPARE(desk.lines(kStock), merged ? QStringList{archived} + before : before);
        QCOMPARE(desk.firm.exists(u"vorna/~naklout.vrd"_s), !merged);
    }

    void editingAnInvoiceChecksTheArchiveFirst()
    {
        LoadedDesk desk;
        desk.firm.put(u"vorna/~naklout.vrd"_s, QStringList{u" 1, 1,01-05-2025, 3, 7, 1, 2, 10,0, 0, 0, 20"_s});
        QVERIFY(desk.choose(u"Полистать накладные"_s));
        platform::ScopedDialogs dialogs;
        dialogs->expectAsk({.title = u"Внимание !"_s, .buttons = Buttons::OkCancel}, Answer::Cancel);
        qsizetype askedBeforeBrowser = -1;
        const shelltest::ScopedCommand edit(desk::Text::EditOutgoingInvoice, [&](desk::CommandContext &) {
            askedBeforeBrowser = dialogs->asked().size();
        });
        QVERIFY(desk.choose(u"Изменить расходную накладную"_s));
        QCOMPARE(askedBeforeBrowser, 1);
    }

    void passwordChangeShowsItsOutcome_data()
    {
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("outcome");
        QTest::newRow("two different answers") << u"другой"_s << u"Пароль не изменен"_s;
        QTest::newRow("both the same") << u"новый"_s << u"Пароль принят"_s;
    }
    void passwordChangeShowsItsOutcome()
    {
        QFETCH(QString, second);
        QFETCH(QString, outcome);
        LoadedDesk desk;
        const QStringList before = desk.lines(u"vorna.cnf"_s);
        QVERIFY(desk.choose(u"Подвести итоги"_s));
        const int row = desk.items("List1").indexOf(u"Изменить пароль"_s);
        QVERIFY(row > 0);
        desk.list("List1")->setCurrentRow(row);
        const qsizetype items = desk.items("List1").size();
        {
            platform::ScopedDialogs dialogs;
            dialogs->expectInput({.title = u"Введите новый пароль"_s}, {true, u"новый"_s});
            dialogs->expectInput({.title = u"Подтвердите новый пароль"_s}, {true, second});
            QVERIFY(desk.choose(u"Изменить пароль"_s));
        }
        QCOMPARE(desk.items("List1").value(row), outcome);
        QCOMPARE(desk.list("List1")->currentRow(), row);
        QCOMPARE(desk.items("List1").size(), items); // the item is replaced in its place
        const bool changed = outcome == u"Пароль принят"_s;
        QCOMPARE(desk.lines(u"vorna.cnf"_s).value(0), changed ? shell::passwordDigest(u"новый"_s) : before.value(0));
    }

    void applicationsOfTheWorkingDirectory()
    {
        LoadedDesk desk(false);
        for (const QString &name : {u"vorna.htm"_s, u"Vorna.htm"_s, u"report.doc"_s, u"old.bat"_s, u"Архив.sh"_s})
            desk.firm.put(name, QByteArray("x"));
        platform::ScopedRecordingLauncher launcher;
        QVERIFY(desk.choose(u"Приложения"_s));
        QStringList offered = desk.items("List1");
        // The companion programs built beside the test runner may be offered too.
        for (const QString &program : shell::companionPrograms())
            offered.removeAll(program);
        QCOMPARE(offered, (QStringList{u"..."_s, u"report.doc"_s, u"Vorna.htm"_s, u"Архив.sh"_s}));
        QVERIFY(desk.items("File2").contains(u"vorna.htm"_s));
        QVERIFY(desk.choose(u"Архив.sh"_s));
        QCOMPARE(launcher->starts.size(), 1);
        QCOMPARE(launcher->starts.first().program, u"/bin/sh"_s);
        QCOMPARE(launcher->starts.first().arguments, QStringList{desk.firm.path(u"Архив.sh"_s)});
        QCOMPARE(launcher->starts.first().workingDirectory, desk.firm.paths.work);
        QVERIFY(desk.choose(u"..."_s));
        QCOMPARE(desk.items("List1"), topLevel());
    }

    void restEndsTheSession()
    {
        LoadedDesk desk;
        {
            platform::ScopedDialogs dialogs;
            QVERIFY(desk.choose(u"Отдохнуть"_s));
        }
        QCOMPARE(desk.programEnds, 1);
        QCOMPARE(desk.protocol(), (QStringList{u"12-11-2026 10:15:30 Дана команда ОТДОХНУТЬ"_s,
                                               u"12-11-2026 10:15:30 Работа завершена корректно. arhiw\\`01.zip"_s}));
        QVERIFY(desk.firm.exists(u"arhiw/~01.zip"_s));
        // Closing again does not end the session twice.
        desk.window->close();
        QCOMPARE(desk.programEnds, 1);
        QCOMPARE(desk.protocol().size(), 2);
    }

    void rateTypedAndEntered()
    {
        LoadedDesk desk;
        QVERIFY(desk.show());
        QLineEdit *rate = desk.edit("Text3");
        rate->setFocus();
        {
            platform::ScopedDialogs dialogs;
            dialogs->expectAsk({.text = u"Переоценить весь товар согласно изменившемуся курсу ?"_s}, Answer::Ok);
            dialogs->expectAsk({.text = u"Изменить закупочные цены согласно изменившемуся курсу ?"_s}, Answer::Ok);
            QTest::keyClick(rate, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(rate, u"30"_s);
            QTest::keyClick(rate, Qt::Key_Return);
        }
        QCOMPARE(desk.lines(u"vorna/kurs.vrd"_s), QStringList{u" 30"_s});
        QCOMPARE(desk.lines(kStock), (QStringList{shelltest::lotLine(100, 150, 160, 170, 6, 0),
                                                  shelltest::lotLine(120, 180, 192, 204, 4, 4)}));
    }

    // After Enter the field shows the rate as it is stored: a comma typed
    // is the point of the file.
    // The first start opens the window in the middle of the screen, showing
    // the longest group of commands and every warehouse name whole.
    void firstStartShowsEverythingInTheMiddle()
    {
        LoadedDesk desk;
        desk.firm.put(u"vorna/vorna/Склад готовой продукции у вокзала.3"_s, QByteArray());
        desk.window->refreshWarehouses();
        QVERIFY(desk.show());
        const QRect screen = desk.window->screen()->availableGeometry();
        const QRect frame = desk.window->frameGeometry();
        // (within the frame's few pixels, unknown before the first show)
        QVERIFY((frame.center() - screen.center()).manhattanLength() <= 8);
        QVERIFY(screen.contains(frame));
        const auto wholeItems = [&](const char *name) {
            QStringList cut;
            QListWidget *list = desk.list(name);
            for (int i = 0; i < list->count(); ++i) {
                const QRect item = list->visualItemRect(list->item(i));
                const int needed = list->fontMetrics().horizontalAdvance(list->item(i)->text());
                if (!list->viewport()->rect().contains(item) || item.width() < needed)
                    cut << list->item(i)->text();
            }
            return cut;
        };
        QCOMPARE(wholeItems("File1"), QStringList());
        platform::testing::saveScreenshot(desk.window, u"main-window"_s);
        QVERIFY(desk.choose(u"Подвести итоги"_s));
        QVERIFY(desk.list("List1")->count() > 15);
        QCOMPARE(wholeItems("List1"), QStringList());
        platform::testing::saveScreenshot(desk.window, u"main-window-totals"_s);
    }

    // The operator's size and place come back at the next session.
    void sizeAndPlaceAreRemembered()
    {
        QTemporaryDir settings;
        const QString file = settings.filePath(u"window.ini"_s);
        const QRect chosen(40, 30, 700, 520);
        {
            LoadedDesk desk;
            shell::setWindowSettingsFile(file);
            QVERIFY(desk.show());
            desk.window->setGeometry(chosen);
            platform::ScopedDialogs dialogs;
            QVERIFY(desk.choose(u"Отдохнуть"_s));
        }
        LoadedDesk desk;
        shell::setWindowSettingsFile(file);
        QVERIFY(desk.show());
        QCOMPARE(desk.window->geometry(), chosen);
    }

    void theEnteredRateIsShownAsStored()
    {
        LoadedDesk desk;
        QVERIFY(desk.show());
        QLineEdit *rate = desk.edit("Text3");
        rate->setFocus();
        {
            platform::ScopedDialogs dialogs;
            dialogs->expectAsk({.text = u"Переоценить весь товар согласно изменившемуся курсу ?"_s}, Answer::Cancel);
            QTest::keyClick(rate, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(rate, u"2,4"_s);
            QTest::keyClick(rate, Qt::Key_Return);
        }
        QCOMPARE(desk.lines(u"vorna/kurs.vrd"_s), QStringList{u" 2.4"_s});
        QCOMPARE(rate->text(), u" 2.4"_s);
    }

    void leavingTheEmptiedRateFieldShowsTheStoredRate()
    {
        LoadedDesk desk;
        QVERIFY(desk.show());
        QLineEdit *rate = desk.edit("Text3");
        rate->setFocus();
        rate->clear();
        {
            platform::ScopedDialogs dialogs; // an unchanged rate asks nothing
            desk.list("List1")->setFocus(Qt::TabFocusReason);
        }
        QCOMPARE(rate->text(), u" 25"_s);
        // The stored rate is unchanged: the partly issued lot stays whole.
        QCOMPARE(desk.lines(kStock), QStringList{shelltest::lotLine(100, 150, 160, 170, 10, 4)});
        // Typing on a rate shown with its blank replaces it.
        rate->setFocus();
        QTest::keyClick(rate, Qt::Key_2);
        QCOMPARE(rate->text(), u"2"_s);
    }

    // Tab and Shift+Tab through the rate field: every file of the firm keeps
    // its bytes and its time of change.
    void tabbingThroughTheRateWritesNoFile()
    {
        LoadedDesk desk;
        QVERIFY(desk.show());
        const QDateTime old(QDate(2020, 1, 1), QTime(0, 0), Qt::UTC);
        const auto files = [&] {
            QStringList out;
            QDirIterator it(desk.firm.paths.work, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
            while (it.hasNext())
                out << it.next();
            out.sort();
            return out;
        };
        for (const QString &path : files()) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.setFileTime(old, QFileDevice::FileModificationTime));
        }
        const auto checksums = [&] {
            QStringList out;
            for (const QString &path : files()) {
                const QFileInfo info(path);
                out << path + u' ' + QString::fromLatin1(
                           QCryptographicHash::hash(store::testing::readBytes(path), QCryptographicHash::Sha1).toHex())
                           + u' ' + info.lastModified().toUTC().toString(Qt::ISODate);
            }
            return out;
        };
        const QStringList before = checksums();
        QLineEdit *rate = desk.edit("Text3");
        rate->setFocus();
        {
            platform::ScopedDialogs dialogs; // the rate as it stands asks nothing
            QTest::keyClick(rate, Qt::Key_Tab);
            QVERIFY(QApplication::focusWidget() != rate);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
            QCOMPARE(QApplication::focusWidget(), rate);
            QTest::keyClick(rate, Qt::Key_Backtab, Qt::ShiftModifier);
            QVERIFY(QApplication::focusWidget() != rate);
        }
        QCOMPARE(rate->text(), u" 25"_s);
        QCOMPARE(checksums(), before);
    }

    void badRateIsRefused()
    {
        LoadedDesk desk;
        const QByteArray stock = desk.firm.bytes(kStock);
        desk.edit("Text3")->setText(u" 3O"_s);
        {
            platform::ScopedDialogs dialogs;
            dialogs->expectAsk({.title = u"Внимание !"_s, .text = u"Курс указан неверно"_s,
                                .match = platform::TextMatch::Contains},
                               Answer::Ok);
            desk.window->enterRate();
        }
        QCOMPARE(desk.edit("Text3")->text(), u" 25"_s);
        QCOMPARE(desk.lines(u"vorna/kurs.vrd"_s), QStringList{u" 25"_s});
        QCOMPARE(desk.firm.bytes(kStock), stock);
    }

    void backgroundDoubleClickResetsTheNumberingMode()
    {
        LoadedDesk desk;
        QVERIFY(desk.show());
        desk::app().session.numberingMode = u'-';
        {
            platform::ScopedDialogs dialogs;
            dialogs->expectAsk({.title = QString(), .text = u" "_s, .buttons = Buttons::Ok}, Answer::Ok);
            QTest::mouseDClick(desk.window, Qt::LeftButton, {}, QPoint(2, 2));
        }
        QCOMPARE(desk::app().session.numberingMode, QChar(u' '));
    }

    void doubleClickOnTheWarehousesOpensANewOne()
    {
        LoadedDesk desk;
        QVERIFY(desk.show());
        QWidget *viewport = desk.list("File1")->viewport();
        {
            platform::ScopedDialogs dialogs;
            dialogs->expectInput({.title = u"Дополнительный запрос !"_s,
                                  .text = u"Укажите название вновь открываемого склада"_s},
                                 {true, u"Склад 2, подвал."_s});
            expectRestart(*dialogs);
            QTest::mouseDClick(viewport, Qt::LeftButton, {}, QPoint(5, viewport->height() - 5));
        }
        QCOMPARE(desk.programEnds, 1);
        QVERIFY(desk.firm.exists(u"vorna/vorna/Склад 2  подвал_.3"_s));
        // The program ends without the end of the session: the marker stays, no archive.
        QVERIFY(!desk.firm.exists(u"arhiw/~01.zip"_s));
        QVERIFY(desk.protocol().isEmpty());
    }

    void deleteKeyDeletesOrRenames_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QStringList>("after");
        QTest::newRow("empty warehouse deleted") << 1 << QStringList{u"Склад 1.1"_s};
        QTest::newRow("warehouse with lots renamed") << 0 << QStringList{u"Склад 2.2"_s, u"Торговый зал.1"_s};
    }
    void deleteKeyDeletesOrRenames()
    {
        QFETCH(int, row);
        QFETCH(QStringList, after);
        LoadedDesk desk;
        QVERIFY(desk.show());
        QListWidget *warehouses = desk.list("File1");
        warehouses->setFocus();
        warehouses->setCurrentRow(row);
        {
            platform::ScopedDialogs dialogs;
            if (row == 0)
                dialogs->expectInput({.title = u"Внимание !"_s,
                                      .text = u"Уничтожить нельзя ! НО , можно заменить другим наименованием."_s,
                                      .proposed = u"Склад 1"_s},
                                     {true, u"Торговый зал"_s});
            expectRestart(*dialogs);
            QTest::keyClick(warehouses, Qt::Key_Delete);
        }
        QCOMPARE(desk.programEnds, 1);
        QCOMPARE(store::warehouseFiles(desk.firm.paths), after);
    }

    void dateFieldOpensTheDateDialog()
    {
        LoadedDesk desk;
        QVERIFY(desk.show());
        int opened = 0;
        shell::setDateDialogOpener([&]() -> std::optional<QString> {
            ++opened;
            return u"01-02-2025"_s;
        });
        QTest::mouseClick(desk.edit("Text1"), Qt::LeftButton);
        QCOMPARE(opened, 1);
        QCOMPARE(desk.edit("Text1")->text(), u"01-02-2025"_s);
        desk.edit("Text1")->setFocus();
        QTest::keyClick(desk.edit("Text1"), Qt::Key_5);
        QCOMPARE(opened, 2);
        QCOMPARE(desk.edit("Text1")->text(), u"01-02-2025"_s);
    }

    void dateDialogSetsTheWorkingDate()
    {
        LoadedDesk desk;
        QVERIFY(desk.show());
        QTest::mouseClick(desk.edit("Text1"), Qt::LeftButton);
        auto *dialog = desk.window->findChild<shell::setupdata *>();
        QVERIFY(dialog);
        QCOMPARE(dialog->tag(), u"menu"_s);
        auto *day = dialog->findChild<QComboBox *>(u"Combo1"_s);
        auto *month = dialog->findChild<QComboBox *>(u"Combo2"_s);
        QVERIFY(day && month);
        day->setCurrentIndex(0);
        month->setCurrentIndex(1);
        dialog->write();
        QCOMPARE(desk.edit("Text1")->text(), u"01-02-2026"_s);
        QCOMPARE(desk.lines(u"vorna.cnf"_s).value(2), u"02-01-2026"_s);
    }

    void helpOfTheFocusedControl_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("context");
        QTest::newRow("date") << u"Text1"_s << 101;
        QTest::newRow("rate") << u"Text3"_s << 102;
        QTest::newRow("warehouses") << u"File1"_s << 103;
        QTest::newRow("commands") << u"List1"_s << 104;
    }
    void helpOfTheFocusedControl()
    {
        QFETCH(QString, control);
        QFETCH(int, context);
        LoadedDesk desk;
        QVERIFY(desk.show());
        int dateDialogs = 0;
        shell::setDateDialogOpener([&]() -> std::optional<QString> {
            ++dateDialogs;
            return std::nullopt;
        });
        QWidget *focused = desk.window->findChild<QWidget *>(control);
        focused->setFocus();
        platform::ScopedRecordingLauncher launcher;
        const QString rateBefore = desk.edit("Text3")->text();
        QTest::keyClick(focused, Qt::Key_F1);
        QCOMPARE(launcher->openedUrls, QList<QUrl>{QUrl::fromLocalFile(platform::helpPagePath(context))});
        QCOMPARE(dateDialogs, 0);
        QCOMPARE(desk.edit("Text3")->text(), rateBefore);
        // The page is ours and in Russian.
        QFile page(platform::helpPagePath(context));
        QVERIFY(page.open(QIODevice::ReadOnly));
        QVERIFY(QString::fromUtf8(page.readAll()).contains(u"<html lang=\"ru\">"_s));
    }
};

VORNA_TEST(TestMenu)
#include "test_menu.moc"
