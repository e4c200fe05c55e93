// The forwarder settlement over a firm with one damaged file: the lots of
// one invoice summed from a stock file, the reward percent.
#include "tools/common/fuzz/toolfuzz.h"
#include "tools/zelforw/forwarderbatch.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const tools::ToolDefinition tool = zelforw::forwarderTool();
    fuzz::ToolRun run = fuzz::prepare(data, size);
    fuzz::runTool(run, tool, {QStringLiteral("--warehouse"), QStringLiteral("Магазин.2"), QStringLiteral("--invoice"),
                              QStringLiteral("3280"), QStringLiteral("--date"), QStringLiteral("12-12-2023"),
                              QStringLiteral("--supplier"), QStringLiteral("1"), QStringLiteral("--basis"),
                              QStringLiteral("2")});
    fuzz::checkRun(run, fuzz::Writes::Never, fuzz::Faults::Shape);
    return 0;
}
