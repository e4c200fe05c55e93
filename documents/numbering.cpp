#include "documents/numbering.h"

#include "store/numbers.h"

namespace documents {

QString numberBoxText(double number)
{
    // The second series is shown with a blank after its sign, as the
    // journal's number form puts one before a main-series number.
    if (number < 0)
        return QStringLiteral("- ") + store::numberItem(-number).mid(1);
    return store::numberItem(number);
}

double numberOfBox(QStringView boxText) { return store::parseNumber(boxText); }

QString DocumentNumber::shown() const { return typed.isNull() ? numberBoxText(value) : typed; }

double proposedNumber(const store::SeriesCounter &counter, QChar numberingMode)
{
    return numberingMode == u'-' ? store::nextSecondNumber(counter) : store::nextMainNumber(counter);
}

bool switchesSeries(DocumentKind kind, QChar numberingMode, bool editing)
{
    if (numberingMode != u'0' && numberingMode != u'-')
        return false;
    return kind == DocumentKind::Transfer || (kind == DocumentKind::Outgoing && !editing);
}

double switchedNumber(double current, const store::SeriesCounter &counter)
{
    return current < 0 ? store::nextMainNumber(counter) : store::nextSecondNumber(counter);
}

double incomingNumber(double typed, QDate date)
{
    if (typed != 0)
        return typed;
    return date.month() * 100 + date.day();
}

} // namespace documents
