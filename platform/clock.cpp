#include "platform/clock.h"

#include <cstdio>

namespace platform {
namespace {
QDateTime &fixedMoment()
{
    static QDateTime moment;
    return moment;
}

// Read once: the setting names the day of the whole run. A value that names
// no moment is said once on standard error and the real clock is used.
const QDateTime &settingMoment()
{
    static const QDateTime moment = [] {
        if (!qEnvironmentVariableIsSet(kTodaySetting))
            return QDateTime();
        const QString value = qEnvironmentVariable(kTodaySetting);
        const QDateTime parsed = momentOfSetting(value);
        if (!parsed.isValid())
            std::fprintf(stderr, "%s=%s names no date (yyyy-mm-dd or yyyy-mm-ddThh:mm:ss); the real clock is used\n",
                         kTodaySetting, qPrintable(value));
        return parsed;
    }();
    return moment;
}
} // namespace

QDateTime momentOfSetting(const QString &value)
{
    const QString text = value.trimmed();
    if (text.size() == 10) {
        const QDate date = QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
        return date.isValid() ? QDateTime(date, QTime(12, 0)) : QDateTime();
    }
    return QDateTime::fromString(text, QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
}

QDateTime now()
{
    if (const QDateTime &fixed = fixedMoment(); fixed.isValid())
        return fixed;
    if (const QDateTime &setting = settingMoment(); setting.isValid())
        return setting;
    return QDateTime::currentDateTime();
}

QDate today() { return now().date(); }
QTime timeOfDay() { return now().time(); }

void fixClock(const QDateTime &moment) { fixedMoment() = moment; }

} // namespace platform
