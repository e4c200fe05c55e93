#pragma once
// The price tag `cennik`: a resizable card with a heading, the goods name,
// the price, the date and the firm name, every box and font scaled with the
// window; F5 keeps the heading and the size in cennik.vrd and prints the
// card's image, Esc closes it.
#include <QWidget>

class QLineEdit;
class QTextEdit;

namespace catalogue {

class cennik : public QWidget
{
    Q_OBJECT
public:
    explicit cennik(QWidget *parent = nullptr);

    // What the warehouse goods list fills in: the name (cut before its
    // first "("), the price as the money format shows it, the firm and today.
    void fill(const QString &goodsName, const QString &price, const QString &firmName, const QString &date);
    // F5: the settings written, then the card printed.
    void printCard();
    // The window's size in twips (15 a pixel).
    int widthTwips() const;
    int heightTwips() const;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void place();
    QLineEdit *m_heading, *m_price, *m_date;
    QTextEdit *m_name, *m_firm;
};

} // namespace catalogue
