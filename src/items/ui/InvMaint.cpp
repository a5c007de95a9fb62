#include "items/ui/InvMaint.h"

#include "admin/permissions.h"
#include "admin/ui/form_permissions.h"
#include "common/text.h"
#include "common/ui/window_registry.h"
#include "items/avg_cost_override.h"
#include "items/item_deletion.h"
#include "items/item_record.h"
#include "items/pricing_labels.h"
#include "items/shelf_label.h"
#include "items/ui/ItemAdd.h"
#include "items/ui/key_filter.h"
#include "platform/convert.h"
#include "platform/files.h"
#include "platform/ui/escape_key.h"
#include "platform/ui/named.h"
#include "platform/ui/trap_errors.h"
#include "platform/ui/typed_entry.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace kx::items
{

struct InvMaint::Binding {
    enum Kind { Box, Check, List, Display } kind;
    QString field;
    QWidget* widget;
    int decimals; // -1: the number as stored
};

namespace
{
enum Leave { NoRule, ZeroIfBlank, AtLeastOne, Upcharge, SpecialCode, ClassBox, PointsStart, PointsEnd };

const char* const dateFields[] = {"Points_StartDate", "Points_EndDate"};

bool isDateField(const QString& f)
{
    for (const char* d : dateFields)
        if (f == QLatin1String(d)) return true;
    return false;
}

QString shownText(const QVariant& v, const QString& field, int decimals)
{
    if (v.isNull()) return {};
    if (isDateField(field)) {
        const auto d = value::toDate(v);
        return d ? d->toString(QStringLiteral("MM/dd/yyyy")) : v.toString();
    }
    if (decimals >= 0 && value::isNumeric(v)) return QString::number(value::toDouble(v), 'f', decimals);
    if (isNumberField(field) && value::isNumeric(v)) return value::numberText(value::toDouble(v));
    return v.toString();
}

void select(QComboBox* list, const std::vector<CodeEntry>& entries, int code)
{
    const auto at = entryOfCode(entries, code);
    list->setCurrentIndex(at ? *at : -1);
}

int codeOf(const QLineEdit* box)
{
    return value::toLong(QVariant(box->text()), 0);
}

// A failure of the item's record while moving or storing it: the data source's own report, its
// number and response code, followed by its text.
void tellDataError(Interaction& ui, const Error& e)
{
    constexpr int displayResponse = 1; // the data source goes on to show its own text
    ui.message(QStringLiteral("Data error %1 Response %2").arg(e.number()).arg(displayResponse),
               programTitle(), Buttons::Ok, Icon::None);
    ui.message(e.description(), programTitle(), Buttons::Ok, Icon::None);
}
} // namespace

InvMaint::InvMaint(Session& session, const common::WindowRegistry* registry, QWidget* parent)
    : QDialog(parent), m_session(session), m_registry(registry)
{
    setObjectName(QStringLiteral("InvMaint"));
    ignoreEscape(*this); // no cancel button: Escape neither closes nor saves
    setWindowTitle(QStringLiteral("Inventory Information"));
    build();
    buildMenus();
    connectRules();
    open();
    activate();
}

InvMaint::~InvMaint() = default;

QGroupBox* InvMaint::frame(const char* name, const char* caption)
{
    auto* f = named(new QGroupBox(QString::fromLatin1(caption), this), name);
    auto* grid = new QGridLayout(f);
    grid->setVerticalSpacing(3);
    return f;
}

namespace
{
void place(QGroupBox* into, QWidget* label, QWidget* field)
{
    auto* grid = static_cast<QGridLayout*>(into->layout());
    const int n = into->property("kxCount").toInt();
    into->setProperty("kxCount", n + 1);
    const int row = n / 2;
    const int col = (n % 2) * 2;
    if (label) grid->addWidget(label, row, col, Qt::AlignRight);
    grid->addWidget(field, row, col + 1);
}

// A box on a row of its own, its field across the columns of both halves.
void placeWide(QGroupBox* into, QWidget* label, QWidget* field)
{
    auto* grid = static_cast<QGridLayout*>(into->layout());
    const int row = (into->property("kxCount").toInt() + 1) / 2;
    into->setProperty("kxCount", (row + 1) * 2);
    grid->addWidget(label, row, 0, Qt::AlignRight);
    grid->addWidget(field, row, 1, 1, 3);
}
} // namespace

QLineEdit* InvMaint::bindBox(QWidget* parent, const char* field, int width)
{
    auto* e = named(new QLineEdit(parent), field);
    if (width > 0) e->setMaxLength(width);
    m_bindings.push_back({Binding::Box, QString::fromLatin1(field), e, -1});
    return e;
}

QLineEdit* InvMaint::addBox(QGroupBox* into, const char* field, const char* caption, int width)
{
    QLineEdit* e = bindBox(into, field, width);
    auto* label = caption ? named(new QLabel(QString::fromLatin1(caption), into),
                                  QString::fromLatin1(QByteArray("lbl") + field))
                          : nullptr;
    place(into, label, e);
    return e;
}

QCheckBox* InvMaint::addCheck(QGroupBox* into, const char* field, const char* caption)
{
    auto* c = named(new QCheckBox(QString::fromLatin1(caption), into), field);
    place(into, nullptr, c);
    m_bindings.push_back({Binding::Check, QString::fromLatin1(field), c, -1});
    return c;
}

QComboBox* InvMaint::addList(QGroupBox* into, const char* name, const char* field, const char* caption,
                             const QStringList& entries, bool editable)
{
    auto* c = named(new QComboBox(into), name);
    if (editable) takeTypedText(*c);
    c->addItems(entries);
    c->setCurrentIndex(-1);
    place(
        into,
        named(new QLabel(QString::fromLatin1(caption), into), QString::fromLatin1(QByteArray("lbl") + name)),
        c);
    if (field) m_bindings.push_back({Binding::List, QString::fromLatin1(field), c, -1});
    return c;
}

QLineEdit* InvMaint::box(const QString& field) const
{
    return findChild<QLineEdit*>(field);
}
QCheckBox* InvMaint::check(const QString& field) const
{
    return findChild<QCheckBox*>(field);
}

void InvMaint::build()
{
    auto* outer = new QVBoxLayout(this);

    fraHeading = frame("fraHeading", "");
    lblHeadDesc = named(new QLabel(fraHeading), "lblHeadDesc");
    QFont big = lblHeadDesc->font();
    big.setBold(true);
    big.setPointSize(big.pointSize() + 2);
    lblHeadDesc->setFont(big);
    lblHeadSize = named(new QLabel(fraHeading), "lblHeadSize");
    lblHeadItem = named(new QLabel(fraHeading), "lblHeadItem");
    auto* head = static_cast<QGridLayout*>(fraHeading->layout());
    head->addWidget(lblHeadDesc, 0, 0);
    head->addWidget(lblHeadSize, 0, 1);
    head->addWidget(lblHeadItem, 0, 2, Qt::AlignRight);
    fraHeading->hide();
    outer->addWidget(fraHeading);

    SSTab1 = named(new QTabWidget(this), "SSTab1");
    auto* general = new QWidget;
    auto* pricing = new QWidget;
    SSTab1->addTab(general, QStringLiteral("&General Information"));
    SSTab1->addTab(pricing, QStringLiteral("&Pricing and Promotional"));
    outer->addWidget(SSTab1);

    // ---- General page
    fraBasic = frame("fraBasic", "Basic Information");
    // The item's number heads the page; only renumbering changes it.
    auto* itemNumber = named(new QLineEdit(fraBasic), "Item_Number");
    itemNumber->setReadOnly(true);
    itemNumber->setFocusPolicy(Qt::NoFocus);
    m_bindings.push_back({Binding::Display, QStringLiteral("Item_Number"), itemNumber, -1});
    auto* itemNumberLabel = named(new QLabel(QStringLiteral("Item Number:"), fraBasic), "lblItem_Number");
    place(fraBasic, itemNumberLabel, itemNumber);
    // The description takes a row of its own across both halves, which keeps the window narrow.
    QLineEdit* description = bindBox(fraBasic, "Description", m_session.settings.longTextFields ? 50 : 30);
    placeWide(fraBasic, named(new QLabel(QStringLiteral("Description:"), fraBasic), "lblDescription"),
              description);
    // Wide enough to read a whole description of capitals.
    description->setMinimumWidth(description->fontMetrics().horizontalAdvance(
                                     QString(description->maxLength(), QLatin1Char('X'))) +
                                 12);
    // The right half's boxes stay wide enough for a whole UPC number.
    static_cast<QGridLayout*>(fraBasic->layout())
        ->setColumnMinimumWidth(3, description->fontMetrics().horizontalAdvance(QString(15, QLatin1Char('9'))) + 12);
    addBox(fraBasic, "Size", "Size:", 8);
    addBox(fraBasic, "Upc_Number", "UPC #:", 15);
    addBox(fraBasic, "CaseUPC", "Case UPC:", 15);
    addBox(fraBasic, "RetailUPC", "Pack UPC:", 14);
    addBox(fraBasic, "Vendor_ItemNumberAlpha", "Vendor Item #:", 20);
    addBox(fraBasic, "Primary_Vendor", "Vendor:", 6);
    lblVendorName = named(new QLabel(fraBasic), "lblVendorName");
    cmdVendorLookup = named(new QPushButton(QStringLiteral("Lookup"), fraBasic), "cmdVendorLookup");
    auto* vendorLine = new QWidget(fraBasic);
    auto* vl = new QHBoxLayout(vendorLine);
    vl->setContentsMargins(0, 0, 0, 0);
    vl->addWidget(lblVendorName, 1);
    vl->addWidget(cmdVendorLookup);
    place(fraBasic, nullptr, vendorLine);
    addBox(fraBasic, "Manufacturer", nullptr, 6)->hide();
    cmdManuf = named(new QPushButton(QStringLiteral("Manuf."), fraBasic), "cmdManuf");
    cmdManuf->hide();
    place(fraBasic, nullptr, cmdManuf);
    addBox(fraBasic, "Vendor_ItemNumber", "Special/Non-Merchandise Code:", 6);
    lblSpecialCode = findChild<QLabel*>(QStringLiteral("lblVendor_ItemNumber"));
    addBox(fraBasic, "Sequence", "Sort #:", 7);
    addBox(fraBasic, "MSA_Description", "MSA Description:", 50);
    addBox(fraBasic, "MSA_Category_Code", "MSA Category Code:", 6);
    cmdMsaLookup = named(new QPushButton(QStringLiteral("Lookup"), fraBasic), "cmdMsaLookup");
    place(fraBasic, nullptr, cmdMsaLookup);
    cboProject =
        addList(fraBasic, "cboProject", "Project_Identifier", "Project Identifier:",
                {QStringLiteral("None"), QStringLiteral("PM"), QStringLiteral("US"), QStringLiteral("OT"),
                 QStringLiteral("AC"), QStringLiteral("FL"), QStringLiteral("MM"), QStringLiteral("KG"),
                 QStringLiteral("SM"), QStringLiteral("PI")},
                true);
    cboProject->setEnabled(false);
    lblProjectHelp = named(new QLabel(QStringLiteral("?"), fraBasic), "lblProjectHelp");
    place(fraBasic, nullptr, lblProjectHelp);
    cmdAddUpcs = named(new QPushButton(QStringLiteral("Add Additional UPCs"), fraBasic), "cmdAddUpcs");
    cmdAddUpcs->hide();
    place(fraBasic, nullptr, cmdAddUpcs);

    fraClass = frame("fraClass", "Item Classifications");
    cboCategory = addList(fraClass, "cboCategory", nullptr, "Sales Category:", {}, false);
    addBox(fraClass, "Sales_Category", nullptr, 2)->hide();
    cboClass = addList(fraClass, "cboClass", nullptr, "Price Class:", {}, false);
    addBox(fraClass, "Price_Class", nullptr, 4)->hide();
    cboSubclass = addList(fraClass, "cboSubclass", "Price_Subclass", "Price Subclass:", {}, true);
    cboSubclass2 = addList(fraClass, "cboSubclass2", nullptr, "Subclass:", {}, true);
    cboOTP = addList(fraClass, "cboOTP", nullptr, "Other Tax Level (OTP):", {}, false);
    addBox(fraClass, "I_Field02", nullptr, 3)->setEnabled(false);
    for (const char* hidden : {"Sales_Category", "Price_Class"})
        box(QString::fromLatin1(hidden))->setEnabled(false);

    fraCase = frame("fraCase", "Case Information");
    addBox(fraCase, "Pack", "Pack:", 4);
    addBox(fraCase, "CaseCount", "Case Count:", 5);
    addBox(fraCase, "CaseWeight", "Case Weight:", 8);
    addBox(fraCase, "I_field03", "Rate:", 8);
    addBox(fraCase, "received_units", "Cube:", 8);
    lblCube = findChild<QLabel*>(QStringLiteral("lblreceived_units"));
    txtStockTo = named(new QLineEdit(fraCase), "txtStockTo");
    txtStockTo->setMaxLength(8);
    lblStockTo = named(new QLabel(QStringLiteral("Stock to:"), fraCase), "lblStockTo");
    place(fraCase, lblStockTo, txtStockTo);
    txtStockTo->hide();
    lblStockTo->hide();
    addBox(fraCase, "Reorder_Level", "Reorder Level:", 4);
    lblReorder = findChild<QLabel*>(QStringLiteral("lblReorder_Level"));
    addBox(fraCase, "UnitOunces", "Unit Ounces:", 8);
    addBox(fraCase, "CaseDiscount_Pct", "Case Discount %:", 8);
    lblCaseDiscount = findChild<QLabel*>(QStringLiteral("lblCaseDiscount_Pct"));
    addCheck(fraCase, "Breakable", "Breakable");

    fraSizeLoc = frame("fraSizeLoc", "Size / Location / Status");
    addBox(fraSizeLoc, "Location", "Location:", 5);
    addBox(fraSizeLoc, "Location2", "Alt:", 5);
    addBox(fraSizeLoc, "Section", "Section:", 6);
    addBox(fraSizeLoc, "Section2", "Alt:", 6);
    lblSection2 = findChild<QLabel*>(QStringLiteral("lblSection2"));
    addCheck(fraSizeLoc, "I_Inactive", "Inactive");
    addCheck(fraSizeLoc, "HeadingFlag", "Heading Only Item");
    addCheck(fraSizeLoc, "ShortOrderForm", "Web Item");
    addCheck(fraSizeLoc, "Pricebook_Include", "Pricebook Include");
    addCheck(fraSizeLoc, "Image", "Image (.JPG)");
    cmdViewImage = named(new QPushButton(QStringLiteral("View"), fraSizeLoc), "cmdViewImage");
    place(fraSizeLoc, nullptr, cmdViewImage);
    addCheck(fraSizeLoc, "Taxable", "Taxable");
    cboSalesTaxSelect =
        addList(fraSizeLoc, "cboSalesTaxSelect", "I_SalesTaxSelect",
                "Taxable:", {QStringLiteral("S"), QStringLiteral("A"), QStringLiteral("N")}, false);
    lblSalesTaxSelect = findChild<QLabel*>(QStringLiteral("lblcboSalesTaxSelect"));
    addCheck(fraSizeLoc, "I_Field04", "Taxable at Register");

    fraPoints = frame("fraPoints", "Points");
    addBox(fraPoints, "Points", "Points:", 6);
    addBox(fraPoints, "Points_StartDate", "Start Date:", 10);
    addBox(fraPoints, "Points_EndDate", "End Date:", 10);
    fraPoints->hide();

    lblOnHand = named(new QLabel(this), "lblOnHand");
    {
        auto* g = new QGridLayout(general);
        g->addWidget(fraBasic, 0, 0, 2, 1);
        g->addWidget(fraClass, 0, 1);
        g->addWidget(fraCase, 1, 1);
        g->addWidget(fraSizeLoc, 2, 0);
        g->addWidget(fraPoints, 2, 1);
        g->addWidget(lblOnHand, 3, 0, 1, 2);
    }

    // ---- Pricing page
    fraPricing = frame("fraPricing", "Pricing");
    addBox(fraPricing, "BaseCost", "Base Cost:", 12);
    lblBaseCost = findChild<QLabel*>(QStringLiteral("lblBaseCost"));
    addBox(fraPricing, "NetCost", "Net Cost:", 12);
    lblNetCost = findChild<QLabel*>(QStringLiteral("lblNetCost"));
    addBox(fraPricing, "Invoice_Cost", "MFG Invoice Cost:", 12);
    addBox(fraPricing, "AvgCost", "AVG Cost:", 12)->setReadOnly(true);
    lblAvgCost = findChild<QLabel*>(QStringLiteral("lblAvgCost"));
    box(QStringLiteral("AvgCost"))->hide();
    lblAvgCost->hide();
    for (int i = 1; i <= 6; ++i) {
        // Each price level with its "%" mark and its profit percentage.
        const QByteArray f = "Price" + QByteArray::number(i);
        const QByteArray caption = "Price " + QByteArray::number(i) + ":";
        auto* level = new QWidget(fraPricing);
        auto* ll = new QHBoxLayout(level);
        ll->setContentsMargins(0, 0, 0, 0);
        ll->addWidget(bindBox(level, f.constData(), 12));
        percentMarks[i - 1] =
            named(new QLabel(QStringLiteral("%"), level), QStringLiteral("lblPct%1").arg(i));
        percentMarks[i - 1]->hide();
        ll->addWidget(percentMarks[i - 1]);
        static const char* const profitNames[] = {"Label20", "Label28", "Label29",
                                                  "Label30", "Label36", "Label37"};
        profitLabels[i - 1] = named(new QLabel(level), profitNames[i - 1]);
        profitLabels[i - 1]->setMinimumWidth(70);
        ll->addWidget(profitLabels[i - 1]);
        place(fraPricing,
              named(new QLabel(QString::fromLatin1(caption), fraPricing), QString::fromLatin1("lbl" + f)),
              level);
    }
    addBox(fraPricing, "Retail1", "Retails 1,2,3", 12);
    addBox(fraPricing, "Retail2", "Retail 2:", 12);
    addBox(fraPricing, "Retail3", "Retail 3:", 12);
    {
        // The upcharge (left) and the fixed unit price (right) share one caption.
        auto* pair = new QWidget(fraPricing);
        auto* pl = new QHBoxLayout(pair);
        pl->setContentsMargins(0, 0, 0, 0);
        pl->addWidget(bindBox(pair, "Unit_Upcharge", 12));
        pl->addWidget(bindBox(pair, "Unit_Price", 12));
        place(fraPricing,
              named(new QLabel(QStringLiteral("Upcharge/Price:"), fraPricing), "lblUnit_Upcharge"), pair);
    }
    addBox(fraPricing, "DepositAmount", "Deposit Amt:", 12);
    lblLastPriceChange =
        named(new QLabel(QStringLiteral("Last Price Chg:"), fraPricing), "lblLastPriceChange");
    place(fraPricing, nullptr, lblLastPriceChange);
    cmdSetPrices = named(new QPushButton(QStringLiteral("Set Prices"), fraPricing), "cmdSetPrices");
    place(fraPricing, nullptr, cmdSetPrices);

    fraMarkup = frame("fraMarkup", "Markup from cost");
    for (int i = 1; i <= 6; ++i) {
        const QByteArray n = QByteArray::number(i).rightJustified(2, '0');
        const QByteArray caption = "Markup " + QByteArray::number(i) + ":";
        addBox(fraMarkup, ("P" + n + "MU").constData(), caption.constData(), 10);
        addCheck(fraMarkup, ("P" + n + "PCT").constData(), "%");
    }
    cmdSetMarkupPrices =
        named(new QPushButton(QStringLiteral("Set Prices"), fraMarkup), "cmdSetMarkupPrices");
    place(fraMarkup, nullptr, cmdSetMarkupPrices);
    fraMarkup->hide();

    Frame1 = frame("Frame1", "Cigarette / OTP Information");
    cboPremDisc = addList(Frame1, "cboPremDisc", "Cig_PremDisc_Code",
                          "Premium(P)/Discount(D):", {QStringLiteral("P"), QStringLiteral("D")}, false);
    cboCigPack = addList(Frame1, "cboCigPack", "Cig_Pack", "Pack (10,20,25):",
                         {QStringLiteral("10"), QStringLiteral("20"), QStringLiteral("25")}, false);
    addBox(Frame1, "Cig_Sticks", "Stick Count:", 6);
    cboCigTotal = addList(Frame1, "cboCigTotal", nullptr, "Cigarette Invoice Totals:", {}, false);
    addBox(Frame1, "cig_total", nullptr, 2)->hide();
    addBox(Frame1, "SpecialTaxUnits", "Special Tax Units:", 6);
    addCheck(Frame1, "I_Field05", "Cigar Tax");
    addBox(Frame1, "Cig_Upc_Ref", "UPC Reference Number:", 10);

    Frame2 = frame("Frame2", "Cigarette / Other Promotion Setup ");
    addBox(Frame2, "Cig_Promo_Code", "Code", 2)->setReadOnly(true);
    lblPromotion = named(new QLabel(Frame2), "lblPromotion");
    place(Frame2, nullptr, lblPromotion);
    lblMsaPromoCode = named(new QLabel(Frame2), "lblMsaPromoCode");
    place(Frame2, nullptr, lblMsaPromoCode);
    chkMsaComponent = named(new QCheckBox(QStringLiteral("Component"), Frame2), "chkMsaComponent");
    chkMsaComponent->setEnabled(false);
    place(Frame2, nullptr, chkMsaComponent);
    cmdEditPromotion = named(new QPushButton(QStringLiteral("Edit Promotion"), Frame2), "cmdEditPromotion");
    place(Frame2, nullptr, cmdEditPromotion);

    Frame4 = frame("Frame4", "View Price Formulas (Refreshed when 'Set Prices' button clicked)");
    {
        static const char* const names[] = {"Label21", "Label22", "Label23", "Label24", "Label25",
                                            "Label26", "Label27", "Label49", "Label48"};
        static const char* const captions[] = {"Base Cost:",  "Price 1:",  "Price 2:", "Price 3:", "Price 4:",
                                               "Unit Price:", "Retail 1:", "Price 5:", "Price 6:"};
        for (int i = 0; i < 9; ++i) {
            formulaLabels[i] = named(new QLabel(QString::fromLatin1(captions[i]), Frame4), names[i]);
            place(Frame4, nullptr, formulaLabels[i]);
        }
    }
    Frame4->hide();

    Frame5 = frame("Frame5", "");
    addBox(Frame5, "Brand_Family", "Brand Family:", 20);
    addBox(Frame5, "AltDesc", "ALT Description:", 28);
    addBox(Frame5, "Item_Message", "Item Message:", 28);
    addCheck(Frame5, "I_NeverDiscount", "Never Discount (Always Price 1)")->hide();

    fraNacs = frame("fraNacs", "");
    addBox(fraNacs, "NACS", "NACS ID:", 6);
    cboNacsUnit =
        addList(fraNacs, "cboNacsUnit", "NACS_Unit",
                "NACS Unit:", {QStringLiteral("C"), QStringLiteral("B"), QStringLiteral("E")}, false);
    cmdExtDeposit = named(new QPushButton(QStringLiteral("Ext Deposit"), fraNacs), "cmdExtDeposit");
    cmdExtDeposit->hide();
    place(fraNacs, nullptr, cmdExtDeposit);
    {
        auto* g = new QGridLayout(pricing);
        g->addWidget(fraPricing, 0, 0, 2, 1);
        g->addWidget(fraMarkup, 0, 1);
        g->addWidget(Frame1, 1, 1);
        g->addWidget(Frame2, 2, 0);
        g->addWidget(Frame5, 2, 1);
        g->addWidget(Frame4, 3, 0);
        g->addWidget(fraNacs, 3, 1);
    }

    cmdMainMenu = named(new QPushButton(QStringLiteral("&Main Menu"), this), "cmdMainMenu");
    cmdMainMenu->setAutoDefault(false);
    cmdInquiry = named(new QPushButton(QStringLiteral("Inventory &Inquiry"), this), "cmdInquiry");
    cmdInquiry->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdMainMenu);
    buttons->addWidget(cmdInquiry);
    buttons->addStretch();
    outer->addLayout(buttons);

    // Keys each box takes (any other key is dropped with a beep).
    for (const char* f :
         {"Upc_Number", "CaseUPC", "RetailUPC", "CaseCount", "Pack", "Location", "Sequence", "Price_Class"})
        NumericKeys::install(box(QString::fromLatin1(f)));
    for (const char* f : {"CaseWeight", "CaseDiscount_Pct", "DepositAmount", "Unit_Upcharge"})
        NumericKeys::install(box(QString::fromLatin1(f)), true);
    NumericKeys::install(txtStockTo, true);
    // Prices show two decimals and costs three; prices 5 and 6 show what was entered.
    const QStringList cents = {
        QStringLiteral("Price1"),  QStringLiteral("Price2"),     QStringLiteral("Price3"),
        QStringLiteral("Price4"),  QStringLiteral("Retail1"),    QStringLiteral("Retail2"),
        QStringLiteral("Retail3"), QStringLiteral("Unit_Price"), QStringLiteral("Unit_Upcharge")};
    const QStringList mills = {QStringLiteral("BaseCost"), QStringLiteral("NetCost"),
                               QStringLiteral("Invoice_Cost"), QStringLiteral("AvgCost"),
                               QStringLiteral("DepositAmount")};
    for (Binding& b : m_bindings) {
        if (cents.contains(b.field)) b.decimals = 2;
        if (mills.contains(b.field)) b.decimals = 3;
    }
    for (QPushButton* b : findChildren<QPushButton*>())
        b->setAutoDefault(false);
}

void InvMaint::buildMenus()
{
    auto* bar = new QMenuBar(this);
    layout()->setMenuBar(bar);
    auto menu = [&](const char* name, const char* caption) {
        QMenu* m = bar->addMenu(QString::fromLatin1(caption));
        m->setObjectName(QString::fromLatin1(name));
        return m;
    };
    auto item = [&](QMenu* m, const char* name, const char* caption, const QKeySequence& key = {}) {
        QAction* a = m->addAction(QString::fromLatin1(caption));
        a->setObjectName(QString::fromLatin1(name));
        a->setShortcut(key);
        // Entries whose work lives in another part of the program open its window through the registry.
        connect(a, &QAction::triggered, this, [this, a] { openRegistered(a->objectName()); });
        a->setEnabled(hasRegistered(a->objectName()));
        return a;
    };
    auto own = [&](QMenu* m, const char* name, const char* caption, const QKeySequence& key = {}) {
        QAction* a = m->addAction(QString::fromLatin1(caption));
        a->setObjectName(QString::fromLatin1(name));
        a->setShortcut(key);
        return a;
    };
    QMenu* file = menu("mnuFile", "&File");
    mnuMainMenu = own(file, "mnuMainMenu", "&Main Menu");
    QMenu* edit = menu("mnuEdit", "&Edit");
    mnuAlpha = item(edit, "mnuAlpha", "&Alpha Lookup", QKeySequence(Qt::Key_F12));
    mnuRepeatAlpha =
        item(edit, "mnuRepeatAlpha", "Repeat Last Alpha Lookup", QKeySequence(Qt::SHIFT | Qt::Key_F12));
    mnuNumeric = item(edit, "mnuNumeric", "&Numeric Lookup", QKeySequence(Qt::Key_F11));
    mnuAddItem = own(edit, "mnuAddItem", "Add New &Item", QKeySequence(Qt::Key_F2));
    mnuDelete = own(edit, "mnuDelete", "&Delete Item");
    connect(mnuDelete, &QAction::triggered, this, &InvMaint::deleteItem);
    mnuStore = own(edit, "mnuStore", "Store Item Info", QKeySequence(Qt::CTRL | Qt::Key_S));
    mnuRetrieve = own(edit, "mnuRetrieve", "Retrieve Item Info", QKeySequence(Qt::CTRL | Qt::Key_R));
    // Nothing can be retrieved before a first store.
    mnuRetrieve->setEnabled(false);
    connect(mnuStore, &QAction::triggered, this, &InvMaint::storeInfo);
    connect(mnuRetrieve, &QAction::triggered, this, &InvMaint::retrieveInfo);
    QMenu* view = menu("mnuView", "&View");
    item(view, "mnuReports", "&Reports");
    mnuShowPct = own(view, "mnuShowPct", "Show PCT Profit");
    mnuShowPct->setCheckable(true);
    mnuPctNet = own(view, "mnuPctNet", "PCT Profit Using Net Cost");
    mnuUnitPrices = own(view, "mnuUnitPrices", "Show Unit Prices 1 - 4", QKeySequence(Qt::CTRL | Qt::Key_U));
    mnuMarkupPrices = own(view, "mnuMarkupPrices", "Show 'Markup' Prices", QKeySequence(Qt::Key_F9));
    QMenu* options = menu("mnuOptions", "&Options");
    item(options, "mnuVendXref", "&Vendor Cross Reference");
    item(options, "mnuSubstitutes", "Substitute Items");
    item(options, "mnuExpanded", "E&xpanded Pricing");
    item(options, "mnuPromo", "&Promotional Pricing");
    item(options, "mnuCustPromo", "Customer Specific Promotional Pricing");
    mnuPoints = own(options, "mnuPoints", "View / Edit Points");
    mnuPoints->setCheckable(true);
    connect(mnuPoints, &QAction::toggled, fraPoints, &QWidget::setVisible);
    item(options, "mnuExtMessage", "Extended Item Message");
    item(options, "mnuQtyDisc", "Quantity &Discounts");
    mnuComponents = item(options, "mnuComponents", "Promotion Code 3: &Component Setup");
    item(options, "mnuCigInfo", "Cigarette Information");
    mnuShelfLabel = own(options, "mnuShelfLabel", "Print Shelf Label", QKeySequence(Qt::Key_F7));
    mnuShelfLabel->setEnabled(m_registry && m_registry->dialog<RawLabelJob, bool>(rawLabelTarget));
    connect(mnuShelfLabel, &QAction::triggered, this, &InvMaint::printShelfLabel);
    mnuPricingLabels = own(options, "mnuPricingLabels", "Print Pricing Labels");
    mnuPricingLabels->setEnabled(
        m_registry && m_registry->dialog<PricingLabelRequest, PricingLabelChoice>(pricingLabelPrompt));
    connect(mnuPricingLabels, &QAction::triggered, this, &InvMaint::printPricingLabels);
    mnuKeyFields = own(options, "mnuKeyFields", "Key Item Fields Locked");
    mnuKeyFields->setCheckable(true);
    mnuProjectLocked = own(options, "mnuProjectLocked", "Project Identifier Field Locked");
    mnuProjectLocked->setCheckable(true);
    mnuProjectLocked->setChecked(true);
    mnuSubclassLocked = own(options, "mnuSubclassLocked", "Price Subclass Field Locked");
    mnuSubclassLocked->setCheckable(true);
    mnuFormula = own(options, "mnuFormula", "Formula Pricing Activated");
    mnuViewFormulas = own(options, "mnuViewFormulas", "View Price Formulas");
    mnuPriceCalc = own(options, "mnuPriceCalc", "Price Calculation Utility", QKeySequence(Qt::Key_F5));
    mnuFuture = own(options, "mnuFuture", "Set Future Pricing", QKeySequence(Qt::CTRL | Qt::Key_F));
    item(options, "mnuPromoMoney", "Salesman / Vendor Promotional $$");
    item(options, "mnuExclState", "Item Exclusions - STATE");
    item(options, "mnuExclZip", "Item Exclusions - ZIP CODE");
    item(options, "mnuSpecialGL", "Special GL Account Setup");
    mnuOverrideAvg = own(options, "mnuOverrideAvg", "Override AVG Cost");
    connect(mnuOverrideAvg, &QAction::triggered, this, &InvMaint::overrideAvgCost);
}

bool InvMaint::hasRegistered(const QString& entry) const
{
    return m_registry && m_registry->handler(QStringLiteral("InvMaint/") + entry);
}

void InvMaint::openRegistered(const QString& entry)
{
    const auto handler = m_registry ? m_registry->handler(QStringLiteral("InvMaint/") + entry) : nullptr;
    if (!handler) return;
    trapErrors(m_session.interaction(), [&] { handler(this, m_session); });
    activate();
}

void InvMaint::connectRules()
{
    auto rule = [this](const char* field, void (InvMaint::*handler)()) {
        connect(box(QString::fromLatin1(field)), &QLineEdit::textChanged, this, [this, handler] {
            if (!m_loading) (this->*handler)();
        });
    };
    rule("Sales_Category", &InvMaint::categoryChanged);
    rule("Price_Class", &InvMaint::classChanged);
    rule("cig_total", &InvMaint::cigGroupChanged);
    rule("I_Field02", &InvMaint::otherTaxChanged);
    rule("Primary_Vendor", &InvMaint::vendorChanged);
    rule("Description", &InvMaint::headingChanged);
    rule("Size", &InvMaint::headingChanged);

    // List clicks write the code back into the bound box.
    connect(cboCategory, &QComboBox::activated, this, [this](int i) {
        box(QStringLiteral("Sales_Category"))->setText(QString::number(m_lists.categories.at(i).code));
    });
    connect(cboClass, &QComboBox::activated, this, [this](int i) {
        box(QStringLiteral("Price_Class"))->setText(QString::number(m_lists.classes.at(i).code));
    });
    connect(cboCigTotal, &QComboBox::activated, this, [this](int i) {
        box(QStringLiteral("cig_total"))->setText(QString::number(m_lists.cigTotals.at(i).code));
    });
    connect(cboOTP, &QComboBox::activated, this, [this](int i) {
        box(QStringLiteral("I_Field02"))->setText(QString::number(m_lists.otherTaxes.at(i).code));
    });
    connect(cboProject, &QComboBox::currentTextChanged, this, [this](const QString& t) {
        const QString kept = projectIdentifierText(t);
        if (kept != t && t != QLatin1String("None")) cboProject->setEditText(kept);
    });
    connect(cboProject, &QComboBox::activated, this, [this](int) {
        if (cboProject->currentText() == QLatin1String("None")) cboProject->setEditText(QString());
    });
    // The two subclass lists stand for the one field.
    connect(cboSubclass, &QComboBox::currentTextChanged, this, [this](const QString& t) {
        if (cboSubclass2->currentText() != t) cboSubclass2->setEditText(t);
    });
    connect(cboSubclass2, &QComboBox::currentTextChanged, this, [this](const QString& t) {
        if (cboSubclass->currentText() != t) cboSubclass->setEditText(t);
    });
    connect(box(QStringLiteral("received_units")), &QLineEdit::textChanged, txtStockTo,
            [this](const QString& t) {
                if (txtStockTo->text() != t) txtStockTo->setText(t);
            });
    connect(txtStockTo, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (box(QStringLiteral("received_units"))->text() != t)
            box(QStringLiteral("received_units"))->setText(t);
    });
    connect(SSTab1, &QTabWidget::currentChanged, this, &InvMaint::pageChanged);

    // Leaving boxes, double-clicks and the project list's focus go through the event filter.
    for (const Binding& b : m_bindings)
        b.widget->installEventFilter(this);
    cboSubclass2->installEventFilter(this);
    cboProject->installEventFilter(this);
    lblProjectHelp->installEventFilter(this);

    // Either way out saves the item on screen as the window closes (done).
    connect(mnuMainMenu, &QAction::triggered, this, &QDialog::accept);
    connect(cmdMainMenu, &QPushButton::clicked, this, &QDialog::accept);
    connect(mnuAddItem, &QAction::triggered, this, &InvMaint::addNewItem);
    connect(mnuKeyFields, &QAction::triggered, this, [this](bool checked) {
        if (checked)
            keyFieldsOff();
        else
            keyFieldsOn();
    });
    connect(mnuProjectLocked, &QAction::triggered, this,
            [this](bool checked) { cboProject->setEnabled(!checked); });
    connect(mnuSubclassLocked, &QAction::triggered, this,
            [this](bool checked) { cboSubclass->setEnabled(!checked && !m_lists.subclasses.isEmpty()); });
    connect(cmdVendorLookup, &QPushButton::clicked, this, [this] {
        vendnum = 0;
        openRegistered(QStringLiteral("cmdVendorLookup"));
        if (vendnum != 0) box(QStringLiteral("Primary_Vendor"))->setText(QString::number(vendnum));
    });
    connect(cmdManuf, &QPushButton::clicked, this, [this] {
        vendnum = 0;
        openRegistered(QStringLiteral("cmdManuf"));
        if (vendnum != 0) box(QStringLiteral("Manufacturer"))->setText(QString::number(vendnum));
    });
    connect(cmdMsaLookup, &QPushButton::clicked, this, &InvMaint::msaLookup);
    for (QPushButton* b : {cmdInquiry, cmdAddUpcs, cmdExtDeposit})
        connect(b, &QPushButton::clicked, this, [this, b] { openRegistered(b->objectName()); });
    for (QPushButton* b : {cmdInquiry, cmdAddUpcs, cmdExtDeposit, cmdVendorLookup, cmdManuf, cmdMsaLookup})
        b->setEnabled(hasRegistered(b->objectName()));
    connect(cmdEditPromotion, &QPushButton::clicked, this, &InvMaint::editPromotion);
    cmdEditPromotion->setEnabled(hasPromotionWindow());
    connectPricing();
}

void InvMaint::fillLists()
{
    m_lists = loadItemScreenLists(m_session.mainDb());
    cboCigTotal->clear();
    for (const CodeEntry& e : m_lists.cigTotals)
        cboCigTotal->addItem(e.text, e.code);
    cboCategory->clear();
    for (const CodeEntry& e : m_lists.categories)
        cboCategory->addItem(e.text, e.code);
    cboClass->clear();
    for (const CodeEntry& e : m_lists.classes)
        cboClass->addItem(e.text, e.code);
    cboSubclass->clear();
    cboSubclass2->clear();
    cboSubclass->addItems(m_lists.subclasses);
    cboSubclass2->addItems(m_lists.subclasses);
    cboSubclass->setEnabled(!m_lists.subclasses.isEmpty());
    cboOTP->clear();
    for (const CodeEntry& e : m_lists.otherTaxes)
        cboOTP->addItem(e.text, e.code);
    for (QComboBox* c : {cboCigTotal, cboCategory, cboClass, cboSubclass, cboSubclass2, cboOTP})
        c->setCurrentIndex(-1);
}

void InvMaint::open()
{
    const Settings& s = m_session.settings;
    futurePricingFlag = false;
    m_session.settings.alphaPattern.clear();
    m_session.settings.alphaPatternPrevious.clear();
    if (s.lookupMode == 0) mnuRepeatAlpha->setEnabled(false);
    mnuShelfLabel->setEnabled(mnuShelfLabel->isEnabled() &&
                              QFile::exists(QStringLiteral("shelf_label_printer.inf")));
    cmdMsaLookup->setEnabled(hasRegistered(QStringLiteral("cmdMsaLookup")) &&
                             QFile::exists(s.dataFolder + QStringLiteral("ac_categories.txt")));
    mnuPricingLabels->setEnabled(mnuPricingLabels->isEnabled() && hasLabelsDatabase(s.dataFolder));
    mnuFormula->setEnabled(mnuFormula->isEnabled() && s.formulaPricingEnabled);
    cmdExtDeposit->setVisible(s.stateDeposits);
    check(QStringLiteral("I_NeverDiscount"))->setVisible(s.honourNeverDiscount);
    if (s.twoCostOption) {
        lblBaseCost->setText(QStringLiteral("COST 1"));
        lblNetCost->setText(QStringLiteral("COST 2"));
        for (QLabel* l : {lblBaseCost, lblNetCost}) {
            QFont f = l->font();
            f.setBold(true);
            l->setFont(f);
        }
    }
    if (s.twoLocationInventory) {
        lblReorder->setText(QStringLiteral("Restock Level"));
        lblCube->hide();
        box(QStringLiteral("received_units"))->hide();
        lblStockTo->show();
        txtStockTo->show();
    }
    if (s.settingsPricingOption.left(2).toUpper() == QLatin1String("MU"))
        for (int i = 1; i <= 6; ++i)
            findChild<QLabel*>(QStringLiteral("lblPrice%1").arg(i))
                ->setText(QStringLiteral("Markup %1:").arg(i));
    padString = QStringLiteral("111111");
    if (s.specialReportingCode.left(2).toUpper() == QLatin1String("MI")) {
        lblSection2->setText(QStringLiteral("NPM Code"));
        lblSpecialCode->setText(QStringLiteral("MI Prepaid Tax (1)"));
    }
    lblSalesTaxSelect->setVisible(s.miPrepaidTaxSelect);
    cboSalesTaxSelect->setVisible(s.miPrepaidTaxSelect);
    check(QStringLiteral("Taxable"))->setVisible(!s.miPrepaidTaxSelect);
    if (s.packListFixed != 0) {
        cboCigPack->clear();
        cboCigPack->addItem(QStringLiteral("20"));
        if (s.packListFixed == 25) cboCigPack->addItem(QStringLiteral("25"));
        cboCigPack->setCurrentIndex(-1);
    }

    const bool read = trapErrors(m_session.interaction(), [this] { fillLists(); });
    if (read && admin::permissionsApply(s)) {
        admin::setFormPermissions(m_session, *this);
        if (mnuKeyFields->isChecked()) keyFieldsOff();
    }
    if (!read) return;
    std::optional<db::Row> first;
    if (trapErrors(m_session.interaction(), [&] { first = firstItem(m_session.mainDb()); }) && first)
        showRow(*first);
}

void InvMaint::showRow(const db::Row& row)
{
    m_loading = true;
    m_item = value::toLong(row.value(QStringLiteral("Item_Number")), 0);
    m_shown.clear();
    for (const Binding& b : m_bindings) {
        const QVariant v = row.contains(b.field) ? row.value(b.field) : QVariant();
        switch (b.kind) {
        case Binding::Box:
        case Binding::Display:
            static_cast<QLineEdit*>(b.widget)->setText(shownText(v, b.field, b.decimals));
            break;
        case Binding::Check:
            static_cast<QCheckBox*>(b.widget)->setChecked(value::toNumber(v).value_or(0) != 0);
            break;
        case Binding::List: {
            auto* c = static_cast<QComboBox*>(b.widget);
            const QString t = shownText(v, b.field, -1);
            if (c->isEditable())
                c->setEditText(t);
            else
                c->setCurrentIndex(c->findText(t));
            break;
        }
        }
    }
    m_shown = entries();
    m_loading = false;

    m_promotionEdit.reset();
    m_avgOverride.reset();
    std::optional<db::Row> promo;
    trapErrors(m_session.interaction(), [&] { promo = itemPromotion(m_session.mainDb(), *m_item); });
    lblPromotion->setText(promo ? value::toText(promo->value(QStringLiteral("Promotion"))) : QString());
    lblMsaPromoCode->setText(promo ? value::toText(promo->value(QStringLiteral("MSA_Promotion_Code")))
                                   : QString());
    chkMsaComponent->setChecked(
        promo && value::toNumber(promo->value(QStringLiteral("MSA_Component"))).value_or(0) != 0);

    headingChanged();
    categoryChanged();
    classChanged();
    cigGroupChanged();
    otherTaxChanged();
    if (!box(QStringLiteral("Primary_Vendor"))->text().isEmpty()) vendorChanged();
    const QVariant changed = row.value(QStringLiteral("Date_LastChange"));
    const auto changedOn = value::toDate(changed);
    lblLastPriceChange->setText(QStringLiteral("Last Price Chg: ") +
                                (changedOn ? changedOn->toString(QStringLiteral("MM/dd/yyyy")) : QString()));
    lblOnHand->setText(onHandText(row.value(QStringLiteral("Inventory_Onhand")),
                                  row.value(QStringLiteral("Inventory_UnitsOnhand"))));
    pricingRowShown(row);
}

QHash<QString, QVariant> InvMaint::entries() const
{
    QHash<QString, QVariant> out;
    for (const Binding& b : m_bindings) {
        switch (b.kind) {
        case Binding::Box:
            out.insert(b.field, static_cast<QLineEdit*>(b.widget)->text());
            break;
        case Binding::Check:
            out.insert(b.field, static_cast<QCheckBox*>(b.widget)->isChecked());
            break;
        case Binding::List: {
            QString t = static_cast<QComboBox*>(b.widget)->currentText();
            if (b.widget == cboProject) t = projectIdentifierText(t);
            out.insert(b.field, t);
            break;
        }
        case Binding::Display:
            break;
        }
    }
    out.remove(QStringLiteral("AvgCost")); // shown only; its own windows write it
    return out;
}

bool InvMaint::saveRecord()
{
    if (!m_item) return true;
    QHash<QString, QVariant> now = entries();
    applySavingSteps(now, m_session.settings);
    // The steps' results show in the boxes, as they would once written.
    m_loading = true;
    for (auto it = now.constBegin(); it != now.constEnd(); ++it)
        if (QLineEdit* e = box(it.key()); e && e->text() != it.value().toString())
            e->setText(it.value().toString());
    m_loading = false;
    QHash<QString, QVariant> changed;
    for (auto it = now.constBegin(); it != now.constEnd(); ++it)
        if (m_shown.value(it.key()) != it.value()) changed.insert(it.key(), it.value());
    if (m_priceStamp) changed.insert(QStringLiteral("Date_LastChange"), m_priceStamp->toString(Qt::ISODate));
    if (m_avgOverride) changed.insert(QStringLiteral("AvgCost"), m_avgOverride->valueAfter);
    db::Database& main = m_session.mainDb();
    {
        // The overridden cost and its log row are saved together, or neither is.
        db::Transaction tx(main);
        saveItemFields(main, *m_item, changed);
        if (m_avgOverride)
            writeAvgCostOverride(main, *m_item, *m_avgOverride, m_session.settings.signedOnUserNumber,
                                 value::toLong(QVariant(text("Pack").trimmed()), 0));
        if (m_promotionEdit) saveItemPromotion(main, *m_item, *m_promotionEdit);
        tx.commit();
    }
    m_promotionEdit.reset();
    m_avgOverride.reset();
    m_shown = entries();
    m_priceStamp.reset();
    // The stored prices are what the next change of a price level is told by.
    if (!changed.isEmpty())
        if (auto row = loadItem(m_session.mainDb(), *m_item)) m_row = std::move(*row);
    return true;
}

bool InvMaint::showItem(std::int32_t itemNumber)
{
    bool moved = false;
    Interaction& ui = m_session.interaction();
    trapErrors(
        ui,
        [&] {
            saveRecord();
            const auto row = loadItem(m_session.mainDb(), itemNumber);
            if (!row) return;
            showRow(*row);
            moved = true;
        },
        [&ui](const Error& e) { tellDataError(ui, e); });
    return moved;
}

void InvMaint::storeInfo()
{
    const QString project = QStringLiteral("Project_Identifier");
    QHash<QString, QString> shown;
    for (const QString& f : storedValueFields())
        shown.insert(f, f == project ? cboProject->currentText() : box(f)->text());
    m_stored = storeItemValues(shown);
    mnuRetrieve->setEnabled(true);
}

void InvMaint::retrieveInfo()
{
    if (!m_stored) return;
    // Each write is an edit of its box, so the change rules run; the leaving rules do not.
    for (const auto& [field, text] : retrievedTexts(*m_stored)) {
        if (field == QLatin1String("Project_Identifier"))
            cboProject->setEditText(text);
        else
            box(field)->setText(text);
    }
}

void InvMaint::deleteItem()
{
    if (!m_item) return;
    const std::int32_t item = *m_item;
    Interaction& ui = m_session.interaction();
    trapErrors(
        ui,
        [&] {
            db::Database& main = m_session.mainDb();
            const QString onHandField = QStringLiteral("Inventory_Onhand");
            const QVariant onHand = m_row.contains(onHandField) ? m_row.value(onHandField) : QVariant();
            if (!confirmItemDeletion(main, ui, item, onHand, QDate::currentDate())) return;
            deleteItemRows(main, item);
            m_item.reset();
            m_promotionEdit.reset();
            m_avgOverride.reset();
            m_priceStamp.reset();
            const auto next = itemAfterDeletion(main, item);
            const auto row = next ? loadItem(main, *next) : std::nullopt;
            if (row) {
                showRow(*row);
            } else {
                // The last item has gone: the screen stands on no record, every box empty.
                db::Row blank;
                for (const db::FieldDef& f : main.fields(QStringLiteral("Inventory")))
                    blank.set(f.name, QVariant());
                showRow(blank);
                m_item.reset();
                headingChanged();
            }
        },
        [&ui](const Error& e) { tellDataError(ui, e); });
    activate();
}

void InvMaint::done(int result)
{
    // A failed write is told and the window closes all the same.
    if (!m_closing && m_item) {
        trapErrors(
            m_session.interaction(), [this] { saveRecord(); },
            [this](const Error& e) {
                m_session.interaction().message(
                    QStringLiteral("The current record was not updated due to an invalid entry."),
                    QStringLiteral("%1 : %2").arg(e.number()).arg(e.description()), Buttons::Ok, Icon::None);
            });
    }
    m_closing = true;
    formulas.formulaSheet.reset();
    QDialog::done(result);
}

void InvMaint::addNewItem()
{
    SSTab1->setCurrentIndex(0);
    // The new item is written by its own window; the item on screen is saved first, as moving off it would.
    if (m_item && !trapErrors(m_session.interaction(), [this] { saveRecord(); })) return;
    ItemAdd window(m_session, this);
    m_session.interaction().exec(window);
    if (window.itemToShow) showItem(*window.itemToShow);
    if (window.addFlag) addFlag = -1;
    activate();
}

// ---- Field rules

void InvMaint::headingChanged()
{
    const QString d = box(QStringLiteral("Description"))->text();
    const QString s = box(QStringLiteral("Size"))->text();
    lblHeadDesc->setText(d.isEmpty() ? QStringLiteral(" ") : d);
    lblHeadSize->setText(s.isEmpty() ? QStringLiteral(" ") : s);
    lblHeadItem->setText(QStringLiteral("Item: ") + (m_item ? QString::number(*m_item) : QString()));
}

void InvMaint::categoryChanged()
{
    QLineEdit* category = box(QStringLiteral("Sales_Category"));
    select(cboCategory, m_lists.categories, codeOf(category));
    if (isCigaretteCategory(category->text())) {
        cboProject->setEditText(QStringLiteral("PM"));
        box(QStringLiteral("I_Field02"))->setText(QStringLiteral("0"));
        cboOTP->setEnabled(false);
    } else {
        // A locked screen keeps the list shut whatever the category.
        cboOTP->setEnabled(!keyFieldsLocked());
    }
}

void InvMaint::classChanged()
{
    const int priceClass = codeOf(box(QStringLiteral("Price_Class")));
    select(cboClass, m_lists.classes, priceClass);
    QLineEdit* msa = box(QStringLiteral("MSA_Category_Code"));
    if (const auto code = proposedMsaCode(m_lists, priceClass, box(QStringLiteral("Sales_Category"))->text(),
                                          msa->text())) {
        msa->setText(*code);
        cboProject->setEditText(QStringLiteral("OT"));
    }
}

void InvMaint::cigGroupChanged()
{
    select(cboCigTotal, m_lists.cigTotals, codeOf(box(QStringLiteral("cig_total"))));
}

void InvMaint::otherTaxChanged()
{
    // With no entry of that type the list keeps its selection.
    if (const auto at = entryOfCode(m_lists.otherTaxes, codeOf(box(QStringLiteral("I_Field02")))))
        cboOTP->setCurrentIndex(*at);
}

void InvMaint::vendorChanged()
{
    QLineEdit* vendor = box(QStringLiteral("Primary_Vendor"));
    switch (vendorEntry(vendor->text())) {
    case VendorEntry::Empty:
        return;
    case VendorEntry::NotNumeric:
        m_session.interaction().message(QStringLiteral("Please enter numeric data only."),
                                        QStringLiteral("Invalid Data"), Buttons::Ok, Icon::None);
        vendor->clear();
        return;
    case VendorEntry::Number:
        trapErrors(m_session.interaction(),
                   [&] { lblVendorName->setText(vendorNameText(m_session.mainDb(), vendor->text())); });
        return;
    }
}

void InvMaint::subclass2Left()
{
    const QString t = cboSubclass2->currentText();
    if (!t.isEmpty()) {
        cboSubclass2->setEditText(subclassText(t));
        return;
    }
    // An emptied subclass is stored at once, after the rest of the record as it stands.
    if (!m_item) return;
    Interaction& ui = m_session.interaction();
    trapErrors(
        ui,
        [this] {
            saveRecord();
            saveItemFields(m_session.mainDb(), *m_item, {{QStringLiteral("Price_Subclass"), QString()}});
            m_shown.insert(QStringLiteral("Price_Subclass"), QString());
        },
        [&ui](const Error& e) { tellDataError(ui, e); });
}

void InvMaint::pageChanged(int page)
{
    const bool locked = keyFieldsLocked();
    if (page == 1) {
        fraHeading->show();
        cigGroupChanged();
        if (fraPricing->isEnabled())
            (locked ? box(QStringLiteral("Vendor_ItemNumber")) : box(QStringLiteral("Price1")))->setFocus();
    } else {
        fraHeading->hide();
        if (fraBasic->isEnabled())
            (locked ? box(QStringLiteral("Upc_Number")) : box(QStringLiteral("Description")))->setFocus();
    }
}

QString InvMaint::shownAsLoaded(const QLineEdit* box, const QString& typed) const
{
    for (const Binding& b : m_bindings)
        if (b.widget == box) return shownText(typed, b.field, b.decimals);
    return typed;
}

bool InvMaint::eventFilter(QObject* watched, QEvent* event)
{
    pricingEvent(watched, event);
    auto* w = qobject_cast<QWidget*>(watched);
    if (event->type() == QEvent::FocusOut && w && !m_loading) {
        if (w == cboSubclass2) {
            subclass2Left();
        } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
            const QString f = e->objectName();
            static const QStringList zeroIfBlank = {
                QStringLiteral("Upc_Number"),     QStringLiteral("CaseUPC"),
                QStringLiteral("RetailUPC"),      QStringLiteral("CaseWeight"),
                QStringLiteral("Primary_Vendor"), QStringLiteral("Location"),
                QStringLiteral("Manufacturer"),   QStringLiteral("Cig_Sticks"),
                QStringLiteral("Points"),         QStringLiteral("SpecialTaxUnits"),
                QStringLiteral("I_field03"),      QStringLiteral("CaseDiscount_Pct"),
                QStringLiteral("DepositAmount")};
            if (zeroIfBlank.contains(f))
                e->setText(zeroIfBlankText(e->text()));
            else if (f == QLatin1String("Pack") || f == QLatin1String("CaseCount"))
                e->setText(atLeastOneText(e->text()));
            else if (f == QLatin1String("Unit_Upcharge"))
                e->setText(unitUpchargeText(e->text()));
            else if (f == QLatin1String("Vendor_ItemNumber") && !value::isNumeric(e->text()))
                e->setText(QStringLiteral("0"));
            else if (f == QLatin1String("Price_Class"))
                e->setText(classBoxText(e->text()));
            else if (f == QLatin1String("Points_StartDate") || f == QLatin1String("Points_EndDate")) {
                if (const auto d = pointsDateText(e->text(), QDate::currentDate())) {
                    e->setText(*d);
                } else {
                    const bool start = f == QLatin1String("Points_StartDate");
                    m_session.interaction().message(start ? QStringLiteral("Invalid Points Start Date")
                                                          : QStringLiteral("Invalid Points End Date"),
                                                    QStringLiteral("Invalid Date"), Buttons::Ok, Icon::None);
                    e->setFocus();
                }
            }
        }
    } else if (event->type() == QEvent::FocusIn && w) {
        if (w == box(QStringLiteral("Upc_Number"))) box(QStringLiteral("Upc_Number"))->selectAll();
        if (w == cboProject) SSTab1->setCurrentIndex(0);
    } else if (event->type() == QEvent::MouseButtonDblClick && w) {
        const QString f = w->objectName();
        Interaction& ui = m_session.interaction();
        if (f == QLatin1String("MSA_Description")) {
            if (ui.message(QStringLiteral("Copy from Description ?"), QStringLiteral("Set MSA Description"),
                           Buttons::YesNo, Icon::None) == Answer::Yes)
                box(f)->setText(box(QStringLiteral("Description"))->text());
            return true;
        }
        if (f == QLatin1String("Brand_Family")) {
            if (ui.message(QStringLiteral("Copy from Description ?"),
                           QStringLiteral("Set Brand Family From Description"), Buttons::YesNo,
                           Icon::None) == Answer::Yes)
                box(f)->setText(brandFamilyFrom(box(QStringLiteral("Description"))->text()));
            return true;
        }
        if (f == QLatin1String("NACS")) {
            nacsCode.clear();
            openRegistered(QStringLiteral("NACS"));
            if (!nacsCode.isEmpty()) box(f)->setText(nacsCode);
            return true;
        }
    } else if (event->type() == QEvent::MouseButtonPress && w == lblProjectHelp) {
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
        m_session.interaction().message(lines.join(QStringLiteral("\r\n")),
                                        QStringLiteral("Project Identifiers "), Buttons::Ok, Icon::None);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// ---- Activation and the key-field lock

bool InvMaint::keyFieldsLocked() const
{
    return mnuKeyFields && mnuKeyFields->isChecked();
}

namespace
{
QList<QWidget*> keyBoxes(const InvMaint& w)
{
    QList<QWidget*> out;
    for (const char* f :
         {"Description", "Price1", "Price2", "Price3", "Price4", "Price5", "Price6", "BaseCost", "NetCost",
          "Invoice_Cost", "Retail1", "Retail2", "Retail3", "Unit_Upcharge", "Unit_Price", "DepositAmount"})
        out << w.box(QString::fromLatin1(f));
    out << w.check(QStringLiteral("Taxable")) << w.cboCategory << w.cboClass << w.cboSubclass
        << w.cmdEditPromotion << w.cboOTP;
    return out;
}
} // namespace

void InvMaint::keyFieldsOff()
{
    mnuKeyFields->setChecked(true);
    for (QWidget* w : keyBoxes(*this))
        w->setEnabled(false);
    mnuAddItem->setEnabled(false);
    mnuDelete->setEnabled(false);
}

void InvMaint::keyFieldsOn()
{
    mnuKeyFields->setChecked(false);
    for (QWidget* w : keyBoxes(*this))
        w->setEnabled(true);
    cmdEditPromotion->setEnabled(hasPromotionWindow());
    mnuAddItem->setEnabled(true);
    mnuDelete->setEnabled(true);
}

void InvMaint::setElementsBold()
{
    for (QWidget* w : findChildren<QWidget*>())
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w)) {
            QFont f = w->font();
            f.setBold(true);
            w->setFont(f);
        }
}

void InvMaint::setElementsColor()
{
    for (QWidget* w : findChildren<QWidget*>())
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w)) {
            QPalette p = w->palette();
            p.setColor(QPalette::Base, QColor(0xFF, 0xFF, 0xC0));
            w->setPalette(p);
        }
}

void InvMaint::activate()
{
    const Settings& s = m_session.settings;
    if (addFlag == -1) {
        QLineEdit* description = box(QStringLiteral("Description"));
        description->selectAll();
        (keyFieldsLocked() ? box(QStringLiteral("Upc_Number")) : description)->setFocus();
        addFlag = 0;
    }
    mnuComponents->setEnabled(hasRegistered(mnuComponents->objectName()) &&
                              box(QStringLiteral("Cig_Promo_Code"))->text().trimmed() == QLatin1String("3"));
    if (s.boldElements) setElementsBold();
    if (s.specialReportingCode.toUpper() == QLatin1String("NY2")) {
        box(QStringLiteral("Manufacturer"))->show();
        cmdManuf->show();
    }
    if (s.upcAliasLookup) cmdAddUpcs->show();
    lblAvgCost->setVisible(s.useAvgCost);
    box(QStringLiteral("AvgCost"))->setVisible(s.useAvgCost);
    mnuOverrideAvg->setEnabled(s.useAvgCost && m_registry &&
                               m_registry->dialog<AvgCostOverrideInput, AvgCostOverrideResult>(
                                   avgCostOverrideWindow));
    if (s.alternateColors) {
        setElementsBold();
        setElementsColor();
    }
    mnuShowPct->setChecked(!files::fileExists(s.dataFolder, QStringLiteral("HIDE_PCT.INF")));
    if (mnuShowPct->isChecked())
        showPCT();
    else
        hidePCT();
    if (s.lockItemFields || s.lockCustomerKeyFields) {
        keyFieldsOff();
        if (s.signedOnSecurityLevel < 0) mnuKeyFields->setEnabled(false);
    }
    if (isCigaretteCategory(box(QStringLiteral("Sales_Category"))->text())) {
        if (codeOf(box(QStringLiteral("I_Field02"))) != 0)
            m_session.interaction().message(
                QStringLiteral("Warning: Cigarette Items cannot be set to 'Other Tax "
                               "Levels' ... Please Set Other Level to Zero"),
                QStringLiteral("Other Tax / Cigarette Item"), Buttons::Ok, Icon::None);
        cboOTP->setEnabled(false);
    }
    if (s.caseDiscountPricing) lblCaseDiscount->setText(QStringLiteral("Item Discount %:"));
    mnuMarkupPrices->setEnabled(s.settingsPricingOption.left(2).toUpper() == QLatin1String("MU"));
    if (!s.markupFlags.isEmpty())
        fraMarkup->setTitle(
            QString(s.markupNotGp ? QStringLiteral("Markup From ") : QStringLiteral("GP % From ")) +
            (s.markupFromNetCost ? QStringLiteral("NET") : QStringLiteral("BASE")));
}

} // namespace kx::items
