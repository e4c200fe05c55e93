#include "desk/period.h"

#include "desk/texttable.h"
#include "platform/dialogs.h"
#include "store/dates.h"
#include "store/rawrecords.h"

namespace desk {

QString periodPromptText(int language)
{
    QString prompt = text(language, Text::Specify) + text(language, Text::MonthOrDateFragment) + QStringLiteral(" :\n\n");
    for (int month = 1; month <= 12; ++month)
        prompt += QString::number(month) + QStringLiteral(" -  ") + text(language, monthName(month)) + u'\n';
    return prompt + QStringLiteral("\n0 -  ") + text(language, Text::WholePeriod);
}

QString periodPromptTitle(int language) { return text(language, Text::AdditionalQuestion); }

bool Period::contains(QStringView fileDate) const
{
    if (!fullDate.isEmpty())
        return fileDate == fullDate;
    if (month == u"00")
        return true;
    return fileDate.size() > 6 && fileDate.left(2) == month && fileDate.mid(6) == year;
}

bool Period::contains(QByteArrayView fileDate) const
{
    if (!fullDate.isEmpty())
        return store::sameAscii(fileDate, fullDate);
    if (month == u"00")
        return true;
    return fileDate.size() > 6 && store::sameAscii(fileDate.first(2), month)
        && store::sameAscii(fileDate.sliced(6), year);
}

PeriodAnswer readPeriodAnswer(QStringView typed, QStringView workingFileDate, int language)
{
    const QStringView answer = typed.trimmed();
    PeriodAnswer result;
    if (answer.isEmpty())
        return result;
    Period period;
    if (answer.size() > 2) {
        const QString fileDate = store::windowToFile(answer);
        if (!store::parseFileDate(fileDate).isValid()) {
            result.error = ownText(language, u"Такой даты нет: ", u"Такої дати немає: ", u"Такой даты няма: ")
                + answer.toString() + QStringLiteral(" (") + text(language, Text::Date) + QStringLiteral(" dd-mm-yyyy).");
            return result;
        }
        period.fullDate = fileDate;
    } else {
        bool isNumber = false;
        const int month = answer.toInt(&isNumber);
        if (!isNumber || month < 0 || month > 12) {
            result.error = ownText(language, u"Укажите номер месяца от 1 до 12, 0 за весь период или дату.",
                                   u"Вкажiть номер мiсяця вiд 1 до 12, 0 за весь перiод або дату.",
                                   u"Пакажыце нумар месяца ад 1 да 12, 0 за ўвесь перыяд або дату.");
            return result;
        }
        period.month = answer.size() == 1 ? u'0' + answer.toString() : answer.toString();
        period.year = store::yearOf(workingFileDate);
    }
    result.period = period;
    return result;
}

PeriodAnswer askPeriod(const QString &workingFileDate, int language, QWidget *parent)
{
    const platform::InputAnswer answer = platform::input(
        {periodPromptTitle(language), periodPromptText(language), store::fileToWindow(workingFileDate)}, parent);
    if (!answer.accepted)
        return {};
    return readPeriodAnswer(answer.text, workingFileDate, language);
}

} // namespace desk
