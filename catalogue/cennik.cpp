#include "catalogue/cennik.h"

#include "catalogue/pricetag.h"
#include "desk/app.h"
#include "desk/failure.h"
#include "desk/texttable.h"
#include "platform/dialogs.h"
#include "platform/printer.h"
#include "printing/Printor.h"
#include "store/error.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

using desk::Text;

namespace catalogue {

namespace {

constexpr int kTwipsPerPixel = 15;

QFont boxFont(double points, bool bold, bool italic)
{
    QFont f;
    f.setPointSizeF(qMax(1.0, points));
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

// A wrapping box's alignment belongs to its paragraphs: set with every new text.
void setWrappedText(QTextEdit *box, const QString &text, Qt::Alignment align)
{
    box->setPlainText(text);
    QTextCursor all(box->document());
    all.select(QTextCursor::Document);
    QTextBlockFormat format;
    format.setAlignment(align);
    all.mergeBlockFormat(format);
}

} // namespace

cennik::cennik(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("cennik"));
    setWindowTitle(desk::tt(Text::PriceTagWord) + u"    (F5 - " + desk::tt(Text::Print) + u")");
    const auto line = [this](const char *name, Qt::Alignment align) {
        auto *box = new QLineEdit(this);
        box->setObjectName(QLatin1String(name));
        box->setAlignment(align);
        box->setFrame(false);
        box->installEventFilter(this);
        return box;
    };
    // The name and the firm boxes are taller than a line: their words wrap
    // inside the box's width instead of running out of it.
    const auto wrapping = [this](const char *name) {
        auto *box = new QTextEdit(this);
        box->setObjectName(QLatin1String(name));
        box->setFrameShape(QFrame::NoFrame);
        box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        box->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        // Tab goes on to the next box; it never types into the card.
        box->setTabChangesFocus(true);
        box->document()->setDocumentMargin(1);
        box->installEventFilter(this);
        return box;
    };
    m_heading = line("Text1", Qt::AlignCenter);
    m_name = wrapping("Text2");
    m_price = line("Text3", Qt::AlignCenter);
    m_date = line("Text4", Qt::AlignRight);
    m_firm = wrapping("Text5");
    // The date and the firm are filled in, never typed: Tab passes them.
    m_date->setFocusPolicy(Qt::NoFocus);
    m_firm->setFocusPolicy(Qt::NoFocus);
    const desk::App &a = desk::app();
    PriceTagSettings settings;
    try {
        settings = readPriceTagSettings(a.paths, a.session.firmName);
    } catch (const store::StoreError &) {
        // A settings file that cannot be written leaves the design size and the firm's name.
        settings.heading = a.session.firmName;
    }
    m_heading->setText(settings.heading);
    setWrappedText(m_name, {}, Qt::AlignCenter);
    setWrappedText(m_firm, {}, Qt::AlignRight);
    resize(settings.width / kTwipsPerPixel, settings.height / kTwipsPerPixel);
    place();
}

int cennik::widthTwips() const { return width() * kTwipsPerPixel; }
int cennik::heightTwips() const { return height() * kTwipsPerPixel; }

void cennik::place()
{
    const std::array<BoxPlace, 5> boxes = priceTagLayout(widthTwips(), heightTwips());
    QWidget *widgets[5] = {m_heading, m_name, m_price, m_date, m_firm};
    const bool bold[5] = {true, true, true, false, false};
    const bool italic[5] = {true, false, true, false, false};
    for (int i = 0; i < 5; ++i) {
        const BoxPlace &b = boxes[size_t(i)];
        widgets[i]->setGeometry(b.left / kTwipsPerPixel, b.top / kTwipsPerPixel, b.width / kTwipsPerPixel,
                                b.height / kTwipsPerPixel);
        widgets[i]->setFont(boxFont(b.fontSize, bold[i], italic[i]));
    }
}

void cennik::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    place();
}

void cennik::fill(const QString &goodsName, const QString &price, const QString &firmName, const QString &date)
{
    setWrappedText(m_name, priceTagName(goodsName), Qt::AlignCenter);
    m_price->setText(price);
    setWrappedText(m_firm, firmName, Qt::AlignRight);
    m_date->setText(date);
    m_heading->setFocus();
}

void cennik::printCard()
{
    try {
        writePriceTagSettings(desk::app().paths, {m_heading->text(), heightTwips(), widthTwips()});
    } catch (const store::StoreError &e) {
        desk::showFailure(e, this);
    }
    // The card goes on the sheet the way it stands: a card wider than tall on a landscape sheet.
    const platform::Orientation orientation =
        width() > height() ? platform::Orientation::Landscape : platform::Orientation::Portrait;
    // The card is printed as it is drawn: without the focus no box draws
    // its text cursor.
    QWidget *focused = focusWidget();
    if (focused)
        focused->clearFocus();
    const QImage card = grab().toImage();
    if (focused)
        focused->setFocus();
    printing::showPrintOutcome(printing::printImageAs(card, orientation, desk::tt(desk::Text::PriceTagWord)), this);
}

void cennik::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool cennik::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_F5
        && (watched == m_heading || watched == m_name || watched == m_price)) {
        printCard();
        return true;
    }
    if (event->type() == QEvent::MouseButtonPress && (watched == m_date || watched == m_firm)) {
        m_heading->setFocus();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace catalogue
