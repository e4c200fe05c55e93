#include "printing/LForm.h"

#include "desk/app.h"
#include "desk/failure.h"
#include "platform/help.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/fonts.h"
#include "platform/widgets.h"
#include "printing/FrmPrih.h"
#include "printing/Printor.h"
#include "printing/previewhooks.h"
#include "store/error.h"
#include "store/numbers.h"

#include <algorithm>
#include <QApplication>
#include <QCloseEvent>
#include <QFontInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QVBoxLayout>

using desk::Text;

namespace printing {
namespace {

QPointer<LForm> &instance()
{
    static QPointer<LForm> loaded;
    return loaded;
}

QLabel *hintBox(const QString &name, const QString &text, QWidget *parent)
{
    auto *box = new QLabel(text, parent);
    box->setObjectName(name);
    box->setFrameShape(QFrame::Panel);
    box->setFrameShadow(QFrame::Sunken);
    box->setCursor(Qt::PointingHandCursor);
    return box;
}

QLineEdit *hiddenBox(const QString &name, QWidget *parent)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(name);
    box->hide();
    return box;
}

// Runs a hook; a file failure in it is shown, never lost.
void runHook(const std::function<void()> &hook, QWidget *parent)
{
    if (!hook)
        return;
    try {
        hook();
    } catch (const store::StoreError &error) {
        desk::showFailure(error, parent);
    }
}

} // namespace

bool asksPosting(desk::Operation operation)
{
    using desk::Operation;
    return operation == Operation::Issue || operation == Operation::Receive || operation == Operation::Transfer ||
           operation == Operation::EditOutgoing;
}

LForm *loadedPreview() { return instance(); }

LForm &preview()
{
    if (!instance())
        instance() = new LForm;
    return *instance();
}

LForm::LForm(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("LForm"));
    desk::addHelpKey(this, platform::help::kPreview);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(desk::tt(Text::DocumentToPrint));
    buildWindow();
    applyPrintKind();
}

LForm::~LForm()
{
    if (instance() == this)
        instance() = nullptr;
}

void LForm::buildWindow()
{
    printHint_ = hintBox(QStringLiteral("Text1"), QStringLiteral("F5-") + desk::tt(Text::Print), this);
    exitHint_ = hintBox(QStringLiteral("Text2"), QStringLiteral(" Esc-") + desk::tt(Text::Exit), this);
    deleteHint_ = hintBox(QStringLiteral("Text3"), QStringLiteral(" Del-") + desk::tt(Text::DeleteLine), this);
    for (QLabel *hint : {printHint_, exitHint_, deleteHint_})
        hint->installEventFilter(this);

    auto *findLabel = new QLabel(desk::tt(Text::Find), this);
    findLabel->setObjectName(QStringLiteral("Label1"));
    findBox_ = new QLineEdit(this);
    findBox_->setObjectName(QStringLiteral("Text7"));
    auto *findButton = new QPushButton(QStringLiteral(">"), this);
    findButton->setObjectName(QStringLiteral("Command1"));
    findButton->setFixedWidth(findButton->fontMetrics().horizontalAdvance(QStringLiteral("  >  ")) + 8);
    connect(findBox_, &QLineEdit::returnPressed, this, &LForm::findNext);
    connect(findButton, &QPushButton::clicked, this, &LForm::findNext);

    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("List1"));
    list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list_->setUniformItemSizes(true);
    list_->installEventFilter(this);

    text4_ = hiddenBox(QStringLiteral("Text4"), this);
    text5_ = hiddenBox(QStringLiteral("Text5"), this);
    text6_ = hiddenBox(QStringLiteral("Text6"), this);

    auto *hints = new QHBoxLayout;
    hints->addWidget(printHint_);
    hints->addWidget(exitHint_);
    hints->addWidget(deleteHint_);
    hints->addStretch(1);
    hints->addWidget(findLabel);
    hints->addWidget(findBox_);
    hints->addWidget(findButton);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(hints);
    layout->addWidget(list_, 1);

    list_->setFocus();
}

void LForm::showDocument(const QStringList &lines)
{
    table_ = sheets::Table();
    applyPrintKind();
    setLines(lines);
    fitToText();
    show();
    raise();
    activateWindow();
    list_->setFocus();
}

void LForm::showReport(const QStringList &lines, const sheets::Table &table)
{
    showDocument(lines);
    table_ = table;
    if (printor_)
        printor_->offerTable(!table_.isEmpty());
}

// Set on the rows a document awaiting posting keeps.
constexpr int kKeptRole = Qt::UserRole + 1;

void LForm::awaitPosting(QObject *owner, const QList<int> &keptRows)
{
    documentOwner_ = owner;
    for (int row : keptRows)
        if (QListWidgetItem *item = list_->item(row))
            item->setData(kKeptRole, true);
}

bool LForm::isKeptRow(int row) const
{
    const QListWidgetItem *item = list_->item(row);
    return documentOwner_ && item && item->data(kKeptRole).toBool();
}

void LForm::setLines(const QStringList &lines)
{
    documentOwner_ = nullptr;
    documentName_.clear();
    list_->clear();
    list_->addItems(lines);
}

QString LForm::documentName() const
{
    if (!documentName_.isEmpty())
        return documentName_;
    // A document without a name of its own is named by its first line that
    // says something: rules of dashes and blank lines name nothing.
    const auto saysSomething = [](const QString &line) {
        return std::any_of(line.begin(), line.end(), [](QChar c) { return c.isLetterOrNumber(); });
    };
    QString first;
    for (int row = 0; row < list_->count() && first.isEmpty(); ++row)
        if (const QString line = list_->item(row)->text().simplified(); saysSomething(line))
            first = line;
    return datedName(first.isEmpty() ? windowTitle() : first.left(60).trimmed(), platform::today());
}

void LForm::appendLine(const QString &line) { list_->addItem(line); }

void LForm::replaceLine(int row, const QString &line)
{
    if (QListWidgetItem *item = list_->item(row))
        item->setText(line);
}

QStringList LForm::lines() const
{
    QStringList out;
    out.reserve(list_->count());
    for (int row = 0; row < list_->count(); ++row)
        out.append(list_->item(row)->text());
    return out;
}

int LForm::lineCount() const { return list_->count(); }

void LForm::applyPrintSettings(const store::PrintSettings &settings)
{
    list_->setFont(platform::fixedFont(settings.fontName, settings.fontSize(), settings.isBold()));
}

void LForm::applyPrintKind()
{
    try {
        applyPrintSettings(store::readPrintSettings(desk::app().paths, desk::app().session.printKind));
    } catch (const store::StoreError &error) {
        applyPrintSettings(store::PrintSettings{});
        desk::showFailure(error, this);
    }
}

// Wide enough for the longest line and tall enough for every line where the
// screen allows, so the columns of a document are seen as they will be printed.
void LForm::fitToText()
{
    const QFontMetrics metrics(list_->font());
    int widest = metrics.horizontalAdvance(QString(80, u'0'));
    if (QFontInfo(list_->font()).fixedPitch()) {
        // Every character is as wide as every other: the longest line is the widest.
        int longest = -1;
        qsizetype longestLength = -1;
        for (int row = 0; row < list_->count(); ++row)
            if (const qsizetype length = list_->item(row)->text().size(); length > longestLength) {
                longestLength = length;
                longest = row;
            }
        if (longest >= 0)
            widest = std::max(widest, metrics.horizontalAdvance(list_->item(longest)->text()));
    } else {
        for (int row = 0; row < list_->count(); ++row)
            widest = std::max(widest, metrics.horizontalAdvance(list_->item(row)->text()));
    }
    const int rowHeight = list_->count() > 0 ? list_->sizeHintForRow(0) : metrics.height();
    const QRect screen = (this->screen() ? this->screen() : QGuiApplication::primaryScreen())->availableGeometry();
    const QMargins margins = layout()->contentsMargins();
    const int frame = 2 * list_->frameWidth();
    const int bar = list_->verticalScrollBar()->sizeHint().width();
    const int above = layout()->itemAt(0)->sizeHint().height() + layout()->spacing() + margins.top() + margins.bottom();
    const int width = widest + frame + bar + margins.left() + margins.right() + 8;
    const int height = above + frame + bar + (list_->count() + 1) * rowHeight;
    resize(std::min(screen.width() * 95 / 100, std::max(width, sizeHint().width())),
           std::min(screen.height() * 85 / 100, std::max(300, height)));
}

AmountInWords LForm::sayAmount(const QString &amount)
{
    text4_->setText(amount);
    const AmountInWords words = Sumprop(text4_->text(), desk::app().session.languageIndex);
    if (!words.ok())
        desk::tellOperator(words.error, this);
    text4_->setText(words.line1);
    text5_->setText(words.line2);
    text6_->setText(words.kopecks);
    return words;
}

AmountInWords LForm::sayAmount(double amount) { return sayAmount(store::numberItem(amount)); }

Printor *LForm::openPrintor()
{
    if (!printor_)
        printor_ = new Printor(this);
    printor_->showWithFocusOnOk();
    return printor_;
}

int LForm::targetRow() const
{
    const QListWidgetItem *current = list_->currentItem();
    if (current && current->isSelected())
        return list_->row(current);
    int lowest = -1;
    for (const QListWidgetItem *item : list_->selectedItems()) {
        const int row = list_->row(item);
        lowest = lowest < 0 ? row : std::min(lowest, row);
    }
    return lowest < 0 ? 0 : lowest;
}

void LForm::selectRow(int row)
{
    list_->clearSelection();
    if (row < 0 || row >= list_->count())
        return;
    list_->setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
    list_->scrollToItem(list_->item(row));
}

void LForm::deleteLine()
{
    if (list_->count() == 0)
        return;
    const int row = targetRow();
    const desk::Operation operation = desk::app().session.operation;
    if (isKeptRow(row))
        return;
    const std::optional<LineDeletion> hooks = lineDeletion(operation);
    try {
        if (hooks && hooks->deleting && !hooks->deleting(*this, row))
            return;
        delete list_->takeItem(row);
        if (hooks && hooks->deleted)
            hooks->deleted(*this, row);
    } catch (const store::StoreError &error) {
        desk::showFailure(error, this);
    }
    selectRow(std::min(row, list_->count() - 1));
    list_->setFocus();
}

void LForm::findNext()
{
    const QString wanted = findBox_->text();
    const QListWidgetItem *current = list_->currentItem();
    int below = -1;
    if (current && current->isSelected())
        below = list_->row(current);
    else
        for (const QListWidgetItem *item : list_->selectedItems())
            below = std::max(below, list_->row(item));
    const int row = platform::nextRowContaining(*list_->model(), below, wanted);
    if (row >= 0)
        selectRow(row);
}

// F5 and Esc reach the window from the list and the find box.
void LForm::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F5 && event->modifiers() == Qt::NoModifier)
        openPrintor();
    else if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier)
        close();
    else
        QWidget::keyPressEvent(event);
}

bool LForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == list_ && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete) {
        deleteLine();
        return true;
    }
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == printHint_)
            openPrintor();
        else if (watched == exitHint_)
            close();
        else if (watched == deleteHint_)
            deleteLine();
    }
    return QWidget::eventFilter(watched, event);
}

void LForm::closeEvent(QCloseEvent *event)
{
    if (closing_) {
        event->accept();
        return;
    }
    closing_ = true;
    if (instance() == this)
        instance() = nullptr; // a window prepared from a hook gets a fresh preview
    if (printor_)
        printor_->closeKeepingPreview();
    closeCashReceiptOrder();
    runClosingRules();
    event->accept();
}

void LForm::runClosingRules()
{
    const desk::Operation operation = desk::app().session.operation;
    // Only the document this preview shows is posted: a list or a report
    // closed while a document window is open asks nothing.
    const QList<ClosingHooks> hooks = closingHooks(documentOwner_, operation);
    if (asksPosting(operation) && !hooks.isEmpty()) {
        const platform::Message question{desk::tt(Text::Attention),
                                         desk::tt(Text::Invoice) + u'\n' + desk::tt(Text::NotRegistered) + u'\n' + desk::tt(Text::DoItNow),
                                         platform::Buttons::YesNo,
                                         platform::Icon::Question,
                                         platform::Answer::Yes,
                                         true};
        if (platform::ask(question, this) == platform::Answer::Yes) {
            // The hourglass while the document is posted.
            const platform::BusyPointer busy;
            for (const ClosingHooks &hook : hooks)
                runHook(hook.post, this);
        } else {
            for (const ClosingHooks &hook : hooks)
                runHook(hook.declined, this);
        }
    }
    for (const ClosingHooks &hook : hooks)
        runHook(hook.closed, this);
    for (const ClosingHooks &hook : closingHooksOfEveryOperation())
        runHook(hook.closed, this);
}

} // namespace printing
