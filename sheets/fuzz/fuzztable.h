#pragma once
// Shared by the table readers' fuzz targets: what every reading must hold.
#include "sheets/candidates.h"
#include "sheets/read.h"

#include "store/fuzz/fuzzfile.h"

namespace fuzz {

// A refused table says why and holds no rows; a read one becomes candidate
// lines in which every row that holds something is a line or a bad row
// named with its number and a reason, in file order.
inline void checkTable(const sheets::ReadTable &table)
{
    if (!table.ok()) {
        check(table.rows.isEmpty(), "a refused table holds rows");
        check(table.refusal.kind != sheets::Unreadable::NotOpened, "bytes read as a file that did not open");
        return;
    }
    const sheets::Mapping mapping = sheets::guessMapping(table.rows.value(0));
    sheets::Mapping everything = mapping;
    everything[sheets::Field::Quantity] = 1;
    everything[sheets::Field::Price1] = 2;
    for (const sheets::Mapping &m : {mapping, everything}) {
        const sheets::Candidates c = sheets::candidateLines(table.rows, m);
        qsizetype filled = 0;
        for (qsizetype r = m.firstRow; r < table.rows.size(); ++r) {
            bool empty = true;
            for (const QString &cell : table.rows[r])
                empty = empty && cell.trimmed().isEmpty();
            filled += empty ? 0 : 1;
        }
        check(c.lines.size() + c.bad.size() == filled, "a row was neither a line nor a bad row");
        int last = 0;
        for (const sheets::BadRow &b : c.bad) {
            const bool figure = b.problem == sheets::RowProblem::NotANumber || b.problem == sheets::RowProblem::Negative;
            check(b.problem <= sheets::RowProblem::NoQuantity, "a reader's bad row with the import's reason");
            check(!figure || (!b.text.isEmpty() && m.has(b.field)), "a bad figure without its column and cell");
            check(b.row > last && b.row > m.firstRow && b.row <= table.rows.size(), "a bad row with a wrong number");
            last = b.row;
        }
        for (const sheets::CandidateLine &line : c.lines) {
            check(!line.name.isEmpty(), "a line without a name");
            check(line.quantity >= 0, "a line with a negative quantity");
        }
    }
}

} // namespace fuzz
