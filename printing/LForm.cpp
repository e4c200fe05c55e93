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
    m_printHint = hintBox(QStringLiteral("Text1"), QStringLiteral("F5-") + desk::tt(Text::Print), this);
    m_exitHint = hintBox(QStringLiteral("Text2"), QStringLiteral(" Esc-") + desk::tt(Text::Exit), this);
    m_deleteHint = hintBox(QStringLiteral("Text3"), QStringLiteral(" Del-") + desk::tt(Text::DeleteLine), this);
    for (QLabel *hint : {m_printHint, m_exitHint, m_deleteHint})
        hint->installEventFilter(this);

    auto *findLabel = new QLabel(desk::tt(Text::Find), this);
    findLabel->setObjectName(QStringLiteral("Label1"));
    m_findBox = new QLineEdit(this);
    m_findBox->setObjectName(QStringLiteral("Text7"));
    auto *findButton = new QPushButton(QStringLiteral(">"), this);
    findButton->setObjectName(QStringLiteral("Command1"));
    findButton->setFixedWidth(findButton->fontMetrics().horizontalAdvance(QStringLiteral("  >  ")) + 8);
    connect(m_findBox, &QLineEdit::returnPressed, this, &LForm::findNext);
    connect(findButton, &QPushButton::clicked, this, &LForm::findNext);

    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("List1"));
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setUniformItemSizes(true);
    m_list->installEventFilter(this);

    m_wordsLine1 = hiddenBox(QStringLiteral("Text4"), this);
    m_wordsLine2 = hiddenBox(QStringLiteral("Text5"), this);
    m_wordsKopecks = hiddenBox(QStringLiteral("Text6"), this);

    auto *hints = new QHBoxLayout;
    hints->addWidget(m_printHint);
    hints->addWidget(m_exitHint);
    hints->addWidget(m_deleteHint);
    hints->addStretch(1);
    hints->addWidget(findLabel);
    hints->addWidget(m_findBox);
    hints->addWidget(findButton);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(hints);
    layout->addWidget(m_list, 1);

    m_list->setFocus();
}

void LForm::showDocument(const QStringList &lines)
{
    m_table = sheets::Table();
    m_makeTable = nullptr;
    applyPrintKind();
    setLines(lines);
    fitToText(lines);
    show();
    raise();
    activateWindow();
    m_list->setFocus();
}

void LForm::showReport(const QStringList &lines, const sheets::Table &table)
{
    showDocument(lines);
    m_table = table;
    if (m_printor)
        m_printor->offerTable(hasTable());
}

void LForm::showReport(const QStringList &lines, std::function<sheets::Table()> makeTable)
{
    showDocument(lines);
    m_makeTable = std::move(makeTable);
    if (m_printor)
        m_printor->offerTable(hasTable());
}

const sheets::Table &LForm::table() const
{
    if (m_makeTable) {
        m_table = m_makeTable();
        m_makeTable = nullptr;
    }
    return m_table;
}

// Set on the rows a document awaiting posting keeps.
constexpr int kKeptRole = Qt::UserRole + 1;

void LForm::awaitPosting(QObject *owner, const QList<int> &keptRows)
{
    m_documentOwner = owner;
    for (int row : keptRows)
        if (QListWidgetItem *item = m_list->item(row))
            item->setData(kKeptRole, true);
}

bool LForm::isKeptRow(int row) const
{
    const QListWidgetItem *item = m_list->item(row);
    return m_documentOwner && item && item->data(kKeptRole).toBool();
}

void LForm::setLines(const QStringList &lines)
{
    m_documentOwner = nullptr;
    m_documentName.clear();
    m_list->clear();
    m_list->addItems(lines);
}

QString LForm::documentName() const
{
    if (!m_documentName.isEmpty())
        return m_documentName;
    // A document without a name of its own is named by its first line that
    // says something: rules of dashes and blank lines name nothing.
    const auto saysSomething = [](const QString &line) {
        return std::any_of(line.begin(), line.end(), [](QChar c) { return c.isLetterOrNumber(); });
    };
    QString first;
    for (int row = 0; row < m_list->count() && first.isEmpty(); ++row)
        if (const QString line = m_list->item(row)->text().simplified(); saysSomething(line))
            first = line;
    return datedName(first.isEmpty() ? windowTitle() : first.left(60).trimmed(), platform::today());
}

void LForm::appendLine(const QString &line) { m_list->addItem(line); }

void LForm::replaceLine(int row, const QString &line)
{
    if (QListWidgetItem *item = m_list->item(row))
        item->setText(line);
}

QStringList LForm::lines() const
{
    QStringList out;
    out.reserve(m_list->count());
    for (int row = 0; row < m_list->count(); ++row)
        out.append(m_list->item(row)->text());
    return out;
}

int LForm::lineCount() const { return m_list->count(); }

void LForm::applyPrintSettings(const store::PrintSettings &settings)
{
    m_list->setFont(platform::fixedFont(settings.fontName, settings.fontSize(), settings.isBold()));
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
void LForm::fitToText(const QStringList &lines)
{
    const QFontMetrics metrics(m_list->font());
    int widest = metrics.horizontalAdvance(QString(80, u'0'));
    if (QFontInfo(m_list->font()).fixedPitch()) {
        // Every character is as wide as every other: the longest line is the widest.
        const auto longest = std::max_element(lines.cbegin(), lines.cend(), [](const QString &a, const QString &b) {
            return a.size() < b.size();
        });
        if (longest != lines.cend())
            widest = std::max(widest, metrics.horizontalAdvance(*longest));
    } else {
        for (const QString &line : lines)
            widest = std::max(widest, metrics.horizontalAdvance(line));
    }
    const int rowHeight = m_list->count() > 0 ? m_list->sizeHintForRow(0) : metrics.height();
    const QRect screen = (this->screen() ? this->screen() : QGuiApplication::primaryScreen())->availableGeometry();
    const QMargins margins = layout()->contentsMargins();
    const int frame = 2 * m_list->frameWidth();
    const int bar = m_list->verticalScrollBar()->sizeHint().width();
    const int above = layout()->itemAt(0)->sizeHint().height() + layout()->spacing() + margins.top() + margins.bottom();
    const int width = widest + frame + bar + margins.left() + margins.right() + 8;
    const int height = above + frame + bar + (m_list->count() + 1) * rowHeight;
    resize(std::min(screen.width() * 95 / 100, std::max(width, sizeHint().width())),
           std::min(screen.height() * 85 / 100, std::max(300, height)));
}

AmountInWords LForm::sayAmount(const QString &amount)
{
    m_wordsLine1->setText(amount);
    const AmountInWords words = Sumprop(m_wordsLine1->text(), desk::app().session.languageIndex);
    if (!words.ok())
        desk::tellOperator(words.error, this);
    m_wordsLine1->setText(words.line1);
    m_wordsLine2->setText(words.line2);
    m_wordsKopecks->setText(words.kopecks);
    return words;
}

AmountInWords LForm::sayAmount(double amount) { return sayAmount(store::numberItem(amount)); }

Printor *LForm::openPrintor()
{
    // A print window closed a moment ago waits for its deletion: it is never
    // shown again, a new one takes its place.
    if (!m_printor || m_printor->isHidden())
        m_printor = new Printor(this);
    m_printor->showWithFocusOnOk();
    return m_printor;
}

int LForm::targetRow() const
{
    const QListWidgetItem *current = m_list->currentItem();
    if (current && current->isSelected())
        return m_list->row(current);
    int lowest = -1;
    for (const QListWidgetItem *item : m_list->selectedItems()) {
        const int row = m_list->row(item);
        lowest = lowest < 0 ? row : std::min(lowest, row);
    }
    return lowest < 0 ? 0 : lowest;
}

void LForm::selectRow(int row)
{
    m_list->clearSelection();
    if (row < 0 || row >= m_list->count())
        return;
    m_list->setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
    m_list->scrollToItem(m_list->item(row));
}

void LForm::deleteLine()
{
    if (m_list->count() == 0)
        return;
    const int row = targetRow();
    const desk::Operation operation = desk::app().session.operation;
    if (isKeptRow(row))
        return;
    const std::optional<LineDeletion> hooks = lineDeletion(operation);
    try {
        if (hooks && hooks->deleting && !hooks->deleting(*this, row))
            return;
        delete m_list->takeItem(row);
        if (hooks && hooks->deleted)
            hooks->deleted(*this, row);
    } catch (const store::StoreError &error) {
        desk::showFailure(error, this);
    }
    selectRow(std::min(row, m_list->count() - 1));
    m_list->setFocus();
}

void LForm::findNext()
{
    const QString wanted = m_findBox->text();
    const QListWidgetItem *current = m_list->currentItem();
    int below = -1;
    if (current && current->isSelected())
        below = m_list->row(current);
    else
        for (const QListWidgetItem *item : m_list->selectedItems())
            below = std::max(below, m_list->row(item));
    const int row = platform::nextRowContaining(*m_list->model(), below, wanted);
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
    if (watched == m_list && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete) {
        deleteLine();
        return true;
    }
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == m_printHint)
            openPrintor();
        else if (watched == m_exitHint)
            close();
        else if (watched == m_deleteHint)
            deleteLine();
    }
    return QWidget::eventFilter(watched, event);
}

void LForm::closeEvent(QCloseEvent *event)
{
    if (m_closing) {
        event->accept();
        return;
    }
    m_closing = true;
    if (instance() == this)
        instance() = nullptr; // a window prepared from a hook gets a fresh preview
    if (m_printor)
        m_printor->closeKeepingPreview();
    closeCashReceiptOrder();
    runClosingRules();
    event->accept();
}

void LForm::runClosingRules()
{
    const desk::Operation operation = desk::app().session.operation;
    // Only the document this preview shows is posted: a list or a report
    // closed while a document window is open asks nothing.
    const QList<ClosingHooks> hooks = closingHooks(m_documentOwner, operation);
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
