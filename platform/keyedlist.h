#pragma once
// The lists of fixed-pitch lines that stand for something (an invoice, a
// goods, a client): every line carries the key of what it stands for beside
// the text it shows, so that a window asks the list for the key of the
// chosen line and never reads it back out of the text. QtCore only: the code
// that makes the lines needs no display.
#include <QAbstractListModel>
#include <QString>
#include <QStringList>
#include <QVector>

#include <algorithm>
#include <optional>

namespace platform {

template <class Key>
struct KeyedLine {
    QString text;
    std::optional<Key> key; // none for a line that stands for nothing (a rule, a total)
};

template <class Key>
QStringList textsOf(const QVector<KeyedLine<Key>> &lines)
{
    QStringList out;
    out.reserve(lines.size());
    for (const KeyedLine<Key> &line : lines)
        out << line.text;
    return out;
}

// The lines of one list as a model for a list view: the text is what the
// view shows, the key is asked for by row.
template <class Key>
class KeyedList : public QAbstractListModel
{
public:
    using Line = KeyedLine<Key>;

    explicit KeyedList(QObject *parent = nullptr) : QAbstractListModel(parent) {}

    void setLines(QVector<Line> lines)
    {
        beginResetModel();
        m_lines = std::move(lines);
        endResetModel();
    }
    const QVector<Line> &lines() const { return m_lines; }
    int size() const { return int(m_lines.size()); }
    QStringList texts() const { return textsOf(m_lines); }
    // The key of a row: none outside the list and for a line without one.
    std::optional<Key> keyAt(int row) const
    {
        return row >= 0 && row < size() ? m_lines[row].key : std::nullopt;
    }
    QString textAt(int row) const { return row >= 0 && row < size() ? m_lines[row].text : QString(); }
    void setLine(int row, Line line)
    {
        if (row < 0 || row >= size())
            return;
        m_lines[row] = std::move(line);
        Q_EMIT dataChanged(index(row), index(row), {Qt::DisplayRole});
    }
    void removeLine(int row)
    {
        if (row < 0 || row >= size())
            return;
        beginRemoveRows(QModelIndex(), row, row);
        m_lines.removeAt(row);
        endRemoveRows();
    }
    // In the order of a sorted list box: by the text shown, lines of the same
    // text in the order they came.
    void sortByText()
    {
        beginResetModel();
        std::stable_sort(m_lines.begin(), m_lines.end(),
                         [](const Line &a, const Line &b) { return a.text < b.text; });
        endResetModel();
    }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override { return parent.isValid() ? 0 : size(); }
    QVariant data(const QModelIndex &at, int role) const override
    {
        if (role != Qt::DisplayRole || !at.isValid() || at.row() >= size())
            return {};
        return m_lines[at.row()].text;
    }

private:
    QVector<Line> m_lines;
};

} // namespace platform
