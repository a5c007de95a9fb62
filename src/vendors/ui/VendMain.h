#pragma once

#include "common/tax_code_lists.h"
#include "common/ui/window_registry.h"
#include "db/db.h"
#include "db/shown_record.h"

#include <QDialog>
#include <QHash>
#include <memory>
#include <optional>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace kx::report
{
class ReportControl;
}

namespace kx::vendors
{

// "Vendor Information": one vendor at a time. What is typed is written to the vendor row when the
// screen goes to another vendor or closes; the finds, the add window and the delete move it. "FTP
// Settings" edits the FTP boxes in "ftpVendor" (saved with the row). The item promotion list
// ("VendMain/mnuPromoList") opens through the registry and stays disabled until it is registered. The tax-code lists store and select the codes their entries carry.
class VendMain : public QDialog
{
    Q_OBJECT
public:
    VendMain(Session& session, const common::WindowRegistry* registry, QWidget* parent = nullptr);
    ~VendMain() override;

    std::optional<long> currentVendor() const { return m_vendor; }
    // Saves the vendor on screen and shows the vendor with that number; false when there is none.
    bool showVendor(long number);
    // Writes what was typed into the vendor on screen; false when that failed (told).
    bool saveRecord();

    // The box of a field bound to a text box (V_Description, V_BillTo, FTP_Password, ...).
    QLineEdit* box(const QString& field) const;

    QString qb_vendor;

    QGroupBox *Frame1 = nullptr, *fraBroker = nullptr, *fraTax = nullptr;
    QLineEdit *C_Number = nullptr, *Text15 = nullptr, *Text17 = nullptr, *Text18 = nullptr, *Text8 = nullptr,
              *Text9 = nullptr;
    QCheckBox* Check1 = nullptr;
    QPlainTextEdit* Text3 = nullptr;
    QComboBox *Combo3 = nullptr, *Combo6 = nullptr, *Combo7 = nullptr;
    QPushButton *Command1 = nullptr, *Command2 = nullptr, *Command3 = nullptr, *Command4 = nullptr;
    QLabel* Label40 = nullptr;
    QAction *mnuMainMenu = nullptr, *mnuEditFind = nullptr, *mnuFindNumber = nullptr, *mnuEditAdd = nullptr,
            *mnuEditDelete = nullptr, *mnuViewTax = nullptr, *mnuPromoList = nullptr, *mnuVendPromo = nullptr;

    void done(int result) override;
    // "Vendor Item Promotion Report": the date range with salesperson, vendor and customer, then
    // vendorCoupon$.rpt through the screen's report control, which keeps its settings while it is open.
    void vendorPromotionReport();
    report::ReportControl& CrystalReport1() { return *m_crystalReport1; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void buildMenus();
    // A text box of a field under its label, with `after` beside it.
    QLineEdit* addBox(QWidget* frame, const char* field, const char* control, const char* label, int length,
                      bool numericKeys = false, QWidget* after = nullptr);
    void clearScreen();
    void fillScreen(const db::Row& row);
    // After another workstation changed or deleted the vendor under the edits (values): the boxes the
    // user left alone show what is stored now, the others keep what was typed.
    void showStoredUnderEdits(const db::ChangedElsewhere& refusal, const db::Row& values);
    db::Row screenValues() const;
    void showPurchases();
    void showTaxCodes(long state, long county, long city);
    void reloadLocal(long state);
    void stateChosen();
    void openRegistered(const QString& entry);
    void editFtpSettings();

    void findByName();
    void findByNumber();
    void addVendor();
    void deleteVendor();
    void confirmGroup();
    void setQbName();

    Session& m_session;
    const common::WindowRegistry* m_registry;
    std::unique_ptr<report::ReportControl> m_crystalReport1;
    std::optional<long> m_vendor;
    db::Row m_loaded; // the screen's values as the vendor was shown
    db::ShownRecord m_read; // the vendor as the screen shows it, which a store writes over only where
                            // the vendor still holds that
    bool m_changedElsewhere = false; // the last store was refused for another workstation's change
    QHash<QString, QLineEdit*> m_boxes;
    QHash<QString, QLabel*> m_labels;
    common::CodeList m_states, m_counties, m_cities;
    long m_keptCounty = 0, m_keptCity = 0;
};

} // namespace kx::vendors
