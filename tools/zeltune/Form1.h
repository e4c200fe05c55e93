#pragma once
// The window of the database optimizer: three operations to mark, their
// inputs, and the button that runs the marked ones and ends the program.
#include "store/files.h"
#include "tools/zeltune/optimizer.h"

#include <QDate>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QPushButton;

namespace zeltune {

class Form1 : public QWidget
{
    Q_OBJECT
public:
    Form1(const store::Paths &paths, QDate today, QWidget *parent = nullptr);

    // The operations as the window's controls mark them.
    Operations markedOperations() const;
    const Result &lastResult() const { return result_; }

public Q_SLOTS:
    // "Выполнить все отмеченные операции".
    void runMarked();
    // "Восстановить из архива...": asks the archive's number and has the main
    // program restore it (vornadesk --restore), telling what it said.
    void restoreArchive();

private:
    QComboBox *namedListBox(const QString &objectName, const QString &file);

    store::Paths paths_;
    QDate today_;
    Result result_;
    QCheckBox *check1_;
    QCheckBox *check2_;
    QCheckBox *check3_;
    QComboBox *day_;
    QComboBox *month_;
    QComboBox *year_;
    QComboBox *supplier_;
    QComboBox *basis_;
    QPushButton *command1_;
    QPushButton *restore_;
};

// The main program beside this one; tests put another in its place.
void setMainProgram(const QString &path);
QString mainProgram();

} // namespace zeltune
