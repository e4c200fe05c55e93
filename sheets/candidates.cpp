#include "sheets/candidates.h"

#include "store/numbers.h"

#include <cmath>

namespace sheets {

namespace {

// The field a heading names, by the words spreadsheets of goods use.
std::optional<Field> fieldOfHeading(QString heading)
{
    heading = heading.toLower().simplified();
    if (heading.isEmpty())
        return std::nullopt;
    auto has = [&](const char16_t *word) { return heading.contains(QStringView(word)); };
    if (has(u"ндс") || has(u"vat"))
        return Field::Vat;
    if (has(u"произв") || has(u"изготов") || has(u"бренд") || has(u"марка") || has(u"maker") || has(u"manufact"))
        return Field::Maker;
    if ((has(u"ед") && heading.size() <= 12) || has(u"unit"))
        return Field::Unit;
    if (has(u"кол") || has(u"qty") || has(u"quant"))
        return Field::Quantity;
    if (has(u"закуп") || has(u"приход") || has(u"входн") || has(u"purchase") || has(u"cost"))
        return Field::Purchase;
    if (has(u"цен") || has(u"price") || has(u"розн") || has(u"опт")) {
        if (has(u"3"))
            return Field::Price3;
        if (has(u"2"))
            return Field::Price2;
        return Field::Price1;
    }
    if (has(u"наимен") || has(u"назв") || has(u"товар") || has(u"name"))
        return Field::Name;
    return std::nullopt;
}

} // namespace

Mapping guessMapping(const QStringList &header)
{
    Mapping mapping;
    bool any = false;
    for (int i = 0; i < header.size(); ++i) {
        const std::optional<Field> field = fieldOfHeading(header[i]);
        if (!field || mapping.has(*field))
            continue;
        // A second price column is the next price list.
        mapping[*field] = i;
        any = true;
    }
    if (!any) {
        mapping.firstRow = 0;
        mapping[Field::Name] = 0;
    }
    return mapping;
}

QString mappingText(const Mapping &mapping)
{
    QStringList items{QString::number(mapping.firstRow)};
    for (const int column : mapping.columns)
        items.append(QString::number(column));
    return items.join(u' ');
}

std::optional<Mapping> mappingOfText(QStringView text)
{
    const QList<QStringView> items = text.split(u' ', Qt::SkipEmptyParts);
    if (items.size() != kFieldCount + 1)
        return std::nullopt;
    Mapping mapping;
    bool ok = false;
    mapping.firstRow = items[0].toInt(&ok);
    if (!ok || mapping.firstRow < 0)
        return std::nullopt;
    for (int i = 0; i < kFieldCount; ++i) {
        mapping.columns[size_t(i)] = items[i + 1].toInt(&ok);
        if (!ok || mapping.columns[size_t(i)] < -1 || mapping.columns[size_t(i)] > 16383)
            return std::nullopt;
    }
    return mapping;
}

std::optional<double> tableNumber(QStringView text)
{
    QString digits;
    digits.reserve(text.size());
    for (const QChar c : text) {
        if (c == u' ' || c == QChar(0x00A0) || c == QChar(0x202F) || c == u'\t')
            continue;
        digits.append(c == u',' ? u'.' : c);
    }
    if (digits.isEmpty())
        return std::nullopt;
    bool wellFormed = false;
    const double value = store::parseNumber(digits, &wellFormed);
    if (!wellFormed || !std::isfinite(value))
        return std::nullopt;
    return value;
}

Candidates candidateLines(const QVector<QStringList> &rows, const Mapping &mapping)
{
    Candidates result;
    for (qsizetype r = mapping.firstRow; r < rows.size(); ++r) {
        const QStringList &cells = rows[r];
        const int rowNumber = int(r + 1);
        bool empty = true;
        for (const QString &cell : cells)
            empty = empty && cell.trimmed().isEmpty();
        if (empty)
            continue;
        auto text = [&](Field f) { return mapping.has(f) ? cells.value(mapping[f]).simplified() : QString(); };
        std::optional<BadRow> bad;
        auto figure = [&](Field f) -> std::optional<double> {
            const QString cell = text(f);
            if (cell.isEmpty() || bad)
                return std::nullopt;
            const std::optional<double> value = tableNumber(cell);
            if (!value)
                bad = BadRow{rowNumber, RowProblem::NotANumber, f, cell.left(40)};
            else if (*value < 0)
                bad = BadRow{rowNumber, RowProblem::Negative, f, cell};
            return value;
        };
        CandidateLine line;
        line.row = rowNumber;
        line.name = text(Field::Name);
        line.maker = text(Field::Maker);
        line.unit = text(Field::Unit);
        if (line.name.isEmpty())
            bad = BadRow{rowNumber, RowProblem::NoName};
        const std::optional<double> quantity = figure(Field::Quantity);
        line.quantity = quantity.value_or(0);
        line.purchase = figure(Field::Purchase);
        line.prices[0] = figure(Field::Price1);
        line.prices[1] = figure(Field::Price2);
        line.prices[2] = figure(Field::Price3);
        line.vat = figure(Field::Vat);
        if (!bad && mapping.has(Field::Quantity) && !quantity)
            bad = BadRow{rowNumber, RowProblem::NoQuantity};
        if (bad)
            result.bad.append(*bad);
        else
            result.lines.append(line);
    }
    return result;
}

} // namespace sheets
