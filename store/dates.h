#pragma once
// Dates: files hold mm-dd-yyyy ("00-00-0000" is the empty date), windows and
// printouts show dd-mm-yyyy.
#include <QDate>
#include <QString>
#include <QStringView>

namespace store {

inline const QString kEmptyDate = QStringLiteral("00-00-0000");

QString fileDate(QDate date);   // mm-dd-yyyy
QString windowDate(QDate date); // dd-mm-yyyy
// Swaps the first two fields: mm-dd-yyyy <-> dd-mm-yyyy (the same operation
// both ways); a text not of that shape comes back unchanged.
QString swapDayMonth(QStringView date);
inline QString fileToWindow(QStringView date) { return swapDayMonth(date); }
inline QString windowToFile(QStringView date) { return swapDayMonth(date); }
// The same appended to `out` (long reports build their rows without temporaries).
void appendSwappedDayMonth(QString &out, QStringView date);

// The year of a file date: the text from position 7 on.
QString yearOf(QStringView fileDate);
// yyyymmdd as a number for comparing file dates; 0 for a text that is no date.
int dateKey(QStringView fileDate);
// yyyymmdd as text (the stock sort key).
QString dateKeyText(QStringView fileDate);
// A file date read into a QDate (invalid when it is no real date).
QDate parseFileDate(QStringView fileDate);

} // namespace store
