#pragma once
// zelturn on the command line: kruvo.doc without a window.
#include "tools/common/commandline.h"

namespace zelturn {

// --batch --client CODE --goods CODE
tools::ToolDefinition turnoverTool();

} // namespace zelturn
