#pragma once
// Payment orders (Plat_Form1) apart from the window: the amount as typed
// and in words, the fields kept per client in ClientDetails, the settings
// file plprn.vrd, the date formats and the texts of the printed forms.
#include "printing/Sumprop.h"
#include "store/files.h"
#include "store/firmdetails.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>
#include <array>
#include <functional>
#include <optional>

namespace journals {

// The amount box: digits are kept, blanks dropped, every other character
// becomes a point ("1 250 = 50" -> "1250.50"); then the money format, whose
// third character from the end is the point unless the language is
// Belarusian. Nothing for a text without a digit.
std::optional<QString> paymentAmountText(QStringView typed, int language);
// The amount in words for the form: the first line, a blank, the
// continuation and the kopecks, joined.
QString paymentAmountWords(const QString &amountText, int language);

// The sixteen fields Text2..Text17, kept in lines 2..17 of the client's
// ClientDetails record.
using PaymentFields = std::array<QString, 16>;
PaymentFields paymentFieldsOf(const QStringList &record);
// The client's record with the window's fields: the code, the sixteen
// fields each made one line (a bank typed over several lines is joined
// with blanks, so no record grows and no later one shifts), line 18 as it was.
QStringList recordWithPaymentFields(const QStringList &record, qint64 code, const PaymentFields &fields);
// An empty ClientDetails is first made from the ClientDirectory: each
// client's code as read and seventeen lines of one blank.
void ensureClientDetailsForPayment(const store::Paths &paths);
// The fields of a client (empty ones when it has no record).
PaymentFields readPaymentFields(const store::Paths &paths, qint64 code);
// Printing: the chosen client's record rewritten through `1`.
void writePaymentFields(const store::Paths &paths, qint64 code, const PaymentFields &fields);

// plprn.vrd, eight lines.
struct PaymentOrderSettings {
    double left = 0, top = 0; // margins in mm
    int copies = 1;
    int dateFormat = 0;       // 0..8
    QString secondSignature;
    QString documentFont = QStringLiteral("Times New Roman Cyr");
    QString documentSize = QStringLiteral("8");
    bool documentBold = false;
    QString textFont = QStringLiteral("Times New Roman Cyr");
    QString textSize = QStringLiteral("10");
    bool textBold = false;
};
QStringList paymentSettingsLines(const PaymentOrderSettings &settings);
// A file that cannot be read as eight lines is written anew with the
// defaults (the text-bold state given) and read again.
PaymentOrderSettings readPaymentSettings(const store::Paths &paths, bool textBoldState = false);
void writePaymentSettings(const store::Paths &paths, const PaymentOrderSettings &settings);

// The nine date formats of Combo1 and a date in one of them.
QStringList paymentDateFormats();
QString paymentDate(QDate date, int format, int language);
// The document number: 0 or empty prints as "1".
QString paymentNumber(QStringView typed);
// A line of the client list: the name brought to 31 characters (the list
// keeps the client's code beside it).
QString paymentClientLine(const QString &name);

// Words added to a line while it stays no wider than maxWidth (as
// `width` measures), a new line otherwise; at most ten lines.
QStringList wrapWords(const QString &text, double maxWidth, const std::function<double(const QString &)> &width);

// A text of the Russian form 0401060 at its place in mm (margins added).
struct PlacedText {
    QString text;
    double x = 0, y = 0;
    double sizeFactor = 1; // of the document font size
    int sizeDelta = 0;     // added to it
};
QVector<PlacedText> russianFormTexts(bool noStamp, double left, double top);

} // namespace journals
