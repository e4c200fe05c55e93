#pragma once
// The window of the database test: the build mark, what the test does, and
// the button that runs it. The caption shows the progress of the run.
#include "store/files.h"
#include "tools/zeltest/databasetest.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

namespace zeltest {

class Form1 : public QWidget
{
    Q_OBJECT
public:
    Form1(const store::Paths &paths, FontResolver fonts, QWidget *parent = nullptr);

    // The outcome of the last run (Finished before any).
    Outcome lastOutcome() const { return m_outcome; }

public Q_SLOTS:
    // "Тестировать": runs the whole test, shows the log and closes the window.
    void runTest();

private:
    void showProgress(int done, int total);

    store::Paths m_paths;
    FontResolver m_fonts;
    Outcome m_outcome = Outcome::Finished;
    QLineEdit *m_buildMark;  // Text1
    QLabel *m_explanation;   // Label1
    QPushButton *m_run;      // Command1 "Тестировать"
};

// The caption while the test runs: "Тест базы данных (Выполнено  5 из  27 )".
QString progressCaption(int done, int total);

} // namespace zeltest
