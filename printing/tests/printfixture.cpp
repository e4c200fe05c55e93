#include "printfixture.h"

#include "platform/testing.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTextBlock>
#include <QTextLayout>

namespace printtest {
namespace {

// Why a widget's text does not fit it, or nothing.
QString cutOff(QWidget *widget)
{
    const QFontMetrics metrics = widget->fontMetrics();
    if (auto *label = qobject_cast<QLabel *>(widget)) {
        if (!label->text().isEmpty() && !label->wordWrap() && label->sizeHint().width() > label->width())
            return QStringLiteral("needs %1 px, has %2").arg(label->sizeHint().width()).arg(label->width());
        if (label->wordWrap() && label->heightForWidth(label->width()) > label->height())
            return QStringLiteral("needs %1 px in height, has %2").arg(label->heightForWidth(label->width())).arg(label->height());
    } else if (auto *push = qobject_cast<QPushButton *>(widget)) {
        // A push button's size hint has a style minimum; its text needs its width and the bevel.
        const int needed = metrics.size(Qt::TextShowMnemonic, push->text()).width() + 4;
        if (needed > push->width())
            return QStringLiteral("needs %1 px, has %2").arg(needed).arg(push->width());
    } else if (auto *button = qobject_cast<QAbstractButton *>(widget)) {
        if (button->sizeHint().width() > button->width())
            return QStringLiteral("needs %1 px, has %2").arg(button->sizeHint().width()).arg(button->width());
    } else if (auto *box = qobject_cast<QLineEdit *>(widget)) {
        const QMargins margins = box->textMargins();
        const int room = box->contentsRect().width() - margins.left() - margins.right();
        if (metrics.horizontalAdvance(box->text()) > room)
            return QStringLiteral("text needs %1 px, has %2").arg(metrics.horizontalAdvance(box->text())).arg(room);
        if (!box->text().isEmpty() && metrics.ascent() + metrics.descent() > box->contentsRect().height())
            return QStringLiteral("a line of %1 px in a box of %2").arg(metrics.height()).arg(box->contentsRect().height());
    } else if (auto *edit = qobject_cast<QPlainTextEdit *>(widget)) {
        int lines = 0;
        for (QTextBlock block = edit->document()->firstBlock(); block.isValid(); block = block.next())
            lines += block.layout() ? std::max(1, block.layout()->lineCount()) : 1;
        const int needed = lines * metrics.lineSpacing() + int(2 * edit->document()->documentMargin());
        if (!edit->toPlainText().isEmpty() && needed > edit->viewport()->height())
            return QStringLiteral("%1 lines need %2 px, has %3").arg(lines).arg(needed).arg(edit->viewport()->height());
    } else if (auto *frame = qobject_cast<QGroupBox *>(widget)) {
        if (metrics.horizontalAdvance(frame->title()) + 16 > frame->width())
            return QStringLiteral("title wider than the frame");
    }
    return {};
}

} // namespace

QStringList cutOffTexts(QWidget *window)
{
    QStringList out;
    const QList<QWidget *> widgets = window->findChildren<QWidget *>();
    for (QWidget *widget : widgets) {
        if (!widget->isVisibleTo(window))
            continue;
        const QString why = cutOff(widget);
        if (!why.isEmpty())
            out << widget->objectName() + QStringLiteral(" (") + QString::fromLatin1(widget->metaObject()->className())
                       + QStringLiteral("): ") + why;
    }
    return out;
}

void saveScreenshot(QWidget *window, const QString &name) { platform::testing::saveScreenshot(window, name); }

} // namespace printtest

namespace printtest {

void keepPrintout(const QString &path, const QString &name)
{
    const QString dir = qEnvironmentVariable("VORNA_SCREENSHOT_DIR");
    if (dir.isEmpty())
        return;
    QDir().mkpath(dir);
    const QString copy = QDir(dir).filePath(name);
    QFile::remove(copy);
    QVERIFY(QFile::copy(path, copy));
}

} // namespace printtest
