/*
 * Writes the text files of three Alabama reports from the main database: sales lines with their
 * tax, cigarette receipts totalled by invoice, and brand totals split over two manufacturer lists.
 * goAlabama checks the request, asks for confirmation, hands over to one process function and
 * tells the user how the run ended. Sales and Schedule D share one query and differ in its sort
 * order, while receipts have their own. Receipts and Schedule D add up consecutive rows, so they
 * depend on that order and write their last group after the loop.
 */
#include "filings/alabama_report.h"

#include "common/money.h"
#include "common/text.h"
#include "platform/convert.h"
#include "platform/files.h"
#include "db/row_values.h"
#include "session/session.h"

#include <memory>

namespace kx::filings::pact
{

namespace
{

// "t.OTP_State_Code IN (:tc0, :tc1, ...)" with its parameters.
QString alabamaTaxCodeCondition(const std::vector<int>& codes, db::Params& params)
{
    // Codes 5 and 12 give "t.OTP_State_Code IN (:tc0, :tc1)" and append :tc0 = 5 and :tc1 = 12 to
    // params. Markers are numbered by position, so a repeated code still gets a name of its own.
    // An empty list leaves the parentheses empty; goAlabama turns such a request away before it
    // gets here.
    QStringList marks;
    for (std::size_t i = 0; i < codes.size(); ++i) {
        const QString name = QStringLiteral(":tc%1").arg(i);
        marks << name;
        params.emplace_back(name, codes[i]);
    }
    return QStringLiteral("t.OTP_State_Code IN (") + marks.join(QStringLiteral(", ")) + QLatin1Char(')');
}

// The taxable sales lines of the period, cigarettes and other tobacco, of the selected tax codes.
QString alabamaSalesSql(const AlabamaRequest& request, db::Params& params, const char* order)
{
    // This assignment replaces whatever params held, so it must come before
    // alabamaTaxCodeCondition appends the code markers. In the other order the markers would stand
    // in the SQL without values.
    params = periodParams(request.period);
    // The period is half-open: a line dated exactly :from counts, one dated exactly :until does
    // not. The sort columns are joined in as text because a bound parameter can carry a value but
    // not a column name; both callers pass literals.
    return QStringLiteral(
               "SELECT t.C_Number, t.Item_Number, t.Invoice_Number, t.Invoice_Date, t.Quantity_Shipped, "
               "t.Delivery_Code, t.Tax_State, i.Sales_Category, i.Price_Class, i.I_Field02, i.Description, "
               "i.Brand_Family, i.Manufacturer, i.Primary_Vendor, i.Cig_Sticks, i.Pack, i.UnitOunces "
               "FROM Item_Tracking t INNER JOIN Inventory i ON i.Item_Number = t.Item_Number "
               "WHERE t.Invoice_Date >= :from AND t.Invoice_Date < :until "
               "AND (i.Sales_Category = 1 OR i.I_Field02 <> 0) AND ") +
           alabamaTaxCodeCondition(request.taxCodes, params) + QStringLiteral(" ORDER BY ") +
           QLatin1String(order);
}

// The statement of those lines, run, in `order`.
std::unique_ptr<db::Statement> alabamaSales(db::Database& main, const AlabamaRequest& request,
                                            const char* order, const StatusText& status)
{
    if (status) status(QStringLiteral("Retrieving Data ... "));
    db::Params params;
    // Building the SQL also fills params, so it has to happen before bind. The caller receives the
    // statement already executed and only steps through it with next().
    auto lines = std::make_unique<db::Statement>(main, alabamaSalesSql(request, params, order));
    lines->bind(params);
    lines->exec();
    return lines;
}

// A text of the detail file: in double quotes, a quote inside doubled.
QString alabamaCsvText(const QString& text)
{
    // The text 5" PIPE comes out as "5"" PIPE", so a comma or quote inside a description does not
    // end the column early.
    QString t = text;
    t.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + t + QLatin1Char('"');
}

// Keeps an absent number apart from a zero: null becomes the bare mark #NULL#, while a stored 0 is
// written as a number.
QString alabamaCsvNumber(const QVariant& value)
{
    return value.isNull() ? QStringLiteral("#NULL#") : value::numberText(rowValue::number(value));
}

} // namespace

QStringList alabamaReportTypes()
{
    // The order must follow the values of AlabamaReport, because goAlabama uses the enum value as
    // the index into this list for its question. Moving an entry here without the enum would ask
    // about one report and run another.
    return {QStringLiteral("Resident Tobacco/Cigarette Sales for Resale (RWTSFR)"),
            QStringLiteral("Cigarettes Purchased/Rec'd PART II (RWWSC)"),
            QStringLiteral("Schedule D NPM/PM (RWTBD)")};
}

common::CodeList alabamaTaxCodes(db::Database& main)
{
    common::CodeList list;
    for (const db::Row& r :
         main.rows(QStringLiteral("SELECT TaxCode, TaxDescription FROM TaxRates ORDER BY TaxCode"))) {
        const QString description = rowValue::text(r, QStringLiteral("TaxDescription"));
        // Only the comparison uses the trimmed, upper-case form, so "  Tax Rate 3" is skipped as
        // well, while the rows that stay are listed with their description as stored.
        if (common::trimBlanks(description).toUpper().startsWith(QLatin1String("TAX RATE"))) continue;
        const int code = rowValue::whole(r, QStringLiteral("TaxCode"));
        list.push_back({common::zeroPadLeft(code, 2) + QStringLiteral(": ") + description, code});
    }
    return list;
}

QString loadSelectionsAL(db::Database& main)
{
    const auto elements = familyElements(main, kAlabamaFamily);
    const auto it = elements.find(1);
    return it == elements.end() ? QString() : it->second;
}

QString alabamaTaxText(double tax)
{
    return pointAmount(tax, 3);
}

RunOutcome processSalesAL(db::Database& main, const AlabamaRequest& request, const QString& folder,
                          const StatusText& status)
{
    RunOutcome outcome;
    const auto lines = alabamaSales(main, request,
                                    "t.C_Number, i.Sales_Category, t.Item_Number, "
                                    "t.Invoice_Number",
                                    status);
    // The customers are loaded for the same period as the sales, ahead of the loop, so that the
    // look-up for each line below finds them.
    CustomerCache customers(main);
    customers.load(request.period);
    QStringList out;
    while (lines->next()) {
        const int customerNumber = rowValue::whole(lines->value(QStringLiteral("C_Number")));
        const int invoice = rowValue::whole(lines->value(QStringLiteral("Invoice_Number")));
        const QString where = QStringLiteral("Invoice %1, item %2")
                                  .arg(invoice)
                                  .arg(rowValue::whole(lines->value(QStringLiteral("Item_Number"))));
        const CustomerFacts* customer = customers.find(customerNumber);
        const Party party = customer ? customer->party : missingParty();
        const QString description = trimmedText(lines->value(QStringLiteral("Description")));
        if (status) status(QString::number(customerNumber) + QLatin1Char(' ') + description);
        // The tax is worked out per line, not per invoice: 10 units at a Tax_State of 0.025 give
        // 0.25, which alabamaTaxText writes as .250. A negative quantity keeps its sign and gives
        // a negative tax.
        const double tax =
            common::roundMills(rowValue::number(lines->value(QStringLiteral("Quantity_Shipped"))) *
                               rowValue::number(lines->value(QStringLiteral("Tax_State"))));
        const TildeFields clean(outcome.notes, where);
        // One sales line makes one output line of nine fields. The party and description texts go
        // through the cleaner because "~" separates the fields, and one inside a text would shift
        // all that follow it.
        out.push_back(QStringList{slashDate(storedDate(lines->value(QStringLiteral("Invoice_Date")))),
                                  QString::number(invoice), clean(party.name, "name"),
                                  clean(party.address, "address"), clean(party.city, "city"),
                                  clean(party.state, "state"), clean(party.zip, "zip"),
                                  clean(description, "description"), alabamaTaxText(tax)}
                          .join(QLatin1Char('~')));
        ++outcome.records;
    }
    // The ending is settled here from whether there are lines at all; goAlabama then chooses its
    // message by outcome.end.
    finishRun(outcome, !out.isEmpty(), reportPath(folder, request.period, "_AL_SALES.txt"), out);
    return outcome;
}

RunOutcome processReceiptsAL(db::Database& main, const AlabamaRequest& request, const QString& folder,
                             const StatusText& status)
{
    RunOutcome outcome;
    if (status) status(QStringLiteral("Retrieving Data ... "));
    // The period is tested against the invoice date of the order header, not against a receiving
    // date. Sorting by date and invoice first keeps the rows of one invoice together, which the
    // grouping below relies on.
    db::Statement rows(
        main,
        QStringLiteral("SELECT r.Item_Number, r.PO_Number, r.Units_Received, i.Description, i.Cig_Sticks, "
                       "i.Manufacturer, "
                       "h.Primary_Vendor, h.Invoice_Number, h.Invoice_Date "
                       "FROM (Receiving_Updated r INNER JOIN Inventory i ON i.Item_Number = r.Item_Number) "
                       "INNER JOIN PO_Header_Updated h ON h.PO_Number = r.PO_Number "
                       "WHERE r.Receiving_Code = 'P' AND i.Sales_Category = 1 "
                       "AND h.Invoice_Date >= :from AND h.Invoice_Date < :until "
                       "ORDER BY h.Invoice_Date, h.Invoice_Number, r.PO_Number, r.Item_Number"));
    rows.bind(periodParams(request.period));
    rows.exec();

    VendorCache vendors(main);
    QStringList out;
    // Starts with the heading line. In Detail Mode each row read adds one line here, whereas `out`
    // receives one line per group.
    QStringList detail{
        QStringLiteral("\"Item\",\"Description\",\"Recd\",\"Date\",\"Invoice\",\"PO\",\"Manufacturer\"")};
    bool any = false;
    // The group in progress.
    QDate date;
    std::optional<QString> invoice;
    std::optional<int> manufacturer;
    double sticks = 0;
    QString supplier, block;
    // Writes the group from the variables as they stand, so it must be called before the current
    // row's values are stored in them. Supplier and vendor block are therefore those of the last
    // row that belonged to the group.
    const auto writeGroup = [&] {
        const QString where =
            QStringLiteral("Invoice %1 of %2").arg(invoice.value_or(QString()), slashDate(date));
        out.push_back(QStringList{
            slashDate(date), tildeFree(invoice.value_or(QString()), outcome.notes, where),
            tildeFree(supplier, outcome.notes, where + QStringLiteral(", supplier")),
            tildeFree(block, outcome.notes, where + QStringLiteral(", vendor")), value::numberText(sticks)}
                          .join(QLatin1Char('~')));
        ++outcome.records;
    };
    while (rows.next()) {
        const QDate rowDate = storedDate(rows.value(QStringLiteral("Invoice_Date")));
        const QVariant invoiceValue = rows.value(QStringLiteral("Invoice_Number"));
        // A null invoice number stays distinct from an empty one: null never opens a new group,
        // but an empty text compared with "123" does.
        const std::optional<QString> rowInvoice =
            invoiceValue.isNull() ? std::nullopt : std::optional<QString>(trimmedText(invoiceValue));
        const QVariant manufacturerValue = rows.value(QStringLiteral("Manufacturer"));
        const std::optional<int> rowManufacturer =
            manufacturerValue.isNull() ? std::nullopt
                                       : std::optional<int>(rowValue::whole(manufacturerValue));
        const int item = rowValue::whole(rows.value(QStringLiteral("Item_Number")));
        const int po = rowValue::whole(rows.value(QStringLiteral("PO_Number")));
        const QVariant units = rows.value(QStringLiteral("Units_Received"));
        const QVariant cigSticks = rows.value(QStringLiteral("Cig_Sticks"));
        if (request.detailMode)
            detail.push_back(QStringList{
                QString::number(item), alabamaCsvText(trimmedText(rows.value(QStringLiteral("Description")))),
                alabamaCsvNumber(units), alabamaCsvText(slashDate(rowDate)),
                alabamaCsvText(rowInvoice.value_or(QString())), QString::number(po),
                alabamaCsvNumber(manufacturerValue)}
                                 .join(QLatin1Char(',')));
        // An absent value on either side is no difference.
        const auto differs = [](const auto& a, const auto& b) { return a && b && *a != *b; };
        // The first row only sets the group's values, since there is nothing to write yet. Later a
        // changed date, or an invoice or manufacturer that is present on both sides and different,
        // closes the group and restarts the stick total.
        if (!any) {
            date = rowDate;
            invoice = rowInvoice;
            manufacturer = rowManufacturer;
        } else if (rowDate != date || differs(rowInvoice, invoice) ||
                   differs(rowManufacturer, manufacturer)) {
            writeGroup();
            sticks = 0;
        }
        any = true;

        const QVariant poVendor = rows.value(QStringLiteral("Primary_Vendor"));
        // The vendor comes from the purchase order header. Without a vendor number or a matching
        // record the name is "N/A" and the address parts are empty, so the block still holds its
        // blanks and comma.
        const VendorFacts* vendor = poVendor.isNull() ? nullptr : vendors.find(rowValue::whole(poVendor));
        const Party party = vendor ? vendor->party : Party{QStringLiteral("N/A"), {}, {}, {}, {}};
        block = party.name + QLatin1Char(' ') + party.address + QLatin1Char(' ') + party.city +
                QStringLiteral(", ") + party.state + QLatin1Char(' ') + party.zip;
        supplier = party.name;
        // The manufacturer's name takes the place of the order vendor's as supplier, but only when
        // the number is present, not 0 and found. The vendor block keeps describing the order's
        // vendor either way.
        if (rowManufacturer && *rowManufacturer != 0)
            if (const VendorFacts* maker = vendors.find(*rowManufacturer)) supplier = maker->party.name;
        // A missing factor makes the product 0, so the row adds nothing to the total; the note
        // tells the user which order and item to look up. When both are missing, the stick count
        // is the one named.
        if (units.isNull() || cigSticks.isNull())
            outcome.notes.add(QStringLiteral("PO %1, item %2: no %3, counted as 0")
                                  .arg(po)
                                  .arg(item)
                                  .arg(cigSticks.isNull() ? QStringLiteral("stick count")
                                                          : QStringLiteral("units received")));
        // With 200 sticks per unit, 30 units received add 6000 to the group.
        sticks += rowValue::number(cigSticks) * rowValue::number(units);
        if (status) status(slashDate(date) + QLatin1Char(' ') + invoice.value_or(QString()));
        date = rowDate;
        // Absent values do not overwrite the remembered ones. With manufacturers 5, none, 7 within
        // an invoice, the second row joins the group of 5 and the third still differs from 5 and
        // opens a new one; had the blank been stored, 7 would have joined too.
        if (rowInvoice) invoice = rowInvoice;
        if (rowManufacturer) manufacturer = rowManufacturer;
    }
    if (!any) {
        outcome.end = RunEnd::NoData;
        return outcome;
    }
    // The loop writes a group only when the next one begins, so the last group is still pending
    // here.
    writeGroup();
    const QString path = reportPath(folder, request.period, "_AL_RECEIPTS.txt");
    outcome.files = {path};
    // The detail file is handed over in the same call as the report, so both go out as one step.
    std::vector<std::pair<QString, QStringList>> written{{path, out}};
    if (request.detailMode) {
        outcome.files << reportPath(folder, request.period, "_AL_RECEIPTS_DETAIL.txt");
        written.emplace_back(outcome.files.back(), detail);
    }
    writeFilesTogether(written);
    outcome.end = RunEnd::Written;
    return outcome;
}

std::pair<QString, QString> scheduleDBrand(const QString& key)
{
    // Only the first colon splits: "123:A:B" gives the name "A:B". A key without a colon, or one
    // that starts with it, is used whole as the name with the code 000000.
    const qsizetype colon = key.indexOf(QLatin1Char(':'));
    if (colon < 1) return {key, QStringLiteral("000000")};
    const QString code = key.left(colon);
    // Only a numeric code is padded, so "123" becomes 000123, while "12A" stays as it is.
    return {key.mid(colon + 1), value::isNumeric(code) ? common::zeroPadLeft(code, 6) : code};
}

RunOutcome processScheduleD(db::Database& main, const AlabamaRequest& request, const QString& folder,
                            const StatusText& status)
{
    RunOutcome outcome;
    const auto lines = alabamaSales(main, request,
                                    "i.Sales_Category, i.Brand_Family, i.Description, "
                                    "t.Item_Number, t.Invoice_Number",
                                    status);

    VendorCache vendors(main);
    QStringList pm, npm;
    bool any = false;
    // The group in progress.
    QString key;
    double sticks = 0, ounces = 0;
    int counted = 0;
    bool lastCigarette = false;
    QString vendorName, vendorAddress;
    bool toNpm = false;
    // A group in which no line counted is dropped, so a brand with only skipped lines leaves no
    // row of zeros. The list, the vendor and the " RYO" ending come from variables that the loop
    // overwrites, so this has to run before the next group's first line sets them.
    const auto finish = [&] {
        if (counted == 0) return;
        auto [name, code] = scheduleDBrand(key);
        if (!lastCigarette) name += QStringLiteral(" RYO");
        const QString where = QStringLiteral("Brand ") + key;
        (toNpm ? npm : pm)
            .push_back(QStringList{
                tildeFree(name, outcome.notes, where), tildeFree(code, outcome.notes, where),
                tildeFree(vendorName, outcome.notes, where + QStringLiteral(", vendor")),
                tildeFree(vendorAddress, outcome.notes, where + QStringLiteral(", address")), QString(),
                QString(), value::numberText(sticks), value::numberText(common::roundMills(ounces))}
                           .join(QLatin1Char('~')));
        ++outcome.records;
    };
    while (lines->next()) {
        const QString brandFamily = trimmedText(lines->value(QStringLiteral("Brand_Family")));
        const QString lineKey =
            brandFamily.isEmpty() ? trimmedText(lines->value(QStringLiteral("Description"))) : brandFamily;
        // The test of `any` is needed because a first line without brand family and description
        // has an empty key, equal to the initial one.
        if (!any || lineKey != key) {
            if (any) finish();
            key = lineKey;
            sticks = ounces = 0;
            counted = 0;
        }
        any = true;

        const VendorFacts* vendor = nullptr;
        // The manufacturer has priority; the item's primary vendor is asked only when the
        // manufacturer is 0 or has no record.
        const int maker = rowValue::whole(lines->value(QStringLiteral("Manufacturer")));
        if (maker != 0) vendor = vendors.find(maker);
        if (!vendor) {
            const QVariant primary = lines->value(QStringLiteral("Primary_Vendor"));
            if (!primary.isNull()) vendor = vendors.find(rowValue::whole(primary));
        }
        if (vendor) {
            vendorName = vendor->party.name;
            vendorAddress =
                QStringList{vendor->party.address, vendor->party.city, vendor->party.state, vendor->party.zip}
                    .join(QLatin1Char(' '));
            // Only the status NPM, in upper or lower case, leads to the second list. Any other
            // status, and a line without a vendor, goes to the first.
            toNpm = vendor->status.toUpper() == QLatin1String("NPM");
        } else {
            vendorName = vendorAddress = QStringLiteral("N/A");
            toNpm = false;
        }
        if (status) status(lineKey);

        const int item = rowValue::whole(lines->value(QStringLiteral("Item_Number")));
        const int invoice = rowValue::whole(lines->value(QStringLiteral("Invoice_Number")));
        const QString where = QStringLiteral("Invoice %1, item %2").arg(invoice).arg(item);
        const int category = rowValue::whole(lines->value(QStringLiteral("Sales_Category")));
        const double quantity = rowValue::number(lines->value(QStringLiteral("Quantity_Shipped")));
        const QString delivery = rowValue::text(lines->value(QStringLiteral("Delivery_Code")));
        const double pack = rowValue::number(lines->value(QStringLiteral("Pack")));
        if (category == 1) {
            const QVariant cigSticks = lines->value(QStringLiteral("Cig_Sticks"));
            // No result means the line's quantity cannot be turned into sticks. Such a line is
            // noted and passed over without raising `counted`, so it cannot keep a group alive
            // alone.
            const auto lineCount = lineSticks(quantity, delivery, rowValue::number(cigSticks), pack);
            if (!lineCount) {
                outcome.notes.add(where +
                                  QStringLiteral(": sold in units of an item without pack, left out"));
                continue;
            }
            if (cigSticks.isNull())
                outcome.notes.add(where + QStringLiteral(": no stick count, counted as 0"));
            sticks += *lineCount;
            ++counted;
            lastCigarette = true;
        } else if (selectionNames(request.ryoSelection,
                                  rowValue::whole(lines->value(QStringLiteral("Price_Class"))), category,
                                  rowValue::whole(lines->value(QStringLiteral("I_Field02"))))) {
            // Each line is rounded before it is added, and finish rounds the sum once more, which
            // removes the small binary remainders that adding decimals leaves.
            ounces += common::roundMills(lineOunces(
                quantity, delivery, pack, rowValue::number(lines->value(QStringLiteral("UnitOunces")))));
            ++counted;
            lastCigarette = false;
        }
    }
    // NoData stands for a query without rows. If there were rows but none counted, both files are
    // still handed over, with empty lists.
    if (!any) {
        outcome.end = RunEnd::NoData;
        return outcome;
    }
    finish();
    const QString pmPath = reportPath(folder, request.period, "_AL_SCHD_PM.txt");
    const QString npmPath = reportPath(folder, request.period, "_AL_SCHD_NPM.txt");
    writeFilesTogether({{pmPath, pm}, {npmPath, npm}});
    outcome.end = RunEnd::Written;
    outcome.files = {pmPath, npmPath};
    return outcome;
}

RunOutcome goAlabama(Session& session, AlabamaReport report, const AlabamaRequest& request,
                     const StatusText& status)
{
    Interaction& ui = session.interaction();
    // Leaving here or at the question returns a default RunOutcome, before the database is read or
    // a file is written.
    if (request.taxCodes.empty()) {
        ui.message(QStringLiteral("Please Select At Least 1 State Tax Code"),
                   QStringLiteral("Invalid Entry - No Tax Selection"));
        return {};
    }
    if (!confirmRun(ui, alabamaReportTypes().value(static_cast<int>(report)))) return {};
    const QString folder = outputFolder(session.settings);
    db::Database& main = session.mainDb();
    switch (report) {
    case AlabamaReport::Sales: {
        RunOutcome outcome = processSalesAL(main, request, folder, status);
        if (outcome.end == RunEnd::NoData)
            tellNoData(ui);
        else
            tellWritten(ui, QStringLiteral("Process Complete."), outcome);
        return outcome;
    }
    case AlabamaReport::Receipts: {
        RunOutcome outcome = processReceiptsAL(main, request, folder, status);
        if (outcome.end == RunEnd::NoData)
            tellNoData(ui, QStringLiteral("No Receipts Records"));
        else
            tellWritten(ui, QStringLiteral("Process Complete."), outcome);
        return outcome;
    }
    case AlabamaReport::ScheduleD: {
        RunOutcome outcome = processScheduleD(main, request, folder, status);
        if (outcome.end == RunEnd::NoData) {
            tellNoData(ui);
        } else {
            tellWrittenNames(ui, outcome);
        }
        return outcome;
    }
    }
    // Reached only if `report` holds a value outside the enum, such as one cast from a number.
    return {};
}

} // namespace kx::filings::pact
