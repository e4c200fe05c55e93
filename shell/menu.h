#pragma once
// The main window `menu`: working date, exchange rate, warehouse list and the
// command list. It stays loaded for the whole session.
#include "shell/commands.h"

#include <QList>
#include <QStringList>
#include <QWidget>
#include <functional>

class QLineEdit;
class QListWidget;
class QListWidgetItem;

namespace shell {

class menu : public QWidget, public desk::CommandContext
{
    Q_OBJECT
public:
    explicit menu(QWidget *parent = nullptr);
    ~menu() override;

    // The load step (also what "..." runs again). Returns false when the
    // program must end: there was no warehouse and one was created.
    bool load();

    // Registers the commands the main window carries out itself (the groups,
    // "Приложения", "Отдохнуть", "Изменить пароль"); the first window does it.
    static void registerOwnCommands();

    // What a double click (or Enter) on an item of the command list does.
    void dispatch(const QListWidgetItem *item);

    // What a command's handler may ask (desk::CommandContext).
    QString selectedWarehouse() const override;
    void refreshWarehouses() override;
    void selectWarehouse(const QString &warehouseFile) override;
    QString workingDate() const override;
    std::optional<desk::Command> selectedCommand() const override;

    // The first warehouse is selected when none is (what the commands expect).
    void ensureWarehouseSelected();

    // The date dialog's result for the main window: the date field shows
    // dd-mm-yyyy and the warehouse list is refreshed.
    void showWorkingDate(const QString &windowDate);

    // The caption, after the session's access: a session whose password was
    // not accepted says that it only views, since its editing commands do nothing.
    void showCaption();

    // The rate field's Enter (also run when the field loses the focus).
    void enterRate();
    // F1 on a control: the help page of its context (101..104).
    void showHelp();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    enum class Level { Top, Group, Applications };

    void showCommands(const QList<desk::Command> &commands, Level level, desk::Command group);
    void showApplications();
    void runCommand(desk::Command command);
    // A command working in a warehouse names the one the dispatcher took for it.
    void tellTakenWarehouse();
    void changePasswordItem();
    void rest();
    void rateLostFocus();
    void openWorkingDateDialog();
    void showConfiguredDate();
    bool newWarehouse();
    void deleteOrRenameWarehouse();
    void endForRestart();
    QSize fitListsToTheirTexts();
    void placeWindow();
    void rememberPlace() const;
    std::optional<desk::Command> commandOf(const QListWidgetItem &item) const;

    QLineEdit *m_firmName;        // Text5
    QLineEdit *m_workingDate;     // Text1
    QLineEdit *m_rateLabel;       // Text2 "1 у.е. ="
    QLineEdit *m_rate;            // Text3: the exchange rate
    QListWidget *m_warehouseList; // File1
    QListWidget *m_commandList;   // List1
    QListWidget *m_workFiles;     // File2, hidden: the files of the working directory
    // The dispatcher took the first warehouse, the operator chose none: not yet told.
    bool m_warehouseTaken = false;

    Level m_level = Level::Top;
    desk::Command m_group = desk::Text::Accounting; // the group shown at Level::Group
    QList<Application> m_applications;
    bool m_rateBusy = false;
    bool m_ended = false;
    bool m_placed = false;
};

// Where the main window's size and place are kept between sessions (a
// QSettings file outside the firm directory); empty: the user's settings of
// vornadesk. Tests point it at a file of their own.
void setWindowSettingsFile(const QString &path);

// Loads the main window once (its load step runs: warehouse list, rate file,
// text table trimmed to the session's language) without showing it. When no
// warehouse exists the load step asks for one and the program must end and
// be started again: then it returns nullptr.
menu *loadMainWindow();
// The loaded main window, or nullptr before loadMainWindow().
menu *mainWindow();
// Deletes the main window (tests start afresh with it).
void unloadMainWindow();

// The warehouse files in the order of the main window's list (the order the
// start-up copies the stock files in).
QStringList warehouseList();

// What a click or a key on the date field opens: by default the date dialog
// `setupdata` with the tag "menu", whose date comes back through
// menu::showWorkingDate. Tests put their own in, which gives the date chosen
// (dd-mm-yyyy) or nothing; an empty one restores the dialog.
void setDateDialogOpener(std::function<std::optional<QString>()> open);
// A step of another module that every load of the main window runs (the
// price-list choice window is loaded there).
void addMainWindowLoadStep(std::function<void(desk::CommandContext &context)> step);
// How the main window ends the program (after the end of a session, or at
// once when a warehouse change needs a restart). By default the event loop
// ends; tests record it instead. An empty function restores the default.
void setProgramEnd(std::function<void()> end);

} // namespace shell
