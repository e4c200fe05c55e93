#include "tools/zeltest/batch.h"

namespace zeltest {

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
    tool.recoversItself = true; // the test finishes an interrupted change and logs it
    tool.runBatch = [fonts](tools::BatchRun &run) {
        const TestRun result = runDatabaseTest(run.paths, fonts);
        for (const QString &line : result.log)
            run.out << line << '\n';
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
