// The rule of a field that shows its value after a blank: a key that edits
// empties it first; a key that moves, closes or only modifies never does.
#include "platform/keys.h"
#include "platform/testing.h"

#include "platform/textviewer.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

class TestKeys : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void onlyEditingKeysReplaceTheShownValue_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("after");
        const QString shown = QStringLiteral(" 40");
        QTest::newRow("digit") << int(Qt::Key_5) << 0 << QStringLiteral("5") << QStringLiteral("5");
        QTest::newRow("Cyrillic letter") << 0 << 0 << QStringLiteral("ж") << QStringLiteral("ж");
        QTest::newRow("blank") << int(Qt::Key_Space) << 0 << QStringLiteral(" ") << QStringLiteral(" ");
        QTest::newRow("Backspace") << int(Qt::Key_Backspace) << 0 << QStringLiteral("\b") << QString();
        QTest::newRow("Delete") << int(Qt::Key_Delete) << 0 << QStringLiteral("\x7f") << QString();
        QTest::newRow("Tab") << int(Qt::Key_Tab) << 0 << QStringLiteral("\t") << shown;
        QTest::newRow("Shift+Tab") << int(Qt::Key_Backtab) << int(Qt::ShiftModifier) << QStringLiteral("\t")
                                   << shown;
        QTest::newRow("Enter") << int(Qt::Key_Return) << 0 << QStringLiteral("\r") << shown;
        QTest::newRow("Esc") << int(Qt::Key_Escape) << 0 << QStringLiteral("\x1b") << shown;
        QTest::newRow("F8") << int(Qt::Key_F8) << 0 << QString() << shown;
        QTest::newRow("Shift alone") << int(Qt::Key_Shift) << int(Qt::ShiftModifier) << QString() << shown;
        QTest::newRow("Left") << int(Qt::Key_Left) << 0 << QString() << shown;
        QTest::newRow("Down") << int(Qt::Key_Down) << 0 << QString() << shown;
        QTest::newRow("Ctrl+C") << int(Qt::Key_C) << int(Qt::ControlModifier) << QStringLiteral("\x03") << shown;
    }
    void onlyEditingKeysReplaceTheShownValue()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, text);
        QFETCH(QString, after);
        QLineEdit field;
        field.setText(QStringLiteral(" 40"));
        // A filter as the windows have one: the rule first, then the field's own handling.
        struct Rule : QObject {
            bool eventFilter(QObject *watched, QEvent *event) override
            {
                if (event->type() == QEvent::KeyPress)
                    platform::replaceShownValue(*static_cast<QLineEdit *>(watched), *static_cast<QKeyEvent *>(event));
                return false;
            }
        } rule;
        field.installEventFilter(&rule);
        field.setCursorPosition(3);
        QKeyEvent press(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers), text);
        QApplication::sendEvent(&field, &press);
        QCOMPARE(field.text(), after);
    }

    // A field that does not start with a blank is typed into as it is, and
    // a read-only one is never emptied.
    void typedValueAndReadOnlyFieldStay()
    {
        QLineEdit field;
        field.setText(QStringLiteral("12"));
        QKeyEvent digit(QEvent::KeyPress, Qt::Key_3, Qt::NoModifier, QStringLiteral("3"));
        QVERIFY(!platform::replaceShownValue(field, digit));
        QCOMPARE(field.text(), QStringLiteral("12"));
        field.setText(QStringLiteral(" 12"));
        field.setReadOnly(true);
        QVERIFY(!platform::replaceShownValue(field, digit));
        QCOMPARE(field.text(), QStringLiteral(" 12"));
        field.setReadOnly(false);
        QVERIFY(platform::replaceShownValue(field, digit));
        QCOMPARE(field.text(), QString());
    }

    // Esc closes the built-in viewers of text files and of help pages.
    void escClosesTheViewers()
    {
        QPointer<QWidget> text = new platform::TextFileViewer(QStringLiteral("report.doc"), QStringLiteral("line"));
        QPointer<QWidget> help = new platform::HelpViewer;
        for (QWidget *viewer : {text.data(), help.data()}) {
            viewer->show();
            viewer->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(viewer));
            QWidget *focused = QApplication::focusWidget();
            QVERIFY(focused && viewer->isAncestorOf(focused));
            QTest::keyClick(focused, Qt::Key_Escape);
        }
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!text);
        QVERIFY(!help);
    }

    // A window with the keys of a dialog: Enter in a box presses the
    // default button, Enter on another button presses that one, Esc the
    // exit button.
    void dialogKeysPressTheirButtons()
    {
        QWidget window;
        auto *box = new QLineEdit(&window);
        auto *accept = new QPushButton(QStringLiteral("Ok"), &window);
        auto *other = new QPushButton(QStringLiteral("Other"), &window);
        auto *exit = new QPushButton(QStringLiteral("Cancel"), &window);
        auto *layout = new QVBoxLayout(&window);
        for (QWidget *w : {static_cast<QWidget *>(box), static_cast<QWidget *>(accept), static_cast<QWidget *>(other),
                           static_cast<QWidget *>(exit)})
            layout->addWidget(w);
        QStringList pressed;
        for (QPushButton *b : {accept, other, exit})
            connect(b, &QPushButton::clicked, &window, [&pressed, b] { pressed << b->text(); });
        platform::giveDialogKeys(window, accept, exit);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Return);
        QTest::keyClick(box, Qt::Key_Enter, Qt::KeypadModifier);
        other->setFocus();
        QTest::keyClick(other, Qt::Key_Return);
        QTest::keyClick(other, Qt::Key_Escape);
        QTest::keyClick(box, Qt::Key_Return, Qt::ControlModifier);
        QCOMPARE(pressed, (QStringList{QStringLiteral("Ok"), QStringLiteral("Ok"), QStringLiteral("Other"),
                                       QStringLiteral("Cancel")}));
    }
};

VORNA_TEST(TestKeys)
#include "tst_keys.moc"
