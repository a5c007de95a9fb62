#pragma once

#include "vendors/vendor_record.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kx
{
class Session;
}

namespace kx::vendors
{

// "Add New Vendor": offers the first ten free numbers above a start number and adds the vendor whose
// number the user picks or types. "&OK" always closes it; `result` says what the vendor screen shows
// afterwards (the new vendor, or the one that has the number).
class frmVendAdd : public QDialog
{
    Q_OBJECT
public:
    explicit frmVendAdd(Session& session, QWidget* parent = nullptr);

    VendorAddResult result;

    QLabel *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr;
    QComboBox* Combo1 = nullptr;
    QLineEdit* Text1 = nullptr;
    QPushButton *Command1 = nullptr, *Command2 = nullptr, *Command3 = nullptr;

    void PopulateCombo1(long start);

private:
    void ok();
    Session& m_session;
};

} // namespace kx::vendors
