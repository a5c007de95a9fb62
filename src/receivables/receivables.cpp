/*
 * Reads receivable entries and customer accounts, totals their balances, formats money and
 * registers the tables and reports that receivables need. Entry queries go through one column list
 * and one row conversion, so null values are treated alike wherever a ReceivableEntry is built.
 * The lists keep payments (type C) apart from the other items, while the inquiry totals read both
 * in one pass. The table definitions carry defaults and unique indexes that the queries and the
 * posting code rely on.
 */
#include "receivables/receivables.h"

#include "data/report_library.h"
#include "platform/convert.h"
#include "platform/format.h"
#include "receivables/chain_statement.h"
#include "receivables/finance_charges.h"
#include "receivables/manual_invoices.h"
#include "receivables/verification.h"
#include "receivables/detail_inquiry.h"

namespace kx::receivables
{

using data::indexOn;
using data::textField;
using data::typedField;
using db::FieldType;
using db::TableDef;

namespace
{

// Ends with a space so that a WHERE clause can be appended directly. entryOf reads these columns
// by name, so a field added there has to be added here and in other queries whose rows go to
// receivableEntryOf.
const QString kEntryColumns = QStringLiteral("SELECT P_Number, C_Number, Invoice_Number, AR_Type, AR_Ref, "
                                             "AR_Date, Amount, Applied FROM Cust_Receivables ");

// Converts a row to an entry without leaving anything undefined: null numbers become 0, null money
// becomes zero and a null or unreadable date becomes an invalid QDate. An entry without an invoice
// number therefore reads as invoice 0.
ReceivableEntry entryOf(const db::Row& r)
{
    const auto whole = [&](const char* f) {
        const QVariant v = r.value(QString::fromLatin1(f));
        return v.isNull() ? 0 : static_cast<std::int32_t>(value::toLong(v, 0));
    };
    const auto money = [&](const char* f) {
        const QVariant v = r.value(QString::fromLatin1(f));
        return v.isNull() ? Currency() : value::toCurrency(v);
    };
    ReceivableEntry e;
    e.pNumber = whole("P_Number");
    e.cNumber = whole("C_Number");
    e.invoiceNumber = whole("Invoice_Number");
    e.type = r.value(QStringLiteral("AR_Type")).toString();
    e.ref = r.value(QStringLiteral("AR_Ref")).toString();
    if (const QVariant d = r.value(QStringLiteral("AR_Date")); !d.isNull())
        e.date = value::toDate(d).value_or(QDate());
    e.amount = money("Amount");
    e.applied = money("Applied");
    // The money conversion above turns both a null and a stored 0 into zero; this flag keeps the
    // two apart.
    e.appliedEmpty = r.isNull(QStringLiteral("Applied"));
    return e;
}

// The clause has to use the placeholder :c, whatever column it compares: receivableEntry binds an
// entry number to it through cNumber. Sorting by date, then invoice, then P_Number gives entries
// of one day a fixed order.
std::vector<ReceivableEntry> entries(db::Database& db, const QString& where, std::int32_t cNumber)
{
    std::vector<ReceivableEntry> out;
    for (const db::Row& r :
         db.rows(kEntryColumns + where + QStringLiteral(" ORDER BY AR_Date, Invoice_Number, P_Number"),
                 {{QStringLiteral(":c"), cNumber}}))
        out.push_back(entryOf(r));
    return out;
}

// Like kEntryColumns, this ends with a space for the clause that follows, and its columns have to
// match what customerOf reads.
const QString kCustomerColumns = QStringLiteral("SELECT c_number, c_name, c_phone, c_address, c_city, "
                                                "c_state, c_zip, c_password, c_interest FROM Customer ");

AccountCustomer customerOf(const db::Row& r)
{
    const auto text = [&](const char* f) { return r.value(QString::fromLatin1(f)).toString(); };
    AccountCustomer c;
    c.number = static_cast<std::int32_t>(value::toLong(r.value(QStringLiteral("c_number")), 0));
    c.name = text("c_name");
    c.phone = text("c_phone");
    c.address = text("c_address");
    c.city = text("c_city");
    c.state = text("c_state");
    c.zip = text("c_zip");
    c.password = text("c_password");
    // A null interest rate leaves the member at its initial value instead of converting the null.
    if (const QVariant v = r.value(QStringLiteral("c_interest")); !v.isNull())
        c.interest = value::toCurrency(v);
    return c;
}

} // namespace

// Gives code with its own query the same conversion as the lists here. The row should carry the
// eight columns of kEntryColumns, as the quick payment lookup selects them.
ReceivableEntry receivableEntryOf(const db::Row& row)
{
    return entryOf(row);
}

AccountCustomer firstAccountCustomer(db::Database& db)
{
    const auto row = db.first(kCustomerColumns + QStringLiteral("ORDER BY c_number"));
    // An empty Customer table is an error here, whereas accountCustomer answers an unknown number
    // with nullopt. Callers of this function have to be ready for the exception.
    if (!row) throw Error(err::NoCurrentRecord, QStringLiteral("No current record."));
    return customerOf(*row);
}

std::optional<AccountCustomer> accountCustomer(db::Database& db, std::int32_t number)
{
    const auto row =
        db.first(kCustomerColumns + QStringLiteral("WHERE c_number = :c"), {{QStringLiteral(":c"), number}});
    if (!row) return std::nullopt;
    return customerOf(*row);
}

// One layout serves both the live table and the archive's table, which differ in name. Applied
// defaults to 0, so an insert that leaves it out creates a wholly open entry; Amount has no
// default and stays null if omitted. The unique key on P_Number rejects a second entry with the
// same number.
db::TableDef entriesTableDef(const QString& name)
{
    const auto whole = [](const char* n) { return typedField(n, FieldType::Long); };
    const auto money = [](const char* n, QVariant def = {}) {
        return typedField(n, FieldType::Currency, std::move(def));
    };
    return TableDef{name,
                    {whole("P_Number"), whole("C_Number"), whole("Invoice_Number"),
                     typedField("AR_Date", FieldType::Date), money("Amount"), money("Applied", 0),
                     textField("AR_Type", 1), textField("AR_Ref", 50), money("cost")},
                    {indexOn("PrimaryKey", "P_Number", true), indexOn("C_Number", "C_Number"),
                     indexOn("Invoice_Number", "Invoice_Number")}};
}

// P_Number is indexed but not unique, because one entry gathers several history rows: its adding,
// each application and its deletion.
db::TableDef arDetailsTableDef()
{
    const auto whole = [](const char* name) { return typedField(name, FieldType::Long); };
    const auto money = [](const char* name) { return typedField(name, FieldType::Currency); };
    const auto date = [](const char* name) { return typedField(name, FieldType::Date); };
    const auto yesNo = [](const char* name) { return typedField(name, FieldType::YesNo, 0); };
    // Status defaults to 0, so the history of an entry, ordered by Status, lists the entry's adding
    // (-1) first, its applications next and its deletion (1) last.
    return TableDef{QStringLiteral("AR_Details"),
                    {whole("P_Number"), whole("C_Number"), date("Posting_Date"), textField("P_Ref", 50),
                     date("P_Date"), money("P_Amount"), textField("Applied_To_Type", 1),
                     textField("Applied_To_Ref", 50), whole("Applied_To_PNumber"),
                     date("Applied_To_InvoiceDate"), whole("Applied_To_Invoice"),
                     money("Applied_To_InvoiceAmount"), money("Applied_Amount"), yesNo("Auto_Applied"),
                     yesNo("Applied_From_Credit"), whole("Applied_From_CreditInvoice"), date("Control_Date"),
                     date("Control_Time"), typedField("Status", FieldType::Integer, 0)},
                    {indexOn("P_Number", "P_Number"), indexOn("Applied_To_Invoice", "Applied_To_Invoice"),
                     indexOn("Applied_To_PNumber", "Applied_To_PNumber"), indexOn("C_Number", "C_Number")}};
}

void registerReceivableData(data::Catalogue& c)
{
    const auto whole = [](const char* name) { return typedField(name, FieldType::Long); };
    const auto money = [](const char* name, QVariant def = {}) {
        return typedField(name, FieldType::Currency, std::move(def));
    };
    const auto date = [](const char* name) { return typedField(name, FieldType::Date); };
    // The commission run finds an invoice's entry by customer, date and invoice number.
    TableDef entries = entriesTableDef(QStringLiteral("Cust_Receivables"));
    // The extra index goes onto this copy only. The archive's table is built by a second call to
    // entriesTableDef and does not get it.
    entries.indexes.push_back(db::IndexDef{
        QStringLiteral("C_Number_AR_Date_Invoice"),
        {QStringLiteral("C_Number"), QStringLiteral("AR_Date"), QStringLiteral("Invoice_Number")},
        false,
        false});
    // The definition is moved away here, so indexes or fields have to be added before this line.
    c.addOrComplete(std::move(entries));
    c.addSideTable(arArchiveFileName(), entriesTableDef(QStringLiteral("cust_receivables")));
    c.addOrComplete(TableDef{
        QStringLiteral("AR_Log"),
        {whole("P_Number"), whole("C_Number"), textField("AR_Type", 1), textField("AR_Ref", 50),
         date("AR_Date"), money("Amount"), textField("Batch", 10), typedField("Deleted", FieldType::YesNo, 0),
         whole("invoice_number"), typedField("QB_Transfer", FieldType::YesNo, 0), date("QB_TransferDate")},
        {indexOn("P_Number", "P_Number"), indexOn("C_Number", "C_Number")}});
    // One row per customer whose receivables are open for editing; the unique index keeps it one.
    c.addOrComplete(TableDef{QStringLiteral("AR_Lock"),
                             {typedField("c_Number", FieldType::Long)},
                             {indexOn("c_number", "c_Number", true)}});
    // The unique index covers AR_Ref alone, not the type, so one reference cannot be defined both
    // as an adjustment and as a payment.
    c.addOrComplete(TableDef{QStringLiteral("ADJ_Definitions"),
                             {db::FieldDef{QStringLiteral("AR_Ref"), FieldType::Text, 10, {}, true},
                              textField("GL_AccountName", 100), textField("AR_Type", 3)},
                             {indexOn("AR_Ref", "AR_Ref", true)}});
    c.mainRules.push_back({QStringLiteral("ADJ_Definitions"), QStringLiteral("AR_Ref"), QStringLiteral("<>\"\""),
                           QStringLiteral("An adjustment reference may not be empty.")});
    // The payments taken at the payment windows, by entry number (0 for those of the order screen).
    c.addOrComplete(TableDef{
        QStringLiteral("POS_PaymentLog"),
        {typedField("User_Number", FieldType::Long, 0), typedField("Workstation_ID", FieldType::Long, 0),
         money("Amount", 0), textField("Reference", 10), typedField("Confirmation", FieldType::YesNo, 0),
         db::FieldDef{QStringLiteral("Control_Date"), FieldType::Date, 0, {}, false, db::Stamp::Date},
         db::FieldDef{QStringLiteral("Control_Time"), FieldType::Date, 0, {}, false, db::Stamp::DateTime},
         typedField("C_Number", FieldType::Long, 0), typedField("P_Number", FieldType::Long, 0),
         typedField("Media_Type", FieldType::Long, 0)},
        // The register close-out reads a day's payments.
        {indexOn("P_Number", "P_Number"), indexOn("Control_Date", "Control_Date")}});
    c.addSideTable(arArchiveFileName(), arDetailsTableDef());
    c.reports.push_back(
        data::reportResource(QStringLiteral("receivables"), QStringLiteral("paymentReceipt.rpt")));
    c.addSideTable(arVerifyFileName(), receivablesVerifyTableDef());
    c.addSideTable(financeChargesFileName(), lastRunTableDef(), true);
    c.addSideTable(financeChargesFileName(), financeChargeLogTableDef(), true);
    c.reports.push_back(data::reportResource(QStringLiteral("receivables"), financeChargeReportName()));
    c.reports.push_back(data::reportResource(QStringLiteral("receivables"), manualEntryReportName()));
    // The detail inquiry's work table, keyed on customer and entry.
    c.addOrComplete(lastAppliedTableDef());
    for (const char* name : {"Invoice_paymentLog_ARCHIVE.rpt", "paymentLog_ARCHIVE.rpt",
                             "open_itema_archive.rpt", "open_item_AR_Inquiry.rpt", "payments_unapplied.rpt",
                             "statement.rpt", "open_itema_aging.rpt", "open_itema_agingS.rpt",
                             "open_item_rollback.rpt"})
        c.reports.push_back(data::reportResource(QStringLiteral("receivables"), QString::fromLatin1(name)));
    registerChainStatementData(c);
}

std::vector<ReceivableEntry> openItems(db::Database& db, std::int32_t cNumber, EntryView view)
{
    // The type is compared in upper case, so a stored "c" also counts as a payment. An entry with
    // a null type passes neither this test nor the one in paymentEntries and appears in neither
    // list.
    QString where = QStringLiteral("WHERE C_Number = :c AND UPPER(AR_Type) <> 'C'");
    // Without COALESCE a null Applied would make the difference null and drop an untouched item
    // from the list. With it, 100 and null leave 100 and the item is shown; 100 with 100 applied
    // leaves 0 and it is not.
    if (view == EntryView::Unapplied) where += QStringLiteral(" AND Amount - COALESCE(Applied, 0) <> 0");
    return entries(db, where, cNumber);
}

std::vector<ReceivableEntry> paymentEntries(db::Database& db, std::int32_t cNumber, EntryView view)
{
    QString where = QStringLiteral("WHERE C_Number = :c AND UPPER(AR_Type) = 'C'");
    // A payment with amount 0 has nothing left to apply, but the second condition keeps it in the
    // unapplied view, unlike the items in openItems.
    if (view == EntryView::Unapplied)
        where += QStringLiteral(" AND (Amount - COALESCE(Applied, 0) <> 0 OR Amount = 0)");
    return entries(db, where, cNumber);
}

std::optional<ReceivableEntry> receivableEntry(db::Database& db, std::int32_t pNumber)
{
    // The number bound to :c is the entry's P_Number here. That column is unique, so the list
    // holds one entry at most.
    const auto rows = entries(db, QStringLiteral("WHERE P_Number = :c"), pNumber);
    if (rows.empty()) return std::nullopt;
    return rows.front();
}

// Sums the balances of the entries as given, so the result depends on the view they were loaded
// with; an empty list gives zero.
Currency openBalance(const std::vector<ReceivableEntry>& entries)
{
    Currency sum;
    for (const ReceivableEntry& e : entries)
        sum += e.balance();
    return sum;
}

// Splits the customer's balances by entry type in one pass over payments and items alike. Types
// are compared in upper case, and an entry of a type other than I, C, R or A enters no total.
InquiryTotals getInquiryTotals(db::Database& db, std::int32_t cNumber)
{
    InquiryTotals t;
    for (const ReceivableEntry& e : entries(db, QStringLiteral("WHERE C_Number = :c"), cNumber)) {
        const QString type = e.type.toUpper();
        if (type == QLatin1String("I"))
            t.tI += e.balance();
        else if (type == QLatin1String("C"))
            t.tU += e.balance();
        else if (type == QLatin1String("R"))
            t.tR += e.balance();
        else if (type == QLatin1String("A"))
            t.tA += e.balance();
    }
    return t;
}

EntryReferences loadEntryReferences(db::Database& db)
{
    EntryReferences refs;
    for (const db::Row& r :
         db.rows(QStringLiteral("SELECT AR_Type, AR_Ref FROM ADJ_Definitions ORDER BY AR_Ref"))) {
        const QString type = r.value(QStringLiteral("AR_Type")).toString();
        // Definitions of other types, such as the batches (B), get no list and are skipped.
        QStringList* list = type == QLatin1String("A")   ? &refs.adjustmentRefs
                            : type == QLatin1String("C") ? &refs.paymentRefs
                                                         : nullptr;
        // Each list has its own limit. Rows arrive in reference order, so once a list is full it
        // is the references sorting last that are left out.
        if (list && list->size() < kMaxEntryReferences)
            list->append(r.value(QStringLiteral("AR_Ref")).toString());
    }
    return refs;
}

// Hands on the result of the shared counter unchanged. It can be empty, so the caller has to test
// it before using the number for an entry.
std::optional<std::int32_t> nextEntryNumber(const QString& dataFolder, Interaction& ui,
                                            const common::CounterUse& use)
{
    return common::takeNextNumber(dataFolder, ui, use);
}

// Shows at least one digit before the point and two after it: 1234.5 becomes "$1,234.50" and zero
// becomes "$0.00".
QString moneyText(Currency value)
{
    return value::formatNumber(value, QStringLiteral("$#,###,##0.00"));
}

QString balanceDueText(Currency value)
{
    // The value is negated before formatting, so the parentheses stand in for the minus sign:
    // -1234.5 becomes "($1,234.50)". Zero is not negative and takes the plain form.
    return value < Currency() ? value::formatNumber(-value, QStringLiteral("($#,###,##0.00)"))
                              : moneyText(value);
}

} // namespace kx::receivables
