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
    CodedList *clients() const { return m_clients; }
    CodedList *goods() const { return m_goods; }

    // "Составить отчет": writes kruvo.doc for the selected lines and shows it.
    void makeReport();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    store::Paths m_paths;
    CodedList *m_clients;
    CodedList *m_goods;
    QLabel *m_clientsHeader;
    QLabel *m_goodsHeader;
};

} // namespace zelturn
