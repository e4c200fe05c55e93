#pragma once
// The login window `parol`: asks for the password, and its closing always
// leads to the main window; a correct password sets the access flag of the
// session. An unmarked label switches the numbering mode of the session.
#include <QWidget>

class QLabel;
class QLineEdit;

namespace shell {

class parol : public QWidget
{
    Q_OBJECT
public:
    explicit parol(QWidget *parent = nullptr);

    // The typed password against value 1: the access flag becomes "1" on a match.
    void check();
    // The stored one-way form of the password (value 1 as read at the load).
    QString storedPassword() const { return m_stored; }
    // The program ends while the login is shown: close without opening the desk.
    void abandon();

Q_SIGNALS:
    // The login closed with the session's access and numbering mode set:
    // the main window follows.
    void deskDue();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void keyPressed();
    void switchMode();
    void finish();

    QLineEdit *m_request; // text2
    QLineEdit *m_stars;   // Text1
    QLineEdit *m_typed;   // Text3
    QLabel *m_mode;       // Label1
    QString m_stored;
    int m_keys = 0;       // one per key pressed: the stars shown
    bool m_finished = false;
};

} // namespace shell
