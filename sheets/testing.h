#pragma once
// Tests only: a report's printed text and its spreadsheets hold the same
// figures. Every row of the table (rows, then totals) stands in a line of
// the printed text, its cells in order as their kind prints them; the CSV
// and the workbook the table writes read back cell for cell to the table.
#include "sheets/candidates.h"
#include "sheets/read.h"
#include "sheets/write.h"
#include "store/numbers.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <functional>

namespace sheets::testing {

namespace detail {

inline QString rowText(const Row &row)
{
    QStringList cells;
    for (const Cell &c : row)
        cells.append(c.holds == Cell::Holds::Number ? store::decimalText(c.number)
                     : c.holds == Cell::Holds::Date ? c.date.toString(Qt::ISODate) : c.text);
    return cells.join(u" | ");
}

// A cell read back from a file: numbers compared as numbers, dates by their day number or text.
inline bool sameCell(const Cell &cell, const QString &read, bool workbook)
{
    switch (cell.holds) {
    case Cell::Holds::Blank:
        return read.isEmpty();
    case Cell::Holds::Text:
        return read == cell.text;
    case Cell::Holds::Number: {
        const std::optional<double> value = tableNumber(read);
        return value && std::abs(*value - cell.number) < 5e-7;
    }
    case Cell::Holds::Date:
        return workbook ? read.toLongLong() == QDate(1899, 12, 30).daysTo(cell.date)
                        : read == cell.date.toString(Qt::ISODate);
    }
    return false;
}

inline QString compareFile(const Table &t, const ReadTable &read, bool workbook)
{
    const QString kind = workbook ? QStringLiteral("xlsx") : QStringLiteral("csv");
    if (!read.ok())
        return kind + QStringLiteral(": unreadable (%1) row %2 %3").arg(int(read.refusal.kind)).arg(read.refusal.row).arg(read.refusal.detail);
    if (read.rows.value(0).value(0) != t.title)
        return kind + QStringLiteral(": the title is ") + read.rows.value(0).value(0);
    const qsizetype noteRow = t.period.isEmpty() ? 1 : 2;
    if (!t.period.isEmpty() && read.rows.value(1).value(0) != t.period)
        return kind + QStringLiteral(": the period is ") + read.rows.value(1).value(0);
    for (qsizetype n = 0; n < t.notes.size(); ++n)
        if (read.rows.value(noteRow + n).value(0) != t.notes[n])
            return kind + QStringLiteral(": note %1 is %2").arg(n + 1).arg(read.rows.value(noteRow + n).value(0));
    const int first = headerRow(t);
    for (qsizetype c = 0; c < t.columns.size(); ++c)
        if (read.rows.value(first - 1).value(c) != t.columns[c].heading)
            return kind + QStringLiteral(": heading %1 is %2").arg(c).arg(read.rows.value(first - 1).value(c));
    const QVector<Row> all = t.rows + t.totals;
    if (read.rows.size() != first + all.size())
        return kind + QStringLiteral(": %1 rows, not %2").arg(read.rows.size()).arg(first + all.size());
    for (qsizetype r = 0; r < all.size(); ++r)
        for (qsizetype c = 0; c < all[r].size(); ++c)
            if (!sameCell(all[r][c], read.rows[first + r].value(c), workbook))
                return kind + QStringLiteral(": row %1 column %2 reads «%3» for «%4»")
                                  .arg(r + 1).arg(c + 1).arg(read.rows[first + r].value(c), rowText(all[r]));
    return {};
}

} // namespace detail

// Empty when the file a program wrote (.xlsx or .csv) reads back cell for
// cell as the table; otherwise the first difference.
inline QString fileDiffers(const Table &t, const QString &path)
{
    const bool workbook = path.endsWith(QStringLiteral(".xlsx"), Qt::CaseInsensitive);
    return detail::compareFile(t, readTableFile(path), workbook);
}

// Empty when every row of a table file below its header row (1-based)
// stands in one of the printed lines, its cells that hold something in
// order; for a file whose table the test cannot make again.
inline QString rowsPrinted(const QString &path, int header, const QStringList &printed)
{
    const ReadTable read = readTableFile(path);
    if (!read.ok())
        return QStringLiteral("unreadable (%1) %2").arg(int(read.refusal.kind)).arg(read.refusal.detail);
    if (read.rows.size() <= header)
        return QStringLiteral("no rows below the header");
    for (qsizetype r = header; r < read.rows.size(); ++r) {
        const QStringList &cells = read.rows[r];
        const bool found = std::any_of(printed.cbegin(), printed.cend(), [&](const QString &line) {
            qsizetype at = 0;
            for (const QString &c : cells) {
                if (c.isEmpty())
                    continue;
                const qsizetype where = line.indexOf(c, at);
                if (where < 0)
                    return false;
                at = where + c.size();
            }
            return true;
        });
        if (!found)
            return QStringLiteral("no printed line holds row %1: %2").arg(r + 1).arg(cells.join(u" | "));
    }
    return {};
}

// A cell as the printed line of its row shows it; empty: not on that line
// (a section name printed as a heading above its rows).
using PrintedCell = std::function<QString(const Cell &, qsizetype column, Kind)>;
inline QString asItsKind(const Cell &cell, qsizetype, Kind kind) { return cellText(cell, kind); }

// Empty when the renderings agree; otherwise the first difference.
inline QString renderingsDiffer(const Table &t, const QStringList &printed, const PrintedCell &printedCell = asItsKind)
{
    for (const Row &row : t.rows + t.totals) {
        bool found = false;
        for (qsizetype i = 0; i < printed.size() && !found; ++i) {
            qsizetype at = 0;
            bool all = true;
            for (qsizetype c = 0; c < row.size() && all; ++c) {
                const QString text = row[c].isBlank() ? QString() : printedCell(row[c], c, c < t.columns.size() ? t.columns[c].kind : Kind::Text);
                if (text.isEmpty())
                    continue;
                const qsizetype where = printed[i].indexOf(text, at);
                all = where >= 0;
                at = where + text.size();
            }
            found = all;
        }
        if (!found)
            return QStringLiteral("no printed line holds the row: %1").arg(detail::rowText(row));
    }
    QTemporaryDir dir;
    const QString csv = QDir(dir.path()).filePath(QStringLiteral("t.csv"));
    const QString xlsx = QDir(dir.path()).filePath(QStringLiteral("t.xlsx"));
    writeTable(t, csv);
    writeTable(t, xlsx);
    if (const QString d = detail::compareFile(t, readTableFile(csv), false); !d.isEmpty())
        return d;
    QFile book(xlsx);
    if (!book.open(QIODevice::ReadOnly))
        return QStringLiteral("the workbook was not written");
    return detail::compareFile(t, parseXlsx(book.readAll()), true);
}

} // namespace sheets::testing
