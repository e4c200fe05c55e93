#include "platform/scripteddialogs.h"

#include "platform/help.h"
#include "platform/launcher.h"

#include <QFile>
#include <QRegularExpression>
#include <QWidget>

#include <QTest>

namespace platform {
namespace {

QString describeMessage(const Message &message) { return QStringLiteral("box \"%1\": \"%2\"").arg(message.title, message.text); }
QString describeRequest(const InputRequest &request)
{
    return QStringLiteral("input box \"%1\": \"%2\"").arg(request.title, request.prompt);
}

QString describeExpected(const Expected &expected)
{
    return QStringLiteral("\"%1\": \"%2\"").arg(expected.title.value_or(QStringLiteral("*")),
                                                 expected.text.value_or(QStringLiteral("*")));
}

bool matches(const QString &actual, const QString &wanted, TextMatch match)
{
    return match == TextMatch::Exact ? actual == wanted : actual.contains(wanted);
}

void compareText(QStringList &out, const char *field, const std::optional<QString> &wanted, const QString &actual,
                 TextMatch match)
{
    if (wanted && !matches(actual, *wanted, match))
        out << QStringLiteral("%1 is \"%2\", expected %3\"%4\"")
                   .arg(QLatin1String(field), actual,
                        match == TextMatch::Contains ? QStringLiteral("to contain ") : QString(), *wanted);
}

template <class T>
void compareValue(QStringList &out, const char *field, const std::optional<T> &wanted, const T &actual)
{
    if (wanted && *wanted != actual)
        out << QStringLiteral("%1 is %2, expected %3").arg(QLatin1String(field)).arg(int(actual)).arg(int(*wanted));
}

void failRunningTest(const QString &problem)
{
    if (QTest::currentTestFunction())
        QTest::qFail(qPrintable(problem), __FILE__, __LINE__);
    else
        qFatal("ScriptedDialogs outside a test: %s", qPrintable(problem));
}

} // namespace

QStringList mismatches(const Expected &expected, const Message &message)
{
    QStringList out;
    compareText(out, "title", expected.title, message.title, expected.match);
    compareText(out, "text", expected.text, message.text, expected.match);
    compareValue(out, "buttons", expected.buttons, message.buttons);
    compareValue(out, "default button", expected.defaultButton, message.defaultButton);
    compareValue(out, "icon", expected.icon, message.icon);
    compareValue(out, "system-modal", expected.systemModal, message.systemModal);
    return out;
}

QStringList mismatches(const Expected &expected, const InputRequest &request)
{
    QStringList out;
    compareText(out, "title", expected.title, request.title, expected.match);
    compareText(out, "prompt", expected.text, request.prompt, expected.match);
    compareText(out, "proposed text", expected.proposed, request.proposed, TextMatch::Exact);
    compareValue(out, "masked", expected.masked, request.masked);
    return out;
}

ScriptedDialogs::ScriptedDialogs(Reporter reporter)
    : m_reporter(reporter ? std::move(reporter) : Reporter(failRunningTest))
{
}

ScriptedDialogs::~ScriptedDialogs()
{
    // A test that failed already need not hear about the questions its failure skipped.
    if (!m_script.isEmpty() && QTest::currentTestFunction() && QTest::currentTestFailed())
        return;
    verifyDone();
}

ScriptedDialogs &ScriptedDialogs::expectAsk(const Expected &question, Answer answer)
{
    m_script.append({Kind::Ask, question, answer, {}});
    return *this;
}

ScriptedDialogs &ScriptedDialogs::expectInput(const Expected &question, const InputAnswer &answer)
{
    m_script.append({Kind::Input, question, Answer::Ok, answer});
    return *this;
}

ScriptedDialogs &ScriptedDialogs::expectBeep()
{
    m_script.append({Kind::Beep, {}, Answer::Ok, {}});
    return *this;
}

bool ScriptedDialogs::verifyDone()
{
    const bool clean = m_script.isEmpty() && m_problems.isEmpty();
    for (const Step &step : std::as_const(m_script))
        report(QStringLiteral("expected but never asked: ") + describe(step));
    m_script.clear();
    return clean;
}

QString ScriptedDialogs::describe(const Step &step)
{
    switch (step.kind) {
    case Kind::Ask:
        return QStringLiteral("box ") + describeExpected(step.question);
    case Kind::Input:
        return QStringLiteral("input box ") + describeExpected(step.question);
    case Kind::Beep:
        break;
    }
    return QStringLiteral("beep");
}

std::optional<ScriptedDialogs::Step> ScriptedDialogs::next(Kind kind, const QString &what)
{
    if (m_script.isEmpty()) {
        report(QStringLiteral("unexpected ") + what);
        return std::nullopt;
    }
    if (m_script.front().kind != kind) {
        report(QStringLiteral("unexpected %1 while the next expected is a %2").arg(what, describe(m_script.front())));
        return std::nullopt;
    }
    return m_script.takeFirst();
}

void ScriptedDialogs::report(const QString &problem)
{
    m_problems << problem;
    m_reporter(problem);
}

Answer ScriptedDialogs::ask(const Message &message, QWidget *)
{
    m_asked << message;
    const QString what = describeMessage(message);
    const std::optional<Step> step = next(Kind::Ask, what);
    if (!step)
        return refusal(message.buttons);
    for (const QString &difference : mismatches(step->question, message))
        report(QStringLiteral("%1: %2").arg(what, difference));
    return step->answer;
}

InputAnswer ScriptedDialogs::input(const InputRequest &request, QWidget *)
{
    m_inputs << request;
    const QString what = describeRequest(request);
    const std::optional<Step> step = next(Kind::Input, what);
    if (!step)
        return {};
    for (const QString &difference : mismatches(step->question, request))
        report(QStringLiteral("%1: %2").arg(what, difference));
    return step->inputAnswer;
}

void ScriptedDialogs::beep()
{
    ++m_beeps;
    next(Kind::Beep, QStringLiteral("beep"));
}

void verifyHelpKey(QWidget *window, int context)
{
    window->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    ScopedRecordingLauncher launcher;
    QWidget *focused = window->focusWidget() ? window->focusWidget() : window;
    QTest::keyClick(focused, Qt::Key_F1);
    QCOMPARE(launcher->openedUrls, QList<QUrl>{QUrl::fromLocalFile(helpPagePath(context))});
    QFile page(helpPagePath(context));
    QVERIFY2(page.open(QIODevice::ReadOnly), qPrintable(page.fileName()));
    const QString text = QString::fromUtf8(page.readAll());
    QVERIFY(text.contains(QStringLiteral("<html lang=\"ru\">")));
    // The build sets each page into the one head under its own title.
    static const QRegularExpression titled(QStringLiteral("<title>([^<]+)</title>.*<body>\\s*<h1>\\1</h1>"),
                                           QRegularExpression::DotMatchesEverythingOption);
    QVERIFY2(titled.match(text).hasMatch(), qPrintable(page.fileName()));
    QVERIFY(text.contains(QStringLiteral("<h2>Клавиши</h2>")));
    QVERIFY(text.contains(QStringLiteral("<dt>F1</dt>")));
}

} // namespace platform
