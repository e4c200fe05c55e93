#pragma once
// zelmaker on the command line: the report without a window.
#include "tools/common/commandline.h"

namespace zelmaker {

// --batch [--from DD-MM-YYYY] [--to DD-MM-YYYY] [--maker NAME]... [--client CODE]...
tools::ToolDefinition makerTool();

} // namespace zelmaker
