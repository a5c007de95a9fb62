#pragma once

#include "purchasing/upc_verify.h"
#include "session/session.h"

#include <QDialog>
#include <optional>

class QAction;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace kx::purchasing
{

// "Verify Items / ORDER ENTRY": the released PO on the purchase-order screen received one scanned or
// typed item at a time.
class upcVerifyOrders : public QDialog
{
    Q_OBJECT
public:
    upcVerifyOrders(Session& session, long po, QWidget* parent = nullptr);

    void Command3_Click(); // "&Manual Entry"
    void Command2_Click(); // "&Receive"
    void Command1_Click(); // "Reset"

    QLineEdit* Text1 = nullptr; // "UPC Number:"
    QPushButton *Command3 = nullptr, *Command2 = nullptr, *Command1 = nullptr, *Command4 = nullptr;
    QAction* mnuFileExit = nullptr; // File, "Exit"
    QGroupBox *FrameItem = nullptr, *FrameReceipt = nullptr;
    QLabel *LabelItem = nullptr, *LabelDescription = nullptr, *LabelSize = nullptr, *LabelPack = nullptr,
           *LabelRetail = nullptr, *LabelCost = nullptr, *LabelSale = nullptr, *LabelOrdered = nullptr,
           *LabelLine = nullptr;
    QLineEdit *TextPack = nullptr, *Text3 = nullptr;
    QRadioButton *OptionReceived = nullptr, *OptionDamaged = nullptr, *OptionShort = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void showItem(bool on);

    Session& m_session;
    long m_po = 0;
    std::optional<UpcPOLine> m_line;
};

} // namespace kx::purchasing
