#pragma once
// A report or list as typed rows: its title and period, its columns with
// their kind, its rows and its totals. The printed text of a report and its
// spreadsheet are both made from one Table, so their figures cannot differ.
#include "store/money.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>

namespace sheets {

enum class Kind {
    Text,
    Money,    // two decimals
    Quantity, // three decimals
    Date,
};

struct Column {
    QString heading;
    Kind kind = Kind::Text;
};

// One cell; a blank cell holds nothing in any kind.
struct Cell {
    enum class Holds { Blank, Text, Number, Date };
    Holds holds = Holds::Blank;
    QString text;
    double number = 0; // money: the exact amount's value; quantity: as read
    QDate date;
    // A total that is the sum of its column's rows: a formula in a workbook.
    bool sumsColumn = false;

    static Cell blank() { return {}; }
    static Cell ofText(const QString &text) { return {Holds::Text, text}; }
    static Cell ofMoney(store::Money amount) { return {Holds::Number, {}, amount.value()}; }
    static Cell ofNumber(double value) { return {Holds::Number, {}, value}; }
    static Cell ofDate(const QDate &day) { return {Holds::Date, {}, 0, day}; }
    static Cell columnSum(double value) { return {Holds::Number, {}, value, {}, true}; }
    bool isBlank() const { return holds == Holds::Blank; }
};

using Row = QVector<Cell>;

struct Table {
    QString title;  // the report's name
    QString period; // "с 01-01-2025 по 31-12-2025", or empty
    // Lines under the title and the period, one a row: a document's parties,
    // warehouse and basis ("Кому : Альфа"), or nothing.
    QStringList notes;
    QVector<Column> columns;
    QVector<Row> rows;
    QVector<Row> totals; // below the rows, as the report prints them
    bool isEmpty() const { return columns.isEmpty(); }
};

// A cell as text in the column's kind: money with two decimals, quantities
// with up to three (no trailing zeros), dates dd-mm-yyyy ("12.50", "3.5",
// "05-01-2026"). The CSV holds these texts; printed reports compare with them.
QString cellText(const Cell &cell, Kind kind);

} // namespace sheets
