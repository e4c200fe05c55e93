#include "journals/paymentform.h"

#include "desk/texttable.h"

namespace journals {
namespace {

// Field widths of the form for the line breaks, in millimetres.
constexpr double kWordsWidth = 160;
constexpr double kNameWidth = 90;

struct Shift {
    double left, top;
    void apply(PaymentFormDrawing &d) const
    {
        for (FormLine &l : d.lines) {
            l.x1 += left;
            l.x2 += left;
            l.y1 += top;
            l.y2 += top;
        }
        for (PlacedText &t : d.values) {
            t.x += left;
            t.y += top;
        }
    }
};

void hline(PaymentFormDrawing &d, double y, double x1, double x2, double width = 0.2)
{
    d.lines.append({x1, y, x2, y, width});
}

void vline(PaymentFormDrawing &d, double x, double y1, double y2) { d.lines.append({x, y1, x, y2, 0.2}); }

void value(PaymentFormDrawing &d, const QString &text, double x, double y)
{
    if (!text.trimmed().isEmpty())
        d.values.append({text.trimmed(), x, y});
}

// A text broken at words into the lines of a field, one below the other,
// at most `rows` of them.
void wrapped(PaymentFormDrawing &d, const QString &text, double x, double y, double step, double fieldWidth,
             int rows, const TextWidthMm &width)
{
    const QStringList lines = wrapWords(text, fieldWidth, width);
    for (int i = 0; i < lines.size() && i < rows; ++i)
        value(d, lines[i], x, y + i * step);
}

} // namespace

std::pair<QString, QString> splitTaxNumbers(const QString &taxNumbers)
{
    const qsizetype slash = taxNumbers.indexOf(u'/');
    if (slash < 0)
        return {taxNumbers.trimmed(), QStringLiteral("0")};
    return {taxNumbers.left(slash).trimmed(), taxNumbers.mid(slash + 1).trimmed()};
}

PaymentFormDrawing russianPaymentForm(const PaymentOrderFill &fill, bool noStamp, double left, double top,
                                      const TextWidthMm &width)
{
    PaymentFormDrawing d;
    d.fixedTexts = russianFormTexts(noStamp, left, top);
    const PaymentFields &f = fill.fields;

    // The bank's boxes above the heading, the form number, the date and the kind.
    hline(d, 14, 20, 70);
    hline(d, 14, 75, 120);
    d.lines += {{178, 8, 200, 8}, {178, 14, 200, 14}, {178, 8, 178, 14}, {200, 8, 200, 14}};
    hline(d, 29, 110, 145);
    hline(d, 29, 150, 190);
    // The amount in words.
    hline(d, 35, 20, 200);
    vline(d, 40, 35, 47);
    hline(d, 47, 20, 200);
    // Payer: tax numbers, name, account; its bank; the recipient's bank and
    // the recipient; the codes of the payment; the purpose.
    // A caption stands at the foot of its block, so the block's line runs
    // below the caption.
    hline(d, 55.5, 20, 120);
    vline(d, 70, 47, 55.5);
    vline(d, 120, 47, 141);
    vline(d, 135, 47, 141);
    hline(d, 63, 120, 135);
    hline(d, 80, 20, 200);
    hline(d, 85, 120, 135);
    hline(d, 95, 20, 200);
    hline(d, 100, 120, 135);
    hline(d, 110, 20, 200);
    hline(d, 115.5, 20, 120);
    vline(d, 70, 110, 115.5);
    hline(d, 123, 120, 200);
    hline(d, 130.3, 120, 200);
    hline(d, 135.3, 120, 200);
    vline(d, 155, 123, 141);
    vline(d, 173, 123, 141);
    hline(d, 141, 20, 200);
    hline(d, 168, 20, 200);
    hline(d, 175, 20, 200, 0.4);
    // Signatures.
    hline(d, 187, 75, 130);
    hline(d, 206, 75, 130);

    value(d, fill.number, 85, 25);
    value(d, fill.date, 115, 24);
    value(d, f[0], 155, 24);
    const QStringList words = wrapWords(fill.words, kWordsWidth, width);
    value(d, words.value(0), 43, 37);
    value(d, words.mid(1).join(u' '), 43, 42);

    const auto [payerInn, payerKpp] = splitTaxNumbers(fill.payer.taxNumbers());
    value(d, payerInn, 28, 50.5);
    value(d, payerKpp, 79, 50.5);
    value(d, fill.amount, 136, 52);
    wrapped(d, fill.payerName, 20, 57.5, 4.5, kNameWidth, 4, width);
    value(d, fill.payer.account(), 136, 66);
    wrapped(d, fill.payer.bank(), 20, 81.5, 4.5, kNameWidth, 2, width);
    value(d, fill.payer.bankCode(), 136, 81);
    value(d, fill.payer.correspondentAccount(), 136, 86);

    wrapped(d, f[2], 20, 96.5, 4.5, kNameWidth, 2, width);
    value(d, f[4], 136, 96);
    value(d, f[5], 136, 101);
    const auto [recipientInn, recipientKpp] = splitTaxNumbers(f[1]);
    value(d, recipientInn, 28, 111);
    value(d, recipientKpp, 79, 111);
    value(d, f[3], 136, 111);
    wrapped(d, fill.recipientName, 20, 117, 4.5, kNameWidth, 4, width);
    value(d, f[6], 138, 126);
    value(d, f[7], 138, 131);
    value(d, f[8], 138, 136);
    value(d, f[9], 175, 126);
    value(d, f[10], 175, 131);
    value(d, f[11], 175, 136);
    for (int i = 0; i < 4; ++i)
        value(d, f[size_t(12 + i)], 20, 145 + i * 5);
    value(d, fill.secondSignature, 75, 201);

    Shift{left, top}.apply(d);
    return d;
}

PaymentFormDrawing blankPaymentForm(int language, const PaymentOrderFill &fill, bool noStamp, double left,
                                    double top, const TextWidthMm &width)
{
    const bool ua = language == 1;
    auto caption = [&](const char16_t *ukrainian, const char16_t *belarusian, double x, double y,
                       double factor = 1) {
        return PlacedText{QString::fromUtf16(ua ? ukrainian : belarusian), x, y, factor, 0};
    };
    PaymentFormDrawing d;
    const PlacedText heading = caption(u"ПЛАТІЖНЕ ДОРУЧЕННЯ №", u"ПЛАЦЕЖНАЕ ДАРУЧЭННЕ №", 20, 20, 1.5);
    d.fixedTexts = {
        heading,
        caption(u"0410001", u"0401002", 182, 10),
        caption(u"Дата", u"Дата", 123, 28),
        caption(u"Платник", u"Плацельшчык", 20, 36),
        caption(u"Код", u"УНП", 20, 50),
        caption(u"ДЕБЕТ рах. №", u"Дэбет рах. №", 121, 36),
        caption(u"СУМА", u"СУМА", 171, 36),
        caption(u"Банк платника", u"Банк плацельшчыка", 20, 61),
        caption(u"МФО банку", u"Код банка", 121, 61),
        caption(u"Одержувач", u"Бенефіцыяр", 20, 72),
        caption(u"Код", u"УНП", 20, 86),
        caption(u"КРЕДИТ рах. №", u"Крэдыт рах. №", 121, 72),
        caption(u"Банк одержувача", u"Банк бенефіцыяра", 20, 97),
        caption(u"МФО банку", u"Код банка", 121, 97),
        caption(u"Сума словами", u"Сума прапісам", 20, 108),
        caption(u"Призначення платежу", u"Прызначэнне плацяжу", 20, 124),
        caption(u"Підписи", u"Подпісы", 93, 152),
        caption(u"Проведено банком", u"Адзнакі банка", 153, 152),
        noStamp ? caption(u"Без печатки", u"Без пячаткі", 30, 165) : caption(u"М.П.", u"М.П.", 40, 165),
    };
    for (PlacedText &t : d.fixedTexts) {
        t.x += left;
        t.y += top;
    }
    d.lines = {{178, 8, 200, 8},   {178, 14, 200, 14}, {178, 8, 178, 14}, {200, 8, 200, 14},
               {110, 26, 145, 26}, {20, 34, 200, 34},  {120, 34, 120, 105}, {170, 34, 170, 105},
               {20, 59, 200, 59},  {20, 70, 200, 70},  {20, 95, 200, 95}, {20, 105, 200, 105},
               {20, 122, 200, 122}, {20, 148, 200, 148}, {75, 163, 130, 163}, {75, 178, 130, 178}};
    const PaymentFields &f = fill.fields;
    // The number stands after the heading, which is longer in Belarusian.
    const double afterHeading = heading.x + width(heading.text) * heading.sizeFactor + 3;
    value(d, fill.number, std::max(85.0, afterHeading), 20);
    value(d, fill.date, 115, 22);
    wrapped(d, fill.payerName, 20, 40, 4.5, kNameWidth, 2, width);
    value(d, splitTaxNumbers(fill.payer.taxNumbers()).first, 30, 50);
    value(d, fill.payer.account(), 122, 44);
    value(d, fill.amount, 172, 44);
    wrapped(d, fill.payer.bank(), 20, 64, 4.5, kNameWidth, 1, width);
    value(d, fill.payer.bankCode(), 122, 65);
    wrapped(d, fill.recipientName, 20, 76, 4.5, kNameWidth, 2, width);
    value(d, splitTaxNumbers(f[1]).first, 30, 86);
    value(d, f[3], 122, 80);
    value(d, fill.amount, 172, 80);
    wrapped(d, f[2], 20, 100, 4.5, kNameWidth, 1, width);
    value(d, f[4], 122, 100);
    wrapped(d, fill.words, 20, 112, 4.5, kWordsWidth + 20, 2, width);
    for (int i = 0; i < 4; ++i)
        value(d, f[size_t(12 + i)], 20, 129 + i * 4.5);
    value(d, fill.secondSignature, 75, 175);
    Shift{left, top}.apply(d);
    return d;
}

} // namespace journals

namespace journals {

CheckedAmount checkedPaymentAmount(QStringView typed, int language)
{
    const auto message = [&](QStringView ru, QStringView uk, QStringView be) {
        return CheckedAmount{{}, desk::ownText(language, ru, uk, be)};
    };
    if (typed.contains(u'-'))
        return message(u"Сумма платежа не может быть отрицательной.", u"Сума платежу не може бути від'ємною.",
                       u"Сума плацяжу не можа быць адмоўнай.");
    int separators = 0;
    for (QChar c : typed) {
        if (!(c.isDigit() && c.unicode() < 128) && c != u' ')
            ++separators;
    }
    const std::optional<QString> amount = paymentAmountText(typed, language);
    if (!amount || separators > 1)
        return message(u"Сумма платежа указывается числом, например: 1 250 = 50",
                       u"Сума платежу вказується числом, наприклад: 1 250 = 50",
                       u"Сума плацяжу пазначаецца лікам, напрыклад: 1 250 = 50");
    return {*amount, {}};
}

} // namespace journals
