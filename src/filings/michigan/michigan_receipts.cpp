#include "filings/michigan/michigan_receipts.h"

#include "common/text.h"
#include "db/batch_rows.h"
#include "filings/michigan/michigan_records.h"
#include "platform/convert.h"
#include "platform/error.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace kx::filings
{

namespace
{

QString miDateText(const QVariant& value)
{
    const QDate d = michiganDateOf(value);
    return d.isValid() ? d.toString(QStringLiteral("MM/dd/yyyy")) : QString();
}

bool isBlankOrNumber(const QString& text)
{
    return text.trimmed().isEmpty() || value::isNumeric(text);
}

double amountOf(const QString& text)
{
    return text.trimmed().isEmpty() ? 0 : value::toNumber(text).value_or(0);
}

struct MichiganSupplier {
    bool found = false;
    QString name;
    QString fein;
    QString type = QStringLiteral("PM");
    bool prepaid = false;
};

// The supplier fields of a receipt from the vendor row. From a purchase order an empty status falls
// back to the broker rep, whose supplier is never prepaid.
MichiganSupplier supplierOf(db::Database& main, long long vendor, bool fromPo)
{
    MichiganSupplier s;
    const auto row = main.first(
        QStringLiteral(
            "SELECT V_Description, V_FEIN, V_Status, V_Broker_Rep FROM Vendor WHERE Primary_Vendor = :n"),
        {{QStringLiteral(":n"), vendor}});
    if (!row) return s;
    s.found = true;
    s.name = value::toText(row->value(QStringLiteral("V_Description")));
    s.fein = michiganSupplierFein(value::toText(row->value(QStringLiteral("V_FEIN"))));
    const QString status = value::toText(row->value(QStringLiteral("V_Status"))).trimmed();
    const QString rep = value::toText(row->value(QStringLiteral("V_Broker_Rep"))).trimmed();
    s.type = michiganSupplierType(status);
    if (!status.isEmpty())
        s.prepaid = status.right(2).toUpper() == QLatin1String("PP");
    else if (fromPo && !rep.isEmpty())
        s.type = michiganSupplierType(rep);
    return s;
}

const QStringList& receiptFields()
{
    static const QStringList fields{QStringLiteral("primary_vendor"), QStringLiteral("supplier_name"),
                                    QStringLiteral("supplier_FEIN"),  QStringLiteral("supplier_type"),
                                    QStringLiteral("Invoice_Date"),   QStringLiteral("Invoice_Number"),
                                    QStringLiteral("Date_Recd"),      QStringLiteral("Pack_Size"),
                                    QStringLiteral("Total_Sticks"),   QStringLiteral("Total_Sticks_Prepaid"),
                                    QStringLiteral("Total_OTP"),      QStringLiteral("Total_OTP_Prepaid")};
    return fields;
}

} // namespace

std::vector<MichiganVendorChoice> michiganVendorChoices(db::Database& main)
{
    std::vector<MichiganVendorChoice> out;
    for (const db::Row& r :
         main.rows(QStringLiteral("SELECT Primary_Vendor, V_Description, V_FEIN FROM Vendor WHERE "
                                  "TRIM(COALESCE(V_FEIN, '')) <> '' ORDER BY V_Description"))) {
        const long long number = value::toLong(r.value(QStringLiteral("Primary_Vendor")), 0);
        out.push_back({value::toText(r.value(QStringLiteral("V_Description"))).trimmed() +
                           QStringLiteral(" / ") +
                           value::toText(r.value(QStringLiteral("V_FEIN"))).trimmed() +
                           QStringLiteral(" : ") + common::zeroPadLeft(number, 5),
                       number});
    }
    return out;
}

QString michiganSupplierType(const QString& status)
{
    const QString s = status.trimmed();
    return s.isEmpty() ? QStringLiteral("PM") : common::padRight(status.left(2), 2);
}

QString michiganSupplierFein(const QString& fein)
{
    return QString(fein).trimmed().remove(QLatin1Char('-')).left(9);
}

std::optional<EntryFault> validateFields(const ManualReceiptEntry& e)
{
    if (e.vendor == 0) return EntryFault{QStringLiteral("Please Select Vendor"), {}};
    if (e.invoiceNumber.trimmed().isEmpty())
        return EntryFault{QStringLiteral("Please Enter Invoice Number"), QStringLiteral("Text1")};
    if (!value::toDate(e.invoiceDate))
        return EntryFault{QStringLiteral("Please Enter Invoice Date"), QStringLiteral("Text2")};
    if (!value::toDate(e.dateReceived))
        return EntryFault{QStringLiteral("Please Enter Receiving Date"), QStringLiteral("Text3")};
    if (!value::isNumeric(e.packSize))
        return EntryFault{QStringLiteral("Invalid Pack/Size"), QStringLiteral("Text4")};
    if (!isBlankOrNumber(e.sticks))
        return EntryFault{QStringLiteral("Invalid Total Sticks"), QStringLiteral("Text5")};
    if (!isBlankOrNumber(e.sticksPrepaid))
        return EntryFault{QStringLiteral("Invalid Total PREPAID Sticks"), QStringLiteral("Text6")};
    if (!isBlankOrNumber(e.otp))
        return EntryFault{QStringLiteral("Invalid OTP Cost"), QStringLiteral("Text7")};
    if (!isBlankOrNumber(e.otpPrepaid))
        return EntryFault{QStringLiteral("Invalid OTP PREPAID Cost"), QStringLiteral("Text8")};
    return std::nullopt;
}

void addManualReceipt(db::Database& mi, db::Database& main, const ManualReceiptEntry& e)
{
    const MichiganSupplier s = supplierOf(main, e.vendor, false);
    mi.insert(QStringLiteral("MI_Receipts_Manual"),
              {{QStringLiteral("primary_vendor"), e.vendor},
               {QStringLiteral("supplier_name"), s.name},
               {QStringLiteral("supplier_FEIN"), s.fein},
               {QStringLiteral("supplier_type"), s.type},
               {QStringLiteral("Invoice_Date"), *value::toDate(e.invoiceDate)},
               {QStringLiteral("Invoice_Number"), e.invoiceNumber.trimmed()},
               {QStringLiteral("Date_Recd"), *value::toDate(e.dateReceived)},
               {QStringLiteral("Pack_Size"), amountOf(e.packSize)},
               {QStringLiteral("Total_Sticks"), amountOf(e.sticks)},
               {QStringLiteral("Total_Sticks_Prepaid"), amountOf(e.sticksPrepaid)},
               {QStringLiteral("Total_OTP"), amountOf(e.otp)},
               {QStringLiteral("Total_OTP_Prepaid"), amountOf(e.otpPrepaid)}});
}

QString michiganReceiptsRangeText(const QDate& start, const QDate& end)
{
    return QStringLiteral("Date Range Display: ") + start.toString(QStringLiteral("MM/dd/yyyy")) +
           QStringLiteral(" to ") + end.toString(QStringLiteral("MM/dd/yyyy")) +
           QStringLiteral("  (Date Received)");
}

std::vector<db::Row> michiganReceiptsInRange(db::Database& mi, const QDate& start, const QDate& end)
{
    return mi.rows(
        QStringLiteral("SELECT * FROM MI_Receipts_Manual WHERE Date_Recd >= :start AND Date_Recd < :after "
                       "ORDER BY Date_Recd, Receipt_ID"),
        michiganDateParams(start, end));
}

void changeMichiganReceipt(db::Database& mi, long long receiptId, const QString& field, const QString& value)
{
    if (!receiptFields().contains(field, Qt::CaseInsensitive) ||
        field.compare(QLatin1String("primary_vendor"), Qt::CaseInsensitive) == 0)
        throw Error(3265, QStringLiteral("Item not found in this collection: ") + field);
    QVariant stored = value.trimmed();
    if (field.endsWith(QLatin1String("Date"), Qt::CaseInsensitive) ||
        field.compare(QLatin1String("Date_Recd"), Qt::CaseInsensitive) == 0) {
        const auto d = value::toDate(value);
        if (!d) throw Error(13, QStringLiteral("Type mismatch: ") + value);
        stored = *d;
    } else if (field.startsWith(QLatin1String("Total"), Qt::CaseInsensitive) ||
               field.compare(QLatin1String("Pack_Size"), Qt::CaseInsensitive) == 0) {
        if (!isBlankOrNumber(value)) throw Error(13, QStringLiteral("Type mismatch: ") + value);
        stored = amountOf(value);
    }
    mi.update(QStringLiteral("MI_Receipts_Manual"), {{QStringLiteral("Receipt_ID"), receiptId}},
              {{field, stored}});
}

void deleteMichiganReceipt(db::Database& mi, long long receiptId)
{
    mi.remove(QStringLiteral("MI_Receipts_Manual"), {{QStringLiteral("Receipt_ID"), receiptId}});
}

namespace
{
// Cigarettes, or other tobacco (a tax type) of the listed categories, bound as numbers.
QString poItemCondition(const std::array<int, 13>& flags, db::Params& params)
{
    QStringList categories;
    for (int n = 1; n <= 12; ++n) {
        if (flags[n] != 1) continue;
        categories << QStringLiteral(":cat%1").arg(n);
        params.emplace_back(categories.last(), n);
    }
    if (categories.isEmpty()) return QStringLiteral("i.Sales_Category = 1");
    return QStringLiteral("((i.Sales_Category IN (") + categories.join(QStringLiteral(", ")) +
           QStringLiteral(") AND i.I_Field02 <> 0) OR i.Sales_Category = 1)");
}
} // namespace

std::vector<MichiganPoChoice> michiganPoList(db::Database& main, const std::array<int, 13>& flags)
{
    db::Params params;
    const QString condition = poItemCondition(flags, params);
    std::vector<MichiganPoChoice> out;
    long long previous = -1;
    for (const db::Row& r :
         main.rows(QStringLiteral(
                       "SELECT r.PO_Number, h.Posting_Date, h.Invoice_Date, h.Invoice_Number, "
                       "v.V_Description FROM Receiving_Updated r INNER JOIN Inventory i ON i.Item_Number = "
                       "r.Item_Number LEFT JOIN PO_Header_Updated h ON h.PO_Number = r.PO_Number LEFT JOIN "
                       "Vendor v ON v.Primary_Vendor = h.Primary_Vendor WHERE ") +
                       condition + QStringLiteral(" ORDER BY v.V_Description, r.PO_Number"),
                   params)) {
        const long long po = value::toLong(r.value(QStringLiteral("PO_Number")), 0);
        if (po == previous) continue;
        previous = po;
        if (po == 0) continue;
        out.push_back({value::toText(r.value(QStringLiteral("V_Description"))) + QStringLiteral(": PO ") +
                           miDateText(r.value(QStringLiteral("Posting_Date"))) + QStringLiteral(" / ") +
                           QString::number(po) + QStringLiteral(" INVOICE ") +
                           miDateText(r.value(QStringLiteral("Invoice_Date"))) + QStringLiteral(" / ") +
                           value::toText(r.value(QStringLiteral("Invoice_Number"))),
                       po});
    }
    return out;
}

std::map<long long, MichiganPoReceipts>
michiganPoReceiptsOf(db::Database& main, const std::vector<long long>& pos, const std::array<int, 13>& flags)
{
    struct Tally {
        MichiganPoReceipts out;
        double sticks20 = 0, sticks10 = 0, sticks25 = 0, otp = 0;
        QVariant invoiceDate, posted;
    };
    std::map<long long, Tally> tallies;
    std::vector<QVariant> keys(pos.begin(), pos.end());
    db::forEachRowIn(
        main,
        QStringLiteral("SELECT r.PO_Number AS Of_PO, r.Units_Received, r.PO_Unit_Cost, h.Primary_Vendor, "
                       "h.Invoice_Date, h.Invoice_Number, h.Posting_Date, i.Sales_Category, i.I_Field02, "
                       "i.Cig_Pack, i.Cig_Sticks FROM Receiving_Updated r LEFT JOIN PO_Header_Updated h ON "
                       "h.PO_Number = r.PO_Number LEFT JOIN Inventory i ON i.Item_Number = r.Item_Number "
                       "WHERE r.PO_Number IN (%1)"),
        keys, [&](const db::Row& r) {
            const auto v = [&](const char* name) { return r.value(QLatin1String(name)); };
            const long long po = value::toLong(v("Of_PO"), 0);
            auto [it, first] = tallies.try_emplace(po);
            Tally& t = it->second;
            if (first) {
                // The header's fields are the same on each of the order's rows.
                t.out.vendor = value::toLong(v("Primary_Vendor"), 0);
                t.invoiceDate = v("Invoice_Date");
                t.out.invoiceNumber = value::toText(v("Invoice_Number"));
                t.posted = v("Posting_Date");
            }
            // A row whose item is gone has no category and counts for nothing.
            if (v("Sales_Category").isNull()) return;
            const int category = value::toLong(v("Sales_Category"), 0);
            const double units = miNumber(v("Units_Received"));
            if (category == 1) {
                const double sticks = miNumber(v("Cig_Sticks")) * units;
                const int pack = value::toLong(v("Cig_Pack"), 0);
                (pack == 25 ? t.sticks25 : pack == 10 ? t.sticks10 : t.sticks20) += sticks;
            } else if (category >= 0 && category <= 12 && flags[category] == 1 &&
                       value::toLong(v("I_Field02"), 0) != 0) {
                t.otp += units * miNumber(v("PO_Unit_Cost"));
            }
        });
    std::map<long long, MichiganPoReceipts> out;
    QHash<long long, MichiganSupplier> suppliers;
    for (auto& [po, t] : tallies) {
        if (!suppliers.contains(t.out.vendor))
            suppliers.insert(t.out.vendor, supplierOf(main, t.out.vendor, true));
        const MichiganSupplier s = suppliers.value(t.out.vendor);
        const auto row = [&](double pack, double sticks, double cost) {
            db::Row r{{QStringLiteral("primary_vendor"), t.out.vendor},
                      {QStringLiteral("supplier_name"), s.name},
                      {QStringLiteral("supplier_FEIN"), s.fein},
                      {QStringLiteral("supplier_type"), s.type},
                      {QStringLiteral("Invoice_Date"), michiganDateOf(t.invoiceDate)},
                      {QStringLiteral("Invoice_Number"), t.out.invoiceNumber},
                      {QStringLiteral("Date_Recd"), michiganDateOf(t.posted)},
                      {QStringLiteral("Pack_Size"), pack},
                      {QStringLiteral("Total_Sticks"), s.prepaid ? 0 : sticks},
                      {QStringLiteral("Total_Sticks_Prepaid"), s.prepaid ? sticks : 0},
                      {QStringLiteral("Total_OTP"), s.prepaid ? 0 : cost},
                      {QStringLiteral("Total_OTP_Prepaid"), s.prepaid ? cost : 0}};
            t.out.rows.push_back(r);
        };
        if (t.sticks20 != 0 || t.otp != 0) row(20, t.sticks20, t.otp);
        if (t.sticks10 != 0) row(10, t.sticks10, 0);
        if (t.sticks25 != 0) row(25, t.sticks25, 0);
        out.emplace(po, std::move(t.out));
    }
    return out;
}

MichiganPoReceipts michiganPoReceipts(db::Database& main, long long po, const std::array<int, 13>& flags)
{
    auto all = michiganPoReceiptsOf(main, {po}, flags);
    const auto it = all.find(po);
    return it == all.end() ? MichiganPoReceipts{} : std::move(it->second);
}

bool michiganPoConverted(db::Database& mi, long long po)
{
    return mi
        .first(QStringLiteral("SELECT 1 FROM MI_Receipts_PO WHERE PO_Number = :po"),
               {{QStringLiteral(":po"), po}})
        .has_value();
}

void addMichiganReceipts(db::Database& mi, long long po, const std::vector<db::Row>& rows)
{
    addMichiganReceipts(mi, {MichiganPoRows{po, rows}});
}

void addMichiganReceipts(db::Database& mi, const std::vector<MichiganPoRows>& orders)
{
    std::vector<db::Row> rows;
    std::vector<QVariant> pos;
    for (const MichiganPoRows& o : orders) {
        rows.insert(rows.end(), o.rows.begin(), o.rows.end());
        pos.push_back(o.po);
    }
    db::Transaction t(mi);
    QSet<long long> recorded;
    db::forEachRowIn(
        mi, QStringLiteral("SELECT PO_Number FROM MI_Receipts_PO WHERE PO_Number IN (%1)"), pos,
        [&](const db::Row& r) { recorded.insert(value::toLong(r.value(QStringLiteral("PO_Number")), 0)); });
    // A purchase order converted again (the user said so) is recorded once; from now on its receipts
    // are known to be there, whatever other orders the earlier rows were alike to.
    std::vector<db::Row> toRecord;
    std::vector<QVariantList> known;
    for (const MichiganPoRows& o : orders) {
        if (recorded.contains(o.po)) {
            known.push_back({o.po, QVariant()});
            continue;
        }
        recorded.insert(o.po);
        toRecord.push_back({{QStringLiteral("PO_Number"), o.po}});
    }
    db::insertRows(mi, QStringLiteral("MI_Receipts_Manual"), rows);
    db::insertRows(mi, QStringLiteral("MI_Receipts_PO"), toRecord);
    mi.updateMany(QStringLiteral("MI_Receipts_PO"), QStringLiteral("PO_Number"),
                  {QStringLiteral("Alike_POs")}, known);
    t.commit();
}

namespace
{
// A receipt row as a conversion wrote it, its key aside: the invoice date, the pack size and the four
// amounts (to four places). The supplier's name, FEIN and type are left out: they follow the vendor
// row, which may have been changed since.
QString receiptContent(const db::Row& r)
{
    QString text = michiganDateOf(r.value(QStringLiteral("Invoice_Date"))).toString(Qt::ISODate);
    for (const char* field :
         {"Pack_Size", "Total_Sticks", "Total_Sticks_Prepaid", "Total_OTP", "Total_OTP_Prepaid"})
        text +=
            QLatin1Char('|') + QString::number(std::llround(miNumber(r.value(QLatin1String(field))) * 1e4));
    return text;
}

QString conversionKey(const QVariant& vendor, const QVariant& date, const QVariant& invoice)
{
    return QString::number(value::toLong(vendor, 0)) + QLatin1Char('|') +
           michiganDateOf(date).toString(Qt::ISODate) + QLatin1Char('|') +
           value::toText(invoice).trimmed().toUpper();
}

// One order of PO_Header_Updated as the earlier receipt rows are matched against it.
struct PostedOrder {
    long long po = 0;
    long long vendor = 0;
    QString key;         // vendor, posting date and invoice number
    QString invoice;     // trimmed, in capitals; "" names no order
    QString posted;      // ISO; "" names no order
    QString invoiceDate; // ISO
};

QString vendorPart(long long vendor, const QString& text)
{
    return QString::number(vendor) + QLatin1Char('|') + text;
}

// Whether `rows` (sorted) holds every one of `wanted` (sorted), as a multiset.
bool holdsAll(const QStringList& rows, const QStringList& wanted)
{
    return !wanted.isEmpty() && std::includes(rows.cbegin(), rows.cend(), wanted.cbegin(), wanted.cend());
}

// What the earlier rows tell of an order: that it was converted (`certain`: the rows are its alone),
// or that it may have been, and which other orders the same rows may be.
struct Verdict {
    bool certain = false;
    QSet<long long> alike;
    bool untold = false; // their invoice numbers could not tell them apart
};

// Alike_POs lists the orders' numbers, and this word after them when the rows' invoice numbers (none,
// or one they share) could not tell the orders apart.
const QString kNumbersDoNotTell = QStringLiteral("numbers-do-not-tell");
} // namespace

void recordEarlierMichiganConversions(db::Database& mi, db::Database& main, const std::array<int, 13>& flags)
{
    if (mi.first(QStringLiteral("SELECT 1 FROM MI_Receipts_PO"))) return;
    // The receipt rows tell neither their purchase order nor whether they were typed in; they carry the
    // order's vendor, posting date (Date Rec'd) and invoice number, and its rows' content. A row is an
    // order's when it carries that order's key, or, its Date Rec'd or invoice number changed in the
    // grid since, when what it still carries of the key names that one order of its vendor alone. Rows
    // of a key that are exactly the rows one of its orders gives are that order's: it was converted,
    // and the other orders of its key were not.
    // Where the rows cannot tell (two orders of one key that give the same rows, rows changed in the
    // grid or taken under other categories or a vendor's other status since, rows moved into another
    // order's key, rows that name no order), every order they may be is recorded with the others it may
    // be, so the user is asked, knowing that, before its sticks are counted twice. Both databases are
    // read here, since a side file and the main one cannot be joined.
    struct ReceiptRow {
        long long vendor = 0;
        QString key, invoice, received, content;
    };
    std::vector<ReceiptRow> receipts;
    for (const db::Row& r :
         mi.rows(QStringLiteral("SELECT primary_vendor, Date_Recd, Invoice_Number, Invoice_Date, Pack_Size, "
                                "Total_Sticks, Total_Sticks_Prepaid, Total_OTP, Total_OTP_Prepaid "
                                "FROM MI_Receipts_Manual"))) {
        const QVariant vendor = r.value(QStringLiteral("primary_vendor"));
        receipts.push_back({value::toLong(vendor, 0),
                            conversionKey(vendor, r.value(QStringLiteral("Date_Recd")),
                                          r.value(QStringLiteral("Invoice_Number"))),
                            value::toText(r.value(QStringLiteral("Invoice_Number"))).trimmed().toUpper(),
                            michiganDateOf(r.value(QStringLiteral("Date_Recd"))).toString(Qt::ISODate),
                            receiptContent(r)});
    }
    if (receipts.empty()) return;

    std::vector<PostedOrder> orders;
    QHash<QString, std::vector<int>> byKey, byInvoice, byPosted, byInvoiceDate;
    for (const db::Row& r : main.rows(
             QStringLiteral("SELECT PO_Number, Primary_Vendor, Posting_Date, Invoice_Date, Invoice_Number "
                            "FROM PO_Header_Updated ORDER BY PO_Number"))) {
        PostedOrder o{value::toLong(r.value(QStringLiteral("PO_Number")), 0),
                      value::toLong(r.value(QStringLiteral("Primary_Vendor")), 0),
                      conversionKey(r.value(QStringLiteral("Primary_Vendor")),
                                    r.value(QStringLiteral("Posting_Date")),
                                    r.value(QStringLiteral("Invoice_Number"))),
                      value::toText(r.value(QStringLiteral("Invoice_Number"))).trimmed().toUpper(),
                      michiganDateOf(r.value(QStringLiteral("Posting_Date"))).toString(Qt::ISODate),
                      michiganDateOf(r.value(QStringLiteral("Invoice_Date"))).toString(Qt::ISODate)};
        const int at = int(orders.size());
        byKey[o.key].push_back(at);
        if (!o.invoice.isEmpty()) byInvoice[vendorPart(o.vendor, o.invoice)].push_back(at);
        if (!o.posted.isEmpty()) byPosted[vendorPart(o.vendor, o.posted)].push_back(at);
        byInvoiceDate[vendorPart(o.vendor, o.invoiceDate)].push_back(at);
        orders.push_back(std::move(o));
    }

    // The rows each order is taken under, and what the rows of a key or a vendor hold.
    struct Rows {
        long long vendor = 0;
        QStringList rows;
        QSet<QString> invoices; // the rows' invoice numbers, trimmed, in capitals
        bool carryKey = true;   // every row carries the key itself (none came by what it still names)
    };
    QHash<QString, Rows> keyed;    // by order key
    QHash<long long, Rows> pooled; // by vendor: rows that name no order alone
    for (const ReceiptRow& r : receipts) {
        const auto takeUnder = [&](const QString& key, bool carried) {
            Rows& group = keyed[key];
            group.vendor = r.vendor;
            group.rows << r.content;
            group.invoices.insert(r.invoice);
            group.carryKey = group.carryKey && carried;
        };
        if (byKey.contains(r.key)) {
            takeUnder(r.key, true);
            continue;
        }
        QSet<int> named;
        if (!r.invoice.isEmpty())
            for (int o : byInvoice.value(vendorPart(r.vendor, r.invoice)))
                named.insert(o);
        if (!r.received.isEmpty())
            for (int o : byPosted.value(vendorPart(r.vendor, r.received)))
                named.insert(o);
        if (named.size() == 1) {
            takeUnder(orders[std::size_t(*named.cbegin())].key, false);
        } else {
            Rows& group = pooled[r.vendor];
            group.vendor = r.vendor;
            group.rows << r.content;
            group.invoices.insert(r.invoice);
        }
    }
    QHash<int, QStringList> given; // an order's own rows, sorted, converted afresh once
    {
        // The orders the rows may be compared with, converted together rather than one by one.
        QSet<int> wanted;
        const auto invoicedOn = [&](long long vendor, const QStringList& rows) {
            for (const QString& row : rows)
                for (int o : byInvoiceDate.value(vendorPart(vendor, row.section(QLatin1Char('|'), 0, 0))))
                    wanted.insert(o);
        };
        const auto numbered = [&](const Rows& r) {
            for (const QString& invoice : r.invoices)
                for (int o : byInvoice.value(vendorPart(r.vendor, invoice)))
                    wanted.insert(o);
        };
        for (auto it = keyed.cbegin(); it != keyed.cend(); ++it) {
            for (int o : byKey.value(it.key()))
                wanted.insert(o);
            invoicedOn(it->vendor, it->rows);
            numbered(*it);
        }
        for (const Rows& r : pooled) {
            invoicedOn(r.vendor, r.rows);
            numbered(r);
        }
        std::vector<long long> pos;
        for (int o : wanted)
            pos.push_back(orders[std::size_t(o)].po);
        const auto converted = michiganPoReceiptsOf(main, pos, flags);
        for (int o : wanted) {
            QStringList rows;
            if (const auto it = converted.find(orders[std::size_t(o)].po); it != converted.end())
                for (const db::Row& row : it->second.rows)
                    rows << receiptContent(row);
            rows.sort();
            given.insert(o, rows);
        }
    }
    const auto rowsOf = [&](int o) {
        if (const auto it = given.constFind(o); it != given.cend()) return *it;
        QStringList rows;
        for (const db::Row& row : michiganPoReceipts(main, orders[std::size_t(o)].po, flags).rows)
            rows << receiptContent(row);
        rows.sort();
        given.insert(o, rows);
        return rows;
    };
    // The orders of the vendor, invoiced on a date the rows hold, whose every row the rows hold.
    const auto heldBy = [&](const Rows& r, const std::vector<int>& besides) {
        QSet<int> held;
        QSet<QString> dates;
        for (const QString& row : r.rows)
            dates.insert(row.section(QLatin1Char('|'), 0, 0));
        for (const QString& date : dates)
            for (int o : byInvoiceDate.value(vendorPart(r.vendor, date)))
                if (std::find(besides.cbegin(), besides.cend(), o) == besides.cend() &&
                    holdsAll(r.rows, rowsOf(o)))
                    held.insert(o);
        return held;
    };
    // Only an order that gives rows can be the one the rows are: a candy order never is, whatever
    // rows were moved into its key.
    const auto giving = [&](const std::vector<int>& list) {
        std::vector<int> out;
        std::copy_if(list.cbegin(), list.cend(), std::back_inserter(out),
                     [&](int o) { return !rowsOf(o).isEmpty(); });
        return out;
    };
    const auto ordersNumbered = [&](long long vendor, const QString& invoice) {
        return invoice.isEmpty() ? std::size_t(0)
                                 : giving(byInvoice.value(vendorPart(vendor, invoice))).size();
    };
    // Whether the rows' invoice numbers cannot tell the orders apart: none, or one several orders share.
    const auto numbersDoNotTell = [&](const Rows& r) {
        return std::all_of(r.invoices.cbegin(), r.invoices.cend(), [&](const QString& invoice) {
            return invoice.isEmpty() || ordersNumbered(r.vendor, invoice) > 1;
        });
    };
    QHash<long long, Verdict> verdicts;
    const auto record = [&](const QSet<int>& may, bool untold) {
        for (int o : may) {
            Verdict& v = verdicts[orders[std::size_t(o)].po];
            if (may.size() == 1) v.certain = true;
            for (int other : may)
                if (other != o) v.alike.insert(orders[std::size_t(other)].po);
            if (may.size() > 1) v.untold = v.untold || untold;
        }
    };
    for (auto it = keyed.begin(); it != keyed.end(); ++it) {
        it->rows.sort();
        const std::vector<int>& all = byKey.value(it.key());
        const std::vector<int> own = giving(all);
        // Rows that all carry the key of one order, named by its own invoice number and its Date Rec'd,
        // are that order's (converted twice, it may be); only rows that cannot be its may be another's.
        if (own.size() == 1 && it->carryKey) {
            const PostedOrder& order = orders[std::size_t(own.front())];
            const QStringList mine = rowsOf(own.front());
            Rows others{it->vendor, {}, it->invoices, true};
            for (const QString& row : it->rows)
                if (!mine.contains(row)) others.rows << row;
            if (!order.posted.isEmpty() && ordersNumbered(order.vendor, order.invoice) == 1 &&
                others.rows.size() < it->rows.size()) {
                record({own.front()}, false);
                if (!others.rows.isEmpty()) record(heldBy(others, all), false);
                continue;
            }
        }
        QSet<int> exactly;
        for (int o : own)
            if (rowsOf(o) == it->rows) exactly.insert(o);
        if (exactly.size() == 1) {
            record(exactly, false);
            continue;
        }
        QSet<int> may(own.cbegin(), own.cend());
        // Rows that are none of the key's orders' may be another order's moved into the key.
        if (exactly.isEmpty()) may.unite(heldBy(*it, all));
        record(may, numbersDoNotTell(*it));
    }
    for (Rows& r : pooled) {
        r.rows.sort();
        record(heldBy(r, {}), numbersDoNotTell(r));
    }
    if (verdicts.isEmpty()) return;
    QList<long long> converted = verdicts.keys();
    std::sort(converted.begin(), converted.end());
    std::vector<db::Row> records;
    for (long long po : converted) {
        const Verdict& v = verdicts.value(po);
        QList<long long> alike = v.alike.values();
        std::sort(alike.begin(), alike.end());
        QStringList numbers;
        for (long long other : alike)
            numbers << QString::number(other);
        if (v.untold && !numbers.isEmpty()) numbers << kNumbersDoNotTell;
        records.push_back(
            {{QStringLiteral("PO_Number"), po},
             {QStringLiteral("Alike_POs"),
              v.certain || numbers.isEmpty() ? QVariant() : QVariant(numbers.join(QLatin1Char(' ')))}});
    }
    db::Transaction t(mi);
    db::insertRows(mi, QStringLiteral("MI_Receipts_PO"), records);
    t.commit();
}

std::optional<MichiganConversion> michiganPoConversion(db::Database& mi, long long po)
{
    auto all = michiganPoConversions(mi, {po});
    if (all.empty()) return std::nullopt;
    return std::move(all.begin()->second);
}

std::map<long long, MichiganConversion> michiganPoConversions(db::Database& mi,
                                                              const std::vector<long long>& pos)
{
    std::map<long long, MichiganConversion> out;
    db::forEachRowIn(
        mi, QStringLiteral("SELECT PO_Number, Alike_POs FROM MI_Receipts_PO WHERE PO_Number IN (%1)"),
        std::vector<QVariant>(pos.begin(), pos.end()), [&](const db::Row& row) {
            MichiganConversion c;
            for (const QString& n : value::toText(row.value(QStringLiteral("Alike_POs")))
                                        .split(QLatin1Char(' '), Qt::SkipEmptyParts))
                if (n == kNumbersDoNotTell)
                    c.numbersDoNotTell = true;
                else if (const long long other = n.toLongLong(); other != 0)
                    c.alike.push_back(other);
            out[value::toLong(row.value(QStringLiteral("PO_Number")), 0)] = std::move(c);
        });
    return out;
}

QString michiganConvertAgainQuestion(long long po, const MichiganConversion& c)
{
    if (c.alike.empty()) return QStringLiteral("Receipts for PO %1 already exist. Add them again ?").arg(po);
    // "PO 100's", "PO 100's or 102's", "PO 100's, 102's, 103's, 104's or 3 other POs'".
    constexpr std::size_t named = 4;
    QStringList parts;
    for (std::size_t i = 0; i < c.alike.size() && i < named; ++i)
        parts << QString::number(c.alike[i]) + QStringLiteral("'s");
    if (c.alike.size() > named) parts << QStringLiteral("%1 other POs'").arg(c.alike.size() - named);
    QString others = QStringLiteral("PO ") + parts.first();
    for (qsizetype i = 1; i < parts.size(); ++i)
        others += (i == parts.size() - 1 ? QStringLiteral(" or ") : QStringLiteral(", ")) + parts[i];
    const QString why = c.numbersDoNotTell ? QStringLiteral(", and their invoice numbers (none, or one "
                                                            "these POs share) do not tell which")
                                           : QString();
    return QStringLiteral(
               "Receipts like PO %1's, possibly %2, were converted before the upgrade%3. Add PO %1's "
               "receipts ? Yes if those were %2, No if they were PO %1's.")
        .arg(QString::number(po), others, why);
}

} // namespace kx::filings
