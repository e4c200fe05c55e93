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
    : QWidget(parent), paths_(paths), fonts_(std::move(fonts))
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(u"Тест базы данных (" + kBuildMark + u')');

    text1_ = new QLineEdit(kBuildMark, this);
    text1_->setObjectName(QStringLiteral("Text1"));
    text1_->setReadOnly(true);
    text1_->setAlignment(Qt::AlignCenter);
    text1_->setFocusPolicy(Qt::NoFocus);

    label1_ = new QLabel(this);
    label1_->setObjectName(QStringLiteral("Label1"));
    label1_->setWordWrap(true);
    label1_->setText(QStringLiteral(" Тестирование базы данных начинается с поиска ФИЗИЧЕСКИХ ошибок. Если таковые есть, "
                                    "то программа закончит работу сообщением об ошибке.")
                     + QStringLiteral(" Где произошла ошибка можно будет посмотреть в файле ...\\vorna2000test.dat"));

    command1_ = new QPushButton(QStringLiteral("Тестировать"), this);
    command1_->setObjectName(QStringLiteral("Command1"));
    command1_->setDefault(true);
    connect(command1_, &QPushButton::clicked, this, &Form1::runTest);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 12, 16, 12);
    layout->setSpacing(10);
    layout->addWidget(text1_);
    layout->addWidget(label1_);
    layout->addWidget(command1_, 0, Qt::AlignHCenter);
    command1_->setMinimumWidth(160);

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
    command1_->setEnabled(false);
    TestRun run;
    {
        platform::BusyPointer busy;
        run = runDatabaseTest(paths_, fonts_, [this](int done, int total) { showProgress(done, total); });
    }
    outcome_ = run.outcome;
    if (!run.logWriteError.isEmpty())
        tools::warnFailure(run.logWriteError, this);
    else
        tools::showOutputFile(logPath(paths_));
    close();
}

} // namespace zeltest
