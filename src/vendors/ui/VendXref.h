#pragma once

#include "session/session.h"
#include "vendors/vendor_record.h"

#include <QDialog>

class QPushButton;
class QTableWidget;

namespace kx::vendors
{

// "Alternate Vendor Cross Reference for: " and the item's description: the item's alternate vendors,
// in the order they were entered. A row is written as soon as one of its cells is changed; the last
// line adds a row for the item. The Delete key deletes the selected row (never the vendor). A row
// whose vendor does not exist is not shown (the vendor name comes from the vendor) but stays stored.
class VendXref : public QDialog
{
    Q_OBJECT
public:
    struct Input {
        long item = 0;
        QString description;
    };
    VendXref(Session& session, Input input, QWidget* parent = nullptr);

    // Columns: the item (hidden), "Vendor #", "Vendor Name", "Vendor Item #", "Cost  ", "Pack  ".
    enum Column { Item, VendorNum, VendorName, VendorItem, BaseCost, Pack };

    QTableWidget* DBGrid1 = nullptr;
    QPushButton *cmdVendLook = nullptr, *cmdOK = nullptr;

    // Reads the rows again and redraws the grid.
    void reload();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void cellChanged(int row, int column);
    void lookupVendor();
    XrefRow rowAt(int row) const;
    void store(int row);

    Session& m_session;
    Input m_input;
    std::vector<XrefRow> m_rows;
    bool m_filling = false;
};

} // namespace kx::vendors
