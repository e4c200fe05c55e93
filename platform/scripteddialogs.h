#pragma once
// ScriptedDialogs: the Dialogs of tests. A test lists the questions it expects,
// in order, each with the answer to give; every question asked is checked
// against the next expectation and recorded. An unexpected question, a
// mismatch, or an expectation still unused when the script is destroyed
// fails the running test. Install it with ScopedDialogs:
//
//     platform::ScopedDialogs dialogs;
//     dialogs->expectAsk({.title = "Внимание !", .buttons = platform::Buttons::YesNo}, platform::Answer::Yes);
//     ... run the window ...
//     // leaving the scope fails the test if the question was not asked
#include "platform/dialogs.h"
#include "platform/installed.h"

#include <QList>
#include <QStringList>
#include <functional>
#include <optional>

namespace platform {

enum class TextMatch { Exact, Contains };

// What an expected question must look like; an empty field is not compared.
// For an input box, text is compared with the prompt.
struct Expected {
    std::optional<QString> title{};
    std::optional<QString> text{};
    TextMatch match = TextMatch::Exact; // for title and text
    std::optional<Buttons> buttons{};
    std::optional<Answer> defaultButton{};
    std::optional<Icon> icon{};
    std::optional<bool> systemModal{};
    std::optional<QString> proposed{}; // input boxes only
    std::optional<bool> masked{};      // input boxes only
};

class ScriptedDialogs : public Dialogs
{
public:
    // Receives every problem found; the default one fails the running QtTest.
    using Reporter = std::function<void(const QString &problem)>;

    explicit ScriptedDialogs(Reporter reporter = {});
    ~ScriptedDialogs() override; // reports the expectations left unused

    ScriptedDialogs &expectAsk(const Expected &question, Answer answer);
    ScriptedDialogs &expectInput(const Expected &question, const InputAnswer &answer);
    ScriptedDialogs &expectBeep();

    // Reports every expectation not yet used (once) and returns true when none is left
    // and no problem was found so far.
    bool verifyDone();
    int pending() const { return int(m_script.size()); }
    // Every problem found so far, in order.
    const QStringList &problems() const { return m_problems; }

    // What was asked, in order.
    const QList<Message> &asked() const { return m_asked; }
    const QList<InputRequest> &inputs() const { return m_inputs; }
    int beeps() const { return m_beeps; }

    Answer ask(const Message &message, QWidget *parent) override;
    InputAnswer input(const InputRequest &request, QWidget *parent) override;
    void beep() override;

private:
    enum class Kind { Ask, Input, Beep };
    struct Step {
        Kind kind;
        Expected question;
        Answer answer = Answer::Ok;
        InputAnswer inputAnswer;
    };

    // Takes the next step when it is of this kind; reports and returns nothing otherwise.
    std::optional<Step> next(Kind kind, const QString &what);
    void report(const QString &problem);
    static QString describe(const Step &step);

    Reporter m_reporter;
    QList<Step> m_script;
    QStringList m_problems;
    QList<Message> m_asked;
    QList<InputRequest> m_inputs;
    int m_beeps = 0;
};

using ScopedDialogs = ScopedInstall<ScriptedDialogs, Dialogs, &installDialogs>;

// The differences between a question and what was expected, one line each.
QStringList mismatches(const Expected &expected, const Message &message);
QStringList mismatches(const Expected &expected, const InputRequest &request);

// F1 pressed in `window` (shown and made active here, the key sent to its
// focused control) asks the desktop to open the page of `context`: a page of
// ours, in Russian, that says what the window does and lists its keys with F1
// among them. A failure fails the running test.
void verifyHelpKey(QWidget *window, int context);

} // namespace platform
