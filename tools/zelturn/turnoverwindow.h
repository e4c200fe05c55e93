#pragma once
// The window of zelturn: a client, a goods and "Составить отчет".
#include "store/files.h"

#include <QWidget>

class QLabel;
class QListWidget;

namespace zelturn {

class TurnoverWindow : public QWidget
{
    Q_OBJECT
public:
    explicit TurnoverWindow(const store::Paths &paths, QWidget *parent = nullptr);

    QListWidget *clients() const { return clients_; }
    QListWidget *goods() const { return goods_; }

    // "Составить отчет": writes kruvo.doc for the selected lines and shows it.
    void makeReport();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    store::Paths paths_;
    QListWidget *clients_;
    QListWidget *goods_;
    QLabel *clientsHeader_;
    QLabel *goodsHeader_;
};

} // namespace zelturn
