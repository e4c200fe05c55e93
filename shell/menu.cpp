#include "shell/menu.h"

#include "desk/app.h"
#include "desk/failure.h"
#include "desk/texttable.h"
#include "platform/widgets.h"
#include "shell/endsession.h"
#include "shell/ratechange.h"
#include "shell/setupdata.h"
#include "shell/warehouses.h"
#include "store/dates.h"
#include "store/error.h"
#include "store/numbers.h"
#include "store/smallfiles.h"
#include "store/stock.h"

#include "platform/dialogs.h"
#include "platform/keys.h"
#include "platform/help.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFocusEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QScreen>
#include <QSettings>
#include <QShortcut>
#include <QStyle>

using desk::Text;

namespace shell {

using desk::app;
using desk::trimTextTable;
using desk::tt;
namespace {

// What a command list item stands for: the TextTable entry of its command
// (kBackEntry for "..."), or the index of its program or document in
// "Приложения". The list is never searched by its shown texts.
constexpr int kItemRole = Qt::UserRole;
constexpr int kApplicationRole = Qt::UserRole + 1;
constexpr int kBackEntry = -1;

// The help contexts of the controls while they have the focus.
constexpr const char *kHelpContext = "helpContext";

QPointer<menu> &windowInstance()
{
    static QPointer<menu> instance;
    return instance;
}

std::function<std::optional<QString>()> &dateDialogOpener()
{
    static std::function<std::optional<QString>()> open;
    return open;
}

QList<std::function<void(desk::CommandContext &)>> &loadSteps()
{
    static QList<std::function<void(desk::CommandContext &)>> steps;
    return steps;
}

std::function<void()> &programEnd()
{
    static std::function<void()> end;
    return end;
}

void endProgramNow()
{
    if (programEnd())
        programEnd()();
    else
        QCoreApplication::exit(0);
}

bool isEnter(const QKeyEvent *key) { return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter; }

bool movesFocus(const QKeyEvent *key) { return key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab; }

QListWidget *listBox(QWidget *parent, const char *name)
{
    auto *list = platform::named(new QListWidget(parent), name);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    return list;
}

void selectRow(QListWidget *list, int row)
{
    if (row >= 0 && row < list->count())
        list->setCurrentRow(row);
}

} // namespace

menu::menu(QWidget *parent)
    : QWidget(parent),
      m_firmName(platform::named(new QLineEdit(this), "Text5")),
      m_workingDate(platform::named(new QLineEdit(this), "Text1")),
      m_rateLabel(platform::named(new QLineEdit(this), "Text2")),
      m_rate(platform::named(new QLineEdit(this), "Text3")),
      m_warehouseList(listBox(this, "File1")),
      m_commandList(listBox(this, "List1")),
      m_workFiles(listBox(this, "File2"))
{
    setObjectName(QStringLiteral("menu"));

    m_firmName->setReadOnly(true);
    m_firmName->setFocusPolicy(Qt::NoFocus);
    QFont firmFont = m_firmName->font();
    firmFont.setBold(true);
    m_firmName->setFont(firmFont);

    // The date changes only through the date dialog.
    m_workingDate->setReadOnly(true);
    m_workingDate->setAlignment(Qt::AlignCenter);
    m_workingDate->setProperty(kHelpContext, 101);
    m_workingDate->installEventFilter(this);

    m_rateLabel->setReadOnly(true);
    m_rateLabel->setText(QStringLiteral("1 у.е. ="));
    m_rateLabel->setAlignment(Qt::AlignRight);
    m_rateLabel->setFrame(false);
    m_rateLabel->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; }"));
    m_rateLabel->setFocusProxy(m_rate);

    m_rate->setProperty(kHelpContext, 102);
    m_rate->installEventFilter(this);

    m_warehouseList->setProperty(kHelpContext, 103);
    m_warehouseList->installEventFilter(this);
    m_warehouseList->viewport()->installEventFilter(this);
    connect(m_warehouseList, &QListWidget::itemSelectionChanged, this, [this] { m_warehouseTaken = false; });

    m_commandList->setProperty(kHelpContext, 104);
    m_commandList->installEventFilter(this);
    connect(m_commandList, &QListWidget::itemDoubleClicked, this, &menu::dispatch);

    m_workFiles->hide();

    const int charWidth = fontMetrics().horizontalAdvance(u'0');
    m_workingDate->setMinimumWidth(charWidth * 13);
    m_rate->setMinimumWidth(charWidth * 12);
    m_warehouseList->setMinimumWidth(charWidth * 24);
    m_commandList->setMinimumWidth(charWidth * 38);
    m_commandList->setMinimumHeight(fontMetrics().height() * 20);

    auto *grid = new QGridLayout(this);
    grid->addWidget(m_firmName, 0, 0, 1, 3);
    grid->addWidget(m_workingDate, 0, 3);
    grid->addWidget(m_rateLabel, 1, 2);
    grid->addWidget(m_rate, 1, 3);
    grid->addWidget(m_warehouseList, 2, 0);
    grid->addWidget(m_commandList, 2, 1, 1, 3);
    grid->setColumnStretch(0, 2);
    grid->setColumnStretch(1, 3);
    grid->setRowStretch(2, 1);

    auto *help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    help->setContext(Qt::WindowShortcut);
    connect(help, &QShortcut::activated, this, &menu::showHelp);
    // The operator starts at the command list.
    m_commandList->setFocus();
    static const bool registered = (registerOwnCommands(), true);
    (void)registered;
}

// The commands the main window carries out itself: the three groups, the
// programs and documents of "Приложения", the end of the session and the
// password change.
void menu::registerOwnCommands()
{
    using desk::CommandAccess;
    // The context of the list's commands is the main window.
    const auto onMenu = [](void (menu::*step)()) {
        return [step](desk::CommandContext &context) {
            if (auto *window = dynamic_cast<menu *>(&context))
                (window->*step)();
        };
    };
    const auto opensGroup = [](Text group) {
        return [group](desk::CommandContext &context) {
            if (auto *window = dynamic_cast<menu *>(&context))
                window->showCommands(desk::levelCommands(group, app().session.hasAccess()), Level::Group, group);
        };
    };
    desk::registerCommand({.command = Text::Accounting, .place = {.position = 50},
                           .handler = opensGroup(Text::Accounting)});
    desk::registerCommand({.command = Text::BrowseInvoices, .place = {.position = 60},
                           .handler = opensGroup(Text::BrowseInvoices)});
    desk::registerCommand({.command = Text::SumUp, .place = {.position = 70},
                           .prelude = {.archivedInvoiceCheck = true}, .handler = opensGroup(Text::SumUp)});
    desk::registerCommand({.command = Text::Applications, .place = {.position = 80},
                           .handler = onMenu(&menu::showApplications)});
    desk::registerCommand({.command = Text::Rest, .place = {.position = 90}, .handler = onMenu(&menu::rest)});
    desk::registerCommand({.command = Text::ChangePassword, .place = {Text::SumUp, 180},
                           .access = CommandAccess::Password, .handler = onMenu(&menu::changePasswordItem)});
}

menu::~menu()
{
    // The controls lose the focus while they go: no rate entry then.
    m_ended = true;
}

bool menu::load()
{
    desk::App &a = app();
    QDir().mkpath(a.paths.archiveDir());
    trimTextTable(a.session.languageIndex);
    showCaption();
    for (const auto &step : loadSteps())
        step(*this);
    try {
        m_rate->setText(store::formatPattern(store::readRate(a.paths), u"#0.0####"));
    } catch (const store::StoreError &error) {
        desk::showFailure(error, this);
    }
    showConfiguredDate();
    m_firmName->setText(a.session.firmName);
    refreshWarehouses();
    a.session.operation = desk::Operation::None;
    // The first command is current, as the list shows it: the first Down
    // goes to the second one.
    showCommands(desk::levelCommands(std::nullopt, a.session.hasAccess()), Level::Top, Text::Accounting);
    if (m_warehouseList->count() == 0)
        return !newWarehouse();
    return true;
}

void menu::showCaption()
{
    const desk::SessionState &session = app().session;
    if (session.hasAccess()) {
        setWindowTitle(tt(Text::TodaysPlan));
        return;
    }
    setWindowTitle(tt(Text::TodaysPlan) + u"   ("
                   + desk::ownText(session.languageIndex, u"только просмотр: пароль не принят",
                                   u"лише перегляд: пароль не прийнято", u"толькi прагляд: пароль не прыняты")
                   + u')');
}

void menu::refreshWarehouses()
{
    const bool taken = m_warehouseTaken;
    const QString selected = selectedWarehouse();
    m_warehouseList->clear();
    m_warehouseList->addItems(warehouseList());
    const auto found = m_warehouseList->findItems(selected, Qt::MatchExactly);
    if (!selected.isEmpty() && !found.isEmpty())
        m_warehouseList->setCurrentItem(found.first());
    m_warehouseTaken = taken && !found.isEmpty();
}

void menu::selectWarehouse(const QString &warehouseFile)
{
    const auto found = m_warehouseList->findItems(warehouseFile, Qt::MatchExactly);
    if (!found.isEmpty())
        selectRow(m_warehouseList, m_warehouseList->row(found.first()));
}

QString menu::selectedWarehouse() const
{
    const QListWidgetItem *item = m_warehouseList->currentItem();
    return item && item->isSelected() ? item->text() : QString();
}

void menu::ensureWarehouseSelected()
{
    if (!selectedWarehouse().isEmpty() || m_warehouseList->count() == 0)
        return;
    selectRow(m_warehouseList, 0);
    // Taken for the operator among several: the first command that works in it says so.
    m_warehouseTaken = m_warehouseList->count() > 1;
}

void menu::tellTakenWarehouse()
{
    if (!m_warehouseTaken)
        return;
    m_warehouseTaken = false;
    platform::inform(tt(Text::Attention), desk::ownText(app().session.languageIndex, u"Склад не выбран. Работа идет со складом: ",
                                          u"Склад не вибрано. Робота йде зi складом: ",
                                          u"Склад не выбраны. Праца iдзе са складам: ")
                                + selectedWarehouse(),
                     this);
}

void menu::showWorkingDate(const QString &windowDate)
{
    m_workingDate->setText(windowDate);
    refreshWarehouses();
}

QString menu::workingDate() const { return m_workingDate->text(); }

std::optional<desk::Command> menu::selectedCommand() const
{
    const QListWidgetItem *item = m_commandList->currentItem();
    return item ? commandOf(*item) : std::nullopt;
}

void menu::showCommands(const QList<desk::Command> &commands, Level level, desk::Command group)
{
    m_commandList->clear();
    if (level != Level::Top) {
        auto *back = new QListWidgetItem(desk::kBackItem, m_commandList);
        back->setData(kItemRole, kBackEntry);
    }
    for (desk::Command command : commands) {
        auto *item = new QListWidgetItem(desk::commandText(command), m_commandList);
        item->setData(kItemRole, static_cast<int>(command));
    }
    m_level = level;
    m_group = group;
    m_applications.clear();
    selectRow(m_commandList, 0);
}

void menu::showApplications()
{
    const QString work = app().paths.work;
    m_workFiles->clear();
    m_workFiles->addItems(QDir(work).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase));
    showCommands({}, Level::Applications, Text::Applications);
    m_applications = applications(QCoreApplication::applicationDirPath(), work);
    for (qsizetype i = 0; i < m_applications.size(); ++i) {
        auto *item = new QListWidgetItem(m_applications[i].item, m_commandList);
        item->setData(kApplicationRole, int(i));
    }
}

std::optional<desk::Command> menu::commandOf(const QListWidgetItem &item) const
{
    const QVariant entry = item.data(kItemRole);
    if (!entry.isValid() || !desk::registeredCommand(desk::Command(entry.toInt())))
        return std::nullopt;
    return desk::Command(entry.toInt());
}

void menu::dispatch(const QListWidgetItem *item)
{
    if (!item)
        return;
    desk::App &a = app();
    const QVariant application = item->data(kApplicationRole);
    if (application.isValid()) {
        // Starting is not checked: a program that does not start leaves the desk as it was.
        if (const qsizetype i = application.toInt(); i >= 0 && i < m_applications.size())
            startApplication(m_applications[i], a.session, a.paths.work);
        return;
    }
    ensureWarehouseSelected();
    if (item->data(kItemRole) == kBackEntry) {
        m_commandList->clear();
        a.session.operation = desk::Operation::Refresh;
        load();
        return;
    }
    if (const auto command = commandOf(*item))
        runCommand(*command);
}

void menu::runCommand(desk::Command command)
{
    desk::App &a = app();
    const desk::CommandRegistration *registered = desk::registeredCommand(command);
    if (!registered || !registered->handler || !desk::mayRun(registered->access, a.session.hasAccess()))
        return;
    // A copy: the steps and the handler may register commands themselves.
    const desk::CommandRegistration registration = *registered;
    const desk::CommandPrelude &prelude = registration.prelude;
    if (prelude.archivedInvoiceCheck && !runArchivedInvoiceCheck(a.paths, warehouseList(), this))
        return;
    if (prelude.worksInWarehouse)
        tellTakenWarehouse();
    if (prelude.printKind)
        a.session.printKind = *prelude.printKind;
    registration.handler(*this);
}

void menu::changePasswordItem()
{
    const int row = std::max(m_commandList->currentRow(), 0);
    const bool changed = changePassword(app().paths, app().session, this);
    delete m_commandList->takeItem(row);
    m_commandList->insertItem(row, tt(changed ? Text::PasswordAccepted : Text::PasswordNotChanged));
    m_commandList->setCurrentRow(row);
}

void menu::rest()
{
    try {
        store::logProtocol(app().paths, u" Дана команда ОТДОХНУТЬ");
    } catch (const store::StoreError &) {
        // The end of the session follows whatever the log says.
    }
    close();
}

void menu::enterRate()
{
    if (m_rateBusy)
        return;
    m_rateBusy = true;
    desk::App &a = app();
    try {
        const RateDecision decision = decideRateEntry(a.paths, a.session.languageIndex, m_rate->text(), this);
        if (decision.anyPass()) {
            const platform::BusyPointer busy;
            runRepricing(a.paths, warehouseList(), decision, a.session.languageIndex);
        }
    } catch (const store::StoreError &error) {
        desk::showFailure(error, this);
    }
    // The field shows the rate as stored ("2,4" typed is 2.4), or the stored
    // one again when the text was none or its repricing failed.
    try {
        m_rate->setText(store::numberItem(store::readRate(a.paths)));
    } catch (const store::StoreError &error) {
        desk::showFailure(error, this);
    }
    m_rateBusy = false;
}

void menu::rateLostFocus()
{
    if (m_rateBusy || m_ended)
        return;
    if (m_rate->text().isEmpty()) {
        try {
            m_rate->setText(store::numberItem(store::readRate(app().paths)));
        } catch (const store::StoreError &error) {
            desk::showFailure(error, this);
            return;
        }
    } else if (!m_rate->text().startsWith(u' ')) {
        m_rate->setText(u' ' + m_rate->text());
    }
    enterRate();
}

void menu::openWorkingDateDialog()
{
    if (dateDialogOpener()) {
        if (const std::optional<QString> chosen = dateDialogOpener()())
            showWorkingDate(*chosen);
        return;
    }
    setupdata *dialog = openDateDialog(this, QStringLiteral("menu"), app());
    connect(dialog, &setupdata::dateWritten, this,
            [this](const QString &, const QString &windowDate) { showWorkingDate(windowDate); });
}

void menu::showHelp()
{
    const QWidget *focused = focusWidget();
    const int context = focused ? focused->property(kHelpContext).toInt() : 0;
    if (context == 0)
        return;
    const platform::LaunchResult opened = platform::openHelp(context);
    if (!opened.ok)
        desk::tellOperator(opened.message, this);
}

bool menu::newWarehouse()
{
    const platform::InputAnswer answer = platform::input({tt(Text::AdditionalQuestion), tt(Text::Specify) + tt(Text::NewWarehouseNameFragment), {}}, this);
    if (!answer.accepted || answer.text.isEmpty())
        return false;
    try {
        if (createWarehouse(app().paths, answer.text).isEmpty())
            return false;
    } catch (const store::StoreError &error) {
        desk::showFailure(error, this);
        return false;
    }
    endForRestart();
    return true;
}

void menu::deleteOrRenameWarehouse()
{
    const QString fileName = selectedWarehouse();
    if (fileName.isEmpty())
        return;
    try {
        if (!deleteEmptyWarehouse(app().paths, fileName)) {
            const platform::InputAnswer answer =
                platform::input({tt(Text::Attention), tt(Text::CannotDeleteCanReplace), shownWarehouseName(fileName)}, this);
            if (!answer.accepted || renameWarehouse(app().paths, fileName, answer.text).isEmpty())
                return;
        }
    } catch (const store::StoreError &error) {
        desk::showFailure(error, this);
        return;
    }
    endForRestart();
}

void menu::endForRestart()
{
    // The session marker stays: the next start asks whether the data are in use.
    platform::inform(tt(Text::OperationFinished), tt(Text::PressOkAndRestartToFinish), this);
    m_ended = true;
    hide();
    endProgramNow();
}

bool menu::eventFilter(QObject *watched, QEvent *event)
{
    const auto *key = event->type() == QEvent::KeyPress ? static_cast<QKeyEvent *>(event) : nullptr;
    if (watched == m_workingDate) {
        if (event->type() == QEvent::MouseButtonPress || (key && !movesFocus(key))) {
            openWorkingDateDialog();
            return true;
        }
    } else if (watched == m_rate) {
        if (key && isEnter(key)) {
            enterRate();
            return true;
        }
        if (key)
            platform::replaceShownValue(*m_rate, *key);
        if (event->type() == QEvent::FocusOut) {
            // Only a move to another control of the desk counts, not another window.
            const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
                rateLostFocus();
        }
    } else if (watched == m_warehouseList) {
        if (key && key->key() == Qt::Key_Delete) {
            deleteOrRenameWarehouse();
            return true;
        }
    } else if (watched == m_warehouseList->viewport()) {
        if (event->type() == QEvent::MouseButtonDblClick) {
            newWarehouse();
            return true;
        }
    } else if (watched == m_commandList) {
        if (key && isEnter(key)) {
            dispatch(m_commandList->currentItem());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void menu::mouseDoubleClickEvent(QMouseEvent *event)
{
    platform::Message blank;
    blank.text = QStringLiteral(" ");
    platform::ask(blank, this);
    app().session.numberingMode = u' ';
    event->accept();
}

namespace {

QString &windowSettingsFile()
{
    static QString path;
    return path;
}

std::unique_ptr<QSettings> windowSettings()
{
    if (windowSettingsFile().isEmpty())
        return std::make_unique<QSettings>(QStringLiteral("vornadesk"), QStringLiteral("vornadesk"));
    return std::make_unique<QSettings>(windowSettingsFile(), QSettings::IniFormat);
}

const QString kGeometryKey = QStringLiteral("mainWindow/geometry");

} // namespace

void setWindowSettingsFile(const QString &path) { windowSettingsFile() = path; }

// The lists as wide as their widest texts (the command list's widest
// command of any group, every warehouse name), and the size at which the
// command list also shows its longest group whole.
QSize menu::fitListsToTheirTexts()
{
    const QFontMetrics metrics = m_commandList->fontMetrics();
    int widest = metrics.horizontalAdvance(desk::kBackItem);
    const QList<desk::Command> topLevel = desk::levelCommands(std::nullopt, true);
    qsizetype most = topLevel.size();
    for (const desk::Command top : topLevel) {
        widest = std::max(widest, metrics.horizontalAdvance(desk::commandText(top)));
        const QList<desk::Command> group = desk::levelCommands(top, true);
        most = std::max(most, group.size() + 1); // with "..."
        for (const desk::Command command : group)
            widest = std::max(widest, metrics.horizontalAdvance(desk::commandText(command)));
    }
    int warehouse = 0;
    for (int i = 0; i < m_warehouseList->count(); ++i)
        warehouse = std::max(warehouse, m_warehouseList->fontMetrics().horizontalAdvance(m_warehouseList->item(i)->text()));
    const int chrome = 2 * m_commandList->frameWidth() + m_commandList->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 16;
    m_commandList->setMinimumWidth(std::max(m_commandList->minimumWidth(), widest + chrome));
    m_warehouseList->setMinimumWidth(std::max(m_warehouseList->minimumWidth(), warehouse + chrome));
    const int commandsHeight = int(most + 1) * metrics.height() + chrome;
    const QSize least = layout()->totalMinimumSize();
    return {least.width(), least.height() + std::max(0, commandsHeight - m_commandList->minimumHeight())};
}

// The first show: the size and place of the last session, or a size that
// shows everything, in the middle of the screen; always within the screen.
void menu::placeWindow()
{
    m_placed = true;
    const QSize fitting = fitListsToTheirTexts();
    const QRect screen = this->screen() ? this->screen()->availableGeometry() : QRect(QPoint(), fitting);
    const std::unique_ptr<QSettings> settings = windowSettings();
    if (restoreGeometry(settings->value(kGeometryKey).toByteArray()) && screen.intersects(frameGeometry()))
        return;
    resize(fitting.boundedTo(screen.size()));
    move(screen.center() - rect().center());
}

void menu::rememberPlace() const { windowSettings()->setValue(kGeometryKey, saveGeometry()); }

void menu::showEvent(QShowEvent *event)
{
    if (!m_placed)
        placeWindow();
    m_firmName->setText(app().session.firmName);
    // The start-up loads the window before it writes today's date into
    // vorna.cnf: the date shown is the one in force when the window appears.
    showConfiguredDate();
    QWidget::showEvent(event);
}

void menu::showConfiguredDate()
{
    try {
        const store::Config config = desk::readConfigForSession(app().paths, app().session);
        m_workingDate->setText(store::fileToWindow(config.workingDate));
    } catch (const store::StoreError &error) {
        desk::showFailure(error, this);
    }
}

void menu::closeEvent(QCloseEvent *event)
{
    if (m_placed)
        rememberPlace();
    if (!m_ended) {
        m_ended = true;
        endSession(app().paths, app().session, this);
        endProgramNow();
    }
    event->accept();
}

menu *loadMainWindow()
{
    if (menu *loaded = windowInstance().data())
        return loaded;
    auto *window = new menu;
    windowInstance() = window;
    if (!window->load())
        return nullptr;
    return window;
}

menu *mainWindow() { return windowInstance().data(); }

void unloadMainWindow() { delete windowInstance().data(); }

QStringList warehouseList() { return store::warehouseFiles(app().paths); }

void setDateDialogOpener(std::function<std::optional<QString>()> open) { dateDialogOpener() = std::move(open); }

void addMainWindowLoadStep(std::function<void(desk::CommandContext &)> step) { loadSteps().append(std::move(step)); }

void setProgramEnd(std::function<void()> end) { programEnd() = std::move(end); }

} // namespace shell
