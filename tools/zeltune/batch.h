#pragma once
// zeltune on the command line: --batch runs the operations its options mark,
// in the window's order; with none marked it changes nothing.
#include "tools/common/commandline.h"
#include "tools/zeltune/optimizer.h"

#include <QDate>

namespace zeltune {

// What a run with no operation marked prints.
inline const QString kNothingMarked =
    QStringLiteral("Ни одна операция не отмечена (--balance, --settle-until, --renumber): файлы не изменены.");

// What a run did as a table (--table FILE): each step with its file and its count.
sheets::Table stepsTable(const Result &result, QDate today);

// `today` dates the balance receipts (the clock of the program).
tools::ToolDefinition zeltuneTool(const std::function<QDate()> &today);

} // namespace zeltune
