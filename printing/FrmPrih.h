#pragma once
// The cash receipt order `FrmPrih` ("ПРИХОДНЫЙ КАССОВЫЙ ОРДЕР"): an editable
// picture of the order with its tear-off receipt, laid out in twips at the
// screen's size and printed as an image of the window (F5). The command
// list opens it empty; the documents open it minimized and fill it.
#include "printing/Sumprop.h"

#include <QMap>
#include <QWidget>

class QLineEdit;
class QPlainTextEdit;

namespace printing {

// What a document hands the order.
struct CashReceiptFill {
    QString firmName;       // both firm fields
    QString date;           // Text17, dd-mm-yyyy
    QString documentNumber; // in number form (" 13", "-2"), after the three reasons: "<number> от <documentDate>"
    QString documentDate;   // dd-mm-yyyy
    QString headingDate;    // Text4, the dated heading line (" г." is appended)
    QString amount;         // Text7
    AmountInWords words;    // Text21 and Text13: the three parts joined by blanks
    QString vatAmount;      // when not empty: a blank, "В том числе НДС", ":" and this after the words
    QString clientText;     // the payer: the part before the first comma
};

// The words of the amount fields.
QString cashReceiptWords(const AmountInWords &words, const QString &vatAmount);
// The payer of a document's client text: the part before its first comma.
QString payerOfClient(const QString &clientText);

class FrmPrih : public QWidget
{
    Q_OBJECT
public:
    explicit FrmPrih(QWidget *parent = nullptr);

    void setFirmName(const QString &firmName);
    void fill(const CashReceiptFill &values);
    // The text of a box by its name ("Text3", "Text2(0)", "predp1" ...).
    QString boxText(const QString &name) const;
    void setBoxText(const QString &name, const QString &text);

    // F5: asks for the order number, then prints the window's image.
    void askNumberAndPrint();

    // Twips to pixels of this screen (1440 twips an inch).
    static int toPixels(int twips, qreal dotsPerInch);

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildWindow();
    QWidget *box(const QString &name) const;
    QImage windowImage() const;

    QMap<QString, QWidget *> m_boxes;
    qreal m_dpiX = 96;
    qreal m_dpiY = 96;
};

// The loaded order window, or nullptr.
FrmPrih *cashReceiptOrder();
// A fresh order window (any loaded one closes first) with the firm name,
// shown minimized (documents) or normally (the command list).
FrmPrih *openCashReceiptOrder(bool minimized);
// Unloads the order window when it is loaded (the preview does when it closes).
void closeCashReceiptOrder();

} // namespace printing
