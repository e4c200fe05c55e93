#pragma once
// The warehouse goods list spstow in its six modes: a group list, the lines
// of the chosen group (or the client lines), and Enter or a double click on a
// line for the mode's action.
#include "platform/keyedlistview.h"
#include "reports/inventory.h"
#include "reports/spstowlines.h"

#include <QPointer>
#include <QWidget>

class QLineEdit;
class QListWidget;
class QPushButton;
class QTimer;

namespace reports {

class spstow : public QWidget
{
    Q_OBJECT
public:
    spstow(ListMode mode, const QString &warehouse, QWidget *parent = nullptr);

    // A group chosen in List2; an empty group is "Весь список".
    void chooseGroup(const QString &group);
    // Enter or a double click on a line of List1.
    void activate(int row);
    // Command1 or Esc: closes the list; in a stock count, finishes the count.
    void finish();
    // The caption and the header line Text1 the command gives.
    void setHeading(const QString &caption, const QString &header);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Typing in the list: the first line beginning with the typed text.
    void typeAhead(const QString &typed);
    // Command2 ">": the next line below the selection containing Text7.
    void findNext();
    void fillCount(const QString &group);
    void count(int row);
    // The stock count's lines as the list shows them.
    QVector<CodedLine> countLines() const;
    // The list's lines, sorted, the line of `code` current (the first when none is).
    void showLines(QVector<CodedLine> lines, std::optional<qint64> code = std::nullopt);
    bool finishCount();
    void reprice(qint64 code);
    void fillClients();
    // The client card of the line's client; a save shows the list anew.
    void openClient(qint64 code);

    ListMode m_mode;
    QString m_warehouse;
    platform::KeyedListView<qint64> *m_lines; // List1: each line with its goods or client code
    QListWidget *m_groups;
    QPushButton *m_all;
    QLineEdit *m_find;
    QTimer *m_forget;
    QString m_group;
    QVector<InventoryLine> m_count; // the stock count, one line a goods
};

// The outgoing invoice that writes off a stock count's shortage: one line a
// goods short, priced at the purchase price or at the current price list as
// the operator answers.
void openWriteOff(const QString &warehouse, const QVector<WriteOffLine> &shortage);

// Opens the list in a mode with the caption and header line its command gives.
spstow *openGoodsList(ListMode mode, const QString &warehouse);

} // namespace reports
