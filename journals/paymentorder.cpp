#include "journals/paymentorder.h"

#include "journals/texts.h"
#include "store/clients.h"
#include "store/goods.h"
#include "store/namedlist.h"
#include "store/numbers.h"
#include "store/records.h"

namespace journals {

std::optional<QString> paymentAmountText(QStringView typed, int language)
{
    QString kept;
    bool anyDigit = false;
    for (QChar c : typed) {
        if (c.isDigit() && c.unicode() < 128) {
            kept += c;
            anyDigit = true;
        } else if (c != u' ') {
            kept += u'.';
        }
    }
    if (!anyDigit)
        return std::nullopt;
    QString text = store::formatMoney(store::parseNumber(kept), language);
    if (language != 2 && text.size() >= 3)
        text[text.size() - 3] = u'.';
    return text;
}

QString paymentAmountWords(const QString &amountText, int language)
{
    const printing::AmountInWords w = printing::Sumprop(amountText, language);
    if (!w.ok())
        return w.error;
    return w.line1 + u' ' + w.line2 + w.kopecks;
}

PaymentFields paymentFieldsOf(const QStringList &record)
{
    PaymentFields f;
    for (int i = 0; i < 16; ++i)
        f[size_t(i)] = record.value(i + 1);
    return f;
}

QStringList recordWithPaymentFields(const QStringList &record, qint64 code, const PaymentFields &fields)
{
    QStringList out{record.value(0, store::numberItem(double(code)))};
    for (const QString &field : fields)
        out << store::firmDetailLine(field);
    out << record.value(store::kClientDetailsLines - 1);
    return out;
}

void ensureClientDetailsForPayment(const store::Paths &paths)
{
    if (store::probeLength(paths.clientDetails()) > 0)
        return;
    QStringList lines;
    for (const store::NamedEntry &e : store::readSoundNamedList(paths.clients())) {
        const qsizetype comma = e.line.indexOf(u',');
        lines << (comma < 0 ? QString() : e.line.mid(comma + 1));
        for (int i = 1; i < store::kClientDetailsLines; ++i)
            lines << QStringLiteral(" ");
    }
    if (!lines.isEmpty())
        store::writeLines(paths.clientDetails(), lines);
}

PaymentFields readPaymentFields(const store::Paths &paths, qint64 code)
{
    ensureClientDetailsForPayment(paths);
    return paymentFieldsOf(store::findClientDetails(paths.clientDetails(), code).value_or(QStringList()));
}

void writePaymentFields(const store::Paths &paths, qint64 code, const PaymentFields &fields)
{
    ensureClientDetailsForPayment(paths);
    const QStringList record = store::findClientDetails(paths.clientDetails(), code).value_or(QStringList());
    const QStringList changed = recordWithPaymentFields(record, code, fields);
    if (record.isEmpty())
        store::appendLines(paths.clientDetails(), changed);
    else
        store::replaceClientDetails(paths.clientDetails(), paths.workTemporary(), changed);
}

QStringList paymentSettingsLines(const PaymentOrderSettings &s)
{
    return {store::numberItem(s.left).trimmed() + u',' + store::numberItem(s.top).trimmed() + u','
                + QString::number(s.copies) + u',' + QString::number(s.dateFormat),
            s.secondSignature, s.documentFont, s.documentSize, s.documentBold ? QStringLiteral("1") : QStringLiteral("0"),
            s.textFont, s.textSize, s.textBold ? QStringLiteral("1") : QStringLiteral("0")};
}

namespace {

std::optional<PaymentOrderSettings> parseSettings(const QStringList &lines)
{
    if (lines.size() < 8)
        return std::nullopt;
    const QStringList first = lines[0].split(u',');
    if (first.size() < 4)
        return std::nullopt;
    PaymentOrderSettings s;
    s.left = store::parseNumber(first[0]);
    s.top = store::parseNumber(first[1]);
    s.copies = int(store::parseNumber(first[2]));
    s.dateFormat = std::clamp(int(store::parseNumber(first[3])), 0, 8);
    s.secondSignature = lines[1];
    s.documentFont = lines[2];
    s.documentSize = lines[3];
    s.documentBold = lines[4].trimmed() == u"1";
    s.textFont = lines[5];
    s.textSize = lines[6];
    s.textBold = lines[7].trimmed() == u"1";
    return s;
}

} // namespace

PaymentOrderSettings readPaymentSettings(const store::Paths &paths, bool textBoldState)
{
    if (const auto s = parseSettings(store::readAllLines(paths.paymentOrderSettings())))
        return *s;
    PaymentOrderSettings defaults;
    defaults.textBold = textBoldState;
    store::writeLines(paths.paymentOrderSettings(), paymentSettingsLines(defaults));
    return parseSettings(store::readAllLines(paths.paymentOrderSettings())).value_or(defaults);
}

void writePaymentSettings(const store::Paths &paths, const PaymentOrderSettings &s)
{
    store::writeLines(paths.paymentOrderSettings(), paymentSettingsLines(s));
}

QStringList paymentDateFormats()
{
    return {QStringLiteral("ДД месяц ГГГГ"), QStringLiteral("ДД-ММ-ГГГГ"), QStringLiteral("ММ-ДД-ГГГГ"),
            QStringLiteral("ДД-ММ-ГГ"),      QStringLiteral("ММ-ДД-ГГ"),   QStringLiteral("ДД.ММ.ГГГГ"),
            QStringLiteral("ММ.ДД.ГГГГ"),    QStringLiteral("ДД.ММ.ГГ"),   QStringLiteral("ММ.ДД.ГГ")};
}

QString paymentDate(QDate date, int format, int language)
{
    const QString dd = QStringLiteral("%1").arg(date.day(), 2, 10, QChar(u'0'));
    const QString mm = QStringLiteral("%1").arg(date.month(), 2, 10, QChar(u'0'));
    const QString yyyy = QString::number(date.year());
    const QString yy = yyyy.right(2);
    switch (format) {
    case 1: return dd + u'-' + mm + u'-' + yyyy;
    case 2: return mm + u'-' + dd + u'-' + yyyy;
    case 3: return dd + u'-' + mm + u'-' + yy;
    case 4: return mm + u'-' + dd + u'-' + yy;
    case 5: return dd + u'.' + mm + u'.' + yyyy;
    case 6: return mm + u'.' + dd + u'.' + yyyy;
    case 7: return dd + u'.' + mm + u'.' + yy;
    case 8: return mm + u'.' + dd + u'.' + yy;
    default: return desk::dateInWords(language, date.day(), date.month(), date.year());
    }
}

QString paymentNumber(QStringView typed)
{
    const QStringView t = typed.trimmed();
    return t.isEmpty() || store::parseNumber(t) == 0 ? QStringLiteral("1") : t.toString();
}

QString paymentClientLine(const QString &name) { return name.leftJustified(31, u' ', true); }

QStringList wrapWords(const QString &text, double maxWidth, const std::function<double(const QString &)> &width)
{
    QStringList lines;
    QString line;
    for (const QString &word : text.split(u' ', Qt::SkipEmptyParts)) {
        const QString longer = line.isEmpty() ? word : line + u' ' + word;
        if (line.isEmpty() || width(longer) <= maxWidth) {
            line = longer;
            continue;
        }
        lines << line;
        if (lines.size() == 10)
            return lines;
        line = word;
    }
    if (!line.isEmpty() && lines.size() < 10)
        lines << line;
    return lines;
}

QVector<PlacedText> russianFormTexts(bool noStamp, double left, double top)
{
    QVector<PlacedText> texts = {
        {QStringLiteral("ПЛАТЕЖНОЕ ПОРУЧЕНИЕ №"), 20, 25, 1.5, 0},
        {QStringLiteral("Поступ.в банк плат."), 27, 16, 1, -1},
        {QStringLiteral("Списано со сч.плат."), 80, 16, 1, -1},
        {QStringLiteral("Дата"), 123, 31},
        {QStringLiteral("Вид платежа"), 160, 31},
        {QStringLiteral("0401060"), 182, 10, 1, 1},
        {QStringLiteral("Сумма"), 20, 38},
        {QStringLiteral("прописью"), 20, 42},
        {QStringLiteral("ИНН"), 20, 51},
        {QStringLiteral("КПП"), 71, 51},
        {QStringLiteral("Сумма"), 121, 51},
        {QStringLiteral("Сч. №"), 121, 66},
        {QStringLiteral("БИК"), 121, 81},
        {QStringLiteral("Сч. №"), 121, 86},
        {QStringLiteral("БИК"), 121, 96},
        {QStringLiteral("Сч. №"), 121, 101},
        {QStringLiteral("Сч. №"), 121, 111},
        {QStringLiteral("Вид оп."), 121, 126},
        {QStringLiteral("Наз.пл."), 121, 131},
        {QStringLiteral(" Код"), 121, 136},
        {QStringLiteral("Срок.плат."), 156, 126},
        {QStringLiteral("Очер.плат."), 156, 131},
        {QStringLiteral("Рез. поле"), 156, 136},
        {QStringLiteral("Плательщик"), 20, 76},
        {QStringLiteral("Банк плательщика"), 20, 91},
        {QStringLiteral("Банк получателя"), 20, 106},
        {QStringLiteral("ИНН"), 20, 111},
        {QStringLiteral("КПП"), 71, 111},
        {QStringLiteral("Получатель"), 20, 136},
        {QStringLiteral("Назначение платежа"), 20, 171},
        {QStringLiteral("Подписи"), 93, 176},
        {QStringLiteral("Отметки банка"), 153, 176},
        noStamp ? PlacedText{QStringLiteral("Без печати"), 30, 191} : PlacedText{QStringLiteral("М.П."), 40, 191},
    };
    for (PlacedText &t : texts) {
        t.x += left;
        t.y += top;
    }
    return texts;
}

} // namespace journals
