// vorna_operator_bench: one operation of the main program as the operator
// does it, timed from the key to the result shown (the questions on the way
// are answered at once: the time is what the operator waits). It starts as vornadesk does (the start-up steps, the main
// window, the password given), chooses the commands in the command list
// with the arrow keys and Enter, answers the questions as an operator who
// takes the usual answers, and waits for the print preview.
//
//   vorna_operator_bench OPERATION FIRM_DIR [LINES_FILE]
//
// OPERATION: dbcheck, pricelist, debtors, goodsreport, activity, or a
// posting of one goods from Esc in its preview through Yes: incoming,
// outgoing (both to the fresh invoice window), transfer (to its window
// closed; the receiver is the first other warehouse). Prints
// "seconds=S peak_kib=P before_kib=B" (a posting also "synced=" and
// "usable=": to its window's close event, and to the key's events done):
// the time, the process's peak
// resident memory after the operation, and its peak before the key. Run it
// with VORNA_TODAY set, so that every run works on the same day. With
// LINES_FILE the preview's lines are written there (UTF-8), to compare
// what two builds show.
#include "catalogue/Ftowarinp.h"
#include "desk/app.h"
#include "desk/texttable.h"
#include "documents/documentcommands.h"
#include "documents/documentwindow.h"
#include "journals/journalcommands.h"
#include "platform/dialogs.h"
#include "printing/LForm.h"
#include "printing/printcommands.h"
#include "reports/reportcommands.h"
#include "shell/menu.h"
#include "printing/Printor.h"
#include "shell/startup.h"
#include "shell/startupflow.h"
#include "store/error.h"
#include "store/sessionfiles.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <cstdio>
#include <deque>
#include <memory>

namespace {

QElapsedTimer &benchClock()
{
    static QElapsedTimer started;
    return started;
}

// The questions' answers in their order; a question past them gets the
// box's default.
class Answers : public platform::Dialogs
{
public:
    std::deque<platform::Answer> asks;
    std::deque<QString> inputs;

    platform::Answer ask(const platform::Message &message, QWidget *) override
    {
        platform::Answer answer = message.defaultButton;
        if (!asks.empty()) {
            answer = asks.front();
            asks.pop_front();
        }
        return answer;
    }
    platform::InputAnswer input(const platform::InputRequest &request, QWidget *) override
    {
        platform::InputAnswer answer{true, request.proposed};
        if (!inputs.empty()) {
            answer.text = inputs.front();
            inputs.pop_front();
        }
        return answer;
    }
    void beep() override {}
};

long statusKib(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(qsizetype(std::strlen(field))).trimmed().split(' ').value(0).toLong();
    return 0;
}

// Arrows down the command list to the item, then Enter; false when the list
// has no such item.
bool choose(shell::menu *window, const QString &text)
{
    auto *list = window->findChild<QListWidget *>(QStringLiteral("List1"));
    if (!list || list->findItems(text, Qt::MatchExactly).isEmpty())
        return false;
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Home);
    for (int step = 0; step < list->count() && list->currentItem()->text() != text; ++step)
        QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Return);
    return true;
}

bool previewShown()
{
    const printing::LForm *preview = printing::loadedPreview();
    return preview && preview->isVisible();
}

QWidget *shownWindow(const char *name)
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->objectName() == QLatin1String(name))
            return w;
    return nullptr;
}

// Events until the preview is shown and painted, within a minute.
bool waitForPreview()
{
    QElapsedTimer budget;
    budget.start();
    while (!previewShown() && budget.elapsed() < 60000)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    QApplication::processEvents();
    return previewShown();
}

// Types text into a box as the keyboard does.
void typeInto(QLineEdit *box, const QString &text)
{
    box->setFocus();
    box->selectAll();
    for (const QChar key : text)
        QTest::keyClick(box, key.toLatin1());
}

// A document window up to its preview: the first party (when the window
// has a party box) and basis, "Все", the first goods with Enter, its card
// filled (an incoming invoice: purchase 10, price 15) with the quantity and
// confirmed, "Документ" with Space. False when a step finds no window.
bool composeDocument(const char *windowName, const QString &quantity, bool prices)
{
    auto *window = qobject_cast<documents::DocumentWindow *>(shownWindow(windowName));
    if (!window)
        return false;
    auto *party = window->findChild<QComboBox *>(QStringLiteral("Combo1"));
    auto *basis = window->findChild<QComboBox *>(QStringLiteral("Combo2"));
    auto *all = window->findChild<QPushButton *>(QStringLiteral("Command5"));
    auto *list = window->findChild<QListView *>(QStringLiteral("List1"));
    auto *print = window->findChild<QPushButton *>(QStringLiteral("Command1"));
    if (!basis || !all || !list || !print || basis->count() < 1 || (party && party->isVisible() && party->count() < 2))
        return false;
    if (party && party->isVisible())
        party->setCurrentIndex(1);
    basis->setCurrentIndex(0);
    all->setFocus();
    QTest::keyClick(all, Qt::Key_Space);
    QApplication::processEvents();
    list->setFocus();
    list->setCurrentIndex(list->model()->index(0, 0));
    QTest::keyClick(list, Qt::Key_Return);
    catalogue::Ftowarinp *card = catalogue::openCard();
    if (!card)
        return false;
    if (prices) {
        typeInto(card->purchaseField(), QStringLiteral("10"));
        typeInto(card->priceFields()[0], QStringLiteral("15"));
    }
    typeInto(card->findChild<QLineEdit *>(QStringLiteral("Text5")), quantity);
    if (!card->confirm())
        return false;
    print->setFocus();
    QTest::keyClick(print, Qt::Key_Space);
    return waitForPreview();
}

// The window of a posting about to open asks for its price list first: "Ok"
// with Space.
bool choosePriceList()
{
    QWidget *choice = shownWindow("Price");
    auto *ok = choice ? choice->findChild<QPushButton *>(QStringLiteral("Command1")) : nullptr;
    if (!ok)
        return false;
    ok->setFocus();
    QTest::keyClick(ok, Qt::Key_Space);
    QApplication::processEvents();
    return true;
}

// A transfer's receiver: the first warehouse in the list, with Enter.
bool chooseReceiver()
{
    QWidget *chooser = shownWindow("towmov");
    auto *list = chooser ? chooser->findChild<QListWidget *>(QStringLiteral("File1")) : nullptr;
    if (!list || list->count() < 1)
        return false;
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Home);
    QTest::keyClick(list, Qt::Key_Return);
    QApplication::processEvents();
    return choosePriceList();
}

// When a watched window gets its close event: the posting that closes it is
// synced by then.
class CloseWatch : public QObject
{
public:
    qint64 closedAt = 0;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Close && !closedAt)
            closedAt = benchClock().nsecsElapsed();
        return QObject::eventFilter(watched, event);
    }
};

struct Operation {
    QStringList commands;    // chosen in turn in the command list
    bool periodWindow = false; // the period window's button makes the report
    std::deque<platform::Answer> asks;
    std::deque<QString> inputs;
};

Operation operationNamed(const QString &name)
{
    const QString totals = QStringLiteral("Подвести итоги");
    using platform::Answer;
    if (name == u"dbcheck")
        return {{totals, QStringLiteral("Проверить базу данных")}, false, {}, {}};
    if (name == u"pricelist")
        return {{totals, QStringLiteral("Сделать прайс - лист")}, false, {Answer::No, Answer::No}, {QStringLiteral("0")}};
    if (name == u"debtors")
        return {{totals, QStringLiteral("Составить список дебиторов")}, true, {Answer::Cancel, Answer::Cancel}, {}};
    if (name == u"goodsreport")
        return {{totals, QStringLiteral("Составить товарный отчет")}, true, {Answer::Ok}, {}};
    if (name == u"activity")
        return {{totals, QStringLiteral("Анализ деятельности")}, false, {}, {}};
    if (name == u"incoming")
        return {{QStringLiteral("Оприходовать товар")}, false, {}, {}};
    // The transfer's questions (purchase prices, the sender's sale prices) and the print's (purchase prices).
    if (name == u"transfer")
        return {{QStringLiteral("Перинести на другой склад")}, false, {Answer::Yes, Answer::Yes, Answer::Cancel}, {}};
    if (name == u"outgoing")
        return {{QStringLiteral("Выдать товар")}, false, {}, {}};
    return {};
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: vorna_operator_bench OPERATION FIRM_DIR [LINES_FILE]\n");
        return 2;
    }
    const Operation operation = operationNamed(QString::fromLocal8Bit(argv[1]));
    if (operation.commands.isEmpty()) {
        std::fprintf(stderr, "unknown operation %s\n", argv[1]);
        return 2;
    }
    printing::registerCommands();
    documents::registerCommands();
    reports::registerCommands();
    journals::registerCommands();
    auto answers = std::make_unique<Answers>();
    Answers *script = answers.get();
    platform::installDialogs(std::move(answers));

    desk::App &app = desk::app();
    app.paths.work = QDir(QString::fromLocal8Bit(argv[2])).absolutePath();
    QDir::setCurrent(app.paths.work);
    try {
        desk::buildTextTable();
        if (!shell::normaliseConfig(app.paths, app.session)) {
            std::fprintf(stderr, "no firm in %s\n", argv[2]);
            return 2;
        }
        shell::claimSessionMarker(app.paths);
        shell::openStartupLog(app.paths);
        if (shell::runStartupSteps(app, shell::mainWindowWarehouses) == shell::StartupResult::EndProgram)
            return 3;
    } catch (const store::StoreError &error) {
        std::fprintf(stderr, "%s\n", qPrintable(error.message()));
        return 1;
    }
    app.session.access = desk::Access::Full; // the password given
    shell::menu *window = shell::mainWindow();
    if (!window)
        return 1;
    window->show();
    window->activateWindow();
    QApplication::processEvents();

    benchClock().start();
    script->asks = operation.asks;
    script->inputs = operation.inputs;
    const long before = statusKib("VmHWM:");
    qint64 from = 0;
    for (const QString &command : operation.commands) {
        from = benchClock().nsecsElapsed();
        if (!choose(window, command)) {
            std::fprintf(stderr, "no command %s in the list\n", qPrintable(command));
            return 1;
        }
        QApplication::processEvents();
    }
    const QLatin1String name(argv[1]);
    if (name == QLatin1String("incoming") || name == QLatin1String("transfer") || name == QLatin1String("outgoing")) {
        // Esc in the preview asks to post; Yes posts, and the window closes
        // (an invoice's makes way for a fresh one): the posting is synced
        // when the window gets its close event, the window usable again
        // when the key's events are done.
        const char *windowName = name == QLatin1String("incoming")   ? "ltowinp"
                                 : name == QLatin1String("transfer") ? "ltowmove"
                                                                     : "Ltowout";
        const bool chosen = name == QLatin1String("incoming")   ? true
                            : name == QLatin1String("transfer") ? chooseReceiver()
                                                                : choosePriceList();
        if (!chosen || !composeDocument(windowName, name == QLatin1String("incoming") ? QStringLiteral("3") : QStringLiteral("1"),
                                        name == QLatin1String("incoming"))) {
            std::fprintf(stderr, "the document could not be composed\n");
            return 1;
        }
        CloseWatch watch;
        shownWindow(windowName)->installEventFilter(&watch);
        script->asks = {platform::Answer::Yes};
        from = benchClock().nsecsElapsed();
        QTest::keyClick(printing::loadedPreview()->list(), Qt::Key_Escape);
        QApplication::processEvents();
        const qint64 usable = benchClock().nsecsElapsed();
        const qint64 synced = watch.closedAt ? watch.closedAt : usable;
        std::printf("seconds=%.4f synced=%.4f usable=%.4f peak_kib=%ld before_kib=%ld\n", double(usable - from) / 1e9,
                    double(synced - from) / 1e9, double(usable - from) / 1e9, statusKib("VmHWM:"), before);
        store::ignoringErrors([&] { store::deleteSessionMarker(app.paths); });
        std::fflush(stdout);
        // Posted: the transfer's window is gone, an invoice's fresh one is there.
        const bool posted = watch.closedAt && (name == QLatin1String("transfer") ? !shownWindow(windowName)
                                                                                 : shownWindow(windowName) != nullptr);
        std::_Exit(posted ? 0 : 1);
    }
    if (operation.periodWindow) {
        QWidget *period = shownWindow("Tov");
        if (!period) {
            std::fprintf(stderr, "the period window did not open\n");
            return 1;
        }
        auto *make = period->findChild<QPushButton *>(QStringLiteral("Command1"));
        if (!make)
            return 1;
        make->setFocus();
        from = benchClock().nsecsElapsed();
        QTest::keyClick(make, Qt::Key_Space);
    }
    if (!waitForPreview()) {
        std::fprintf(stderr, "the preview did not show\n");
        return 1;
    }
    const qint64 shown = benchClock().nsecsElapsed();
    std::printf("seconds=%.4f peak_kib=%ld before_kib=%ld lines=%d\n", double(shown - from) / 1e9,
                statusKib("VmHWM:"), before, printing::loadedPreview()->lineCount());
    if (argc == 4) {
        QFile out(QString::fromLocal8Bit(argv[3]));
        if (!out.open(QIODevice::WriteOnly) ||
            out.write((printing::loadedPreview()->lines().join(u'\n') + u'\n').toUtf8()) < 0)
            return 1;
    }
    store::ignoringErrors([&] { store::deleteSessionMarker(app.paths); });
    std::fflush(stdout);
    // The windows and the session go with the process.
    std::_Exit(0);
}
