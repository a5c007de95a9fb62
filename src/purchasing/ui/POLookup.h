#pragma once

#include "session/session.h"
#include "vendors/vendor_record.h"

#include <QDialog>
#include <optional>
#include <vector>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace kx::purchasing
{

// "New Purchase Order: Vendor Selection": the vendor by name from the list, or (F5) by number or
// broker code, and the PO type. The screen keeps one while it is open, so the mode chosen with F5
// lasts; the vendor list is read once.
class POLookup : public QDialog
{
    Q_OBJECT
public:
    struct Choice {
        long vendor = 0;
        long poType = 0;
    };

    POLookup(Session& session, QWidget* parent = nullptr);
    // Shows the dialog; the vendor and type chosen, nothing after Cancel.
    std::optional<Choice> choose();
    bool listMode() const { return m_aLookup; }

    QGroupBox *Frame1 = nullptr, *Frame3 = nullptr, *Frame4 = nullptr;
    QComboBox* Combo1 = nullptr;
    QListWidget* DBList1 = nullptr;
    QLineEdit* Text1 = nullptr;
    QLabel *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr, *Label4 = nullptr, *Label5 = nullptr,
           *Label9 = nullptr;
    QPushButton *Command1 = nullptr, *Command2 = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setMode();
    void showVendorInfo();
    void okClicked();
    void pick(long vendor);

    Session& m_session;
    std::vector<vendors::VendorName> m_vendors;
    bool m_aLookup = true;
    std::optional<Choice> m_choice;
};

} // namespace kx::purchasing
