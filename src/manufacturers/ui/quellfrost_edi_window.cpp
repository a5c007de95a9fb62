/*
 * Builds the monthly freezer-sales window and turns its boxes into either a file or a printed
 * report. The constructor settles the output folder and sender id, fills the filter lists from the
 * main database and wires the buttons. Creating a file passes a chain of checks (dates, customer
 * choice, equipment table) before the request is built and written, while printing hands the raw
 * box contents to the shared report. The date check and the filter filling are free functions
 * because the quarterly window uses them too.
 */
#include "manufacturers/ui/quellfrost_edi_window.h"

#include "manufacturers/ui/quellfrost_window.h"

#include "common/text.h"
#include "common/ui/dialog_support.h"
#include "platform/convert.h"
#include "platform/interaction.h"
#include "db/row_values.h"
#include "platform/ui/trap_errors.h"
#include "session/session.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace kx::manufacturers
{

namespace
{

// A filter list: its "All ..." entry (0), then one entry per row, each carrying its code.
void fillFilter(QComboBox* box, const QString& all, db::Database& main, const QString& sql,
                const std::function<QString(const db::Row&)>& text, const QString& code)
{
    // The "All" entry carries 0, so 0 is what the request and the report receive when no filter is
    // chosen. It goes in before the query runs, so a table without rows still leaves one entry to
    // select.
    box->addItem(all, 0);
    for (const db::Row& r : main.rows(sql))
        box->addItem(text(r), static_cast<qlonglong>(rowValue::whole(r, code)));
}

} // namespace

// Checks the starting box first and stops at the first one that fails, so the user gets one
// message at a time with the focus where the correction belongs. Callers must test the result
// before using it.
std::optional<std::pair<QDate, QDate>> quellfrostDates(Interaction& ui, QLineEdit* start, QLineEdit* end)
{
    for (auto [box, text] :
         {std::pair{start, "Invalid Starting Date"}, std::pair{end, "Invalid Ending Date"}})
        if (!value::toDate(box->text())) {
            ui.message(QString::fromLatin1(text), QStringLiteral("Invalid Entry"));
            box->setFocus();
            return std::nullopt;
        }
    // Both texts passed the check above, so each conversion can be dereferenced here.
    return std::pair{*value::toDate(start->text()), *value::toDate(end->text())};
}

// Fills the three lists in turn. Categories and price classes are sorted by code and show it
// first, padded to 2 and 3 digits, so category 7 reads "07 : " and its description. Vendors are
// sorted by description, so that comes first and the 5-digit code last. The padding is for display
// only: the entry's data holds the plain number.
void fillQuellfrostFilters(QComboBox* category, QComboBox* priceClass, QComboBox* vendor, db::Database& main)
{
    fillFilter(
        category, QStringLiteral("All Sales Categories"), main,
        QStringLiteral("SELECT Sales_Category, Category_Desc FROM Sales_Categories ORDER BY Sales_Category"),
        [](const db::Row& r) {
            return common::zeroPadLeft(r.value(QStringLiteral("Sales_Category")), 2) + QStringLiteral(" : ") +
                   common::trimBlanks(value::toText(r.value(QStringLiteral("Category_Desc"))));
        },
        QStringLiteral("Sales_Category"));
    fillFilter(
        priceClass, QStringLiteral("All Price Classes"), main,
        QStringLiteral("SELECT Price_Class, Class_Desc FROM Price_Classes ORDER BY Price_Class"),
        [](const db::Row& r) {
            return common::zeroPadLeft(r.value(QStringLiteral("Price_Class")), 3) + QStringLiteral(" : ") +
                   common::trimBlanks(value::toText(r.value(QStringLiteral("Class_Desc"))));
        },
        QStringLiteral("Price_Class"));
    fillFilter(
        vendor, QStringLiteral("All Vendors"), main,
        QStringLiteral("SELECT Primary_Vendor, V_Description FROM Vendor ORDER BY V_Description"),
        [](const db::Row& r) {
            return common::trimBlanks(value::toText(r.value(QStringLiteral("V_Description")))) +
                   QStringLiteral(" : ") + common::zeroPadLeft(r.value(QStringLiteral("Primary_Vendor")), 5);
        },
        QStringLiteral("Primary_Vendor"));
}

// Builds the widgets in code and keeps them in public members under fixed object names. The target
// has to be worked out first, because the labels below show its sender id and folder.
frmSpecialReportsQuellfrostEDI::frmSpecialReportsQuellfrostEDI(Session& session, QWidget* parent)
    : QDialog(parent), m_session(session)
{
    setObjectName(QStringLiteral("frmSpecialReportsQuellfrostEDI"));
    setWindowTitle(QStringLiteral("Monthly Freezer Sales - EDI"));
    // Taken once, when the window opens: each file created from this window is given the same
    // stamp in its request.
    xmtDatTm = QDateTime::currentDateTime();
    const QuellfrostTarget target =
        quellfrostTarget(session.settings.specialReportingCode, session.settings.dataFolder);
    outputPath = target.outputPath;
    Sender_Id = target.senderId;

    const QString today = QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy"));
    Text1 = named(new QLineEdit(today, this), QStringLiteral("Text1"));
    Text2 = named(new QLineEdit(today, this), QStringLiteral("Text2"));
    Combo1 = named(new QComboBox(this), QStringLiteral("Combo1"));
    Combo2 = named(new QComboBox(this), QStringLiteral("Combo2"));
    Combo3 = named(new QComboBox(this), QStringLiteral("Combo3"));
    Combo5 = named(new QComboBox(this), QStringLiteral("Combo5"));
    // One caption for each element of Label1, in index order. The loop below runs to the size of
    // Label1, so both must grow together. The sixth is blank here and takes the sender id just
    // after the loop.
    const char* captions[] = {
        "Starting Date:", "Sender ID", "Ending Date:", "Sales Category =", "Price Class  =", ""};
    for (std::size_t i = 0; i < Label1.size(); ++i)
        Label1[i] =
            named(new QLabel(QString::fromLatin1(captions[i]), this), QStringLiteral("Label1_%1").arg(i));
    Label1[5]->setText(Sender_Id);
    auto* vendorLabel = new QLabel(QStringLiteral("Vendor ="), this);
    Label3 =
        named(new QLabel(QStringLiteral("Output Folder: ") + outputPath, this), QStringLiteral("Label3"));
    Label5 = named(new QLabel(this), QStringLiteral("Label5"));
    Label4 = named(new QLabel(this), QStringLiteral("Label4"));
    // Label5 and Label4 show the phase and the counter of a run, so they stay hidden until
    // createFile starts one.
    Label5->hide();
    Label4->hide();
    Command1 = named(new QPushButton(QStringLiteral("Create File"), this), QStringLiteral("Command1"));
    Command4 = named(new QPushButton(QStringLiteral("Print"), this), QStringLiteral("Command4"));
    Command2 = named(new QPushButton(QStringLiteral("Exit"), this), QStringLiteral("Command2"));
    // In place of the hidden "Create File (old)": the quarterly window, writing into this window's folder.
    Command3 = named(new QPushButton(QStringLiteral("Quarterly..."), this), QStringLiteral("Command3"));

    auto* grid = new QGridLayout;
    grid->addWidget(Label1[0], 0, 0);
    grid->addWidget(Text1, 0, 1);
    grid->addWidget(Label1[2], 1, 0);
    grid->addWidget(Text2, 1, 1);
    grid->addWidget(Label1[3], 2, 0);
    grid->addWidget(Combo1, 2, 1);
    grid->addWidget(Label1[4], 3, 0);
    grid->addWidget(Combo2, 3, 1);
    grid->addWidget(vendorLabel, 4, 0);
    grid->addWidget(Combo3, 4, 1);
    grid->addWidget(Combo5, 5, 1);
    // The label indexes do not follow the rows: 1 is the "Sender ID" caption and 5 the value
    // beside it.
    grid->addWidget(Label1[1], 6, 0);
    grid->addWidget(Label1[5], 6, 1);
    auto* bar = new QMenuBar(this);
    mnuReports = named(bar->addMenu(QStringLiteral("Reports")), QStringLiteral("mnuReports"));
    mnuConfirm = named(mnuReports->addAction(QStringLiteral("Confirmation Report (Sales / Equipment)")),
                       QStringLiteral("mnuConfirm"));
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(bar);
    layout->addLayout(grid);
    for (QLabel* l : {Label3, Label5, Label4})
        layout->addWidget(l);
    layout->addLayout(common::buttonRow({Command1, Command4, Command3, Command2}));

    // If the query fails partway, later lists can stay empty. An empty list has no current data,
    // which converts to 0, the same value as the "All" entry.
    trapErrors(session.interaction(),
               [this] { fillQuellfrostFilters(Combo1, Combo2, Combo3, m_session.mainDb()); });
    // These entries carry no data and are told apart by position. createFile tests for 1 and 2,
    // and printSalesReport casts the index to ReportCustomers, so their order must match that
    // enumeration.
    Combo5->addItems({QStringLiteral("Customers With Equipment"), QStringLiteral("All Customers"),
                      QStringLiteral("Customers: Sales/No Equipment")});

    // Qt does not support exceptions leaving a slot, so the work runs inside trapErrors.
    connect(Command1, &QPushButton::clicked, this,
            [this] { trapErrors(m_session.interaction(), [this] { createFile(); }); });
    connect(Command3, &QPushButton::clicked, this, [this] {
        // Lives on the stack for one exec and is gone before its parent. It reads outputPath only
        // when it creates a file, so setting the folder after construction is early enough.
        frmSpecialReportsQuellfrost quarterly(m_session, this);
        quarterly.outputPath = outputPath;
        m_session.interaction().exec(quarterly);
    });
    connect(Command4, &QPushButton::clicked, this, &frmSpecialReportsQuellfrostEDI::printSalesReport);
    // The sales of the period beside each customer's freezers: the confirmation of sales and equipment.
    connect(mnuConfirm, &QAction::triggered, this, &frmSpecialReportsQuellfrostEDI::printSalesReport);
    connect(Command2, &QPushButton::clicked, this, &QDialog::accept);
}

// Shared by the "Print" button and the menu entry. The dates go over as typed text, without the
// check createFile makes, and all three customer choices are accepted.
void frmSpecialReportsQuellfrostEDI::printSalesReport()
{
    trapErrors(m_session.interaction(), [this] {
        printQuellfrostReport(m_session, Text1->text(), Text2->text(), Combo1->currentData().toInt(),
                              Combo2->currentData().toInt(), static_cast<long>(Combo3->currentData().toLongLong()),
                              static_cast<ReportCustomers>(Combo5->currentIndex()));
    });
}

// Runs every check before anything is written, and each one that fails tells the user and returns.
// Called through trapErrors, so errors from the database or the writer may leave this method.
void frmSpecialReportsQuellfrostEDI::createFile()
{
    Interaction& ui = m_session.interaction();
    const auto dates = quellfrostDates(ui, Text1, Text2);
    if (!dates) return;
    const auto& [start, end] = *dates;
    // Position 2 is "Customers: Sales/No Equipment", which the report can print but the file does
    // not take.
    if (Combo5->currentIndex() == 2) {
        ui.message(QStringLiteral("'Customer: Sales/No Equipment' Selection for Print Only"),
                   QStringLiteral("Invalid Entry"));
        return;
    }
    db::Database& main = m_session.mainDb();
    // A fault in the equipment table ends the run here, with the text and title the check
    // supplies.
    if (const auto fault = equipmentFault(main)) {
        ui.message(fault->text, fault->title);
        return;
    }
    QuellfrostRequest request;
    request.start = start;
    request.end = end;
    // The filters are the codes the entries carry, not their positions.
    request.category = Combo1->currentData().toInt();
    request.priceClass = Combo2->currentData().toInt();
    request.vendor = static_cast<long>(Combo3->currentData().toLongLong());
    // Only positions 0 and 1 get this far, so false means customers with equipment.
    request.allCustomers = Combo5->currentIndex() == 1;
    request.senderId = Sender_Id;
    request.folder = outputPath;
    request.xmtDatTm = xmtDatTm;
    request.xmtNo = XmtNo;
    Label5->show();
    Label4->show();
    // The writer calls back during the run with a phase and a counter, which go to the two labels
    // shown just above.
    const QuellfrostResult result = writeQuellfrostFile(main, request, m_session.settings.dataFolder,
                                                        [this](const QString& phase, const QString& counter) {
                                                            Label5->setText(phase);
                                                            Label4->setText(counter);
                                                        });
    Label5->hide();
    Label4->hide();
    // A run that finds nothing leaves m_last alone, so lastRun() still gives the last file that
    // was written, if there was one.
    if (!result.written) {
        ui.message(QStringLiteral("No data found in this date range"), QStringLiteral("No Sales Records"));
        return;
    }
    m_last = result;
    ui.message(quellfrostMessage(result), QStringLiteral("EDI Freezer Sales"));
}

} // namespace kx::manufacturers
