#pragma once

#include "session/session.h"

#include <QDialog>
#include <array>

class QGroupBox;
class QLineEdit;
class QPushButton;

namespace kx::vendors
{

// "Vendor Information" for a purchase order's vendor: number, name, telephone and fax, shown only;
// empty fields when there is no such vendor.
class vendInfo : public QDialog
{
    Q_OBJECT
public:
    vendInfo(Session& session, long vendor, QWidget* parent = nullptr);

    QGroupBox* Frame1 = nullptr;
    std::array<QLineEdit*, 4> Text1{}; // Text1_0 to Text1_3
    QPushButton* Command1 = nullptr;
};

} // namespace kx::vendors
