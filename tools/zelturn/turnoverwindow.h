#pragma once
// The window of zelturn: a client, a goods and "Составить отчет".
#include "platform/keyedlistview.h"
#include "store/files.h"

#include <QWidget>

class QLabel;

namespace zelturn {

class TurnoverWindow : public QWidget
{
    Q_OBJECT
public:
    explicit TurnoverWindow(const store::Paths &paths, QWidget *parent = nullptr);

    using CodedList = platform::KeyedListView<qint64>;
    CodedList *clients() const { return clients_; }
    CodedList *goods() const { return goods_; }

    // "Составить отчет": writes kruvo.doc for the selected lines and shows it.
    void makeReport();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    store::Paths paths_;
    CodedList *clients_;
    CodedList *goods_;
    QLabel *clientsHeader_;
    QLabel *goodsHeader_;
};

} // namespace zelturn
