#pragma once
// The period window Tov: start and end date of a report, and the report its
// tag names, composed into the print preview.
#include "reports/reportkit.h"
#include "sheets/table.h"

#include <QString>
#include <QWidget>
#include <array>

class QComboBox;
class QPushButton;

namespace reports {

class Tov : public QWidget
{
    Q_OBJECT
public:
    // The tags its openers give it.
    static inline const QString kGoodsReport = QStringLiteral("Составить товарный отчет");
    static inline const QString kExpenseList = QStringLiteral("Список расходов");
    static inline const QString kDebtors = QStringLiteral("Список дебиторов");
    static inline const QString kCreditors = QStringLiteral("Список кредиторов");
    static inline const QString kClientMovement = QStringLiteral("Движение клиента");
    static inline const QString kGoodsMovement = QStringLiteral("Движение товара");

    // tag: the report; warehouse: the selected warehouse (goods report);
    // code: the client or goods of a movement report; otherList: whether
    // the debtors list may offer the creditors list after it (and back).
    Tov(const QString &tag, const QString &warehouse, qint64 code = 0, bool otherList = true,
        QWidget *parent = nullptr);

    // Sets the boxes (months 1..12; a year that is not in its box is added).
    void setPeriod(int startDay, int startMonth, int startYear, int endDay, int endMonth, int endYear);
    // "Составить отчет": the report of the tag, or nothing when the start
    // lies after the end; the window closes either way.
    void makeReport();

private:
    void selectYear(QComboBox *box, int year);
    QStringList compose(const ReportSession &s, const Period &p);
    sheets::Table m_table; // the typed rows of the report composed, when it has them

    QString m_tag;
    QString m_warehouse;
    qint64 m_code = 0;
    bool m_otherList = true;
    std::array<QComboBox *, 6> m_boxes{};
};

// Opens the period window for a report of the command list.
void openPeriodWindow(const QString &tag, const QString &caption, const QString &warehouse, qint64 code = 0,
                      bool otherList = true);

// The earliest year of a date in the journal or a stock file (this year
// when there is none).
int earliestYear(const ReportSession &session);

} // namespace reports
