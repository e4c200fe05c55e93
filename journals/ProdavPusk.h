#pragma once
// The window `ProdavPusk` ("Анализ товара по объемам продаж и прибыли"):
// the period, the order and the zero positions of the sales report of the
// warehouse selected in the main window, written to prodav.doc and shown.
#include "desk/textids.h"
#include "journals/salesreport.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QPushButton;

namespace journals {

class ProdavPusk : public QWidget
{
    Q_OBJECT
public:
    explicit ProdavPusk(const QString &warehouseFile, QWidget *parent = nullptr);
    // The choices as the boxes hold them.
    SalesChoice choice() const;
    // Command1: the question of Text::AddTransfersToReportQuestion, the report, prodav.doc shown.
    // False when no report was made (no warehouse with a ".", a failure).
    bool makeReport();
    // The rows of the report last made, for Command3 "В таблицу" (empty before one).
    const sheets::Table &table() const { return m_table; }

private:
    QComboBox *combo(const char *name);
    QCheckBox *check(const char *name, desk::Text text);
    void exclusive(QCheckBox *set);

    QString m_warehouse;
    QComboBox *m_day[2], *m_month[2], *m_year[2];
    QCheckBox *m_zero, *m_byName, *m_byQuantity, *m_byProfit;
    QPushButton *m_toTable; // Command3
    sheets::Table m_table;
};

} // namespace journals
