#pragma once
// The payment order window `Plat_Form1`: a bank payment order from the firm
// to a chosen client. Its fields are kept per client in firmkl.vrd, its print
// settings in plprn.vrd. In Russian it draws the bank's form 0401060 on the
// printer; in Ukrainian it prints the image of the form window `UAPlatPor`;
// in Belarusian it shows the form window `RBPlatPor` (F5 prints it).
#include "journals/paymentform.h"
#include "platform/keyedlistview.h"

#include <QDate>
#include <QImage>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace journals {

// The fonts of a drawing: the document font for the fixed texts, the text
// font for the values.
struct PaymentFormFonts {
    QString documentFont, textFont;
    double documentSize = 8, textSize = 10;
    bool documentBold = false, textBold = false;
};

// The drawing painted on a sheet of A4 at 300 dots an inch.
QImage paintPaymentForm(const PaymentFormDrawing &drawing, const PaymentFormFonts &fonts);
// The width of a text in the text font, in millimetres.
double textWidthMm(const PaymentFormFonts &fonts, const QString &text);

// A form window, `UAPlatPor` or `RBPlatPor`: the picture of a filled blank.
class PaymentFormWindow : public QWidget
{
    Q_OBJECT
public:
    // F5 prints the copies of the sheet as one job.
    PaymentFormWindow(const QString &name, const QImage &sheet, int copies = 1, QWidget *parent = nullptr);
    const QImage &sheet() const { return m_sheet; }
    void print();

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QImage m_sheet;
    int m_copies = 1;
};

class Plat_Form1 : public QWidget
{
    Q_OBJECT
public:
    explicit Plat_Form1(QWidget *parent = nullptr);

    // Shows the fields of the client on this row of List1.
    void showClient(int row);
    // "Вывести на печать:" (false when the window's input was refused).
    bool print();
    // What the form would be filled with now (the amount as checked).
    PaymentOrderFill fill(const QString &amount) const;
    PaymentFormFonts fonts() const;
    PaymentOrderSettings settings() const;
    // The Belarusian form window last shown.
    PaymentFormWindow *belarusianForm() const { return m_belarusian; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildWindow();
    void showSettings(const PaymentOrderSettings &settings);
    PaymentFields fields() const;
    qint64 clientCode() const;
    void chooseDate();
    // The date on Command1 (invalid when the dialog gave a day the month lacks).
    QDate paymentDay() const;
    bool printCopies(const PaymentOrderFill &fill, int copies);

    QLineEdit *m_number = nullptr;            // Text1
    QPushButton *m_dateButton = nullptr;      // Command1
    platform::KeyedListView<qint64> *m_recipients = nullptr; // List1: the clients, each line with its code
    QVector<QWidget *> m_fieldBoxes; // Text2..Text17 (Text4 takes several lines)
    QPlainTextEdit *m_bank = nullptr;         // Text4
    QLineEdit *m_offsetX = nullptr;           // Text18
    QLineEdit *m_offsetY = nullptr;           // Text19
    QLineEdit *m_copyCount = nullptr;         // Text20
    QLineEdit *m_amount = nullptr;            // Text21
    QLineEdit *m_secondSignature = nullptr;   // Text22
    QLineEdit *m_documentSize = nullptr;      // Text23
    QLineEdit *m_textSize = nullptr;          // Text24
    QLineEdit *m_documentBoldToggle = nullptr; // Text25 "Ж"
    QLineEdit *m_textBoldToggle = nullptr;    // Text26 "Ж"
    QComboBox *m_dateFormat = nullptr;        // Combo1
    QComboBox *m_documentFont = nullptr;      // Combo2
    QComboBox *m_textFont = nullptr;          // Combo3
    QCheckBox *m_printNotNeeded = nullptr;    // Check1 "Печать не требуется"
    QPushButton *m_print = nullptr;
    bool m_documentBold = false;
    bool m_textBold = false;
    PaymentFormWindow *m_belarusian = nullptr;
};

// Text::WritePaymentOrder "Выписать платежное поручение" of "Бухгалтерия".
void registerPaymentOrderCommand();

} // namespace journals
