// Commission processing: the work table of the commission database, the run that fills it, the status
// of the posted invoices.
#include "customers/commission.h"

#include "common/money.h"
#include "customers/salespeople.h"
#include "data/report_library.h"
#include "db/batch_rows.h"
#include "db/row_values.h"
#include "platform/files.h"

#include <algorithm>
#include <map>

namespace kx::customers
{

using data::textField;
using data::typedField;
using db::FieldType;

namespace
{
const QString kWork = QStringLiteral("commissions");

// Builds a numbered column name with two digits: nn("Sales", 3) gives "Sales03" and nn("Sales",
// 12) gives "Sales12".
QString nn(const char* prefix, int category)
{
    return QLatin1String(prefix) + QStringLiteral("%1").arg(category, 2, 10, QLatin1Char('0'));
}

// Copied from the posted invoice under the same name.
const char* const kCopied[] = {"invoice_number", "invoice_date",         "c_number",
                               "s_number",       "invoice_order_number", "invoice_SalesTax",
                               "SalesTax_Code",  "invoice_deposit",      "invoice_cigDiscount",
                               "invoice_total",  "commission_paid",      "Points"};

QString nameOrNa(const QString& name)
{
    return name.trimmed().isEmpty() ? QStringLiteral("N/A") : name;
}

// Column prefix in Invoices_Costs for the chosen cost. Default gives nullptr, which
// buildCommissions reads as staying with the invoice's own Cost columns.
const char* costPrefix(CostChoice c)
{
    switch (c) {
    case CostChoice::Base:
        return "BaseCost";
    case CostChoice::Net:
        return "NetCost";
    case CostChoice::Avg:
        return "AvgCost";
    case CostChoice::Default:
        break;
    }
    return nullptr;
}

// Rates of every salesperson, read once per run: nothing changes them while it runs.
class RateCache
{
public:
    // A salesperson's array starts at zero throughout, so a category without a row earns nothing;
    // if a category has two rows, the later one read wins.
    RateCache(db::Database& main, bool cartonMode)
    {
        for (const db::Row& row : main.rows(QStringLiteral("SELECT S_Number, Sales_Category, commision_rate "
                                                           "FROM Salesman_Sales_History ORDER BY S_Number, "
                                                           "Sales_Category"))) {
            CategoryRates& r =
                m_rates.try_emplace(rowValue::whole(row, QStringLiteral("S_Number"))).first->second;
            const int c = rowValue::whole(row, QStringLiteral("Sales_Category"));
            // Position 0 stays unused and the array ends at 12, so a category outside 1 to 12 is
            // dropped rather than written past the array.
            if (c >= 1 && c <= 12) r[size_t(c)] = rowValue::number(row, QStringLiteral("commision_rate"));
        }
        // Runs after the load, so that no rate read from the table can restore category 1 once it
        // is cleared.
        if (cartonMode)
            for (auto& [salesperson, r] : m_rates)
                r[1] = 0;
    }
    // A salesperson without rates gets the all-zero array, so the commission comes out as zero
    // instead of failing. The reference points into the cache and lasts only as long as it does.
    const CategoryRates& of(int salesperson) const
    {
        const auto it = m_rates.find(salesperson);
        return it != m_rates.end() ? it->second : m_none;
    }

private:
    std::map<int, CategoryRates> m_rates;
    CategoryRates m_none{};
};

// A whole-number key as the batch reads and writes compare it: a Null one stays a Null of its kind.
QVariant wholeKey(const QVariant& v)
{
    // Without the Null test, toLongLong would turn a missing number into 0, and the key could then
    // match a row that really holds 0.
    return v.isNull() ? QVariant(QMetaType::fromType<qlonglong>()) : QVariant(v.toLongLong());
}

// Both ends of the date range belong to it. The left joins keep an invoice whose customer or
// salesperson has no row, with Null names. The Taxes columns can be read from the result only when
// withTaxes was set.
QString selectInvoicesSql(bool withTaxes)
{
    QStringList cols;
    for (const char* f : kCopied)
        cols << QStringLiteral("i.") + QLatin1String(f);
    for (int c = 1; c <= 12; ++c) {
        cols << QStringLiteral("i.") + nn("Sales", c) << QStringLiteral("i.") + nn("Cost", c)
             << QStringLiteral("i.") + nn("Retail", c);
        if (withTaxes) cols << QStringLiteral("i.") + nn("Taxes", c);
    }
    cols << QStringLiteral("i.total_cartons") << QStringLiteral("i.total_shippers")
         << QStringLiteral("c.C_Name AS joined_c_name") << QStringLiteral("s.S_Desc AS joined_s_desc");
    return QStringLiteral("SELECT %1 FROM Invoices_Updated i LEFT JOIN Customer c ON c.C_Number = i.c_number "
                          "LEFT JOIN Salesman s ON s.S_Number = i.s_number WHERE i.invoice_date >= :a AND "
                          "i.invoice_date <= :b ORDER BY i.invoice_date, i.invoice_number")
        .arg(cols.join(QStringLiteral(", ")));
}

// A posted invoice as a work row names it.
QStringList postedKey()
{
    return {QStringLiteral("c_number"), QStringLiteral("invoice_date"), QStringLiteral("invoice_number")};
}

// Column list for the insert, in the order in which buildCommissions appends its values: 12
// copied, 36 amounts, then nine more, 57 in all. The values carry no names, so a column added or
// moved here must be added or moved there too.
QStringList workFields()
{
    QStringList f;
    for (const char* name : kCopied)
        f << QLatin1String(name);
    for (const char* prefix : {"Sales", "Cost", "Retail"})
        for (int c = 1; c <= 12; ++c)
            f << nn(prefix, c);
    f << QStringLiteral("c_name") << QStringLiteral("s_desc") << QStringLiteral("reference")
      << QStringLiteral("total_weight") << QStringLiteral("cig10tax") << QStringLiteral("cig20tax")
      << QStringLiteral("ar_paid") << QStringLiteral("commission") << QStringLiteral("Workstation_ID");
    return f;
}
} // namespace

// The column order here differs from workFields, whose names the insert goes by. Workstation_ID
// has an index because the delete, review and status statements all select by it.
db::TableDef commissionsTableDef()
{
    const auto whole = [](const char* n) { return typedField(n, FieldType::Long); };
    const auto money = [](const char* n) { return typedField(n, FieldType::Currency, 0); };
    std::vector<db::FieldDef> f{whole("invoice_number"),
                                typedField("invoice_date", FieldType::Date),
                                whole("c_number"),
                                typedField("s_number", FieldType::Integer),
                                whole("invoice_order_number"),
                                money("invoice_SalesTax"),
                                whole("SalesTax_Code"),
                                money("invoice_deposit"),
                                money("invoice_cigDiscount")};
    for (const char* prefix : {"Sales", "Cost", "Retail"})
        for (int c = 1; c <= 12; ++c)
            f.push_back(db::FieldDef{nn(prefix, c), FieldType::Currency, 0, 0, false});
    for (db::FieldDef d :
         {typedField("total_weight", FieldType::Double, 0), typedField("cig10tax", FieldType::Double, 0),
          typedField("cig20tax", FieldType::Double, 0), money("invoice_total"),
          typedField("commission_paid", FieldType::Integer, 0), textField("c_name", 50),
          textField("s_desc", 30), textField("reference", 30), typedField("ar_paid", FieldType::Integer, 0),
          money("commission"), typedField("Points", FieldType::Long, 0),
          typedField("Workstation_ID", FieldType::Long, 0)})
        f.push_back(std::move(d));
    return db::TableDef{kWork,
                        std::move(f),
                        {data::indexOn("Workstation_ID", "Workstation_ID"),
                         data::indexOn("invoice_number", "invoice_number")}};
}

void registerCommissionData(data::Catalogue& c)
{
    c.addSideTable(commissionFileName(), commissionsTableDef(), true);
    // These are the three files commissionReport chooses from when no custom report is named.
    for (const char* report : {"commissions.rpt", "commissions_sales.rpt", "commissionsExt.rpt"})
        c.reports.push_back(data::reportResource(QStringLiteral("customers"), QString::fromLatin1(report)));
}

std::optional<QString> commissionDbPath(const QString& dataFolder)
{
    // The folder's database list decides whether there is one; findFile then supplies the path.
    // When it finds no file, the path is joined without a separator, so dataFolder must end in
    // one.
    if (!db::Database::databasesIn(dataFolder).contains(commissionFileName())) return std::nullopt;
    return files::findFile(dataFolder, commissionFileName()).value_or(dataFolder + commissionFileName());
}

// Works in two passes. The first only looks for Points and keeps quiet on errors; the second opens
// the database again, adds what is missing and shows its errors. With Points present the function
// ends early, without a message and without looking at Workstation_ID.
void checkCommissionSchema(Session& session, const QString& path)
{
    Interaction& ui = session.interaction();
    bool found = false;
    try {
        const auto db = db::Database::open(path);
        for (const db::FieldDef& f : db->fields(kWork))
            found = found || f.name.compare(QLatin1String("Points"), Qt::CaseInsensitive) == 0;
    } catch (const Error&) {
        // The extension below tries again and says what fails.
    }
    if (found) return;
    try {
        const auto db = db::Database::open(path);
        QStringList have;
        for (const db::FieldDef& f : db->fields(kWork))
            have << f.name.toLower();
        for (const char* name : {"Points", "Workstation_ID"})
            if (!have.contains(QString::fromLatin1(name).toLower()))
                db->addField(kWork, typedField(name, FieldType::Long, 0));
    } catch (const Error& e) {
        ui.message(e.description(), QStringLiteral("Error: ") + QString::number(e.number()));
        return;
    }
    ui.message(QStringLiteral("New Commission Fields Were Created"), QStringLiteral("Database Update"));
}

Currency calcCommission(const CategoryRates& rates, const CategoryAmounts& sales, const CategoryAmounts& cost,
                        bool onSales)
{
    Currency total;
    for (size_t c = 1; c <= 12; ++c) {
        if (rates[c] == 0) continue;
        const Currency base = onSales ? sales[c] : sales[c] - cost[c];
        total = total + Currency::fromNumber(rates[c] * base.toDouble());
    }
    return total;
}

// Leaves start, end and cost at their defaults, so the caller sets the range, and the cost choice
// if wanted, before buildCommissions. Any non-empty report name turns customMode on and any
// non-zero setting turns cartonMode on.
CommissionRun commissionRunOf(const Settings& s)
{
    CommissionRun run;
    const CommissionFlags flags = commissionFlags(s.commissionFlags);
    run.ignorePaid = flags.ignorePaid;
    run.onSales = flags.onSales;
    run.customMode = !s.commissionReport.isEmpty();
    run.cartonMode = s.commissionCigCartons != 0;
    run.invoiceCosts = s.invoiceCostsEnabled;
    run.workstation = s.workstationId;
    return run;
}

// Reads everything from main first, builds the rows in memory in two passes, and writes to
// commission only at the end. A failure while reading therefore leaves the previous run's rows in
// place. invoices, rows, amounts, entries and, when used, costRows share one index, so nothing may
// be sorted or dropped between the passes.
int buildCommissions(db::Database& main, db::Database& commission, const CommissionRun& run,
                     const std::function<void(const QString&)>& status)
{
    // Null when invoice costs are off as well as for CostChoice::Default; it then switches off the
    // tax columns, the cost query and the cost replacement together.
    const char* prefix = run.invoiceCosts ? costPrefix(run.cost) : nullptr;
    std::map<int, double> customRates; // category 1 of each salesperson, custom mode only
    // Read apart from RateCache, because carton mode clears category 1 there while the work row
    // still gets the stored rate.
    if (run.customMode)
        for (const db::Row& r : main.rows(QStringLiteral("SELECT S_Number, commision_rate FROM "
                                                         "Salesman_Sales_History WHERE Sales_Category = 1 "
                                                         "ORDER BY S_Number")))
            customRates[rowValue::whole(r, QStringLiteral("S_Number"))] =
                rowValue::number(r, QStringLiteral("commision_rate"));
    const RateCache rates(main, run.cartonMode);
    QStringList costCols;
    if (prefix)
        for (int c = 1; c <= 12; ++c)
            costCols << QStringLiteral("x.") + nn(prefix, c);

    const auto say = [&status](const QString& text) {
        if (status) status(text);
    };
    say(QStringLiteral("Deleting Previous Commission Records ... please wait"));
    say(QStringLiteral("Creating Commission Records ... please wait"));
    const std::vector<db::Row> invoices =
        main.rows(selectInvoicesSql(prefix != nullptr),
                  {{QStringLiteral(":a"), run.start}, {QStringLiteral(":b"), run.end}});
    say(QStringLiteral("Creating Invoice Records ... please wait"));
    // Each invoice's cost row, read a few hundred invoices to a statement: the first found counts.
    std::vector<std::optional<db::Row>> costRows(prefix ? invoices.size() : 0);
    if (prefix) {
        std::vector<QVariantList> keys;
        keys.reserve(invoices.size());
        for (const db::Row& inv : invoices)
            keys.push_back({wholeKey(inv.value(QStringLiteral("invoice_number"))),
                            inv.value(QStringLiteral("invoice_date"))});
        // The second argument puts a literal %1 back into the text, for forEachRowOfKeys to fill
        // with its keys. arg replaces both markers in one pass, so this new %1 is not mistaken for
        // the column list's.
        db::forEachRowOfKeys(main,
                             QStringLiteral("SELECT k.column1, %1 FROM %2 AS k JOIN Invoices_Costs x ON "
                                            "x.Invoice_Number = k.column2 AND x.Invoice_Date = k.column3")
                                 .arg(costCols.join(QStringLiteral(", ")), QStringLiteral("%1")),
                             keys, [&](size_t place, const db::Row& row) {
                                 if (!costRows[place]) costRows[place] = row;
                             });
    }
    struct Amounts {
        CategoryAmounts sales{}, cost{};
    };
    std::vector<QVariantList> rows;
    std::vector<Amounts> amounts;
    rows.reserve(invoices.size());
    amounts.reserve(invoices.size());
    // First pass: the 54 values that need no receivable entry, appended in the order of
    // workFields.
    for (size_t i = 0; i < invoices.size(); ++i) {
        const db::Row& inv = invoices[i];
        QVariantList out;
        for (const char* f : kCopied)
            out << inv.value(QLatin1String(f));
        CategoryAmounts sales{}, cost{};
        QString reference;
        // A named empty optional lets both branches of the choice below be references, so the cost
        // row is not copied. costRows has no elements without a prefix and must not be indexed
        // then.
        const std::optional<db::Row> noCost;
        const std::optional<db::Row>& costRow = prefix ? costRows[i] : noCost;
        // Marks a row for which the chosen cost was asked but no cost row was found; its costs
        // then come from the invoice.
        if (prefix && !costRow) reference = QStringLiteral("*NO XCOST");
        for (int c = 1; c <= 12; ++c) {
            sales[size_t(c)] = rowValue::money(inv, nn("Sales", c));
            // A cost from Invoices_Costs gets the invoice's tax for the category added: 100.00 and
            // a tax of 5.25 make 105.25. The invoice's own Cost column is taken as it stands,
            // without the tax.
            cost[size_t(c)] = costRow ? Currency::fromNumber(common::roundMills(
                                            rowValue::money(*costRow, nn(prefix, c)).toDouble() +
                                            rowValue::money(inv, nn("Taxes", c)).toDouble()))
                                      : rowValue::money(inv, nn("Cost", c));
        }
        for (int c = 1; c <= 12; ++c)
            out << sales[size_t(c)].toVariant();
        for (int c = 1; c <= 12; ++c)
            out << cost[size_t(c)].toVariant();
        for (int c = 1; c <= 12; ++c)
            out << rowValue::money(inv, nn("Retail", c)).toVariant();
        const int salesperson = rowValue::whole(inv, QStringLiteral("s_number"));
        const bool special = run.customMode || run.cartonMode;
        const auto custom = customRates.find(salesperson);
        // The last three values go into columns named for something else: total_weight takes the
        // salesperson's category 1 rate in custom mode, cig10tax the cartons and cig20tax the
        // shippers in carton mode. Outside those modes they are 0.
        out << nameOrNa(rowValue::text(inv, QStringLiteral("joined_c_name")))
            << nameOrNa(rowValue::text(inv, QStringLiteral("joined_s_desc"))) << reference
            << (special && custom != customRates.end() ? custom->second : 0.0)
            << (run.cartonMode ? rowValue::number(inv, QStringLiteral("total_cartons")) : 0.0)
            << (run.cartonMode ? rowValue::number(inv, QStringLiteral("total_shippers")) : 0.0);
        rows.push_back(std::move(out));
        amounts.push_back({sales, cost});
    }

    say(QStringLiteral("Verifying Paid Invoices ... please wait"));
    // The receivable entry of each open invoice, read a few hundred invoices to a statement: the first
    // by P_Number counts.
    struct Entry {
        Currency owed, applied;
    };
    std::vector<std::optional<Entry>> entries(invoices.size());
    {
        std::vector<QVariantList> keys;
        // Only open invoices get a key, so places in the batch and invoice indexes drift apart.
        // With invoices 0, 1 and 2, where 1 is already paid or suspended, placeOf is {0, 2}, and a
        // row for place 1 belongs to entries[2].
        std::vector<size_t> placeOf;
        for (size_t i = 0; i < invoices.size(); ++i) {
            const db::Row& inv = invoices[i];
            if (rowValue::whole(inv, QStringLiteral("commission_paid")) != 0) continue;
            keys.push_back({wholeKey(inv.value(QStringLiteral("c_number"))),
                            inv.value(QStringLiteral("invoice_date")),
                            wholeKey(inv.value(QStringLiteral("invoice_number")))});
            placeOf.push_back(i);
        }
        db::forEachRowOfKeys(main,
                             QStringLiteral("SELECT k.column1, r.Amount, r.Applied FROM %1 AS k JOIN "
                                            "Cust_Receivables r ON r.C_Number = k.column2 AND r.AR_Date = "
                                            "k.column3 AND r.Invoice_Number = k.column4 ORDER BY k.column1, "
                                            "r.P_Number"),
                             keys, [&](size_t place, const db::Row& row) {
                                 std::optional<Entry>& e = entries[placeOf[place]];
                                 // Relies on the query's ORDER BY: the lowest P_Number arrives
                                 // first and later rows for the same invoice are ignored.
                                 if (!e)
                                     e = Entry{rowValue::money(row, QStringLiteral("Amount")),
                                               rowValue::money(row, QStringLiteral("Applied"))};
                             });
    }
    for (size_t i = 0; i < invoices.size(); ++i) {
        const db::Row& inv = invoices[i];
        QVariantList& out = rows[i];
        const CategoryAmounts& sales = amounts[i].sales;
        const CategoryAmounts& cost = amounts[i].cost;
        const int salesperson = rowValue::whole(inv, QStringLiteral("s_number"));
        // Only open invoices are verified against their receivable entry and given a commission.
        int arPaid = 0;
        Currency amount;
        if (rowValue::whole(inv, QStringLiteral("commission_paid")) == 0) {
            say(QStringLiteral("Verifying Invoice: ") +
                rowValue::asText(inv, QStringLiteral("invoice_number")) + QStringLiteral(" Date: ") +
                rowValue::date(inv, QStringLiteral("invoice_date")).toString(QStringLiteral("MM/dd/yyyy")));
            // An open invoice without a receivable entry counts as paid. For an entry of 500,
            // applied 500 gives ar_paid 1, applied 200 gives 2 and applied 0 leaves 0.
            bool paid = true;
            if (const std::optional<Entry>& e = entries[i]) {
                paid = e->applied == e->owed;
                if (!paid && e->applied != Currency()) arPaid = 2;
            }
            if (paid) arPaid = 1;
            if (paid || run.ignorePaid)
                amount = calcCommission(rates.of(salesperson), sales, cost, run.onSales);
            // Index 11 is the place of Points, the twelfth name in kCopied; reordering that list
            // means changing this index.
            if (!paid && !run.ignorePaid) out[11] = 0; // Points
        }
        out << arPaid << amount.toVariant() << run.workstation;
    }

    // Delete and insert share one transaction, so the old rows do not go without the new ones
    // arriving. Only this workstation's rows are replaced; those of other workstations stay.
    db::Transaction t(commission);
    commission.execute(QStringLiteral("DELETE FROM commissions WHERE Workstation_ID = :w"),
                       {{QStringLiteral(":w"), run.workstation}});
    commission.insertMany(kWork, workFields(), rows);
    t.commit();
    return static_cast<int>(rows.size());
}

// The file goes by precedence: a custom report first, then on sales, then invoice costs. The last
// test looks at the setting and not at the cost choice, so CostChoice::Default also gets
// commissionsExt.rpt when invoice costs are on.
CommissionReport commissionReport(const CommissionRun& run, const QString& customReport,
                                  const QString& startText, const QString& endText, const QString& costText)
{
    CommissionReport r;
    const QString range = startText + QStringLiteral(" thru ") + endText;
    r.formula = run.ignorePaid ? QStringLiteral("dateRange='") + range + QStringLiteral("  ") + costText +
                                     QStringLiteral("  (IGNORE PAID STATUS)'")
                               : QStringLiteral("dateRange='") + range + QLatin1Char('\'');
    // Leaves out paid rows only, so suspended ones (-1) stay in the report.
    r.selection = QStringLiteral("{commissions.commission_paid} <> 1 And {commissions.Workstation_ID} = ") +
                  QString::number(run.workstation);
    if (run.customMode)
        r.file = customReport;
    else if (run.onSales)
        r.file = QStringLiteral("commissions_sales.rpt");
    else if (run.invoiceCosts)
        r.file = QStringLiteral("commissionsExt.rpt");
    else
        r.file = QStringLiteral("commissions.rpt");
    return r;
}

// Takes its invoices from the work table, so a run must come first. Rows with status 0 qualify,
// which leaves suspended ones alone; unless ignorePaid is set, ar_paid must be 1, so part-paid
// invoices (2) wait. The work rows themselves are not updated.
int markCommissionsPaid(db::Database& main, db::Database& commission, int workstation, bool ignorePaid)
{
    const auto work = commission.rows(
        QStringLiteral(
            "SELECT c_number, invoice_date, invoice_number FROM commissions WHERE Workstation_ID = :w "
            "AND commission_paid = 0%1 ORDER BY invoice_date, invoice_number")
            .arg(ignorePaid ? QString() : QStringLiteral(" AND ar_paid = 1")),
        {{QStringLiteral(":w"), workstation}});
    std::vector<QVariantList> keys;
    keys.reserve(work.size());
    for (const db::Row& r : work)
        keys.push_back({r.value(QStringLiteral("c_number")), r.value(QStringLiteral("invoice_date")),
                        r.value(QStringLiteral("invoice_number")), 1});
    db::Transaction t(main);
    const int n = db::updateRowsOfKeys(main, QStringLiteral("Invoices_Updated"), postedKey(),
                                       {QStringLiteral("commission_paid")}, keys);
    t.commit();
    return n;
}

// Goes by date alone: suspended invoices are reopened along with paid ones, whichever workstation
// ran them. Both dates are included.
int resetCommissionStatus(db::Database& main, const QDate& start, const QDate& end)
{
    db::Transaction t(main);
    const int n =
        main.execute(QStringLiteral("UPDATE Invoices_Updated SET commission_paid = 0 WHERE invoice_date "
                                    ">= :a AND invoice_date <= :b"),
                     {{QStringLiteral(":a"), start}, {QStringLiteral(":b"), end}});
    t.commit();
    return n;
}

// Suspended rows are listed next to the open ones, which lets them be picked and restored through
// changeCommissionStatus.
std::vector<ReviewRow> reviewRows(db::Database& commission, int workstation)
{
    std::vector<ReviewRow> out;
    for (const db::Row& r : commission.rows(
             QStringLiteral(
                 "SELECT invoice_number, invoice_date, c_number, c_name, invoice_total, commission_paid "
                 "FROM commissions WHERE Workstation_ID = :w AND commission_paid <> 1 ORDER BY "
                 "invoice_date, invoice_number"),
             {{QStringLiteral(":w"), workstation}}))
        out.push_back({rowValue::whole(r, QStringLiteral("invoice_number")),
                       rowValue::date(r, QStringLiteral("invoice_date")),
                       rowValue::whole(r, QStringLiteral("c_number")),
                       rowValue::text(r, QStringLiteral("c_name")),
                       rowValue::money(r, QStringLiteral("invoice_total")),
                       rowValue::whole(r, QStringLiteral("commission_paid"))});
    return out;
}

int changeCommissionStatus(db::Database& main, db::Database& commission, int workstation,
                           const std::vector<ReviewRow>& rows, int status)
{
    // The posted invoices keep the status that later runs read; the work rows, which only last until
    // this workstation's next run, follow them as one job through the outbox.
    const QStringList key{QStringLiteral("invoice_number"), QStringLiteral("invoice_date"),
                          QStringLiteral("c_number")};
    // Three lists in step with rows: keys for the existence check, posted with the status
    // appended, work with workstation and status appended. Their order follows key above and not
    // postedKey, which begins with the customer.
    std::vector<QVariantList> keys, posted, work;
    keys.reserve(rows.size());
    for (const ReviewRow& r : rows) {
        const QVariant number = qlonglong(r.invoiceNumber), customer = qlonglong(r.customer);
        keys.push_back({number, r.invoiceDate, customer});
        posted.push_back({number, r.invoiceDate, customer, status});
        work.push_back({number, r.invoiceDate, customer, workstation, status});
    }
    // The work rows were all written by this workstation's run just now: a server that still plans
    // the table as it was before would go through all of it for each statement.
    commission.refreshStatistics(kWork, key);
    int missing = 0;
    {
        db::Transaction t(main);
        // A row counts as missing when no posted invoice has its number, date and customer.
        std::vector<bool> found(rows.size(), false);
        db::forEachRowOfKeys(main,
                             QStringLiteral("SELECT k.column1 FROM %1 AS k WHERE EXISTS (SELECT 1 FROM "
                                            "Invoices_Updated i WHERE i.invoice_number = k.column2 AND "
                                            "i.invoice_date = k.column3 AND i.c_number = k.column4)"),
                             keys, [&](size_t place, const db::Row&) { found[place] = true; });
        // With five rows of which four have a posted invoice, this gives 1. The updates still run
        // for the whole list; a missing row simply matches no posted invoice.
        missing = int(std::count(found.begin(), found.end(), false));
        db::updateRowsOfKeys(main, QStringLiteral("Invoices_Updated"), key,
                             {QStringLiteral("commission_paid")}, posted);
        // Goes through main while its transaction is open, not straight to commission, where the
        // work rows could change even if main failed to commit.
        db::sideUpdateRowsOfKeys(main, commission.path(), kWork,
                                 key + QStringList{QStringLiteral("Workstation_ID")},
                                 {QStringLiteral("commission_paid")}, work);
        t.commit();
    }
    main.finishSideWrites();
    return missing;
}

} // namespace kx::customers
