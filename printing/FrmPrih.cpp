#include "printing/FrmPrih.h"

#include "desk/app.h"
#include "platform/keys.h"
#include "platform/dialogs.h"
#include "platform/printer.h"
#include "printing/Printor.h"
#include "printing/printlayout.h"

#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScreen>

using desk::Text;

namespace printing {
namespace {

constexpr int kWidthTwips = 9480;
constexpr int kHeightTwips = 5895;
// The order's image goes to the printer at this many times the screen's
// resolution, so its texts print sharp.
constexpr qreal kPrintScale = 4;

enum Style { Plain = 0, NoBorder = 1, MultiLine = 2 };

struct Place {
    const char *name;
    int left, top, width, height;
    int style;
};

// Every box of the order, in twips from the top left corner.
constexpr Place kPlaces[] = {
    {"predp1", 120, 120, 5175, 285, Plain},
    {"predp2", 5520, 120, 3855, 285, Plain},
    {"Text1", 1320, 480, 2775, 165, NoBorder},
    {"Text2(0)", 120, 720, 615, 615, MultiLine},
    {"Text2(1)", 720, 720, 975, 615, MultiLine},
    {"Text2(2)", 1680, 720, 855, 615, MultiLine},
    {"Text2(3)", 2520, 720, 855, 615, MultiLine},
    {"Text2(4)", 3360, 720, 1215, 615, MultiLine},
    {"Text2(5)", 4560, 720, 735, 615, MultiLine},
    {"Text3", 120, 1320, 615, 615, Plain},
    {"Text17", 720, 1320, 975, 615, Plain},
    {"Text5", 1680, 1320, 855, 615, Plain},
    {"Text6", 2520, 1320, 855, 615, Plain},
    {"Text7", 3360, 1320, 1215, 615, Plain},
    {"Text8", 4560, 1320, 735, 615, Plain},
    {"Text9(0)", 120, 2040, 1215, 255, NoBorder},
    {"Text19", 1080, 2040, 4215, 285, Plain},
    {"Text11(0)", 120, 2400, 975, 195, NoBorder},
    {"Text20", 1080, 2400, 4215, 285, Plain},
    {"Text21", 120, 2760, 5175, 615, MultiLine},
    {"Text14", 120, 3480, 1095, 285, NoBorder},
    {"Text15", 1200, 3480, 4095, 525, MultiLine},
    {"Text16(0)", 360, 4200, 4935, 1245, NoBorder},
    {"Text18", 6480, 480, 2415, 495, NoBorder | MultiLine},
    {"Text22", 8160, 720, 735, 285, NoBorder},
    {"Text9(1)", 5520, 960, 1935, 255, NoBorder},
    // 585 high, so that its bottom border stays above the label "Основание" below it.
    {"Text10", 5520, 1200, 3855, 585, MultiLine},
    {"Text11(1)", 5520, 1800, 975, 195, NoBorder},
    {"Text12", 5520, 2040, 3855, 495, MultiLine},
    {"Text13", 5520, 2640, 3855, 855, MultiLine},
    {"Text4", 7080, 3600, 2295, 285, Plain},
    {"Text16(1)", 5760, 4200, 3615, 1125, NoBorder | MultiLine},
};

// The fixed texts of a fresh order.
QMap<QString, QString> fixedTexts()
{
    using desk::tt;
    const QString signatures = tt(Text::Accountant) + QStringLiteral("________________ ") + tt(Text::Cashier) + QStringLiteral("__________________");
    return {
        {QStringLiteral("Text1"), tt(Text::CashReceiptOrderTitle)},
        {QStringLiteral("Text2(0)"), tt(Text::DocumentNumber)},
        {QStringLiteral("Text2(1)"), tt(Text::Date)},
        {QStringLiteral("Text2(2)"), tt(Text::CorrespondingAccount)},
        {QStringLiteral("Text2(3)"), tt(Text::Code) + tt(Text::AnalyticAccountingFragment)},
        {QStringLiteral("Text2(4)"), tt(Text::Sum)},
        {QStringLiteral("Text2(5)"), tt(Text::Code) + tt(Text::PurposeFragment)},
        {QStringLiteral("Text9(0)"), tt(Text::ReceivedFrom)},
        {QStringLiteral("Text11(0)"), tt(Text::Basis)},
        {QStringLiteral("Text20"), tt(Text::PaymentForGoodsByInvoice)},
        {QStringLiteral("Text14"), tt(Text::Attachment)},
        {QStringLiteral("Text15"), tt(Text::Invoice) + QStringLiteral(" №")},
        {QStringLiteral("Text16(0)"), signatures},
        {QStringLiteral("Text18"), tt(Text::CashReceiptOrderSlip)},
        {QStringLiteral("Text9(1)"), tt(Text::ReceivedFrom)},
        {QStringLiteral("Text11(1)"), tt(Text::Basis)},
        {QStringLiteral("Text12"), tt(Text::PaymentForGoodsByInvoice)},
        {QStringLiteral("Text16(1)"), signatures},
    };
}

QPointer<FrmPrih> &instance()
{
    static QPointer<FrmPrih> loaded;
    return loaded;
}

} // namespace

QString cashReceiptWords(const AmountInWords &words, const QString &vatAmount)
{
    QString text = words.line1 + u' ' + words.line2 + u' ' + words.kopecks;
    if (!vatAmount.isEmpty())
        text += u' ' + desk::tt(Text::IncludingVat) + u':' + vatAmount;
    return text;
}

QString payerOfClient(const QString &clientText) { return clientText.section(u',', 0, 0); }

int FrmPrih::toPixels(int twips, qreal dotsPerInch) { return qRound(twips * dotsPerInch / 1440.0); }

FrmPrih::FrmPrih(QWidget *parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                          | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("FrmPrih"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(desk::tt(Text::CashReceiptOrderTitle) + QStringLiteral("  (F5 - ") + desk::tt(Text::Print) + u')');
    if (const QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen()) {
        m_dpiX = screen->logicalDotsPerInchX();
        m_dpiY = screen->logicalDotsPerInchY();
    }
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::Base, Qt::white);
    white.setColor(QPalette::Text, Qt::black);
    white.setColor(QPalette::WindowText, Qt::black);
    setPalette(white);
    buildWindow();
}

// F5 in any box reaches the window: the boxes leave it alone.
void FrmPrih::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F5 && event->modifiers() == Qt::NoModifier)
        askNumberAndPrint();
    else
        QWidget::keyPressEvent(event);
}

void FrmPrih::buildWindow()
{
    setFixedSize(toPixels(kWidthTwips, m_dpiX), toPixels(kHeightTwips, m_dpiY));
    // The form's type: small enough that every head fits its box, as the
    // order's 8-point type did.
    QFont type = font();
    type.setPointSizeF(7.5);
    setFont(type);
    const QFontMetrics metrics(type);
    setStyleSheet(QStringLiteral("QLineEdit, QPlainTextEdit { border: 1px solid black; padding: 0px; margin: 0px; }"
                                 "QLineEdit[borderless=\"true\"], QPlainTextEdit[borderless=\"true\"] { border: none; }"));
    const QMap<QString, QString> texts = fixedTexts();
    for (const Place &place : kPlaces) {
        const QString name = QString::fromLatin1(place.name);
        QWidget *widget = nullptr;
        if (place.style & MultiLine) {
            auto *edit = new QPlainTextEdit(texts.value(name), this);
            edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            edit->setTabChangesFocus(true);
            edit->document()->setDocumentMargin(1);
            widget = edit;
        } else {
            auto *edit = new QLineEdit(texts.value(name), this);
            edit->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            edit->setTextMargins(1, 0, 1, 0);
            widget = edit;
        }
        widget->setObjectName(name);
        widget->setProperty("borderless", bool(place.style & NoBorder));
        widget->installEventFilter(this);
        // A box never shows less than one line of its type.
        const int height = std::max(toPixels(place.height, m_dpiY), metrics.height() + 2);
        widget->setGeometry(toPixels(place.left, m_dpiX), toPixels(place.top, m_dpiY), toPixels(place.width, m_dpiX),
                            height);
        m_boxes.insert(name, widget);
    }
    auto *footer = new QLabel(QString::fromUtf16(kMakerName), this);
    footer->setObjectName(QStringLiteral("Label1"));
    QFont italic = type;
    italic.setItalic(true);
    italic.setPointSizeF(8.25);
    footer->setFont(italic);
    footer->setGeometry(toPixels(6840, m_dpiX), toPixels(5520, m_dpiY), toPixels(2535, m_dpiX),
                        std::max(toPixels(255, m_dpiY), QFontMetrics(italic).height()));

    // The firm fields are passed over by Tab; a click on one goes on to the order number.
    for (const QString &firm : {QStringLiteral("predp1"), QStringLiteral("predp2")})
        box(firm)->setFocusPolicy(Qt::ClickFocus);
    platform::giveDialogKeys(*this, nullptr); // Esc closes the order
    auto *order = qobject_cast<QLineEdit *>(box(QStringLiteral("Text3")));
    auto *receipt = qobject_cast<QLineEdit *>(box(QStringLiteral("Text22")));
    connect(order, &QLineEdit::returnPressed, receipt, [order, receipt] { receipt->setText(order->text()); });
    connect(receipt, &QLineEdit::returnPressed, order, [order, receipt] { order->setText(receipt->text()); });
}

QWidget *FrmPrih::box(const QString &name) const { return m_boxes.value(name); }

QString FrmPrih::boxText(const QString &name) const
{
    if (auto *line = qobject_cast<QLineEdit *>(box(name)))
        return line->text();
    if (auto *several = qobject_cast<QPlainTextEdit *>(box(name)))
        return several->toPlainText();
    return {};
}

void FrmPrih::setBoxText(const QString &name, const QString &text)
{
    if (auto *line = qobject_cast<QLineEdit *>(box(name))) {
        line->setText(text);
        line->setCursorPosition(0);
    } else if (auto *several = qobject_cast<QPlainTextEdit *>(box(name))) {
        several->setPlainText(text);
    }
}

void FrmPrih::setFirmName(const QString &firmName)
{
    setBoxText(QStringLiteral("predp1"), firmName);
    setBoxText(QStringLiteral("predp2"), firmName);
}

void FrmPrih::fill(const CashReceiptFill &values)
{
    setFirmName(values.firmName);
    setBoxText(QStringLiteral("Text17"), values.date);
    // The number's sign position is the blank after "№" and after the word.
    const QString reason = values.documentNumber + u' ' + desk::tt(Text::Dated) + u' ' + values.documentDate;
    for (const QString &name : {QStringLiteral("Text15"), QStringLiteral("Text20"), QStringLiteral("Text12")})
        setBoxText(name, boxText(name) + reason);
    setBoxText(QStringLiteral("Text4"), values.headingDate + desk::tt(Text::YearAbbrev));
    setBoxText(QStringLiteral("Text7"), values.amount);
    const QString words = cashReceiptWords(values.words, values.vatAmount);
    setBoxText(QStringLiteral("Text21"), words);
    setBoxText(QStringLiteral("Text13"), words);
    const QString payer = payerOfClient(values.clientText);
    setBoxText(QStringLiteral("Text19"), payer);
    setBoxText(QStringLiteral("Text10"), payer);
}

QImage FrmPrih::windowImage() const
{
    QImage image(size() * kPrintScale, QImage::Format_RGB32);
    image.setDevicePixelRatio(kPrintScale);
    image.fill(Qt::white);
    const_cast<FrmPrih *>(this)->render(&image);
    return image;
}

void FrmPrih::askNumberAndPrint()
{
    const platform::InputAnswer number =
        platform::input({desk::tt(Text::AdditionalQuestion), desk::tt(Text::Specify) + desk::tt(Text::CashReceiptNumberFragment), boxText(QStringLiteral("Text3"))}, this);
    if (number.accepted && !number.text.isEmpty()) {
        setBoxText(QStringLiteral("Text3"), number.text);
        setBoxText(QStringLiteral("Text22"), number.text);
    }
    // The order is wider than high: across a landscape sheet it fills the sheet.
    showPrintOutcome(printImageAs(windowImage(), platform::Orientation::Landscape,
                                  desk::tt(Text::CashReceiptOrderTitle) + u' ' + boxText(QStringLiteral("Text3")).trimmed()),
                     this);
}

bool FrmPrih::eventFilter(QObject *watched, QEvent *event)
{
    // The firm fields are passed over: a click on one goes on to the order number.
    if (event->type() == QEvent::FocusIn
        && (watched == box(QStringLiteral("predp1")) || watched == box(QStringLiteral("predp2"))))
        box(QStringLiteral("Text3"))->setFocus();
    return QWidget::eventFilter(watched, event);
}

void FrmPrih::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const auto x = [this](int twips) { return toPixels(twips, m_dpiX); };
    const auto y = [this](int twips) { return toPixels(twips, m_dpiY); };
    painter.setPen(QPen(Qt::black, 1));
    painter.drawLine(x(0), y(0), x(9360), y(0));
    painter.drawLine(x(0), y(4680), x(0), y(0));
    painter.drawLine(x(6720), y(5760), x(0), y(5760));
    painter.setPen(QPen(Qt::black, 1, Qt::DashLine));
    painter.drawLine(x(5400), y(120), x(5400), y(4680));
}

FrmPrih *cashReceiptOrder() { return instance(); }

FrmPrih *openCashReceiptOrder(bool minimized)
{
    closeCashReceiptOrder();
    instance() = new FrmPrih;
    instance()->setFirmName(desk::app().session.firmName);
    if (minimized)
        instance()->showMinimized();
    else
        instance()->show();
    return instance();
}

void closeCashReceiptOrder()
{
    if (FrmPrih *loaded = instance()) {
        instance() = nullptr;
        loaded->close();
    }
}

} // namespace printing
