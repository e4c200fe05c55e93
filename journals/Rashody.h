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

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void reloadDescriptions();

    QComboBox *m_day, *m_month, *m_year, *m_description;
    QLineEdit *m_amount;
};

} // namespace journals
