// The inventory over a firm with one damaged file: the remainders of both
// stock files counted against the catalogue, the firm name of vorna.cnf.
#include "tools/common/fuzz/toolfuzz.h"
#include "tools/zelcount/inventorybatch.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const tools::ToolDefinition tool = zelcount::inventoryTool();
    fuzz::ToolRun run = fuzz::prepare(data, size);
    fuzz::runTool(run, tool, {QStringLiteral("--warehouse"), QStringLiteral("Магазин.2"), QStringLiteral("--warehouse"),
                              QStringLiteral("Основной.1"), QStringLiteral("--price"), QStringLiteral("purchase,1")});
    fuzz::checkRun(run, fuzz::Writes::Never, fuzz::Faults::Shape);
    return 0;
}
