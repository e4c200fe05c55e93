#pragma once
// zelcount on the command line: the inventory sheet without a window.
#include "tools/common/commandline.h"

namespace zelcount {

// --batch --warehouse FILE [--warehouse FILE]... [--price purchase,1,2,3]
tools::ToolDefinition inventoryTool();

} // namespace zelcount
