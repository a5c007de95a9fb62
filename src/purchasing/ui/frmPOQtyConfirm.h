#pragma once

#include "purchasing/po_lines.h"

#include <QDialog>

class QGroupBox;
class QLabel;
class QPushButton;

namespace kx::purchasing
{

// "Confirm PO Item": the line received by scan for the first time, with its case count. False after
// Cancel.
class frmPOQtyConfirm : public QDialog
{
    Q_OBJECT
public:
    frmPOQtyConfirm(const QtyConfirmInput& input, QWidget* parent = nullptr);

    QLabel *Label3 = nullptr, *Label2 = nullptr;
    QGroupBox *Frame3 = nullptr, *Frame1 = nullptr;
    QPushButton *Command1 = nullptr, *Command2 = nullptr;
    bool cancelled = false; // Cancel, not any other closing
};

} // namespace kx::purchasing
