#include "reports/reportcommands.h"

#include "desk/app.h"
#include "desk/commands.h"
#include "desk/failure.h"
#include "desk/texttable.h"
#include "documents/documentwindow.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/launcher.h"
#include "platform/textviewer.h"
#include "platform/widgets.h"
#include "printing/LForm.h"
#include "printing/Printor.h"
#include "reports/commandreports.h"
#include "reports/dbcheck.h"
#include "reports/goodslists.h"
#include "reports/Tov.h"
#include "reports/spstow.h"
#include "store/dates.h"
#include "store/error.h"

#include <QApplication>
#include <QWidget>

#include <exception>
#include <memory>
#include <thread>

using desk::Text;

namespace reports {

// A command that needs the selected warehouse says so when there is none.
bool haveWarehouse(const QString &warehouse)
{
    if (!warehouse.isEmpty())
        return true;
    desk::tellOperator(desk::ownText(desk::app().session.languageIndex, u"Выберите склад в списке складов.",
                                          u"Виберіть склад у списку складів.", u"Выберыце склад у спісе складоў."));
    return false;
}

ReportSession currentSession()
{
    const desk::App &a = desk::app();
    ReportSession s;
    s.paths = a.paths;
    s.goods = &a.goods;
    s.firmName = a.session.firmName;
    s.numberingMode = a.session.numberingMode;
    s.language = a.session.languageIndex;
    s.priceList = a.session.priceList;
    s.today = platform::today();
    return s;
}

namespace {

using desk::tt;

QString askTitle() { return tt(Text::AdditionalQuestion); }

bool yes(const QString &question)
{
    return platform::ask({.title = askTitle(), .text = question, .buttons = platform::Buttons::YesNo,
                          .icon = platform::Icon::Question, .defaultButton = platform::Answer::Yes,
                          .systemModal = true})
           == platform::Answer::Yes;
}

// Asks until the answer is one `parse` accepts; none when the operator cancels.
template <class Parse>
auto askChecked(const platform::InputRequest &request, Parse parse) -> decltype(parse(QString()))
{
    platform::InputRequest r = request;
    for (;;) {
        const platform::InputAnswer answer = platform::input(r);
        if (!answer.accepted)
            return std::nullopt;
        if (auto value = parse(answer.text))
            return value;
        const QString ru = u"Ответ должен быть числом, а не \"" + answer.text + u"\".";
        const QString uk = u"Відповідь має бути числом, а не \"" + answer.text + u"\".";
        const QString be = u"Адказ павінен быць лікам, а не \"" + answer.text + u"\".";
        desk::tellOperator(desk::ownText(desk::app().session.languageIndex, ru, uk, be));
        r.proposed = answer.text;
    }
}

// Shows a report made of typed rows, kept for "в таблицу"; a damaged file
// is told instead, and nothing shows.
template <class MakeTable, class MakeText>
void showTableReport(MakeTable makeTable, MakeText makeText)
{
    try {
        sheets::Table table;
        QStringList lines;
        {
            const platform::BusyPointer busy;
            table = makeTable();
            lines = makeText(table);
        }
        printing::preview().showReport(lines, table);
    } catch (const store::StoreError &e) {
        desk::showFailure(e);
    }
}

// Shows a composed report (without a table).
template <class Compose>
void showReport(Compose compose)
{
    showTableReport([] { return sheets::Table(); }, [&](const sheets::Table &) { return compose(); });
}

void inventorySheetCommand(desk::CommandContext &context, bool valuation)
{
    const QString warehouse = context.selectedWarehouse();
    if (!haveWarehouse(warehouse))
        return;
    SheetChoice choice;
    choice.valuation = valuation;
    if (valuation) {
        const std::optional<double> limit =
            askChecked({.title = askTitle(),
                        .prompt = tt(Text::Specify) + tt(Text::MaxGoodsInReportFragment),
                        .proposed = QStringLiteral("0")},
                       [](const QString &t) { return parseCount(t); });
        if (!limit)
            return;
        if (*limit != 0)
            choice.limit = limit;
    }
    choice.purchasePrice = yes(tt(Text::UsePurchasePriceQuestion));
    choice.showQuantities = yes(tt(Text::QuantityInInvoiceQuestion));
    const ReportSession s = currentSession();
    showTableReport([&] { return inventorySheetTable(s, warehouse, choice); },
                    [&](const sheets::Table &table) { return inventorySheetText(s, warehouse, table); });
}

// Another window with a document or an edit in it: the check, which ends the
// program, would lose it.
bool documentOpen()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && qobject_cast<documents::DocumentWindow *>(w))
            return true;
    return false;
}

// The built-in text viewers open now.
QList<QWidget *> textViewers()
{
    QList<QWidget *> viewers;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && qobject_cast<platform::TextFileViewer *>(w))
            viewers << w;
    return viewers;
}

void databaseCheckCommand()
{
    const int lang = desk::app().session.languageIndex;
    if (documentOpen()) {
        desk::tellOperator(desk::ownText(lang,
                                              u"Закройте окна документов: проверка базы данных завершает программу.",
                                              u"Закрийте вікна документів: перевірка бази даних завершує програму.",
                                              u"Зачыніце вокны дакументаў: праверка базы даных завяршае праграму."));
        return;
    }
    const ReportSession s = currentSession();
    try {
        // Kept for the table "в таблицу" makes only when asked for.
        std::shared_ptr<const DatabaseCheck> kept;
        {
            const platform::BusyPointer busy;
            auto made = std::make_shared<DatabaseCheck>(checkDatabase(s));
            addLostGoods(s, *made);
            kept = std::move(made);
        }
        const DatabaseCheck &check = *kept;
        // test.txt is written (and synced) while the preview takes the
        // findings; the findings are shown even when it cannot be written.
        std::exception_ptr unwritten;
        const QString log = s.paths.inWork(u"test.txt");
        // A text editor of the operator's is started from there once the
        // file is written; the built-in viewer is a window of this thread.
        const bool editor = !platform::textEditorCommand().isEmpty();
        std::jthread writer([&] {
            try {
                writeCheckLog(s, check);
            } catch (...) {
                unwritten = std::current_exception();
                return;
            }
            if (editor)
                platform::showTextFile(log, true);
        });
        // The catalogue as the check saw it (a shared copy): its rows name
        // the findings however the session's table changes meanwhile.
        auto goods = std::make_shared<const store::GoodsTable>(s.goodsTable());
        printing::preview().showReport(check.lines, [s, kept, goods] {
            ReportSession asChecked = s;
            asChecked.goods = goods.get();
            return databaseCheckTable(asChecked, *kept);
        });
        writer.join();
        if (unwritten)
            std::rethrow_exception(unwritten);
        const QList<QWidget *> before = textViewers();
        if (!editor)
            platform::showTextFile(log, true);
        // The built-in viewer shows the findings until the operator closes
        // it; the program ends then (the repaired catalogue reaches
        // GoodsTable at the next start). A text editor of its own runs on.
        for (QWidget *viewer : textViewers()) {
            if (!before.contains(viewer)) {
                QObject::connect(viewer, &QObject::destroyed, qApp, [] { QCoreApplication::exit(0); });
                return;
            }
        }
    } catch (const store::StoreError &e) {
        desk::showFailure(e);
        return;
    }
    QCoreApplication::exit(0);
}

QString monthPrompt()
{
    QString prompt = tt(Text::Specify) + tt(Text::WhichMonthInFull) + u"\n\n";
    for (int m = 1; m <= 12; ++m)
        prompt += QString::number(m) + u" -  " + tt(desk::monthName(m)) + u'\n';
    return prompt + u"\n0 -  " + tt(Text::WholePeriod);
}

void priceListCommand(desk::CommandContext &context)
{
    const QString warehouse = context.selectedWarehouse();
    if (!haveWarehouse(warehouse))
        return;
    // The price list prints with the fifth print settings record, in both
    // layouts, whichever record the last printout used.
    desk::app().session.printKind = store::PrintKind::PriceList;
    const ReportSession s = currentSession();
    PriceListChoice choice;
    choice.allThree = yes(tt(Text::AllThreePriceListsQuestion) + QString::number(priceListNumber(s.priceList)));
    const std::optional<double> discount =
        askChecked({.title = askTitle(), .prompt = tt(Text::PriceListDiscountPrompt), .proposed = QString()},
                   [](const QString &t) { return parseDiscount(t); });
    if (!discount)
        return;
    choice.discount = *discount;
    choice.includeExhausted = yes(tt(Text::IncludeSoldOutGoods));
    showTableReport([&] { return priceListTable(s, warehouse, choice); },
                    [&](const sheets::Table &table) { return priceListText(s, warehouse, choice, table); });
}

void purchaseAnalysisCommand(desk::CommandContext &context)
{
    const QString warehouse = context.selectedWarehouse();
    if (!haveWarehouse(warehouse))
        return;
    const std::optional<double> days =
        askChecked({.title = askTitle(), .prompt = tt(Text::Specify) + tt(Text::DaysForStockNeedFragment),
                    .proposed = QString()},
                   [](const QString &t) { return parseDays(t); });
    if (!days)
        return;
    const ReportSession s = currentSession();
    showTableReport([&] { return supplyRequestTable(s, warehouse, *days); },
                    [&](const sheets::Table &table) { return supplyRequestText(s, table); });
}

void activityAnalysisCommand()
{
    const ReportSession s = currentSession();
    // An empty answer ends the command; one that is no month is asked again.
    platform::InputRequest request{askTitle(), monthPrompt(),
                                   QStringLiteral("%1").arg(s.today.month(), 2, 10, QChar(u'0'))};
    std::optional<int> month;
    while (!month) {
        const platform::InputAnswer answer = platform::input(request);
        if (!answer.accepted || answer.text.trimmed().isEmpty())
            return;
        month = parseActivityMonth(answer.text, s.today);
        if (!month)
            desk::tellOperator(desk::ownText(s.language, u"Укажите номер месяца от 0 до 12.",
                                             u"Вкажіть номер місяця від 0 до 12.",
                                             u"Пакажыце нумар месяца ад 0 да 12."));
        request.proposed = answer.text;
    }
    showTableReport([&] { return activityAnalysisTable(s, *month); },
                    [&](const sheets::Table &table) { return activityAnalysisText(s, table); });
}

} // namespace

void registerCommands()
{
    using desk::CommandAccess;
    using K = store::PrintKind;
    desk::registerCommand({.command = Text::ChangeClientDetails,
                           .place = {Text::Accounting, 30},
                           .handler = [](desk::CommandContext &context) {
                               openGoodsList(ListMode::Clients, context.selectedWarehouse());
                           }});
    desk::registerCommand({.command = Text::MakeGoodsList,
                           .place = {Text::BrowseInvoices, 50},
                           .access = CommandAccess::Password,
                           .prelude = {.printKind = K::Report, .worksInWarehouse = true},
                           .handler = [](desk::CommandContext &context) {
                               const QString warehouse = context.selectedWarehouse();
                               if (!haveWarehouse(warehouse))
                                   return;
                               const ReportSession s = currentSession();
                               showTableReport([&] { return goodsListTable(s, warehouse); }, [&](const sheets::Table &table) {
                                   return goodsListText(s, warehouse, table);
                               });
                           }});
    desk::registerCommand({.command = Text::MakeInventorySheet,
                           .place = {Text::BrowseInvoices, 60},
                           .access = CommandAccess::Password,
                           .prelude = {.printKind = K::Report, .worksInWarehouse = true},
                           .handler = [](desk::CommandContext &context) { inventorySheetCommand(context, false); }});
    desk::registerCommand({.command = Text::MakePriceList,
                           .place = {Text::SumUp, 10},
                           .prelude = {.printKind = K::PriceList, .worksInWarehouse = true},
                           .handler = priceListCommand});
    desk::registerCommand({.command = Text::MakePriceTag,
                           .place = {Text::SumUp, 20},
                           .prelude = {.worksInWarehouse = true},
                           .handler = [](desk::CommandContext &context) {
                               const QString warehouse = context.selectedWarehouse();
                               if (haveWarehouse(warehouse))
                                   openGoodsList(ListMode::PriceTags, warehouse);
                           }});
    desk::registerCommand({.command = Text::CountTodaysCash,
                           .place = {Text::SumUp, 30},
                           .access = CommandAccess::Password,
                           .prelude = {.printKind = K::Report},
                           .handler = [](desk::CommandContext &context) {
                               const ReportSession s = currentSession();
                               const QString day = store::windowToFile(context.workingDate());
                               showTableReport([&] { return daysCashTable(s, day); },
                                               [&](const sheets::Table &table) { return daysCashText(s, table); });
                           }});
    desk::registerCommand({.command = Text::MakeGoodsReport,
                           .place = {Text::SumUp, 40},
                           .access = CommandAccess::Password,
                           .prelude = {.printKind = K::Report, .worksInWarehouse = true},
                           .handler = [](desk::CommandContext &context) {
                               const QString warehouse = context.selectedWarehouse();
                               if (haveWarehouse(warehouse))
                                   openPeriodWindow(Tov::kGoodsReport, tt(Text::GoodsReportForWarehouse) + warehouse,
                                                    warehouse);
                           }});
    desk::registerCommand({.command = Text::ValueStock,
                           .place = {Text::SumUp, 50},
                           .access = CommandAccess::Password,
                           .prelude = {.printKind = K::Report, .worksInWarehouse = true},
                           .handler = [](desk::CommandContext &context) { inventorySheetCommand(context, true); }});
    desk::registerCommand({.command = Text::BrowseExpenses,
                           .place = {Text::SumUp, 80},
                           .access = CommandAccess::Password,
                           .prelude = {.printKind = K::Report},
                           .handler = [](desk::CommandContext &) {
                               openPeriodWindow(Tov::kExpenseList, tt(Text::ExpenseList), QString());
                           }});
    desk::registerCommand({.command = Text::TrackGoodsMovement,
                           .place = {Text::SumUp, 100},
                           .access = CommandAccess::Password,
                           .prelude = {.printKind = K::Report},
                           .handler = [](desk::CommandContext &context) {
                               openGoodsList(ListMode::GoodsMovement, context.selectedWarehouse());
                           }});
    desk::registerCommand({.command = Text::TrackClientWork,
                           .place = {Text::SumUp, 110},
                           .access = CommandAccess::Password,
                           .prelude = {.printKind = K::Report},
                           .handler = [](desk::CommandContext &context) {
                               openGoodsList(ListMode::ClientMovement, context.selectedWarehouse());
                           }});
    desk::registerCommand({.command = Text::ListCreditors,
                           .place = {Text::SumUp, 120},
                           .access = CommandAccess::Password,
                           .prelude = {.printKind = K::Report},
                           .handler = [](desk::CommandContext &) {
                               openPeriodWindow(Tov::kCreditors, tt(Text::ListCreditors), QString());
                           }});
    desk::registerCommand({.command = Text::ListDebtors,
                           .place = {Text::SumUp, 130},
                           .access = CommandAccess::Password,
                           .prelude = {.printKind = K::Report},
                           .handler = [](desk::CommandContext &) {
                               openPeriodWindow(Tov::kDebtors, tt(Text::ListDebtors), QString());
                           }});
    desk::registerCommand({.command = Text::PurchaseAnalysis,
                           .place = {Text::SumUp, 140},
                           .access = CommandAccess::Password,
                           .prelude = {.worksInWarehouse = true},
                           .handler = purchaseAnalysisCommand});
    desk::registerCommand({.command = Text::ActivityAnalysis,
                           .place = {Text::SumUp, 160},
                           .access = CommandAccess::Password,
                           .prelude = {.printKind = K::Report},
                           .handler = [](desk::CommandContext &) { activityAnalysisCommand(); }});
    desk::registerCommand({.command = Text::CheckDatabase,
                           .place = {Text::SumUp, 170},
                           .access = CommandAccess::Password,
                           .prelude = {.printKind = K::Report},
                           .handler = [](desk::CommandContext &) { databaseCheckCommand(); }});
    registerListCommands();
}

} // namespace reports
