/*
 * Turns posted item-tracking lines of a date range into "~"-delimited text and hands it to the
 * file writer. createExcelFile drives the run: it loads and shows the PACT criteria where the
 * format needs them, checks the request, asks for the path, and then calls invoiceTotalsLines or
 * pactLines. The first sums amounts per invoice and level, the second writes up to one row per
 * tracking line. Both lean on the checks made before them, since their SQL is built from lists
 * that must not be empty. Bad item data surfaces as an Error thrown before the file is written.
 */
#include "filings/pact/other_tax_export.h"

#include "common/money.h"
#include "common/text.h"
#include "platform/convert.h"
#include "platform/currency.h"
#include "db/db.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/format.h"
#include "platform/interaction.h"
#include "session/session.h"

#include <QStringList>
#include <cmath>
#include <unordered_map>

namespace kx::filings
{

namespace
{

const QString kOtherTax = QStringLiteral("Other Tax Reports");
const QString kExportData = QStringLiteral("Export Data");

// A value that is no date gives an empty text, so the field stays in its place in the row.
QString dateText(const QVariant& v)
{
    const std::optional<QDate> d = value::toDate(v);
    return d ? d->toString(QStringLiteral("MM/dd/yyyy")) : QString();
}
QString twoPlaces(double v)
{
    return value::formatNumber(v, QStringLiteral("#.00"));
}
QString threePlaces(double v)
{
    return value::formatNumber(v, QStringLiteral("#.000"));
}
QString dollars(double v)
{
    return value::formatNumber(v, QStringLiteral("$#.00"));
}
// A value that does not convert counts as 0, so a line without a price adds nothing to an amount
// instead of stopping the export.
double numberOf(const QVariant& v)
{
    return value::toNumber(v).value_or(0);
}
int whole(const QVariant& v)
{
    return value::toLong(v, 0);
}

// Decides both which checks createExcelFile runs and which line builder it calls; "02" is handled
// apart from these three.
bool isPact(const QString& format)
{
    return format == QLatin1String("03") || format == QLatin1String("04") || format == QLatin1String("05");
}

// The date range as bound values: the whole of the ending day counts.
db::Params rangeParams(const QDate& from, const QDate& to)
{
    // The upper bound is the day after and is compared with "<". For 1 to 31 March, :after is 1
    // April, so a line stamped 31 March 17:00 is in and one stamped 1 April 00:00 is out.
    return {{QStringLiteral(":from"), from.toString(Qt::ISODate)},
            {QStringLiteral(":after"), to.addDays(1).toString(Qt::ISODate)}};
}

QString itemText(const db::Row& row)
{
    return value::toText(row.value(QStringLiteral("Item_Number")));
}

// The limits of the data model the export reads by: a price class 0 to 999, a sales category 0 to 12,
// an other-tobacco type 0 to 100. A value missing or outside them stops the export, naming the item.
long checkedItemNumber(const db::Row& row, const char* field, const QString& what, long most)
{
    // The null test comes first so that a missing value gets its own message. What passes lies in
    // 0 to `most` and can index the tables kept per class, category or type without a further
    // test.
    const QVariant v = row.value(QString::fromLatin1(field));
    if (v.isNull())
        throw Error(err::InvalidUseOfNull, QStringLiteral("Item %1 has no %2.").arg(itemText(row), what));
    const long n = value::toLong(v, -1);
    if (n < 0 || n > most)
        throw Error(err::SubscriptOutOfRange, QStringLiteral("Item %1 has %2 %3, outside 0 to %4.")
                                                  .arg(itemText(row), what, value::toText(v))
                                                  .arg(most));
    return n;
}

long checkedPriceClass(const db::Row& row)
{
    // 999 is the last index of the 1000 entries in priceClassOtpLevel, which invoiceTotalsLines
    // reads with this result.
    return checkedItemNumber(row, "Price_Class", QStringLiteral("price class"), 999);
}

// Builds the rows of format 02, one per invoice: date, number, date again, customer name, sales
// tax number, then the totals of levels 1 to 5. The same amounts are added to levelTotals, which
// the caller passes in zeroed and prints in the closing message. r.levels must hold at least one
// level, or the bracket in the SQL would be left empty.
QStringList invoiceTotalsLines(db::Database& db, const OtherTaxExportRequest& r, const QDate& from,
                               const QDate& to, std::array<Currency, 6>& levelTotals)
{
    // The left joins keep a line whose customer or item record is gone. Found_Customer and
    // Found_Item are null just in that case, which tells a missing record from a record with empty
    // fields.
    QString sql =
        QStringLiteral("SELECT t.C_Number, t.Item_Number, t.Invoice_Date, t.Invoice_Number, t.Price, "
                       "t.Tax_Info, t.Quantity_Shipped, c.C_Number AS Found_Customer, c.C_Name, "
                       "c.C_SalesTaxNumber, i.Item_Number AS Found_Item, i.Price_Class "
                       "FROM Item_Tracking t LEFT JOIN Customer c ON t.C_Number = c.C_Number "
                       "LEFT JOIN Inventory i ON t.Item_Number = i.Item_Number "
                       "WHERE t.Invoice_Date >= :from AND t.Invoice_Date < :after "
                       "AND t.Tax_Info >= 100000000 AND (");
    db::Params params = rangeParams(from, to);
    // Level 3 becomes Tax_Info from 300000000 up to but not including 400000000. The ranges are
    // joined with OR inside one bracket; without it the OR would let lines from outside the date
    // range in.
    for (std::size_t i = 0; i < r.levels.size(); ++i) {
        // The level is the first of the nine digits.
        sql += QStringLiteral("%1(t.Tax_Info >= :lo%2 AND t.Tax_Info < :hi%2)")
                   .arg(i == 0 ? QString() : QStringLiteral(" OR "))
                   .arg(i);
        params.emplace_back(QStringLiteral(":lo%1").arg(i), static_cast<qlonglong>(r.levels[i]) * 100000000);
        params.emplace_back(QStringLiteral(":hi%1").arg(i),
                            static_cast<qlonglong>(r.levels[i] + 1) * 100000000);
    }
    sql += QLatin1Char(')');
    // The state is the second and third digit: 305120000 / 1000000 is 305, and 305 % 100 is 5.
    if (r.stateCode != 0) {
        sql += QStringLiteral(" AND (t.Tax_Info / 1000000) % 100 = :state");
        params.emplace_back(QStringLiteral(":state"), static_cast<qlonglong>(r.stateCode));
    }
    // The loop closes an invoice as soon as the number changes, so the lines of one invoice have
    // to arrive next to each other.
    sql += QStringLiteral(" ORDER BY t.C_Number, t.Invoice_Date, t.Invoice_Number, t.Tracking_ID");

    QStringList lines;
    // Indexed by the level itself; slot 0 exists so that no offset is needed and is not written
    // out.
    std::array<Currency, 6> invoice{};
    QString header;
    std::optional<long> current;
    // Writes the invoice gathered so far and zeroes its totals for the next one. The header is
    // left alone because the next invoice replaces it before another flush.
    const auto flush = [&] {
        QStringList f{header};
        for (std::size_t level = 1; level <= 5; ++level)
            f << twoPlaces(invoice[level].toDouble());
        lines << f.join(QLatin1Char('~'));
        invoice.fill(Currency());
    };
    for (const db::Row& row : db.rows(sql, params)) {
        const long number = whole(row.value(QStringLiteral("Invoice_Number")));
        // The finished invoice has to be written before the header below is overwritten, or its
        // totals would go out under the next invoice's number and customer.
        if (current && number != *current) flush();
        if (!current || number != *current) {
            const QString date = dateText(row.value(QStringLiteral("Invoice_Date")));
            // A state return names the customer of every invoice: one that no longer exists stops it.
            if (row.isNull(QStringLiteral("Found_Customer")))
                throw Error(err::InvalidUseOfNull,
                            QStringLiteral("Invoice %1: customer %2 no longer exists.")
                                .arg(number)
                                .arg(value::toText(row.value(QStringLiteral("C_Number")))));
            const QString name = value::toText(row.value(QStringLiteral("C_Name")));
            header =
                QStringList{date, QString::number(number), date, name,
                            common::trimBlanks(value::toText(row.value(QStringLiteral("C_SalesTaxNumber"))))}
                    .join(QLatin1Char('~'));
            current = number;
        }
        // The level starts as the first digit of Tax_Info, but a nonzero entry for the item's
        // price class replaces it. A line with 305120000 whose price class maps to 2 is therefore
        // selected as level 3 and summed under level 2. An amount can land in a level the user did
        // not select, and it is still written. A line whose item is gone keeps the level from
        // Tax_Info.
        long level = value::toLong(row.value(QStringLiteral("Tax_Info")), 0) / 100000000;
        if (!row.isNull(QStringLiteral("Found_Item"))) {
            const long pc = checkedPriceClass(row);
            if (r.priceClassOtpLevel[static_cast<std::size_t>(pc)] != 0)
                level = r.priceClassOtpLevel[static_cast<std::size_t>(pc)];
        }
        // Guards the array index below. The request's levels were checked earlier, but the price
        // class table can still supply a number above 5.
        if (level < 0 || level > 5)
            throw Error(
                err::SubscriptOutOfRange,
                QStringLiteral("Invoice %1 carries other-tax level %2; format 02 reports levels 1 to 5 only.")
                    .arg(number)
                    .arg(level));
        // Price times quantity becomes Currency once, and that one value goes into both sums, so
        // the closing totals agree with the invoices.
        const Currency amount = Currency::fromNumber(numberOf(row.value(QStringLiteral("Price"))) *
                                                     numberOf(row.value(QStringLiteral("Quantity_Shipped"))));
        invoice[static_cast<std::size_t>(level)] += amount;
        levelTotals[static_cast<std::size_t>(level)] += amount;
    }
    // The last invoice has no successor to trigger its flush. With no rows at all `current` is
    // empty and no line is written.
    if (current) flush();
    return lines;
}

// The figures of one tracking line. At most one of the four ounce fields and the sticks is filled;
// type 4 stays when none of the three item lists matches.
struct PactLine {
    double ryo = 0, smokeless = 0, chew = 0, other = 0, otpQuantity = 0;
    long long sticks = 0;
    int type = 4;
};

// Builds the rows of formats 03, 04 and 05. Each tracking line is sorted into one product group by
// the selections in `pact`, and then laid out for the format or dropped. `selected` counts the
// rows read, not those written, so the caller can tell an empty period from one where no line
// qualified. pact.reportingTaxCodes must not be empty, since it fills the IN list.
QStringList pactLines(db::Database& db, const OtherTaxExportRequest& r, const PactSelections& pact,
                      const QDate& from, const QDate& to, Interaction& ui, int& selected)
{
    // The Sales_Cat test lets in cigarette lines whose Tax_Info lies below 100000000. Lines with a
    // deleted item also come back; they are counted in `selected` and skipped later.
    QString sql = QStringLiteral(
        "SELECT t.Item_Number, t.C_Number, t.Invoice_Date, t.Invoice_Number, t.Price, t.Quantity_Shipped, "
        "t.Delivery_Code, i.Item_Number AS Found_Item, i.Pack, i.Cig_Sticks, i.Sales_Category, "
        "i.Price_Class, "
        "i.I_Field02, i.UnitOunces, i.Brand_Family, i.Description "
        "FROM Item_Tracking t LEFT JOIN Inventory i ON t.Item_Number = i.Item_Number "
        "WHERE t.Invoice_Date >= :from AND t.Invoice_Date < :after "
        "AND (t.Tax_Info >= 100000000 OR t.Sales_Cat = 1) AND t.OTP_State_Code IN (");
    db::Params params = rangeParams(from, to);
    for (std::size_t i = 0; i < pact.reportingTaxCodes.size(); ++i) {
        sql += (i == 0 ? QStringLiteral(":code%1") : QStringLiteral(", :code%1")).arg(i);
        params.emplace_back(QStringLiteral(":code%1").arg(i), pact.reportingTaxCodes[i]);
    }
    sql += QStringLiteral(") ORDER BY t.C_Number, t.Invoice_Number, i.Brand_Family, t.Tracking_ID");

    // One column list for both customer queries, because readCustomer reads the rows of either in
    // the same way.
    const QString customerFields = QStringLiteral(
        "C_Number, C_Name, C_Address, C_City, C_State, C_Zip, C_Phone, C_SalesTaxCode, C_ClassOfTrade");
    db::Statement customer(db,
                           QStringLiteral("SELECT %1 FROM Customer WHERE C_Number = :n").arg(customerFields));
    // The customers of the period's lines, read at once: on a server a read for each would wait on the
    // network every time. A number not among them is still looked up.
    std::unordered_map<long long, db::Row> customersRead;
    // Selects by date alone, which is wider than the main query, so lines outside the reporting
    // tax codes bring their customers in too.
    for (const db::Row& row : db.rows(QStringLiteral("SELECT %1 FROM Customer WHERE C_Number IN (SELECT "
                                                     "t.C_Number FROM Item_Tracking t WHERE t.Invoice_Date "
                                                     ">= :from AND t.Invoice_Date < :after)")
                                          .arg(customerFields),
                                      rangeParams(from, to)))
        customersRead.emplace(value::toLong(row.value(QStringLiteral("C_Number")), 0), row);
    // The customer block of the current customer: the lines come in customer order.
    std::optional<long> customerNumber;
    QString name, address, phone;
    bool taxPaid = true;
    // Fills the customer block that the following rows share. An unknown customer does not stop
    // the export as it does in format 02: it gets "N/A" texts and counts as tax paid.
    const auto readCustomer = [&](long number) {
        std::optional<db::Row> row;
        if (const auto it = customersRead.find(number); it != customersRead.end()) {
            row = it->second;
        } else {
            customer.bind(QStringLiteral(":n"), static_cast<qlonglong>(number)).exec();
            if (customer.next()) row = customer.row();
            customer.finish();
        }
        if (row) {
            const auto text = [&](const char* f) {
                return value::toText(row->value(QString::fromLatin1(f)));
            };
            name = text("C_Name");
            address = QStringList{text("C_Address"), text("C_City"), text("C_State"), text("C_Zip")}.join(
                QStringLiteral("  "));
            phone = text("C_Phone");
            // Tax counts as paid unless the customer's tax code or class of trade is among the
            // exceptions; format 03 prints this as Y or N.
            taxPaid = !pact.taxPaidException(value::toLong(row->value(QStringLiteral("C_SalesTaxCode")), 0),
                                             text("C_ClassOfTrade"));
        } else {
            name = QStringLiteral("N/A: ") + QString::number(number);
            address = QStringLiteral("N/A");
            // Clearing the phone keeps the previous customer's number from staying behind.
            phone.clear();
            taxPaid = true;
        }
        customerNumber = number;
    };

    const QString& format = r.format;
    QStringList lines;
    std::optional<long> shownInvoice;
    db::Statement rows(db, sql);
    rows.bind(params).exec();
    while (rows.next()) {
        PactLine l;
        const double quantity = numberOf(rows.value(QStringLiteral("Quantity_Shipped")));
        const QVariant category = rows.value(QStringLiteral("Sales_Category"));
        // Counted before the skips below. If format 04 reads 40 rows without a cigarette among
        // them, the closing message says 0 records written rather than that there was nothing to
        // export.
        ++selected;
        if (!rows.value(QStringLiteral("Found_Item")).isNull() && !category.isNull()) {
            const db::Row item = rows.row();
            const int cat = static_cast<int>(
                checkedItemNumber(item, "Sales_Category", QStringLiteral("sales category"), 12));
            const int priceClass = static_cast<int>(checkedPriceClass(item));
            const int otp = static_cast<int>(
                checkedItemNumber(item, "I_Field02", QStringLiteral("other-tobacco type"), 100));
            const double ounces = numberOf(rows.value(QStringLiteral("UnitOunces")));
            const double pack = numberOf(rows.value(QStringLiteral("Pack")));
            const double sticksPerUnit = numberOf(rows.value(QStringLiteral("Cig_Sticks")));
            // A "U" line counts single units of a pack, for ounces and sticks alike.
            const bool units =
                value::toText(rows.value(QStringLiteral("Delivery_Code"))).toUpper() == QLatin1String("U");
            // With a pack of 10 at 1.2 ounces, a quantity of 3 is 36 ounces, but 3.6 on a "U"
            // line.
            const double lineOunces =
                common::roundCents(units ? quantity * ounces : quantity * ounces * pack);
            // With 200 sticks per sale unit and a pack of 10, a quantity of 3 is 600 sticks, but 3
            // * 200 / 10 = 60 on a "U" line. A pack of 0 gives 0 instead of a division by zero.
            const double sticks =
                units ? (pack != 0 ? quantity * sticksPerUnit / pack : 0) : quantity * sticksPerUnit;
            // The first match wins, so an item on both the RYO and the smokeless list is reported
            // once, as RYO. The lists come before the cigarette test: a category 1 item that a
            // list names is reported in ounces and carries no sticks.
            if (pact.ryo.matches(cat, priceClass, otp)) {
                l.ryo = lineOunces;
                l.type = 3;
            } else if (pact.smokeless.matches(cat, priceClass, otp)) {
                l.smokeless = lineOunces;
                l.type = 1;
            } else if (pact.chew.matches(cat, priceClass, otp)) {
                l.chew = lineOunces;
                l.type = 2;
            } else if (cat == 1) {
                // Missing sticks stop the run because reading them as 0 would let the test further
                // down drop the line without a word.
                if (rows.value(QStringLiteral("Cig_Sticks")).isNull())
                    throw Error(err::InvalidUseOfNull,
                                QStringLiteral("Item %1 is a cigarette item without sticks in a sale unit "
                                               "(Cig_Sticks).")
                                    .arg(itemText(item)));
                // The small addition keeps a product such as 59.9999999999 from being cut to 59.
                l.sticks = static_cast<long long>(std::floor(sticks + 1e-9));
            } else {
                l.other = lineOunces;
            }
            // Set even when the ounces are 0, which keeps an item without a weight in the file.
            if (cat != 1) l.otpQuantity = quantity;
        }
        // Drops lines without an item or category and those with nothing to report, before a
        // customer is looked up for them. The tests are for exactly 0, so negative quantities stay
        // in.
        if (l.ryo == 0 && l.smokeless == 0 && l.chew == 0 && l.other == 0 && l.sticks == 0 &&
            l.otpQuantity == 0)
            continue;
        const double amount = common::roundCents(numberOf(rows.value(QStringLiteral("Price"))) * quantity);
        QString brand = value::toText(rows.value(QStringLiteral("Brand_Family")));
        if (brand.trimmed().isEmpty())
            brand = value::toText(rows.value(QStringLiteral("Description"))).trimmed();
        const QString date = dateText(rows.value(QStringLiteral("Invoice_Date")));
        const long invoice = whole(rows.value(QStringLiteral("Invoice_Number")));
        // Progress is shown once per run of lines with the same invoice number, not for each line.
        if (!shownInvoice || *shownInvoice != invoice) {
            ui.progress(date + QStringLiteral("  ") + QString::number(invoice) + QLatin1Char(' ') + brand, 0,
                        0);
            shownInvoice = invoice;
        }
        const long number = whole(rows.value(QStringLiteral("C_Number")));
        if (!customerNumber || *customerNumber != number) readCustomer(number);
        QStringList f;
        // Thirteen fields. The phone is joined to the address unless the customer was not found,
        // and two empty fields close the row.
        if (format == QLatin1String("03")) {
            f << QString::number(invoice) << date << name
              << (address == QLatin1String("N/A") ? address : address + QStringLiteral("  ") + phone)
              << value::toText(rows.value(QStringLiteral("Item_Number"))) << brand
              << QString::number(l.sticks) << threePlaces(l.ryo) << threePlaces(l.smokeless)
              << (taxPaid ? QStringLiteral("Y") : QStringLiteral("N")) << twoPlaces(amount) << QString()
              << QString();
        } else if (format == QLatin1String("04")) {
            // Format 04 takes cigarette lines alone. Sticks are filled just when no list matched,
            // so the smokeless column is zero in these rows.
            if (l.sticks == 0) continue;
            f << name << address << dollars(amount) << brand << date << QString::number(invoice)
              << QString::number(l.sticks) << threePlaces(l.smokeless);
        } else {
            // The counterpart of 04: lines with nothing but sticks are left out. Smokeless, chew
            // and other ounces share one column, and the type number tells them apart: 14.4 ounces
            // of chew show as type 2 with 14.4 in that column.
            if (l.ryo == 0 && l.smokeless == 0 && l.chew == 0 && l.other == 0 && l.otpQuantity == 0) continue;
            f << name << address << QString::number(l.type) << brand << date << QString::number(invoice)
              << twoPlaces(l.otpQuantity) << threePlaces(l.ryo) << threePlaces(l.smokeless + l.chew + l.other)
              << QStringLiteral("0") << twoPlaces(amount);
        }
        lines << f.join(QLatin1Char('~'));
    }
    return lines;
}

} // namespace

// Each refusal shows its message and returns the outcome with `written` still false. The file
// dialog opens after the checks and before the lines are selected, so neither a refused nor a
// cancelled run reads tracking lines.
OtherTaxExportOutcome createExcelFile(Session& session, const OtherTaxExportRequest& r, Interaction& ui,
                                      const ExportFileChooser& chooseFile)
{
    OtherTaxExportOutcome outcome;
    db::Database& db = session.mainDb();
    const bool pactFormat = isPact(r.format);
    PactSelections pact;
    if (pactFormat) {
        // 04 and 05 share the South Carolina definitions and differ just in the lines and fields
        // they write.
        const PactState state =
            r.format == QLatin1String("03") ? PactState::Tennessee : PactState::SouthCarolina;
        pact = loadPactSelections(db, state, r.stateTaxCodeText);
        // Has to come before any other use of `pact`: after a refusal the selections are only
        // partly filled.
        if (!pact.refusal.isEmpty()) {
            ui.message(pact.refusal, pactTitle(state));
            return outcome;
        }
        ui.message(pact.criteriaText, QStringLiteral("TOBACCO SELECTION CRITERIA"));
        // Without a reporting tax code the export has no lines to select: refused once the criteria
        // are shown.
        if (pact.reportingTaxCodes.empty()) {
            ui.message(QStringLiteral("No 'TAX CODES to Report' are set."), pactTitle(state));
            return outcome;
        }
        // South Carolina is not held to this, as format 04 reports cigarettes, which need no item
        // list.
        if (state == PactState::Tennessee && pact.ryo.none && pact.smokeless.none) {
            ui.message(QStringLiteral("No RYO/SMOKELESS Definitions Were Found"), pactTitle(state));
            return outcome;
        }
    }
    // Asked of every format, although format 02 alone selects by the levels.
    if (r.levels.empty()) {
        ui.message(QStringLiteral("Please select 'Other Tax Level (s)'"), kOtherTax);
        return outcome;
    }
    const std::optional<QDate> from = value::toDate(r.fromText);
    if (!from) {
        ui.message(QStringLiteral("Invalid Starting Date"), kOtherTax);
        return outcome;
    }
    const std::optional<QDate> to = value::toDate(r.toText);
    if (!to) {
        ui.message(QStringLiteral("Invalid Ending Date"), kOtherTax);
        return outcome;
    }
    const bool invoiceTotals = r.format == QLatin1String("02");
    // Caught here so that the user hears of it before naming a file; invoiceTotalsLines repeats
    // the limit for levels that come from the price class table.
    if (invoiceTotals)
        for (const long level : r.levels)
            if (level < 1 || level > 5) {
                ui.message(QStringLiteral("Format 02 reports levels 1 to 5 only."), kOtherTax);
                return outcome;
            }

    const ProgressScope progress(ui);
    ui.progress(QStringLiteral("Creating records ... please wait "), 0, 0);
    // No chooser, no path and an empty path all count as a cancelled dialog.
    const std::optional<QString> path = chooseFile ? chooseFile() : std::nullopt;
    if (!path || path->isEmpty()) {
        ui.message(QStringLiteral("File create/save process was cancelled."), kOtherTax);
        return outcome;
    }
    std::array<Currency, 6> levelTotals{};
    QStringList lines;
    int selected = 0;
    if (invoiceTotals) {
        lines = invoiceTotalsLines(db, r, *from, *to, levelTotals);
        selected = static_cast<int>(lines.size());
    } else if (pactFormat) {
        lines = pactLines(db, r, pact, *from, *to, ui, selected);
    }
    // The lines are complete in memory by now, so an Error during the selection is thrown before
    // anything is written to the path.
    files::writeLinesAsNamed(*path, lines);
    outcome.written = true;
    outcome.path = *path;
    outcome.lines = static_cast<int>(lines.size());
    if (!invoiceTotals && !pactFormat) {
        ui.message(QStringLiteral("Other Format"), programTitle());
        return outcome;
    }
    // The file has been written at this point, so the outcome says `written` with 0 lines even
    // though the message reports no records.
    if (selected == 0) {
        ui.message(QStringLiteral("No Records To Export"), kExportData);
        return outcome;
    }
    QString summary = QStringLiteral("Total records written: ") + QString::number(lines.size()) +
                      QStringLiteral("\r\n\r\n");
    // Format 02 adds one line per level with the sums over the whole export, as in "Total 03: ".
    if (invoiceTotals)
        for (std::size_t level = 1; level <= 5; ++level)
            summary += QStringLiteral("Total ") + common::zeroPadLeft(static_cast<int>(level), 2) +
                       QStringLiteral(": ") + dollars(levelTotals[level].toDouble()) + QStringLiteral("\r\n");
    ui.message(summary, kExportData);
    return outcome;
}

} // namespace kx::filings
