#pragma once
// The list view of a KeyedList: what the window shows of its lines, and the
// one way it asks which line (and so which key) the operator has chosen.
#include "platform/keyedlist.h"

#include <QListView>

namespace platform {

template <class Key>
class KeyedListView : public QListView
{
public:
    using Line = KeyedLine<Key>;

    explicit KeyedListView(QWidget *parent = nullptr) : QListView(parent), m_list(new KeyedList<Key>(this))
    {
        setModel(m_list);
        setUniformItemSizes(true);
    }

    KeyedList<Key> &list() { return *m_list; }
    const KeyedList<Key> &list() const { return *m_list; }

    // New lines, the first one current.
    void showLines(QVector<Line> lines)
    {
        m_list->setLines(std::move(lines));
        if (count() > 0)
            setCurrentRow(0);
    }
    int count() const { return m_list->size(); }
    QStringList texts() const { return m_list->texts(); }
    int currentRow() const { return currentIndex().isValid() ? currentIndex().row() : -1; }
    void setCurrentRow(int row) { setCurrentIndex(m_list->index(row)); }
    // The line the window acts on: the current one, the first when none is;
    // -1 for an empty list.
    int chosenRow() const
    {
        if (count() == 0)
            return -1;
        return currentRow() < 0 ? 0 : currentRow();
    }
    // The key of the chosen line; none for an empty list or a line without one.
    std::optional<Key> chosenKey() const { return m_list->keyAt(chosenRow()); }

private:
    KeyedList<Key> *m_list;
};

} // namespace platform
