#pragma once
// F4 in the incoming invoice's goods list: a supplier's table read in. The
// operator names the file, says in `TableMapping` which column holds which
// figure, and the rows become the invoice's lines as if typed on the goods
// card (nothing is posted); or the table's sale prices go into the lines of
// the goods it names, or reprice those goods in the warehouse.
#include "documents/tableimport.h"
#include "sheets/candidates.h"

#include <QDialog>
#include <array>

class QCheckBox;
class QComboBox;
class QTableWidget;

namespace documents {

class DocumentWindow;

enum class ImportMode {
    Delivery,  // the rows as the invoice's lines; goods the catalogue lacks are made
    PriceList, // the supplier's sale prices into lines of the goods it names
    Repricing, // the warehouse's lots of those goods take the table's sale prices
};

// The mapping dialog ("Столбцы таблицы"): the first rows of the table, one
// box per figure naming its column, whether the first row holds headings,
// the encoding of a CSV file, the group of new goods and the mode.
class TableMapping : public QDialog
{
    Q_OBJECT
public:
    TableMapping(const QString &path, const SupplierTable &start, const QStringList &groups, QWidget *parent = nullptr);

    SupplierTable chosen() const;
    ImportMode mode() const;
    // The rows as the chosen encoding reads them.
    const sheets::ReadTable &table() const { return m_table; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void readTable();
    void showPreview();
    void fillColumnBoxes();

    QString m_path;
    sheets::ReadTable m_table;
    QComboBox *m_mode;
    QCheckBox *m_header;
    std::array<QComboBox *, sheets::kFieldCount> m_columns{};
    QComboBox *m_encoding;
    QComboBox *m_group;
    QTableWidget *m_preview;
};

// The whole import from the window: the file, the mapping, the bad rows
// (the operator takes the good ones or none), then the lines or the prices.
void importTable(DocumentWindow &window);
// The rows of a table read in taken into the window as `mode` says, once
// the operator agreed to leave the bad rows out; the mapping kept for the
// supplier. False when nothing was taken.
bool takeRows(DocumentWindow &window, const sheets::ReadTable &table, const SupplierTable &chosen, ImportMode mode,
              qint64 supplier);

} // namespace documents
