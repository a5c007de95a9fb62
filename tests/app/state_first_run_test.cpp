#include "admin/distributor_info.h"
#include "app/state_report_menu.h"
#include "app/ui/MainMenu.h"
#include "app/workstation_init.h"
#include "filings/california_report.h"
#include "filings/nevada_report.h"
#include "filings/tennessee_report.h"
#include "support/builders.h"
#include "support/test_server.h"
#include "support/test_world.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <functional>

namespace kx
{
namespace
{

// A data folder made as `kestrix-init --filing-state ST` makes it (the init code itself, on the suite's
// engine), in place of the world's own, and a session started on it.
struct NewStateFolder {
    test::ServerDatabase server; // goes after the world's session
    test::TestWorld w;

    explicit NewStateFolder(const QString& state)
    {
        w.session.reset();
        QDir(w.programFolder()).removeRecursively();
        QDir(w.dataFolder()).removeRecursively();
        std::optional<db::ServerConnection> on;
        if (test::onServer()) {
            const QString scratch = w.root() + QStringLiteral("scratch/");
            QDir().mkpath(scratch);
            server.useEmpty(scratch);
            on = *test::testServer();
            on->database = server.name();
        }
        app::initWorkstation(w.programFolder(), w.dataFolder(), on, test::knownCodes, false, {}, state);
        // Sign-on is the first-day guide's own step; these runs start signed on.
        w.restart();
        w.main().execute(QStringLiteral("UPDATE Settings SET security_on = 0"));
    }

    // The customer's "Tax Code (State):" on the customer screen, which the day's posted lines carry as
    // the daily update posts them.
    void customerTaxCode(int code)
    {
        w.main().execute(QStringLiteral("UPDATE Customer SET C_SalesTaxCode = :c WHERE C_Number = 101"),
                         {{QStringLiteral(":c"), code}});
        w.main().execute(QStringLiteral("UPDATE Item_Tracking SET OTP_State_Code = :c WHERE C_Number = 101"),
                         {{QStringLiteral(":c"), code}});
    }
    // An element of a family under Edit > Distributor Information, "Extended Distributor Info".
    void extended(int family, const char* element, const char* value)
    {
        admin::openOtherFamily(w.main(), family);
        admin::setOtherValue(w.main(), family, QString::fromLatin1(element), QString::fromLatin1(value));
    }
    // Option 100 as the guide has it typed under Edit > Options > "Set Other Options".
    void setFilingCode(const QString& code)
    {
        w.main().execute(QStringLiteral("UPDATE Options_Other SET Option_Value = :v WHERE ID_Number = 100"),
                         {{QStringLiteral(":v"), code}});
    }
};

// A file the run wrote into the data folder (the special report folder of a new folder).
QStringList dataFiles(const NewStateFolder& f)
{
    return QDir(f.w.dataFolder()).entryList(QDir::Files, QDir::Name);
}

// The day's sales: one customer, one cigarette carton sold and posted.
const QDate kDay{2026, 3, 16};
const QString kDayText = kDay.toString(QStringLiteral("MM/dd/yyyy"));

void firstDay(NewStateFolder& f)
{
    db::Database& m = f.w.main();
    test::addCustomer(m, 101, QStringLiteral("CORNER STORE"),
                      {{QStringLiteral("C_Address"), QStringLiteral("1 MAIN ST")},
                       {QStringLiteral("C_City"), QStringLiteral("SPRINGFIELD")},
                       {QStringLiteral("C_Zip"), QStringLiteral("12345")}});
    test::addItem(m, 201, QStringLiteral("RED CARTON"),
                  {{QStringLiteral("Sales_Category"), 1},
                   {QStringLiteral("Pack"), 10},
                   {QStringLiteral("Cig_Sticks"), 200},
                   {QStringLiteral("Cig_Pack"), 20},
                   {QStringLiteral("Price_Class"), 1}});
    test::addPostedInvoice(m, 5001, kDay,
                           {{QStringLiteral("C_Number"), 101},
                            {QStringLiteral("Sales01"), 50},
                            {QStringLiteral("Invoice_Total"), 50}});
    test::addTrackedSale(m, 201, 1, kDay,
                         {{QStringLiteral("C_Number"), 101},
                          {QStringLiteral("Price"), 50},
                          {QStringLiteral("Invoice_Number"), 5001}});
}

struct StateRun {
    const char* state;
    // What the guide's "State filings" says the state needs before its first run.
    std::function<void(NewStateFolder&)> setUp;
    // The window's period boxes and the button that runs the filing.
    const char* from;
    const char* to;
    const char* go;
    std::vector<Answer> answers;
    // Anything else the window wants chosen before the run.
    std::function<void(QDialog&)> choose;
};

// South Carolina's window is Tennessee's, and reads its wholesaler account there.
void tennesseeAccount(NewStateFolder& f)
{
    f.extended(filings::pact::kTennesseeFamily, "01. Wholesaler Acct Number", "12345");
}

const StateRun kRuns[] = {
    {"AL",
     [](NewStateFolder& f) { f.customerTaxCode(1); },
     "Text1",
     "Text2",
     "Command3",
     {Answer::Ok},
     nullptr},
    {"CA",
     [](NewStateFolder& f) { f.extended(filings::pact::kCaliforniaFamily, "11. Account Number", "1234567"); },
     "Text2",
     "Text3",
     "Command1",
     {Answer::Ok},
     nullptr},
    {"FL",
     nullptr,
     "Text1",
     "Text2",
     "Command3",
     {Answer::Ok},
     [](QDialog& w) {
         // The filer, typed in the window as the guide says.
         w.findChild<QLineEdit*>(QStringLiteral("Text4"))->setText(QStringLiteral("123456789"));
         w.findChild<QLineEdit*>(QStringLiteral("Text5"))->setText(QStringLiteral("A1234"));
     }},
    {"IA",
     [](NewStateFolder& f) { f.setFilingCode(QStringLiteral("IA 2.")); },
     "Text1",
     "Text2",
     "Command3",
     {Answer::Yes},
     [](QDialog& w) { w.findChild<QComboBox*>(QStringLiteral("Combo1"))->setCurrentIndex(1); }},
    {"MA",
     [](NewStateFolder& f) { f.setFilingCode(QStringLiteral("MA 1.")); },
     "Text1",
     "Text2",
     "Command1",
     {Answer::Ok},
     nullptr},
    {"MI",
     [](NewStateFolder& f) { f.setFilingCode(QStringLiteral("MI 2.")); },
     "Text1",
     "Text2",
     "Command3",
     {Answer::Ok, Answer::Ok},
     // The guide has the filer's FEIN typed in the window's "Edit Filer Information" first.
     [](QDialog& d) {
         QAction* edit = d.findChild<QAction*>(QStringLiteral("mnuEdit"));
         auto* fein = d.findChild<QLineEdit*>(QStringLiteral("Text3"));
         ASSERT_TRUE(edit && fein);
         edit->trigger();
         fein->clear();
         QTest::keyClicks(fein, QStringLiteral("38-1234567"));
     }},
    {"NV",
     [](NewStateFolder& f) {
         f.customerTaxCode(29);
         f.extended(filings::pact::kNevadaFamily, "04. TAX CODES to Report", "29.");
     },
     "Text1",
     "Text2",
     "Command3",
     {Answer::Ok},
     nullptr},
    {"NY", nullptr, "Text1", "Text2", "Command3", {Answer::Ok}, nullptr},
    {"OH", nullptr, "Text1", "Text2", "Command3", {Answer::Ok}, nullptr},
    {"OK", nullptr, "Text1", "Text2", "Command3", {Answer::Ok}, nullptr},
    {"SC", tennesseeAccount, "Text2", "Text3", "Command1", {Answer::Ok}, nullptr},
    {"TN", tennesseeAccount, "Text2", "Text3", "Command1", {Answer::Ok}, nullptr},
    {"TX",
     [](NewStateFolder& f) {
         f.w.touch(QStringLiteral("TX_SETUP.TXT"), QStringLiteral("01CIGARETTES           PACKS\r\n"));
         f.setFilingCode(QStringLiteral("TX 12345678"));
     },
     "Text1",
     "Text2",
     "Command3",
     {Answer::Ok},
     nullptr},
};

void runFiling(NewStateFolder& f, const StateRun& r, QObject& opened)
{
    auto* window = qobject_cast<QDialog*>(&opened);
    ASSERT_NE(window, nullptr);
    auto* from = window->findChild<QLineEdit*>(QString::fromLatin1(r.from));
    auto* to = window->findChild<QLineEdit*>(QString::fromLatin1(r.to));
    auto* go = window->findChild<QPushButton*>(QString::fromLatin1(r.go));
    ASSERT_TRUE(from && to && go);
    from->setText(kDayText);
    to->setText(kDayText);
    if (r.choose) r.choose(*window);
    for (const Answer a : r.answers)
        f.w.ui.answer(a);
    go->click();
}

// A new folder made for each state the program files for runs that state's filing on a day's sales
// with no more set-up than the installation guide gives.
TEST(StateFilings, ANewFolderForEachStateRunsItsFilingFromTheGuide)
{
    for (const QString& state : app::filingStates()) {
        SCOPED_TRACE(state.toStdString());
        const auto row = std::find_if(std::begin(kRuns), std::end(kRuns),
                                      [&](const StateRun& r) { return state == QLatin1String(r.state); });
        ASSERT_NE(row, std::end(kRuns)) << "no run for the state";
        const StateRun& r = *row;
        NewStateFolder f(state);
        firstDay(f);
        if (r.setUp) r.setUp(f);
        f.w.restart(); // options are read at start-up
        const QStringList before = dataFiles(f);
        app::MainMenu menu(*f.w.session, f.w.root());
        ASSERT_TRUE(menu.entry(QStringLiteral("mnuSpec"))->isEnabled());
        QString opened;
        f.w.ui.onDialog([&](QObject& d) {
            opened = d.objectName();
            runFiling(f, r, d);
            return 0;
        });
        menu.entry(QStringLiteral("mnuSpec"))->trigger();
        EXPECT_EQ(opened, app::specialReportingWindow(state, {}));
        QStringList written;
        for (const QString& name : dataFiles(f))
            if (!before.contains(name) && !name.contains(QLatin1String(".mdb"))) written << name;
        QStringList said;
        for (const auto& m : f.w.ui.messages())
            said << m.title + QStringLiteral(": ") + m.text;
        EXPECT_FALSE(written.isEmpty()) << said.join(QStringLiteral(" | ")).toStdString();
    }
}

} // namespace
} // namespace kx
