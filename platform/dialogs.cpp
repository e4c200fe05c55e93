#include "platform/dialogs.h"

#include "platform/installed.h"

#include <QApplication>
#include <QGridLayout>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpacerItem>

namespace platform {
namespace {

QMessageBox::StandardButtons standardButtons(Buttons buttons)
{
    switch (buttons) {
    case Buttons::Ok:
        return QMessageBox::Ok;
    case Buttons::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case Buttons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case Buttons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}

QMessageBox::StandardButton standardButton(Answer answer)
{
    switch (answer) {
    case Answer::Ok:
        return QMessageBox::Ok;
    case Answer::Cancel:
        return QMessageBox::Cancel;
    case Answer::Yes:
        return QMessageBox::Yes;
    case Answer::No:
        return QMessageBox::No;
    }
    return QMessageBox::NoButton;
}

QMessageBox::Icon messageIcon(Icon icon)
{
    switch (icon) {
    case Icon::None:
        return QMessageBox::NoIcon;
    case Icon::Information:
        return QMessageBox::Information;
    case Icon::Warning:
        return QMessageBox::Warning;
    case Icon::Critical:
        return QMessageBox::Critical;
    case Icon::Question:
        return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

ButtonTexts &fixedButtonTexts()
{
    static ButtonTexts texts;
    return texts;
}

std::function<ButtonTexts()> &buttonTextSource()
{
    static std::function<ButtonTexts()> source;
    return source;
}

ButtonTexts currentButtonTexts() { return buttonTextSource() ? buttonTextSource()() : fixedButtonTexts(); }

void captionButtons(QMessageBox &box)
{
    const ButtonTexts texts = currentButtonTexts();
    const std::pair<QMessageBox::StandardButton, QString> captions[] = {
        {QMessageBox::Yes, texts.yes}, {QMessageBox::No, texts.no},
        {QMessageBox::Ok, texts.ok}, {QMessageBox::Cancel, texts.cancel}};
    for (const auto &[button, caption] : captions)
        if (QAbstractButton *b = box.button(button))
            b->setText(caption);
}

// The room of the title bar beside its text: icon, three buttons, margins.
constexpr int kTitleBarRoom = 150;
// The margins of a box's layout beside its text.
constexpr int kTextRoom = 48;

void makeSystemModal(QWidget *box)
{
    box->setWindowModality(Qt::ApplicationModal);
    box->setWindowFlag(Qt::WindowStaysOnTopHint, true);
}

class QtDialogs : public Dialogs
{
public:
    Answer ask(const Message &message, QWidget *parent) override
    {
        QMessageBox box(messageIcon(message.icon), message.title, message.text, standardButtons(message.buttons),
                        parent);
        box.setDefaultButton(standardButton(message.defaultButton)); // ignored when not among the buttons
        captionButtons(box);
        // A message box sizes itself to its text: its width is held by a spacer.
        if (auto *grid = qobject_cast<QGridLayout *>(box.layout()))
            grid->addItem(new QSpacerItem(boxWidthFor(message.title, {}, &box), 0, QSizePolicy::Minimum,
                                          QSizePolicy::Expanding),
                          grid->rowCount(), 0, 1, grid->columnCount());
        if (message.systemModal)
            makeSystemModal(&box);
        box.exec();
        switch (box.standardButton(box.clickedButton())) {
        case QMessageBox::Ok:
            return Answer::Ok;
        case QMessageBox::Yes:
            return Answer::Yes;
        case QMessageBox::No:
            return Answer::No;
        case QMessageBox::Cancel:
            return Answer::Cancel;
        default:
            return refusal(message.buttons);
        }
    }

    InputAnswer input(const InputRequest &request, QWidget *parent) override
    {
        QInputDialog box(parent);
        box.setInputMode(QInputDialog::TextInput);
        box.setWindowTitle(request.title);
        box.setLabelText(request.prompt);
        box.setTextValue(request.proposed);
        if (request.masked)
            box.setTextEchoMode(QLineEdit::Password);
        const ButtonTexts texts = currentButtonTexts();
        box.setOkButtonText(texts.ok);
        box.setCancelButtonText(texts.cancel);
        // The box's layout fixes its size from its controls: the width is
        // held by the text field, which spans the box.
        if (auto *field = box.findChild<QLineEdit *>())
            field->setMinimumWidth(boxWidthFor(request.title, request.prompt, &box) - kTextRoom);
        if (box.exec() != QDialog::Accepted)
            return {};
        return {true, box.textValue()};
    }

    void beep() override { QApplication::beep(); }
};

Slot<Dialogs, QtDialogs> &slot()
{
    static Slot<Dialogs, QtDialogs> dialogsSlot;
    return dialogsSlot;
}

} // namespace

Answer refusal(Buttons buttons)
{
    switch (buttons) {
    case Buttons::Ok:
        return Answer::Ok;
    case Buttons::YesNo:
        return Answer::No;
    case Buttons::OkCancel:
    case Buttons::YesNoCancel:
        return Answer::Cancel;
    }
    return Answer::Cancel;
}

int boxWidthFor(const QString &title, const QString &text, const QWidget *box)
{
    QFont titleFont = QApplication::font("QWorkspaceTitleBar");
    titleFont.setBold(true);
    const int titleWidth = QFontMetrics(titleFont).horizontalAdvance(title) + kTitleBarRoom;
    int textWidth = 0;
    const QFontMetrics metrics = box->fontMetrics();
    for (const QString &line : text.split(QRegularExpression(QStringLiteral("\\r\\n|\\r|\\n"))))
        textWidth = std::max(textWidth, metrics.horizontalAdvance(line) + kTextRoom);
    return std::max(titleWidth, textWidth);
}

void setButtonTexts(const ButtonTexts &texts) { fixedButtonTexts() = texts; }
void setButtonTextSource(std::function<ButtonTexts()> source) { buttonTextSource() = std::move(source); }
ButtonTexts buttonTexts() { return currentButtonTexts(); }

Dialogs &dialogs() { return slot().get(); }
void installDialogs(std::unique_ptr<Dialogs> implementation) { slot().install(std::move(implementation)); }

Answer ask(const Message &message, QWidget *parent) { return dialogs().ask(message, parent); }

void inform(const QString &title, const QString &text, QWidget *parent)
{
    Message message;
    message.title = title;
    message.text = text;
    dialogs().ask(message, parent);
}

InputAnswer input(const InputRequest &request, QWidget *parent) { return dialogs().input(request, parent); }
void beep() { dialogs().beep(); }

} // namespace platform
