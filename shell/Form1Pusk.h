#pragma once
// The set-up dialog `Form1Pusk` of a first run: it asks for the firm, the
// first warehouse, client and settlement basis, the language and the
// password.
#include "shell/startup.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace shell {

class Form1Pusk : public QWidget
{
    Q_OBJECT
public:
    explicit Form1Pusk(QWidget *parent = nullptr);

    // The fields get the Russian defaults and the language list its two items.
    void fillAndShow();
    FirstRunAnswers answers() const;

    // "Установить": the answers go to installChosen (the set-up, then the
    // start-up window and its timer), and the dialog closes.
    void install();
    // "Не устанавливать" (or the close box): the program ends, nothing written.
    void decline();

Q_SIGNALS:
    void installChosen(const shell::FirstRunAnswers &answers);

protected:
    void closeEvent(QCloseEvent *event) override;
    // Enter presses "Установить", the default button, unless the focus is
    // on "Не устанавливать".
    void keyPressEvent(QKeyEvent *event) override;

private:
    void changeLanguage(int index);

    QLabel *m_labels[5];
    QLabel *m_about = nullptr; // what the program is, in one line
    QLineEdit *m_firm;
    QLineEdit *m_warehouse;
    QLineEdit *m_client;
    QLineEdit *m_basis;
    QComboBox *m_language;
    QLabel *m_passwordLabel;
    QLabel *m_confirmLabel;
    QLabel *m_passwordNote;
    QLineEdit *m_password;
    QLineEdit *m_confirm;
    QPushButton *m_install;
    QPushButton *m_decline;
    bool m_finished = false;
};

} // namespace shell
