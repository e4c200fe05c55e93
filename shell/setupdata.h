#pragma once
// The date dialog `setupdata`: day, month and year lists; "Записать" hands
// the chosen date (dd-mm-yyyy) to the window that opened it. Four windows
// open it, each naming itself by a tag: "menu" (the working date, also
// stored as value 3 of vorna.cnf), "ftowarinp", "Plat_Form1" and "ltowinp".
#include <QDialog>
#include <QList>
#include <QPointer>

class QComboBox;

namespace shell {

// The years the dialog offers, from the first year of the journal to one
// after its last (the current year and the next for an empty journal).
QList<int> journalYears(const QString &journalPath, int currentYear);
// The field of the caller that receives the date, by tag.
QString dateFieldOf(const QString &tag);

class setupdata : public QDialog
{
    Q_OBJECT
public:
    setupdata(QWidget *caller, const QString &tag);

    QString tag() const { return m_tag; }
    // The date chosen in the lists, dd-mm-yyyy (no calendar check: 31-02 is taken as chosen).
    QString chosenDate() const;
    // "Записать": the date goes to the caller's field (and for "menu" into
    // vorna.cnf). A vorna.cnf that cannot be written, or does not hold all five
    // values, is left unchanged: the operator is told and the dialog stays open.
    void write();

Q_SIGNALS:
    // After the caller's field got the date; the main window refreshes its warehouse list on it.
    void dateWritten(const QString &tag, const QString &windowDate);

private:
    QPointer<QWidget> m_caller;
    QString m_tag;
    QComboBox *m_day;
    QComboBox *m_month;
    QComboBox *m_year;
};

// Opens the dialog for a caller (it stays open until "Записать" or "Cancel"
// and deletes itself then).
setupdata *openDateDialog(QWidget *caller, const QString &tag);

} // namespace shell
