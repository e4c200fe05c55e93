#pragma once
// The goods list `List1` of a document window as a model: the goods of the
// listed group in sorted order, the separator line, the chosen lines below
// it. A listing of all groups (20 000 goods) is put in at once.
#include "documents/documentline.h"

#include <QAbstractListModel>
#include <QCollator>
#include <QVector>

namespace documents {

struct ListEntry {
    bool separator = false;
    bool marked = false; // carries the ReplaceMarker
    ListLine line;
};

class DocumentList : public QAbstractListModel
{
    Q_OBJECT
public:
    DocumentList(DocumentKind kind, int languageIndex, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;

    void setKind(DocumentKind kind);
    DocumentKind kind() const { return m_kind; }

    // The list anew: the goods (sorted here), the separator, then the chosen
    // lines (sorted by their text as the work list gives them back).
    void reset(QVector<ListLine> goods, QVector<ListLine> chosen);
    int count() const { return int(m_entries.size()); }
    const ListEntry &entry(int row) const { return m_entries[row]; }
    QString text(int row) const { return m_texts[row]; }
    QStringList texts() const;
    int separatorRow() const;

    void insertAt(int row, const ListLine &line);
    void append(const ListLine &line) { insertAt(count(), line); }
    // Among the goods above the separator, in sorted place; returns the row.
    int insertSorted(const ListLine &line);
    void removeAt(int row);
    void setMarked(int row, bool marked);
    // Every chosen line below the separator, in list order.
    QVector<ListLine> chosenLines() const;
    // The same sorted by their text (what the work list List2 gives).
    QVector<ListLine> sortedChosenLines() const;
    // Lines whose quantity is not 0 (what a new listing keeps).
    QVector<ListLine> linesWithQuantity() const;

    bool lessByText(const QString &a, const QString &b) const;

private:
    QString composeText(const ListEntry &entry) const;
    void sortByText(QVector<ListLine> &lines) const;

    DocumentKind m_kind;
    int m_language;
    QCollator m_collator;
    QVector<ListEntry> m_entries;
    QStringList m_texts; // what each row shows, kept with it
};

} // namespace documents
