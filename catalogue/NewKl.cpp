#include "catalogue/NewKl.h"

#include "desk/app.h"
#include "desk/failure.h"
#include "desk/texttable.h"
#include "store/changeset.h"
#include "store/clients.h"
#include "store/codec.h"
#include "store/error.h"
#include "store/files.h"
#include "store/namedlist.h"
#include "store/numbers.h"

#include "platform/help.h"
#include "platform/dialogs.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

using desk::Text;

namespace catalogue {
namespace {

using desk::app;
using desk::tt;

QString detailsPath() { return app().paths.clientDetails(); }
QString directoryPath() { return app().paths.clients(); }

// A bank detail stays one line of its record: line breaks become blanks.
QString oneLine(const QString &text)
{
    QString out = text;
    out.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    out.replace(u'\r', u' ');
    out.replace(u'\n', u' ');
    return out;
}

// firmkl.vrd made from the directory when it is empty or missing: the code
// and 17 lines " " per client.
void createMissingDetails()
{
    if (store::probeLength(detailsPath()) > 0)
        return;
    QStringList lines;
    for (const store::NamedEntry &e : store::readSoundNamedList(directoryPath())) {
        lines << store::numberItem(double(e.code));
        for (int i = 1; i < store::kClientDetailsLines; ++i)
            lines << QStringLiteral(" ");
    }
    store::writeLines(detailsPath(), lines);
}

} // namespace

QString cleanClientName(const QString &typed) { return store::mapTypedText(typed); }

NewKl::NewKl(const ClientCardOpening &opening, QWidget *parent) : QWidget(parent), m_opening(opening)
{
    setObjectName(QStringLiteral("NewKl"));
    desk::addHelpKey(this, platform::help::kClientCard);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::ApplicationModal);
    setWindowTitle(tt(Text::Data) + (opening.code == 0 ? tt(Text::NewFragment) : QString()) + tt(Text::ClientFragment));
    auto edit = [this](const char *name) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        e->installEventFilter(this);
        return e;
    };
    m_name = edit("Text1");
    m_taxNumbers = edit("Text2");
    m_bank = edit("Text3");
    m_account = edit("Text4");
    m_bankCode = edit("Text5");
    m_correspondentAccount = edit("Text6");
    m_address = edit("Text7");
    m_save = new QPushButton(tt(Text::Write), this);
    m_save->setObjectName(QStringLiteral("Command2"));
    m_save->setDefault(true);
    m_cancel = new QPushButton(tt(Text::DoNotWrite), this);
    m_cancel->setObjectName(QStringLiteral("Command1"));
    connect(m_save, &QPushButton::clicked, this, &NewKl::save);
    connect(m_cancel, &QPushButton::clicked, this, [this] {
        if (m_opening.cancelled)
            m_opening.cancelled();
        close();
    });
    auto *form = new QFormLayout;
    form->addRow(tt(Text::Name), m_name);
    form->addRow(tt(Text::TaxIdAndReason), m_taxNumbers);
    form->addRow(tt(Text::Bank), m_bank);
    form->addRow(tt(Text::Account), m_account);
    form->addRow(tt(Text::BankCode), m_bankCode);
    form->addRow(tt(Text::CorrespondingAccountShort), m_correspondentAccount);
    form->addRow(tt(Text::Address), m_address);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_save);
    buttons->addWidget(m_cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    m_name->setMinimumWidth(fontMetrics().horizontalAdvance(QString(50, u'0')));
    fill();
}

void NewKl::fill()
{
    if (m_opening.code == 0) {
        m_name->setText(m_opening.name);
        return;
    }
    try {
        for (const store::NamedEntry &e : store::readNamedList(directoryPath())) {
            if (e.code == m_opening.code)
                m_name->setText(e.name);
        }
        createMissingDetails();
        if (const auto record = store::findClientDetails(detailsPath(), m_opening.code)) {
            m_record = *record;
            m_taxNumbers->setText(m_record.value(store::kDetailsTaxNumbers - 1));
            m_bank->setText(m_record.value(store::kDetailsBank - 1));
            m_account->setText(m_record.value(store::kDetailsAccount - 1));
            m_bankCode->setText(m_record.value(store::kDetailsBankCode - 1));
            m_correspondentAccount->setText(m_record.value(store::kDetailsCorrAccount - 1));
            m_address->setText(m_record.value(store::kDetailsAddress - 1));
        }
    } catch (const store::StoreError &error) {
        desk::showFailure(error, this);
    }
}

bool NewKl::save()
{
    const QString name = cleanClientName(m_name->text()).trimmed();
    // An empty name writes nothing.
    if (name.isEmpty()) {
        close();
        return false;
    }
    const QStringList lines3to7{oneLine(m_taxNumbers->text()), oneLine(m_bank->text()), oneLine(m_account->text()),
                                oneLine(m_bankCode->text()), oneLine(m_correspondentAccount->text())};
    const QString address = oneLine(m_address->text());
    QString line;
    try {
        // The directory line and the details record change together or not at all.
        store::ChangeSet change(app().paths);
        QStringList record;
        if (m_opening.code != 0) {
            line = name + u',' + store::numberItem(double(m_opening.code));
            store::writeNamedList(directoryPath(), change.rewrite(directoryPath()), [&](store::NamedEntry &e) {
                if (e.code == m_opening.code)
                    e.line = name + e.line.mid(e.line.indexOf(u','));
                return true;
            });
            record = m_record;
            if (record.size() != store::kClientDetailsLines)
                record = store::cardClientDetails(m_opening.code, lines3to7, address);
            for (int i = 0; i < 5; ++i)
                record[store::kDetailsTaxNumbers - 1 + i] = lines3to7[i];
            record[store::kDetailsAddress - 1] = address;
        } else {
            const qint64 code = store::nextCode(store::readSoundNamedList(directoryPath()));
            line = name + u',' + store::numberItem(double(code));
            change.append(directoryPath(), {line});
            // A deleted client's record may still carry this code: the new one takes its place.
            record = store::cardClientDetails(code, lines3to7, address);
        }
        store::writeClientDetails(detailsPath(), change.rewrite(detailsPath()), record);
        change.commit();
    } catch (const store::StoreError &error) {
        desk::showFailure(error, this);
        return false;
    }
    const auto saved = m_opening.saved;
    close();
    if (saved)
        saved(line);
    return true;
}

bool NewKl::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            save();
            return true;
        }
        if (key->key() == Qt::Key_Escape) {
            m_cancel->click();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

NewKl *showClientCard(const ClientCardOpening &opening)
{
    auto *card = new NewKl(opening);
    card->show();
    card->activateWindow();
    card->findChild<QLineEdit *>(QStringLiteral("Text1"))->setFocus();
    return card;
}

} // namespace catalogue
