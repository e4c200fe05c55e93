// The optimizer over a firm with one damaged file: every check before a
// change (settlement and renumbering read every file they rewrite), and the
// rewrites themselves when the checks pass.
#include "tools/common/fuzz/toolfuzz.h"
#include "tools/zeltune/batch.h"
#include "tools/zeltune/optimizer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const tools::ToolDefinition tool = zeltune::zeltuneTool([] { return QDate(2026, 11, 12); });
    fuzz::ToolRun run = fuzz::prepare(data, size);
    fuzz::runTool(run, tool, {QStringLiteral("--settle-until"), QStringLiteral("31-12-2025"), QStringLiteral("--renumber")});
    if (run.code == 3) {
        std::fprintf(stderr, "%s\n", qPrintable(run.told));
        fuzz::fail("the optimizer failed after it had changed files");
    }
    fuzz::checkRun(run, fuzz::Writes::OnSoundData, fuzz::Faults::Values);
    return 0;
}
