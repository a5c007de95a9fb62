/*
 * Shows one vendor at a time and stores the edits when the user moves to another vendor or closes
 * the window; there is no save button. showVendor first calls saveRecord, then loads the row,
 * clears the screen and fills it. fillScreen keeps the screen's values in m_loaded and the row as
 * read in m_read; saveRecord compares the screen with the first and hands both to the store. An
 * empty m_vendor means that no record is open and nothing is saved. m_boxes ties each edit box to
 * its database field name.
 */
#include "vendors/ui/VendMain.h"

#include "common/report_formulas.h"
#include "common/session_report.h"
#include "common/ui/dateRangeSelect.h"
#include "items/ui/key_filter.h"
#include "items/ui/msaCatLookup.h"
#include "platform/convert.h"
#include "platform/files.h"
#include "platform/format.h"
#include "reportengine/report.h"
#include "platform/ui/escape_key.h"
#include "platform/ui/named.h"
#include "platform/ui/trap_errors.h"
#include "session/session.h"
#include "vendors/ui/V_Lookup.h"
#include "vendors/ui/V_Lookupn.h"
#include "vendors/ui/frmVendAdd.h"
#include "vendors/ui/ftpVendor.h"
#include "vendors/vendor_ftp.h"
#include "vendors/vendor_promotion.h"
#include "vendors/vendor_record.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kx::vendors
{

namespace
{
// Fields stored as numbers: whole ones, and the rest.
const QStringList kWholeFields{QStringLiteral("V_BillTo"),        QStringLiteral("V_Order_IntervalDays"),
                               QStringLiteral("V_Lead_TimeDays"), QStringLiteral("Vendor_Group"),
                               QStringLiteral("StateTax_Code"),   QStringLiteral("CountyTax_Code"),
                               QStringLiteral("CityTax_Code"),    QStringLiteral("V_PO_Format")};
const QStringList kNumberFields{QStringLiteral("V_MinOrder_Weight"), QStringLiteral("V_MinOrder_Dollars"),
                                QStringLiteral("V_MinOrder_Cases"), QStringLiteral("V_Order_Interval"),
                                QStringLiteral("V_Lead_Time")};
const QString kPurchaseFormat = QStringLiteral("$#,###,##0.00");

// Blank or unreadable text in a number field is stored as 0; other text is kept as typed. Because
// the loaded and the current values both pass through here, retyping 7 as 007 in V_BillTo does not
// count as a change.
QVariant storedValue(const QString& field, const QString& text)
{
    if (kWholeFields.contains(field)) return value::toLong(text.trimmed(), 0);
    if (kNumberFields.contains(field)) return value::toNumber(text.trimmed()).value_or(0);
    return text;
}

// A negative index, for a code that is not found, becomes row 0, so a filled list always rests on
// an entry. An empty list keeps no current row, and its currentData then reads as 0.
void selectCode(QComboBox* list, const common::CodeList& codes, long code)
{
    list->setCurrentIndex(std::max(0, common::entryOfCode(codes, code)));
}

// Each entry carries its code as item data, which the handlers read back. Rows must stay in the
// order of codes, since selectCode sets the row by its index there.
void fillList(QComboBox* list, const common::CodeList& codes)
{
    list->clear();
    for (const common::CodeEntry& e : codes)
        list->addItem(e.text, static_cast<qlonglong>(e.code));
}
} // namespace

VendMain::VendMain(Session& session, const common::WindowRegistry* registry, QWidget* parent)
    : QDialog(parent), m_session(session), m_registry(registry),
      m_crystalReport1(std::make_unique<report::ReportControl>(common::reportControl(session)))
{
    setObjectName(QStringLiteral("VendMain"));
    ignoreEscape(*this); // no cancel button: Escape neither closes nor saves
    setWindowTitle(QStringLiteral("Vendor Information"));
    build();
    buildMenus();
    const Settings& s = session.settings;
    // build has allowed 50 characters for the name and 40 for the address lines; without the long
    // fields these limits come down to 30 and 25.
    if (!s.longTextFields) {
        box(QStringLiteral("V_Description"))->setMaxLength(30);
        for (const char* f : {"V_Addr1", "V_Addr2", "V_City"})
            box(QString::fromLatin1(f))->setMaxLength(25);
    }
    // Only titles and labels change: the boxes still read and write V_Broker and V_Broker_Rep. The
    // hidden phone and fax boxes stay in m_boxes and are filled like the rest.
    if (s.specialReportingCode.left(2).toUpper() == QLatin1String("CA")) {
        fraBroker->setTitle(QStringLiteral("Special Reporting"));
        m_labels.value(QStringLiteral("V_Broker"))->setText(QStringLiteral("FEIN"));
        m_labels.value(QStringLiteral("V_Broker_Rep"))->setText(QStringLiteral("TYPE"));
        for (const char* f : {"V_Broker_Phone", "V_Broker_Fax"}) {
            box(QString::fromLatin1(f))->hide();
            m_labels.value(QString::fromLatin1(f))->hide();
        }
    }
    Command4->setEnabled(files::fileExists(s.dataFolder, QStringLiteral("vendor_list.txt")));
    Command3->setEnabled(s.vendorFtpSettings);
    trapErrors(session.interaction(), [&] {
        m_states = vendorStateTaxes(session.mainDb());
        fillList(Combo3, m_states);
        // Outside model 2 the local lists do not depend on the state and are loaded once. In model
        // 2 reloadLocal fetches them for each state, so nothing is loaded here.
        if (s.otpTaxModel != 2) {
            m_counties = m_cities =
                vendorLocalTaxes(session.mainDb(), common::LocalTax::County, s.otpTaxModel, 0);
            fillList(Combo6, m_counties);
            fillList(Combo7, m_cities);
        }
        // Comes after the lists are filled, because showing a vendor selects its codes in them.
        // With no vendor in the table the screen stays empty.
        if (const auto first = firstVendor(session.mainDb())) showVendor(*first);
    });
}

// field must be the database column name, as fillScreen and screenValues look the box up by it. A
// length of 0 sets no limit. The frame must have a QFormLayout, which build's frame helper gives
// it; the casts below rely on that. A widget passed as after shares the row with the box.
QLineEdit* VendMain::addBox(QWidget* frame, const char* field, const char* control, const char* label,
                            int length, bool numericKeys, QWidget* after)
{
    auto* edit = named(new QLineEdit(frame), control);
    if (length > 0) edit->setMaxLength(length);
    if (numericKeys) items::NumericKeys::install(edit, true);
    // Wide enough for what the field takes, up to thirty characters.
    const int shown = std::clamp(length > 0 ? length : 10, 6, 30);
    edit->setMinimumWidth(edit->fontMetrics().averageCharWidth() * shown + 12);
    auto* text = new QLabel(QString::fromLatin1(label), frame);
    text->setObjectName(QStringLiteral("lbl") + QString::fromLatin1(field));
    if (after) {
        auto* line = new QWidget(frame);
        auto* row = new QHBoxLayout(line);
        row->setContentsMargins(0, 0, 0, 0);
        row->addWidget(edit, 1);
        row->addWidget(after);
        static_cast<QFormLayout*>(frame->layout())->addRow(text, line);
    } else {
        static_cast<QFormLayout*>(frame->layout())->addRow(text, edit);
    }
    m_boxes.insert(QString::fromLatin1(field), edit);
    m_labels.insert(QString::fromLatin1(field), text);
    return edit;
}

// A name that was never added gives a null pointer. Most callers use the result unchecked, so a
// field they name, or one in editableVendorFields, needs its box made in build.
QLineEdit* VendMain::box(const QString& field) const
{
    return m_boxes.value(field);
}

void VendMain::build()
{
    auto* outer = new QVBoxLayout(this);
    auto* columns = new QHBoxLayout;
    outer->addLayout(columns);
    auto frame = [&](const char* name, const char* title) {
        auto* f = named(new QGroupBox(QString::fromLatin1(title), this), name);
        new QFormLayout(f);
        return f;
    };
    Frame1 = frame("Frame1", "Vendor Information");
    C_Number = addBox(Frame1, "Primary_Vendor", "C_Number", "Number:", 6);
    C_Number->setReadOnly(true);
    addBox(Frame1, "V_Description", "C_NAME", "Name:", 50);
    addBox(Frame1, "V_Addr1", "C_CoName", "Address:", 40);
    addBox(Frame1, "V_Addr2", "C_Address", "", 40);
    addBox(Frame1, "V_City", "C_City", "City/State/Zip:", 40);
    addBox(Frame1, "V_State", "C_State", "", 2);
    addBox(Frame1, "V_Zip", "C_Zip", "", 10);
    addBox(Frame1, "V_Phone", "C_Phone", "Phone:", 12);
    addBox(Frame1, "V_Fax", "C_Fax", "Fax:", 12);
    addBox(Frame1, "V_Terms", "Text6", "Terms:", 20);
    QLineEdit* billTo = addBox(Frame1, "V_BillTo", "Text2", "Bill To Number:", 6, true);
    // Runs when the user leaves the box, so a blank or non-numeric entry is seen as 0 before it is
    // stored.
    connect(billTo, &QLineEdit::editingFinished, this, [billTo] {
        if (!value::isNumeric(billTo->text())) billTo->setText(QStringLiteral("0"));
    });
    Command1 = named(new QPushButton(QStringLiteral("&Main Menu"), Frame1), "Command1");
    Command3 = named(new QPushButton(QStringLiteral("FTP Settings"), Frame1), "Command3");
    static_cast<QFormLayout*>(Frame1->layout())->addRow(Command1, Command3);
    columns->addWidget(Frame1);

    auto* middle = new QVBoxLayout;
    columns->addLayout(middle);
    QGroupBox* ordering = frame("Frame2", "");
    Check1 = named(new QCheckBox(QStringLiteral("Backorders Allowed"), ordering), "Check1");
    static_cast<QFormLayout*>(ordering->layout())->addRow(Check1);
    addBox(ordering, "V_MinOrder_Weight", "C_SalesTaxNumber", "Minimum Order - Weight:", 0, true);
    addBox(ordering, "V_MinOrder_Dollars", "C_CigtLicenseNumber", "Minimum Order - Dollars", 0, true);
    addBox(ordering, "V_MinOrder_Cases", "C_SalesTaxCode", "Minimum Order - Cases", 20, true);
    // The notes and the check box above are not in m_boxes; clearing, filling and reading the
    // screen handle V_Comment and V_Backorders by name.
    Text3 = named(new QPlainTextEdit(ordering), "Text3");
    Text3->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    static_cast<QFormLayout*>(ordering->layout())->addRow(QStringLiteral("Notes:"), Text3);
    addBox(ordering, "V_AccountNumber", "Text5", "Account Number:", 20);
    addBox(ordering, "V_Order_Interval", "Text4", "Reorder Interval: (Weeks)", 3);
    addBox(ordering, "V_Order_IntervalDays", "Text13", "(Days)", 3);
    addBox(ordering, "V_Lead_Time", "Text7", "Lead Time: (Weeks)", 3);
    addBox(ordering, "V_Lead_TimeDays", "Text14", "(Days)", 3);
    Text8 = addBox(ordering, "v_purchasesMTD", "Text8", "Purchases MTD", 0);
    Text9 = addBox(ordering, "v_purchasesYTD", "Text9", "Purchases YTD", 0);
    // Hidden, yet still in m_boxes, so fillScreen fills them and showPurchases formats them.
    for (QLineEdit* purchases : {Text8, Text9}) {
        purchases->setReadOnly(true);
        purchases->hide();
    }
    m_labels.value(QStringLiteral("v_purchasesMTD"))->hide();
    m_labels.value(QStringLiteral("v_purchasesYTD"))->hide();
    connect(Text8, &QLineEdit::textEdited, this, &VendMain::showPurchases);
    middle->addWidget(ordering);

    auto* right = new QVBoxLayout;
    columns->addLayout(right);
    QGroupBox* other = frame("Frame3", "");
    Label40 = named(new QLabel(QStringLiteral("?"), other), "Label40");
    // A QLabel has no double-click signal, so eventFilter watches for the event.
    Label40->installEventFilter(this);
    addBox(other, "V_Status", "Text20", "Status / Type:", 10, false, Label40);
    addBox(other, "V_FEIN", "Text19", "FEIN:", 11);
    addBox(other, "V_TID", "Text16", "TID:", 20);
    addBox(other, "email", "Text10", "Vendor E-Mail:", 30);
    Command2 = named(new QPushButton(QStringLiteral("Confirm"), other), "Command2");
    addBox(other, "Vendor_Group", "Text11", "Group With Vendor Number:", 6, false, Command2);
    Command4 = named(new QPushButton(QStringLiteral("Set"), other), "Command4");
    addBox(other, "QB_Name", "Text12", "QB Name:", 40, false, Command4);
    right->addWidget(other);

    fraBroker = frame("fraBroker", "Broker Information");
    addBox(fraBroker, "V_Broker", "C_Truck", "Broker:", 25);
    addBox(fraBroker, "V_Broker_Rep", "C_DaysTilDue", "Broker Rep:", 25);
    addBox(fraBroker, "V_Broker_Phone", "C_Stop", "Broker Phone:", 12);
    addBox(fraBroker, "V_Broker_Fax", "Text1", "Broker Fax:", 12);
    right->addWidget(fraBroker);

    fraTax = frame("fraTax", "Tax Codes (for OTP Prepaid Calculations) ");
    // Makes a list with its code box below. The box is disabled so that the code changes only
    // through the list, but its text is what screenValues stores.
    auto taxLine = [&](const char* field, const char* control, const char* label, QComboBox*& list,
                       const char* name) {
        list = named(new QComboBox(fraTax), name);
        static_cast<QFormLayout*>(fraTax->layout())->addRow(list);
        QLineEdit* code = addBox(fraTax, field, control, label, 0);
        code->setEnabled(false);
        return code;
    };
    Text15 = taxLine("StateTax_Code", "Text15", "Tax Code (State):", Combo3, "Combo3");
    Text17 = taxLine("CountyTax_Code", "Text17", "Tax Code (County):", Combo6, "Combo6");
    Text18 = taxLine("CityTax_Code", "Text18", "Tax Code (City):", Combo7, "Combo7");
    fraTax->hide();
    right->addWidget(fraTax);

    QGroupBox* ftp = frame("fraFtp", "FTP Options");
    addBox(ftp, "FTP_Host", "ftpHost", "", 100);
    addBox(ftp, "FTP_User", "ftpUser", "", 50);
    addBox(ftp, "FTP_Password", "ftpPassword", "", 50)->setEchoMode(QLineEdit::Password);
    addBox(ftp, "FTP_Directory", "ftpDirectory", "", 50);
    addBox(ftp, "V_PO_Format", "ftpPO", "", 50);
    addBox(ftp, "V_PO_OutputFolder", "ftpOutputDirectory", "", 50);
    // The frame stays hidden; its boxes hold the values that editFtpSettings passes to its own
    // dialog and writes back.
    ftp->hide();
    outer->addWidget(ftp);

    // accept ends in done, which stores the record before the window closes.
    connect(Command1, &QPushButton::clicked, this, &QDialog::accept);
    connect(Command2, &QPushButton::clicked, this, &VendMain::confirmGroup);
    connect(Command3, &QPushButton::clicked, this, &VendMain::editFtpSettings);
    connect(Command4, &QPushButton::clicked, this, &VendMain::setQbName);
    // activated fires only for a choice by the user, not for setCurrentIndex, so filling and
    // selecting in code does not run these handlers.
    connect(Combo3, &QComboBox::activated, this, &VendMain::stateChosen);
    connect(Combo6, &QComboBox::activated, this,
            [this] { Text17->setText(QString::number(Combo6->currentData().toLongLong())); });
    connect(Combo7, &QComboBox::activated, this,
            [this] { Text18->setText(QString::number(Combo7->currentData().toLongLong())); });
}

void VendMain::buildMenus()
{
    auto* bar = new QMenuBar(this);
    // Needs the layout that build has set, so build must run first.
    layout()->setMenuBar(bar);
    auto menu = [&](const char* name, const char* caption) {
        return named(bar->addMenu(QString::fromLatin1(caption)), name);
    };
    auto item = [&](QMenu* m, const char* name, const char* caption, const QKeySequence& key = {}) {
        QAction* a = named(m->addAction(QString::fromLatin1(caption)), name);
        a->setShortcut(key);
        return a;
    };
    QMenu* file = menu("mnuFile", "&File");
    mnuMainMenu = item(file, "mnuMainMenu", "&Main Menu");
    QMenu* edit = menu("mnuEdit", "&Edit");
    mnuEditFind = item(edit, "mnuEditFind", "&Find by Name", QKeySequence(Qt::Key_F12));
    mnuFindNumber = item(edit, "mnuFindNumber", "Find by &Number", QKeySequence(Qt::Key_F11));
    mnuEditAdd = item(edit, "mnuEditAdd", "&Add New Vendor", QKeySequence(Qt::Key_F2));
    mnuEditDelete = item(edit, "mnuEditDelete", "&Delete This Vendor");
    mnuViewTax = item(edit, "mnuViewTax", "View Tax Codes");
    QMenu* reports = menu("mnuReports", "&Reports");
    mnuPromoList = item(reports, "mnuPromoList", "Item Promotion List");
    mnuVendPromo = item(reports, "mnuVendPromo", "Vendor Item Promotion Report");
    connect(mnuVendPromo, &QAction::triggered, this,
            [this] { trapErrors(m_session.interaction(), [this] { vendorPromotionReport(); }); });
    // The item's window is reached through the registry under the key "VendMain/mnuPromoList".
    // Without a registry, or without a handler for that key, the item is disabled.
    for (QAction* a : {mnuPromoList}) {
        const QString entry = QStringLiteral("VendMain/") + a->objectName();
        a->setEnabled(m_registry && m_registry->handler(entry));
        connect(a, &QAction::triggered, this, [this, entry] { openRegistered(entry); });
    }
    connect(mnuMainMenu, &QAction::triggered, this, &QDialog::accept);
    connect(mnuEditFind, &QAction::triggered, this, &VendMain::findByName);
    connect(mnuFindNumber, &QAction::triggered, this, &VendMain::findByNumber);
    connect(mnuEditAdd, &QAction::triggered, this, &VendMain::addVendor);
    connect(mnuEditDelete, &QAction::triggered, this, &VendMain::deleteVendor);
    // The two frames share the right-hand column, so the broker frame makes way for the tax codes.
    connect(mnuViewTax, &QAction::triggered, this, [this] {
        fraBroker->hide();
        fraTax->show();
    });
}

VendMain::~VendMain() = default;

void VendMain::vendorPromotionReport()
{
    // The dialog receives only the texts of the lists. Its answers are matched against these same
    // lists by promotionChoice, so lists must stay unchanged until then.
    const PromotionLists lists = promotionLists(m_session.mainDb());
    common::DateRangeRequest request =
        common::dateRangeRequest(common::DateRangeMode::VendorPromotion, QDate::currentDate());
    for (const PromotionEntry& e : lists.salesmen)
        request.salesmen << e.text;
    for (const PromotionEntry& e : lists.vendors)
        request.vendors << e.text;
    for (const PromotionEntry& e : lists.customers)
        request.customers << e.text;
    const auto answer = common::dateRangeSelect::ask(m_session.interaction(), request);
    // Both a missing answer and one without okPrint end here, before the report control is
    // touched.
    if (!answer || !answer->okPrint) return;
    const PromotionChoice choice = promotionChoice(lists, answer->startDate, answer->endDate,
                                                   answer->mySalesman, answer->myVendor, answer->myCust);
    CrystalReport1().setReportFileName(files::withSlash(m_session.settings.dataFolder) +
                                       QStringLiteral("vendorCoupon$.rpt"));
    CrystalReport1().setFormula(
        0, common::quotedFormula(QStringLiteral("selectionText"), promotionHeading(choice)));
    CrystalReport1().setSelectionFormula(promotionSelection(choice));
    // With this setting the user is shown the full report path before the report runs.
    if (m_session.settings.reportNameDisplay)
        m_session.interaction().message(QStringLiteral("Report Name: ") + CrystalReport1().reportFileName(),
                                        QStringLiteral("Print"));
    report::runReport(CrystalReport1(), m_session.interaction());
}

void VendMain::editFtpSettings()
{
    // This order is shared by the texts passed to the dialog, the values array below and the index
    // 4 tested in the loop; a change in one must be made in all.
    const char* fields[] = {"FTP_Host",      "FTP_User",    "FTP_Password",
                            "FTP_Directory", "V_PO_Format", "V_PO_OutputFolder"};
    const auto text = [&](int i) { return box(QString::fromLatin1(fields[i]))->text(); };
    const auto edited =
        ftpVendor::edit(m_session, {text(0), text(1), text(2), text(3), text(4), text(5)}, this);
    if (!edited) return;
    const QString values[] = {edited->host,      edited->user,   edited->password,
                              edited->directory, edited->format, edited->outputFolder};
    for (int i = 0; i < 6; ++i) {
        // The format comes back as text but the field holds a number, so poFormatEntry translates
        // it. If it finds none, the box keeps its former value. All of this changes only the
        // boxes; the next saveRecord stores it.
        if (i == 4) {
            if (const auto format = poFormatEntry(values[i]))
                box(QString::fromLatin1(fields[i]))->setText(QString::number(*format));
            continue;
        }
        box(QString::fromLatin1(fields[i]))->setText(values[i]);
    }
}

void VendMain::openRegistered(const QString& entry)
{
    // Looked up again at the time of the call; with no handler the call does nothing.
    const auto handler = m_registry ? m_registry->handler(entry) : nullptr;
    if (handler) trapErrors(m_session.interaction(), [&] { handler(this, m_session); });
}

void VendMain::clearScreen()
{
    // With no vendor open, saveRecord stores nothing, so the emptied boxes cannot be written over
    // the last vendor.
    m_vendor.reset();
    for (QLineEdit* e : std::as_const(m_boxes))
        e->clear();
    Check1->setChecked(false);
    Text3->clear();
    m_loaded = db::Row{};
    m_read = db::ShownRecord();
}

void VendMain::fillScreen(const db::Row& row)
{
    // A field the row lacks leaves its box untouched, which is why showVendor clears the screen
    // first: otherwise the previous vendor's text would remain.
    for (auto it = m_boxes.cbegin(); it != m_boxes.cend(); ++it)
        if (row.contains(it.key())) it.value()->setText(value::toText(row.value(it.key())).trimmed());
    Check1->setChecked(value::toLong(row.value(QStringLiteral("V_Backorders")), 0) != 0);
    Text3->setPlainText(value::toText(row.value(QStringLiteral("V_Comment"))));
    showPurchases();
    // Taken before the tax codes are shown: a code the lists do not have shows as 0, and 0 is then
    // written with the row, as a choice in the list would be.
    m_read = db::ShownRecord(row);
    // Taken from the screen and not from the row, so that trimming and number conversion done
    // while filling do not look like edits by the user.
    m_loaded = screenValues();
    showTaxCodes(value::toLong(row.value(QStringLiteral("StateTax_Code")), 0),
                 value::toLong(row.value(QStringLiteral("CountyTax_Code")), 0),
                 value::toLong(row.value(QStringLiteral("CityTax_Code")), 0));
}

void VendMain::showPurchases()
{
    // The dollar sign and commas are removed first, so formatting an already formatted text is
    // harmless: "$1,234.50" is read as 1234.5 and comes out the same. A blank box shows $0.00.
    for (QLineEdit* purchases : {Text8, Text9})
        purchases->setText(value::formatNumber(
            value::toNumber(purchases->text().remove(QLatin1Char('$')).remove(QLatin1Char(','))).value_or(0),
            kPurchaseFormat));
}

void VendMain::showTaxCodes(long state, long county, long city)
{
    // The vendor's own local codes are remembered apart from the boxes, because the boxes change
    // whenever another state is chosen.
    m_keptCounty = county;
    m_keptCity = city;
    // The state shown is the one of the stored code; a code the list does not have shows as none.
    selectCode(Combo3, m_states, state);
    // Read back from the list rather than from state, so the box holds the code of the entry on
    // view.
    Text15->setText(QString::number(Combo3->currentData().toLongLong()));
    if (m_session.settings.otpTaxModel == 2) {
        reloadLocal(state);
    } else {
        selectCode(Combo6, m_counties, 0);
        selectCode(Combo7, m_cities, 0);
        Text17->setText(QStringLiteral("0"));
        Text18->setText(QStringLiteral("0"));
    }
}

void VendMain::reloadLocal(long state)
{
    db::Database& main = m_session.mainDb();
    const int model = m_session.settings.otpTaxModel;
    m_counties = vendorLocalTaxes(main, common::LocalTax::County, model, state);
    m_cities = vendorLocalTaxes(main, common::LocalTax::City, model, state);
    fillList(Combo6, m_counties);
    fillList(Combo7, m_cities);
    // Looks for the remembered codes, not those in the boxes. If a vendor's county 12 belongs to
    // one state, choosing another state shows 0, and returning to the first shows 12 again.
    const long county = shownTaxCode(m_counties, m_keptCounty);
    const long city = shownTaxCode(m_cities, m_keptCity);
    selectCode(Combo6, m_counties, county);
    selectCode(Combo7, m_cities, city);
    Text17->setText(QString::number(county));
    Text18->setText(QString::number(city));
}

void VendMain::stateChosen()
{
    const long state = Combo3->currentData().toLongLong();
    // The box is updated before the lists are reloaded, so the chosen state is kept even if that
    // query fails.
    Text15->setText(QString::number(state));
    if (m_session.settings.otpTaxModel == 2) trapErrors(m_session.interaction(), [&] { reloadLocal(state); });
}

db::Row VendMain::screenValues() const
{
    db::Row row;
    for (const QString& field : editableVendorFields()) {
        // A checked box is written as -1, while fillScreen takes any value other than 0 as
        // checked.
        if (field == QLatin1String("V_Backorders"))
            row.set(field, Check1->isChecked() ? -1 : 0);
        else if (field == QLatin1String("V_Comment"))
            row.set(field, Text3->toPlainText());
        else
            row.set(field, storedValue(field, box(field)->text()));
    }
    return row;
}

// Returns true only when the vendor is on the screen. A refused save or a vendor that cannot be
// found leaves the present one in place, with its edits.
bool VendMain::showVendor(long number)
{
    if (!saveRecord()) return false;
    bool shown = false;
    trapErrors(m_session.interaction(), [&] {
        const auto row = loadVendor(m_session, number);
        if (!row) return;
        clearScreen();
        fillScreen(*row);
        // Set only after the screen is filled. If filling throws, m_vendor is still empty from
        // clearScreen, so a half-filled screen is never stored.
        m_vendor = number;
        shown = true;
    });
    return shown;
}

// True means that the caller may leave the record: it was stored, was unchanged, or none was open.
// False means that the store failed and the error has been handled here.
bool VendMain::saveRecord()
{
    if (!m_vendor) return true;
    const db::Row values = screenValues();
    bool changed = false;
    // Both rows come from screenValues, so comparing their values as text is enough to find an
    // edit.
    for (int i = 0; i < values.size(); ++i)
        changed = changed || values.values()[i].toString() != m_loaded.value(values.names()[i]).toString();
    if (!changed) return true;
    Interaction& ui = m_session.interaction();
    return trapErrors(
        ui,
        [&] {
            // The screen stays on the vendor as it shows it: m_read takes what was stored, never a
            // reading that holds what other workstations stored meanwhile unseen.
            saveVendorChanges(m_session, *m_vendor, m_read, m_loaded, values);
            // Reached only when the store did not throw; after a failure the edits still differ
            // from m_loaded and are tried again at the next save.
            m_loaded = values;
        },
        [&](const Error& e) {
            const auto* refusal = dynamic_cast<const db::ChangedElsewhere*>(&e);
            if (!refusal) return showErrorBox(ui, e);
            // Tells done to keep the window open. Other errors go to the error box above and leave
            // the flag as it is.
            m_changedElsewhere = true;
            // Names a field as the user sees it: "Bill To Number:" becomes "Bill To Number". A
            // field without a label is named by its column.
            const auto caption = [this](const QString& field) {
                const QLabel* label = m_labels.value(field);
                QString text = label ? label->text().remove(QLatin1Char('&')).trimmed() : field;
                if (text.endsWith(QLatin1Char(':'))) text.chop(1);
                return text;
            };
            // A password is never shown, not even sealed.
            const auto shown = [](const QString& field, const QVariant& now) {
                return field == QLatin1String("FTP_Password") ? QStringLiteral("(not shown)")
                                                              : value::toText(now);
            };
            ui.message(
                refusal->told(QStringLiteral("this vendor"), caption, shown) +
                    (refusal->gone() ? QString() : QStringLiteral("\r\nWhat you typed is still in its box.")),
                db::ChangedElsewhere::title(), Buttons::Ok, Icon::Exclamation);
            // Must follow the message, as it replaces the loaded values that tell which boxes were
            // edited.
            showStoredUnderEdits(*refusal, values);
        });
}

void VendMain::showStoredUnderEdits(const db::ChangedElsewhere& refusal, const db::Row& values)
{
    // Stays empty when the record is gone, or when reading it again fails; the two cases are
    // treated alike.
    std::optional<db::Row> fresh;
    if (!refusal.gone())
        trapErrors(m_session.interaction(), [&] { fresh = loadVendor(m_session, *m_vendor); });
    if (!fresh) {
        // Nothing is left to store the boxes into; they stay as typed for the user to read.
        m_vendor.reset();
        return;
    }
    // The boxes the user changed, with what they show.
    std::vector<std::pair<QString, QString>> typed;
    // Collected before the screen is cleared, because both the typed texts and m_loaded are lost
    // with it. Texts are kept as typed, not as converted for storing.
    for (int i = 0; i < values.size(); ++i) {
        const QString& field = values.names()[i];
        if (values.values()[i].toString() == m_loaded.value(field).toString()) continue;
        if (field == QLatin1String("V_Backorders"))
            typed.emplace_back(field, Check1->isChecked() ? QStringLiteral("1") : QString());
        else if (field == QLatin1String("V_Comment"))
            typed.emplace_back(field, Text3->toPlainText());
        else if (QLineEdit* e = box(field))
            typed.emplace_back(field, e->text());
    }
    // clearScreen empties m_vendor, so the number is kept aside and set again after the fill.
    const long number = *m_vendor;
    clearScreen();
    fillScreen(*fresh);
    m_vendor = number;
    // The edits go on top of the fresh values while m_loaded holds the fresh ones. If the user
    // typed a phone number and another workstation changed the fax, the new fax is shown, the
    // typed phone stays, and the next save finds the phone changed but not the fax.
    for (const auto& [field, text] : typed) {
        if (field == QLatin1String("V_Backorders"))
            Check1->setChecked(!text.isEmpty());
        else if (field == QLatin1String("V_Comment"))
            Text3->setPlainText(text);
        else
            box(field)->setText(text);
    }
}

void VendMain::done(int result)
{
    // Edits refused because another workstation changed the vendor meanwhile stay on the screen, to be
    // looked at and stored again.
    m_changedElsewhere = false;
    // Closing by accept or reject both pass here, so either one stores the record. Only a refusal
    // over another workstation's change keeps the window open; after any other failed save it
    // closes. If the vendor was gone, m_vendor is now empty and a second close succeeds.
    if (!saveRecord() && m_changedElsewhere) return;
    QDialog::done(result);
}

void VendMain::findByName()
{
    // Each name highlighted in the list runs showVendor, which stores the edits of the vendor
    // being left. If that is refused, the screen stays where it was although the list has moved
    // on.
    V_Lookup::Input input{m_vendor, [this](long number) { showVendor(number); }, false};
    V_Lookup lookup(m_session, std::move(input), this);
    m_session.interaction().exec(lookup);
}

void VendMain::findByNumber()
{
    V_Lookupn lookup(
        m_session, [this](long number) { showVendor(number); }, this);
    m_session.interaction().exec(lookup);
}

void VendMain::addVendor()
{
    // Stored before the dialog opens, so a refused save stops the addition while the edits are
    // still on the screen.
    if (!saveRecord()) return;
    frmVendAdd add(m_session, this);
    m_session.interaction().exec(add);
    // Every outcome except Refused carries a vendor number to show.
    if (add.result.kind != VendorAddResult::Refused) showVendor(add.result.vendor);
}

void VendMain::deleteVendor()
{
    if (!m_vendor) return;
    trapErrors(m_session.interaction(), [this] {
        // The qualified name calls the function of the namespace; unqualified, it would mean this
        // method. A false result leaves the screen as it is.
        if (!vendors::deleteVendor(m_session.interaction(), m_session.mainDb(), *m_vendor)) return;
        // Empties m_vendor before the next vendor is shown; otherwise showVendor would first try
        // to store edits into the deleted record. If no vendor is left, the screen stays empty.
        clearScreen();
        if (const auto first = firstVendor(m_session.mainDb())) showVendor(*first);
    });
}

void VendMain::confirmGroup()
{
    trapErrors(m_session.interaction(), [this] {
        // Checks the number as it stands in the box, stored or not, and only reports on it.
        const Notice n = groupVendorNotice(m_session.mainDb(), box(QStringLiteral("Vendor_Group"))->text());
        m_session.interaction().message(n.text, n.title, Buttons::Ok);
    });
}

void VendMain::setQbName()
{
    // Emptied first, so that a cancelled lookup or a blank name leaves the QB_Name box as it was.
    qb_vendor.clear();
    if (const auto name = items::msaCatLookup::run(
            m_session, this, {QStringLiteral("vendor"), QStringLiteral("QB Vendor Name Assignment")}))
        qb_vendor = name->trimmed();
    if (!qb_vendor.isEmpty()) box(QStringLiteral("QB_Name"))->setText(qb_vendor);
}

bool VendMain::eventFilter(QObject* watched, QEvent* event)
{
    // Returning true ends the double click here; every other event goes on to QDialog.
    if (watched == Label40 && event->type() == QEvent::MouseButtonDblClick) {
        const Notice help = vendorStatusHelp();
        m_session.interaction().message(help.text, help.title, Buttons::Ok);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace kx::vendors
