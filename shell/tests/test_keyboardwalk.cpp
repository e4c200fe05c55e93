// Every command of the command list worked with the keys only: chosen with
// the arrows and Enter, each window it opens walked with Tab until every
// control that takes the focus was reached, and left with Esc or with the
// window's own exit button. The commands that ask before their window opens
// get the scripted answers that open it; every other question is refused
// (the input boxes answered with nothing).
#include "deskfixture.h"

#include "store/goods.h"

#include "platform/launcher.h"
#include "platform/printer.h"
#include "platform/scripteddialogs.h"
#include "platform/testing.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// A small firm with all that the windows read: goods, two warehouses with
// stock, clients, bases and a posted invoice.
struct WalkDesk : shelltest::Desk {
    WalkDesk()
    {
        firm.put(u"vorna/kurs.vrd"_s, QStringList{u" 25"_s});
        QStringList towar;
        for (int code = 1; code <= 3; ++code) {
            store::GoodsRecord g;
            g.code = code;
            g.name = QStringList{u"Чай"_s, u"Кофе"_s, u"Сахар"_s}[code - 1];
            g.group = code == 3 ? u"Бакалея"_s : u"Напитки"_s;
            g.unit = u"шт."_s;
            g.nds = 20;
            towar += store::goodsLines(g);
        }
        firm.put(u"vorna/towar.vrd"_s, towar);
        firm.put(u"vorna/vorna/Склад 1.1"_s, QStringList{u" 4, 1,12-01-2026, 1, 1, 8, 10, 11, 12, 5, 5,0, 0, 0, 20"_s,
                                                          u" 4, 1,12-01-2026, 1, 2, 20, 25, 26, 27, 4, 4,0, 0, 0, 20"_s});
        firm.put(u"vorna/vorna/Склад 2.2"_s, QByteArray());
        firm.put(u"vorna/klient.vrd"_s,
                 QStringList{u"Иванов, 4"_s, u"Петров, 3"_s, u"Склад 1.1, 6"_s, u"Склад 2.2, 7"_s});
        firm.put(u"vorna/oplata.vrd"_s, QStringList{u"Наличные, 1"_s, u"Банк, 2"_s});
        firm.put(u"vorna/naklout.vrd"_s, QStringList{u" 3, 7,11-04-2026, 1, 1, 1, 1, 10,0, 0, 0, 20"_s});
        firm.put(u"vrlend.bat"_s, QStringList{u"RAR a -r arhiw\\~00 vorna\\*"_s});
        desk::app().goods = store::loadGoodsTable(firm.path(u"vorna/towar.vrd"_s));
        window = shell::loadMainWindow();
    }
    shell::menu *window = nullptr;
};

QSet<QWidget *> shownWindows()
{
    QSet<QWidget *> shown;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->isWindow())
            shown.insert(w);
    return shown;
}

// The control that has the focus, an editable box's line edit counted as its box.
QWidget *focused()
{
    QWidget *w = QApplication::focusWidget();
    if (auto *box = w ? qobject_cast<QComboBox *>(w->parentWidget()) : nullptr;
        box && static_cast<QWidget *>(box->lineEdit()) == w)
        w = box;
    return w;
}

// Every control of the window that Tab should reach.
QSet<QWidget *> tabStops(QWidget *window)
{
    QSet<QWidget *> stops;
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (!w->isVisibleTo(window) || !w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus) || w->focusProxy())
            continue;
        if (qobject_cast<QComboBox *>(w->parentWidget()) || qobject_cast<QAbstractScrollArea *>(w->parentWidget()))
            continue; // an editable box's line edit, a list's viewport
        if (w->window() != window)
            continue;
        stops.insert(w);
    }
    return stops;
}

QString names(const QSet<QWidget *> &widgets)
{
    QStringList out;
    for (QWidget *w : widgets)
        out << (w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName());
    out.sort();
    return out.join(u", ");
}

// The window's own way out: a button that says Esc, Cancel or "Выход".
QAbstractButton *exitButton(QWidget *window)
{
    for (QPushButton *b : window->findChildren<QPushButton *>()) {
        const QString text = b->text();
        if (b->isVisibleTo(window) && (text.contains(u"Esc"_s) || text == u"Cancel"_s || text.contains(u"Выход"_s)))
            return b;
    }
    return nullptr;
}

// The answers that take a command past its questions to its window; false
// for a command whose questions the walk refuses.
bool scriptOpening(platform::ScriptedDialogs &dialogs, const QString &command)
{
    using platform::Answer;
    using platform::TextMatch;
    const QString asked = u"Дополнительный запрос !"_s;
    const auto is = [&](desk::Command c) { return command == desk::commandText(c); };
    if (is(desk::Text::WriteTaxInvoice)) {
        dialogs.expectInput({.title = asked, .text = u" месяц или дату"_s, .match = TextMatch::Contains}, {true, u"0"_s});
    } else if (is(desk::Text::MakePriceList)) {
        dialogs.expectAsk({.text = u"Все три прайс-листа одним документом ?"_s, .match = TextMatch::Contains}, Answer::No)
            .expectInput({.title = asked, .text = u"возможная скидка"_s, .match = TextMatch::Contains}, {true, u"0"_s})
            .expectAsk({.text = u"Включить в прайс-лист закончившийся товар ?"_s}, Answer::Yes);
    } else if (is(desk::Text::ValueStock)) {
        dialogs.expectInput({.title = asked, .text = u"максимальное количество товара"_s, .match = TextMatch::Contains},
                            {true, u"0"_s})
            .expectAsk({.text = u"Цену на товар указать закупочную ?"_s}, Answer::Yes)
            .expectAsk({.text = u"Указать в накладной количество товара ?"_s}, Answer::Yes);
    } else if (is(desk::Text::PurchaseAnalysis)) {
        dialogs.expectInput({.title = asked, .text = u"количество дней"_s, .match = TextMatch::Contains}, {true, u"30"_s});
    } else if (is(desk::Text::ActivityAnalysis)) {
        dialogs.expectInput({.title = asked, .text = u"какой месяц"_s, .match = TextMatch::Contains}, {true, u"0"_s});
    } else if (is(desk::Text::ChangePassword)) {
        dialogs.expectInput({.title = u"Введите новый пароль"_s, .masked = true}, {true, u"новый"_s})
            .expectInput({.title = u"Подтвердите новый пароль"_s, .masked = true}, {true, u"новый"_s});
    } else {
        return false;
    }
    return true;
}

} // namespace

class TestKeyboardWalk : public QObject
{
    Q_OBJECT
private:
    QStringList m_problems;

    // Walks one window: Tab round, then out.
    void walk(const QString &command, QWidget *window)
    {
        const QString where = command + u" / " + window->objectName();
        if (!tabRound(where, window))
            return;
        leave(where, window);
    }

    // Tab from the control with the focus until every control of the window was reached.
    bool tabRound(const QString &where, QWidget *window)
    {
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window)) {
            m_problems << where + u": the window does not become active"_s;
            return false;
        }
        const QSet<QWidget *> stops = tabStops(window);
        QSet<QWidget *> reached;
        if (focused())
            reached.insert(focused());
        for (int i = 0; i < 3 * int(stops.size()) + 4 && window->isVisible(); ++i) {
            QWidget *at = QApplication::focusWidget();
            if (!at || at->window() != window)
                break;
            QTest::keyClick(at, Qt::Key_Tab);
            if (QWidget *now = focused())
                reached.insert(now);
        }
        const QSet<QWidget *> missed = stops - reached;
        if (!missed.isEmpty())
            m_problems << where + u": Tab does not reach "_s + names(missed);
        return true;
    }

    // Esc, or else the window's own exit button, closes the window.
    void leave(const QString &where, QWidget *window)
    {
        QPointer<QWidget> watched(window);
        if (QWidget *at = QApplication::focusWidget(); at && at->window() == window)
            QTest::keyClick(at, Qt::Key_Escape);
        else
            QTest::keyClick(window, Qt::Key_Escape);
        QApplication::processEvents();
        if (watched && watched->isVisible()) {
            if (QAbstractButton *exit = exitButton(watched)) {
                exit->setFocus(Qt::TabFocusReason);
                QTest::keyClick(exit, Qt::Key_Space);
                QApplication::processEvents();
            }
        }
        if (watched && watched->isVisible())
            m_problems << where + u": neither Esc nor an exit button leaves it"_s;
    }

    // "Приложения" shows the programs and documents in the command list itself:
    // Tab goes round the main window, and "..." leads back to the commands.
    void walkApplications(QListWidget *commands, const QStringList &top)
    {
        const QString where = desk::commandText(desk::Text::Applications);
        if (commands->count() < 2 || commands->item(0)->text() != u"..."_s)
            m_problems << where + u": the list shows no applications"_s;
        if (tabRound(where, commands->window()))
            choose(commands, 0);
        QStringList shown;
        for (int i = 0; i < commands->count(); ++i)
            shown << commands->item(i)->text();
        if (shown != top)
            m_problems << where + u": \"...\" does not lead back to the commands"_s;
    }

    // The command at `row` of the list as it is now, chosen with Home, Down and Enter.
    void choose(QListWidget *commands, int row)
    {
        commands->setFocus();
        QTest::keyClick(commands, Qt::Key_Home);
        for (int i = 0; i < row; ++i)
            QTest::keyClick(commands, Qt::Key_Down);
        QTest::keyClick(commands, Qt::Key_Return);
    }

private Q_SLOTS:
    void everyCommandIsWorkedWithKeys()
    {
        WalkDesk desk;
        QVERIFY(desk.window);
        desk.window->show();
        desk.window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(desk.window));
        platform::ScopedRecordingLauncher launcher;
        platform::ScopedRecordingPrinter printer;
        auto *commands = desk.window->findChild<QListWidget *>(u"List1"_s);
        const auto itemTexts = [&] {
            QStringList out;
            for (int i = 0; i < commands->count(); ++i)
                out << commands->item(i)->text();
            return out;
        };
        const QStringList top = itemTexts();
        const QSet<QString> groups{desk::commandText(desk::Text::Accounting),
                                   desk::commandText(desk::Text::BrowseInvoices),
                                   desk::commandText(desk::Text::SumUp)};
        // What ends the session or the program comes last, or not at all.
        const QSet<QString> ending{desk::commandText(desk::Text::Rest),
                                   desk::commandText(desk::Text::CheckDatabase)};
        // (group row or -1, command row) of every command.
        QList<std::pair<int, int>> walkList;
        for (int row = 0; row < top.size(); ++row) {
            if (!groups.contains(top[row])) {
                if (!ending.contains(top[row]))
                    walkList.append({-1, row});
                continue;
            }
            choose(commands, row);
            const QStringList inner = itemTexts();
            for (int k = 1; k < inner.size(); ++k)
                if (!ending.contains(inner[k]))
                    walkList.append({row, k});
            choose(commands, 0); // "..."
        }
        QVERIFY(walkList.size() > 30);
        const QSet<QWidget *> base = shownWindows();
        int windowsWalked = 0;
        for (const auto &[groupRow, row] : walkList) {
            if (itemTexts() != top)
                desk.window->load();
            if (groupRow >= 0)
                choose(commands, groupRow);
            const QString command = commands->item(row)->text();
            // Questions off the script are refused; on a scripted command they are problems too.
            bool scripted = false;
            platform::ScopedDialogs dialogs([&](const QString &problem) {
                if (scripted)
                    m_problems << command + u": "_s + problem;
            });
            scripted = scriptOpening(*dialogs, command);
            choose(commands, row);
            QApplication::processEvents();
            if (command == desk::commandText(desk::Text::Applications)) {
                walkApplications(commands, top);
                continue;
            }
            if (command == desk::commandText(desk::Text::ChangePassword)) {
                if (commands->item(row)->text() != u"Пароль принят"_s)
                    m_problems << command + u": the item reads "_s + commands->item(row)->text();
                continue;
            }
            const QSet<QWidget *> opened = shownWindows() - base;
            if (scripted && opened.isEmpty())
                m_problems << command + u": the scripted answers open no window"_s;
            for (QWidget *window : opened) {
                walk(command, window);
                ++windowsWalked;
            }
            for (QWidget *window : shownWindows() - base)
                delete window;
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            desk.window->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(desk.window));
        }
        QVERIFY2(m_problems.isEmpty(), qPrintable(m_problems.join(u'\n')));
        QVERIFY(windowsWalked > 20);
    }
};

VORNA_TEST(TestKeyboardWalk)
#include "test_keyboardwalk.moc"
