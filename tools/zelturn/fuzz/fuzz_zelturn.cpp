// The turnover report over a firm with one damaged file: the client and
// goods lists, the journal lines and the lots of the pair in every stock file.
#include "tools/common/fuzz/toolfuzz.h"
#include "tools/zelturn/turnoverbatch.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const tools::ToolDefinition tool = zelturn::turnoverTool();
    fuzz::ToolRun run = fuzz::prepare(data, size);
    fuzz::runTool(run, tool, {QStringLiteral("--client"), QStringLiteral("1"), QStringLiteral("--goods"), QStringLiteral("21")});
    fuzz::checkRun(run, fuzz::Writes::Never, fuzz::Faults::Shape);
    return 0;
}
