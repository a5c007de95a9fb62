#pragma once

#include "pricelists/price_list_options.h"

#include <QDialog>
#include <array>
#include <optional>

class QAction;
class QCheckBox;
class QRadioButton;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kx
{
class Session;
}

namespace kx::pricelists
{

// The options of a customer price list or of an inventory report. The window answers only after
// every check has passed; closing it any other way gives nothing.
class CPList : public QDialog
{
    Q_OBJECT
public:
    // offerPrepaidTax: the customer price list shows "Include NYS Prepaid Taxes" (offersPrepaidTax).
    // flags: the categories and classes of the last multiple selection, which "Multiple Selections"
    // stands for.
    CPList(Session& session, OptionsUse use, bool offerPrepaidTax = false, QWidget* parent = nullptr,
           const common::SelectionFlags& flags = {});

    bool inventoryUse() const { return m_use >= OptionsUse::Valuation; }
    const std::optional<CustomerListOptions>& customerOptions() const { return m_customer; }
    const std::optional<InventoryReportOptions>& inventoryOptions() const { return m_inventory; }
    // The categories and classes "Multiple Selections" stands for, as the "Select" buttons left them.
    const common::SelectionFlags& selectionFlags() const { return m_flags; }

    std::array<QLineEdit*, 2> Text1{};
    QComboBox* Combo1 = nullptr; // sales categories; item data: the code, -1 "Multiple Selections"
    QComboBox* Combo2 = nullptr; // price classes, alike
    QComboBox* Combo3 = nullptr; // vendors; item data: the vendor number
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    std::array<QCheckBox*, 18> Check{}; // Check[1] .. Check[17]
    QLineEdit* Text6 = nullptr;
    QLineEdit* Text7 = nullptr;
    QLabel* Label9 = nullptr; // "to" between the purchase dates
    QGroupBox* Frame8 = nullptr; // the NO SHOW form's title
    QLineEdit* Text8 = nullptr;
    QLabel* Label1_0 = nullptr; // a note on what the use prints
    QGroupBox* Frame4 = nullptr;
    QLineEdit* Text2 = nullptr; // section from
    QLineEdit* Text4 = nullptr; // section to
    QLineEdit* Text3 = nullptr; // location from
    QLineEdit* Text5 = nullptr; // location to
    QGroupBox* Frame9 = nullptr;
    QComboBox* Combo12 = nullptr;
    QGroupBox* Frame10 = nullptr;
    QComboBox* Combo5 = nullptr;
    QGroupBox* Frame11 = nullptr;
    QComboBox* Combo7 = nullptr;
    QGroupBox* Frame6 = nullptr; // shelf label type
    QComboBox* Combo4 = nullptr;
    QGroupBox* Frame1 = nullptr; // Detail / Summary
    QRadioButton* Option1 = nullptr;
    QRadioButton* Option2 = nullptr;
    QGroupBox* Frame2 = nullptr;                 // valuation basis, in priceListNetFlag order
    std::array<QRadioButton*, 6> valueOptions{}; // Option4, Option3, Option12, Option13, Option14, Option15
    QComboBox* Combo6 = nullptr;
    QGroupBox* Frame5 = nullptr;                // spot-check sort
    std::array<QRadioButton*, 4> sortOptions{}; // Option5, Option6, Option10, Option11
    QGroupBox* Frame7 = nullptr;                // cost report
    QRadioButton* Option9 = nullptr;
    QRadioButton* Option8 = nullptr;
    QRadioButton* Option7 = nullptr;
    QMenu* mnuOptions = nullptr;
    QAction* mnuIgnore = nullptr;
    QAction* mnuNoCost = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

    static constexpr int kMultiple = -1;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void accept() override;
    ItemSelection selection() const;
    void chooseMultiple(common::MultipleKind kind, QComboBox* combo);
    CodeChoice codeChoice(const QComboBox* combo, const CodeChoice& multiple) const;
    SpotCheckSettings spotCheck() const;
    void refuse(const OptionsRefusal& refusal);

    Session& m_session;
    OptionsUse m_use;
    common::SelectionFlags m_flags;
    std::optional<CustomerListOptions> m_customer;
    std::optional<InventoryReportOptions> m_inventory;
};

} // namespace kx::pricelists
