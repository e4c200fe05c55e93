#include "tools/zeltest/batch.h"

namespace zeltest {

sheets::Table logTable(const TestRun &run)
{
    sheets::Table t;
    t.title = QStringLiteral("Тест базы данных");
    t.period = store::fileName::databaseTestLog;
    t.columns = {{QStringLiteral("Строка"), sheets::Kind::Text}, {QStringLiteral("Запись"), sheets::Kind::Text}};
    for (qsizetype i = 0; i < run.log.size(); ++i)
        if (!run.log[i].trimmed().isEmpty())
            t.rows << sheets::Row{sheets::Cell::ofNumber(double(i + 1)), sheets::Cell::ofText(run.log[i])};
    return t;
}

tools::ToolDefinition zeltestTool(const FontResolver &fonts)
{
    tools::ToolDefinition tool;
    tool.name = QStringLiteral("zeltest");
    tool.description = QStringLiteral(
        "Тест базы данных: проверяет все файлы данных фирмы, исправляет двойные записи\n"
        "%1 и потерянные коды, пишет протокол %2.\n"
        "С --batch протокол выводится на стандартный вывод; код выхода 0 - тест пройден\n"
        "(предупреждения допустимы), 1 - тест закончился ошибкой, 2 - файл поврежден и\n"
        "не читается (в протоколе указаны файл и строка).")
                           .arg(store::fileName::clientDetails, store::fileName::databaseTestLog);
    tool.addOptions = [](QCommandLineParser &parser) { tools::addTableOption(parser); };
    tool.recoversItself = true; // the test finishes an interrupted change and logs it
    tool.runBatch = [fonts](tools::BatchRun &run) {
        const TestRun result = runDatabaseTest(run.paths, fonts);
        for (const QString &line : result.log)
            run.out << line << '\n';
        tools::writeTableOption(run, logTable(result));
        // A test whose log did not reach the disk did not finish.
        if (!result.logWriteError.isEmpty()) {
            run.err << "zeltest: " << result.logWriteError << '\n';
            return std::max(exitCode(result.outcome), tools::kExitFailed);
        }
        return exitCode(result.outcome);
    };
    return tool;
}

} // namespace zeltest
