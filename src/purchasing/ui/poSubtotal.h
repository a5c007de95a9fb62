#pragma once

#include "purchasing/po_totals.h"

#include <QDialog>
#include <array>

class QLabel;
class QPushButton;

namespace kx::purchasing
{

// "Purchase Order Totals": the figures the screen worked out, beside the vendor's minimums.
class poSubtotal : public QDialog
{
    Q_OBJECT
public:
    explicit poSubtotal(const POSubtotalTexts& texts, QWidget* parent = nullptr);

    std::array<QLabel*, 9> Label1{}; // captions; 7 "Minimums", 8 the cigarette line
    QLabel *Label2 = nullptr, *Label3 = nullptr, *Label4 = nullptr, *Label5 = nullptr, *Label6 = nullptr,
           *Label7 = nullptr, *Label8 = nullptr, *Label9 = nullptr, *Label10 = nullptr, *Label11 = nullptr,
           *Label12 = nullptr, *Label13 = nullptr, *Label14 = nullptr;
    QPushButton* Command1 = nullptr;
};

} // namespace kx::purchasing
