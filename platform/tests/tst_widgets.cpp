// The wait pointer of a long task and the named controls.
#include "platform/testing.h"
#include "platform/widgets.h"

#include <QApplication>
#include <QLineEdit>
#include <stdexcept>

using platform::BusyPointer;

class TestWidgets : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void busyPointerLastsForItsScope()
    {
        QVERIFY(!QApplication::overrideCursor());
        {
            BusyPointer busy;
            QVERIFY(QApplication::overrideCursor());
            QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
            {
                BusyPointer inner;
                QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
            }
            QVERIFY(QApplication::overrideCursor());
        }
        QVERIFY(!QApplication::overrideCursor());
    }

    void busyPointerEndsWithAnException()
    {
        try {
            BusyPointer busy;
            throw std::runtime_error("file failed");
        } catch (const std::runtime_error &) {
            // Thrown on purpose: what counts is the pointer after it.
        }
        QVERIFY(!QApplication::overrideCursor());
    }

    void namedControlsAreFound()
    {
        QWidget window;
        QLineEdit *edit = platform::named(new QLineEdit(&window), "Text7");
        QCOMPARE(window.findChild<QLineEdit *>(QStringLiteral("Text7")), edit);
    }
};

VORNA_TEST(TestWidgets)
#include "tst_widgets.moc"
