#pragma once
// The commands of the main window's list that open the document windows,
// the price-list choice and the client card, and the window `towmov` that
// chooses the receiving warehouse of a transfer. Called once at start.
#include <QWidget>

class QListWidget;
class QPushButton;

namespace documents {

void registerCommands();

// `towmov`: the warehouse goods go to. Every warehouse without a client of
// its name gets one when the window loads (a transfer's lots and journal
// lines name the warehouses by those clients).
class towmov : public QWidget
{
    Q_OBJECT
public:
    explicit towmov(const QString &sendingFile, QWidget *parent = nullptr);
    // Ok with a warehouse chosen: the price list, the two questions, the transfer.
    void accept();
    // Whether a warehouse other than the sending one is listed.
    bool hasReceivers() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString m_sending;
    QListWidget *m_list;
    QPushButton *m_ok;
};

} // namespace documents
