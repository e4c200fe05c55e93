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

    m_buildMark = new QLineEdit(kBuildMark, this);
    m_buildMark->setObjectName(QStringLiteral("Text1"));
    m_buildMark->setReadOnly(true);
    m_buildMark->setAlignment(Qt::AlignCenter);
    m_buildMark->setFocusPolicy(Qt::NoFocus);

    m_explanation = new QLabel(this);
    m_explanation->setObjectName(QStringLiteral("Label1"));
    m_explanation->setWordWrap(true);
    m_explanation->setText(QStringLiteral(" Тестирование базы данных начинается с поиска ФИЗИЧЕСКИХ ошибок. Если таковые есть, "
                                    "то программа закончит работу сообщением об ошибке.")
                     + QStringLiteral(" Где произошла ошибка можно будет посмотреть в файле ...\\vorna2000test.dat"));

    m_run = new QPushButton(QStringLiteral("Тестировать"), this);
    m_run->setObjectName(QStringLiteral("Command1"));
    m_run->setDefault(true);
    connect(m_run, &QPushButton::clicked, this, &Form1::runTest);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 12, 16, 12);
    layout->setSpacing(10);
    layout->addWidget(m_buildMark);
    layout->addWidget(m_explanation);
    layout->addWidget(m_run, 0, Qt::AlignHCenter);
    m_run->setMinimumWidth(160);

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
    m_run->setEnabled(false);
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
