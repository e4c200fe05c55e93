#include "tools/zelmaker/makerbatch.h"

#include "platform/clock.h"
#include "store/namedlist.h"
#include "tools/zelmaker/makerreport.h"

#include <QDir>

namespace zelmaker {
namespace {

ComboDate comboDate(QDate date) { return {date.day(), date.month(), date.year()}; }

// A date option, or the date the window starts with.
bool dateOption(tools::BatchRun &run, const QString &name, QDate fallback, ComboDate *date)
{
    if (!run.options.isSet(name)) {
        *date = comboDate(fallback);
        return true;
    }
    const QDate typed = tools::parseWindowDate(run.options.value(name));
    if (!typed.isValid()) {
        run.err << QStringLiteral("zelmaker: --%1: нужна дата ДД-ММ-ГГГГ, а не «%2»\n").arg(name, run.options.value(name));
        return false;
    }
    *date = comboDate(typed);
    return true;
}

// The named manufacturers, each of them in the list; all when none is named.
bool makersOption(tools::BatchRun &run, const QVector<CatalogueGoods> &catalogue, MakerRequest *request)
{
    const QStringList listed = manufacturerList(catalogue);
    const QStringList named = run.options.values(QStringLiteral("maker"));
    if (named.isEmpty()) {
        request->makers = listed;
        return true;
    }
    for (const QString &maker : named) {
        if (!listed.contains(maker)) {
            run.err << QStringLiteral("zelmaker: в каталоге нет производителя «%1»\n").arg(maker);
            return false;
        }
        if (!request->makers.contains(maker))
            request->makers << maker;
    }
    return true;
}

// The named clients by code, each of them in klient.vrd; all when none is named.
bool clientsOption(tools::BatchRun &run, const QVector<store::NamedEntry> &clients, MakerRequest *request)
{
    const QVector<ClientLine> listed = clientList(clients);
    const QStringList named = run.options.values(QStringLiteral("client"));
    if (named.isEmpty()) {
        for (const ClientLine &line : listed)
            request->clients << *line.key;
        return true;
    }
    for (const QString &text : named) {
        const qint64 code = tools::parseCode(text);
        const auto line = std::find_if(listed.begin(), listed.end(),
                                       [&](const ClientLine &l) { return code > 0 && l.key == code; });
        if (line == listed.end()) {
            run.err << QStringLiteral("zelmaker: в %1 нет клиента с кодом «%2»\n").arg(store::fileName::clients, text);
            return false;
        }
        if (!request->clients.contains(code))
            request->clients << code;
    }
    return true;
}

int runBatch(tools::BatchRun &run)
{
    const QDate today = platform::today();
    MakerRequest request;
    if (!dateOption(run, QStringLiteral("from"), QDate(today.year(), 1, 1), &request.from)
        || !dateOption(run, QStringLiteral("to"), today, &request.to))
        return tools::kExitUsage;
    // The catalogue and the clients are read once, for the options and the report.
    MakerSources sources;
    sources.goods = readCatalogueGoods(run.paths);
    if (!makersOption(run, sources.goods, &request))
        return tools::kExitUsage;
    sources.clients = readClients(run.paths);
    if (!clientsOption(run, sources.clients, &request))
        return tools::kExitUsage;
    const QString path = writeMakerReport(run.paths, sources, request, tools::tableFile(run));
    if (path.isEmpty()) {
        run.err << QStringLiteral("zelmaker: конечная дата раньше начальной; отчет не составлен\n");
        return tools::kExitUsage;
    }
    run.out << QDir::toNativeSeparators(path) << "\n";
    return tools::kExitOk;
}

} // namespace

tools::ToolDefinition makerTool()
{
    tools::ToolDefinition tool;
    tool.name = QStringLiteral("zelmaker");
    tool.description = QStringLiteral(
        "Прибыль от реализации товаров по странам или фирмам производителям.\n"
        "С --batch пишет report.doc в папке фирмы: все производители и все покупатели, "
        "если не названы; один --maker дает заголовок отчета по одной фирме.");
    tool.addOptions = [](QCommandLineParser &parser) {
        parser.addOption({QStringLiteral("from"),
                          QStringLiteral("Начальная дата (по умолчанию 1 января текущего года)."),
                          QStringLiteral("DD-MM-YYYY")});
        parser.addOption({QStringLiteral("to"), QStringLiteral("Конечная дата (по умолчанию сегодня)."),
                          QStringLiteral("DD-MM-YYYY")});
        parser.addOption({QStringLiteral("maker"),
                          QStringLiteral("Производитель (строка каталога); можно несколько раз."),
                          QStringLiteral("NAME")});
        parser.addOption({QStringLiteral("client"), QStringLiteral("Код покупателя; можно несколько раз."),
                          QStringLiteral("CODE")});
        tools::addTableOption(parser);
    };
    tool.runBatch = runBatch;
    return tool;
}

} // namespace zelmaker
