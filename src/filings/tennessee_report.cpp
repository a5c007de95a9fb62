/*
 * Writes two Tennessee exports for a date range, a comma-separated sales file and a "~" file for
 * customers of status W2W. tennesseeOk checks the dates and hands over to processTN or processW2W.
 * processTN works from the TennesseeSetup that getDist has read before, while processW2W loads its
 * own setup from W2W.txt. Both ask for confirmation, collect all lines in memory and write the
 * file at the end, so an early return leaves no file behind.
 */
#include "filings/tennessee_report.h"

#include "common/text.h"
#include "db/row_values.h"
#include "filings/state_file_format.h"
#include "platform/convert.h"
#include "platform/files.h"
#include "session/session.h"

#include <algorithm>

namespace kx::filings::pact
{

namespace
{

const QString kTennesseeTitle = QStringLiteral("Tennessee Retail Accountability");

// "Processing  <what> data for: ", two CRs, the dates in long form and two line ends.
QString tennesseeQuestion(const QString& what, const QDate& start, const QDate& end)
{
    return QStringLiteral("Processing  ") + what + QStringLiteral(" data for: \r\r") + longDate(start) +
           QStringLiteral("  thru ") + longDate(end) + kPactCrLf + kPactCrLf;
}

QString tennesseeDone(const TennesseeRequest& request, const QString& path)
{
    // The dates are repeated as the user typed them, not in the long form of the question.
    return QStringLiteral("Processing complete for date range: ") + request.startText +
           QStringLiteral(" thru ") + request.endText + kPactCrLf + kPactCrLf +
           QStringLiteral("File Name: ") + path;
}

// The current output line: its customer, invoice and NACS category, and its dollars so far.
struct TennesseeLine {
    TennesseeCustomer customer;
    int invoiceNumber = 0;
    QDate invoiceDate;
    // The posted total of the whole invoice, not a sum of the lines read here.
    Currency invoiceTotal;
    NacsCategory nacs;
    // Sum of price times quantity since the last newCategory.
    Currency dollars;
};

} // namespace

// Reads the family's elements 1 to 3 (account, customer selection, little-cigar code), then the
// tax codes of the selection and the NACS table. The account is stored untrimmed; only the test
// for accountSet trims it, so an account of blanks counts as not set.
TennesseeSetup getDist(Session& session)
{
    db::Database& main = session.mainDb();
    TennesseeSetup setup;
    const auto elements = familyElements(main, kTennesseeFamily, false);
    if (const auto it = elements.find(1); it != elements.end()) {
        setup.D_W_ID = it->second;
        setup.accountSet = !common::trimBlanks(it->second).isEmpty();
    }
    if (const auto it = elements.find(2); it != elements.end()) setup.customerSelect = it->second;
    if (const auto it = elements.find(3); it != elements.end())
        setup.littleCigarNACS = common::trimBlanks(it->second);
    // With no code set up, "N/A" takes its place, so clearNACS compares item codes with that text.
    if (setup.littleCigarNACS.isEmpty()) setup.littleCigarNACS = QStringLiteral("N/A");

    setup.reportingText = QStringLiteral("REPORTING TAX CODES:") + kPactCrLf + kPactCrLf;
    const QString select = setup.customerSelect;
    if (select.left(8).toUpper() == QLatin1String("TAXCODE=") && select.size() > 8) {
        QString gathered;
        // A code counts once its "." is reached: "TAXCODE=5.x.12." gives 5 and 12, and
        // "TAXCODE=5.12" gives only 5.
        for (const QChar c : select.mid(8)) {
            if (c != QLatin1Char('.')) {
                gathered += c;
                continue;
            }
            bool ok = false;
            const int code = gathered.trimmed().toInt(&ok);
            gathered.clear();
            // A code that is no whole number (an empty one included) is left out.
            if (!ok || setup.reportTaxCodes.size() == 21) continue;
            // The code joins the filter before TaxRates is asked, so one without a row there still
            // selects customers and is merely missing from the text shown.
            setup.reportTaxCodes.push_back(code);
            if (const auto r = main.first(QStringLiteral("SELECT TaxCode, TaxDescription FROM TaxRates "
                                                         "WHERE TaxCode = :c"),
                                          {{QStringLiteral(":c"), code}}))
                setup.reportingText += QString::number(rowValue::whole(*r, QStringLiteral("TaxCode"))) +
                                       QLatin1Char(':') +
                                       rowValue::text(*r, QStringLiteral("TaxDescription")) + kPactCrLf;
        }
        // A selection that yields no usable code does not filter everybody out: allCustomers is
        // left alone and the text says that all are reported.
        if (!setup.reportTaxCodes.empty())
            setup.allCustomers = false;
        else
            setup.reportingText = QStringLiteral("REPORTING: ALL CUSTOMERS");
    }
    setup.nacs = NacsTable::load(session.settings.dataFolder);
    return setup;
}

// Takes the customer from the rows already read and queries only when the number is not among
// them. The texts lose commas here because processTN joins the fields with commas and adds no
// quotes: "Smith, Jones" would otherwise push every later field one column on.
TennesseeCustomer tennesseeCustomer(db::Database& main, const std::map<int, db::Row>& read, int number)
{
    TennesseeCustomer c;
    c.S_ShipID = number;
    const auto there = read.find(number);
    const auto r = there != read.end()
                       ? std::optional<db::Row>(there->second)
                       : main.first(QStringLiteral("SELECT * FROM Customer WHERE C_Number = :n"),
                                    {{QStringLiteral(":n"), number}});
    // A customer without a row keeps its number; the remaining fields stay as constructed, and the
    // sales are still totalled under it.
    if (!r) return c;
    const auto field = [&](const char* name) { return r->value(QLatin1String(name)); };
    c.S_Name = removeChar(field("C_Name"));
    c.S_Addr1 = removeChar(field("C_Address"));
    c.S_Addr2 = removeChar(field("C_CoName"));
    c.S_City = removeChar(field("C_City"));
    c.S_ST = removeChar(field("C_State"));
    // A comma would split the line: the telephone loses it with the dashes.
    c.S_Phone = removeChar(removeDash(field("C_Phone")));
    c.S_FEIN = removeChar(field("C_FEIN"));
    c.S_TaxID = removeChar(field("C_SalesTaxNumber"));
    c.S_BeerID = removeChar(field("C_OtherLicenseNumber"));
    c.custTaxCode = rowValue::whole(*r, QStringLiteral("C_SalesTaxCode"));
    // The hyphen has to go before the split, which counts characters: "37201-1234" becomes
    // "372011234", then "37201" and "1234".
    c.S_Zip = removeDash(removeChar(field("C_Zip")));
    const SplitZip zip = splitZip(c.S_Zip);
    c.S_Zip5 = zip.zip5;
    c.S_Zip4 = zip.zip4;
    return c;
}

// Totals the tracking rows of the period into one output line for each run of the same customer,
// invoice and item code. `line` holds the group being summed; when a row starts a new group,
// writeTN puts the old one out and newCategory and newInvoice prepare the next.
RunOutcome processTN(Session& session, const TennesseeSetup& setup, const TennesseeRequest& request,
                     const StatusText& status)
{
    Interaction& ui = session.interaction();
    RunOutcome outcome;
    const QString account = common::trimBlanks(setup.D_W_ID);
    if (!setup.accountSet) {
        ui.message(
            QStringLiteral("The wholesaler account number is not set up (\"01. Wholesaler Acct Number\" "
                           "of \"Tenessee Retail Accountability\" in the extended distributor "
                           "information). No file was written."),
            kTennesseeTitle, Buttons::Ok, Icon::Exclamation);
        return outcome;
    }
    // The account becomes part of the file name, where a slash would be read as a folder. The
    // check comes before the question and the queries.
    if (account.contains(QLatin1Char('/')) || account.contains(QLatin1Char('\\'))) {
        ui.message(
            QStringLiteral("The wholesaler account number \"%1\" (\"01. Wholesaler Acct Number\") cannot be "
                           "part of a file name. No file was written.")
                .arg(account),
            kTennesseeTitle, Buttons::Ok, Icon::Exclamation);
        return outcome;
    }
    // tennesseeOk has already tested both texts; the fallback to an invalid date matters only for
    // a call that did not go through it.
    const QDate start = value::toDate(request.startText).value_or(QDate());
    const QDate end = value::toDate(request.endText).value_or(QDate());
    if (ui.message(tennesseeQuestion(QStringLiteral("TENNESSEE"), start, end) + setup.reportingText,
                   QStringLiteral("Date Range To Process"), Buttons::OkCancel) != Answer::Ok)
        return outcome;

    db::Database& main = session.mainDb();
    // The grouping below depends on this sort order: customer, invoice, code. In another order one
    // group would come out as several lines. The inner join leaves out rows whose item is not in
    // Inventory.
    db::Statement rows(
        main, QStringLiteral("SELECT t.C_Number, i.NACS, t.Item_Number, t.Quantity_Shipped, "
                             "t.Invoice_Number, t.Invoice_Date, t.Price "
                             "FROM Item_Tracking t INNER JOIN Inventory i ON i.Item_Number = t.Item_Number "
                             "WHERE t.Invoice_Date >= :from AND t.Invoice_Date < :until "
                             "ORDER BY t.C_Number, t.Invoice_Number, i.NACS, t.Item_Number"));
    rows.bind(periodParams({start, end}));
    rows.exec();
    // This call already stands on the first row, which is why the loop below tests next() at its
    // end.
    if (!rows.next()) {
        tellNoData(ui);
        return outcome;
    }
    if (status) status(QStringLiteral("Creating Customer Sales Records ...."));

    // The customers and invoice totals of the period's lines in one read each: on a server a read for
    // each customer and invoice would wait on the network every time.
    InvoiceTotals invoices(main);
    invoices.load({start, end});
    const std::map<int, db::Row> customers =
        customersOfPeriod(main, QStringLiteral("Item_Tracking"), start, end);
    QStringList out;
    TennesseeLine line;
    // Puts out the finished group. The tax code filter is applied here, so groups of other
    // customers are summed like the rest but are neither written nor counted.
    const auto writeTN = [&] {
        const TennesseeCustomer& c = line.customer;
        if (!setup.allCustomers && std::find(setup.reportTaxCodes.begin(), setup.reportTaxCodes.end(),
                                             c.custTaxCode) == setup.reportTaxCodes.end())
            return;
        if (status)
            status(QStringLiteral("Customer / Invoice: ") +
                   (setup.allCustomers ? QString::number(c.S_ShipID) : c.S_Name) + QStringLiteral(" / ") +
                   QString::number(line.invoiceNumber) + QStringLiteral(" ..."));
        // The order of the fields is the file's layout, and the two empty strings hold their
        // columns: without them the fields behind would move. An invoice with two codes gives two
        // lines, both with the full invoice total but each with its own dollars in the last field.
        out.push_back(QStringList{setup.D_W_ID,
                                  QString::number(c.S_ShipID),
                                  c.S_FEIN,
                                  c.S_TaxID,
                                  c.S_BeerID,
                                  c.S_Name,
                                  QString(),
                                  c.S_Addr1,
                                  c.S_Addr2,
                                  c.S_City,
                                  c.S_ST,
                                  c.S_Zip5,
                                  c.S_Zip4,
                                  c.S_Phone,
                                  QString(),
                                  QString::number(line.invoiceNumber),
                                  slashDate(line.invoiceDate),
                                  pointAmount(line.invoiceTotal.toDouble(), 2),
                                  line.nacs.id,
                                  line.nacs.name,
                                  pointAmount(line.dollars.toDouble(), 2)}
                          .join(QLatin1Char(',')));
        ++outcome.records;
    };
    // Resets the sum, so it must run after writeTN has used the old one and before the row's
    // amount is added.
    const auto newCategory = [&](const QVariant& code) {
        line.nacs = setup.nacs.clearNACS(code, setup.littleCigarNACS);
        line.dollars = Currency();
    };
    const auto newInvoice = [&](int number, const QDate& date) {
        line.invoiceNumber = number;
        line.invoiceDate = date;
        line.invoiceTotal = invoices.getInvoice(number, date);
    };

    bool first = true;
    int previousCustomer = 0, previousInvoice = 0;
    QString previousCode;
    do {
        const int customer = rowValue::whole(rows.value(QStringLiteral("C_Number")));
        const int invoice = rowValue::whole(rows.value(QStringLiteral("Invoice_Number")));
        const QDate date = storedDate(rows.value(QStringLiteral("Invoice_Date")));
        const QVariant nacs = rows.value(QStringLiteral("NACS"));
        // Groups are told apart by the stored code, not by the category found for it: two
        // different codes that are both unlisted give two lines of 220000.
        const QString code = rowValue::text(nacs);
        if (first) {
            line.customer = tennesseeCustomer(main, customers, customer);
            newInvoice(invoice, date);
            newCategory(nacs);
        } else if (customer != previousCustomer) {
            // The customer is compared before the invoice, so equal invoice numbers of two
            // customers stay apart. writeTN comes first because it reads `line`, which the next
            // calls overwrite.
            writeTN();
            newCategory(nacs);
            line.customer = tennesseeCustomer(main, customers, customer);
            newInvoice(invoice, date);
        } else if (invoice != previousInvoice) {
            writeTN();
            newCategory(nacs);
            newInvoice(invoice, date);
        } else if (code != previousCode) {
            // Only the code has changed: the customer, the invoice and its total stay for the next
            // line.
            writeTN();
            newCategory(nacs);
        }
        // Runs for every row, also the one that has just opened a group. Rows of 10 at 4.50 and 2
        // at 12.25 in one group give 45.00 and then 69.50.
        line.dollars +=
            Currency::fromDouble(rowValue::number(rows.value(QStringLiteral("Price"))) *
                                 rowValue::number(rows.value(QStringLiteral("Quantity_Shipped"))));
        first = false;
        previousCustomer = customer;
        previousInvoice = invoice;
        previousCode = code;
    } while (rows.next());
    // No change of group follows the last row, so its line is written here. There is at least one
    // row by now, so `line` is filled.
    writeTN();

    // The account comes from a record: the name it makes must stay in the folder.
    const QString path = files::pathInFolder(outputFolder(session.settings),
                                             QStringLiteral("TN_") + account + QLatin1Char('_') +
                                                 dateStem(end) + QStringLiteral(".csv"));
    // The file is written and the run ends as Written even when the tax code filter has left no
    // line at all.
    writeFilesTogether({{path, out}});
    outcome.end = RunEnd::Written;
    outcome.files = {path};
    ui.message(tennesseeDone(request, path), kTennesseeTitle);
    return outcome;
}

// Reads lines such as "LCG=7" into the list their key names. Short lines, unknown keys and values
// that are no number are passed over in silence; only a file without a single usable line is
// reported, and the caller then gets nullopt.
std::optional<W2WSetup> loadW2W(Session& session)
{
    Interaction& ui = session.interaction();
    const auto path = files::findFile(session.settings.dataFolder, QStringLiteral("W2W.txt"));
    if (!path) {
        ui.message(QStringLiteral("Setup file 'W2W.txt' not found"), QStringLiteral("Load Setup"));
        return std::nullopt;
    }
    W2WSetup setup;
    int counted = 0;
    for (const QString& raw : files::readText(*path, session.settings.dataFolder).split(QLatin1Char('\n'))) {
        // Files with CR LF line ends are split at the LF alone, so the CR is taken off here.
        const QString line = common::trimBlanks(QString(raw).remove(QLatin1Char('\r')));
        if (line.size() < 4) continue;
        const QString key = line.left(4).toUpper();
        std::vector<int>* list = key == QLatin1String("CIG=")   ? &setup.cig
                                 : key == QLatin1String("LCG=") ? &setup.lcg
                                 : key == QLatin1String("RYO=") ? &setup.ryo
                                                                : nullptr;
        const auto number = value::toNumber(line.mid(4));
        // The bound keeps the value within a 32-bit integer before it is converted.
        if (!list || !number || std::abs(*number) > 2147483647.0) continue;
        // Counts usable lines of the three keys together, including zeros and values beyond a full
        // list. A file holding only "RYO=0" is therefore accepted, although a zero selects nothing
        // later.
        ++counted;
        if (list->size() < 51) list->push_back(value::toLong(*number)); // a 52nd value is left out
    }
    if (counted == 0) {
        ui.message(QStringLiteral("No valid selections found in setup file 'W2W.txt'"),
                   QStringLiteral("Load Setup"));
        return std::nullopt;
    }
    return setup;
}

// Writes one "~" line for each tracking row, with no totals: for every W2W customer it runs the
// queries of the kinds in turn and converts the quantity shipped.
RunOutcome processW2W(Session& session, const TennesseeRequest& request, const StatusText& status)
{
    Interaction& ui = session.interaction();
    RunOutcome outcome;
    // A missing or empty setup file ends the run before the user is asked to confirm it.
    const auto setup = loadW2W(session);
    if (!setup) return outcome;
    const QDate start = value::toDate(request.startText).value_or(QDate());
    const QDate end = value::toDate(request.endText).value_or(QDate());
    if (ui.message(tennesseeQuestion(QStringLiteral("W2W TENNESSEE"), start, end),
                   QStringLiteral("Date Range To Process"), Buttons::OkCancel) != Answer::Ok)
        return outcome;

    db::Database& main = session.mainDb();
    // The text ends in "AND " on purpose: each kind adds its own condition and then the sort
    // order.
    const QString select =
        QStringLiteral("SELECT t.Invoice_Date, t.Invoice_Number, t.Item_Number, t.Quantity_Shipped, "
                       "t.Delivery_Code, i.Description, "
                       "i.Cig_Sticks, i.Pack, i.UnitOunces "
                       "FROM Item_Tracking t INNER JOIN Inventory i ON i.Item_Number = t.Item_Number "
                       "WHERE t.C_Number = :c AND t.Invoice_Date >= :from AND t.Invoice_Date < :until AND ");
    const QString order = QStringLiteral(" ORDER BY t.Invoice_Date, i.Description, t.Item_Number");
    // The price classes of a kind, bound; a kind without any (0 selects nothing) has no query.
    const auto classQuery = [&](const std::vector<int>& classes,
                                const char* mark) -> std::optional<std::pair<QString, db::Params>> {
        QStringList marks;
        db::Params params;
        for (const int c : classes)
            if (c != 0) {
                // The number in a name is the count of marks so far, so skipped zeros leave no
                // gap: classes 3, 0, 7 with "lcg" give :lcg0 bound to 3 and :lcg1 bound to 7.
                marks << QStringLiteral(":%1%2").arg(QLatin1String(mark)).arg(marks.size());
                params.emplace_back(marks.back(), c);
            }
        // An empty IN () is not valid in standard SQL, so such a kind gets no query and the loop
        // below passes over it.
        if (marks.isEmpty()) return std::nullopt;
        return std::pair{select + QStringLiteral("i.Price_Class IN (") + marks.join(QStringLiteral(", ")) +
                             QLatin1Char(')') + order,
                         params};
    };
    struct Kind {
        const char* code;
        bool ounces;
        std::optional<std::pair<QString, db::Params>> query;
    };
    // The first kind selects by sales category and has a query in every run; the other two depend
    // on the price classes in W2W.txt. Only the last one measures in ounces.
    Kind kinds[] = {
        {"C", false, std::pair{select + QStringLiteral("i.Sales_Category = 1") + order, db::Params{}}},
        {"LC", false, classQuery(setup->lcg, "lcg")},
        {"RYO", true, classQuery(setup->ryo, "ryo")}};

    if (status) status(QStringLiteral("Creating Customer Sales Records ...."));
    QStringList out;
    const db::Params period = periodParams({start, end});
    for (const db::Row& customer :
         main.rows(QStringLiteral("SELECT C_Number, C_Name, C_Address, C_City, C_State, C_Zip FROM Customer "
                                  "WHERE UPPER(C_Status) = 'W2W' ORDER BY C_Name, C_Number"))) {
        const QString name = rowValue::text(customer, QStringLiteral("C_Name"));
        if (status) status(name);
        const int number = rowValue::whole(customer, QStringLiteral("C_Number"));
        const QString customerText =
            name + QStringLiteral(", ") + rowValue::text(customer, QStringLiteral("C_Address")) +
            QStringLiteral(", ") + rowValue::text(customer, QStringLiteral("C_City")) + QStringLiteral(", ") +
            rowValue::text(customer, QStringLiteral("C_State")) + QLatin1Char(' ') +
            rowValue::text(customer, QStringLiteral("C_Zip"));
        for (const Kind& kind : kinds) {
            if (!kind.query) continue;
            // A copy, since the kind's own values are used again for the next customer; the period
            // and the customer number are added to the copy.
            db::Params params = kind.query->second;
            params.insert(params.end(), period.begin(), period.end());
            params.emplace_back(QStringLiteral(":c"), number);
            for (const db::Row& r : main.rows(kind.query->first, params)) {
                const QString invoice = rowValue::asText(r, QStringLiteral("Invoice_Number"));
                const QString where = QStringLiteral("Invoice %1, item %2")
                                          .arg(invoice)
                                          .arg(rowValue::whole(r, QStringLiteral("Item_Number")));
                const bool units = rowValue::text(r, QStringLiteral("Delivery_Code")) == QLatin1String("U");
                const QVariant q = r.value(QStringLiteral("Quantity_Shipped"));
                const QVariant per =
                    r.value(kind.ounces ? QStringLiteral("UnitOunces") : QStringLiteral("Cig_Sticks"));
                const QVariant pack = r.value(QStringLiteral("Pack"));
                QString quantity;
                // The pack matters in two of the four cases: a stick kind sold in units, and an
                // ounce kind not sold in units.
                const bool packUsed = units != kind.ounces;
                // If a value the calculation needs is null, the quantity stays empty and the line
                // is still written. A pack that is not needed may be null.
                if (!q.isNull() && !per.isNull() && !(packUsed && pack.isNull())) {
                    const double base = rowValue::number(q) * rowValue::number(per);
                    if (kind.ounces) {
                        // With 16 ounces and a pack of 12, a quantity of 5 gives 80 when sold in
                        // units and 960 otherwise.
                        quantity = value::numberText(units ? base : base * rowValue::number(pack));
                    } else if (!units) {
                        quantity = value::numberText(base);
                    } else if (rowValue::number(pack) == 0) {
                        // A pack of zero would divide by zero. Unlike a null pack, it drops the
                        // row: the note is kept, and the line is neither written nor counted.
                        outcome.notes.add(
                            where + QStringLiteral(": sold in units of an item without pack, left out"));
                        continue;
                    } else {
                        // With 200 sticks and a pack of 10, 3 units give 600 / 10 = 60; the same
                        // quantity not sold in units gives 600.
                        quantity = value::numberText(base / rowValue::number(pack));
                    }
                }
                const TildeFields clean(outcome.notes, where);
                // The description and the customer text are free text, in which a "~" would split
                // the field, so both go through clean. The empty last element makes the joined
                // line end in "~".
                out.push_back(QStringList{
                    slashDate(storedDate(r.value(QStringLiteral("Invoice_Date")))), QStringLiteral("CT"),
                    invoice, clean(rowValue::text(r, QStringLiteral("Description")), "description"),
                    QLatin1String(kind.code), QStringLiteral("S"), clean(customerText, "customer"), quantity,
                    QString()}
                                  .join(QLatin1Char('~')));
                ++outcome.records;
            }
        }
    }
    // The name holds no value from a record, only fixed text and the end date, so it is simply put
    // behind the folder.
    const QString path = files::withSlash(outputFolder(session.settings)) + QStringLiteral("TN_W2W_") +
                         dateStem(end) + QStringLiteral(".txt");
    // There is no test for an empty result here: a period without matching rows still gives a file
    // and the completion message.
    writeFilesTogether({{path, out}});
    outcome.end = RunEnd::Written;
    outcome.files = {path};
    ui.message(tennesseeDone(request, path), QStringLiteral("Tennessee W2W Export"));
    return outcome;
}

RunOutcome tennesseeOk(Session& session, const TennesseeSetup& setup, const TennesseeRequest& request,
                       bool w2w, const StatusText& status)
{
    Interaction& ui = session.interaction();
    // The ending date is checked first, and a failure skips the other check, so only one message
    // appears. Both dates must be readable before either export starts.
    if (!retailDateBoxLeft(ui, request.endText, false) || !retailDateBoxLeft(ui, request.startText, true))
        return {};
    // The W2W export does not use `setup`; its selections come from W2W.txt.
    return w2w ? processW2W(session, request, status) : processTN(session, setup, request, status);
}

} // namespace kx::filings::pact
