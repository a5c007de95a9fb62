#include "receivables/finance_charges.h"

#include "common/money.h"
#include "data/catalogue.h"
#include "db/deferred_writes.h"
#include "platform/convert.h"
#include "platform/format.h"

#include <map>

namespace kx::receivables
{

using data::textField;
using data::typedField;
using db::FieldType;

db::TableDef lastRunTableDef()
{
    return db::TableDef{
        QStringLiteral("last_run"),
        {typedField("last_run_date", FieldType::Date), typedField("last_run_rate", FieldType::Double)},
        {}};
}

db::TableDef financeChargeLogTableDef()
{
    return db::TableDef{
        QStringLiteral("FinanceCharge_Log"),
        {typedField("Date_Charged", FieldType::Date), typedField("C_Number", FieldType::Long),
         typedField("Invoice_Number", FieldType::Long), textField("Invoice_Type", 1),
         typedField("Invoice_Balance", FieldType::Currency),
         typedField("Finance_Charge", FieldType::Currency), typedField("Days_Overdue", FieldType::Long),
         typedField("Manual_Override", FieldType::YesNo, 0), typedField("changedFrom", FieldType::Currency)},
        {data::indexOn("C_Number", "C_Number")}};
}

namespace
{
// Read straight from the finance-charge database: the outbox has put every earlier run's rows there
// (checkSideWaiting refuses a run while some still wait).
std::optional<LastRun> lastRunIn(const QString& financePath)
{
    auto side = db::Database::open(financePath);
    const auto row = side->first(QStringLiteral("SELECT last_run_date, last_run_rate FROM last_run"));
    if (!row) return std::nullopt;
    const auto date = value::toDate(row->value(QStringLiteral("last_run_date")));
    if (!date) return std::nullopt; // a row without a date charges as if there had been no run
    return LastRun{*date, value::toDouble(row->value(QStringLiteral("last_run_rate")))};
}

Currency money(const db::Row& r, const char* field)
{
    const QVariant v = r.value(QString::fromLatin1(field));
    return v.isNull() ? Currency() : value::toCurrency(v);
}

// One run at a time over every workstation: the last run is read and written by the run.
db::RecordLock holdFinanceChargeRun(db::Database& main)
{
    return main.lockRecord(QStringLiteral("last_run"), QStringLiteral("finance charges"));
}
} // namespace

std::optional<LastRun> readLastRun(db::Database& main, const QString& financePath)
{
    main.applyOutbox(); // what an earlier run left to go in
    return lastRunIn(financePath);
}

Currency financeCharge(Currency balance, int days, double rate)
{
    return Currency::fromNumber(common::roundCents(rate * balance.toDouble() * days / 365.0));
}

std::optional<ItemCharge> chargeItem(Currency balance, const QDate& itemDate, int daysTilDue,
                                     const std::optional<QDate>& lastRunDate, const QDate& today, double rate)
{
    if (!(balance > Currency()) || !itemDate.isValid()) return std::nullopt;
    const QDate due = itemDate.addDays(daysTilDue);
    const QDate start = lastRunDate && *lastRunDate > due ? *lastRunDate : due;
    const auto days = static_cast<int>(start.daysTo(today));
    if (days <= 0) return std::nullopt;
    return ItemCharge{days, financeCharge(balance, days, rate)};
}

FinanceChargeRun runFinanceCharges(db::Database& main, const QString& financePath, double rate,
                                   const QDate& today,
                                   const std::function<void(int, const QString&)>& progress)
{
    const db::RecordLock running = holdFinanceChargeRun(main);
    main.applyOutbox(); // what an earlier run left to go in, before it is asked whether any waits
    db::Transaction tx(main);
    // Read at every run, inside its transaction: a run the same day as the last one charges nothing.
    main.checkSideWaiting(financePath);
    const std::optional<LastRun> last = lastRunIn(financePath);
    const std::optional<QDate> lastDate = last ? std::optional<QDate>(last->date) : std::nullopt;

    struct Item {
        std::int32_t invoice;
        QString type;
        QDate date;
        Currency balance;
    };
    std::map<std::int32_t, std::vector<Item>> items;
    for (const db::Row& r : main.rows(QStringLiteral(
             "SELECT r.C_Number, r.Invoice_Number, r.AR_Type, r.AR_Date, r.Amount, r.Applied "
             "FROM Cust_Receivables r JOIN Customer c ON c.C_Number = r.C_Number "
             "WHERE c.C_Field05 <> 0 AND UPPER(r.AR_Type) <> 'C' AND r.Amount <> r.Applied "
             "ORDER BY r.C_Number, r.P_Number"))) {
        const auto customer =
            static_cast<std::int32_t>(value::toLong(r.value(QStringLiteral("C_Number")), 0));
        items[customer].push_back({value::toLong(r.value(QStringLiteral("Invoice_Number")), 0),
                                   r.value(QStringLiteral("AR_Type")).toString(),
                                   value::toDate(r.value(QStringLiteral("AR_Date"))).value_or(QDate()),
                                   money(r, "Amount") - money(r, "Applied")});
    }

    // The charges and the log go a few hundred customers to a statement (the log as one copy on a
    // server), not a statement each: on a server every statement waits on the network.
    db::DeferredWrites interest(main);
    std::vector<db::Row> log;
    const auto sendLog = [&] {
        main.sideInsertMany(financePath, QStringLiteral("FinanceCharge_Log"), log);
        log.clear();
    };
    const db::RowNames logFields({QStringLiteral("Date_Charged"), QStringLiteral("C_Number"),
                                  QStringLiteral("Invoice_Number"), QStringLiteral("Invoice_Type"),
                                  QStringLiteral("Invoice_Balance"), QStringLiteral("Finance_Charge"),
                                  QStringLiteral("Days_Overdue")});
    FinanceChargeRun run;
    for (const db::Row& c : main.rows(QStringLiteral("SELECT C_Number, C_Name, C_DaysTilDue FROM "
                                                     "Customer WHERE C_Field05 <> 0 ORDER BY C_Number"))) {
        const auto customer =
            static_cast<std::int32_t>(value::toLong(c.value(QStringLiteral("C_Number")), 0));
        ++run.customers;
        if (progress) progress(run.customers, c.value(QStringLiteral("C_Name")).toString());
        const int daysTilDue = value::toLong(c.value(QStringLiteral("C_DaysTilDue")), 0);
        Currency charged;
        for (const Item& item : items[customer]) {
            const auto charge = chargeItem(item.balance, item.date, daysTilDue, lastDate, today, rate);
            if (!charge) continue;
            log.push_back(logFields.row({today, customer, item.invoice, item.type, item.balance.toVariant(),
                                         charge->charge.toVariant(), charge->days}));
            if (log.size() == 5000) sendLog();
            charged += charge->charge;
        }
        // Every customer of the run gets its charges added, none too (an empty amount becomes 0).
        interest.add(QStringLiteral("Customer"), {{QStringLiteral("C_Number"), customer}},
                     QStringLiteral("c_interest"), charged.toDouble());
        run.total += charged;
    }
    sendLog();
    interest.flush();
    main.sideReplaceAll(financePath, QStringLiteral("last_run"),
                        {{QStringLiteral("last_run_date"), today}, {QStringLiteral("last_run_rate"), rate}});
    tx.commit();
    // The charges are in the customers once committed; the run is done when its log and its date are
    // in the finance-charge database too.
    main.finishSideWrites();
    return run;
}

QString financeChargeRunText(const FinanceChargeRun& run)
{
    return QStringLiteral("Processing complete. Customers processed: %1\r\n\r\nTotal Finance Charges: %2")
        .arg(run.customers)
        .arg(value::formatNumber(run.total, QStringLiteral("$0.00")));
}

std::optional<Currency> overrideAmount(const QString& text)
{
    const auto number = value::toNumber(text);
    if (!number) return std::nullopt;
    try {
        return Currency::fromNumber(common::roundCents(*number));
    } catch (const Error&) {
        return std::nullopt;
    }
}

void overrideFinanceCharge(db::Database& main, const QString& financePath, std::int32_t customer,
                           Currency newValue, Currency oldValue, const QDate& today)
{
    db::Transaction tx(main);
    main.execute(QStringLiteral("UPDATE Customer SET c_interest = :v WHERE C_Number = :c"),
                 {{QStringLiteral(":v"), newValue.toVariant()}, {QStringLiteral(":c"), customer}});
    main.sideInsert(financePath, QStringLiteral("FinanceCharge_Log"),
                    {{QStringLiteral("Date_Charged"), today},
                     {QStringLiteral("C_Number"), customer},
                     {QStringLiteral("Invoice_Number"), 0},
                     {QStringLiteral("Invoice_Type"), QStringLiteral("M")},
                     {QStringLiteral("Finance_Charge"), newValue.toVariant()},
                     {QStringLiteral("Manual_Override"), -1},
                     {QStringLiteral("changedFrom"), oldValue.toVariant()}});
    tx.commit();
    main.finishSideWrites();
}

void setUpFinanceChargeDetail(report::ReportControl& control, const QString& dataFolder,
                              std::optional<std::int32_t> customer)
{
    control.setReportFileName(dataFolder + financeChargeReportName());
    control.setFormula(0, QString());
    control.setSelectionFormula(customer ? QStringLiteral("{FinanceCharge_Log.C_Number} = ") +
                                               QString::number(*customer)
                                         : QString());
}

} // namespace kx::receivables
