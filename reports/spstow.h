#pragma once
// The warehouse goods list spstow in its goods movement, price tag and client
// movement modes: a group list, the lines of the chosen group (or the client
// lines), and Enter or a double click on a line for the mode's action.
#include "reports/spstowlines.h"

#include <QWidget>

class QListWidget;
class QPushButton;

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

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    ListMode m_mode;
    QString m_warehouse;
    QListWidget *m_lines, *m_groups;
    QPushButton *m_all;
};

void openGoodsList(ListMode mode, const QString &warehouse);

} // namespace reports
