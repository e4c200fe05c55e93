// zelmaker's report over a firm with one damaged file: its own loops over
// the journal and the lots, and the lists it reads through the store.
#include "tools/common/fuzz/toolfuzz.h"
#include "tools/zelmaker/makerbatch.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const tools::ToolDefinition tool = zelmaker::makerTool();
    fuzz::ToolRun run = fuzz::prepare(data, size);
    fuzz::runTool(run, tool, {QStringLiteral("--from"), QStringLiteral("01-01-1990"), QStringLiteral("--to"),
                              QStringLiteral("31-12-2099")});
    fuzz::checkRun(run, fuzz::Writes::Never, fuzz::Faults::Shape);
    return 0;
}
