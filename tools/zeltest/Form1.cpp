#include "tools/zeltest/Form1.h"

#include "platform/fonts.h"
#include "platform/widgets.h"
#include "store/numbers.h"
#include "tools/common/toolwindow.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zeltest {

QString progressCaption(int done, int total)
{
    return u"Тест базы данных (Выполнено " + store::numberItem(done) + u" из " + store::numberItem(total) + u" )";
}

Form1::Form1(const store::Paths &paths, FontResolver fonts, QWidget *parent)
    : QWidget(parent), m_paths(paths), m_fonts(std::move(fonts))
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(u"Тест базы данных (" + kBuildMark + u')');

    m_text1 = new QLineEdit(kBuildMark, this);
    m_text1->setObjectName(QStringLiteral("Text1"));
    m_text1->setReadOnly(true);
    m_text1->setAlignment(Qt::AlignCenter);
    m_text1->setFocusPolicy(Qt::NoFocus);

    m_label1 = new QLabel(this);
    m_label1->setObjectName(QStringLiteral("Label1"));
    m_label1->setWordWrap(true);
    m_label1->setText(QStringLiteral(" Тестирование базы данных начинается с поиска ФИЗИЧЕСКИХ ошибок. Если таковые есть, "
                                    "то программа закончит работу сообщением об ошибке.")
                     + QStringLiteral(" Где произошла ошибка можно будет посмотреть в файле ...\\vorna2000test.dat"));

    m_command1 = new QPushButton(QStringLiteral("Тестировать"), this);
    m_command1->setObjectName(QStringLiteral("Command1"));
    m_command1->setDefault(true);
    connect(m_command1, &QPushButton::clicked, this, &Form1::runTest);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 12, 16, 12);
    layout->setSpacing(10);
    layout->addWidget(m_text1);
    layout->addWidget(m_label1);
    layout->addWidget(m_command1, 0, Qt::AlignHCenter);
    m_command1->setMinimumWidth(160);

    setFixedSize(440, 190);
}

void Form1::showProgress(int done, int total)
{
    setWindowTitle(progressCaption(done, total));
    // The test runs on this thread: let the caption repaint, take no input.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void Form1::runTest()
{
    m_command1->setEnabled(false);
    TestRun run;
    {
        platform::BusyPointer busy;
        run = runDatabaseTest(m_paths, m_fonts, [this](int done, int total) { showProgress(done, total); });
    }
    m_outcome = run.outcome;
    if (!run.logWriteError.isEmpty())
        tools::warnFailure(run.logWriteError, this);
    else
        tools::showOutputFile(logPath(m_paths));
    close();
}

} // namespace zeltest
