#include "documents/documentlist.h"

#include "desk/app.h"

#include <QCollatorSortKey>
#include <algorithm>

using desk::Text;

namespace documents {

DocumentList::DocumentList(DocumentKind kind, int languageIndex, QObject *parent)
    : QAbstractListModel(parent), m_kind(kind), m_language(languageIndex)
{
    // Sorted as a sorted list box sorts: by text, case-insensitively, in the user's locale.
    m_collator.setCaseSensitivity(Qt::CaseInsensitive);
}

int DocumentList::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : count(); }

QVariant DocumentList::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= count())
        return {};
    if (role == Qt::DisplayRole)
        return m_texts[index.row()];
    return {};
}

void DocumentList::setKind(DocumentKind kind) { m_kind = kind; }

QString DocumentList::composeText(const ListEntry &entry) const
{
    if (entry.separator)
        return separatorText(desk::tt(Text::ChosenGoods));
    const QString text = visibleText(m_kind, entry.line, m_language);
    return entry.marked ? replaceMarked(m_kind, text) : text;
}

// The collator of the "C" locale knows no case: the texts are compared folded.
bool DocumentList::lessByText(const QString &a, const QString &b) const
{
    return m_collator.compare(a.toLower(), b.toLower()) < 0;
}

void DocumentList::sortByText(QVector<ListLine> &lines) const
{
    // One sort key per line, then plain comparisons: a listing of every group stays quick.
    struct Keyed {
        QCollatorSortKey key;
        int index;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(lines.size());
    for (int i = 0; i < lines.size(); ++i)
        keyed.push_back({m_collator.sortKey(visibleText(m_kind, lines[i], m_language).toLower()), i});
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed &a, const Keyed &b) { return a.key.compare(b.key) < 0; });
    QVector<ListLine> sorted;
    sorted.reserve(lines.size());
    for (const Keyed &k : keyed)
        sorted.append(std::move(lines[k.index]));
    lines = std::move(sorted);
}

void DocumentList::reset(QVector<ListLine> goods, QVector<ListLine> chosen)
{
    sortByText(goods);
    sortByText(chosen);
    beginResetModel();
    m_entries.clear();
    m_entries.reserve(goods.size() + chosen.size() + 1);
    for (ListLine &line : goods)
        m_entries.append({false, false, std::move(line)});
    m_entries.append({true, false, {}});
    for (ListLine &line : chosen)
        m_entries.append({false, false, std::move(line)});
    m_texts.clear();
    m_texts.reserve(m_entries.size());
    for (const ListEntry &e : std::as_const(m_entries))
        m_texts.append(composeText(e));
    endResetModel();
}

QStringList DocumentList::texts() const { return m_texts; }

int DocumentList::separatorRow() const
{
    for (int i = 0; i < count(); ++i) {
        if (m_entries[i].separator)
            return i;
    }
    return -1;
}

void DocumentList::insertAt(int row, const ListLine &line)
{
    row = std::clamp(row, 0, count());
    beginInsertRows({}, row, row);
    m_entries.insert(row, {false, false, line});
    m_texts.insert(row, composeText(m_entries[row]));
    endInsertRows();
}

int DocumentList::insertSorted(const ListLine &line)
{
    const int end = std::max(separatorRow(), 0);
    const QString text = visibleText(m_kind, line, m_language);
    int row = 0;
    while (row < end && !lessByText(text, m_texts[row]))
        ++row;
    insertAt(row, line);
    return row;
}

void DocumentList::removeAt(int row)
{
    if (row < 0 || row >= count() || m_entries[row].separator)
        return;
    beginRemoveRows({}, row, row);
    m_entries.removeAt(row);
    m_texts.removeAt(row);
    endRemoveRows();
}

void DocumentList::setMarked(int row, bool marked)
{
    if (row < 0 || row >= count() || m_entries[row].separator)
        return;
    m_entries[row].marked = marked;
    m_texts[row] = composeText(m_entries[row]);
    Q_EMIT dataChanged(index(row), index(row));
}

QVector<ListLine> DocumentList::chosenLines() const
{
    QVector<ListLine> lines;
    for (int i = separatorRow() + 1; i > 0 && i < count(); ++i)
        lines.append(m_entries[i].line);
    return lines;
}

QVector<ListLine> DocumentList::sortedChosenLines() const
{
    QVector<ListLine> lines = chosenLines();
    sortByText(lines);
    return lines;
}

QVector<ListLine> DocumentList::linesWithQuantity() const
{
    QVector<ListLine> lines;
    for (const ListEntry &e : m_entries) {
        if (!e.separator && e.line.values.quantity != 0)
            lines.append(e.line);
    }
    return lines;
}

} // namespace documents
