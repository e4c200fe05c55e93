#pragma once
// The window `Rashody` ("Добавить в расходы"): an expense's date,
// description and amount written to rashod.vrd; closing it keeps the file
// in date order.
#include <QWidget>

class QComboBox;
class QLineEdit;

namespace journals {

class Rashody : public QWidget
{
    Q_OBJECT
public:
    explicit Rashody(QWidget *parent = nullptr);
    // Command2: the expense of the boxes appended (nothing for an empty or zero one).
    void add();
    // Command3: the file put in date order, then the expense list of a
    // period asked for in the period window.
    void showExpenseList();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void reloadDescriptions();
    void sortFile();

    QComboBox *m_day, *m_month, *m_year, *m_description;
    QLineEdit *m_amount;
};

} // namespace journals
