// The CSV reader over any bytes, in every encoding: a table or a reason;
// what the writer's quoting makes of the rows reads back as the same rows.
#include "sheets/fuzz/fuzztable.h"
#include "sheets/write.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    for (const sheets::Encoding e : {sheets::Encoding::Detect, sheets::Encoding::Utf8, sheets::Encoding::Windows1251}) {
        const sheets::ReadTable table = sheets::parseCsv(bytes, e);
        fuzz::checkTable(table);
        if (!table.ok() || e != sheets::Encoding::Utf8)
            continue;
        QByteArray written;
        bool plain = true; // a row of one empty cell, a semicolon or a BOM do not come back as they were
        for (const QStringList &row : table.rows) {
            plain = plain && !(row.size() == 1 && row[0].isEmpty());
            for (const QString &cell : row)
                plain = plain && !cell.contains(u';') && !cell.contains(QChar(0xFFFD)) && !cell.startsWith(QChar(0xFEFF));
            written += sheets::csvRow(row);
        }
        if (!plain)
            continue;
        const sheets::ReadTable again = sheets::parseCsv(written, sheets::Encoding::Utf8);
        fuzz::check(again.ok() && again.rows == table.rows, "rows written back read as other rows");
    }
    return 0;
}
