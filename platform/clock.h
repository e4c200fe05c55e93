#pragma once
// The one clock of every program: "today" and "now" come from here so that
// tests can fix the date and time.
#include <QDate>
#include <QDateTime>
#include <QTime>

namespace platform {

QDateTime now();
QDate today();
QTime timeOfDay();

// Fixes the clock at a moment (tests); an invalid value gives the real clock back.
void fixClock(const QDateTime &moment);

// The environment setting that fixes the clock of a whole program (the
// programs a script test runs): VORNA_TODAY=yyyy-mm-dd or
// yyyy-mm-ddThh:mm:ss. A moment fixed with fixClock comes first.
inline constexpr char kTodaySetting[] = "VORNA_TODAY";

// The moment a VORNA_TODAY value names; invalid when it names none.
QDateTime momentOfSetting(const QString &value);

} // namespace platform
