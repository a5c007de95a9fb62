/*
 * Lets the user choose one of twelve customer reports, narrow its records and print it. The radio
 * number 1 to 12 is the common key: it picks the caption, the grid row, the CustomerReport value
 * and the list or check box that belongs to the report. Clicks leave their result in m_reportFile
 * (a fixed file) or m_current (a row of the report list), and printReport() hands both to
 * composeCustomerReport(). The record selection screen is created once and kept hidden between
 * uses, so its choices last until printing.
 */
#include "customers/ui/frmCustRept.h"

#include "common/text.h"
#include "customers/ui/customer_file_hold.h"
#include "db/db.h"
#include "platform/convert.h"
#include "platform/files.h"
#include "platform/interaction.h"
#include "platform/ui/named.h"
#include "platform/ui/trap_errors.h"
#include "reports/custom_report_list.h"
#include "reports/ui/frmDataSel.h"
#include "reports/ui/frmDataSel_new.h"
#include "session/session.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace kx::customers
{

namespace
{
// Report files and descriptions set when their buttons are clicked.
struct ClickFile {
    // The radio button's number, as passed to optionClicked().
    int option;
    const char* file;
    const char* description;
};
// Options missing from this table are handled by the switch in optionClicked().
const ClickFile kClickFiles[] = {
    {2, "aging.rpt", "Accounts Receivable Aging Report"},
    {3, "c_authorized.rpt", "Customer Authorized List"},
    {5, "label(5160).rpt", "Print mailing labels. (1 Inch / 3 Across /10 Down)"},
    {8, "open_item.rpt", "Accounts Receivable Open Item Report"},
    {12, "c_list_lastPurchase.rpt", "Customer Listing - Last Purchase"}};
} // namespace

frmCustRept::frmCustRept(Session& session, QWidget* parent, const common::WindowRegistry* windows)
    : QDialog(parent), m_session(session), m_windows(windows)
{
    setObjectName(QStringLiteral("frmCustRept"));
    setWindowTitle(QStringLiteral("Customer Reports"));
    // It prints customers: a route's stops are not renumbered while it is open.
    holdCustomerFileWhileOpen(*this, session);
    auto* outer = new QVBoxLayout(this);
    auto* bar = new QMenuBar(this);
    auto* mnuFile = bar->addMenu(QStringLiteral("&File"));
    mnuFile->setObjectName(QStringLiteral("mnuFile"));
    mnuExit = named(mnuFile->addAction(QStringLiteral("E&xit")), "mnuExit");
    mnuExit->setShortcut(QKeySequence(QStringLiteral("Ctrl+X")));
    outer->setMenuBar(bar);

    auto* body = new QHBoxLayout;
    OptionFrame = named(new QGroupBox(QStringLiteral("Please Select a Report"), this), "OptionFrame");
    auto* g = new QGridLayout(OptionFrame);
    // The blank first entry lets the radio number serve as the index without an offset.
    const char* captions[] = {"",
                              "Customer Listing",
                              "Aging Report",
                              "Customer Contract Pricing",
                              "Customer Order Form",
                              "Mailing Labels",
                              "Customer Sales Summary",
                              "Customer Route List",
                              "Open Item Report",
                              "Customer Discount List",
                              "Customer Ranking",
                              "Custom Reports",
                              "Customer - Last Purchases"};
    for (int i = 1; i <= 12; ++i) {
        Option[i] = named(new QRadioButton(QString::fromLatin1(captions[i]), OptionFrame),
                          QStringLiteral("Option%1").arg(i));
        g->addWidget(Option[i], i, 0);
        // clicked fires for the user's click but not for setChecked, so code that checks a button
        // must set the description itself.
        connect(Option[i], &QRadioButton::clicked, this, [this, i] { optionClicked(i); });
    }
    // Places a combo beside the radio button of the same row, so row is the option number it
    // belongs to.
    auto combo = [&](const char* name, int row) {
        auto* c = named(new QComboBox(OptionFrame), name);
        g->addWidget(c, row, 1);
        return c;
    };
    auto check = [&](const char* name, const char* caption, int row) {
        auto* c = named(new QCheckBox(QString::fromLatin1(caption), OptionFrame), name);
        g->addWidget(c, row, 1);
        return c;
    };
    cboList = combo("cboList", 1);
    Combo2 = combo("Combo2", 2);
    Check3 = check("Check3", "Display by Item", 3);
    Combo3 = combo("Combo3", 4);
    Text1 = named(new QLineEdit(QStringLiteral("1"), OptionFrame), "Text1");
    Label8 = named(new QLabel(QStringLiteral("( labels to print )"), OptionFrame), "Label8");
    auto* labels = new QHBoxLayout;
    labels->addWidget(Text1);
    labels->addWidget(Label8);
    g->addLayout(labels, 5, 1);
    Combo1 = combo("Combo1", 7);
    Check1 = check("Check1", "Salesman Subtotals", 8);
    Combo4 = combo("Combo4", 9);
    cboRank = combo("cboRank", 10);
    cboCustom = combo("cboCustom", 11);
    Check2 = check("Check2", "No Purchases", 12);
    body->addWidget(OptionFrame);

    auto* right = new QVBoxLayout;
    right->addWidget(new QLabel(QStringLiteral("Instructions:"), this));
    const char* steps[] = {
        "Click one of the Radio Buttons on the left to select the report that you wish to run.  ",
        "Click the Select Records button below to determine the range of records that you wish to choose.  ",
        "Click the Print Report button below to preview and/or print the report.  "};
    for (int i = 0; i < 3; ++i) {
        auto* l = named(new QLabel(QStringLiteral("%1. ").arg(i + 1) + QString::fromLatin1(steps[i]), this),
                        QStringLiteral("Label%1").arg(i + 1));
        l->setWordWrap(true);
        right->addWidget(l);
    }
    right->addWidget(named(new QLabel(QStringLiteral("Report Description"), this), "lblDesc"));
    txtDesc = named(new QTextEdit(this), "txtDesc");
    txtDesc->setReadOnly(true);
    right->addWidget(txtDesc);
    cmdDataSelect = named(new QPushButton(QStringLiteral("Select Records"), this), "cmdDataSelect");
    cmdPrintReport = named(new QPushButton(QStringLiteral("Print Report"), this), "cmdPrintReport");
    cmdCancel = named(new QPushButton(QStringLiteral("Cancel"), this), "cmdCancel");
    right->addWidget(cmdDataSelect);
    right->addWidget(cmdPrintReport);
    right->addWidget(cmdCancel);
    body->addLayout(right);
    outer->addLayout(body);

    // activated reports a choice by the user, even of the entry already shown, and stays silent
    // when open() fills the lists. Picking a detail therefore also selects its report.
    connect(cboList, &QComboBox::activated, this, [this] {
        Option[1]->setChecked(true);
        showDescription(QStringLiteral("Customer Listing"));
    });
    connect(cboRank, &QComboBox::activated, this, [this] {
        Option[10]->setChecked(true);
        // The title is built from the combo text, for example "Customer Ranking by Profit MTD",
        // and has to match a Report_Title in the report table.
        if (positionByTitle(QStringLiteral("Customer Ranking ") + cboRank->currentText())) showCurrentDescription();
    });
    connect(cboCustom, &QComboBox::activated, this, [this] {
        Option[11]->setChecked(true);
        positionByTitle(cboCustom->currentText());
    });
    connect(Combo3, &QComboBox::activated, this, [this] { Option[4]->setChecked(true); });
    connect(cmdDataSelect, &QPushButton::clicked, this, &frmCustRept::selectRecords);
    connect(cmdPrintReport, &QPushButton::clicked, this, &frmCustRept::printReport);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(mnuExit, &QAction::triggered, this, &QDialog::reject);

    // Comes last because open() fills and disables controls that must already exist.
    open();
}

frmCustRept::~frmCustRept() = default;

// Sets the starting state: the selection screen, the list entries, the data read from the database
// and the limits from the settings.
void frmCustRept::open()
{
    const Settings& s = m_session.settings;
    m_reportFile.clear();
    Option[1]->setChecked(true);
    // The selection screen is loaded hidden, so its defaults (everything) stand until the user changes them.
    if (s.dataSelectOld) {
        // Just one of the two screens is created, and selectRecords() and printReport() test the
        // pointers to see which. The dialog is the parent and deletes it.
        m_classic = new reports::frmDataSel(m_session, this, m_windows);
        m_classic->hide();
    } else {
        m_newer = new reports::frmDataSel_new(m_session, this, m_windows);
        // A saved price-class setting selects the customers' price adjustments.
        m_newer->trackingSelectionSql = QStringLiteral("{cust_pricing.price_class}=");
        m_newer->hide();
    }
    // printReport() passes the position in these lists on, not the text, so reordering the entries
    // of a list changes which report variant a choice stands for.
    Combo4->addItems({QStringLiteral("By Customer"), QStringLiteral("By Price Class (Detail)"),
                      QStringLiteral("By Price Class (Summary)")});
    Combo2->addItems({QStringLiteral("Over 30"), QStringLiteral("Over 7"), QStringLiteral("1-15 Days"),
                      QStringLiteral("Over 7 (No Days Til Due)"), QStringLiteral("Over 7 (Salesperson Group)")});
    cboList->addItems({QStringLiteral("Alphabetic"), QStringLiteral("by Tax #"), QStringLiteral("Detail"),
                       QStringLiteral("by Salesperson"), QStringLiteral("by Number"),
                       QStringLiteral("with Route / Stop"), QStringLiteral("Class of Trade"),
                       QStringLiteral("Pricing Accounts"), QStringLiteral("Email List"),
                       QStringLiteral("Category Exclusions"), QStringLiteral("Tax Jurisdictions"),
                       QStringLiteral("Delivery / Service Charges")});
    // These texts are also the second half of the ranking titles looked up in the report list, so
    // a changed wording would no longer find its row.
    cboRank->addItems({QStringLiteral("by Sales MTD"), QStringLiteral("by Profit MTD"), QStringLiteral("by Sales YTD"),
                       QStringLiteral("by Profit YTD")});
    Combo3->addItems({QStringLiteral("2-Column/No Price"), QStringLiteral("2-Column/No Price (Address)"),
                      QStringLiteral("w/Prices and UPC"), QStringLiteral("4-Week / No Prices")});
    // The combo's text goes out as the route choice, so this caption is what arrives when no route
    // was picked.
    Combo1->addItem(QStringLiteral("Select a Route"));
    // All the reads share one trap: when one fails, the later ones are skipped, and the code after
    // the block still runs with what was loaded.
    trapErrors(m_session.interaction(), [&] {
        db::Database& db = m_session.mainDb();
        for (const db::Row& r : db.rows(QStringLiteral("SELECT Report_Title, File_Name, Description FROM report")))
            m_list.push_back({value::toText(r.value(QStringLiteral("Report_Title"))),
                              value::toText(r.value(QStringLiteral("File_Name"))),
                              value::toText(r.value(QStringLiteral("Description")))});
        // m_current is an index into m_list, and a negative value means that there is no row.
        if (!m_list.empty()) m_current = 0;
        // The user-defined customer reports: the report list's group 4, or else CustRept.txt.
        const auto custom = reports::customReportList(
            db, s.dataFolder, {4, QStringLiteral("CustRept.txt"), int(m_customFiles.size())});
        // Combo entry i and m_customFiles[i] belong together. The loop relies on the list holding
        // no more entries than m_customFiles has slots, which is why that size goes into the
        // request above.
        int slot = 0;
        for (const reports::CustomReportEntry& e :
             custom.value_or(std::vector<reports::CustomReportEntry>{})) {
            cboCustom->addItem(e.title);
            m_customFiles[slot++] = e.file;
        }
        for (const db::Row& r :
             db.rows(QStringLiteral("SELECT Sales_Category, Category_Desc FROM Sales_Categories ORDER BY Sales_Category"))) {
            const int n = r.value(QStringLiteral("Sales_Category")).toInt();
            // Only categories 0 to 12 have a slot; a row with category 13 is skipped.
            if (n < 0 || n > 12) continue;
            m_categoryDescriptions[n] = common::stripApostrophes(
                value::toText(common::blankIfEmpty(r.value(QStringLiteral("Category_Desc")))).trimmed());
        }
        for (const db::Row& r : db.rows(QStringLiteral("SELECT route_number FROM routes")))
            Combo1->addItem(value::toText(common::blankIfEmpty(r.value(QStringLiteral("route_number")))));
    });
    // With no custom reports the option cannot be chosen, so no empty list can be printed from.
    if (cboCustom->count() == 0) {
        Option[11]->setEnabled(false);
        cboCustom->setEnabled(false);
    }
    // The listing is chosen, so the box shows its description, as its own click does (the report list's
    // first row is another report's).
    Option[1]->setChecked(true);
    showDescription(QStringLiteral("Customer Listing"));
    // Without the misc database the count box is hidden but still holds "1", which printReport()
    // then reads.
    Text1->setVisible(s.miscDbPresent);
    Label8->setVisible(s.miscDbPresent);
    // With security on, a user at level 0 or below cannot choose the ranking or the sales summary;
    // level 1 can. With security off the level does not matter.
    if (s.securityOn && s.signedOnSecurityLevel <= 0) {
        Option[10]->setEnabled(false);
        cboRank->setEnabled(false);
        Option[6]->setEnabled(false);
    }
}

void frmCustRept::showDescription(const QString& text)
{
    txtDesc->setPlainText(text);
}

// Moves m_current to the first row with this title, ignoring case, and tells the caller whether
// there was one. On a match the description box is left to the caller.
bool frmCustRept::positionByTitle(const QString& title)
{
    for (size_t i = 0; i < m_list.size(); ++i)
        if (m_list[i].title.compare(title, Qt::CaseInsensitive) == 0) {
            m_current = int(i);
            return true;
        }
    // Not found: the list stays where it was and the description box is emptied.
    showDescription(QString());
    return false;
}

void frmCustRept::showCurrentDescription()
{
    // Without a current row the box is emptied.
    showDescription(m_current >= 0 ? m_list[size_t(m_current)].description : QString());
}

// The table is searched first and ends the call on a match. Options 6 and 10 have no fixed file,
// so they clear m_reportFile and move the list row instead.
void frmCustRept::optionClicked(int n)
{
    for (const ClickFile& c : kClickFiles)
        if (c.option == n) {
            m_reportFile = QString::fromLatin1(c.file);
            showDescription(QString::fromLatin1(c.description));
            return;
        }
    switch (n) {
    case 1: showDescription(QStringLiteral("Customer Listing")); break;
    case 6:
        m_reportFile.clear();
        if (positionByTitle(QStringLiteral("Customer Summary"))) showCurrentDescription();
        break;
    case 10:
        m_reportFile.clear();
        // setCurrentIndex does not emit activated, so the lookup for the first ranking, "Customer
        // Ranking by Sales MTD", has to be done here.
        cboRank->setCurrentIndex(0);
        if (positionByTitle(QStringLiteral("Customer Ranking ") + cboRank->currentText())) showCurrentDescription();
        break;
    case 11:
        cboCustom->setCurrentIndex(0);
        showDescription(QStringLiteral("Custom Designed Report."));
        break;
    default: break; // the discount list, order form and route list leave the description as it is
    }
}

// Relies on the CustomerReport values running in the same order as the radio buttons, from 1 to
// 12. The buttons share a parent, so no more than one is checked.
CustomerReport frmCustRept::chosenReport() const
{
    for (int i = 1; i <= 12; ++i)
        if (Option[i]->isChecked()) return static_cast<CustomerReport>(i);
    return CustomerReport::Listing;
}

// Shows the existing screen modally. It is hidden afterwards, not deleted, so printReport() can
// still read it and the next visit finds the same choices.
void frmCustRept::selectRecords()
{
    QDialog* screen = m_classic ? static_cast<QDialog*>(m_classic) : m_newer;
    if (m_newer) {
        m_newer->Label3->setVisible(true);
        m_newer->Combo8->setVisible(true);
        // This check box is offered only for the order form, option 4, so its visibility is set
        // again on each visit.
        m_newer->Check2->setVisible(Option[4]->isChecked());
    }
    m_session.interaction().exec(*screen);
    screen->hide();
}

// Gathers the choices, refuses incomplete or invalid ones with a message, then composes and
// prints. Both refusals come before m_reportFile or the label box is changed.
void frmCustRept::printReport()
{
    Interaction& ui = m_session.interaction();
    const Settings& s = m_session.settings;
    const reports::SelectionScreen* screen = m_classic ? static_cast<reports::SelectionScreen*>(m_classic) : m_newer;
    // Works even if the user never opened the screen, because its defaults were loaded with the
    // dialog.
    RecordSelection sel = screen->selection();
    ReportChoice c;
    c.report = chosenReport();
    // Indexed by the report number; a null entry means that the report has no list. Option 10 with
    // "by Sales YTD" finds cboRank at index 2, so listPosition becomes 2.
    const QComboBox* lists[] = {nullptr, cboList, Combo2,  nullptr, Combo3,  nullptr, nullptr,
                                nullptr, nullptr, Combo4, cboRank, cboCustom, nullptr};
    const QComboBox* list = lists[static_cast<int>(c.report)];
    c.listPosition = list ? list->currentIndex() : 0;
    // The same scheme for check boxes: only reports 3, 8 and 12 have one, and the others count as
    // unchecked.
    const QCheckBox* checks[] = {nullptr, nullptr, nullptr, Check3,  nullptr, nullptr, nullptr,
                                 nullptr, Check1,  nullptr, nullptr, nullptr, Check2};
    const QCheckBox* check = checks[static_cast<int>(c.report)];
    c.checked = check && check->isChecked();
    if (const auto warning = missingChoiceWarning(c)) {
        ui.message(*warning, QString(), Buttons::Ok, Icon::Exclamation);
        return;
    }
    // Typed ranges and dates go into the formula only when they are numbers and dates.
    if (const auto fault = checkSelection(sel)) {
        ui.message(*fault, QStringLiteral("Data Selection"), Buttons::Ok, Icon::Exclamation);
        return;
    }
    // The file set by a click and the file of the current list row are both passed on, and
    // composeCustomerReport() gets to decide between them.
    c.fileAtClick = m_reportFile;
    if (m_current >= 0) c.listRowFile = m_list[size_t(m_current)].file;
    // The index is -1 when the combo is empty, so it is tested before being converted to an
    // unsigned position.
    if (c.report == CustomerReport::Custom && cboCustom->currentIndex() >= 0)
        c.customFile = m_customFiles.at(size_t(cboCustom->currentIndex()));
    c.routeChoice = Combo1->currentText();
    bool ok = false;
    // Spaces around the number are accepted, so " 3 " gives 3. Text that is not a whole number,
    // such as "abc", prints one label, and the box is corrected to show it.
    c.labelCount = Text1->text().trimmed().toInt(&ok);
    if (!ok) {
        Text1->setText(QStringLiteral("1"));
        c.labelCount = 1;
    }
    c.customerRouteReport = s.customerRouteReport;
    c.miscDbPresent = s.miscDbPresent;
    c.categoryDescriptions = m_categoryDescriptions;
    const ComposedReport composed = composeCustomerReport(c, sel);
    m_reportFile = composed.file;
    // The composed file is forgotten once printing reports success; otherwise it stays and goes
    // into the next attempt as the file at click.
    if (printCustomerReport(m_session, composed, c.labelCount)) m_reportFile.clear();
}

} // namespace kx::customers
