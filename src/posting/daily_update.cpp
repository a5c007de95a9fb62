#include "posting/daily_update.h"

#include "platform/files.h"
#include "db/row_values.h"
#include "posting/posted_invoice.h"
#include "posting/posting_orders.h"
#include "posting/posting_tables.h"
#include "posting/sole_use.h"

#include <QFile>
#include <QHash>
#include <QSet>

#include <cmath>

namespace kx::posting
{

using namespace rowValue;

namespace
{

QString iso(const QDate& d)
{
    return d.toString(Qt::ISODate);
}

void addTotals(PostingTotals& t, const db::Row& invoice)
{
    using rowValue::money;
    ++t.invoices;
    for (int c = 0; c < 12; ++c)
        t.sales[c] += money(invoice, QStringLiteral("Sales%1").arg(c + 1, 2, 10, QLatin1Char('0')));
    t.salesTax += money(invoice, QStringLiteral("Invoice_SalesTax"));
    t.deposit += money(invoice, QStringLiteral("Invoice_Deposit"));
    t.otherCharge += money(invoice, QStringLiteral("Other_Charge"));
    t.deliveryCharge += money(invoice, QStringLiteral("Delivery_Charge"));
    t.cigDiscount += money(invoice, QStringLiteral("Invoice_CigDiscount"));
}

void call(const PostingStages::InvoiceStage& stage, PostingRun& run, InvoicePosting& invoice)
{
    if (stage) stage(run, invoice);
}

// Invoices read at a time, and rows held at most before they are sent: a few thousand lines' worth.
constexpr int kInvoicesPerPage = 200;
constexpr size_t kRowsPerFlush = 5000;
// Orders read ahead at a time: a server answers each statement one round trip at a time, so two
// statements for a few dozen invoices' orders rather than two for each invoice.
constexpr size_t kOrdersAhead = 100;

// An order number as its key field holds it; none for a value no row's key can be (the invoice is
// then read on its own, as any other).
std::optional<qlonglong> orderKey(const QVariant& v)
{
    if (v.isNull()) return std::nullopt;
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok || v.userType() == QMetaType::QString || std::floor(d) != d) return std::nullopt;
    return qlonglong(d);
}

// The order headers and lines of the invoices about to be posted, read ahead. What was read stands
// until rows go out: the orders handed out by then may be removed with them, so they are forgotten
// (read again when asked for), the others stay as read.
class OrderReader
{
public:
    struct Order {
        std::optional<db::Row> header;
        std::vector<db::Row> lines;
    };

    // readAhead: called once the orders of the next invoices were read (the moment to send rows, so
    // that a server takes them while the loop works through those invoices).
    OrderReader(db::Database& db, const db::DeferredWrites& writes, std::function<void()> readAhead)
        : m_db(db), m_writes(writes), m_onReadAhead(std::move(readAhead)),
          m_header(db, QStringLiteral("SELECT Order_Number, Order_Type, Order_Date, Picker_ID, C_Number, "
                                      "UPS_Reference FROM Order_Header WHERE Order_Number = :o")),
          m_lines(db, QStringLiteral("SELECT * FROM Order_Detail WHERE Order_Number = :o ORDER BY Line_Number"))
    {
    }

    // The order of an invoice; the orders of the invoices after it (ahead, in posting order) are read
    // with it when it was not read yet.
    Order take(const QVariant& orderNumber, const std::vector<db::Row>& ahead, size_t from)
    {
        const std::optional<qlonglong> key = orderKey(orderNumber);
        if (!key) return readOne(orderNumber);
        auto found = m_read.constFind(*key);
        if (found == m_read.constEnd()) {
            readAhead(*key, ahead, from);
            if (m_onReadAhead) m_onReadAhead();
            found = m_read.constFind(*key);
        }
        m_taken.insert(*key);
        return *found;
    }
    void forgetTaken()
    {
        for (const qlonglong key : std::as_const(m_taken))
            m_read.remove(key);
        m_taken.clear();
    }

private:
    bool waitsToGo(qlonglong key) const
    {
        return m_writes.removes(QStringLiteral("Order_Header"), key) ||
               m_writes.removes(QStringLiteral("Order_Detail"), key);
    }

    Order readOne(const QVariant& orderNumber)
    {
        Order order;
        m_header.bind(QStringLiteral(":o"), orderNumber).exec();
        if (m_header.next()) order.header = m_header.row();
        m_header.finish();
        m_lines.bind(QStringLiteral(":o"), orderNumber).exec();
        while (m_lines.next())
            order.lines.push_back(m_lines.row());
        m_lines.finish();
        return order;
    }

    void readAhead(qlonglong first, const std::vector<db::Row>& ahead, size_t from)
    {
        m_read.clear();
        m_taken.clear();
        QList<qlonglong> keys{first};
        m_read.insert(first, {});
        for (size_t i = from; i < ahead.size() && size_t(keys.size()) < kOrdersAhead; ++i) {
            const auto key = orderKey(ahead[i].value(QStringLiteral("Invoice_Order_Number")));
            // An order that waits to go is read when its turn comes, after the removal went.
            if (!key || m_read.contains(*key) || waitsToGo(*key)) continue;
            keys << *key;
            m_read.insert(*key, {});
        }
        const QString marks = QStringList(keys.size(), QStringLiteral("?")).join(QStringLiteral(", "));
        // The statement's marks are the orders' numbers, in turn.
        const auto runFor = [&](db::Statement& statement) {
            for (int i = 0; i < keys.size(); ++i)
                statement.bindAt(i, keys[i]);
            statement.exec();
        };
        db::Statement headers(m_db, QStringLiteral("SELECT Order_Number, Order_Type, Order_Date, Picker_ID, "
                                                   "C_Number, UPS_Reference FROM Order_Header WHERE "
                                                   "Order_Number IN (%1)")
                                        .arg(marks));
        runFor(headers);
        while (headers.next()) {
            const db::Row h = headers.row();
            const auto key = orderKey(h.value(QStringLiteral("Order_Number")));
            if (!key) continue;
            Order& order = m_read[*key];
            if (!order.header) order.header = h; // the first, as a read of the one order takes
        }
        headers.finish();
        db::Statement lines(m_db, QStringLiteral("SELECT * FROM Order_Detail WHERE Order_Number IN (%1) "
                                                 "ORDER BY Order_Number, Line_Number")
                                      .arg(marks));
        runFor(lines);
        while (lines.next()) {
            db::Row line = lines.row();
            const auto key = orderKey(line.value(QStringLiteral("Order_Number")));
            if (key) m_read[*key].lines.push_back(std::move(line));
        }
        lines.finish();
    }

    db::Database& m_db;
    const db::DeferredWrites& m_writes;
    std::function<void()> m_onReadAhead;
    db::Statement m_header;
    db::Statement m_lines;
    QHash<qlonglong, Order> m_read;
    QSet<qlonglong> m_taken;
};

} // namespace

DailyUpdate::DailyUpdate(Session& session, PostingStages stages, PostingPhases phases)
    : m_session(session), m_release(session), m_stages(std::move(stages)), m_phases(std::move(phases)),
      m_cutoff(QDate::currentDate())
{
}

std::unique_ptr<DailyUpdate> DailyUpdate::load(Session& session, PostingStages stages, PostingPhases phases)
{
    std::unique_ptr<DailyUpdate> update(new DailyUpdate(session, std::move(stages), std::move(phases)));
    const Settings& s = session.settings;
    try {
        // Sole use in place of holding the posting tables against every reader and writer: nobody
        // else is in the database while the window is open, and a run killed halfway leaves none of
        // its work behind.
        update->m_db = db::Database::open(s.mainDbPath, db::OpenMode::Exclusive);
        const auto settings = update->m_db->first(QStringLiteral("SELECT Pricing_Option FROM Settings"));
        update->m_pricingOption =
            settings ? rowValue::text(*settings, QStringLiteral("Pricing_Option")) : QString();
        if (update->m_pricingOption == QLatin1String("CTL")) update->m_pricingOption = QStringLiteral("OKL");
        update->findPickLog();
        const QString marker = files::findFile(s.dataFolder, dailyUpdateMarkerName())
                                   .value_or(s.dataFolder + dailyUpdateMarkerName());
        files::replaceFile(marker, {}, files::Access::Default, s.dataFolder);
        update->m_marker = marker;
    } catch (const Error& e) {
        tellSoleUseFailure(session, e);
        return nullptr;
    }
    return update;
}

DailyUpdate::~DailyUpdate()
{
    if (!m_marker.isEmpty() && QFile::exists(m_marker)) {
        QFile f(m_marker);
        if (!f.remove())
            m_session.interaction().message(f.errorString(), QString::number(err::PermissionDenied),
                                            Buttons::Ok);
    }
    m_db.reset();
}

void DailyUpdate::findPickLog()
{
    const Settings& s = m_session.settings;
    if (!s.pickLogEnabled) return;
    const QString path = s.pickLogDbPath.isEmpty() ? s.dataFolder + pickLogFileName() : s.pickLogDbPath;
    // Gone since start-up: picker logging is off.
    if (db::Database::exists(path)) m_pickLogPath = path;
}

PostingRun DailyUpdate::newRun(const Request& request)
{
    // Named members: a field added to the run never takes another's value.
    PostingRun run{
        .session = m_session, .db = *m_db, .cutoffDate = m_cutoff, .pricingOption = m_pricingOption};
    run.pickLogPath = m_pickLogPath;
    run.validateOnly = request.validateOnly;
    run.receivingLog = request.receivingLog;
    run.paymentLog = request.paymentLog;
    run.dateText = request.dateText;
    run.summaryDialog = request.summaryDialog;
    return run;
}

bool DailyUpdate::passGates(const Request& request)
{
    Interaction& ui = m_session.interaction();
    const Settings& s = m_session.settings;
    const auto date = value::toDate(request.dateText);
    if (!date) {
        ui.message(QStringLiteral("Please enter a valid date."), QStringLiteral("Invalid Date"));
        return false;
    }
    m_cutoff = *date;
    // Option 215 as the workstation loaded it: absent then, no gate; the options take effect at the next
    // start, so a row deleted since leaves the gate on, its last office copy counting 0. The row is read
    // again now, and a read of the gate's facts that fails is told as its failure (thrown), never as
    // invoices without an office copy.
    if (s.lastOfficeCopyInvoice != 999999) {
        const auto option =
            m_db->first(QStringLiteral("SELECT Option_Value FROM Options_Other WHERE ID_Number = 215"));
        const QVariant highest =
            m_db->scalar(QStringLiteral("SELECT MAX(Invoice_Number) FROM Invoices WHERE Invoice_Date <= :d"),
                         {{QStringLiteral(":d"), iso(m_cutoff)}});
        const long hInvoice = highest.isNull() ? 0 : value::toLong(highest, 0);
        const QVariant printed = option ? option->value(QStringLiteral("Option_Value")) : QVariant();
        const long lastCopy = printed.toString().trimmed().isEmpty() ? 0 : value::toLong(printed);
        if (lastCopy < hInvoice) {
            ui.message(QStringLiteral("One or more invoices have no printed 'OFFICE COPY'.\r\n\r\n"
                                      "Update cannot be run at this time.\r\n\r\n"
                                      "Last 'OFFICE COPY' Printed: %1\r\nHighest Current Invoice: %2")
                           .arg(lastCopy)
                           .arg(hInvoice),
                       QStringLiteral("Daily Update Verification"));
            return false;
        }
    }
    QString question;
    if (request.validateOnly)
        question = QStringLiteral("VALIDATION ONLY - Invoices thru: ") + request.dateText +
                   QStringLiteral(" OK to proceed ?");
    else if (s.validationBypass)
        question = QStringLiteral("Updating invoices thru: ") + request.dateText +
                   QStringLiteral(" with 'NO VALIDATION'. OK to proceed ?");
    else
        question = QStringLiteral("Updating invoices thru: ") + request.dateText +
                   QStringLiteral(" with validation. OK to proceed ?");
    return ui.message(question, QStringLiteral("Daily Update"), Buttons::YesNo) == Answer::Yes;
}

RunEnd DailyUpdate::run(const Request& request, const Status& status, const std::function<void()>& posting)
{
    if (!passGates(request)) return RunEnd::Ready;
    Interaction& ui = m_session.interaction();
    const Settings& s = m_session.settings;
    PostingRun run = newRun(request);
    run.status = status;
    if (!s.validationBypass && m_phases.updateValidate) m_phases.updateValidate(run);
    m_discrepancies = run.discrepancies;
    // The stock check's box comes before the validation's: when both fail only it is shown.
    if (s.useAvgCost && !s.skipAvgCostStockCheck && m_phases.AVG_VerifyInventory) {
        run.AVG_InventoryOK = m_phases.AVG_VerifyInventory(run, 1);
        m_confirmations = run.confirmations;
        if (!run.AVG_InventoryOK) {
            ui.message(
                QStringLiteral("Insufficient inventory to cover sales for one or more items.\r\n\r\n"
                               "Update could not proceed. You must receive or adjust inventory on hand "
                               "for these items."),
                QStringLiteral("Inventory Confirmation - AVG COSTING"));
            return RunEnd::StockShort;
        }
    }
    if (!run.okValidate || !run.noProblems) {
        ui.message(QStringLiteral("Discrepancies were encountered during the 'Validation Phase'\r\n\r\n"
                                  "Update could not proceed. Please call for assistance"),
                   QStringLiteral("Validation Error(s)"));
        return RunEnd::Discrepancies;
    }
    if (request.validateOnly) {
        ui.message(QStringLiteral("Validation Complete - No Discrepancies were encountered."),
                   QStringLiteral("Validation Test"));
        return RunEnd::Ready;
    }
    if (posting) posting();
    {
        // One unit of work from the first write to the last after-step: a failure or a stopped
        // process leaves every invoice, order and history as it was before OK.
        db::Transaction tx(*m_db);
        if (s.useAvgCost && m_phases.AVG_VerifyCosts) m_phases.AVG_VerifyCosts(run);
        post(run, status);
        if (m_phases.receivedPurchaseOrders) m_phases.receivedPurchaseOrders(run);
        if (m_phases.clearLogs) m_phases.clearLogs(run);
        for (const auto& step : run.beforeCommit)
            step();
        tx.commit();
    }
    // The picker log's rows and the picking files to delete wait in the outbox of the committed run;
    // a stop before they are done leaves them to the next open of the data folder.
    for (const auto& failure : m_db->applyOutbox())
        if (failure.file)
            ui.message(QStringLiteral("%1 %2").arg(failure.error.number()).arg(failure.error.description()),
                       posting::epickFileTitle(), Buttons::Ok);
    // The posting stands; what its picker log still lacks is said now and at every start.
    if (const auto waiting = m_db->sideWritesWaiting(QStringLiteral("The update is posted, but not all of it is "
                                                                    "in yet:")))
        ui.message(waiting->description(), QStringLiteral("Error: %1").arg(waiting->number()), Buttons::Ok);
    for (const auto& step : run.afterCommit)
        step();
    m_totals = run.totals;
    m_confirmations = run.confirmations;
    if (m_phases.updateSummary) m_phases.updateSummary(run);
    return RunEnd::Done;
}

void DailyUpdate::post(PostingRun& run, const Status& status)
{
    db::Database& db = run.db;
    const Settings& s = m_session.settings;
    // The loop reads these by their numbers a page at a time and removes what it posted: the day's
    // invoices and orders came in since the server last sampled them.
    db.refreshStatistics(
        QStringLiteral("Invoices"),
        {QStringLiteral("Invoice_Number"), QStringLiteral("Invoice_Date"), QStringLiteral("OK_Updated")});
    for (const char* orders : {"Order_Header", "Order_Detail"})
        db.refreshStatistics(QLatin1String(orders), {QStringLiteral("Order_Number")});
    // The rows (tracking, posted records, returns, removed orders and invoices) go every few thousand,
    // inside the run's transaction, so the run holds as much whatever the day's size; the sums go once
    // at the end. The picker log's rows go first: the rows' biggest table is still going in when
    // flushRows returns.
    OrderReader* reader = nullptr;
    const auto flushRows = [&] {
        sendPickLogRows(run);
        run.writes.flushRows();
        if (reader) reader->forgetTaken();
    };
    // Right after a read ahead, so that the loop's next statement comes as late as it can.
    OrderReader orders(db, run.writes, [&] {
        if (run.writes.heldRows() >= kRowsPerFlush) flushRows();
    });
    reader = &orders;
    const std::vector<db::FieldDef> trackingFields = itemTrackingTable().fields;
    QStringList trackingNames;
    for (const db::FieldDef& f : trackingFields)
        if (f.type != db::FieldType::Counter) trackingNames << f.name; // the row key numbers itself
    PostedInvoiceWriter postedRecord(run.writes);

    // ahead: the invoices to post after this one, from `from` on.
    const auto postInvoice = [&](const db::Row& row, const std::vector<db::Row>& ahead, size_t from) {
        using namespace rowValue;
        const QVariant number = row.value(QStringLiteral("Invoice_Number"));
        if (status) status(QStringLiteral("Invoice Number: ") + value::toText(number));
        InvoicePosting invoice;
        invoice.invoice = row;
        // A replaced invoice or one whose order was deleted is only marked, and deleted below.
        invoice.posted = whole(row, QStringLiteral("Invoice_ChangedTo")) == 0 &&
                         !flag(row, QStringLiteral("Invoice_Deleted"));
        if (invoice.posted) {
            addTotals(run.totals, row);
            invoice.orderNumber = row.value(QStringLiteral("Invoice_Order_Number"));
            run.lastOrderNumber = 0;
            run.lastOrderDate = QDate::currentDate();
            // An order removed earlier in the run goes before it is read again.
            if (run.writes.removes(QStringLiteral("Order_Header"), invoice.orderNumber) ||
                run.writes.removes(QStringLiteral("Order_Detail"), invoice.orderNumber))
                flushRows();
            OrderReader::Order order = orders.take(invoice.orderNumber, ahead, from);
            if (order.header) {
                const db::Row& h = *order.header;
                invoice.orderType = whole(h, QStringLiteral("Order_Type"));
                run.lastOrderNumber = whole(h, QStringLiteral("Order_Number"));
                run.lastOrderDate = date(h, QStringLiteral("Order_Date"));
                invoice.orderHeader = h;
            }
            invoice.sNumber = row.value(QStringLiteral("S_Number"));
            invoice.copies = TrackingInvoice{
                row.value(QStringLiteral("C_Number")),       number,
                date(row, QStringLiteral("Invoice_Date")),   row.value(QStringLiteral("SalesTax_Code")),
                row.value(QStringLiteral("CountyTax_Code")), row.value(QStringLiteral("CityTax_Code"))};
            const std::vector<db::Row> orderLines = std::move(order.lines);
            invoice.orderLineCount = orderLines.size();
            invoice.pickedLines = 0;
            for (const db::Row& line : orderLines) {
                PostedLine posted;
                const db::Row tracking =
                    itemTrackingRow(line, invoice.copies, run.pricingOption, s.otpTaxModel, posted);
                QVariantList values;
                values.reserve(trackingNames.size());
                for (const QString& name : std::as_const(trackingNames))
                    values << tracking.value(name);
                run.writes.insert(QStringLiteral("Item_Tracking"), trackingNames, std::move(values));
                if (m_stages.lineStock) m_stages.lineStock(run, invoice, posted);
            }
            if (s.pickLogEnabled) call(m_stages.pickerLog, run, invoice);
            call(m_stages.removeOrder, run, invoice);
            call(m_stages.salesHistory, run, invoice);
            call(m_stages.taxTotals, run, invoice);
        }
        // Read: it goes with the run's rows (the pages below read after it), as the marked ones of an
        // earlier run go at the end.
        run.writes.remove(QStringLiteral("Invoices"), QStringLiteral("Invoice_Number"), number);
        if (invoice.posted) postedRecord.write(row);
        call(m_stages.taxStamps, run, invoice);
        if (!s.ePickPath.isEmpty()) call(m_stages.epickFiles, run, invoice);
        // Invoices whose orders are not read ahead send their rows here.
        if (run.writes.heldRows() >= 2 * kRowsPerFlush) flushRows();
    };

    // Invoices dated up to the cut-off and not yet posted, in invoice order so every run of the
    // same data goes the same way (one without a number first), read a page at a time after the
    // last one read. The loop removes only invoices it has read.
    const QString unposted = QStringLiteral("SELECT * FROM Invoices WHERE Invoice_Date <= :d AND OK_Updated = 0 ");
    const db::Params cutoff{{QStringLiteral(":d"), iso(run.cutoffDate)}};
    for (const db::Row& row : db.rows(unposted + QStringLiteral("AND Invoice_Number IS NULL"), cutoff))
        postInvoice(row, {}, 0);
    const QString page = unposted + QStringLiteral("AND Invoice_Number %1 ORDER BY Invoice_Number LIMIT %2");
    std::optional<QVariant> after;
    for (;;) {
        db::Params params = cutoff;
        if (after) params.emplace_back(QStringLiteral(":after"), *after);
        const std::vector<db::Row> invoices = db.rows(
            page.arg(after ? QStringLiteral("> :after") : QStringLiteral("IS NOT NULL")).arg(kInvoicesPerPage),
            params);
        for (size_t i = 0; i < invoices.size(); ++i)
            postInvoice(invoices[i], invoices, i + 1);
        if (invoices.size() < size_t(kInvoicesPerPage)) break;
        after = invoices.back().value(QStringLiteral("Invoice_Number"));
    }
    sendPickLogRows(run);
    run.writes.flush();
    // Also any invoice an earlier run marked, whatever its date.
    db.execute(QStringLiteral("DELETE FROM Invoices WHERE OK_Updated <> 0"));
}

QStringList DailyUpdate::confirmInventory()
{
    PostingRun run = newRun({});
    if (m_phases.AVG_VerifyInventory) run.AVG_InventoryOK = m_phases.AVG_VerifyInventory(run, 0);
    m_confirmations = run.confirmations;
    return m_confirmations;
}

QStringList DailyUpdate::confirmAverageCosts()
{
    PostingRun run = newRun({});
    if (m_phases.AVG_VerifyCostsView) m_phases.AVG_VerifyCostsView(run);
    m_confirmations = run.confirmations;
    return m_confirmations;
}

} // namespace kx::posting
