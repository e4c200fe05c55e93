#pragma once
// zeltest on the command line: --batch runs the whole test, prints the log
// and exits 0 (finished, warnings allowed), 1 (ended on an error) or 2 (a
// damaged file).
#include "tools/common/commandline.h"
#include "tools/zeltest/databasetest.h"

namespace zeltest {

// The log as a table (--table FILE): each line that says something with its
// line number in the log file.
sheets::Table logTable(const TestRun &run);

tools::ToolDefinition zeltestTool(const FontResolver &fonts);

} // namespace zeltest
