#pragma once
// The client card `NewKl`: a client's name (klient.vrd) and bank details
// (its 18-line record of firmkl.vrd), to create a client or change one.
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

class QLineEdit;
class QPushButton;

namespace catalogue {

struct ClientCardOpening {
    qint64 code = 0;  // 0: a new client
    QString name;     // a new client's name as typed in the party box
    QString caller;   // "ltowout", "ltowinp", "scet"; empty from the client list
    // The client's line ("name,code") once it is saved; the caller's box takes it.
    std::function<void(const QString &line)> saved;
    std::function<void()> cancelled;
};

class NewKl : public QWidget
{
    Q_OBJECT
public:
    explicit NewKl(const ClientCardOpening &opening, QWidget *parent = nullptr);

    // Command2 "Записать": true when the client was written.
    bool save();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fill();

    ClientCardOpening m_opening;
    QLineEdit *m_name, *m_taxNumbers, *m_bank, *m_account, *m_bankCode, *m_correspondentAccount, *m_address; // Text1..Text7
    QPushButton *m_cancel; // Command1 "Не записывать"
    QPushButton *m_save;   // Command2 "Записать"
    QStringList m_record; // the client's firmkl.vrd record as read
};

NewKl *showClientCard(const ClientCardOpening &opening);

// The name as it is stored: a double quote becomes an apostrophe, "," a
// point, ";" a colon; line breaks are dropped.
QString cleanClientName(const QString &typed);

} // namespace catalogue
