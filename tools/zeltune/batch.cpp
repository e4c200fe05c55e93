#include "tools/zeltune/batch.h"

#include "store/dates.h"
#include "tools/zeltune/optimizer.h"

namespace zeltune {
namespace {

const QString kSettle = QStringLiteral("settle-until");
const QString kBalance = QStringLiteral("balance");
const QString kRenumber = QStringLiteral("renumber");

// The operations of the options, or an error text.
std::optional<Operations> operationsOf(const QCommandLineParser &options, QString *error)
{
    Operations ops;
    if (options.isSet(kSettle)) {
        const QDate date = tools::parseWindowDate(options.value(kSettle));
        if (!date.isValid()) {
            *error = QStringLiteral("--settle-until ждет дату ДД-ММ-ГГГГ: %1").arg(options.value(kSettle));
            return std::nullopt;
        }
        ops.settleUntil = settlementKey(date.day(), date.month(), date.year());
    }
    if (options.isSet(kBalance)) {
        const QStringList codes = options.value(kBalance).split(u',');
        const qint64 supplier = codes.size() == 2 ? tools::parseCode(codes[0]) : 0;
        const qint64 basis = codes.size() == 2 ? tools::parseCode(codes[1]) : 0;
        if (supplier <= 0 || basis <= 0) {
            *error = QStringLiteral("--balance ждет два кода через запятую (поставщик,основание): %1")
                         .arg(options.value(kBalance));
            return std::nullopt;
        }
        ops.balance = Balance{supplier, basis};
    }
    ops.renumber = options.isSet(kRenumber);
    return ops;
}

} // namespace

sheets::Table stepsTable(const Result &result, QDate today)
{
    sheets::Table t;
    t.title = QStringLiteral("Оптимизация базы данных");
    t.period = store::windowDate(today);
    t.columns = {{QStringLiteral("Операция"), sheets::Kind::Text},
                 {QStringLiteral("Файл"), sheets::Kind::Text},
                 {QStringLiteral("Что"), sheets::Kind::Text},
                 {QStringLiteral("Количество"), sheets::Kind::Text}};
    for (const Step &step : result.steps)
        t.rows << sheets::Row{sheets::Cell::ofText(step.operation),
                              step.file.isEmpty() ? sheets::Cell::blank() : sheets::Cell::ofText(step.file),
                              step.counted.isEmpty() ? sheets::Cell::blank() : sheets::Cell::ofText(step.counted),
                              step.count ? sheets::Cell::ofNumber(double(*step.count)) : sheets::Cell::blank()};
    return t;
}

tools::ToolDefinition zeltuneTool(const std::function<QDate()> &today)
{
    tools::ToolDefinition tool;
    tool.name = QStringLiteral("zeltune");
    tool.description = QStringLiteral(
        "Оптимизатор базы данных. С --batch выполняет отмеченные опциями операции в порядке:\n"
        "остатки (--balance), погашение (--settle-until), переиндексация (--renumber);\n"
        "без них ничего не меняет и говорит об этом. Перед изменениями копирует файлы\n"
        "в vorna/zeltune-backup/.\n"
        "Код выхода: 0 - выполнено, 1 - отказ, файлы не изменены, 3 - сбой по ходу работы\n"
        "(копии файлов до изменения в vorna/zeltune-backup/).");
    tool.addOptions = [](QCommandLineParser &parser) {
        parser.addOption({kSettle, QStringLiteral("\"Погасить\" все накладные включительно по этот день."),
                          QStringLiteral("ДД-ММ-ГГГГ")});
        parser.addOption({kBalance,
                          QStringLiteral("Удалить все накладные и оформить товарные остатки накладной "
                                         "от поставщика с этим кодом по основанию с этим кодом."),
                          QStringLiteral("ПОСТАВЩИК,ОСНОВАНИЕ")});
        parser.addOption({kRenumber, QStringLiteral("Произвести переиндексацию кодов товаров, клиентов и оснований.")});
        tools::addTableOption(parser);
    };
    tool.runBatch = [today](tools::BatchRun &run) {
        QString error;
        const std::optional<Operations> ops = operationsOf(run.options, &error);
        if (!ops) {
            run.err << "zeltune: " << error << '\n';
            return tools::kExitUsage;
        }
        const Result result = runOptimizer(run.paths, *ops, today());
        if (result.state == Result::State::NothingMarked)
            run.out << kNothingMarked << '\n';
        for (const QString &line : result.report)
            run.out << line << '\n';
        tools::writeTableOption(run, stepsTable(result, today()));
        if (!result.message.isEmpty())
            run.err << "zeltune: " << result.title << ' ' << result.message.trimmed() << '\n';
        return exitCode(result);
    };
    return tool;
}

} // namespace zeltune
