/*
 * Extracts one program's week of item lines into the work table FLItemTracking under a run ID and
 * writes them as fixed-column text, either a customer file with a sales file or one single file.
 * runSnackFood drives it: supplier ID, the user's confirmation, the fill, the writer, the summary.
 * The request's layout decides which item column is filled, which records are built and how
 * quantities and dates are written. The fill must come before the writer, because the record
 * builders read the run's rows back by that ID. The builders share a Writing, which gathers cut
 * texts and items no longer on file for the caller to tell.
 */
#include "manufacturers/snack_food.h"

#include "common/text.h"
#include "manufacturers/manufacturer_fields.h"
#include "manufacturers/manufacturer_run.h"
#include "platform/convert.h"
#include "db/db.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/format.h"
#include "db/row_values.h"
#include "session/session.h"

#include <QDateTime>
#include <QSet>
#include <QUuid>
#include <cmath>

namespace kx::manufacturers
{

namespace
{

using Layout = SnackFoodLayout;

// Rows a crashed or abandoned run left behind are cleared by the first run this much later.
constexpr qint64 kStaleSeconds = 12 * 3600;

// Every layout not named here takes the single-file path in the fill, the writer and the run, so a
// new two-file layout has to be added to this test.
bool isTwoFile(Layout l)
{
    return l == Layout::TwoFile || l == Layout::TwoFileOlder || l == Layout::TwoFileOldest;
}
// The layouts that take the manufacturer's item code (text) rather than its item number.
bool takesItemCode(Layout l)
{
    // Decides which of the two item columns the fill stores in the run's rows. The record builders
    // must read the same one: salesFile the text code, olderSalesFile and the untyped single file
    // the number.
    return l == Layout::TwoFile || l == Layout::SingleFileTyped;
}
// The layouts of the manufacturer file window that heed mmunitsonly.txt.
bool readsUnitsFlag(Layout l)
{
    // The same two layouts as takesItemCode at present, but a separate rule: this one only decides
    // whether runSnackFood looks for the flag file.
    return l == Layout::TwoFile || l == Layout::SingleFileTyped;
}

QString isoDay(const QDate& d)
{
    return d.toString(Qt::ISODate);
}
QString yymmdd(const QDate& d)
{
    return d.toString(QStringLiteral("yyMMdd"));
}

// Division rounding toward minus infinity, where C++ cuts toward zero: -7 / 2 gives -3 with a
// remainder and opposite signs, so the result is lowered to -4. centsOf needs this to round
// negative amounts, such as returns, by the same rule as positive ones.
long long floorDiv(long long a, long long b)
{
    long long q = a / b;
    if (a % b != 0 && ((a < 0) != (b < 0))) --q;
    return q;
}

// Rounds down, not toward zero: 2.5 becomes 2, 0.5 becomes 0 and -2.5 becomes -3.
long long wholeQuantity(const db::Row& r)
{
    return static_cast<long long>(std::floor(rowValue::number(r, QStringLiteral("Quantity_Shipped"))));
}

// Any delivery code other than exactly "U", a blank one included, makes the line a case line.
bool isUnitLine(const db::Row& r)
{
    return value::toText(r.value(QStringLiteral("Delivery_Code"))) == QLatin1String("U");
}

// The price as the money type's raw integer, so that amounts are worked out without floating
// point. The divisor in centsOf takes it as ten-thousandths of a dollar.
std::int64_t priceRaw(const db::Row& r)
{
    return rowValue::money(r, QStringLiteral("Price")).raw();
}

// The line's amount in cents from a quantity in thousandths: price times quantity, half a cent up.
long long centsOf(std::int64_t priceRaw, long long thousandths)
{
    // Ten-thousandths of a dollar times thousandths of a piece leaves 100000 to the cent, and
    // adding 50000 is the half cent. A price of 1.25 (raw 12500) times 3000 thousandths gives
    // 37500000, plus 50000, divided by 100000: 375 cents.
    return floorDiv(priceRaw * thousandths + 50000, 100000);
}

// The same, rounded half away from zero, as the oldest layout's total sums its dollar amounts.
long long centsAwayFromZero(std::int64_t priceRaw, long long thousandths)
{
    // Differs from centsOf only for a negative amount that ends on exactly half a cent: raw 12350
    // times -1000 is -123.5 cents, which gives -124 here and -123 there.
    const long long v = priceRaw * thousandths;
    const long long c = (std::llabs(v) + 50000) / 100000;
    return v < 0 ? -c : c;
}

// A quantity in cases, in thousandths: a unit line divided by the item's pack (a pack of 0 or none
// leaves it as sold), half a thousandth up.
long long casesThousandths(const db::Row& r)
{
    // Five units of a pack of 12 are 0.41666 cases; with the half thousandth added and the result
    // floored this gives 417. A case line skips the division, so 2.5 cases give 2500.
    double q = rowValue::number(r, QStringLiteral("Quantity_Shipped"));
    const double pack = rowValue::number(r, QStringLiteral("Pack"));
    if (isUnitLine(r) && pack > 0) q /= pack;
    // The tiny 1e-7 keeps a product that floating point leaves a hair under a whole number from
    // being floored to the one below.
    return static_cast<long long>(std::floor((q + 0.0005) * 1000.0 + 1e-7));
}

// The reported UPC: the 14 characters after a "+" that opens the item message, or the item's UPC; a
// code that is no number gives zeros.
QString upcField(const db::Row& r)
{
    const QString zeros(14, QLatin1Char('0'));
    // Found is null when the item has left Inventory since the fill; its message and UPC are then
    // null as well, so there is no code to report.
    if (r.value(QStringLiteral("Found")).isNull()) return zeros;
    const QString message = value::toText(r.value(QStringLiteral("Item_Message")));
    // A message that opens with "+" takes the place of the item's UPC even when what follows is no
    // number; the result is then zeros, not the item's own UPC.
    const QString code = message.startsWith(QLatin1Char('+'))
                             ? common::trimBlanks(message.mid(1, 14))
                             : common::trimBlanks(value::toText(r.value(QStringLiteral("Upc_Number"))));
    if (code.isEmpty() || !common::isAllDigits(code)) return zeros;
    // Shorter codes are filled with zeros on the left, so "012345678905" becomes "00012345678905";
    // a longer one keeps its first 14 digits.
    return code.size() >= 14 ? code.left(14) : QString(14 - code.size(), QLatin1Char('0')) + code;
}

// The ZIP as "12345" and, in the customer file, "0000" after it; blanks without one.
QString zipFive(const QVariant& zip)
{
    // The dash goes first, so "12345-6789" becomes "123456789" and its first five characters are
    // kept. A shorter ZIP is filled with blanks on the right, which holds the column at five.
    const QString t = oneLine(value::toText(common::removeFirstDash(zip)));
    if (t.isEmpty()) return QString(5, QLatin1Char(' '));
    return common::padRight(t.left(5), 5);
}

// The supplier ID as the ten-character zero-filled field that opens each two-file record. An ID
// the field refuses raises an Error, which runSnackFood uses to stop before it asks the user
// anything.
QString supplierPadded(const QString& supplierId)
{
    return Record(QStringLiteral("Supplier ID")).zerosField(supplierId, 10, "ID_Number");
}

// The vendor number a program's sales records carry.
QString programVendor(const QString& code)
{
    // Only the newer sales file uses this table. The codes are compared exactly, and a program
    // that is not listed gets the ten zeros, which keep the column's width.
    if (code == QLatin1String("FL")) return QStringLiteral("0000000020");
    if (code == QLatin1String("KG")) return QStringLiteral("0000000080");
    if (code == QLatin1String("MM")) return QStringLiteral("0000000135");
    return QStringLiteral("0000000000");
}

// What one writing run shares between its record builders: the inputs first, then the findings
// collected on the way. The request is held by reference and must outlive this object.
// writeSnackFood fills the members by position, so their order matters there.
struct Writing {
    const SnackFoodRequest& request;
    QString supplier; // as the records carry it
    bool unitsOnly = false;
    QStringList cut;
    // The set answers whether an item was already noted; the vector beside it keeps the order of
    // first appearance, in which the user is told.
    QSet<long> missing;
    std::vector<long> missingInOrder;

    // Notes an item once, however many lines it has. The builders call it before they decide
    // whether to write the line, so an item whose lines are all skipped is still noted.
    void noteMissing(const db::Row& r)
    {
        if (!r.value(QStringLiteral("Found")).isNull()) return;
        const long item = rowValue::whole(r, QStringLiteral("Item_Number"));
        if (!missing.contains(item)) {
            missing.insert(item);
            missingInOrder.push_back(item);
        }
    }
};

std::vector<db::Row> runLines(db::Database& main, const QString& runId)
{
    // The left join keeps a line whose item was removed after the fill; an inner join would drop
    // it from the file without a word. Columns from f are as the fill stored them, while pack,
    // UPC, message, primary vendor and Item_Code are read from the item as it is now.
    return main.rows(
        QStringLiteral("SELECT f.Item_Number, f.C_Number, f.Invoice_Date, f.Quantity_Shipped, f.Delivery_Code, "
                       "f.Vendor_ItemNumberAlpha, f.Vendor_ItemNumber, f.Reference, f.C_ClassOfTrade, f.C_Name, "
                       "f.C_Address, f.C_City, f.C_State, f.C_Zip, f.Price, i.Item_Number AS Found, "
                       "i.Item_Message, i.Upc_Number, i.Pack, i.Primary_Vendor, "
                       "i.Vendor_ItemNumberAlpha AS Item_Code FROM FLItemTracking f "
                       "LEFT JOIN Inventory i ON i.Item_Number = f.Item_Number "
                       "WHERE f.Run_ID = :run ORDER BY f.Line_ID"),
        {{QStringLiteral(":run"), runId}});
}

// The customer file: one "CD" per customer of the run, by number, and the "CT" trailer.
QStringList customerFile(db::Database& main, const QString& runId, Writing& w)
{
    // Here "older" covers both older two-file layouts; it only changes how the phone is written.
    const bool older = w.request.layout != Layout::TwoFile;
    QStringList out;
    for (const db::Row& c : main.rows(
             QStringLiteral("SELECT C_Number, C_Name, C_Address, C_CoName, C_City, C_State, C_Zip, C_Phone "
                            "FROM Customer WHERE C_Number IN (SELECT C_Number FROM FLItemTracking "
                            "WHERE Run_ID = :run) ORDER BY C_Number"),
             {{QStringLiteral(":run"), runId}})) {
        Record rec(QStringLiteral("Customer ") + value::toText(c.value(QStringLiteral("C_Number"))));
        rec.reportCutsTo(w.cut);
        // The fields add up to 170 columns: 10 supplier, 10 number, three texts of 30, 25 city, 2
        // state, 9 ZIP, 10 phone, 12 blanks and the two-letter mark. Changing one width moves
        // everything after it.
        rec.raw(w.supplier)
            .zeros(c.value(QStringLiteral("C_Number")), 10, "C_Number")
            .fit(c.value(QStringLiteral("C_Name")), 30, "C_Name")
            .fit(c.value(QStringLiteral("C_Address")), 30, "C_Address")
            .fit(c.value(QStringLiteral("C_CoName")), 30, "C_CoName")
            .text(c.value(QStringLiteral("C_City")), 25)
            .fit(c.value(QStringLiteral("C_State")), 2, "C_State");
        const QVariant zip = c.value(QStringLiteral("C_Zip"));
        const QString five = zipFive(zip);
        // The ZIP column is nine wide in both cases, so a customer without a ZIP gets nine blanks
        // and no lone "0000".
        rec.raw(five.trimmed().isEmpty() ? QString(9, QLatin1Char(' ')) : five + QStringLiteral("0000"));
        // The phone without its first two dashes; the newer layout writes zeros for one that is then no
        // number, the older ones write it as it stands.
        QString phone = common::trimBlanks(value::toText(c.value(QStringLiteral("C_Phone"))));
        for (int n = 0; n < 2; ++n) {
            const int dash = phone.indexOf(QLatin1Char('-'));
            if (dash >= 0) phone.remove(dash, 1);
        }
        if (!older && (phone.isEmpty() || !common::isAllDigits(phone))) phone = QStringLiteral("0");
        rec.zeros(phone, 10, "C_Phone").blanks(12).raw(QStringLiteral("CD"));
        out << rec.str();
    }
    // Counted before the trailer is appended, so the trailer does not count itself.
    const int customers = static_cast<int>(out.size());
    Record trailer(QStringLiteral("Customer trailer"));
    // The 127 and 22 blanks bring the trailer to the same 170 columns as a customer record.
    trailer.raw(w.supplier).blanks(127).zeros(customers, 9, "count").blanks(22).raw(QStringLiteral("CT"));
    out << trailer.str();
    return out;
}

// Totals over the records written, filled by either sales builder for its trailer and then shown
// in the summary.
struct SalesTotals {
    int records = 0;
    long long cents = 0;
};

// The newer sales file: an "SA" per line with a whole quantity, and the "AT" trailer.
QStringList salesFile(const std::vector<db::Row>& lines, Writing& w, SalesTotals& t)
{
    const SnackFoodRequest& rq = w.request;
    QStringList out;
    for (const db::Row& r : lines) {
        w.noteMissing(r);
        const long long q = wholeQuantity(r);
        // A line of less than one whole piece, such as 0.5, floors to 0 and is left out of the
        // file, the record count and the amount. The older sales file has no such test and writes
        // a record for every line.
        if (q == 0) continue;
        // The flag or the line's own code only picks the column; the quantity itself is not
        // converted. Three pieces go into either cases or units, and the other column gets zeros.
        const bool units = w.unitsOnly || isUnitLine(r);
        // The amount is worked out from the floored quantity, so it agrees with the quantity in
        // the same record: 2.5 shipped at 1.25 is reported as 2 and 250 cents.
        const long long cents = centsOf(priceRaw(r), q * 1000);
        // The fill selects lines by a date range, which a null invoice date can't meet, so the
        // empty date is only a fallback.
        const QString date = ymd(value::toDate(r.value(QStringLiteral("Invoice_Date"))).value_or(QDate()));
        Record rec(QStringLiteral("Invoice ") + value::toText(r.value(QStringLiteral("Reference"))) +
                   QStringLiteral(" item ") + value::toText(r.value(QStringLiteral("Item_Number"))));
        rec.raw(w.supplier)
            .raw(programVendor(rq.code))
            .zeros(common::trimBlanks(value::toText(r.value(QStringLiteral("Vendor_ItemNumberAlpha")))), 8,
                   "Vendor_ItemNumberAlpha")
            .zeros(r.value(QStringLiteral("C_Number")), 10, "C_Number")
            .zeros(common::trimBlanks(value::toText(r.value(QStringLiteral("Reference")))), 10, "invoice number")
            .raw(date)
            .raw(date)
            .blanks(9)
            .zeros(cents, 9, "amount")
            .blanks(42)
            .zeros(units ? 0 : q, 6, "cases")
            .zeros(units ? q : 0, 6, "units")
            .raw(QStringLiteral("000000"))
            .raw(upcField(r))
            .blanks(12)
            .raw(QStringLiteral("SA"));
        out << rec.str();
        ++t.records;
        // Adds the rounded cents of each record, so the trailer's amount is the sum of the amounts
        // written and not a total rounded once at the end.
        t.cents += cents;
    }
    Record trailer(QStringLiteral("Sales trailer"));
    trailer.raw(w.supplier)
        .blanks(28)
        .raw(ymd(snackFoodWeekStart(rq)))
        .raw(ymd(rq.endDate))
        .raw(ymd(rq.creationDate))
        .zeros(t.records, 9, "count")
        .zeros(t.cents, 11, "amount total")
        .blanks(86)
        .raw(QStringLiteral("AT"));
    out << trailer.str();
    return out;
}

// The older sales file: an "SD" per line in cases to three decimals, and the "ST" trailer.
QStringList olderSalesFile(const std::vector<db::Row>& lines, Writing& w, SalesTotals& t)
{
    const SnackFoodRequest& rq = w.request;
    // The oldest layout differs in two places: where the vendor number comes from and how the
    // trailer's total is rounded.
    const bool oldest = rq.layout == Layout::TwoFileOldest;
    QStringList out;
    for (const db::Row& r : lines) {
        w.noteMissing(r);
        const long long cases = casesThousandths(r);
        // Priced on the rounded case quantity, not on the units sold: 5 units of a pack of 12 at
        // 10.00 a case are 417 thousandths, so 417 cents.
        const long long cents = centsOf(priceRaw(r), cases);
        const QString date = ymd(value::toDate(r.value(QStringLiteral("Invoice_Date"))).value_or(QDate()));
        Record rec(QStringLiteral("Invoice ") + value::toText(r.value(QStringLiteral("Reference"))) +
                   QStringLiteral(" item ") + value::toText(r.value(QStringLiteral("Item_Number"))));
        rec.raw(w.supplier);
        // The oldest layout takes the vendor from the item as it stands now, the other a fixed
        // one; both fill ten columns, so the fields after it stay in place.
        if (oldest)
            rec.zeros(r.value(QStringLiteral("Primary_Vendor")), 10, "Primary_Vendor");
        else
            rec.raw(QStringLiteral("0000000020"));
        rec.zeros(r.value(QStringLiteral("Vendor_ItemNumber")), 8, "Vendor_ItemNumber")
            .zeros(r.value(QStringLiteral("C_Number")), 10, "C_Number")
            .zeros(common::trimBlanks(value::toText(r.value(QStringLiteral("Reference")))), 10, "invoice number")
            .raw(date)
            .raw(date)
            .zeros(cases, 9, "cases")
            .zeros(cents, 9, "amount")
            .blanks(86)
            .raw(QStringLiteral("SD"));
        out << rec.str();
        ++t.records;
        // For the oldest layout the total can differ by a cent from the sum of the records for
        // each negative amount that ends on half a cent, because the records themselves are
        // rounded by centsOf.
        t.cents += oldest ? centsAwayFromZero(priceRaw(r), cases) : cents;
    }
    Record trailer(QStringLiteral("Sales trailer"));
    // The creation date is written with a two-digit year here, two characters shorter than the
    // eight of yyyyMMdd, and the 88 blanks, against 86 in the newer trailer, make up for it.
    trailer.raw(w.supplier)
        .blanks(28)
        .raw(ymd(snackFoodWeekStart(rq)))
        .raw(ymd(rq.endDate))
        .raw(yymmdd(rq.creationDate))
        .zeros(t.records, 9, "count")
        .zeros(t.cents, 11, "amount total")
        .blanks(88)
        .raw(QStringLiteral("ST"));
    out << trailer.str();
    return out;
}

// Totals of the single file for its trailer and the summary. Customers and invoices are counted
// once each, records once per line, and cases and units are summed apart.
struct SingleTotals {
    int customers = 0;
    int invoices = 0;
    int records = 0;
    long long cases = 0;
    long long units = 0;
};

// The item code of the typed-week single file: the item's own code as it stands now, its first five
// characters right-aligned with zeros.
QString itemCodeOfItem(const db::Row& r)
{
    if (r.value(QStringLiteral("Found")).isNull()) return QStringLiteral("00000");
    // Every blank turns into a zero after padding, one inside the code too: "AB1" gives "00AB1",
    // and "A B" gives "00A0B". Of a longer code only the first five characters count, so "1234567"
    // gives "12345".
    const QString code =
        common::trimBlanks(oneLine(value::toText(r.value(QStringLiteral("Item_Code")))).left(5));
    return common::padLeft(code, 5).replace(QLatin1Char(' '), QLatin1Char('0'));
}

// The single file: a record per line and the trailer. The trailer's totals are the whole quantities
// the records carry.
QStringList singleFile(const std::vector<db::Row>& lines, Writing& w, SingleTotals& t)
{
    const SnackFoodRequest& rq = w.request;
    const bool typed = rq.layout == Layout::SingleFileTyped;
    QSet<long> customers;
    QSet<QString> invoices;
    QStringList out;
    for (const db::Row& r : lines) {
        w.noteMissing(r);
        // No line is skipped here: one that floors to 0 still gets a record and counts toward the
        // customers, invoices and records.
        const long long q = wholeQuantity(r);
        // The flag is heeded for the typed layout only, even if a caller passes it with the other
        // one.
        const bool units = (typed && w.unitsOnly) || isUnitLine(r);
        (units ? t.units : t.cases) += q;
        // Sets, since a customer or invoice usually has several lines: three lines on two invoices
        // of one customer count as 1 customer, 2 invoices and 3 records.
        customers.insert(rowValue::whole(r, QStringLiteral("C_Number")));
        invoices.insert(value::toText(r.value(QStringLiteral("Reference"))));
        const QString date =
            yymmdd(value::toDate(r.value(QStringLiteral("Invoice_Date"))).value_or(QDate()));
        const QString reference = common::trimBlanks(value::toText(r.value(QStringLiteral("Reference"))));
        Record rec(QStringLiteral("Invoice ") + reference + QStringLiteral(" item ") +
                       value::toText(r.value(QStringLiteral("Item_Number"))),
                   true);
        rec.reportCutsTo(w.cut);
        rec.raw(w.supplier)
            .zeros(r.value(QStringLiteral("C_Number")), 9, "C_Number")
            .raw(QStringLiteral("000000"))
            .raw(date)
            .zeros(units ? 0 : q, 7, "cases")
            .zeros(units ? q : 0, 7, "units");
        // The typed layout reads the code from the item as it is now and the other the number
        // stored by the fill; both must give five characters.
        if (typed)
            rec.raw(itemCodeOfItem(r));
        else
            rec.zeros(r.value(QStringLiteral("Vendor_ItemNumber")), 5, "Vendor_ItemNumber");
        // The invoice number is no text to cut: one too long fails the run (strict record).
        rec.raw(date).fit(reference, 15, "invoice number");
        // The customer's texts go into a second record that is not strict, so a long name is cut
        // and reported where a long invoice number stops the run. The two are joined into one line
        // below.
        Record texts(QStringLiteral("Customer ") + value::toText(r.value(QStringLiteral("C_Number"))));
        texts.reportCutsTo(w.cut);
        texts.text(r.value(QStringLiteral("C_ClassOfTrade")), 2)
            .blanks(14)
            .fit(r.value(QStringLiteral("C_Name")), 30, "C_Name")
            .fit(r.value(QStringLiteral("C_Address")), 30, "C_Address")
            .text(r.value(QStringLiteral("C_City")), 23)
            .fit(r.value(QStringLiteral("C_State")), 2, "C_State")
            .raw(zipFive(r.value(QStringLiteral("C_Zip"))))
            .blanks(30);
        out << rec.str() + texts.str();
        ++t.records;
    }
    t.customers = static_cast<int>(customers.size());
    t.invoices = static_cast<int>(invoices.size());
    Record trailer(QStringLiteral("Trailer"));
    // The trailer comes to 200 columns: the 16 nines, five counts of 7, two dates of 6 and 137
    // blanks. A record has 197 besides the supplier ID, which this layout writes without padding,
    // so the lengths agree for an ID of three characters.
    trailer.raw(QStringLiteral("9999999999999999"))
        .zeros(t.customers, 7, "customers")
        .zeros(t.cases, 7, "cases total")
        .zeros(t.units, 7, "units total")
        .zeros(t.invoices, 7, "invoices")
        .zeros(t.records, 7, "records")
        .raw(yymmdd(snackFoodWeekStart(rq)))
        .raw(yymmdd(rq.endDate))
        .blanks(137);
    out << trailer.str();
    return out;
}

// A few of the cut texts and how many more.
QString cutReport(const QStringList& cut)
{
    // An empty result tells the caller to add no line to the summary.
    if (cut.isEmpty()) return {};
    constexpr int shown = 5;
    QString text = QStringLiteral("Cut to their columns: ") + cut.mid(0, shown).join(QStringLiteral("; "));
    // With seven cut texts, the first five are shown, followed by " and 2 more".
    if (cut.size() > shown) text += QStringLiteral(" and %1 more").arg(cut.size() - shown);
    return text;
}

} // namespace

std::optional<QString> snackFoodSupplier(db::Database& main, const QString& code)
{
    // If a program is set up more than once, the row with the lowest Program_Key decides. The
    // empty result means that no row exists at all.
    const auto row = main.first(QStringLiteral("SELECT ID_Number FROM Diskette_Programs WHERE Program_ID = :code "
                                               "ORDER BY Program_Key"),
                                {{QStringLiteral(":code"), code}});
    if (!row) return std::nullopt;
    return value::toText(row->value(QStringLiteral("ID_Number")));
}

QDate snackFoodWeekStart(const SnackFoodRequest& request)
{
    // The SingleFile layout derives its start from the end date and ignores the request's
    // startDate. The fill, the trailers and the texts shown to the user all take the start from
    // here, so they name the same week that was extracted.
    return request.layout == Layout::SingleFile ? weekStart(request.endDate) : request.startDate;
}

// Copies the week's lines into the work table under runId and returns how many there are. The
// upper bound is the day after the end date, exclusive, so a line stamped in the afternoon of the
// last day is still taken. The price is stored as 0 for the single-file layouts, whose records
// carry no amount.
int fillSnackFoodLines(db::Database& main, const SnackFoodRequest& request, const QString& runId)
{
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    const bool code = takesItemCode(request.layout);
    // Clearing, filling and counting belong to one transaction, so the count is that of the rows
    // committed under this run.
    db::Transaction tx(main);
    // Clearing the run's own ID first means a second fill with the same ID replaces the rows and
    // does not double them. Other runs' rows stay until they are twelve hours old, so a run going
    // on at another workstation keeps its lines.
    main.execute(QStringLiteral("DELETE FROM FLItemTracking WHERE Run_ID = :run OR Run_Stamp < :stale"),
                 {{QStringLiteral(":run"), runId}, {QStringLiteral(":stale"), double(now - kStaleSeconds)}});
    // Every posted line of the week whose item is now of the program and whose customer is on file.
    main.execute(
        QStringLiteral("INSERT INTO FLItemTracking (Run_ID, Run_Stamp, Item_Number, Project_Identifier, C_Number, "
                       "Invoice_Date, Quantity_Shipped, Delivery_Code, %1, Reference, C_ClassOfTrade, C_Name, "
                       "C_Address, C_City, C_State, C_Zip, Price) "
                       "SELECT :run, :stamp, t.Item_Number, i.Project_Identifier, t.C_Number, t.Invoice_Date, "
                       "t.Quantity_Shipped, t.Delivery_Code, i.%1, CAST(t.Invoice_Number AS VARCHAR(20)), "
                       "c.C_ClassOfTrade, c.C_Name, c.C_Address, c.C_City, c.C_State, c.C_Zip, %2 "
                       "FROM (Item_Tracking t INNER JOIN Inventory i ON i.Item_Number = t.Item_Number) "
                       "INNER JOIN Customer c ON c.C_Number = t.C_Number "
                       "WHERE i.Project_Identifier = :code AND t.Invoice_Date >= :start AND t.Invoice_Date < :after "
                       "ORDER BY t.C_Number, t.Invoice_Date, t.Tracking_ID")
            .arg(code ? QStringLiteral("Vendor_ItemNumberAlpha") : QStringLiteral("Vendor_ItemNumber"),
                 isTwoFile(request.layout) ? QStringLiteral("t.Price") : QStringLiteral("0")),
        {{QStringLiteral(":run"), runId},
         {QStringLiteral(":stamp"), double(now)},
         {QStringLiteral(":code"), request.code},
         {QStringLiteral(":start"), isoDay(snackFoodWeekStart(request))},
         {QStringLiteral(":after"), isoDay(request.endDate.addDays(1))}});
    const int lines = main.scalar(QStringLiteral("SELECT COUNT(*) FROM FLItemTracking WHERE Run_ID = :run"),
                                  {{QStringLiteral(":run"), runId}})
                          .toInt();
    tx.commit();
    return lines;
}

SnackFoodFile writeSnackFood(db::Database& main, const SnackFoodRequest& request, const QString& runId,
                             const QString& supplierId, bool unitsOnly, const QString& dataFolder,
                             const StatusText& status)
{
    // The status callback may be empty, and calling an empty std::function would throw.
    const auto say = [&](const QString& text) {
        if (status) status(text);
    };
    // Only the two-file layouts pad the supplier ID to ten; the single file carries it as entered,
    // on one line. The empty braces start the three collections of findings.
    Writing w{request,
              isTwoFile(request.layout) ? supplierPadded(supplierId) : oneLine(supplierId),
              unitsOnly,
              {},
              {},
              {}};
    // The end date and the program code name the file, with "C" or "S" added for the two-file
    // layouts: code FL gives the endings ".FLC" and ".FLS". A second run for the same week and
    // program therefore uses the same names.
    const QString name = ymd(request.endDate) + QLatin1Char('.') + request.code;
    const QString folder = files::withSlash(dataFolder);
    SnackFoodFile out;
    out.files.shortFileName = name;
    out.files.program = request.programText;

    if (isTwoFile(request.layout)) {
        const bool newer = request.layout == Layout::TwoFile;
        say(newer ? QStringLiteral("Writing Customer Records ....") : QStringLiteral("Writing Records ...."));
        // Both files are built completely in memory before the first is written, so a field that
        // fails its record leaves nothing on disk.
        const QStringList customers = customerFile(main, runId, w);
        if (newer) say(QStringLiteral("Writing Sales Records ...."));
        SalesTotals t;
        const std::vector<db::Row> lines = runLines(main, runId);
        const QStringList sales = newer ? salesFile(lines, w, t) : olderSalesFile(lines, w, t);
        out.files.fileName = folder + name + QLatin1Char('C');
        out.files.fileName2 = folder + name + QLatin1Char('S');
        // Both files or neither.
        files::writeLines(out.files.fileName, customers, files::Access::Default, dataFolder);
        // If the sales file can't be written, the customer file just made is removed and the same
        // error goes on, which runSnackFood turns into the failure summary.
        try {
            files::writeLines(out.files.fileName2, sales, files::Access::Default, dataFolder);
        } catch (const Error&) {
            files::removeRegularFile(out.files.fileName, dataFolder);
            throw;
        }
        out.lines[0] = QStringLiteral(" ");
        // One less than the lines built, because the last one is the trailer.
        out.lines[1] = QStringLiteral("Total Customers: ") + QString::number(customers.size() - 1);
        out.lines[2] = QStringLiteral("Total Records: ") + QString::number(t.records);
        // The oldest layout shows no dollar total and leaves this summary line empty, though its
        // trailer still carries the amount.
        if (request.layout != Layout::TwoFileOldest)
            out.lines[3] = QStringLiteral("Total Dollars: ") +
                           value::formatNumber(static_cast<double>(t.cents) / 100.0, QStringLiteral("$0.00"));
        out.lines[4] = QStringLiteral(" ");
    } else {
        say(QStringLiteral("Writing Invoice Records ...."));
        SingleTotals t;
        // The totals in t are filled while the records are built, so the summary lines below have
        // to come after this call.
        const QStringList file = singleFile(runLines(main, runId), w, t);
        out.files.fileName = folder + name;
        files::writeLines(out.files.fileName, file, files::Access::Default, dataFolder);
        out.lines[0] = QStringLiteral("Total Customers: ") + QString::number(t.customers);
        out.lines[1] = QStringLiteral("Total Cases: ") + QString::number(t.cases);
        out.lines[2] = QStringLiteral("Total Units: ") + QString::number(t.units);
        out.lines[3] = QStringLiteral("Total Invoices: ") + QString::number(t.invoices);
        out.lines[4] = QStringLiteral("Total Records: ") + QString::number(t.records);
    }
    out.cut = w.cut;
    out.missingItems = w.missingInOrder;
    return out;
}

SnackFoodOutcome runSnackFood(Session& session, const SnackFoodRequest& request, const StatusText& status,
                              const std::function<void(const SnackFoodOutcome&)>& showSummary)
{
    Interaction& ui = session.interaction();
    db::Database& main = session.mainDb();
    const Settings& settings = session.settings;
    const auto say = [&](const QString& text) {
        if (status) status(text);
    };

    SnackFoodOutcome out;
    out.startDate = snackFoodWeekStart(request);
    out.endDate = request.endDate;
    // The mere presence of the file in the data folder is the flag; its content is not read.
    // Layouts that do not heed it skip the look and keep false.
    out.unitsOnly = readsUnitsFlag(request.layout) &&
                    files::fileExists(settings.dataFolder, QStringLiteral("mmunitsonly.txt"));
    // Looked up before the user is asked, because the ID is part of the question and of every
    // record but the single file's trailer.
    const std::optional<QString> supplier = snackFoodSupplier(main, request.code);
    if (!supplier) {
        ui.message(QStringLiteral("No manufacturer program \"") + request.code +
                       QStringLiteral("\" is set up, so the file would have no supplier ID. Add the program "
                                      "with its ID number first."),
                   QStringLiteral("Supplier ID Missing"), Buttons::Ok, Icon::Exclamation);
        out.end = SnackFoodEnd::NoProgram;
        return out;
    }
    QString shownId = *supplier;
    // Padding here shows the ID as the records will carry it, and finds one that does not fit
    // before any line is extracted. The writer is later given the unpadded ID and pads it itself.
    if (isTwoFile(request.layout)) {
        try {
            shownId = supplierPadded(*supplier);
        } catch (const Error& e) {
            ui.message(e.description(), QStringLiteral("ERROR: ") + QString::number(e.number()), Buttons::Ok,
                       Icon::Critical);
            out.end = SnackFoodEnd::Failed;
            return out;
        }
    }
    // A refusal returns with out.end as it was initialised, before the work table is touched and
    // without calling showSummary.
    if (!confirmWeek(ui, request.programText, out.startDate, out.endDate,
                     QStringLiteral("\nSupplier ID: ") + shownId + QLatin1Char('\n')))
        return out;

    say(QStringLiteral("Clearing Previous Data ...."));
    // A new ID for each run keeps its rows apart from those of runs at other workstations in the
    // same table.
    const QString runId = QUuid::createUuid().toString(QUuid::WithoutBraces);
    // Outside the try block below, so a database error during the fill goes to the caller and does
    // not become a "File NOT created" summary.
    out.lines = fillSnackFoodLines(main, request, runId);
    // Without lines no file is written, not even one with only a trailer, and showSummary is not
    // called.
    if (out.lines == 0) {
        tellNoData(ui, request.programText, out.startDate, out.endDate);
        out.end = SnackFoodEnd::NoData;
        return out;
    }

    const QString title = summaryTitle(request.programText, out.startDate, out.endDate);
    // Covers the writing and what is told about it. Any Error here ends as Failed with the summary
    // from failedWriter, which replaces the whole summary.
    try {
        const SnackFoodFile file =
            writeSnackFood(main, request, runId, *supplier, out.unitsOnly, settings.dataFolder, status);
        // The two-file layouts tell an item that left the item table after the extraction; the single
        // file is written without it being told.
        if (isTwoFile(request.layout))
            for (long item : file.missingItems)
                ui.message(QStringLiteral("Item Number Not Found"),
                           QStringLiteral("Error Item Number: ") + QString::number(item), Buttons::Ok);
        out.end = SnackFoodEnd::Written;
        out.files = file.files;
        out.summary.title = title;
        out.summary.lines = file.lines;
        out.summary.freeLine = QStringLiteral("File Created: ") + file.files.fileName;
        if (!file.files.fileName2.isEmpty())
            out.summary.freeLine += QStringLiteral(" and ") + file.files.fileName2;
        // The cut texts are only reported; the files are already written with the shortened
        // values.
        const QString cut = cutReport(file.cut);
        if (!cut.isEmpty()) out.summary.freeLine += QLatin1Char('\n') + cut;
    } catch (const Error& e) {
        out.end = SnackFoodEnd::Failed;
        out.summary = failedWriter(ui, e, title);
    }
    // Reached after a success and after a failed write alike, so the callback has to look at
    // out.end to tell them apart.
    if (showSummary) showSummary(out);
    return out;
}

} // namespace kx::manufacturers
