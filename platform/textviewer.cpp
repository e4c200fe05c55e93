#include "platform/textviewer.h"
#include "platform/wording.h"

#include "platform/fonts.h"
#include "platform/keys.h"

#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QPointer>
#include <QStringDecoder>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace platform {

TextFileViewer::TextFileViewer(const QString &title, const QString &text, QWidget *parent)
    : QWidget(parent, Qt::Window), m_text(new QPlainTextEdit(this))
{
    setObjectName(QStringLiteral("TextFileViewer"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(title);
    m_text->setObjectName(QStringLiteral("Text"));
    m_text->setReadOnly(true);
    m_text->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_text->setFont(fixedFont(QString(), 10));
    m_text->setPlainText(text);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_text);
    resize(800, 600);
    giveDialogKeys(*this, nullptr); // Esc closes it
}

bool readWindows1251Text(const QString &path, QString *text, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = say(Said::FileNotOpened, {path, file.errorString()});
        return false;
    }
    QStringDecoder decoder("windows-1251");
    if (!decoder.isValid()) {
        *error = say(Said::NoWindows1251);
        return false;
    }
    QString decoded = decoder(file.readAll());
    decoded.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    *text = decoded;
    return true;
}

TextFileViewer *openTextFileViewer(const QString &path, bool maximized, QString *error)
{
    QString text;
    if (!readWindows1251Text(path, &text, error))
        return nullptr;
    auto *viewer = new TextFileViewer(QFileInfo(path).fileName(), text);
    if (maximized)
        viewer->showMaximized();
    else
        viewer->show();
    return viewer;
}

HelpViewer::HelpViewer(QWidget *parent) : QWidget(parent, Qt::Window), m_page(new QTextBrowser(this))
{
    setObjectName(QStringLiteral("HelpViewer"));
    setAttribute(Qt::WA_DeleteOnClose);
    m_page->setObjectName(QStringLiteral("Page"));
    m_page->setOpenLinks(true);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_page);
    giveDialogKeys(*this, nullptr); // Esc closes it
    connect(m_page, &QTextBrowser::sourceChanged, this, [this] {
        const QString title = m_page->documentTitle();
        setWindowTitle(title.isEmpty() ? QStringLiteral("Справка") : title);
    });
    resize(700, 560);
}

void HelpViewer::showPage(const QString &path) { m_page->setSource(QUrl::fromLocalFile(path)); }

namespace {
QPointer<HelpViewer> &openHelpViewer()
{
    static QPointer<HelpViewer> viewer;
    return viewer;
}
} // namespace

HelpViewer *helpViewer() { return openHelpViewer(); }

bool showHelpPage(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = say(Said::FileNotOpened, {path, file.errorString()});
        return false;
    }
    QPointer<HelpViewer> &viewer = openHelpViewer();
    if (!viewer)
        viewer = new HelpViewer;
    viewer->showPage(QFileInfo(path).absoluteFilePath());
    viewer->show();
    viewer->raise();
    viewer->activateWindow();
    return true;
}

} // namespace platform
