// The item screen's "General Information" page: its frames, and the rules of its code lists, vendor
// box and subclass as they change.

#include "items/ui/InvMaintGeneralPage.h"

#include "items/item_record.h"
#include "items/ui/InvMaint.h"
#include "platform/ui/named.h"
#include "platform/ui/trap_errors.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace kx::items
{

namespace
{
constexpr int kVendorNameSize = 50; // the vendor's name field
} // namespace

InvMaintGeneralPage::InvMaintGeneralPage(InvMaint& screen) : m_screen(screen) {}

void InvMaintGeneralPage::build()
{
    m_screen.fraBasic = m_screen.frame("fraBasic", "Basic Information");
    // The item's number heads the page; only renumbering changes it.
    auto* itemNumber = named(new QLineEdit(m_screen.fraBasic), "Item_Number");
    itemNumber->setReadOnly(true);
    itemNumber->setFocusPolicy(Qt::NoFocus);
    m_screen.m_bindings.push_back(
        {InvMaint::Binding::Display, QStringLiteral("Item_Number"), itemNumber, -1});
    auto* itemNumberLabel =
        named(new QLabel(QStringLiteral("Item Number:"), m_screen.fraBasic), "lblItem_Number");
    InvMaint::place(m_screen.fraBasic, itemNumberLabel, itemNumber);
    // The description takes a row of its own across both halves, which keeps the window narrow.
    QLineEdit* description = m_screen.bindBox(m_screen.fraBasic, "Description",
                                              m_screen.m_session.settings.longTextFields ? 50 : 30);
    InvMaint::placeWide(
        m_screen.fraBasic,
        named(new QLabel(QStringLiteral("Description:"), m_screen.fraBasic), "lblDescription"), description);
    // Wide enough to read a whole description of capitals.
    description->setMinimumWidth(
        description->fontMetrics().horizontalAdvance(QString(description->maxLength(), QLatin1Char('X'))) +
        12);
    // The right half's boxes stay wide enough for a whole UPC number, the left half's for a whole
    // vendor item number.
    auto* basic = static_cast<QGridLayout*>(m_screen.fraBasic->layout());
    basic->setColumnMinimumWidth(
        3, description->fontMetrics().horizontalAdvance(QString(15, QLatin1Char('9'))) + 12);
    basic->setColumnMinimumWidth(
        1, description->fontMetrics().horizontalAdvance(QString(20, QLatin1Char('X'))) + 12);
    m_screen.addBox(m_screen.fraBasic, "Size", "Size:", 8);
    m_screen.addBox(m_screen.fraBasic, "Upc_Number", "UPC #:", 15);
    m_screen.addBox(m_screen.fraBasic, "CaseUPC", "Case UPC:", 15);
    m_screen.addBox(m_screen.fraBasic, "RetailUPC", "Pack UPC:", 14);
    m_screen.addBox(m_screen.fraBasic, "Vendor_ItemNumberAlpha", "Vendor Item #:", 20);
    m_screen.addBox(m_screen.fraBasic, "Primary_Vendor", "Vendor:", 6);
    // The vendor's name takes a row of its own across both halves, its look-up button in the caption
    // column.
    m_screen.lblVendorName = InvMaint::wholeTextLabel(m_screen.fraBasic, "lblVendorName", kVendorNameSize);
    m_screen.cmdVendorLookup =
        named(new QPushButton(QStringLiteral("Lookup"), m_screen.fraBasic), "cmdVendorLookup");
    InvMaint::placeWide(m_screen.fraBasic, m_screen.cmdVendorLookup, m_screen.lblVendorName);
    // The manufacturer's box and button, shown by the key-field settings, share the next left cell.
    auto* manufacturerLine = new QWidget(m_screen.fraBasic);
    auto* ml = new QHBoxLayout(manufacturerLine);
    ml->setContentsMargins(0, 0, 0, 0);
    ml->addWidget(m_screen.bindBox(manufacturerLine, "Manufacturer", 6));
    m_screen.box(QStringLiteral("Manufacturer"))->hide();
    m_screen.cmdManuf = named(new QPushButton(QStringLiteral("Manuf."), manufacturerLine), "cmdManuf");
    m_screen.cmdManuf->hide();
    ml->addWidget(m_screen.cmdManuf);
    ml->addStretch();
    InvMaint::place(m_screen.fraBasic, nullptr, manufacturerLine);
    m_screen.addBox(m_screen.fraBasic, "Vendor_ItemNumber", "Special/Non-Merchandise Code:", 6);
    m_screen.lblSpecialCode = m_screen.findChild<QLabel*>(QStringLiteral("lblVendor_ItemNumber"));
    m_screen.addBox(m_screen.fraBasic, "Sequence", "Sort #:", 7);
    m_screen.addBox(m_screen.fraBasic, "MSA_Description", "MSA Description:", 50);
    m_screen.addBox(m_screen.fraBasic, "MSA_Category_Code", "MSA Category Code:", 6);
    m_screen.cmdMsaLookup =
        named(new QPushButton(QStringLiteral("Lookup"), m_screen.fraBasic), "cmdMsaLookup");
    InvMaint::place(m_screen.fraBasic, nullptr, m_screen.cmdMsaLookup);
    m_screen.cboProject = m_screen.addList(
        m_screen.fraBasic, "cboProject", "Project_Identifier", "Project Identifier:",
        {QStringLiteral("None"), QStringLiteral("PM"), QStringLiteral("US"), QStringLiteral("OT"),
         QStringLiteral("AC"), QStringLiteral("FL"), QStringLiteral("MM"), QStringLiteral("KG"),
         QStringLiteral("SM"), QStringLiteral("PI")},
        true);
    m_screen.cboProject->setEnabled(false);
    m_screen.lblProjectHelp = named(new QLabel(QStringLiteral("?"), m_screen.fraBasic), "lblProjectHelp");
    InvMaint::place(m_screen.fraBasic, nullptr, m_screen.lblProjectHelp);
    m_screen.cmdAddUpcs =
        named(new QPushButton(QStringLiteral("Add Additional UPCs"), m_screen.fraBasic), "cmdAddUpcs");
    m_screen.cmdAddUpcs->hide();
    InvMaint::place(m_screen.fraBasic, nullptr, m_screen.cmdAddUpcs);

    m_screen.fraClass = m_screen.frame("fraClass", "Item Classifications");
    m_screen.cboCategory =
        m_screen.addList(m_screen.fraClass, "cboCategory", nullptr, "Sales Category:", {}, false);
    m_screen.addBox(m_screen.fraClass, "Sales_Category", nullptr, 2)->hide();
    m_screen.cboClass = m_screen.addList(m_screen.fraClass, "cboClass", nullptr, "Price Class:", {}, false);
    m_screen.addBox(m_screen.fraClass, "Price_Class", nullptr, 4)->hide();
    m_screen.cboSubclass =
        m_screen.addList(m_screen.fraClass, "cboSubclass", "Price_Subclass", "Price Subclass:", {}, true);
    m_screen.cboSubclass2 =
        m_screen.addList(m_screen.fraClass, "cboSubclass2", nullptr, "Subclass:", {}, true);
    m_screen.cboOTP =
        m_screen.addList(m_screen.fraClass, "cboOTP", nullptr, "Other Tax Level (OTP):", {}, false);
    m_screen.addBox(m_screen.fraClass, "I_Field02", nullptr, 3)->setEnabled(false);
    for (const char* hidden : {"Sales_Category", "Price_Class"})
        m_screen.box(QString::fromLatin1(hidden))->setEnabled(false);

    m_screen.fraCase = m_screen.frame("fraCase", "Case Information");
    m_screen.addBox(m_screen.fraCase, "Pack", "Pack:", 4);
    m_screen.addBox(m_screen.fraCase, "CaseCount", "Case Count:", 5);
    m_screen.addBox(m_screen.fraCase, "CaseWeight", "Case Weight:", 8);
    m_screen.addBox(m_screen.fraCase, "I_field03", "Rate:", 8);
    m_screen.addBox(m_screen.fraCase, "received_units", "Cube:", 8);
    m_screen.lblCube = m_screen.findChild<QLabel*>(QStringLiteral("lblreceived_units"));
    m_screen.txtStockTo = named(new QLineEdit(m_screen.fraCase), "txtStockTo");
    m_screen.txtStockTo->setMaxLength(8);
    m_screen.lblStockTo = named(new QLabel(QStringLiteral("Stock to:"), m_screen.fraCase), "lblStockTo");
    InvMaint::place(m_screen.fraCase, m_screen.lblStockTo, m_screen.txtStockTo);
    m_screen.txtStockTo->hide();
    m_screen.lblStockTo->hide();
    m_screen.addBox(m_screen.fraCase, "Reorder_Level", "Reorder Level:", 4);
    m_screen.lblReorder = m_screen.findChild<QLabel*>(QStringLiteral("lblReorder_Level"));
    m_screen.addBox(m_screen.fraCase, "UnitOunces", "Unit Ounces:", 8);
    m_screen.addBox(m_screen.fraCase, "CaseDiscount_Pct", "Case Discount %:", 8);
    m_screen.lblCaseDiscount = m_screen.findChild<QLabel*>(QStringLiteral("lblCaseDiscount_Pct"));
    m_screen.addCheck(m_screen.fraCase, "Breakable", "Breakable");

    m_screen.fraSizeLoc = m_screen.frame("fraSizeLoc", "Size / Location / Status");
    m_screen.addBox(m_screen.fraSizeLoc, "Location", "Location:", 5);
    m_screen.addBox(m_screen.fraSizeLoc, "Location2", "Alt:", 5);
    m_screen.addBox(m_screen.fraSizeLoc, "Section", "Section:", 6);
    m_screen.addBox(m_screen.fraSizeLoc, "Section2", "Alt:", 6);
    m_screen.lblSection2 = m_screen.findChild<QLabel*>(QStringLiteral("lblSection2"));
    m_screen.addCheck(m_screen.fraSizeLoc, "I_Inactive", "Inactive");
    m_screen.addCheck(m_screen.fraSizeLoc, "HeadingFlag", "Heading Only Item");
    m_screen.addCheck(m_screen.fraSizeLoc, "ShortOrderForm", "Web Item");
    m_screen.addCheck(m_screen.fraSizeLoc, "Pricebook_Include", "Pricebook Include");
    m_screen.addCheck(m_screen.fraSizeLoc, "Image", "Image (.JPG)");
    m_screen.cmdViewImage =
        named(new QPushButton(QStringLiteral("View"), m_screen.fraSizeLoc), "cmdViewImage");
    InvMaint::place(m_screen.fraSizeLoc, nullptr, m_screen.cmdViewImage);
    m_screen.addCheck(m_screen.fraSizeLoc, "Taxable", "Taxable");
    m_screen.cboSalesTaxSelect =
        m_screen.addList(m_screen.fraSizeLoc, "cboSalesTaxSelect", "I_SalesTaxSelect",
                         "Taxable:", {QStringLiteral("S"), QStringLiteral("A"), QStringLiteral("N")}, false);
    m_screen.lblSalesTaxSelect = m_screen.findChild<QLabel*>(QStringLiteral("lblcboSalesTaxSelect"));
    m_screen.addCheck(m_screen.fraSizeLoc, "I_Field04", "Taxable at Register");

    m_screen.fraPoints = m_screen.frame("fraPoints", "Points");
    m_screen.addBox(m_screen.fraPoints, "Points", "Points:", 6);
    m_screen.addBox(m_screen.fraPoints, "Points_StartDate", "Start Date:", 10);
    m_screen.addBox(m_screen.fraPoints, "Points_EndDate", "End Date:", 10);
    m_screen.fraPoints->hide();

    m_screen.lblOnHand = named(new QLabel(&m_screen), "lblOnHand");
    {
        auto* g = new QGridLayout(this);
        g->addWidget(m_screen.fraBasic, 0, 0, 2, 1);
        g->addWidget(m_screen.fraClass, 0, 1);
        g->addWidget(m_screen.fraCase, 1, 1);
        g->addWidget(m_screen.fraSizeLoc, 2, 0);
        g->addWidget(m_screen.fraPoints, 2, 1);
        g->addWidget(m_screen.lblOnHand, 3, 0, 1, 2);
    }
}

void InvMaintGeneralPage::categoryChanged()
{
    QLineEdit* category = m_screen.box(QStringLiteral("Sales_Category"));
    InvMaint::select(m_screen.cboCategory, m_screen.m_lists.categories, InvMaint::codeOf(category));
    if (isCigaretteCategory(category->text())) {
        m_screen.cboProject->setEditText(QStringLiteral("PM"));
        m_screen.box(QStringLiteral("I_Field02"))->setText(QStringLiteral("0"));
        m_screen.cboOTP->setEnabled(false);
    } else {
        // A locked screen keeps the list shut whatever the category.
        m_screen.cboOTP->setEnabled(!m_screen.keyFieldsLocked());
    }
}

void InvMaintGeneralPage::classChanged()
{
    const int priceClass = InvMaint::codeOf(m_screen.box(QStringLiteral("Price_Class")));
    InvMaint::select(m_screen.cboClass, m_screen.m_lists.classes, priceClass);
    QLineEdit* msa = m_screen.box(QStringLiteral("MSA_Category_Code"));
    if (const auto code =
            proposedMsaCode(m_screen.m_lists, priceClass,
                            m_screen.box(QStringLiteral("Sales_Category"))->text(), msa->text())) {
        msa->setText(*code);
        m_screen.cboProject->setEditText(QStringLiteral("OT"));
    }
}

void InvMaintGeneralPage::otherTaxChanged()
{
    // With no entry of that type the list keeps its selection.
    if (const auto at = entryOfCode(m_screen.m_lists.otherTaxes,
                                    InvMaint::codeOf(m_screen.box(QStringLiteral("I_Field02")))))
        m_screen.cboOTP->setCurrentIndex(*at);
}

void InvMaintGeneralPage::vendorChanged()
{
    QLineEdit* vendor = m_screen.box(QStringLiteral("Primary_Vendor"));
    switch (vendorEntry(vendor->text())) {
    case VendorEntry::Empty:
        return;
    case VendorEntry::NotNumeric:
        m_screen.m_session.interaction().message(QStringLiteral("Please enter numeric data only."),
                                                 QStringLiteral("Invalid Data"), Buttons::Ok, Icon::None);
        vendor->clear();
        return;
    case VendorEntry::Number:
        trapErrors(m_screen.m_session.interaction(), [&] {
            m_screen.lblVendorName->setText(vendorNameText(m_screen.m_session.mainDb(), vendor->text()));
        });
        return;
    }
}

void InvMaintGeneralPage::subclass2Left()
{
    const QString t = m_screen.cboSubclass2->currentText();
    if (!t.isEmpty()) {
        m_screen.cboSubclass2->setEditText(subclassText(t));
        return;
    }
    // An emptied subclass is stored at once, after the rest of the record as it stands.
    if (!m_screen.m_item) return;
    Interaction& ui = m_screen.m_session.interaction();
    trapErrors(
        ui,
        [this] {
            if (!m_screen.saveRecord() || !m_screen.m_item) return;
            saveItemFields(m_screen.m_session.mainDb(), *m_screen.m_item,
                           {{QStringLiteral("Price_Subclass"), QString()}}, m_screen.m_row);
            m_screen.m_shown.insert(QStringLiteral("Price_Subclass"), QString());
        },
        [&ui](const Error& e) { InvMaint::tellDataError(ui, e); });
}

void InvMaintGeneralPage::showProjectHelp()
{
    const QStringList lines = {
        QStringLiteral("To enable: Options | Project Identifier Field Locked (uncheck)"),
        QString(),
        QStringLiteral("PM - CIGARETTES (included in RAZEZEZU COMBINED file)"),
        QStringLiteral("       (Category Code Automatically Set To '003231')"),
        QString(),
        QStringLiteral("US - Original US Tobacco Smokeless Format (included in RAZEZEZU COMBINED file)"),
        QStringLiteral("       (Category Code Automatically Set To '003211')"),
        QString(),
        QStringLiteral("OT - Other Tobacco (included in RAZEZEZU COMBINED file)"),
        QString(),
        QStringLiteral("AC - American Chicle"),
        QString(),
        QStringLiteral("PI - Pepsi / Gatorade RAZEZEZU"),
        QString(),
        QStringLiteral("FL - Frito Lay")};
    m_screen.m_session.interaction().message(lines.join(QStringLiteral("\r\n")),
                                             QStringLiteral("Project Identifiers "), Buttons::Ok, Icon::None);
}

} // namespace kx::items
