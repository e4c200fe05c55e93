#pragma once
// Every modal question of the programs goes through Dialogs: message boxes,
// input boxes and the beep. The real implementation shows Qt dialogs; tests
// install ScriptedDialogs, which checks each question against a script.
#include <QString>
#include <functional>
#include <memory>

class QWidget;

namespace platform {

enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };
enum class Icon { None, Information, Warning, Critical, Question };
enum class Answer { Ok, Cancel, Yes, No };

struct Message {
    QString title;
    QString text;
    Buttons buttons = Buttons::Ok;
    Icon icon = Icon::None;
    Answer defaultButton = Answer::Ok; // the button that Enter presses
    bool systemModal = false;
};

struct InputRequest {
    QString title;
    QString prompt;
    QString proposed; // the text the box starts with
    bool masked = false; // what is typed shows as dots (passwords)
};

// The answer of an input box: accepted false when the operator cancelled.
struct InputAnswer {
    bool accepted = false;
    QString text;
};

class Dialogs
{
public:
    virtual ~Dialogs() = default;
    virtual Answer ask(const Message &message, QWidget *parent) = 0;
    virtual InputAnswer input(const InputRequest &request, QWidget *parent) = 0;
    virtual void beep() = 0;
};

// The dialogs in force; the Qt implementation unless a test installed another.
Dialogs &dialogs();
// Installs an implementation (tests); nullptr goes back to the Qt one.
void installDialogs(std::unique_ptr<Dialogs> implementation);

// The captions of the buttons of the message boxes ("Да", "Нет", "ОК",
// "Отмена" unless the program sets those of its language).
struct ButtonTexts {
    QString yes = QStringLiteral("Да");
    QString no = QStringLiteral("Нет");
    QString ok = QStringLiteral("ОК");
    QString cancel = QStringLiteral("Отмена");
};
void setButtonTexts(const ButtonTexts &texts);
// Or a source asked at every box (a program whose language is chosen while
// it runs); an empty function goes back to the fixed texts.
void setButtonTextSource(std::function<ButtonTexts()> source);
ButtonTexts buttonTexts();

// The least width of a box, so that its title stands whole in the title bar
// (whose buttons and icon take their room too) and every line of its text
// whole in the box.
int boxWidthFor(const QString &title, const QString &text, const QWidget *box);

// Shorthands for the common cases.
Answer ask(const Message &message, QWidget *parent = nullptr);
void inform(const QString &title, const QString &text, QWidget *parent = nullptr);
InputAnswer input(const InputRequest &request, QWidget *parent = nullptr);
void beep();

// The answer that declines a box of these buttons: what closing it by Escape or
// by its title bar gives (Ok for an Ok box, No for Yes/No, Cancel otherwise).
Answer refusal(Buttons buttons);

} // namespace platform
