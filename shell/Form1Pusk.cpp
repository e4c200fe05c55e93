#include "shell/Form1Pusk.h"

#include "desk/failure.h"
#include "desk/texttable.h"
#include "shell/startupflow.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using desk::Text;

namespace shell {

using desk::app;
using desk::ownText;
using desk::tt;
namespace {

// The password fields are this program's own addition to the set-up; their
// two notes in the languages of the dialog.
QString passwordNote(int language)
{
    return ownText(language, u"Пароль можно оставить пустым: тогда доступ получит каждый, кто нажмёт Enter при входе.",
                   u"Пароль можна залишити порожнiм: тодi доступ отримає кожен, хто натисне Enter при входi.",
                   u"Пароль можна пакiнуць пустым: тады доступ атрымае кожны, хто нацiсне Enter пры ўваходзе.");
}

QString passwordMismatch(int language)
{
    return ownText(language, u"Пароль и его подтверждение не совпадают.", u"Пароль i його пiдтвердження не збiгаються.",
                   u"Пароль i яго пацвярджэнне не супадаюць.");
}

// One line at the top of the first screen: what the program is.
QString aboutLine(int language)
{
    return ownText(language, u"vornadesk: склад, документы и расчёты торговой фирмы.",
                   u"vornadesk: склад, документи та розрахунки торговельної фiрми.",
                   u"vornadesk: склад, дакументы i разлiкi гандлёвай фiрмы.");
}

QString languageLabel(int language) { return ownText(language, u"Язык", u"Мова", u"Мова"); }

QLineEdit *field(const char *name, QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    return edit;
}

QLabel *label(const char *name, QWidget *parent)
{
    auto *l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    l->setWordWrap(true);
    return l;
}

} // namespace

Form1Pusk::Form1Pusk(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form1Pusk"));
    setAttribute(Qt::WA_DeleteOnClose);

    auto *layout = new QVBoxLayout(this);
    m_about = label("about", this);
    m_about->setWordWrap(false); // one line, the dialog as wide as it needs
    QFont bold = m_about->font();
    bold.setBold(true);
    m_about->setFont(bold);
    layout->addWidget(m_about);
    const char *labelNames[] = {"Label2", "Label3", "Label4", "Label5", "Label1"};
    for (int i = 0; i < 5; ++i)
        m_labels[i] = label(labelNames[i], this);
    m_firm = field("Text2", this);
    m_warehouse = field("Text3", this);
    m_client = field("Text4", this);
    m_basis = field("Text5", this);
    QLineEdit *fields[] = {m_firm, m_warehouse, m_client, m_basis};
    for (int i = 0; i < 4; ++i) {
        layout->addWidget(m_labels[i]);
        layout->addWidget(fields[i]);
    }

    m_language = new QComboBox(this);
    m_language->setObjectName(QStringLiteral("Combo1"));
    layout->addWidget(m_labels[4]);
    layout->addWidget(m_language);

    m_passwordLabel = label("Label6", this);
    m_password = field("Text6", this);
    m_password->setEchoMode(QLineEdit::Password);
    m_confirmLabel = label("Label7", this);
    m_confirm = field("Text7", this);
    m_confirm->setEchoMode(QLineEdit::Password);
    m_passwordNote = label("Label8", this);
    layout->addWidget(m_passwordLabel);
    layout->addWidget(m_password);
    layout->addWidget(m_confirmLabel);
    layout->addWidget(m_confirm);
    layout->addWidget(m_passwordNote);

    auto *buttons = new QHBoxLayout;
    m_install = new QPushButton(this);
    m_install->setObjectName(QStringLiteral("Command1"));
    m_install->setDefault(true);
    m_decline = new QPushButton(this);
    m_decline->setObjectName(QStringLiteral("Command2"));
    buttons->addWidget(m_install);
    buttons->addWidget(m_decline);
    layout->addLayout(buttons);
    setMinimumWidth(460);

    connect(m_install, &QPushButton::clicked, this, &Form1Pusk::install);
    connect(m_decline, &QPushButton::clicked, this, &Form1Pusk::decline);
}

void Form1Pusk::fillAndShow()
{
    m_language->blockSignals(true);
    m_language->clear();
    m_language->addItem(QStringLiteral("Русский"));
    m_language->addItem(QStringLiteral("Украiнський"));
    m_language->setCurrentIndex(0);
    m_language->blockSignals(false);
    connect(m_language, &QComboBox::currentIndexChanged, this, &Form1Pusk::changeLanguage, Qt::UniqueConnection);
    changeLanguage(0);
    placeInMiddle(this);
    show();
}

void Form1Pusk::changeLanguage(int index)
{
    if (index < 0)
        return;
    app().session.languageIndex = index;
    desk::useLanguageForQt(index);
    setWindowTitle(tt(Text::FirstStart));
    m_about->setText(aboutLine(index));
    m_labels[4]->setText(languageLabel(index));
    m_labels[0]->setText(tt(Text::Specify) + tt(Text::YourFirmNameFragment));
    m_labels[1]->setText(tt(Text::Specify) + tt(Text::FirstWarehouseNameFragment));
    m_labels[2]->setText(tt(Text::Specify) + tt(Text::FirstClientNameFragment));
    m_labels[3]->setText(tt(Text::Specify) + tt(Text::FirstPaymentFormFragment));
    m_install->setText(tt(Text::Install));
    m_decline->setText(tt(Text::DoNotInstall));
    m_firm->setText(tt(Text::Firm));
    m_warehouse->setText(tt(Text::CentralWarehouse));
    m_client->setText(tt(Text::OccasionalBuyer));
    m_basis->setText(tt(Text::CashPayment));
    m_passwordLabel->setText(tt(Text::EnterNewPassword));
    m_confirmLabel->setText(tt(Text::ConfirmNewPassword));
    m_passwordNote->setText(passwordNote(index));
}

FirstRunAnswers Form1Pusk::answers() const
{
    FirstRunAnswers a;
    a.firmName = m_firm->text();
    a.warehouse = m_warehouse->text();
    a.client = m_client->text();
    a.basis = m_basis->text();
    a.password = m_password->text();
    a.languageIndex = app().session.languageIndex;
    return a;
}

void Form1Pusk::install()
{
    if (m_password->text() != m_confirm->text()) {
        desk::tellOperator(passwordMismatch(app().session.languageIndex), this);
        m_password->clear();
        m_confirm->clear();
        m_password->setFocus();
        return;
    }
    Q_EMIT installChosen(answers());
    m_finished = true;
    close();
}

void Form1Pusk::decline()
{
    m_finished = true;
    close();
    endProgram(0);
}

void Form1Pusk::closeEvent(QCloseEvent *event)
{
    // The close box declines the set-up too: no window would be left.
    if (!m_finished) {
        m_finished = true;
        endProgram(0);
    }
    event->accept();
}

void Form1Pusk::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Enter on "Не устанавливать" declines; anywhere else it installs.
        (focusWidget() == m_decline ? m_decline : m_install)->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace shell
