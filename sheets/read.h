#pragma once
// Reading a table someone else made (a supplier's delivery or price list):
// CSV and XLSX into rows of cell texts. A file that cannot be read as a
// table at all gives its reason as data (the program that shows it words
// it in the session's language); what the cells mean is the caller's.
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

// Why a file is no table we can read.
enum class Unreadable {
    None,
    TooLarge,         // larger than kLargestTable (file: named when the file was opened)
    NotOpened,        // file, detail: the system's reason
    QuoteNotClosed,   // row: the row whose quote runs to the end of the file
    NotZip,           // a workbook that is no zip archive
    DamagedZip,       // detail: libarchive's reason
    UnpackedTooLarge, // the workbook's parts unpack to more than kLargestTable
    NoSheet,
    DamagedStrings,   // detail: the XML reader's reason
    RowOutOfOrder,    // row: the sheet's row where it went wrong, as the ones below
    TooManyCells,
    ColumnOutside,
    NoSharedString,   // a cell naming a shared string the workbook lacks
    DamagedSheet,     // row, detail: the XML reader's reason
};

struct TableRefusal {
    Unreadable kind = Unreadable::None;
    QString file;
    int row = 0;
    QString detail;
};

struct ReadTable {
    // Every row of the sheet in order, row i being the file's row i + 1
    // (an empty row of the sheet stays an empty list), cells as their text.
    QVector<QStringList> rows;
    TableRefusal refusal; // a kind: the file is no table we can read, and why
    bool ok() const { return refusal.kind == Unreadable::None; }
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
