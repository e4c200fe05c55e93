#pragma once
// zeltune on the command line: --batch runs the operations its options mark,
// in the window's order; with none marked it changes nothing.
#include "tools/common/commandline.h"

#include <QDate>

namespace zeltune {

// What a run with no operation marked prints.
inline const QString kNothingMarked =
    QStringLiteral("Ни одна операция не отмечена (--balance, --settle-until, --renumber): файлы не изменены.");

// `today` dates the balance receipts (the clock of the program).
tools::ToolDefinition zeltuneTool(const std::function<QDate()> &today);

} // namespace zeltune
