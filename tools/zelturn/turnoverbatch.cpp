#include "tools/zelturn/turnoverbatch.h"

#include "platform/clock.h"
#include "tools/zelturn/turnover.h"

#include <QDir>

namespace zelturn {
namespace {

// The list line of a code given on the command line.
bool lineOption(tools::BatchRun &run, const QString &name, const QVector<CodedLine> &lines, const QString &file,
                CodedLine *line)
{
    const QString text = run.options.value(name);
    const qint64 code = tools::parseCode(text);
    for (const CodedLine &l : lines) {
        if (code > 0 && l.key == code) {
            *line = l;
            return true;
        }
    }
    run.err << QStringLiteral("zelturn: --%1: в %2 нет кода «%3»\n").arg(name, file, text);
    return false;
}

int runBatch(tools::BatchRun &run)
{
    CodedLine client;
    CodedLine goods;
    if (!lineOption(run, QStringLiteral("client"), clientLines(run.paths), store::fileName::clients, &client)
        || !lineOption(run, QStringLiteral("goods"), goodsLines(run.paths), store::fileName::catalogue, &goods))
        return tools::kExitUsage;
    run.out << QDir::toNativeSeparators(
                   writeTurnover(run.paths, client, goods, platform::now(),
                                 tools::tableFile(run)))
            << "\n";
    return tools::kExitOk;
}

} // namespace

tools::ToolDefinition turnoverTool()
{
    tools::ToolDefinition tool;
    tool.name = QStringLiteral("zelturn");
    tool.description = QStringLiteral(
        "Оборот товара с клиентом по складам: поступление от клиента и расход ему, оплаты и остатки.\n"
        "С --batch пишет kruvo.doc в папке фирмы.");
    tool.addOptions = [](QCommandLineParser &parser) {
        parser.addOption({QStringLiteral("client"), QStringLiteral("Код клиента."), QStringLiteral("CODE")});
        parser.addOption({QStringLiteral("goods"), QStringLiteral("Код товара."), QStringLiteral("CODE")});
        tools::addTableOption(parser);
    };
    tool.runBatch = runBatch;
    return tool;
}

} // namespace zelturn
