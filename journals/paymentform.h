#pragma once
// The printed payment order as a drawing in millimetres: the frame lines and
// the texts of the Russian bank form 0401060, and the simpler forms of the
// Ukrainian (0410001) and Belarusian blanks. Pure: the window measures the
// text for the line breaks and paints the drawing.
#include "journals/paymentorder.h"

#include <QString>
#include <QVector>
#include <functional>

namespace journals {

// What the form is filled with, as the window holds it.
struct PaymentOrderFill {
    QString number;     // as printed ("1" for 0 or empty)
    QString date;       // in the chosen date format
    QString amount;     // "1250.50"
    QString words;      // the amount in words
    QString payerName;  // the firm
    store::FirmDetails payer;
    QString recipientName;
    PaymentFields fields; // Text2..Text17
    QString secondSignature;
};

struct FormLine {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    double width = 0.2; // mm
};

struct PaymentFormDrawing {
    QVector<FormLine> lines;
    QVector<PlacedText> fixedTexts; // in the document font
    QVector<PlacedText> values;     // in the text font
};

// The width of a text in the text font, in millimetres.
using TextWidthMm = std::function<double(const QString &)>;

// The ИНН and КПП parts of an "ИНН/КПП" text; without "/" the whole text
// and "0".
std::pair<QString, QString> splitTaxNumbers(const QString &taxNumbers);

// The Russian form 0401060, every position shifted by the margins.
PaymentFormDrawing russianPaymentForm(const PaymentOrderFill &fill, bool noStamp, double left, double top,
                                      const TextWidthMm &width);
// The Ukrainian (language 1) or Belarusian (2) blank, shifted by the margins.
PaymentFormDrawing blankPaymentForm(int language, const PaymentOrderFill &fill, bool noStamp, double left,
                                    double top, const TextWidthMm &width);

} // namespace journals

namespace journals {

// The amount box read for printing: the amount text, or why it cannot be
// printed (no digit, more than one decimal point, a minus sign).
struct CheckedAmount {
    QString amount;
    QString error;
};
CheckedAmount checkedPaymentAmount(QStringView typed, int language);

} // namespace journals
