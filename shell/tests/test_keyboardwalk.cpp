// Every command of the command list worked with the keys only, one row a
// command: chosen with the arrows and Enter, each window it opens walked with
// Tab until every control that takes the focus was reached, the windows it
// opens in turn (the goods card, the client card, the preview, the print
// window, the history ...) opened by their keys and walked the same way, and
// each left with Esc or with the window's own exit button. Nothing is
// confirmed on the way, so the firm's files are the same afterwards. The
// commands that ask before their window opens get the scripted answers that
// open it; a command that asks without them, or opens no window, fails its
// row; every question on the walk itself is refused (the input boxes
// answered with nothing).
#include "deskfixture.h"

#include "journals/paymentorder.h"
#include "shell/startup.h"
#include "store/goods.h"

#include "platform/launcher.h"
#include "platform/printer.h"
#include "platform/scripteddialogs.h"
#include "platform/testing.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractItemView>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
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
        firm.put(u"vorna/rashod.vrd"_s, QStringList{u"12-01-2026"_s, u"Аренда"_s, u" 100"_s});
        firm.put(u"vrlend.bat"_s, QStringList{u"RAR a -r arhiw\\~00 vorna\\*"_s});
        firm.put(u"vorna/cennik.vrd"_s, QStringList{u"Фирма,3420, 4800"_s});
        shell::writeMissingDefaults(firm.paths); // as the start-up leaves the firm
        journals::readPaymentSettings(firm.paths); // and the payment order's first opening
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
QWidget *stopOf(QWidget *w);
QWidget *focused()
{
    QWidget *w = QApplication::focusWidget();
    if (auto *box = w ? qobject_cast<QComboBox *>(w->parentWidget()) : nullptr;
        box && static_cast<QWidget *>(box->lineEdit()) == w)
        w = box;
    return w ? stopOf(w) : nullptr;
}

// The stop a control stands for: the buttons of an exclusive radio group are
// one stop (Tab reaches the group, the arrows choose in it).
QWidget *stopOf(QWidget *w)
{
    auto *radio = qobject_cast<QRadioButton *>(w);
    if (!radio)
        return w;
    if (const QButtonGroup *group = radio->group())
        return group->exclusive() && !group->buttons().isEmpty() ? group->buttons().first() : w;
    if (!radio->autoExclusive())
        return w;
    for (QRadioButton *sibling : radio->parentWidget()->findChildren<QRadioButton *>(Qt::FindDirectChildrenOnly))
        if (sibling->autoExclusive() && !sibling->group())
            return sibling;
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
        stops.insert(stopOf(w));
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

// Whether the command of this text works in the selected warehouse.
bool worksInWarehouse(const QString &command)
{
    QList<desk::Command> all = desk::levelCommands(std::nullopt, true);
    for (const desk::Command group : desk::levelCommands(std::nullopt, true))
        all += desk::levelCommands(group, true);
    for (const desk::Command c : all)
        if (desk::commandText(c) == command)
            return desk::commandPrelude(c).worksInWarehouse;
    return false;
}

// The answers that take a command past its questions to its window; false
// for a command whose questions the walk refuses.
bool scriptOpening(platform::ScriptedDialogs &dialogs, const QString &command)
{
    using platform::Answer;
    using platform::TextMatch;
    const QString asked = u"Дополнительный запрос !"_s;
    const auto is = [&](desk::Command c) { return command == desk::commandText(c); };
    // No warehouse chosen in the main window: the command names the one it takes.
    if (worksInWarehouse(command))
        dialogs.expectAsk({.text = u"Склад не выбран. Работа идет со складом: Склад 1.1"_s}, Answer::Ok);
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
    } else if (is(desk::Text::MakeInventorySheet)) {
        dialogs.expectAsk({.text = u"Цену на товар указать закупочную ?"_s}, Answer::Yes)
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

// The firm's data (vorna.cnf and vorna/) by file; the texts a command writes
// to show them (report.doc, scfakt.doc ...) are its output, not data.
QMap<QString, QByteArray> firmData(const shelltest::Desk &desk)
{
    QMap<QString, QByteArray> data = desk.firm.snapshot();
    for (auto it = data.begin(); it != data.end();)
        it = it.key() == u"vorna.cnf"_s || it.key().startsWith(u"vorna/"_s) ? std::next(it) : data.erase(it);
    return data;
}

// The commands that end in a message or in the command list itself, not in a window.
bool opensNoWindow(const QString &command)
{
    return command == desk::commandText(desk::Text::Applications) ||
           command == desk::commandText(desk::Text::ChangePassword);
}

// The commands whose scripted answers confirm a change of the firm's files.
bool changesFiles(const QString &command) { return command == desk::commandText(desk::Text::ChangePassword); }

// A command of the list: the row of its group on the top level (-1: none) and its row.
struct ListedCommand {
    int groupRow = -1;
    int row = 0;
    QString text;
};

// Home, Down to `row`, Enter.
void choose(QListWidget *commands, int row)
{
    commands->setFocus();
    QTest::keyClick(commands, Qt::Key_Home);
    for (int i = 0; i < row; ++i)
        QTest::keyClick(commands, Qt::Key_Down);
    QTest::keyClick(commands, Qt::Key_Return);
}

QStringList itemTexts(const QListWidget *commands)
{
    QStringList out;
    for (int i = 0; i < commands->count(); ++i)
        out << commands->item(i)->text();
    return out;
}

// Every command the walk runs, in list order: what ends the session or the
// program is left out.
QList<ListedCommand> listedCommands(QListWidget *commands)
{
    const QStringList top = itemTexts(commands);
    const QSet<QString> groups{desk::commandText(desk::Text::Accounting), desk::commandText(desk::Text::BrowseInvoices),
                               desk::commandText(desk::Text::SumUp)};
    const QSet<QString> ending{desk::commandText(desk::Text::Rest), desk::commandText(desk::Text::CheckDatabase)};
    QList<ListedCommand> out;
    for (int row = 0; row < top.size(); ++row) {
        if (!groups.contains(top[row])) {
            if (!ending.contains(top[row]))
                out.append({-1, row, top[row]});
            continue;
        }
        choose(commands, row);
        const QStringList inner = itemTexts(commands);
        for (int k = 1; k < inner.size(); ++k)
            if (!ending.contains(inner[k]))
                out.append({row, k, inner[k]});
        choose(commands, 0); // "..."
    }
    return out;
}

// The control named `name` of the window, when it is shown, enabled and
// takes the focus from the keys.
QWidget *control(QWidget &window, const QString &name)
{
    for (QWidget *w : window.findChildren<QWidget *>(name))
        if (w->window() == &window && w->isVisibleTo(&window) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus))
            return w;
    return nullptr;
}

// The shown window of this object name.
QWidget *shownWindow(const QString &name)
{
    for (QWidget *w : shownWindows())
        if (w->objectName() == name)
            return w;
    return nullptr;
}

// The focus put on a control (where the walk starts from), then a key sent to it.
bool press(QWidget &window, const QString &name, Qt::Key key)
{
    QWidget *target = control(window, name);
    if (!target)
        return false;
    target->setFocus(Qt::TabFocusReason);
    QWidget *at = QApplication::focusWidget();
    QTest::keyClick(at && at->window() == &window ? at : target, key);
    QApplication::processEvents();
    return true;
}

// A window opened from a window by its keys: which window (by its object
// name), what it opens, and the keys (false when the window lacks the
// control that opens it: the walk does not apply).
enum class Opens {
    Window,  // the keys open a window
    Maybe,   // they may open one (or ask first, and the walk refuses)
    Nothing, // the window lacks the control: nothing to walk
    Again,   // the keys change the window itself: it is tabbed round again
};
// What an opener sees of the walk: its questions and the command walked.
struct Walking {
    platform::ScriptedDialogs &dialogs;
    QString command;
    bool is(desk::Command c) const { return command == desk::commandText(c); }
};

struct Opener {
    QStringList windows;
    QString what;
    std::function<Opens(QWidget &window, const Walking &walking)> open;
};

Opens opensIf(bool pressed) { return pressed ? Opens::Window : Opens::Nothing; }

const QStringList kDocumentWindows{u"Ltowout"_s, u"ltowinp"_s, u"ltowmove"_s, u"scet"_s};

// A bill's window first asks its kind: Enter on the first.
void chooseBillKind(QWidget &window) { press(window, u"List3"_s, Qt::Key_Return); }

// Every goods listed ("Все"), then the first line opened with Enter.
bool openGoodsCard(QWidget &window)
{
    chooseBillKind(window);
    press(window, u"Command5"_s, Qt::Key_Space);
    return press(window, u"List1"_s, Qt::Key_Home) && press(window, u"List1"_s, Qt::Key_Return);
}

// The period of a list answered "0": the whole period.
void answerPeriod(platform::ScriptedDialogs &dialogs)
{
    dialogs.expectInput({.text = u"месяц"_s, .match = platform::TextMatch::Contains}, {true, u"0"_s});
}

const QList<Opener> &openers()
{
    static const QList<Opener> all{
        {kDocumentWindows, u"the goods card (Enter on a goods line)"_s,
         [](QWidget &w, const Walking &) { return opensIf(openGoodsCard(w)); }},
        {kDocumentWindows, u"the client card (F6 on the party box)"_s,
         [](QWidget &w, const Walking &) {
             chooseBillKind(w);
             // Down shows the first client, F6 opens its card.
             if (!press(w, u"Combo1"_s, Qt::Key_Down))
                 return Opens::Nothing;
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
             return Opens::Window;
         }},
        // A line typed in through the goods card (quantity 1, Enter), then "Документ".
        {kDocumentWindows, u"the preview (a line, then Документ)"_s,
         [](QWidget &w, const Walking &) {
             // The first party and basis of their lists (Down in each box).
             press(w, u"Combo1"_s, Qt::Key_Down);
             press(w, u"Combo2"_s, Qt::Key_Down);
             if (!openGoodsCard(w))
                 return Opens::Nothing;
             // The card closes (and goes) once it has put the line in.
             if (const QPointer<QWidget> card = shownWindow(u"Ftowarinp"_s)) {
                 if (press(*card, u"Text5"_s, Qt::Key_1))
                     press(*card, u"Text5"_s, Qt::Key_Return);
                 if (card && card->isVisible())
                     return Opens::Nothing; // the card refused the line: said by the card's own walk
             }
             return opensIf(press(w, u"Command1"_s, Qt::Key_Space));
         }},
        // The price-list choice and the warehouse choice go on to the document.
        {{u"Price"_s}, u"the document (Enter on Ok)"_s,
         [](QWidget &w, const Walking &) {
             return press(w, u"Command1"_s, Qt::Key_Return) ? Opens::Maybe : Opens::Nothing;
         }},
        {{u"towmov"_s}, u"the next window (Enter on the receiver)"_s,
         [](QWidget &w, const Walking &) { return opensIf(press(w, u"File1"_s, Qt::Key_Return)); }},
        {{u"Ftowarinp"_s}, u"the date dialog (Enter on the date button)"_s,
         [](QWidget &w, const Walking &) { return opensIf(press(w, u"Command4"_s, Qt::Key_Return)); }},
        {{u"ltowinp"_s}, u"the date dialog (Space on the date button)"_s,
         [](QWidget &w, const Walking &) { return opensIf(press(w, u"Command3"_s, Qt::Key_Space)); }},
        {{u"Rashody"_s}, u"the list of expenses (Space on its button)"_s,
         [](QWidget &w, const Walking &) { return opensIf(press(w, u"Command3"_s, Qt::Key_Space)); }},
        {{u"ProdavPusk"_s}, u"the sales report (Enter)"_s,
         [](QWidget &w, const Walking &) {
             return press(w, u"Command1"_s, Qt::Key_Return) ? Opens::Maybe : Opens::Nothing;
         }},
        {{u"Ftowarinp"_s}, u"the markup calculator (Enter on %%%)"_s,
         [](QWidget &w, const Walking &) { return opensIf(press(w, u"Command3"_s, Qt::Key_Return)); }},
        {{u"LForm"_s}, u"the print window (F5)"_s,
         [](QWidget &w, const Walking &) { return opensIf(press(w, u"List1"_s, Qt::Key_F5)); }},
        // "в файл", then "в таблицу" chosen (Space): the window is worked with each.
        {{u"Printor"_s}, u"the print to a file (Space on \"в файл\")"_s,
         [](QWidget &w, const Walking &) { return press(w, u"toFile"_s, Qt::Key_Space) ? Opens::Again : Opens::Nothing; }},
        {{u"Printor"_s}, u"the print to a table (Space on \"в таблицу\")"_s,
         [](QWidget &w, const Walking &) { return press(w, u"toTable"_s, Qt::Key_Space) ? Opens::Again : Opens::Nothing; }},
        {{u"Printor"_s}, u"the print settings (Space on their button)"_s,
         [](QWidget &w, const Walking &) { return opensIf(press(w, u"settings"_s, Qt::Key_Space)); }},
        {{u"Tov"_s}, u"the report (Enter)"_s,
         [](QWidget &w, const Walking &) {
             QWidget *at = QApplication::focusWidget();
             if (!at || at->window() != &w)
                 return Opens::Nothing;
             QTest::keyClick(at, Qt::Key_Return);
             return Opens::Window;
         }},
        // The browser's and the settlements' Enter acts on the chosen invoice as
        // the mode says: a duplicate or an order shown, a question (refused) asked.
        {{u"spsnakl"_s, u"GashPrihNakl"_s, u"GashRashNakl"_s}, u"the chosen invoice (every warehouse listed, Enter)"_s,
         [](QWidget &w, const Walking &walking) {
             const QString allButton = w.objectName() == u"spsnakl"_s ? u"Command3"_s : u"Command5"_s;
             if (control(w, allButton)) {
                 answerPeriod(walking.dialogs);
                 press(w, allButton, Qt::Key_Space);
             }
             // An edit opens the invoice again in its document window.
             if (walking.is(desk::Text::EditIncomingInvoice) || walking.is(desk::Text::EditOutgoingInvoice))
                 walking.dialogs
                     .expectAsk({.text = u"Изменить данные в накладной?"_s, .match = platform::TextMatch::Contains},
                                platform::Answer::Yes)
                     .expectAsk({.text = u"Вы действительно хотите редактировать накладную"_s,
                                 .match = platform::TextMatch::Contains},
                                platform::Answer::Yes);
             return press(w, u"List1"_s, Qt::Key_Return) ? Opens::Maybe : Opens::Nothing;
         }},
        {{u"spsnakl"_s}, u"the list's preview (F5)"_s,
         [](QWidget &w, const Walking &) { return opensIf(press(w, u"List1"_s, Qt::Key_F5)); }},
        {{u"GashPrihNakl"_s, u"GashRashNakl"_s}, u"the history of the chosen invoice (F4)"_s,
         [](QWidget &w, const Walking &) { return opensIf(press(w, u"List1"_s, Qt::Key_F4)); }},
        // A goods list acts on its chosen line: a movement's period window, a
        // price tag, a card, or a question (refused).
        {{u"spstow"_s}, u"the chosen line (the whole list, Enter)"_s,
         [](QWidget &w, const Walking &) {
             press(w, u"Command3"_s, Qt::Key_Space);
             QWidget *at = QApplication::focusWidget();
             if (!at || at->window() != &w)
                 return Opens::Nothing;
             QTest::keyClick(at, Qt::Key_Return);
             return Opens::Maybe;
         }},
    };
    return all;
}

} // namespace

class TestKeyboardWalk : public QObject
{
    Q_OBJECT
private:
    QStringList m_problems;
    // While the walk goes, a question off the script is refused, as the
    // operator who only looks would answer it.
    bool m_walking = false;
    platform::ScriptedDialogs *m_dialogs = nullptr;
    QString m_command;
    // The windows walked by every row, and the rows listed and run: when all
    // ran, every window the commands lead to was reached.
    QSet<QString> m_walked;
    int m_rowsListed = 0;
    int m_rowsRun = 0;

    // Walks one window: Tab round, the windows it opens, then out.
    void walk(const QString &where, QWidget *window, int depth)
    {
        m_walked.insert(window->objectName());
        if (!tabRound(where, window))
            return;
        QPointer<QWidget> watched(window);
        for (const Opener &opener : openers()) {
            if (!watched || !watched->isVisible() || depth > 4 || !opener.windows.contains(window->objectName()))
                continue;
            const QSet<QWidget *> before = shownWindows();
            const Opens opens = opener.open(*window, Walking{*m_dialogs, m_command});
            QApplication::processEvents();
            const QSet<QWidget *> opened = shownWindows() - before;
            if (opens == Opens::Window && opened.isEmpty())
                m_problems << where + u": "_s + opener.what + u" opens no window"_s;
            if (opens == Opens::Again && opened.isEmpty()) {
                if (watched)
                    tabRound(where + u" after "_s + opener.what, watched);
                continue;
            }
            // A window opened over another of them (the print window over its
            // preview) is the one the keys work first.
            QList<QPointer<QWidget>> children;
            for (QWidget *child : opened) {
                const bool over = child->parentWidget() && opened.contains(child->parentWidget()->window());
                if (over)
                    children.prepend(child);
                else
                    children.append(child);
            }
            for (const QPointer<QWidget> &child : children)
                if (child && child->isVisible())
                    walk(where + u" / "_s + child->objectName(), child, depth + 1);
            // A window left open was said; it goes so that the walk can go on.
            for (QWidget *left : shownWindows() - before)
                left->hide();
            if (watched && watched->isVisible()) {
                watched->activateWindow();
                if (!QTest::qWaitForWindowActive(watched))
                    m_problems << where + u": the window is not active again after "_s + opener.what;
            }
        }
        if (watched && watched->isVisible())
            leave(where, watched);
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
            // With no control focused the window itself gets the key.
            QWidget *at = QApplication::focusWidget() ? QApplication::focusWidget() : window;
            if (at->window() != window)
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
        if (itemTexts(commands) != top)
            m_problems << where + u": \"...\" does not lead back to the commands"_s;
    }

    // What a question off the script means: on the way to a command's window
    // it is a command the walk cannot open (or a scripted one going wrong);
    // on the walk it is refused.
    void question(const QString &command, bool scripted, const QString &problem)
    {
        const bool offScript = problem.startsWith(u"unexpected "_s) && m_dialogs && m_dialogs->pending() == 0;
        if (m_walking && offScript)
            return;
        if (!m_walking && !scripted && offScript)
            m_problems << command + u": asks before its window and the walk has no answers for it: "_s + problem;
        else
            m_problems << command + u": "_s + problem;
    }

    // Runs the command at `row` (of the group at `groupRow`, -1: the top
    // level) and walks what it opens; what goes wrong is in m_problems.
    void walkCommand(WalkDesk &desk, int groupRow, int row)
    {
        m_problems.clear();
        desk.window->show();
        desk.window->activateWindow();
        if (!QTest::qWaitForWindowActive(desk.window)) {
            m_problems << u"the main window does not become active"_s;
            return;
        }
        platform::ScopedRecordingLauncher launcher;
        platform::ScopedRecordingPrinter printer;
        auto *commands = desk.window->findChild<QListWidget *>(u"List1"_s);
        const QStringList top = itemTexts(commands);
        const QMap<QString, QByteArray> files = firmData(desk);
        const QSet<QWidget *> base = shownWindows();
        if (groupRow >= 0)
            choose(commands, groupRow);
        const QString command = commands->item(row)->text();
        m_command = command;
        bool scripted = false;
        m_walking = false;
        platform::ScopedDialogs dialogs([&](const QString &problem) { question(command, scripted, problem); });
        m_dialogs = &*dialogs;
        scripted = scriptOpening(*dialogs, command);
        choose(commands, row);
        QApplication::processEvents();
        m_walking = true;
        const QSet<QWidget *> opened = shownWindows() - base;
        if (command == desk::commandText(desk::Text::Applications)) {
            walkApplications(commands, top);
        } else if (command == desk::commandText(desk::Text::ChangePassword)) {
            if (commands->item(row)->text() != u"Пароль принят"_s)
                m_problems << command + u": the item reads "_s + commands->item(row)->text();
        } else if (opened.isEmpty() && !opensNoWindow(command)) {
            m_problems << command + u": opens no window"_s;
        }
        // A window may go while another is walked, and with its parent.
        const auto guarded = [](const QSet<QWidget *> &windows) {
            QList<QPointer<QWidget>> out;
            for (QWidget *w : windows)
                out.append(w);
            return out;
        };
        for (const QPointer<QWidget> &window : guarded(opened))
            if (window && window->isVisible())
                walk(command + u" / "_s + window->objectName(), window, 0);
        for (const QPointer<QWidget> &window : guarded(shownWindows() - base))
            delete window.data();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        dialogs->verifyDone();
        m_dialogs = nullptr;
        if (!changesFiles(command)) {
            const QMap<QString, QByteArray> after = firmData(desk);
            QStringList changed;
            for (auto it = after.cbegin(); it != after.cend(); ++it)
                if (!files.contains(it.key()) || files.value(it.key()) != it.value())
                    changed << it.key();
            for (auto it = files.cbegin(); it != files.cend(); ++it)
                if (!after.contains(it.key()))
                    changed << it.key();
            if (!changed.isEmpty())
                m_problems << command + u": the walk changed "_s + changed.join(u", ");
        }
    }

private Q_SLOTS:
    void cleanupTestCase()
    {
        if (m_rowsRun < m_rowsListed)
            return; // some rows only: what they reach is not all
        const QStringList windows{
            u"Ltowout"_s, u"ltowinp"_s, u"ltowmove"_s, u"scet"_s, u"Ftowarinp"_s, u"Calc"_s, u"NewKl"_s,
            u"Price"_s, u"towmov"_s, u"LForm"_s, u"Printor"_s, u"setprn"_s, u"Tov"_s, u"spsnakl"_s,
            u"GashPrihNakl"_s, u"GashRashNakl"_s, u"spstow"_s, u"cennik"_s, u"FrmPrih"_s, u"Plat_Form1"_s,
            u"Rashody"_s, u"ProdavPusk"_s, u"Rekvizit"_s, u"setupdata"_s};
        QStringList missed;
        for (const QString &name : windows)
            if (!m_walked.contains(name))
                missed << name;
        QVERIFY2(missed.isEmpty(), qPrintable(u"no command leads to "_s + missed.join(u", ")));
    }

    void everyCommandIsWorkedWithKeys_data()
    {
        QTest::addColumn<int>("groupRow");
        QTest::addColumn<int>("row");
        WalkDesk desk;
        QVERIFY(desk.window);
        desk.window->show();
        const QList<ListedCommand> listed = listedCommands(desk.window->findChild<QListWidget *>(u"List1"_s));
        QVERIFY(listed.size() > 30);
        for (const ListedCommand &c : listed)
            QTest::newRow(qPrintable(c.text)) << c.groupRow << c.row;
        m_rowsListed = int(listed.size());
    }

    void everyCommandIsWorkedWithKeys()
    {
        QFETCH(int, groupRow);
        QFETCH(int, row);
        ++m_rowsRun;
        WalkDesk desk;
        QVERIFY(desk.window);
        walkCommand(desk, groupRow, row);
        QVERIFY2(m_problems.isEmpty(), qPrintable(m_problems.join(u'\n')));
    }

    // A command that asks what the walk has no answer for, or opens no
    // window, fails its row by its name: a new command cannot slip past.
    void aCommandTheWalkCannotOpenFailsByName_data()
    {
        QTest::addColumn<bool>("asks");
        QTest::addColumn<QStringList>("problems");
        const QString opensNothing = u": opens no window"_s;
        QTest::newRow("asks first") << true
                                    << QStringList{u": asks before its window and the walk has no answers for it: "
                                                   u"unexpected box \"Внимание !\": \"Продолжить ?\""_s,
                                                   opensNothing};
        QTest::newRow("opens nothing") << false << QStringList{opensNothing};
    }

    void aCommandTheWalkCannotOpenFailsByName()
    {
        QFETCH(bool, asks);
        QFETCH(QStringList, problems);
        WalkDesk desk;
        QVERIFY(desk.window);
        const shelltest::ScopedCommand standIn(desk::Text::MakeGoodsList, [asks](desk::CommandContext &) {
            if (asks)
                platform::ask({u"Внимание !"_s, u"Продолжить ?"_s, platform::Buttons::YesNo}, nullptr);
        });
        const QString command = desk::commandText(desk::Text::MakeGoodsList);
        std::optional<ListedCommand> listed;
        for (const ListedCommand &c : listedCommands(desk.window->findChild<QListWidget *>(u"List1"_s)))
            if (c.text == command)
                listed = c;
        QVERIFY(listed);
        walkCommand(desk, listed->groupRow, listed->row);
        for (QString &problem : problems)
            problem.prepend(command);
        QCOMPARE(m_problems, problems);
    }
};

VORNA_TEST(TestKeyboardWalk)
#include "test_keyboardwalk.moc"
