// The wait pointer of a long task and the named controls.
#include "platform/testing.h"
#include "platform/widgets.h"

#include "platform/fonts.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QScreen>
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

    // A list window of fixed-pitch lines is widened to show its widest line
    // whole (a hidden tail does not count), never beyond the screen, and a
    // window wide enough is left as it is.
    void listWindowWidensToItsLines_data()
    {
        QTest::addColumn<int>("chars");
        QTest::addColumn<bool>("tail");
        QTest::newRow("line of 120") << 120 << false;
        QTest::newRow("line of 100 and a hidden tail") << 100 << true;
        QTest::newRow("wider than the screen") << 2000 << false;
        QTest::newRow("short line") << 10 << false;
    }
    void listWindowWidensToItsLines()
    {
        QFETCH(int, chars);
        QFETCH(bool, tail);
        QWidget window;
        auto *list = new QListWidget(&window);
        (new QHBoxLayout(&window))->addWidget(list);
        list->setFont(platform::fixedFont(QString(), 10));
        const QString line = QString(chars, u'Ж');
        list->addItem(line + (tail ? QString(QChar(1)) + QString(300, u'9') : QString()));
        window.resize(300, 200);
        window.show();
        platform::widenToLines(*list);
        const int screen = window.screen()->availableGeometry().width();
        const int lineWidth = QFontMetrics(list->font()).horizontalAdvance(line);
        QCOMPARE(window.height(), 200);
        if (lineWidth + 100 > screen) {
            QVERIFY(window.width() <= screen);
            QVERIFY(window.width() > screen - 50);
        } else if (lineWidth < 300) {
            QCOMPARE(window.width(), 300);
        } else {
            QVERIFY(list->viewport()->width() >= lineWidth);
            QVERIFY(list->viewport()->width() < lineWidth + 4 * QFontMetrics(list->font()).averageCharWidth());
        }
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
