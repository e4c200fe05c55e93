#include "printing/Rekvizit.h"

#include "desk/app.h"
#include "desk/failure.h"
#include "platform/dialogs.h"
#include "store/error.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

using desk::Text;

namespace printing {
namespace {

// The labels of the six lines, in file order.
constexpr Text kLabels[store::kFirmDetailLines] = {Text::TaxIdAndReason, Text::Bank, Text::Account, Text::BankCode, Text::CorrespondingAccount, Text::Address};

// The bank and the address take several display lines; Tab moves on in them
// rather than typing a tab.
QPlainTextEdit *severalLinesBox(int line, QWidget *parent)
{
    auto *box = new QPlainTextEdit(parent);
    box->setObjectName(QStringLiteral("Text%1").arg(line + 1));
    box->setTabChangesFocus(true);
    box->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const QFontMetrics metrics(box->font());
    const int margins = int(2 * (box->frameWidth() + box->document()->documentMargin())) + 2;
    box->setFixedHeight(3 * metrics.lineSpacing() + margins);
    return box;
}

QLineEdit *oneLineBox(int line, QWidget *parent)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(QStringLiteral("Text%1").arg(line + 1));
    box->setMinimumWidth(box->fontMetrics().horizontalAdvance(QString(48, u'0')));
    return box;
}

bool takesSeveralLines(int line) { return line == 1 || line == 5; }

} // namespace

Rekvizit::Rekvizit(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Rekvizit"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(desk::tt(Text::ChangeFirmDetails));

    auto *nameLabel = new QLabel(desk::tt(Text::Name), this);
    nameLabel->setObjectName(QStringLiteral("Label1"));
    auto *firmName = new QLabel(desk::app().session.firmName, this);
    firmName->setObjectName(QStringLiteral("firmName"));
    QFont bold = firmName->font();
    bold.setBold(true);
    firmName->setFont(bold);

    auto *form = new QFormLayout;
    form->addRow(nameLabel, firmName);
    for (int line = 0; line < store::kFirmDetailLines; ++line) {
        m_boxes[line] = takesSeveralLines(line) ? static_cast<QWidget *>(severalLinesBox(line, this))
                                               : oneLineBox(line, this);
        form->addRow(new QLabel(desk::tt(kLabels[line]), this), m_boxes[line]);
    }

    m_save = new QPushButton(desk::tt(Text::Write), this);
    m_save->setObjectName(QStringLiteral("save"));
    m_save->setDefault(true);
    auto *cancel = new QPushButton(platform::buttonTexts().cancel, this);
    cancel->setObjectName(QStringLiteral("cancel"));
    connect(m_save, &QPushButton::clicked, this, &Rekvizit::accept);
    connect(cancel, &QPushButton::clicked, this, &Rekvizit::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_save);
    buttons->addWidget(cancel);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);

    try {
        const store::FirmDetails details = store::readFirmDetails(desk::app().paths);
        for (int line = 0; line < store::kFirmDetailLines; ++line)
            setBoxText(line, details.lines[line]);
    } catch (const store::StoreError &error) {
        desk::showFailure(error, this);
    }
}

store::FirmDetails Rekvizit::typedDetails() const
{
    store::FirmDetails details;
    for (int line = 0; line < store::kFirmDetailLines; ++line)
        details.lines[line] = store::firmDetailLine(boxText(line));
    return details;
}

QString Rekvizit::boxText(int line) const
{
    if (auto *several = qobject_cast<QPlainTextEdit *>(m_boxes[line]))
        return several->toPlainText();
    return static_cast<QLineEdit *>(m_boxes[line])->text();
}

void Rekvizit::setBoxText(int line, const QString &text)
{
    if (auto *several = qobject_cast<QPlainTextEdit *>(m_boxes[line]))
        several->setPlainText(text);
    else
        static_cast<QLineEdit *>(m_boxes[line])->setText(text);
}

bool Rekvizit::save()
{
    try {
        store::writeFirmDetails(desk::app().paths, typedDetails());
    } catch (const store::StoreError &error) {
        desk::showFailure(error, this);
        return false;
    }
    return true;
}

void Rekvizit::accept()
{
    if (save())
        QDialog::accept();
}

} // namespace printing
