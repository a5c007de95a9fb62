#pragma once

#include "session/session.h"
#include "vendors/vendor_record.h"

#include <QDialog>
#include <functional>
#include <optional>

class QGroupBox;
class QListWidget;
class QPushButton;

namespace kx::vendors
{

// "Vendor Name Lookup": every vendor by name. Opened by the vendor screen it works live: each name
// the user highlights (by click or key) is handed to `follow` at once, and Cancel leaves the screen
// there. Opened by the item screen it answers, once closed, the vendor the user highlighted, unless
// cancelled; a pre-selected name that the user did not touch answers nothing.
class V_Lookup : public QDialog
{
    Q_OBJECT
public:
    struct Input {
        std::optional<long> shown;        // the vendor to pre-select; nothing or 0 for none
        std::function<void(long)> follow; // the vendor screen's; empty for the item screen
        bool isManufacturer = false;      // the item screen's "Manuf.": "Manufacturer Lookup"
    };
    // The item screen's lookup: the vendor chosen, nothing when cancelled or none was highlighted.
    static std::optional<long> run(Session& session, QWidget* parent, Input input);

    V_Lookup(Session& session, Input input, QWidget* parent = nullptr);
    std::optional<long> chosen() const { return m_chosen; }

    QGroupBox* Frame1 = nullptr;
    QListWidget* DBList1 = nullptr;
    QPushButton *Command1 = nullptr, *Command2 = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void selectVendor();
    void cancel();

    Input m_input;
    std::vector<VendorName> m_vendors;
    std::optional<long> m_chosen;
};

} // namespace kx::vendors
