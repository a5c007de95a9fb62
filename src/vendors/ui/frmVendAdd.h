#pragma once

#include "vendors/vendor_record.h"

#include "common/ui/dialog_support.h"

#include <QDialog>

namespace kx
{
class Session;
}

namespace kx::vendors
{

// "Add New Vendor": offers the first ten free numbers above a start number and adds the vendor whose
// number the user picks or types. "&OK" always closes it; `result` says what the vendor screen shows
// afterwards (the new vendor, or the one that has the number).
class frmVendAdd : public QDialog, public common::FreeNumberControls
{
    Q_OBJECT
public:
    explicit frmVendAdd(Session& session, QWidget* parent = nullptr);

    VendorAddResult result;

    void PopulateCombo1(long start);

private:
    void ok();
    Session& m_session;
};

} // namespace kx::vendors
