#pragma once
// The window `Price`: which of the three sale price lists the program works
// with. The command list opens it, and so do the commands that start an
// outgoing invoice or a transfer, which go on once a list is chosen.
#include <QWidget>
#include <array>
#include <functional>

class QPushButton;

namespace catalogue {

class Price : public QWidget
{
    Q_OBJECT
public:
    explicit Price(QWidget *parent = nullptr);

    // Marks box k (0..2) alone and moves the focus to "Ok".
    void mark(int k);
    int marked() const { return m_marked; }
    // "Ok": the marked number becomes the current price list, then what
    // the opener asked for runs and the window hides.
    void accept();
    void setAfterChoice(std::function<void()> next) { m_next = std::move(next); }

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::array<QPushButton *, 3> m_boxes{};
    QPushButton *m_ok;
    int m_marked = 0;
    std::function<void()> m_next;
};

// Shows the choice; `next` runs after "Ok" (the invoice or transfer window).
Price *showPriceChoice(std::function<void()> next = {});
// Hides the choice and forgets what it was to open (a transfer closing).
void closePriceChoice();

} // namespace catalogue
