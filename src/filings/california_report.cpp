/*
 * Builds the California cigarette file: one text file holding the receipts of a date range first
 * and then the sales to selected customers. processCA drives it all, from the checks of dates and
 * account through both queries to the single write at the end. Vendor, order and customer rows are
 * read into maps beforehand, and each line takes its party from them. Both kinds of line have 25
 * fields, but the address stands in different positions. The caller obtains the setup from
 * californiaSetup before the run.
 */
#include "filings/california_report.h"

#include "common/text.h"
#include "db/row_values.h"
#include "filings/state_file_format.h"
#include "platform/convert.h"
#include "platform/files.h"
#include "session/session.h"

#include <map>
#include <unordered_map>

namespace kx::filings::pact
{

namespace
{

// The party of the current line: the vendor of a receipt's purchase order or the customer of a sale.
struct CaliforniaParty {
    // These defaults are what a line shows when its order, vendor or customer is not found: the
    // name N/A and everything else empty.
    QString S_Name = QStringLiteral("N/A");
    QString S_Addr1, S_City, S_ST, S_Zip5, S_Zip4, S_FEIN, S_CLASSOFTRADE, invoiceRef;
    bool S_PREPAID = false;
};

void californiaZip(CaliforniaParty& p, const QVariant& zip)
{
    // The dash is taken out before the split, so a nine-digit code reaches splitZip in the same
    // form whether or not it was stored with one.
    const SplitZip z = splitZip(removeDash(removeChar(zip)));
    p.S_Zip5 = z.zip5;
    p.S_Zip4 = z.zip4;
}

// What the run reads of other tables at its start, each in one read, for the lines' look-ups: on a
// server a read for each order or customer would wait on the network every time.
struct CaliforniaLookups {
    std::unordered_map<int, db::Row> poHeaders; // the first row of each order
    std::unordered_map<long long, db::Row> vendors;
    std::map<int, db::Row> customers;
};

void californiaKeep(std::unordered_map<int, db::Row>& into, const std::vector<db::Row>& rows,
                    const QString& key)
{
    // emplace leaves an existing entry alone, so when an order number occurs twice the row read
    // first stays.
    for (const db::Row& r : rows)
        into.emplace(rowValue::whole(r, key), r);
}

CaliforniaParty californiaVendorOfPo(const CaliforniaLookups& lookups, Interaction& ui,
                                     const CaliforniaSetup& setup, int po)
{
    CaliforniaParty p;
    // A missing header is told to the user at once, and the receipt is still written with the
    // default party. A header whose vendor is missing keeps its invoice reference and loses only
    // the vendor's fields.
    const auto h = lookups.poHeaders.find(po);
    if (h == lookups.poHeaders.end()) {
        ui.message(QStringLiteral("PO Number %1 not found").arg(po), QStringLiteral("PO Missing Header"));
        return p;
    }
    const db::Row& header = h->second;
    // The order number steps in when the header has no invoice number. Only digits are kept, so
    // "INV-0042" becomes 0042, leading zeros included.
    QString reference = trimmedText(header.value(QStringLiteral("Invoice_Number")));
    if (reference.isEmpty()) reference = QString::number(po);
    p.invoiceRef = common::digitsOnly(reference);
    const QVariant vendorNumber = header.value(QStringLiteral("Primary_Vendor"));
    if (vendorNumber.isNull()) return p;
    const auto found = lookups.vendors.find(rowValue::whole(vendorNumber));
    if (found == lookups.vendors.end()) return p;
    const db::Row* v = &found->second;
    p.S_Name = removeChar(v->value(QStringLiteral("V_Description")));
    p.S_Addr1 = removeChar(v->value(QStringLiteral("V_Addr1")));
    p.S_City = removeChar(v->value(QStringLiteral("V_City")));
    p.S_ST = removeChar(v->value(QStringLiteral("V_State")));
    californiaZip(p, v->value(QStringLiteral("V_Zip")));
    p.S_FEIN = removeChar(v->value(QStringLiteral("V_Broker")));
    // Only a group set in the code marks purchases prepaid: without one, no vendor's are.
    const QVariant group = v->value(QStringLiteral("Vendor_Group"));
    // The null test comes before the conversion so that a vendor without a group is not compared
    // as a number.
    p.S_PREPAID =
        setup.prepaidVendorGroup > 0 && !group.isNull() && rowValue::whole(group) == setup.prepaidVendorGroup;
    return p;
}

CaliforniaParty californiaCustomer(const CaliforniaLookups& lookups, int number)
{
    CaliforniaParty p;
    const auto found = lookups.customers.find(number);
    // An unknown customer returns with an empty state, and processCA then passes over the sale
    // because it asks for "CA".
    if (found == lookups.customers.end()) return p;
    const db::Row* c = &found->second;
    p.S_Name = removeChar(c->value(QStringLiteral("C_Name")));
    p.S_Addr1 = removeChar(c->value(QStringLiteral("C_Address")));
    p.S_City = removeChar(c->value(QStringLiteral("C_City")));
    p.S_ST = removeChar(c->value(QStringLiteral("C_State")));
    // The first of these that is not blank becomes the identifier: the FEIN, then the cigarette
    // license, then the sales tax number. The order of the list is the order of preference.
    for (const char* field : {"C_FEIN", "C_CigtLicenseNumber", "C_SalesTaxNumber"}) {
        const QVariant id = c->value(QLatin1String(field));
        if (!trimmedText(id).isEmpty()) {
            p.S_FEIN = removeChar(id);
            break;
        }
    }
    p.S_CLASSOFTRADE = rowValue::text(*c, QStringLiteral("C_ClassOfTrade"));
    californiaZip(p, c->value(QStringLiteral("C_Zip")));
    return p;
}

// Fields each followed by "~", the last one too.
QString californiaLine(const QStringList& fields)
{
    return fields.join(QLatin1Char('~')) + QLatin1Char('~');
}

} // namespace

int prepaidVendorGroup(const QString& specialReportingCode)
{
    // The group starts at the fourth character and ends before a point: "ABC27.5" gives 27. A text
    // of three characters or fewer has no group and gives 0, which californiaVendorOfPo takes as
    // no prepaid group.
    if (specialReportingCode.size() <= 3) return 0;
    QString group = specialReportingCode.mid(3);
    group = group.left(group.indexOf(QLatin1Char('.')) < 0 ? group.size() : group.indexOf(QLatin1Char('.')));
    const auto n = value::toNumber(group);
    // The bound is tested before the conversion, so a number too large for an int gives 0 instead
    // of a wrapped group number. Text that is not a number gives 0 too.
    return n && std::abs(*n) < 2147483647.0 ? value::toLong(*n) : 0;
}

CaliforniaSetup californiaSetup(db::Database& main, const QString& specialReportingCode)
{
    CaliforniaSetup setup;
    setup.prepaidVendorGroup = prepaidVendorGroup(specialReportingCode);
    const auto elements = familyElements(main, kCaliforniaFamily, false);
    // Without element 11, or with a blank one, accountSet stays false and processCA stops before
    // it reads any data.
    if (const auto it = elements.find(11); it != elements.end()) {
        setup.D_W_ID = it->second;
        setup.accountSet = !common::trimBlanks(it->second).isEmpty();
    }
    return setup;
}

QString californiaUpc(const QVariant& upc)
{
    QString t = rowValue::text(upc);
    // Length decides first: a 12-character code grows to 13 and a 9-character one to 10, so
    // 012345678905 is written as "0012345678905". Only codes of other lengths are tested for zero,
    // and those become a single blank between the quotes.
    if (t.size() == 12 || t.size() == 9)
        t.prepend(QLatin1Char('0'));
    else if (const auto n = value::toNumber(upc); n && *n == 0)
        t = QStringLiteral(" ");
    return QLatin1Char('"') + t + QLatin1Char('"');
}

RunOutcome processCA(Session& session, const CaliforniaSetup& setup, const CaliforniaRequest& request,
                     const StatusText& status)
{
    Interaction& ui = session.interaction();
    RunOutcome outcome;
    // The end date is checked first, and the start date only if the end date passed. Both must
    // pass before the conversions further down, which dereference their results without another
    // test.
    if (!retailDateBoxLeft(ui, request.endText, false) || !retailDateBoxLeft(ui, request.startText, true))
        return outcome;
    const QString title = QStringLiteral("California Cigarette eFile");
    const QString account = common::trimBlanks(setup.D_W_ID);
    // The account becomes part of the file name, so a slash or backslash in it would point into
    // another folder. The check stands ahead of the queries, so a refused account costs no
    // reading.
    if (!setup.accountSet || account.contains(QLatin1Char('/')) || account.contains(QLatin1Char('\\'))) {
        ui.message(
            setup.accountSet
                ? QStringLiteral(
                      "The account number \"%1\" (\"11. Account Number\") cannot be part of a file "
                      "name. No file was written.")
                      .arg(account)
                : QStringLiteral("The account number is not set up (\"11. Account Number\" of \"California "
                                 "Cigarette eFile\" in the extended distributor information). No file was "
                                 "written."),
            title, Buttons::Ok, Icon::Exclamation);
        return outcome;
    }
    const QDate start = *value::toDate(request.startText);
    const QDate end = *value::toDate(request.endText);
    if (ui.message(QStringLiteral("Processing  CALIFORNIA Cigarette data for: \r\r") + longDate(start) +
                       QStringLiteral("  thru ") + longDate(end) + kPactCrLf + kPactCrLf,
                   QStringLiteral("Date Range To Process"), Buttons::OkCancel) != Answer::Ok)
        return outcome;

    db::Database& main = session.mainDb();
    const db::Params period = periodParams({start, end});
    QStringList out;
    const auto clean = [&](const QString& t, const QString& where) {
        return tildeFree(t, outcome.notes, where);
    };

    const std::vector<db::Row> receipts = main.rows(
        QStringLiteral("SELECT r.PO_Number, i.UPC_Number, i.Description, r.Item_Number, r.Units_Received, "
                       "r.Date_Received FROM Receiving_Updated r INNER JOIN Inventory i ON i.Item_Number = "
                       "r.Item_Number "
                       "WHERE r.PO_Number <> 0 AND i.Sales_Category = 1 AND r.Date_Received >= :from "
                       "AND r.Date_Received < :until ORDER BY r.Date_Received, r.PO_Number, r.Item_Number"),
        period);
    // An empty result is only reported, here and for the sales below. The run goes on, so a period
    // with sales but no receipts still gets its file.
    if (receipts.empty())
        ui.message(QStringLiteral("No RECEIPTS data found in this date range"),
                   QStringLiteral("No Receipts Records"));
    CaliforniaLookups lookups;
    if (!receipts.empty()) {
        // The subquery picks orders by the same period as the receipts, so the headers for these
        // lines arrive in one read.
        californiaKeep(lookups.poHeaders,
                       main.rows(QStringLiteral("SELECT PO_Number, Primary_Vendor, Invoice_Number FROM "
                                                "PO_Header_Updated WHERE PO_Number IN (SELECT r.PO_Number "
                                                "FROM Receiving_Updated r WHERE r.PO_Number <> 0 AND "
                                                "r.Date_Received >= :from AND r.Date_Received < :until)"),
                                 period),
                       QStringLiteral("PO_Number"));
        for (const db::Row& v :
             main.rows(QStringLiteral("SELECT * FROM Vendor WHERE Primary_Vendor IS NOT NULL")))
            lookups.vendors.emplace(rowValue::whole(v, QStringLiteral("Primary_Vendor")), v);
    }
    if (status) status(QStringLiteral("Creating Receipt Schedules ...."));
    // An empty optional differs from any number, so the first receipt always looks up its party,
    // whatever its order number.
    std::optional<int> previousPo;
    CaliforniaParty party;
    for (const db::Row& r : receipts) {
        const int po = rowValue::whole(r, QStringLiteral("PO_Number"));
        const QDate received = storedDate(r.value(QStringLiteral("Date_Received")));
        // The party is kept while the order number repeats. The rows are sorted by date first, so
        // an order received on two days can be looked up, and its missing header reported, more
        // than once.
        if (po != previousPo) {
            if (status) status(slashDate(received) + QStringLiteral(" : ") + QString::number(po));
            party = californiaVendorOfPo(lookups, ui, setup, po);
        }
        previousPo = po;
        const QString where =
            QStringLiteral("PO %1, item %2").arg(po).arg(rowValue::whole(r, QStringLiteral("Item_Number")));
        // Fields are known by position alone, so the empty ones must stay. The first is 1A for a
        // prepaid vendor and 2A otherwise, and the address starts at field 20. Quantities are
        // units received, one line per receipt row.
        out.push_back(
            californiaLine({party.S_PREPAID ? QStringLiteral("1A") : QStringLiteral("2A"),
                            QStringLiteral("J"),
                            clean(rowValue::text(r, QStringLiteral("Description")), where),
                            californiaUpc(r.value(QStringLiteral("UPC_Number"))),
                            QStringLiteral("CAR"),
                            slashDate(received),
                            party.invoiceRef,
                            value::numberText(rowValue::number(r, QStringLiteral("Units_Received"))),
                            QString(),
                            QString(),
                            QString(),
                            clean(party.S_Name, where),
                            clean(party.S_FEIN, where),
                            QString(),
                            QString(),
                            QString(),
                            QString(),
                            QString(),
                            QString(),
                            clean(party.S_Addr1, where),
                            clean(party.S_City, where),
                            clean(party.S_ST, where),
                            party.S_Zip5,
                            party.S_Zip4,
                            QString()}));
        ++outcome.records;
    }

    const std::vector<db::Row> sales = main.rows(
        QStringLiteral(
            "SELECT t.C_Number, i.Description, i.UPC_Number, t.Item_Number, t.Quantity_Shipped, "
            "t.Invoice_Number FROM Item_Tracking t INNER JOIN Inventory i ON i.Item_Number = t.Item_Number "
            "WHERE i.Sales_Category = 1 AND t.Invoice_Date >= :from AND t.Invoice_Date < :until "
            "ORDER BY t.C_Number, t.Invoice_Number, t.Item_Number"),
        period);
    if (sales.empty())
        ui.message(QStringLiteral("No disbursement data found in this date range"),
                   QStringLiteral("No Sales Records"));
    // Customers are read only when there are sales to look up, and in one go for the whole period.
    if (!sales.empty())
        lookups.customers = customersOfPeriod(main, QStringLiteral("Item_Tracking"), start, end);
    if (status) status(QStringLiteral("Creating Disbursement Schedules ...."));
    const QString endText = slashDate(end);
    // The month and two-digit year of the end date follow the prefix: a period ending in June 2021
    // gives SCHF0621.
    const QString schedule = QStringLiteral("SCHF") + end.toString(QStringLiteral("MMyy"));
    std::optional<int> previousCustomer;
    for (const db::Row& r : sales) {
        const int customer = rowValue::whole(r, QStringLiteral("C_Number"));
        // The sales are sorted by customer first, so each customer is looked up once and the party
        // holds for all its lines.
        if (customer != previousCustomer) party = californiaCustomer(lookups, customer);
        previousCustomer = customer;
        // The comparison is exact, so a class of trade stored as "1" does not match "001". Sales
        // passed over here are neither counted as records nor noted.
        if (party.S_ST != QLatin1String("CA") || party.S_CLASSOFTRADE != QLatin1String("001")) continue;
        const int invoice = rowValue::whole(r, QStringLiteral("Invoice_Number"));
        if (status)
            status(QStringLiteral("Customer / Invoice: ") + party.S_Name + QStringLiteral(" / ") +
                   QString::number(invoice) + QStringLiteral(" ..."));
        const QString where = QStringLiteral("Invoice %1, item %2")
                                  .arg(invoice)
                                  .arg(rowValue::whole(r, QStringLiteral("Item_Number")));
        // The end of the period stands in the date field and the schedule name where a receipt has
        // its invoice reference. The state needs no cleaning, as it can only be "CA" by now. The
        // address starts at field 14, right after the identifier.
        QStringList fields{QStringLiteral("F"),
                           QStringLiteral("CE"),
                           clean(rowValue::text(r, QStringLiteral("Description")), where),
                           californiaUpc(r.value(QStringLiteral("UPC_Number"))),
                           QStringLiteral("CAR"),
                           endText,
                           schedule,
                           value::numberText(rowValue::number(r, QStringLiteral("Quantity_Shipped"))),
                           QString(),
                           QString(),
                           QString(),
                           clean(party.S_Name, where),
                           clean(party.S_FEIN, where),
                           clean(party.S_Addr1, where),
                           clean(party.S_City, where),
                           party.S_ST,
                           party.S_Zip5,
                           party.S_Zip4};
        // The list above has 18 fields, so seven empty ones are added to reach the 25 of a receipt
        // line. californiaLine then closes the last field with "~" too.
        while (fields.size() < 25)
            fields << QString();
        out.push_back(californiaLine(fields));
        ++outcome.records;
    }

    // The account comes from a record: the name it makes must stay in the folder.
    const QString path = files::pathInFolder(outputFolder(session.settings),
                                             QStringLiteral("CA_") + account + QLatin1Char('_') +
                                                 dateStem(end) + QStringLiteral(".txt"));
    // Receipts and sales were gathered in `out` in that order, and nothing is written before this
    // point. The file is written even when both queries came back empty.
    writeFilesTogether({{path, out}});
    outcome.end = RunEnd::Written;
    outcome.files = {path};
    ui.message(QStringLiteral("Processing complete for date range: ") + request.startText +
                   QStringLiteral(" thru ") + request.endText + kPactCrLf + kPactCrLf +
                   QStringLiteral("File Name: ") + path,
               title);
    return outcome;
}

} // namespace kx::filings::pact
