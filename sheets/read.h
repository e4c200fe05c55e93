#pragma once
// Reading a table someone else made (a supplier's delivery or price list):
// CSV and XLSX into rows of cell texts. A file that cannot be read as a
// table at all gives its reason; what the cells mean is the caller's.
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QVector>

namespace sheets {

enum class Encoding {
    Detect,      // UTF-8 when the bytes are valid UTF-8 (a BOM is dropped), else Windows-1251
    Utf8,
    Windows1251,
};

struct ReadTable {
    // Every row of the sheet in order, row i being the file's row i + 1
    // (an empty row of the sheet stays an empty list), cells as their text.
    QVector<QStringList> rows;
    QString refusal; // non-empty: the file is no table we can read, and why
    bool ok() const { return refusal.isEmpty(); }
};

// CSV as RFC 4180 writes it: quoted cells may hold commas, quotes ("") and
// line breaks; CR LF, LF or CR end a row. The separator is the comma, or the
// semicolon when the first row holds more semicolons than commas outside
// quotes (what spreadsheets write in locales whose decimal mark is a comma).
ReadTable parseCsv(QByteArrayView bytes, Encoding encoding = Encoding::Detect);
// The text's encoding as Detect decides it.
Encoding detectEncoding(QByteArrayView bytes);

// An XLSX workbook's first sheet: the zip read with libarchive, the shared
// strings and the sheet with QXmlStreamReader. Numbers come as the workbook
// stores them ("12.5"), a formula's cell as its cached value.
ReadTable parseXlsx(QByteArrayView bytes);

// A file by its extension: .xlsx as a workbook, anything else as CSV.
ReadTable readTableFile(const QString &path, Encoding encoding = Encoding::Detect);

// The largest file the readers take (a table of goods is far smaller).
inline constexpr qint64 kLargestTable = 64 * 1024 * 1024;

} // namespace sheets
