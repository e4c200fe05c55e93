#include "store/journal.h"

#include "store/codec.h"
#include "store/dates.h"
#include "store/numbers.h"
#include "store/rawrecords.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace store {

namespace {

// The 12 items of a journal line in file order.
std::array<LineItem, kJournalLineItems> lineItems(const JournalLine &l)
{
    return {{l.client, l.number, l.date, l.basis, l.goods, l.warehouse, l.quantity, l.price, l.settled, l.paid, l.ak,
             l.nds}};
}

} // namespace

QString journalLineText(const JournalLine &l) { return recordLine(lineItems(l)); }

namespace {

// With a reader, a text in place of a number is noted as malformed.
JournalLine lineFromViews(std::span<const QStringView> it, RecordReader *reader = nullptr)
{
    const auto number = [&](int i) { return reader ? reader->number(it[i]) : parseNumber(it[i]); };
    JournalLine l;
    l.client = number(kLineClient);
    l.number = number(kLineNumber);
    l.date = it[kLineDate].toString();
    l.basis = number(kLineBasis);
    l.goods = number(kLineGoods);
    l.warehouse = number(kLineWarehouse);
    l.quantity = number(kLineQuantity);
    l.price = number(kLinePrice);
    l.settled = it[kLineSettled].toString();
    l.paid = number(kLinePaid);
    l.ak = number(kLineAk);
    l.nds = number(kLineNds);
    return l;
}

} // namespace

JournalLine journalLineFromItems(const QStringList &it) { return lineFromViews(itemViewsOf<kJournalLineItems>(it)); }

JournalLine readJournalLine(RecordReader &reader) { return lineFromViews(reader.itemViews(kJournalLineItems), &reader); }

void forEachJournalLine(const QString &path, const std::function<void(const JournalLine &)> &visit,
                        std::optional<Malformed> *malformed)
{
    RecordReader reader(path);
    while (!reader.atEnd())
        visit(readJournalLine(reader));
    if (malformed)
        *malformed = reader.firstMalformed();
    else
        throwIfMalformed(reader.firstMalformed());
}

QVector<JournalLine> readJournal(const QString &path, std::optional<Malformed> *malformed)
{
    QVector<JournalLine> lines;
    forEachJournalLine(path, [&](const JournalLine &l) { lines.append(l); }, malformed);
    return lines;
}

void appendJournalLines(const QString &path, const QVector<JournalLine> &lines)
{
    QStringList text;
    text.reserve(lines.size());
    for (const JournalLine &l : lines)
        text.append(journalLineText(l));
    appendLines(path, text);
}

void rewriteJournal(const QString &path, const QString &temporary,
                    const std::function<bool(JournalLine &)> &keepAndChange, Rewrite::Temp temp)
{
    Rewrite rewrite(path, temporary, temp);
    writeJournalLines(rewrite, path, keepAndChange);
    rewrite.commit();
}

void writeJournalLines(NewVersion &out, const QString &path, const std::function<bool(JournalLine &)> &keepAndChange)
{
    RecordReader reader(path);
    while (!reader.atEnd()) {
        JournalLine l = readJournalLine(reader);
        if (keepAndChange(l))
            out.writeRecord(lineItems(l));
    }
    throwIfMalformed(reader.firstMalformed());
}

SeriesCounter parseSeriesCounter(QStringView value4)
{
    SeriesCounter c;
    const qsizetype point = value4.indexOf(u'.');
    c.main = parseNumber(point < 0 ? value4 : value4.left(point));
    c.second = point < 0 ? 0 : parseNumber(value4.mid(point + 1));
    return c;
}

QString seriesCounterText(const SeriesCounter &c)
{
    return numberItem(c.main) + u'.' + numberItem(c.second);
}

SeriesCounter afterPosting(SeriesCounter c, double number)
{
    if (number < 0)
        c.second += 1;
    else
        c.main = double(qint64(c.main)) + 1;
    return c;
}

JournalSummary summarizeJournal(const QString &path, QStringView currentYear)
{
    JournalSummary s;
    forEachJournalLine(path, [&](const JournalLine &l) { addToSummary(s, l, currentYear); });
    return s;
}

void addToSummary(JournalSummary &s, const JournalLine &l, QStringView currentYear)
{
    s.lastDate = l.date;
    if (yearOf(l.date) != currentYear)
        return;
    if (l.number > s.counter.main)
        s.counter.main = l.number;
    // The second series counts down: its counter is the largest absolute value.
    if (-l.number > s.counter.second)
        s.counter.second = -l.number;
}

namespace {

// The items of a journal line that are texts.
constexpr std::array<bool, kJournalLineItems> kTextItems = {false, false, true, false, false, false,
                                                            false, false, true, false, false, false};

} // namespace

void writeJournalLines(NewVersion &out, const QString &path, const std::function<bool(JournalLine &)> &keepAndChange,
                       const std::function<bool(std::span<const QByteArrayView>)> &untouched)
{
    writeJournalLines(out, path, keepAndChange, [&untouched](std::span<const QByteArrayView> items, std::span<QByteArrayView>) {
        return untouched(items);
    });
}

void writeJournalLines(NewVersion &out, const QString &path, const std::function<bool(JournalLine &)> &keepAndChange,
                       const RecordEdit &edit)
{
    editRecords(out, path, kTextItems, edit, [&](std::span<const QStringView> items, RecordReader *reader) {
        JournalLine l = lineFromViews(items, reader);
        if (keepAndChange(l))
            out.writeRecord(lineItems(l));
    });
}

qint64 writeJournalLinesInParts(NewVersion &out, const QString &path, const std::function<bool(JournalLine &)> &keepAndChange,
                              const std::function<RecordEdit()> &editOfPart)
{
    return editRecordsInParts(out, path, kTextItems, editOfPart, [&](std::span<const QStringView> items, RecordReader *reader) {
        JournalLine l = lineFromViews(items, reader);
        if (keepAndChange(l))
            out.writeRecord(lineItems(l));
    });
}

JournalSummary copyJournal(NewVersion &out, const QString &path, QStringView currentYear)
{
    JournalSummary s;
    QByteArray lastDate;
    const auto summed = [&](std::span<const QByteArrayView> items) {
        const QByteArrayView date = items[kLineDate];
        lastDate.resize(date.size());
        std::copy(date.begin(), date.end(), lastDate.begin());
        // As addToSummary reads the year: what follows "mm-dd-".
        if (sameAscii(date.size() > 6 ? date.sliced(6) : QByteArrayView(), currentYear)) {
            const double number = numberOfItem(items[kLineNumber]);
            s.counter.main = std::max(s.counter.main, number);
            s.counter.second = std::max(s.counter.second, -number);
        }
        return true;
    };
    bool converted = false;
    copyRecords(out, path, kTextItems, summed, [&](std::span<const QStringView> items, RecordReader *reader) {
        if (!converted)
            s.lastDate = QString::fromLatin1(lastDate);
        converted = true;
        const JournalLine l = lineFromViews(items, reader);
        addToSummary(s, l, currentYear);
        out.writeRecord(lineItems(l));
    });
    if (!converted)
        s.lastDate = QString::fromLatin1(lastDate);
    return s;
}

void writeWithEditedInvoice(const QString &journal, const QVector<JournalLine> &lines,
                            const std::function<void(QByteArrayView)> &write)
{
    const QString year = lines.isEmpty() ? QString() : yearOf(lines.first().date);
    const double magnitude = lines.isEmpty() ? 0 : std::fabs(lines.first().number);
    bool placed = lines.isEmpty();
    auto writeInvoice = [&] {
        for (const JournalLine &l : lines)
            write(encodeLine(journalLineText(l)));
        placed = true;
    };
    std::array<QByteArrayView, 3> items;
    forEachRawLine(journal, [&](QByteArrayView line) {
        if (!placed && splitRawItems(line, items) >= 3 &&
            yearOf(QString::fromLatin1(items[2]).trimmed()) == year && std::fabs(rawNumber(items[1])) > magnitude)
            writeInvoice();
        write(line);
        // A last line without its line end gets one, as a rewrite gives it.
        if (!line.endsWith('\n'))
            write("\r\n");
    });
    if (!placed)
        writeInvoice();
}

void insertEditedInvoice(const QString &journal, const QString &temporary, const QVector<JournalLine> &lines)
{
    if (lines.isEmpty())
        return;
    Rewrite rewrite(journal, temporary);
    writeWithEditedInvoice(journal, lines, [&](QByteArrayView line) { rewrite.writeRaw(line); });
    rewrite.commit();
}

} // namespace store
