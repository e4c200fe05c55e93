#pragma once
// zelforw on the command line: the settlement of one invoice without a window.
#include "tools/common/commandline.h"

namespace zelforw {

// --batch --warehouse FILE --invoice NUMBER --date DD-MM-YYYY --supplier CODE
//         --basis CODE [--price 1|2|3] [--reward PERCENT]
tools::ToolDefinition forwarderTool();

} // namespace zelforw
