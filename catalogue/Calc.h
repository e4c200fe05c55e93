#pragma once
// The markup calculator `Calc`: sets the goods card's purchase price and its
// three sale prices from percentages. It changes no file.
#include <QPointer>
#include <QWidget>
#include <array>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace catalogue {

class Ftowarinp;

class Calc : public QWidget
{
    Q_OBJECT
public:
    explicit Calc(Ftowarinp &card, QWidget *parent = nullptr);

    // Command1 "Пересчитать": the card's prices from the markups, then hidden.
    void recalculate();
    // Command3 "Какая сейчас": the markups the card's prices stand at.
    void showCurrentMarkups();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void leaveBox(QLineEdit *box);

    QPointer<Ftowarinp> m_card;
    QLineEdit *m_purchaseMarkup; // Text4
    std::array<QLineEdit *, 3> m_lists{}; // Text1..Text3
    QCheckBox *m_roundToWhole;     // Check1
    QPushButton *m_recalculate;    // Command1
    QPushButton *m_exit;           // Command2
    QPushButton *m_currentMarkups; // Command3 "Какая сейчас"
};

// Opens the calculator over the card (hidden at once while repricing).
Calc *showCalculator(Ftowarinp &card);

} // namespace catalogue
