#include "shell/parol.h"

#include "desk/app.h"
#include "shell/password.h"
#include "store/config.h"
#include "store/error.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using desk::Text;

namespace shell {

using desk::app;
using desk::tt;
namespace {

bool isEnter(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

} // namespace

parol::parol(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("parol"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::ApplicationModal);
    setWindowTitle(tt(Text::Password));

    m_request = new QLineEdit(tt(Text::AccessUnknownEnterPassword), this);
    m_request->setObjectName(QStringLiteral("text2"));
    m_request->setReadOnly(true);
    m_request->setFrame(false);
    QPalette plain = m_request->palette();
    plain.setColor(QPalette::Base, palette().color(QPalette::Window));
    m_request->setPalette(plain);

    m_stars = new QLineEdit(this);
    m_stars->setObjectName(QStringLiteral("Text1"));
    m_stars->setReadOnly(true);
    m_stars->setStyleSheet(QStringLiteral("QLineEdit { background: #8b0000; color: white; }"));

    // The box that takes the keys: tiny, the colour of the window, and it
    // shows nothing of what is typed.
    m_typed = new QLineEdit(this);
    m_typed->setObjectName(QStringLiteral("Text3"));
    m_typed->setEchoMode(QLineEdit::NoEcho);
    m_typed->setFrame(false);
    m_typed->setFixedSize(2, 2);
    m_typed->setPalette(plain);
    m_typed->installEventFilter(this);
    m_request->setFocusProxy(m_typed);
    m_stars->setFocusProxy(m_typed);

    m_mode = new QLabel(QStringLiteral(" "), this);
    m_mode->setObjectName(QStringLiteral("Label1"));
    m_mode->setFixedSize(14, 14);
    m_mode->installEventFilter(this);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_request);
    layout->addWidget(m_stars);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(m_typed);
    bottom->addStretch();
    bottom->addWidget(m_mode);
    layout->addLayout(bottom);
    setMinimumWidth(360);

    try {
        m_stored = desk::readConfigForSession(app().paths, app().session).password;
    } catch (const store::StoreError &) {
        // Without value 1 no password matches: the session has no access.
    }
}

void parol::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    m_typed->setFocus();
}

bool parol::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_mode && event->type() == QEvent::MouseButtonPress) {
        switchMode();
        return true;
    }
    if (watched == m_typed && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_F1)
            return true;
        if (isEnter(key)) {
            check();
            close();
            return true;
        }
        keyPressed();
    }
    return QWidget::eventFilter(watched, event);
}

void parol::keyPressed()
{
    ++m_keys;
    m_stars->setText(QString(m_keys, u'*'));
}

void parol::switchMode()
{
    const QString caption = m_mode->text();
    if (caption == u" ")
        m_mode->setText(QStringLiteral("0"));
    else if (caption == u"0")
        m_mode->setText(QStringLiteral("-"));
    else if (caption == u"-")
        m_mode->setText(QStringLiteral(" "));
}

void parol::check()
{
    if (passwordMatches(m_typed->text(), m_stored))
        app().session.access = desk::Access::Full;
}

void parol::abandon()
{
    m_finished = true;
    close();
}

void parol::closeEvent(QCloseEvent *event)
{
    if (!m_finished) {
        m_finished = true;
        // Closing with the close box counts what was typed as well.
        check();
        finish();
    }
    event->accept();
}

void parol::finish()
{
    const QString caption = m_mode->text();
    app().session.numberingMode = caption.isEmpty() ? QChar(u' ') : caption.front();
    Q_EMIT deskDue();
}

} // namespace shell
