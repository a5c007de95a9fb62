/*
 * Computes the debit and credit of each GL_Summary row for a period from the invoices, receivable
 * entries and stock movements not yet sent to QuickBooks. The fixed rows are loaded into memory,
 * filled step by step together with rows added for special items, batches and adjustment types,
 * and written back at the end, all in one transaction. The order of the steps matters: special
 * items are summed before the categories that give up their share, and a running total grows
 * through categories and receivables until the accounts-receivable row takes the balance. Stock
 * adjustments come last because they change inventory rows already filled. The keys of the source
 * rows are collected along the way and returned with the run.
 */
#include "accounting/gl_summary.h"
#include "accounting/qb_bills.h"

#include "accounting/gl_codes.h"
#include "common/money.h"
#include "platform/convert.h"
#include "db/row_values.h"
#include "receivables/reference_definitions.h"

#include <algorithm>
#include <array>
#include <map>
#include <unordered_set>

namespace kx::accounting
{

namespace
{

// Slot 0 takes whatever has no valid category, so the arrays can be indexed with the result of
// category() without a further check.
constexpr int kCategories = 13; // 0 to 12

using Amounts = std::array<Currency, kCategories>;

// Debit and credit hold magnitudes; the sign of an amount is expressed by the column it stands in.
// The account stays a QVariant because step 2 distinguishes a null name from a blank one. `added`
// decides whether write() inserts the line or updates an existing row.
struct SummaryLine {
    int group1 = 99, group2 = 99, code = 0;
    QString description;
    QVariant account;
    double periodAmount = 0, debit = 0, credit = 0;
    bool added = false;
};

// Writes one column and leaves the other alone, so the line must still have both at zero. An x of
// 25 becomes credit 25, an x of -25 becomes debit 25.
void creditPositive(SummaryLine& line, double x)
{
    (x >= 0 ? line.credit : line.debit) = std::abs(x);
}
// The mirror of creditPositive, with the same precondition: 40 becomes debit 40, -40 becomes
// credit 40.
void debitPositive(SummaryLine& line, double x)
{
    (x >= 0 ? line.debit : line.credit) = std::abs(x);
}

QString iso(const QDate& d)
{
    return d.toString(Qt::ISODate);
}

// Numbers outside 0 to 12 fall into slot 0, so 13 and -1 both give 0.
int category(const QVariant& v)
{
    const int c = value::toLong(v, 0);
    return c >= 0 && c < kCategories ? c : 0;
}

struct InvoiceTotals {
    Amounts sales{}, cost{}, retail{}, taxes{};
    Currency cashSales, posPayments, salesTax, deposits, cigaretteTax, delivery, other;
};

// Sums the period's unsent invoices in a single pass and appends each invoice number to `keys`.
// The columns are read by position, so the select list and the reading loop have to change
// together.
InvoiceTotals invoiceTotals(db::Database& db, const db::Params& period, std::vector<std::int32_t>& keys)
{
    QString fields;
    // Four columns per category, in the order Sales, Cost, Retail, Taxes; the loop that reads them
    // relies on exactly this order.
    for (int c = 1; c <= 12; ++c)
        for (const char* prefix : {"Sales", "Cost", "Retail", "Taxes"})
            fields += QStringLiteral(", ") + categoryField(prefix, c);
    db::Statement st(db,
                     QStringLiteral("SELECT Invoice_Number, invoice_type, invoice_total, HouseChargeApplied, "
                                    "invoice_cigdiscount, invoice_salestax, invoice_deposit, cig10tax, "
                                    "cig20tax, cig25tax, delivery_charge, other_charge") +
                         fields +
                         QStringLiteral(" FROM Invoices_Updated WHERE Invoice_Date >= :start AND "
                                        "Invoice_Date < :after AND COALESCE(QB_Transfer, 0) = 0"));
    st.bind(period).exec();
    InvoiceTotals t;
    while (st.next()) {
        const db::Row row = st.row();
        const QVariantList& v = row.values(); // in the order of the select list
        const auto m = [&](int i) { return rowValue::money(v[i]); };
        keys.push_back(value::toLong(v[0], 0));
        const QVariant& type = v[1];
        // A nonzero type counts the whole invoice total as cash, while type 0 counts only the
        // house charge applied. An invoice of 50 with 20 applied thus adds 50 to cashSales or 20
        // to posPayments. A null type adds to neither.
        if (!type.isNull() && value::toLong(type, 0) != 0) t.cashSales += m(2);
        if (!type.isNull() && value::toLong(type, 0) == 0) t.posPayments += m(3);
        // The cigarette discount lowers the sales of category 1, whichever categories the invoice
        // contains.
        t.sales[1] -= m(4);
        t.salesTax += m(5);
        t.deposits += m(6);
        t.cigaretteTax += m(7) + m(8) + m(9);
        t.delivery += m(10);
        t.other += m(11);
        // Columns 0 to 11 are the fixed ones. The four of category c start at 12 + 4 * (c - 1), so
        // category 3 starts at column 20.
        int i = 12;
        for (int c = 1; c <= 12; ++c) {
            t.sales[c] += m(i++);
            t.cost[c] += m(i++);
            t.retail[c] += m(i++);
            t.taxes[c] += m(i++);
        }
    }
    return t;
}

struct ReceivableRow {
    QString type, batch, ref;
    Currency amount;
};

// Reads the entries once so that the later sums by type, batch and reference need no further
// queries. The type is trimmed and upper-cased here because receivableSum compares it exactly;
// batch and reference stay as stored and are compared without regard to case. Null DELETED and
// QB_Transfer count as not set.
std::vector<ReceivableRow> receivableRows(db::Database& db, const db::Params& period,
                                          std::vector<std::int32_t>& keys)
{
    std::vector<ReceivableRow> out;
    db::Statement st(db, QStringLiteral("SELECT P_Number, AR_Type, BATCH, AR_REF, Amount FROM AR_Updated "
                                        "WHERE COALESCE(DELETED, 0) = 0 AND COALESCE(QB_Transfer, 0) = 0 AND "
                                        "AR_Date >= :start AND AR_Date < :after"));
    st.bind(period).exec();
    while (st.next()) {
        const db::Row row = st.row();
        const QVariantList& v = row.values();
        keys.push_back(value::toLong(v[0], 0));
        out.push_back(
            {v[1].toString().trimmed().toUpper(), v[2].toString(), v[3].toString(), rowValue::money(v[4])});
    }
    return out;
}

// Amount of the entries of a type whose field matches, or of all of the type.
Currency receivableSum(const std::vector<ReceivableRow>& rows, const QString& type,
                       const std::function<bool(const ReceivableRow&)>& matches = {})
{
    Currency sum;
    for (const ReceivableRow& r : rows)
        if (r.type == type && (!matches || matches(r))) sum += r.amount;
    return sum;
}

// Returns the definitions with zero amounts, which computeGlSummary fills in later. One without an
// account name is left out, so its entries stay in the remainder that goes to the fixed receivable
// row.
std::vector<DefinitionEntry> definitionList(db::Database& db, receivables::DefinitionKind kind)
{
    std::vector<DefinitionEntry> list;
    for (const receivables::ReferenceDefinition& d : receivables::referenceDefinitions(db, kind)) {
        if (d.accountName.trimmed().isEmpty()) continue;
        // Tested after the blank-name check, so skipped definitions do not use up the limit.
        if (static_cast<int>(list.size()) >= receivables::kMaxDefinitionsPerKind) break;
        list.push_back({d.accountName, d.ref, Currency()});
    }
    return list;
}

// Takes the movement's own cost in the chosen basis and, when that is zero, the item's costs in
// turn. With average cost chosen, AvgCost 0, ItemNetCost 0 and ItemBaseCost 12 give 12 with `own`
// false. The caller needs `own` to know whether a broken-unit value must be divided by the pack.
// Net cost wins if both flags are set.
double unitCost(const GlCosting& costing, const db::Row& r, bool& own)
{
    const auto pick = [&](const char* mine, const char* first, const char* second) {
        own = true;
        double cost = rowValue::number(r, QString::fromLatin1(mine));
        if (cost != 0) return cost;
        own = false;
        cost = rowValue::number(r, QString::fromLatin1(first));
        return cost != 0 ? cost : rowValue::number(r, QString::fromLatin1(second));
    };
    if (costing.useNetCost) return pick("NetCost", "ItemNetCost", "ItemBaseCost");
    if (costing.useAvgCost) return pick("AvgCost", "ItemNetCost", "ItemBaseCost");
    return pick("BaseCost", "ItemBaseCost", "ItemNetCost");
}

// Values the period's unsent manual movements per category and records their keys. The inner join
// leaves out a movement whose item is not in Inventory, and its key is not recorded either.
Amounts stockAdjustments(db::Database& db, const db::Params& period, const GlCosting& costing,
                         std::vector<std::int64_t>& keys)
{
    Amounts values{};
    for (const db::Row& r :
         db.rows(QStringLiteral(
                     "SELECT r.Movement_ID, r.Units_Received, r.BrokenUnitsRecd, r.NetCost, r.AvgCost, "
                     "r.BaseCost, i.NetCost AS ItemNetCost, i.BaseCost AS ItemBaseCost, i.Pack, "
                     "i.Sales_Category FROM Receiving_Updated r "
                     "JOIN Inventory i ON i.Item_Number = r.Item_Number "
                     "WHERE r.Date_Received >= :start AND r.Date_Received < :after AND "
                     "UPPER(r.Receiving_Code) IN ('M', 'Z') AND COALESCE(r.CountedFlag, 0) = 0 AND "
                     "COALESCE(r.QB_Transfer, 0) = 0"),
                 period)) {
        keys.push_back(r.value(QStringLiteral("Movement_ID")).toLongLong());
        bool own = true;
        const double cost = unitCost(costing, r, own);
        const double broken = rowValue::number(r, QStringLiteral("BrokenUnitsRecd"));
        double value = 0;
        // Nonzero broken units replace Units_Received altogether. The movement's own cost is
        // applied per broken unit, the item's cost per pack: 6 units at an own cost of 2 give 12,
        // and so do 6 units at an item cost of 24 with a pack of 12. Only the second case needs a
        // pack, so only there does a zero pack stop the run.
        if (broken != 0) {
            const double pack = rowValue::number(r, QStringLiteral("Pack"));
            if (!own && pack == 0) throw Error(kx::err::InvalidArgument, QStringLiteral("Division by zero"));
            value = broken * (own ? cost : cost / pack);
        } else {
            value = rowValue::number(r, QStringLiteral("Units_Received")) * cost;
        }
        values[category(r.value(QStringLiteral("Sales_Category")))] += Currency::fromDouble(value);
    }
    return values;
}

// The rows of the plan in memory, keyed by code. The steps change them through pointers and
// references, which stay valid while rows are added because std::map does not move its elements.
class SummaryTable
{
public:
    explicit SummaryTable(db::Database& db)
    {
        // Rows from firstRunRow upward belong to an earlier run and are not loaded; write()
        // deletes them. The stored amounts are not read either, so each line starts at zero.
        for (const db::Row& r :
             db.rows(QStringLiteral("SELECT GL_Group1, GL_Group2, GL_Code, GL_Description, GL_AccountName "
                                    "FROM GL_Summary WHERE GL_Code < :first ORDER BY GL_Code"),
                     {{QStringLiteral(":first"), gl::firstRunRow}})) {
            SummaryLine line;
            line.group1 = rowValue::whole(r, QStringLiteral("GL_Group1"));
            line.group2 = rowValue::whole(r, QStringLiteral("GL_Group2"));
            line.code = rowValue::whole(r, QStringLiteral("GL_Code"));
            line.description = rowValue::text(r, QStringLiteral("GL_Description"));
            line.account = r.value(QStringLiteral("GL_AccountName"));
            m_lines.emplace(line.code, std::move(line));
        }
    }
    // Returns null when the plan lacks the code. The receivable and cash steps then skip the row,
    // while step 12 treats it as an error.
    SummaryLine* find(int code)
    {
        const auto it = m_lines.find(code);
        return it == m_lines.end() ? nullptr : &it->second;
    }
    // Replaces any line already held under the same code. The returned reference lets the caller
    // set debit or credit on the stored line.
    SummaryLine& add(SummaryLine line)
    {
        line.added = true;
        return m_lines[line.code] = std::move(line);
    }
    // The rows of the categories and invoice extras, by first and second grouping, then code.
    std::vector<SummaryLine*> categoryRows()
    {
        std::vector<SummaryLine*> rows;
        // The ranges are 9000000 to 9000077 and 9000113 to 9000148. The inventory-adjustment rows
        // between them are left to step 12.
        for (auto& [code, line] : m_lines)
            if ((code >= 9000000 && code <= gl::nysPrepaid) ||
                (code >= gl::taxesSales(1) && code <= gl::taxesInventory(12)))
                rows.push_back(&line);
        // Step 7 depends on this order: within a category the Cogs row (2) must come before
        // Inventory (6), and TaxCogs (9) before TaxInventory (10), because the earlier row
        // computes the amount the later one uses.
        std::stable_sort(rows.begin(), rows.end(), [](const SummaryLine* a, const SummaryLine* b) {
            return std::tie(a->group1, a->group2, a->code) < std::tie(b->group1, b->group2, b->code);
        });
        return rows;
    }
    // Searches by grouping instead of code. If several rows match, the one with the lowest code is
    // returned; null means the category has no inventory row.
    SummaryLine* inventoryRow(int c)
    {
        for (auto& [code, line] : m_lines)
            if (line.group1 == c && line.group2 == gl::Inventory) return &line;
        return nullptr;
    }
    std::map<int, SummaryLine>& lines() { return m_lines; }

private:
    std::map<int, SummaryLine> m_lines;
};

// Must run inside the caller's transaction. The old run rows are deleted first, since the new ones
// reuse the same codes.
void write(db::Database& db, SummaryTable& table, const GlPeriod& period)
{
    db.execute(QStringLiteral("DELETE FROM GL_Summary WHERE GL_Code >= :first"),
               {{QStringLiteral(":first"), gl::firstRunRow}});
    db::Statement update(db, QStringLiteral("UPDATE GL_Summary SET GL_PeriodStartDate = :start, "
                                            "GL_PeriodEndDate = :end, GL_PeriodAmount = :amount, "
                                            "Amount_DB = :db, Amount_CR = :cr WHERE GL_Code = :code"));
    for (auto& [code, line] : table.lines()) {
        if (line.added) {
            db.insert(gl::summaryTable(), {{QStringLiteral("GL_Group1"), line.group1},
                                           {QStringLiteral("GL_Group2"), line.group2},
                                           {QStringLiteral("GL_Code"), line.code},
                                           {QStringLiteral("GL_Description"), line.description.left(50)},
                                           {QStringLiteral("GL_AccountName"), line.account},
                                           {QStringLiteral("GL_PeriodStartDate"), iso(period.start)},
                                           {QStringLiteral("GL_PeriodEndDate"), iso(period.end)},
                                           {QStringLiteral("GL_PeriodAmount"), line.periodAmount},
                                           {QStringLiteral("Amount_DB"), line.debit},
                                           {QStringLiteral("Amount_CR"), line.credit}});
            continue;
        }
        // Runs for fixed rows without an amount too, which clears what an earlier period left
        // there. Description and account name are not touched.
        update
            .bind({{QStringLiteral(":start"), iso(period.start)},
                   {QStringLiteral(":end"), iso(period.end)},
                   {QStringLiteral(":amount"), line.periodAmount},
                   {QStringLiteral(":db"), line.debit},
                   {QStringLiteral(":cr"), line.credit},
                   {QStringLiteral(":code"), code}})
            .exec();
    }
}

} // namespace

// The start is checked first, so with two unreadable dates only the start is reported. The order
// of the two dates is not compared.
std::optional<PeriodRefusal> periodRefusal(const QString& startText, const QString& endText)
{
    if (!value::toDate(startText))
        return PeriodRefusal{QStringLiteral("Invalid Starting Date"), PeriodField::Start};
    if (!value::toDate(endText))
        return PeriodRefusal{QStringLiteral("Invalid Ending Date"), PeriodField::End};
    return std::nullopt;
}

// Call this after periodRefusal has returned nullopt; an unreadable text becomes a null date here.
GlPeriod periodOf(const QString& startText, const QString& endText)
{
    return {value::toDate(startText).value_or(QDate()), value::toDate(endText).value_or(QDate())};
}

// Payments that reduce the receivable are negative amounts, so the sum is negated for display:
// batches of -100 and -50 with -25 outside them give 175.
Currency GlRun::paymentTotal() const
{
    Currency sum = paymentsOutsideBatches;
    for (const DefinitionEntry& e : batches)
        sum += e.amount;
    return -sum;
}

QString dateRangeFormula(const QString& startText, const QString& endText)
{
    return QStringLiteral("daterange='") + startText.trimmed() + QStringLiteral(" thru ") +
           endText.trimmed() + QLatin1Char('\'');
}

QString paymentTotalFormula(const GlRun& run)
{
    return QStringLiteral("grandTotalPayments=") + value::numberText(run.paymentTotal().toDouble());
}

// The key is a fixed word, not a row of the table, so all callers contend for the same lock.
// computeGlSummary does not take it, so the caller has to hold it for the whole computation.
db::RecordLock lockSummary(db::Database& db)
{
    return db.lockRecord(gl::summaryTable(), QStringLiteral("computation"));
}

// An exception in any step leaves GL_Summary as it was. The source rows are only read, not marked
// as sent; the run's key lists tell which rows the amounts rest on. `status` may be empty.
GlRun computeGlSummary(db::Database& db, const GlPeriod& period, const GlCosting& costing,
                       const std::function<void(const QString&)>& status)
{
    const auto say = [&](const char* text) {
        if (status) status(QString::fromLatin1(text));
    };
    GlRun run;
    run.period = period;
    // The end day is included by comparing with < the following day, which also covers rows with a
    // time of day.
    const db::Params range{{QStringLiteral(":start"), iso(period.start)},
                           {QStringLiteral(":after"), iso(period.end.addDays(1))}};
    db::Transaction tx(db);
    SummaryTable table(db);

    // Step 2: which categories split their tax out (a null name counts as one).
    std::array<bool, kCategories> taxSales{}, taxCogs{}, taxInventory{};
    for (auto& [code, line] : table.lines()) {
        // Groupings 8 to 10 carry the tax accounts. The flags start as false, so a plan without
        // these rows, or with blank names in them, keeps its tax inside sales and cost.
        if (line.group2 < gl::TaxSales || line.group2 > gl::TaxInventory) continue;
        const bool named = line.account.isNull() || !line.account.toString().trimmed().isEmpty();
        auto& flags = line.group2 == gl::TaxSales  ? taxSales
                      : line.group2 == gl::TaxCogs ? taxCogs
                                                   : taxInventory;
        flags[category(line.group1)] = named;
    }
    say("Creating records ... please wait");

    run.adjustments = definitionList(db, receivables::DefinitionKind::Adjustment);
    run.batches = definitionList(db, receivables::DefinitionKind::Batch);
    // Has to come before step 6, which accepts only item lines of the invoice numbers collected
    // here.
    const InvoiceTotals invoices = invoiceTotals(db, range, run.sources.invoices);

    // Step 6: special items, from the lines of the invoices this run sums; each category of the item's
    // lines takes its own part.
    say("Creating Special Item records ... please wait");
    Amounts specialSales{}, specialCost{};
    {
        std::map<std::int32_t, std::array<QString, 3>> accounts; // sales, cogs, inventory
        for (const db::Row& r :
             db.rows(QStringLiteral("SELECT Item_Number, GL_AccountName_SALES, GL_AccountName_COGS, "
                                    "GL_AccountName_INVENTORY FROM Inventory_GL ORDER BY Item_Number")))
            accounts[rowValue::whole(r, QStringLiteral("Item_Number"))] = {
                rowValue::text(r, QStringLiteral("GL_AccountName_SALES")).trimmed(),
                rowValue::text(r, QStringLiteral("GL_AccountName_COGS")).trimmed(),
                rowValue::text(r, QStringLiteral("GL_AccountName_INVENTORY")).trimmed()};
        // byCategory keeps the parts of an item sold under several categories. With 30 in category
        // 2 and 20 in category 5, the item's sales row gets 50, while the two categories give up
        // 30 and 20.
        struct ItemSums {
            double amount = 0, cost = 0;
            std::vector<std::tuple<int, double, double>> byCategory;
        };
        std::map<std::int32_t, ItemSums> sums;
        // Lines count by the invoices this run summed, so both sides of an item's sale move together
        // whatever is posted meanwhile.
        const std::unordered_set<std::int32_t> summed(run.sources.invoices.begin(),
                                                      run.sources.invoices.end());
        // Grouping by invoice keeps the invoice number in each result row, which the test against
        // `summed` needs.
        for (const db::Row& r : db.rows(
                 QStringLiteral(
                     "SELECT t.Item_Number, t.Sales_Cat, t.Invoice_Number, "
                     "SUM(t.Quantity_Shipped * t.Price) AS Amount, SUM(t.Quantity_Shipped * t.Cost) AS Cost "
                     "FROM Item_Tracking t WHERE t.Invoice_Date >= :start AND t.Invoice_Date < :after AND "
                     "t.Item_Number IN (SELECT Item_Number FROM Inventory_GL) "
                     "GROUP BY t.Item_Number, t.Sales_Cat, t.Invoice_Number"),
                 range)) {
            if (!summed.contains(rowValue::whole(r, QStringLiteral("Invoice_Number")))) continue;
            ItemSums& s = sums[rowValue::whole(r, QStringLiteral("Item_Number"))];
            const double amount = rowValue::number(r, QStringLiteral("Amount"));
            const double cost = rowValue::number(r, QStringLiteral("Cost"));
            s.amount += amount;
            s.cost += cost;
            s.byCategory.emplace_back(category(r.value(QStringLiteral("Sales_Cat"))), amount, cost);
        }
        for (const auto& [item, names] : accounts) {
            const auto found = sums.find(item);
            if (found == sums.end()) continue;
            const ItemSums& s = found->second;
            const auto line = [&](int base, const QString& description, const QString& account,
                                  double amount) {
                SummaryLine l;
                // Item 1234 gets the codes 10001234, 11001234 and 12001234. The ranges stay apart
                // for item numbers below 1,000,000, and all lie above firstRunRow, so the next run
                // removes them.
                l.code = base + item;
                l.description = description + QString::number(item);
                l.account = account;
                l.periodAmount = amount;
                return l;
            };
            // The categories give up the amount only when the special row is really added;
            // otherwise the sale stays in its category's account.
            if (!names[0].isEmpty() && s.amount != 0) {
                creditPositive(table.add(line(gl::specialSales, QStringLiteral("SPECIAL ITEM (SALES): "),
                                              names[0], s.amount)),
                               s.amount);
                for (const auto& [c, amount, cost] : s.byCategory)
                    specialSales[c] += Currency::fromDouble(amount);
            }
            // Both names are required because the two rows offset each other: a cost of 18 is
            // debited to COGS and credited to inventory, and the category's own pair shrinks by
            // the same 18.
            if (!names[1].isEmpty() && !names[2].isEmpty() && s.cost != 0) {
                debitPositive(
                    table.add(line(gl::specialCogs, QStringLiteral("SPECIAL ITEM (COGS)"), names[1], s.cost)),
                    s.cost);
                creditPositive(table.add(line(gl::specialInventory, QStringLiteral("SPECIAL ITEM (INV)"),
                                              names[2], s.cost)),
                               s.cost);
                for (const auto& [c, amount, cost] : s.byCategory)
                    specialCost[c] += Currency::fromDouble(cost);
            }
        }
    }

    // Step 7: categories and invoice extras.
    Currency running;
    // Carried from one row to a later one of the same category: categoryCost from Cogs to
    // Inventory, taxInCost from TaxCogs to TaxInventory.
    Currency categoryCost, taxInCost;
    for (SummaryLine* line : table.categoryRows()) {
        const int c = category(line->group1);
        const Currency S = invoices.sales[c], C = invoices.cost[c], T = invoices.taxes[c];
        const auto single = [&](Currency amount) {
            line->periodAmount = amount.toDouble();
            creditPositive(*line, amount.toDouble());
            running += amount;
        };
        // Grouping 0 marks the invoice extras, which are told apart by code. Other codes with this
        // grouping keep zero amounts.
        if (line->group2 == 0) {
            switch (line->code) {
            case gl::salesTax:
                single(invoices.salesTax);
                break;
            case gl::deposits:
                single(invoices.deposits);
                break;
            case gl::delivery:
                single(invoices.delivery);
                break;
            case gl::otherCharge:
                single(invoices.other);
                break;
            case gl::nysPrepaid:
                single(invoices.cigaretteTax);
                break;
            default:
                break;
            }
            continue;
        }
        switch (line->group2) {
        case gl::Sales:
            line->periodAmount = S.toDouble();
            // Sales of 100 with 10 tax split out and 20 of special items credit 70 here. The
            // period amount stays 100, and the running total takes the full 100 because the tax
            // and special rows hold the rest.
            creditPositive(*line, (S - (taxSales[c] ? T : Currency()) - specialSales[c]).toDouble());
            running += S;
            break;
        case gl::Cogs: {
            // Tax leaves the cost when it has its own COGS account, or when sales split it and
            // inventory does not. With cost 80, tax 10 taken out and special cost 15, the debit is
            // 55.
            const bool taxOut = taxCogs[c] || (taxSales[c] && !taxInventory[c]);
            categoryCost = C - (taxOut ? T : Currency()) - specialCost[c];
            line->periodAmount = C.toDouble();
            debitPositive(*line, categoryCost.toDouble());
            break;
        }
        case gl::Retail:
            line->periodAmount = invoices.retail[c].toDouble();
            break;
        case gl::Taxes:
            line->periodAmount = T.toDouble();
            break;
        case gl::Inventory:
            line->periodAmount = categoryCost.toDouble();
            // Credits exactly what the Cogs row debited, so the pair balances.
            creditPositive(*line, categoryCost.toDouble());
            break;
        case gl::TaxSales:
            line->periodAmount = T.toDouble();
            // Without the split only the period amount is shown. The running total is not raised
            // here, as the Sales row has already added the full sales including this tax.
            if (taxSales[c]) creditPositive(*line, T.toDouble());
            break;
        case gl::TaxCogs:
            line->periodAmount = T.toDouble();
            // Both accounts must be named, since the debit here is matched by the credit on the
            // TaxInventory row. With only one of them named, neither row gets a debit or credit.
            if (taxCogs[c] && taxInventory[c]) {
                taxInCost = T;
                debitPositive(*line, T.toDouble());
            }
            break;
        case gl::TaxInventory:
            line->periodAmount = taxInCost.toDouble();
            if (taxCogs[c] && taxInventory[c]) {
                creditPositive(*line, taxInCost.toDouble());
                // Cleared so that the next category does not inherit this tax.
                taxInCost = Currency();
            }
            break;
        default:
            break;
        }
    }

    // Steps 8 to 10: receivables by batch and adjustment type.
    const std::vector<ReceivableRow> receivable = receivableRows(db, range, run.sources.receivables);
    // Shared by both calls below: if the batches take 9100001 to 9100003, the first adjustment
    // type gets 9100004.
    int nextCode = gl::firstRunRow;
    // Starts `rest` with the whole sum of the type and takes away what each definition matches;
    // step 11 posts the remainder to the fixed row. With payments of -100, of which -60 belong to
    // one batch, that batch gets a debit of 60 and `rest` ends at -40.
    const auto addDefinitionRows = [&](std::vector<DefinitionEntry>& list, Currency& rest,
                                       const QString& type, bool byBatch) {
        rest = receivableSum(receivable, type);
        for (DefinitionEntry& e : list) {
            // A batch is matched by the first character of its reference only, an adjustment type
            // by the whole reference, both ignoring case.
            e.amount = receivableSum(receivable, type, [&](const ReceivableRow& r) {
                return byBatch ? r.batch.compare(e.ref.left(1), Qt::CaseInsensitive) == 0
                               : r.ref.compare(e.ref, Qt::CaseInsensitive) == 0;
            });
            // A definition without an amount gets no row and uses no code, but stays in the
            // returned list with zero.
            if (e.amount == Currency()) continue;
            rest -= e.amount;
            running += e.amount;
            SummaryLine l;
            l.group1 = 14;
            l.group2 = 0;
            l.code = ++nextCode;
            l.description = e.ref;
            l.account = e.accountName;
            l.periodAmount = e.amount.toDouble();
            debitPositive(table.add(std::move(l)), (-e.amount).toDouble());
        }
    };
    addDefinitionRows(run.batches, run.paymentsOutsideBatches, QStringLiteral("C"), true);
    addDefinitionRows(run.adjustments, run.adjustmentsOutsideTypes, QStringLiteral("A"), false);
    const Currency returnedChecks = receivableSum(receivable, QStringLiteral("R"));

    // Step 11: receivable and cash rows.
    const auto receivableRow = [&](int code, Currency v) {
        // When the plan lacks the row, the amount is left out of the running total as well, so the
        // receivable balance reflects only amounts that have a row. A payment remainder of -40
        // becomes debit 40, a returned check of 25 becomes credit 25.
        if (SummaryLine* line = table.find(code)) {
            running += v;
            line->periodAmount = v.toDouble();
            debitPositive(*line, (-v).toDouble());
        }
    };
    receivableRow(gl::arPayments, run.paymentsOutsideBatches);
    receivableRow(gl::arAdjustments, run.adjustmentsOutsideTypes);
    receivableRow(gl::arReturnCheck, returnedChecks);
    const Currency cash = invoices.cashSales + invoices.posPayments;
    if (SummaryLine* line = table.find(gl::accountsReceivable)) {
        // Valid only once every addition to `running` is done. Sales of 500 and payments of -100
        // leave 400; cash of 150 makes the receivable debit 250. The debits 100, 250 and 150 then
        // equal the 500 credited.
        const Currency x = running - cash;
        line->periodAmount = x.toDouble();
        debitPositive(*line, x.toDouble());
    }
    if (SummaryLine* line = table.find(gl::cashInvoices)) {
        line->periodAmount = (-cash).toDouble();
        debitPositive(*line, cash.toDouble());
    }

    // Step 12: manual stock adjustments and set-to-zero movements, offset on the inventory rows.
    const Amounts adjustments = stockAdjustments(db, range, costing, run.sources.movements);
    // Starts at 1, so movements collected in slot 0 are not posted to any row.
    for (int c = 1; c <= 12; ++c) {
        if (adjustments[c] == Currency()) continue;
        // Rounded once, so the offset row and the inventory row move by the same figure.
        const double x = common::roundCents(adjustments[c]);
        SummaryLine* offset = table.find(gl::inventoryAdjustment(c));
        SummaryLine* inventory = table.inventoryRow(c);
        // The adjustment needs both sides to balance. Throwing here, before write(), leaves the
        // table unchanged.
        if (!offset || !inventory)
            throw Error(kx::err::NoCurrentRecord,
                        QStringLiteral("GL_Summary has no inventory rows for sales category %1.").arg(c));
        creditPositive(*offset, x);
        offset->periodAmount = x;
        // Reads the inventory row back as a signed number, credit being negative, and adds the
        // adjustment. A credit of 55 with x = 20 gives -35, so credit 35; with x = 70 it gives 15,
        // so debit 15. Both columns are then rewritten, because the sign may have changed sides.
        const double n = (inventory->credit != 0 ? -inventory->credit : inventory->debit) + x;
        inventory->debit = n >= 0 ? std::abs(n) : 0;
        inventory->credit = n >= 0 ? 0 : std::abs(n);
        inventory->periodAmount = x;
    }

    write(db, table, period);
    tx.commit();
    return run;
}

} // namespace kx::accounting
