#pragma once

#include "purchasing/po_lines.h"

#include <QDialog>

class QGroupBox;
class QKeyEvent;
class QLabel;
class QPushButton;

namespace kx::purchasing
{

// "Confirm PO Item": the line received by scan for the first time, with its case count. `cancelled`
// after Cancel or Esc; closed by its frame the receipt goes on.
class frmPOQtyConfirm : public QDialog
{
    Q_OBJECT
public:
    frmPOQtyConfirm(const QtyConfirmInput& input, QWidget* parent = nullptr);

    QLabel *Label3 = nullptr, *Label2 = nullptr;
    QGroupBox *Frame3 = nullptr, *Frame1 = nullptr;
    QPushButton *Command1 = nullptr, *Command2 = nullptr;
    bool cancelled = false; // Cancel or Esc, not the frame's close button

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace kx::purchasing
