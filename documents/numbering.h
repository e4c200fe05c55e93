#pragma once
// Document numbers: the proposal and the series switch of outgoing
// invoices and transfers from the SeriesCounter, the number box's form, and
// the incoming invoice's number of the day.
#include "documents/documentmodel.h"
#include "store/journal.h"

#include <QDate>
#include <QString>

namespace documents {

// The number box's form of a number: " 13" in the main series, "- 6" in
// the second one.
QString numberBoxText(double number);
// The number of a number box (" 13" -> 13, "- 6" -> -6).
double numberOfBox(QStringView boxText);

// The number proposed when an outgoing invoice or a transfer opens: the next
// second-series number in numbering mode "-", else the next main one.
double proposedNumber(const store::SeriesCounter &counter, QChar numberingMode);
// A click on the number box: whether it switches series (numbering modes
// "0" and "-"; an outgoing invoice not while it is edited, a transfer always).
bool switchesSeries(DocumentKind kind, QChar numberingMode, bool editing);
// The number after the switch: a negative number becomes the next main
// number, any other the next second-series number.
double switchedNumber(double current, const store::SeriesCounter &counter);

// An incoming invoice's number: a typed 0 becomes the month and day of
// the document date written together (11 December -> 1211).
double incomingNumber(double typed, QDate date);

} // namespace documents
