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

    QListWidget *makers() const { return makers_; }
    platform::KeyedListView<qint64> *clients() const { return clients_; }
    // The date window while it is open.
    spsfirmTov *dateWindow() const { return dateWindow_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void chooseMaker(QListWidgetItem *item);
    void chooseClient(int row);
    void openDateWindow();

    store::Paths paths_;
    QListWidget *makers_;
    platform::KeyedListView<qint64> *clients_; // each line with its client's code
    // Cleared by Qt when the window goes, also while this window is destroyed.
    QPointer<spsfirmTov> dateWindow_;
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

    store::Paths paths_;
    MakerRequest request_;
    QList<int> years_;
    DateCombos start_;
    DateCombos end_;
};

} // namespace zelmaker
