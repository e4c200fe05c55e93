#pragma once
// The date dialog `setupdata`: day, month and year lists; "Записать" hands
// the chosen date (dd-mm-yyyy) to the window that opened it. Four windows
// open it, each naming itself by a tag: "menu" (the working date, also
// stored as value 3 of vorna.cnf), "ftowarinp", "Plat_Form1" and "ltowinp".
// The dialog lives here so that every window folder can open it; the main
// window adds the storing of its working date (shell/setupdata.h).
#include <QDialog>
#include <QList>
#include <QPointer>
#include <functional>

class QComboBox;

namespace desk {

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
    // "Записать": the date goes to the caller's field, after the step set by
    // setStoring (if any) has stored it; a step that answers with a problem
    // text keeps the dialog open and the field as it was, and the operator is told.
    void write();
    void setStoring(std::function<QString(const QString &date)> store) { m_store = std::move(store); }

Q_SIGNALS:
    // After the caller's field got the date; the main window refreshes its warehouse list on it.
    void dateWritten(const QString &tag, const QString &windowDate);

private:
    QPointer<QWidget> m_caller;
    QString m_tag;
    QComboBox *m_day;
    QComboBox *m_month;
    QComboBox *m_year;
    std::function<QString(const QString &)> m_store;
};

// Opens the dialog for a caller (it stays open until "Записать" or "Cancel"
// and deletes itself then).
setupdata *openDatePrompt(QWidget *caller, const QString &tag);

} // namespace desk
