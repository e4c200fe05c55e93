#pragma once
// PeriodPrompt: the question for a month of the working year, the whole
// period or one day that every journal listing asks, and the date test of
// its answer.
#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <optional>

class QWidget;

namespace desk {

// The question's text and title (Text::AdditionalQuestion); the proposed answer is the
// working date as dd-mm-yyyy.
QString periodPromptText(int language);
QString periodPromptTitle(int language);

struct Period {
    QString fullDate; // mm-dd-yyyy when a day was asked
    QString month;    // "01".."12", or "00" for the whole period (all years)
    QString year;     // of the working date, with a month
    bool all() const { return fullDate.isEmpty() && month == u"00"; }
    // The date test of a record's date (mm-dd-yyyy).
    bool contains(QStringView fileDate) const;
    bool contains(QByteArrayView fileDate) const; // a raw record's item
};

struct PeriodAnswer {
    std::optional<Period> period; // empty for a cancelled or refused answer
    QString error;                // what to tell the operator when refused
};

// An answer of one or two characters is a month number (0 for the whole
// period) of the working date's year; a longer one is a date dd-mm-yyyy.
// A month beyond 12 and a date that does not exist are refused with a
// message; an empty answer (cancel) gives neither period nor message.
PeriodAnswer readPeriodAnswer(QStringView answer, QStringView workingFileDate, int language);

// The question asked over `parent` with the working date proposed, and its
// answer read; a cancelled question gives neither period nor message.
PeriodAnswer askPeriod(const QString &workingFileDate, int language, QWidget *parent = nullptr);

} // namespace desk
