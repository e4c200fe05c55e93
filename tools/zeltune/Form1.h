#pragma once
// The window of the database optimizer: three operations to mark, their
// inputs, and the button that runs the marked ones and ends the program.
#include "store/files.h"
#include "tools/zeltune/optimizer.h"

#include <QDate>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QPushButton;

namespace zeltune {

class Form1 : public QWidget
{
    Q_OBJECT
public:
    Form1(const store::Paths &paths, QDate today, QWidget *parent = nullptr);

    // The operations as the window's controls mark them.
    Operations markedOperations() const;
    const Result &lastResult() const { return m_result; }

public Q_SLOTS:
    // "Выполнить все отмеченные операции".
    void runMarked();
    // "Восстановить из архива...": asks the archive's number and has the main
    // program restore it (vornadesk --restore), telling what it said.
    void restoreArchive();

private:
    QComboBox *namedListBox(const QString &objectName, const QString &file);

    store::Paths m_paths;
    QDate m_today;
    Result m_result;
    QCheckBox *m_settleUpTo;      // Check1: settle every invoice up to a day
    QCheckBox *m_remnantsInvoice; // Check2: the invoices replaced by one of the remnants
    QCheckBox *m_reindex;         // Check3
    QComboBox *m_day;
    QComboBox *m_month;
    QComboBox *m_year;
    QComboBox *m_supplier;
    QComboBox *m_basis;
    QPushButton *m_run;
    QPushButton *m_restore;
};

// The main program beside this one; tests put another in its place.
void setMainProgram(const QString &path);
QString mainProgram();

} // namespace zeltune
