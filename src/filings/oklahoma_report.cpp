/*
 * Turns the posted item lines of a period into the Oklahoma "~" file. goOklahoma asks for
 * confirmation, reloads the elements into the caller's state, runs writeOklahoma and reports the
 * result. writeOklahoma walks one ordered query, looks up customer and tax description through
 * caches, and sends a line down the cigarette path, which counts sticks, or the tobacco path,
 * which needs a matching element and counts ounces. Elements 1 and 2 pick the permit fields and 3
 * to 7 the tobacco category, so they must be in the state before the file is written.
 */
#include "filings/oklahoma_report.h"

#include "common/money.h"
#include "platform/convert.h"
#include "platform/files.h"
#include "db/row_values.h"
#include "session/session.h"

namespace kx::filings::pact
{

namespace
{

const QString kOklahomaHeader = QStringLiteral(
    "Invoice #~Invoice Date~Customer Name~Address~Cigarette Permit #~Tobacco Permit #~City~State~Zip Code~"
    "Tax Type~Tobacco Category~Brand Code~Brand Name~Cigarette Sticks Sold~RYO Ounces Sold");

// The element's text, compared without regard to case, picks the licence field. Text that matches
// neither choice, an empty element included, falls back to the sales tax number; an unknown
// customer gives "N/A".
QString oklahomaPermitOf(const QString& element, const CustomerFacts* customer)
{
    if (!customer) return QStringLiteral("N/A");
    const QString choice = element.toUpper();
    if (choice == QLatin1String("CIGT LICENSE #")) return customer->cigtLicense;
    if (choice == QLatin1String("OTHER LICENSE #")) return customer->otherLicense;
    return customer->salesTaxNumber;
}

} // namespace

void loadSelectionsOKL(db::Database& main, OklahomaState& state)
{
    // The test keeps the index inside the eight-entry array; other elements of the family are
    // ignored.
    for (const auto& [element, value] : familyElements(main, kOklahomaFamily))
        if (element >= 1 && element <= 7) state.elements[static_cast<std::size_t>(element)] = value;
}

OklahomaBrand oklahomaBrand(const QString& brandFamily, const QString& description)
{
    OklahomaBrand brand;
    const QString family = common::trimBlanks(brandFamily);
    if (family.isEmpty()) {
        brand.name = common::trimBlanks(description);
    } else if (family.startsWith(QLatin1String("ID=")) && family.size() >= 7) {
        // "ID=1234RED LEAF" gives code "1234" and name "RED LEAF"; "ID=1234" has nothing after the
        // code and takes the description as its name. A code that is not numeric stays "N/A" but
        // is still cut off the name.
        const QString code = family.mid(3, 4);
        if (value::isNumeric(code)) brand.code = code;
        brand.name = family.size() > 7 ? family.mid(7) : common::trimBlanks(description);
    } else {
        // Text such as "ID=12", too short to hold a code, also lands here and becomes the name
        // whole.
        brand.name = family;
    }
    return brand;
}

RunOutcome writeOklahoma(db::Database& main, const Period& period, const OklahomaState& state,
                         const QString& folder, const StatusText& status)
{
    RunOutcome outcome;
    // The inner join leaves out lines whose item has no inventory row. Cigarettes and typed
    // tobacco arrive in the same pass, grouped by customer.
    db::Statement lines(
        main,
        QStringLiteral(
            "SELECT t.C_Number, t.Item_Number, t.Invoice_Number, t.Invoice_Date, t.Quantity_Shipped, "
            "t.Delivery_Code, i.Sales_Category, i.Price_Class, i.I_Field02, i.Description, i.Brand_Family, "
            "i.Pack, i.UnitOunces, i.Cig_Sticks "
            "FROM Item_Tracking t INNER JOIN Inventory i ON i.Item_Number = t.Item_Number "
            "WHERE t.Invoice_Date >= :from AND t.Invoice_Date < :until "
            "AND (i.Sales_Category = 1 OR i.I_Field02 <> 0) "
            "ORDER BY t.C_Number, i.Sales_Category, t.Item_Number, t.Invoice_Number"));
    lines.bind(periodParams(period));
    lines.exec();

    CustomerCache customers(main);
    customers.load(period);
    TaxRateCache taxRates(main);
    QStringList out{kOklahomaHeader};
    bool any = false;
    while (lines.next()) {
        // Set before a line can be left out, so finishRun can tell a period without lines from one
        // whose lines were all skipped.
        any = true;
        const int customerNumber = rowValue::whole(lines.value(QStringLiteral("C_Number")));
        const int invoice = rowValue::whole(lines.value(QStringLiteral("Invoice_Number")));
        const int item = rowValue::whole(lines.value(QStringLiteral("Item_Number")));
        const QString where = QStringLiteral("Invoice %1, item %2").arg(invoice).arg(item);
        const CustomerFacts* customer = customers.find(customerNumber);
        const Party party = customer ? customer->party : missingParty();
        const QString cigPermit = oklahomaPermitOf(state.elements[1], customer);
        const QString tobPermit = oklahomaPermitOf(state.elements[2], customer);
        const OklahomaBrand brand = oklahomaBrand(rowValue::text(lines.value(QStringLiteral("Brand_Family"))),
                                                  rowValue::text(lines.value(QStringLiteral("Description"))));
        if (status) status(QString::number(customerNumber) + QLatin1Char(' ') + brand.name);

        // The type is the last character of the tax description when that is a digit: "CIGARETTE
        // TAX 2" gives "2". Tax code 0, an unknown customer or another ending keeps "1".
        QString taxType = QStringLiteral("1");
        if (customer && customer->taxCode != 0)
            if (const auto d = taxRates.description(customer->taxCode);
                d && !d->isEmpty() && d->back().isDigit())
                taxType = d->back();

        const int category = rowValue::whole(lines.value(QStringLiteral("Sales_Category")));
        const double quantity = rowValue::number(lines.value(QStringLiteral("Quantity_Shipped")));
        const QString delivery = rowValue::text(lines.value(QStringLiteral("Delivery_Code")));
        const double pack = rowValue::number(lines.value(QStringLiteral("Pack")));
        int tobaccoCategory = 1;
        QString sticks = QStringLiteral("0");
        QString ounces = QStringLiteral("0");
        if (category == 1) {
            const auto counted = lineSticks(
                quantity, delivery, rowValue::number(lines.value(QStringLiteral("Cig_Sticks"))), pack);
            // Without a count there is no figure to report, so the line is noted and skipped
            // before it can add to the records.
            if (!counted) {
                outcome.notes.add(where +
                                  QStringLiteral(": sold in units of an item without pack, left out"));
                continue;
            }
            sticks = QString::number(value::toLong(*counted));
        } else {
            const int priceClass = rowValue::whole(lines.value(QStringLiteral("Price_Class")));
            const int otherType = rowValue::whole(lines.value(QStringLiteral("I_Field02")));
            tobaccoCategory = 0;
            // The first element that names the item wins, so their order matters. Element 3 stands
            // for category 2 and element 7 for category 6, hence the minus one. An item that no
            // element names is dropped without a note.
            for (int element = 3; element <= 7 && tobaccoCategory == 0; ++element)
                if (selectionNames(state.elements[static_cast<std::size_t>(element)], priceClass, category,
                                   otherType))
                    tobaccoCategory = element - 1;
            if (tobaccoCategory == 0) continue;
            ounces = value::numberText(common::roundMills(lineOunces(
                quantity, delivery, pack, rowValue::number(lines.value(QStringLiteral("UnitOunces"))))));
        }

        const QDate date = storedDate(lines.value(QStringLiteral("Invoice_Date")));
        const QString dateText = date.toString(QStringLiteral("MMddyyyy"));
        const bool cigarette = category == 1;
        // Affects the date, both permits and the brand code, and on cigarette lines only.
        const auto q = [cigarette](const QString& t) { return cigarette ? apostrophed(t) : t; };
        const TildeFields clean(outcome.notes, where);
        out.push_back(QStringList{QString::number(invoice), q(dateText), clean(party.name, "name"),
                                  clean(party.address, "address"), q(clean(cigPermit, "cigarette permit")),
                                  q(clean(tobPermit, "tobacco permit")), clean(party.city, "city"),
                                  clean(party.state, "state"), clean(party.zip, "zip"), taxType,
                                  QString::number(tobaccoCategory), q(clean(brand.code, "brand code")),
                                  clean(brand.name, "brand name"), sticks, ounces}
                          .join(QLatin1Char('~')));
        ++outcome.records;
    }
    finishRun(outcome, any, reportPath(folder, period, "_OKL.txt"), out);
    return outcome;
}

RunOutcome goOklahoma(Session& session, OklahomaState& state, const Period& period, const StatusText& status)
{
    Interaction& ui = session.interaction();
    if (!confirmRun(ui, QStringLiteral("Oklahoma Tobacco Report"))) return {};
    db::Database& main = session.mainDb();
    // Read after the question, so a "No" leaves the state untouched, and before writeOklahoma,
    // which takes the elements from the state alone.
    loadSelectionsOKL(main, state);
    if (status) status(QStringLiteral("Retrieving Data ... "));
    RunOutcome outcome = writeOklahoma(main, period, state, outputFolder(session.settings), status);
    if (outcome.end == RunEnd::NoData)
        tellNoData(ui);
    else
        tellWritten(ui, QStringLiteral("Process Complete."), outcome);
    return outcome;
}

} // namespace kx::filings::pact
