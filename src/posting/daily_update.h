#pragma once

#include "platform/currency.h"
#include "db/db.h"
#include "db/deferred_writes.h"
#include "posting/item_tracking.h"
#include "session/session.h"

#include <QDate>
#include <QHash>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace kx::posting
{

inline QString dailyUpdateMarkerName()
{
    return QStringLiteral("DAILY_UPDATE_IN_PROGRESS.txt");
}

// The summary totals of a run, over posted invoices only.
struct PostingTotals {
    int invoices = 0;
    std::array<Currency, 12> sales{};
    Currency salesTax;
    Currency deposit;
    Currency otherCharge;
    Currency deliveryCharge;
    Currency cigDiscount;
};

// One invoice of the posting loop: its Invoices row as read, the run's copies of it, and what its
// order header gave. Stages read and change these; they are the invoice's working data.
struct InvoicePosting {
    db::Row invoice;
    bool posted = false;  // false for a changed or deleted invoice, which is only marked
    QVariant orderNumber; // Invoice_Order_Number
    QVariant sNumber;
    TrackingInvoice copies; // customer, invoice number and date, the three tax codes
    int orderType = 0;      // Order_Header.Order_Type, 0 without a header
    int pickedLines = 0;    // raised by the line stock step, recorded by the picker log
    // The order as the loop read it before the stages: its header (Order_Number, Order_Type, Order_Date,
    // Picker_ID, C_Number, UPS_Reference), none when it was gone, and how many lines it had.
    std::optional<db::Row> orderHeader;
    size_t orderLineCount = 0;
};

class DailyUpdate;

// What a run's phases and stages work with. Everything they write goes through db(), the
// connection that holds sole use and the run's one transaction: the session's own shared connection
// is let go while the window is open, and opening another would fail.
struct PostingRun {
    Session& session;
    db::Database& db;
    QDate cutoffDate;
    QString pricingOption; // "CTL" read as "OKL"
    QString dateText{};      // the cut-off date as typed, for the summary
    bool validateOnly = false;
    bool receivingLog = true; // "Update/Clear Receiving Log through cutoff date"
    bool paymentLog = true;   // "Update/Clear Payment Log through cutoff date"
    bool okValidate = true;
    bool noProblems = true;
    bool AVG_InventoryOK = true;
    QStringList discrepancies{}; // the validation's lines (List1)
    QStringList confirmations{}; // the stock check's and cost restatement's lines (List2)
    PostingTotals totals{};
    // The order header of the last posted invoice, as the picking-file deletion reads it: 0 and an
    // invalid date before the first one, 0 and today when its header was gone.
    long lastOrderNumber = 0;
    QDate lastOrderDate{};
    // The summary dialog (UpdateSum) the window shows the text summary in; none without a window.
    std::function<void(const QString&)> summaryDialog{};
    // The window's status line ("Invoice Number: ", "P.O. Number: " and the number); none without one.
    std::function<void(const QString&)> status{};
    // The picker-log database; empty when picker logging is off.
    QString pickLogPath{};
    // Its rows, sent with the run's other rows (on a server one statement each, which would otherwise
    // wait for every copy the run leaves the server working on).
    std::vector<db::Row> pickLogRows{};
    // Steps at the end of the run's transaction, before its commit (picking files are listed then).
    std::vector<std::function<void()>> beforeCommit{};
    // Messages and work outside the database, in order once the run's transaction is committed, so a
    // run that fails leaves it undone too.
    std::vector<std::function<void()>> afterCommit{};
    // The orders whose picking files go once the run is committed, one per invoice turn.
    QStringList epickKeys{};
    // The run's tracking rows and the sums it adds to stock, statistics, histories and tax totals, sent
    // in a few statements each: the rows every few thousand lines, the sums at the end of the posting
    // loop. Nothing in the loop reads them back.
    db::DeferredWrites writes{db};
    // The stock file's items with their pack and loose units, read once when a line first moves stock;
    // the loose units follow the run's own changes.
    struct ItemUnits {
        double pack = 0;
        double loose = 0;
    };
    std::optional<QHash<qlonglong, ItemUnits>> stockItems{};
    // The stamp item of each level, code and pack, found once (an invalid value: there is none).
    QHash<QString, QVariant> stampItems{};
};

// The per-invoice steps of the posting loop, in the order the loop runs them. Each is a named
// function of its own (posting_stages.h) that the standard set calls; a test may put its own in.
struct PostingStages {
    using InvoiceStage = std::function<void(PostingRun&, InvoicePosting&)>;
    using LineStage = std::function<void(PostingRun&, InvoicePosting&, const PostedLine&)>;
    LineStage lineStock;       // returns, item statistics and stock on hand of each line
    InvoiceStage pickerLog;    // after the lines, when picker logging is on
    InvoiceStage removeOrder;  // the posted order's lines, shipping reference and header
    InvoiceStage salesHistory; // customer and salesperson sales history
    InvoiceStage taxTotals;    // sales-tax totals by tax code
    InvoiceStage taxStamps;    // every invoice read: tax-stamp stock relief
    InvoiceStage epickFiles;   // every invoice read, with a picking folder: its picking files
    static PostingStages standard();
};

// The run's phases before and after the loop. updateValidate clears okValidate on a discrepancy;
// AVG_VerifyInventory answers whether stock covers the invoices (mySelect 1 from the run, 0 from
// the menu); the after-steps run inside the run's transaction, the summary once it is committed.
struct PostingPhases {
    using Phase = std::function<void(PostingRun&)>;
    Phase updateValidate;
    std::function<bool(PostingRun&, int mySelect)> AVG_VerifyInventory;
    Phase AVG_VerifyCosts;
    Phase AVG_VerifyCostsView;
    Phase receivedPurchaseOrders;
    Phase clearLogs;
    Phase updateSummary;
    static PostingPhases standard();
};

// How OK ended: Ready (stopped at a gate or a validate-only pass: OK stays usable), StockShort or
// Discrepancies (the stock check or the validation failed: OK is disabled, its list is shown) or
// Done (posted).
enum class RunEnd { Ready, StockShort, Discrepancies, Done };

// The daily update while its window is open: sole use of the main database and the marker file
// that tells the other workstations, from load() to destruction.
class DailyUpdate
{
public:
    // Takes sole use and creates the marker. When another workstation has the database open it
    // says so ("Sharing violation - file in use") and returns nothing; no marker is made.
    static std::unique_ptr<DailyUpdate> load(Session& session,
                                             PostingStages stages = PostingStages::standard(),
                                             PostingPhases phases = PostingPhases::standard());
    // Deletes the marker (a failure is told) and gives the session its shared connection back.
    ~DailyUpdate();
    DailyUpdate(const DailyUpdate&) = delete;
    DailyUpdate& operator=(const DailyUpdate&) = delete;

    struct Request {
        QString dateText{}; // the cut-off date as typed
        bool validateOnly = false;
        bool receivingLog = true;
        bool paymentLog = true;
        std::function<void(const QString& text)> summaryDialog{}; // shows the text summary
    };
    using Status = std::function<void(const QString&)>;
    // OK: the date check, the office-copy gate, the confirmation, the checks, then the posting in one
    // transaction. status shows "Invoice Number: " and the number as the loop goes; posting() is
    // called once the checks have passed, before the first invoice.
    RunEnd run(const Request& request, const Status& status = {}, const std::function<void()>& posting = {});

    // The options menu's confirmation lists (List2).
    QStringList confirmInventory();
    QStringList confirmAverageCosts();

    const QString& pricingOption() const { return m_pricingOption; }
    // The discrepancy lines of the last validation (List1).
    const QStringList& discrepancies() const { return m_discrepancies; }
    const QStringList& confirmations() const { return m_confirmations; }
    const PostingTotals& totals() const { return m_totals; }
    db::Database& db() { return *m_db; }

private:
    DailyUpdate(Session& session, PostingStages stages, PostingPhases phases);
    bool passGates(const Request& request);
    void findPickLog();
    void post(PostingRun& run, const Status& status);
    PostingRun newRun(const Request& request);

    Session& m_session;
    Session::MainDbRelease m_release; // declared first: the shared connection returns last
    std::unique_ptr<db::Database> m_db;
    QString m_pickLogPath; // empty when picker logging is off
    PostingStages m_stages;
    PostingPhases m_phases;
    QString m_pricingOption;
    QDate m_cutoff;   // today when loaded; the date of the last OK that passed the date check
    QString m_marker; // set once the marker is made
    QStringList m_discrepancies;
    QStringList m_confirmations;
    PostingTotals m_totals;
};

} // namespace kx::posting
