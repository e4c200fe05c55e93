#pragma once
// The rows of a supplier's table as candidate document lines: which column
// holds which figure (guessed from the header row, or as the operator says),
// each row read into a line or named with its reason. What a line means for
// the catalogue (a goods it matches, or a new one) is the document's.
#include "sheets/read.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <array>
#include <optional>

namespace sheets {

// The figures a table's column may hold; the program that shows them names
// them in the session's language.
enum class Field { Name, Maker, Unit, Quantity, Purchase, Price1, Price2, Price3, Vat };
inline constexpr int kFieldCount = 9;

struct Mapping {
    std::array<int, kFieldCount> columns{-1, -1, -1, -1, -1, -1, -1, -1, -1}; // 0-based; -1: none
    int firstRow = 1; // 0-based index of the first row of goods (after the header)
    int &operator[](Field f) { return columns[size_t(f)]; }
    int operator[](Field f) const { return columns[size_t(f)]; }
    bool has(Field f) const { return (*this)[f] >= 0; }
    friend bool operator==(const Mapping &, const Mapping &) = default;
};

// The columns guessed from a header row ("Наименование", "Производитель",
// "Ед.", "Кол-во", "Цена закупки", "Цена 1", "НДС" and the like); with no
// header recognised, the goods start at the first row.
Mapping guessMapping(const QStringList &header);
// The mapping as one settings line, and back (nullopt: not a mapping).
QString mappingText(const Mapping &mapping);
std::optional<Mapping> mappingOfText(QStringView text);

struct CandidateLine {
    int row = 0; // the row's number in the file, from 1
    QString name;
    QString maker;
    QString unit;
    double quantity = 0;
    std::optional<double> purchase;
    std::array<std::optional<double>, 3> prices;
    std::optional<double> vat;
};

// Why a row cannot become a line. The readers give the first four; the
// document's import the last two (what the catalogue or the stock lacks).
enum class RowProblem {
    NoName,
    NotANumber,     // field, text: the cell (its first 40 characters)
    Negative,       // field, text: the cell
    NoQuantity,
    NotInCatalogue, // text: the goods' name
    ShortInStock,   // text: the goods' name; held and wanted
};

struct BadRow {
    int row = 0; // from 1
    RowProblem problem = RowProblem::NoName;
    Field field = Field::Name;
    QString text;
    double held = 0;
    double wanted = 0;
};

struct Candidates {
    QVector<CandidateLine> lines;
    QVector<BadRow> bad;
};

// Every row from the mapping's first on: a line, or a bad row with its
// reason (an empty name, a text where a number stands, a negative quantity
// or price). Rows with nothing in them are passed over.
Candidates candidateLines(const QVector<QStringList> &rows, const Mapping &mapping);

// A figure as tables write it: "12.5", "12,5", "1 234,50" (blanks and
// no-break spaces between thousands); nullopt for any other text.
std::optional<double> tableNumber(QStringView text);

} // namespace sheets
