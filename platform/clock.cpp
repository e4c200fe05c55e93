#include "platform/clock.h"

namespace platform {
namespace {
QDateTime &fixedMoment()
{
    static QDateTime moment;
    return moment;
}
} // namespace

QDateTime now()
{
    const QDateTime &fixed = fixedMoment();
    return fixed.isValid() ? fixed : QDateTime::currentDateTime();
}

QDate today() { return now().date(); }
QTime timeOfDay() { return now().time(); }

void fixClock(const QDateTime &moment) { fixedMoment() = moment; }

} // namespace platform
