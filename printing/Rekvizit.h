#pragma once
// The firm details window `Rekvizit` ("Изменить реквизиты"): the six lines
// of firma.vrd in the boxes Text1..Text6, in file order. The bank (Text2)
// and the address (Text6) take several display lines; what is typed over
// several lines is saved as one line.
#include "store/firmdetails.h"

#include <QDialog>
#include <array>

class QPushButton;

namespace printing {

class Rekvizit : public QDialog
{
    Q_OBJECT
public:
    explicit Rekvizit(QWidget *parent = nullptr);

    store::FirmDetails typedDetails() const;
    // Writes the six boxes to firma.vrd; false (window open) when the file
    // cannot be written.
    bool save();

protected:
    void accept() override;

private:
    QString boxText(int line) const;
    void setBoxText(int line, const QString &text);

    std::array<QWidget *, store::kFirmDetailLines> m_boxes{};
    QPushButton *m_save = nullptr;
};

} // namespace printing
