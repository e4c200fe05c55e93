#include "platform/scripteddialogs.h"
#include "platform/testing.h"

#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QAbstractButton>
#include <QMessageBox>
#include <QTimer>

using namespace platform;

Q_DECLARE_METATYPE(platform::Expected)
Q_DECLARE_METATYPE(platform::Message)
Q_DECLARE_METATYPE(platform::Buttons)
Q_DECLARE_METATYPE(platform::Answer)

namespace {

Message box(const QString &title, const QString &text, Buttons buttons = Buttons::Ok,
            Answer defaultButton = Answer::Ok, bool systemModal = false)
{
    Message message;
    message.title = title;
    message.text = text;
    message.buttons = buttons;
    message.defaultButton = defaultButton;
    message.systemModal = systemModal;
    return message;
}

// A script whose problems are collected here instead of failing the test.
struct Collected {
    QStringList problems;
    ScriptedDialogs::Reporter reporter()
    {
        return [this](const QString &problem) { problems << problem; };
    }
};

// Runs the action on the modal box once it is shown.
void onModalBox(std::function<void(QWidget *)> action)
{
    QTimer::singleShot(0, [action] {
        QWidget *modal = QApplication::activeModalWidget();
        QVERIFY(modal);
        action(modal);
    });
}

} // namespace

class ScriptedDialogsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void scriptedQuestionsGetTheirAnswers()
    {
        ScopedDialogs dialogs;
        dialogs->expectAsk({.title = QStringLiteral("Внимание !"), .text = QStringLiteral("Запустить программу ?")},
                           Answer::Yes)
            .expectInput({.text = QStringLiteral("склада"), .match = TextMatch::Contains}, {true, QStringLiteral("Склад 2")})
            .expectBeep();

        QCOMPARE(ask(box(QStringLiteral("Внимание !"), QStringLiteral("Запустить программу ?"), Buttons::YesNo)),
                 Answer::Yes);
        const InputAnswer answer = input({QStringLiteral("Дополнительный запрос !"),
                                          QStringLiteral("Укажите название вновь открываемого склада"), QString()});
        QVERIFY(answer.accepted);
        QCOMPARE(answer.text, QStringLiteral("Склад 2"));
        beep();

        QCOMPARE(dialogs->pending(), 0);
        QVERIFY(dialogs->problems().isEmpty());
        QCOMPARE(dialogs->asked().size(), 1);
        QCOMPARE(dialogs->asked().front().text, QStringLiteral("Запустить программу ?"));
        QCOMPARE(dialogs->inputs().size(), 1);
        QCOMPARE(dialogs->inputs().front().title, QStringLiteral("Дополнительный запрос !"));
        QCOMPARE(dialogs->beeps(), 1);
    }

    void informGoesThroughTheScript()
    {
        ScopedDialogs dialogs;
        dialogs->expectAsk({.title = QStringLiteral("Завершение операции"), .buttons = Buttons::Ok}, Answer::Ok);
        inform(QStringLiteral("Завершение операции"), QStringLiteral("Для завершения операции нажмите ОК"));
        QCOMPARE(dialogs->asked().size(), 1);
        QCOMPARE(dialogs->pending(), 0);
    }

    void questionIsComparedWithExpectation_data()
    {
        QTest::addColumn<Expected>("expected");
        QTest::addColumn<Message>("message");
        QTest::addColumn<int>("differences");
        const Message asked = box(QStringLiteral("Внимание !"), QStringLiteral("База данных занята!"), Buttons::YesNo,
                                  Answer::No, true);
        QTest::newRow("nothing compared") << Expected{} << asked << 0;
        QTest::newRow("exact title and text") << Expected{.title = QStringLiteral("Внимание !"),
                                                          .text = QStringLiteral("База данных занята!")}
                                              << asked << 0;
        QTest::newRow("exact text is not a part")
            << Expected{.text = QStringLiteral("База данных")} << asked << 1;
        QTest::newRow("contained part") << Expected{.text = QStringLiteral("данных"), .match = TextMatch::Contains}
                                        << asked << 0;
        QTest::newRow("missing part") << Expected{.text = QStringLiteral("Склад"), .match = TextMatch::Contains}
                                      << asked << 1;
        QTest::newRow("other title") << Expected{.title = QStringLiteral("Ошибка")} << asked << 1;
        QTest::newRow("buttons") << Expected{.buttons = Buttons::OkCancel} << asked << 1;
        QTest::newRow("default button") << Expected{.defaultButton = Answer::Yes} << asked << 1;
        QTest::newRow("right default button") << Expected{.defaultButton = Answer::No} << asked << 0;
        QTest::newRow("system-modal") << Expected{.systemModal = false} << asked << 1;
        QTest::newRow("icon") << Expected{.icon = Icon::Warning} << asked << 1;
        QTest::newRow("title and buttons wrong")
            << Expected{.title = QStringLiteral("Ошибка"), .buttons = Buttons::Ok} << asked << 2;
    }

    void questionIsComparedWithExpectation()
    {
        QFETCH(Expected, expected);
        QFETCH(Message, message);
        QFETCH(int, differences);
        const QStringList found = mismatches(expected, message);
        QCOMPARE(found.size(), differences);
    }

    void inputPromptAndProposalAreCompared()
    {
        const InputRequest request{QStringLiteral("Внимание !"), QStringLiteral("Уничтожить нельзя !"),
                                   QStringLiteral("Склад 1")};
        QVERIFY(mismatches(Expected{.text = QStringLiteral("Уничтожить нельзя !"), .proposed = QStringLiteral("Склад 1")},
                           request)
                    .isEmpty());
        QCOMPARE(mismatches(Expected{.proposed = QStringLiteral("Склад 2")}, request).size(), 1);
        QCOMPARE(mismatches(Expected{.text = QStringLiteral("нельзя"), .match = TextMatch::Contains}, request).size(), 0);
    }

    void unexpectedQuestionIsRefused_data()
    {
        QTest::addColumn<Buttons>("buttons");
        QTest::addColumn<Answer>("answer");
        QTest::newRow("ok") << Buttons::Ok << Answer::Ok;
        QTest::newRow("ok/cancel") << Buttons::OkCancel << Answer::Cancel;
        QTest::newRow("yes/no") << Buttons::YesNo << Answer::No;
        QTest::newRow("yes/no/cancel") << Buttons::YesNoCancel << Answer::Cancel;
    }

    void unexpectedQuestionIsRefused()
    {
        QFETCH(Buttons, buttons);
        QFETCH(Answer, answer);
        Collected collected;
        ScriptedDialogs script(collected.reporter());
        QCOMPARE(script.ask(box(QStringLiteral("Внимание !"), QStringLiteral("Удалить ?"), buttons), nullptr), answer);
        QCOMPARE(collected.problems.size(), 1);
        QVERIFY(collected.problems.front().contains(QStringLiteral("unexpected")));
        QVERIFY(collected.problems.front().contains(QStringLiteral("Удалить ?")));
        QCOMPARE(script.problems(), collected.problems);
        QCOMPARE(script.asked().size(), 1);
        QVERIFY(!script.verifyDone());
    }

    void unexpectedInputAndBeepAreReported()
    {
        Collected collected;
        ScriptedDialogs script(collected.reporter());
        QVERIFY(!script.input({QStringLiteral("Внимание !"), QStringLiteral("Имя ?"), QStringLiteral("x")}, nullptr)
                     .accepted);
        script.beep();
        QCOMPARE(collected.problems.size(), 2);
        QCOMPARE(script.beeps(), 1);
    }

    void questionOfAnotherKindLeavesTheExpectation()
    {
        Collected collected;
        ScriptedDialogs script(collected.reporter());
        script.expectInput({.text = QStringLiteral("Имя ?")}, {true, QStringLiteral("x")});
        QCOMPARE(script.ask(box(QString(), QStringLiteral("Удалить ?"), Buttons::YesNo), nullptr), Answer::No);
        QCOMPARE(collected.problems.size(), 1);
        QVERIFY(collected.problems.front().contains(QStringLiteral("Имя ?")));
        QCOMPARE(script.pending(), 1);
        QVERIFY(script.input({QString(), QStringLiteral("Имя ?"), QString()}, nullptr).accepted);
        QCOMPARE(script.pending(), 0);
    }

    void mismatchIsReportedAndTheScriptedAnswerGiven()
    {
        Collected collected;
        ScriptedDialogs script(collected.reporter());
        script.expectAsk({.text = QStringLiteral("Переоценить весь товар ?"), .buttons = Buttons::OkCancel}, Answer::Ok);
        QCOMPARE(script.ask(box(QString(), QStringLiteral("Изменить цены ?"), Buttons::OkCancel), nullptr), Answer::Ok);
        QCOMPARE(collected.problems.size(), 1);
        QVERIFY(collected.problems.front().contains(QStringLiteral("Переоценить весь товар ?")));
        QCOMPARE(script.pending(), 0);
    }

    void leftoverExpectationIsReportedByVerifyDone()
    {
        Collected collected;
        ScriptedDialogs script(collected.reporter());
        script.expectAsk({.text = QStringLiteral("Печатать лист 2 ?")}, Answer::Yes).expectBeep();
        QVERIFY(!script.verifyDone());
        QCOMPARE(collected.problems.size(), 2);
        QVERIFY(collected.problems.at(0).contains(QStringLiteral("never asked")));
        QVERIFY(collected.problems.at(0).contains(QStringLiteral("Печатать лист 2 ?")));
        QVERIFY(collected.problems.at(1).contains(QStringLiteral("beep")));
        QVERIFY(script.verifyDone() == false); // the problems stay on record
        QCOMPARE(collected.problems.size(), 2); // but are reported once
    }

    void leavingTheScopeReportsLeftovers()
    {
        Collected collected;
        const Dialogs *scripted = nullptr;
        {
            ScopedDialogs dialogs(collected.reporter());
            scripted = &platform::dialogs();
            QCOMPARE(scripted, static_cast<const Dialogs *>(&*dialogs));
            dialogs->expectAsk({.title = QStringLiteral("Остановка печати !")}, Answer::Cancel);
        }
        QCOMPARE(collected.problems.size(), 1);
        QVERIFY(collected.problems.front().contains(QStringLiteral("Остановка печати !")));
        QVERIFY(&platform::dialogs() != scripted);
    }
};

// The Qt implementation, driven by keys on the shown box.
class QtDialogsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void enterPressesTheDefaultButton_data()
    {
        QTest::addColumn<Buttons>("buttons");
        QTest::addColumn<Answer>("defaultButton");
        QTest::newRow("yes/no, no") << Buttons::YesNo << Answer::No;
        QTest::newRow("yes/no, yes") << Buttons::YesNo << Answer::Yes;
        QTest::newRow("ok/cancel, cancel") << Buttons::OkCancel << Answer::Cancel;
        QTest::newRow("yes/no/cancel, no") << Buttons::YesNoCancel << Answer::No;
        QTest::newRow("ok") << Buttons::Ok << Answer::Ok;
    }

    void enterPressesTheDefaultButton()
    {
        QFETCH(Buttons, buttons);
        QFETCH(Answer, defaultButton);
        QString shownText;
        onModalBox([&](QWidget *modal) {
            auto *messageBox = qobject_cast<QMessageBox *>(modal);
            QVERIFY(messageBox);
            shownText = messageBox->text();
            QTest::keyClick(modal, Qt::Key_Return);
        });
        QCOMPARE(dialogs().ask(box(QStringLiteral("Внимание !"), QStringLiteral("Продолжить ?"), buttons, defaultButton),
                               nullptr),
                 defaultButton);
        QCOMPARE(shownText, QStringLiteral("Продолжить ?"));
    }

    void buttonsCarryTheProgramsCaptions()
    {
        setButtonTexts({QStringLiteral("Так"), QStringLiteral("Нi"), QStringLiteral("ОК"), QStringLiteral("Скасувати")});
        QStringList captions;
        onModalBox([&](QWidget *modal) {
            for (QAbstractButton *button : qobject_cast<QMessageBox *>(modal)->buttons())
                captions << button->text().remove(u'&');
            QTest::keyClick(modal, Qt::Key_Escape);
        });
        dialogs().ask(box(QString(), QStringLiteral("Продолжить ?"), Buttons::YesNoCancel, Answer::Yes), nullptr);
        setButtonTexts({});
        captions.sort();
        QCOMPARE(captions, (QStringList{QStringLiteral("Нi"), QStringLiteral("Скасувати"), QStringLiteral("Так")}));
    }

    void escapeDeclines_data()
    {
        QTest::addColumn<Buttons>("buttons");
        QTest::addColumn<Answer>("answer");
        QTest::newRow("yes/no") << Buttons::YesNo << Answer::No;
        QTest::newRow("ok/cancel") << Buttons::OkCancel << Answer::Cancel;
        QTest::newRow("yes/no/cancel") << Buttons::YesNoCancel << Answer::Cancel;
    }

    void escapeDeclines()
    {
        QFETCH(Buttons, buttons);
        QFETCH(Answer, answer);
        onModalBox([](QWidget *modal) { QTest::keyClick(modal, Qt::Key_Escape); });
        QCOMPARE(dialogs().ask(box(QString(), QStringLiteral("Продолжить ?"), buttons, Answer::Yes), nullptr), answer);
        QCOMPARE(refusal(buttons), answer);
    }

    void systemModalBoxStaysOnTop()
    {
        Qt::WindowModality modality = Qt::NonModal;
        bool onTop = false;
        onModalBox([&](QWidget *modal) {
            modality = modal->windowModality();
            onTop = modal->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
            QTest::keyClick(modal, Qt::Key_Return);
        });
        dialogs().ask(box(QStringLiteral("Остановка печати !"), QStringLiteral("Печатать лист 1 ?"), Buttons::YesNoCancel,
                          Answer::Yes, true),
                      nullptr);
        QCOMPARE(modality, Qt::ApplicationModal);
        QVERIFY(onTop);
    }

    void inputBoxReturnsTheTypedText()
    {
        QString proposed;
        onModalBox([&](QWidget *modal) {
            auto *edit = modal->findChild<QLineEdit *>();
            QVERIFY(edit);
            proposed = edit->text();
            edit->setText(QStringLiteral("Новое имя"));
            QTest::keyClick(edit, Qt::Key_Return);
        });
        const InputAnswer answer =
            dialogs().input({QStringLiteral("Внимание !"), QStringLiteral("Имя ?"), QStringLiteral("Склад 1")}, nullptr);
        QCOMPARE(proposed, QStringLiteral("Склад 1"));
        QVERIFY(answer.accepted);
        QCOMPARE(answer.text, QStringLiteral("Новое имя"));
    }

    // The boxes are wide enough for their title beside the title bar's
    // buttons, and for every line of their text.
    void boxesFitTheirTitleAndText_data()
    {
        QTest::addColumn<bool>("inputBox");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::newRow("order number") << true << "Дополнительный запрос !" << "Укажите номер приходного ордера";
        QTest::newRow("new password") << true << "Введите новый пароль" << "Введите новый пароль";
        QTest::newRow("long title, short text") << true << "Укажите диапазон дат для составления отчета" << "Дата ?";
        QTest::newRow("lines of a month question")
            << true << "Дополнительный запрос"
            << "Укажите месяц или дату :\r\r1 -  Январь       7 - Июль\r0  -  Показать все накладные";
        QTest::newRow("message") << false << "Завершение операции" << "OK";
        QTest::newRow("printed to a PDF file")
            << false << "Печать" << "Принтера нет: напечатано в файл /home/firm/vorna-print.pdf";
    }
    void boxesFitTheirTitleAndText()
    {
        QFETCH(bool, inputBox);
        QFETCH(QString, title);
        QFETCH(QString, text);
        int width = 0;
        int titleWidth = 0;
        QStringList cut;
        onModalBox([&](QWidget *modal) {
            width = modal->width();
            QFont bold = QApplication::font("QWorkspaceTitleBar");
            bold.setBold(true);
            titleWidth = QFontMetrics(bold).horizontalAdvance(title);
            for (QLabel *label : modal->findChildren<QLabel *>())
                if (label->isVisible() && label->width() < label->sizeHint().width())
                    cut << label->text();
            testing::saveScreenShot(modal, QStringLiteral("box-") + QString::fromLatin1(QTest::currentDataTag()));
            QTest::keyClick(modal, Qt::Key_Escape);
        });
        if (inputBox)
            dialogs().input({title, text, QString()}, nullptr);
        else
            dialogs().ask(box(title, text), nullptr);
        QVERIFY2(width >= titleWidth + 100, qPrintable(QStringLiteral("%1 < %2 + 100").arg(width).arg(titleWidth)));
        QCOMPARE(cut, QStringList());
    }

    // A masked box shows dots for what is typed and returns the text.
    void maskedInputBoxHidesWhatIsTyped_data()
    {
        QTest::addColumn<bool>("masked");
        QTest::newRow("masked") << true;
        QTest::newRow("plain") << false;
    }
    void maskedInputBoxHidesWhatIsTyped()
    {
        QFETCH(bool, masked);
        QLineEdit::EchoMode echo = QLineEdit::NoEcho;
        onModalBox([&](QWidget *modal) {
            auto *edit = modal->findChild<QLineEdit *>();
            QVERIFY(edit);
            echo = edit->echoMode();
            QTest::keyClicks(edit, QStringLiteral("secret1"));
            QTest::keyClick(edit, Qt::Key_Return);
        });
        const InputAnswer answer = dialogs().input(
            {QStringLiteral("Введите новый пароль"), QStringLiteral("Введите новый пароль"), QString(), masked}, nullptr);
        QCOMPARE(echo, masked ? QLineEdit::Password : QLineEdit::Normal);
        QCOMPARE(answer.text, QStringLiteral("secret1"));
    }

    void cancelledInputBoxIsNotAccepted()
    {
        onModalBox([](QWidget *modal) { QTest::keyClick(modal, Qt::Key_Escape); });
        QVERIFY(!dialogs().input({QString(), QStringLiteral("Имя ?"), QStringLiteral("x")}, nullptr).accepted);
    }
};

VORNA_TEST(ScriptedDialogsTest)
VORNA_TEST(QtDialogsTest)
#include "tst_dialogs.moc"
