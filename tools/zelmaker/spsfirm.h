#pragma once
// The main window of zelmaker: the manufacturers and the clients that take
// part in the report; and the date window that makes it.
#include "platform/keyedlistview.h"
#include "store/files.h"
#include "tools/zelmaker/makerreport.h"

#include <QDialog>
#include <QPointer>
#include <QWidget>

class QComboBox;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace zelmaker {

class spsfirmTov;

class spsfirm : public QWidget
{
    Q_OBJECT
public:
    explicit spsfirm(const store::Paths &paths, QWidget *parent = nullptr);

    QListWidget *makers() const { return m_makers; }
    platform::KeyedListView<qint64> *clients() const { return m_clients; }
    // The date window while it is open.
    spsfirmTov *dateWindow() const { return m_dateWindow; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void chooseMaker(QListWidgetItem *item);
    void chooseClient(int row);
    void openDateWindow();

    store::Paths m_paths;
    QListWidget *m_makers;
    platform::KeyedListView<qint64> *m_clients; // each line with its client's code
    // Cleared by Qt when the window goes, also while this window is destroyed.
    QPointer<spsfirmTov> m_dateWindow;
};

// The date window: the range of the report, and the report itself.
class spsfirmTov : public QDialog
{
    Q_OBJECT
public:
    spsfirmTov(const store::Paths &paths, MakerRequest request, QWidget *parent);

    // The range the combos show.
    ComboDate startDate() const;
    ComboDate endDate() const;
    void setStartDate(const ComboDate &date);
    void setEndDate(const ComboDate &date);

    // "Составить отчет": writes report.doc, closes and shows it; nothing
    // when the end lies before the start.
    void makeReport();

private:
    struct DateCombos {
        QComboBox *day;
        QComboBox *month;
        QComboBox *year;
    };
    DateCombos addDateCombos(const QString &prefix);
    ComboDate dateOf(const DateCombos &combos) const;
    void showDate(const DateCombos &combos, const ComboDate &date);

    store::Paths m_paths;
    MakerRequest m_request;
    QList<int> m_years;
    DateCombos m_start;
    DateCombos m_end;
};

} // namespace zelmaker
