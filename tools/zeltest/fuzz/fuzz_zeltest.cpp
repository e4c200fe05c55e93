// The database test over a firm with one damaged file: the physical pass
// in the shape of each file's records, the checks of the items and the
// repairs that follow them.
#include "tools/common/fuzz/toolfuzz.h"
#include "tools/zeltest/batch.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Every font named prints as named: the machine's fonts are not the input.
    static const tools::ToolDefinition tool =
        zeltest::zeltestTool([](const QString &name) { return zeltest::FontUse{true, true, name}; });
    fuzz::ToolRun run = fuzz::prepare(data, size);
    fuzz::runTool(run, tool, {});
    fuzz::checkRun(run, fuzz::Writes::OnSoundData, fuzz::Faults::Shape);
    return 0;
}
