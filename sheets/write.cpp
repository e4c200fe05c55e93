#include "sheets/write.h"

#include "store/dates.h"
#include "store/error.h"
#include "store/files.h"
#include "store/numbers.h"

#include <QFileInfo>

#include <xlsxwriter.h>

namespace sheets {

QString cellText(const Cell &cell, Kind kind)
{
    switch (cell.holds) {
    case Cell::Holds::Blank:
        return {};
    case Cell::Holds::Text:
        return cell.text;
    case Cell::Holds::Date:
        return cell.date.toString(QStringLiteral("dd-MM-yyyy"));
    case Cell::Holds::Number:
        break;
    }
    if (kind == Kind::Money)
        return store::formatPattern(cell.number, u"#0.00");
    if (kind == Kind::Quantity)
        return store::trimTrailingPoint(store::formatPattern(cell.number, u"#0.###"));
    return store::decimalText(cell.number);
}

Cell fileDateCell(const QString &text)
{
    const QDate day = store::parseFileDate(text);
    return day.isValid() && store::fileDate(day) == text ? Cell::ofDate(day) : Cell::ofText(text);
}

int headerRow(const Table &table) { return int((table.period.isEmpty() ? 3 : 4) + table.notes.size()); }

namespace {

Kind kindOf(const Table &table, qsizetype column)
{
    return column < table.columns.size() ? table.columns[column].kind : Kind::Text;
}

// A CSV cell: numbers with "." and their kind's decimals, dates as
// yyyy-mm-dd (what every spreadsheet reads as a date).
QString csvCell(const Table &table, const Row &row, qsizetype column)
{
    const Cell &cell = row[column];
    if (cell.holds == Cell::Holds::Date)
        return cell.date.toString(Qt::ISODate);
    if (cell.holds == Cell::Holds::Number && kindOf(table, column) == Kind::Money)
        return store::formatPattern(cell.number, u"#0.00");
    if (cell.holds == Cell::Holds::Number && kindOf(table, column) == Kind::Quantity)
        return store::formatPattern(cell.number, u"#0.000");
    return cellText(cell, kindOf(table, column));
}

void putInPlace(const QString &path, QByteArrayView bytes)
{
    store::Rewrite rewrite(path, path + QStringLiteral(".tmp"));
    rewrite.writeRaw(bytes);
    rewrite.commit();
}

} // namespace

QByteArray csvRow(const QStringList &cells)
{
    QByteArray line;
    for (qsizetype i = 0; i < cells.size(); ++i) {
        if (i > 0)
            line += ',';
        const QString &c = cells[i];
        if (c.contains(u',') || c.contains(u'"') || c.contains(u'\n') || c.contains(u'\r')) {
            QString quoted = c;
            quoted.replace(u'"', QStringLiteral("\"\""));
            line += '"' + quoted.toUtf8() + '"';
        } else {
            line += c.toUtf8();
        }
    }
    return line + "\r\n";
}

QByteArray csvBytes(const Table &table)
{
    QByteArray bytes = csvRow({table.title});
    if (!table.period.isEmpty())
        bytes += csvRow({table.period});
    for (const QString &note : table.notes)
        bytes += csvRow({note});
    bytes += "\r\n";
    QStringList headings;
    for (const Column &c : table.columns)
        headings.append(c.heading);
    bytes += csvRow(headings);
    for (const QVector<Row> *part : {&table.rows, &table.totals}) {
        for (const Row &row : *part) {
            QStringList cells;
            for (qsizetype i = 0; i < row.size(); ++i)
                cells.append(csvCell(table, row, i));
            bytes += csvRow(cells);
        }
    }
    return bytes;
}

void writeCsv(const Table &table, const QString &path) { putInPlace(path, csvBytes(table)); }

namespace {

// A worksheet's name: at most 31 characters, none of []:*?/\.
QByteArray sheetName(const QString &title)
{
    QString name = title.trimmed();
    for (const QChar c : QStringLiteral("[]:*?/\\"))
        name.replace(c, u' ');
    name = name.left(31).trimmed();
    return (name.isEmpty() ? QStringLiteral("Лист1") : name).toUtf8();
}

QByteArray columnName(qsizetype column)
{
    char name[8] = {};
    lxw_col_to_name(name, lxw_col_t(column), 0);
    return name;
}

struct Workbook {
    lxw_workbook *book = nullptr;
    // Rows go to the file as they are written and strings stand inline: no
    // table of shared strings to build, and memory flat in the table's size
    // (the rows are written in order, as this mode needs).
    explicit Workbook(const QByteArray &file)
    {
        lxw_workbook_options options = {.constant_memory = LXW_TRUE, .tmpdir = nullptr, .use_zip64 = LXW_FALSE};
        book = workbook_new_opt(file.constData(), &options);
    }
    ~Workbook()
    {
        if (book)
            workbook_close(book); // only after a failure: the file is thrown away
    }
    lxw_error close()
    {
        const lxw_error status = workbook_close(book);
        book = nullptr;
        return status;
    }
};

// The workbook written at `made`, beside its target.
void writeWorkbook(const Table &table, const QString &path, const QString &made)
{
    Workbook workbook(QFile::encodeName(made));
    if (!workbook.book)
        throw store::StoreError(store::Fault::Write, path);
    lxw_workbook *book = workbook.book;
    lxw_worksheet *sheet = workbook_add_worksheet(book, sheetName(table.title).constData());
    lxw_format *bold = workbook_add_format(book);
    format_set_bold(bold);
    lxw_format *money = workbook_add_format(book);
    format_set_num_format(money, "0.00");
    lxw_format *quantity = workbook_add_format(book);
    format_set_num_format(quantity, "0.000");
    lxw_format *date = workbook_add_format(book);
    format_set_num_format(date, "dd.mm.yyyy");
    auto formatOf = [&](Kind kind) -> lxw_format * {
        return kind == Kind::Money ? money : kind == Kind::Quantity ? quantity : kind == Kind::Date ? date : nullptr;
    };

    worksheet_write_string(sheet, 0, 0, table.title.toUtf8().constData(), bold);
    lxw_row_t headRow = 1;
    if (!table.period.isEmpty())
        worksheet_write_string(sheet, headRow++, 0, table.period.toUtf8().constData(), nullptr);
    for (const QString &note : table.notes)
        worksheet_write_string(sheet, headRow++, 0, note.toUtf8().constData(), nullptr);
    const lxw_row_t header = lxw_row_t(headerRow(table) - 1);
    for (qsizetype c = 0; c < table.columns.size(); ++c) {
        worksheet_write_string(sheet, header, lxw_col_t(c), table.columns[c].heading.toUtf8().constData(), bold);
        const double width = table.columns[c].kind == Kind::Text ? 30 : 12;
        worksheet_set_column(sheet, lxw_col_t(c), lxw_col_t(c), width, nullptr);
    }
    const lxw_row_t firstRow = header + 1;
    const lxw_row_t lastRow = firstRow + lxw_row_t(table.rows.size()) - 1;
    lxw_row_t at = firstRow;
    for (const QVector<Row> *part : {&table.rows, &table.totals}) {
        for (const Row &row : *part) {
            for (qsizetype c = 0; c < row.size(); ++c) {
                const Cell &cell = row[c];
                const lxw_col_t col = lxw_col_t(c);
                lxw_format *format = formatOf(kindOf(table, c));
                switch (cell.holds) {
                case Cell::Holds::Blank:
                    break;
                case Cell::Holds::Text:
                    worksheet_write_string(sheet, at, col, cell.text.toUtf8().constData(), part == &table.totals ? bold : nullptr);
                    break;
                case Cell::Holds::Date: {
                    lxw_datetime day = {cell.date.year(), cell.date.month(), cell.date.day(), 0, 0, 0};
                    worksheet_write_datetime(sheet, at, col, &day, date);
                    break;
                }
                case Cell::Holds::Number:
                    if (cell.sumsColumn && !table.rows.isEmpty()) {
                        const QByteArray letters = columnName(c);
                        const QByteArray formula = "=SUM(" + letters + QByteArray::number(firstRow + 1) + ":" + letters
                            + QByteArray::number(lastRow + 1) + ")";
                        worksheet_write_formula_num(sheet, at, col, formula.constData(), format, cell.number);
                    } else {
                        worksheet_write_number(sheet, at, col, cell.number, format);
                    }
                    break;
                }
            }
            ++at;
        }
    }
    if (const lxw_error closed = workbook.close(); closed != LXW_NO_ERROR)
        throw store::StoreError(store::Fault::Write, path, QString::fromUtf8(lxw_strerror(closed)));
}

} // namespace

void writeXlsx(const Table &table, const QString &path)
{
    // The library writes its zip straight into the temporary of the durable
    // rewrite: a stale temporary or a name planted there goes first.
    const QString temporary = path + QStringLiteral(".tmp");
    store::deleteIfExists(temporary);
    try {
        writeWorkbook(table, path, temporary);
    } catch (...) {
        store::deleteIfExists(temporary);
        throw;
    }
    store::putWrittenInPlace(temporary, path);
}

void writeTable(const Table &table, const QString &path)
{
    if (QFileInfo(path).suffix().compare(u"xlsx", Qt::CaseInsensitive) == 0)
        writeXlsx(table, path);
    else
        writeCsv(table, path);
}

} // namespace sheets
