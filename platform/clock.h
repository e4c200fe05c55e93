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

} // namespace platform
