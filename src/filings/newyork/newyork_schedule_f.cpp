/*
 * Turns one period's rows of Item_Tracking into a "~"-delimited text file with one total per
 * customer. createScheduleF works in a fixed order: check the request, ask for consent, query the
 * sales sorted by customer number, lay down fifteen header lines, then add up cigarettes until the
 * number changes. Header and customer lines gather in one list in memory, and the file is written
 * only after the last customer is added, so a refusal, a "No" or an empty period creates no file.
 * The two period functions word the header for a month or a quarter.
 */
#include "filings/newyork/newyork_schedule_f.h"

#include "common/text.h"
#include "platform/convert.h"
#include "db/db.h"
#include "platform/files.h"
#include "platform/interaction.h"
#include "session/session.h"

#include <QStringList>
#include <cmath>
#include <map>
#include <unordered_map>

namespace kx::filings
{

namespace
{

const QString kInvalidEntry = QStringLiteral("Invalid Entry");

// Sixteen fields; those not given hold one blank.
QString headerLine(const std::map<int, QString>& fields)
{
    // Positions count from 1, as the spreadsheet columns do after the import. A key outside 1 to
    // 16 is left out without notice.
    QStringList f;
    for (int n = 1; n <= 16; ++n) {
        const auto it = fields.find(n);
        f << (it == fields.end() ? QStringLiteral(" ") : it->second);
    }
    return f.join(QLatin1Char('~'));
}

QString spacer()
{
    // The line ends in "~", which a joined header line does not.
    return QStringLiteral(" ~").repeated(16);
}

} // namespace

QString scheduleFPeriodLabel(int period)
{
    // Positions 1 to 12 are months and 13 to 16 quarters, the same numbering that nyPeriodRange
    // works with.
    return period >= 13 ? QStringLiteral("Quarter: ") : QStringLiteral("Month: ");
}

QString scheduleFPeriodName(int period, const QString& periodText, int firstQuarterMonth)
{
    if (period < 13) return periodText;
    static const char* const december[] = {"Dec-Feb", "Mar-May", "Jun-Aug", "Sep-Nov"};
    static const char* const calendar[] = {"Jan-Mar", "Apr-Jun", "Jul-Sep", "Oct-Dec"};
    // 13 becomes index 0 and 16 index 3. The clamp keeps a higher position inside the four-entry
    // tables, so 17 would also give the last quarter.
    const auto q = static_cast<std::size_t>(qBound(0, period - 13, 3));
    // Only 12 selects the December quarters; any other month falls to the calendar ones. Period 14
    // is "Mar-May" with 12 and "Apr-Jun" with 1.
    return QString::fromLatin1(firstQuarterMonth == 12 ? december[q] : calendar[q]);
}

ScheduleFOutcome createScheduleF(Session& session, const ScheduleFRequest& r, Interaction& ui)
{
    const Settings& s = session.settings;
    ScheduleFOutcome outcome;
    // Each early exit below returns the outcome with `written` still false, which is how the
    // caller tells a refusal from a finished file. startText and endText are only checked; the
    // rows are chosen by fromText and toText.
    if (!value::toDate(r.startText)) {
        ui.message(QStringLiteral("Invalid Starting Date."), kInvalidEntry);
        return outcome;
    }
    if (!value::toDate(r.endText)) {
        ui.message(QStringLiteral("Invalid Ending Date."), kInvalidEntry);
        return outcome;
    }
    if (r.period <= 0) {
        ui.message(QStringLiteral("Please Select a Reporting Period."), kInvalidEntry);
        return outcome;
    }
    const std::optional<QDate> from = value::toDate(r.fromText);
    const std::optional<QDate> to = value::toDate(r.toText);
    if (!from || !to) {
        // When both dates are bad, the starting date is the one named.
        ui.message(from ? QStringLiteral("Invalid Ending Date.") : QStringLiteral("Invalid Starting Date."),
                   kInvalidEntry);
        return outcome;
    }
    // The licence data must be the distributor's own, never the placeholders.
    static const char* const names[] = {"",
                                        "",
                                        "",
                                        "",
                                        "",
                                        "",
                                        "06. Email Address",
                                        "07. NY State License Number",
                                        "08. NY City License Number",
                                        "09. Reporting Status"};
    // The index into `names` is the element number, hence the empty first six entries. An element
    // passes only if it came from a Distributor_Other row and is not blank: loadScheduleFInfo
    // fills these elements with defaults first, so having text proves nothing, and it also marks a
    // row whose value is empty.
    QStringList unset;
    for (std::size_t n = 6; n <= 9; ++n)
        if (!r.info.fromRow[n] || r.info.element[n].trimmed().isEmpty())
            unset << QString::fromLatin1(names[n]);
    if (!unset.isEmpty()) {
        ui.message(QStringLiteral("The Schedule F information is not set up: ") +
                       unset.join(QStringLiteral(", ")) +
                       QStringLiteral(".\r\n\r\nEnter them under Extended / Form Specific Distributor Info."),
                   kInvalidEntry);
        return outcome;
    }
    if (ui.message(QStringLiteral("OK to Process Schedule F ?"), QStringLiteral("Create NYC Schedule F"),
                   Buttons::YesNo) != Answer::Yes)
        return outcome;

    // A special report path in the settings takes precedence over the folder picked in the window.
    const QString folder =
        files::withSlash(s.specialReportPath.isEmpty() ? r.folder.trimmed() : s.specialReportPath.trimmed());
    // Named after the period's last day, so two periods written on one day keep their own files.
    const QString path = folder + QStringLiteral("NYC_ScheduleF_") +
                         to->toString(QStringLiteral("yyyyMMdd")) + QStringLiteral(".txt");

    db::Database& db = session.mainDb();
    // The upper bound is the day after the last one, tested with "<", so a row of the last day
    // counts even if its date carries a time: a period ending 2009-03-31 is bound as 2009-04-01.
    // The join leaves out lines whose item is not in Inventory, as there is no stick count for
    // them.
    QString sql = QStringLiteral("SELECT t.C_Number, t.Quantity_Shipped, i.Cig_Sticks FROM Item_Tracking t "
                                 "INNER JOIN Inventory i ON t.Item_Number = i.Item_Number "
                                 "WHERE t.Invoice_Date >= :from AND t.Invoice_Date < :after");
    if (r.category != kAllCodes) sql += QStringLiteral(" AND i.Sales_Category = :category");
    // The loop below closes a customer whenever the number changes, so without this order one
    // customer could get several lines.
    sql += QStringLiteral(" ORDER BY t.C_Number");
    db::Statement rows(db, sql);
    rows.bind(QStringLiteral(":from"), from->toString(Qt::ISODate))
        .bind(QStringLiteral(":after"), to->addDays(1).toString(Qt::ISODate));
    // Bound under the same condition that put :category into the text; the two tests must stay
    // alike.
    if (r.category != kAllCodes) rows.bind(QStringLiteral(":category"), static_cast<qlonglong>(r.category));
    rows.exec();

    const ScheduleFInfo& e = r.info;
    QStringList lines;
    for (int n = 0; n < 4; ++n)
        lines << spacer();
    lines << headerLine({{2, QStringLiteral("Name: ")},
                         {3, e.element[1]},
                         {10, QStringLiteral("Year: ")},
                         {11, r.yearText + QLatin1Char(' ')},
                         {14, QStringLiteral("Status: ")},
                         {15, e.element[9]}});
    lines << headerLine(
        {{8, scheduleFPeriodLabel(r.period)},
         {9, scheduleFPeriodName(r.period, r.periodText, e.firstQuarterMonth) + QLatin1Char(' ')}});
    lines << spacer();
    lines << headerLine({{2, QStringLiteral("Street: ")},
                         {3, e.element[2]},
                         {6, QStringLiteral("City: ")},
                         {7, e.element[3]},
                         {8, QStringLiteral("State: ")},
                         {9, e.element[4]},
                         {10, QStringLiteral("Zip Code: ")},
                         {11, e.element[5]}});
    lines << spacer();
    lines << headerLine({{2, QStringLiteral("Email Address: ")},
                         {3, e.element[6]},
                         {8, QStringLiteral("NY State License#: ")},
                         {9, e.element[7]},
                         {14, QStringLiteral("NY City License#: ")},
                         {15, e.element[8]}});
    for (int n = 0; n < 3; ++n)
        lines << spacer();
    lines << headerLine({{2, QStringLiteral("Name")},
                         {3, QStringLiteral("Street Address")},
                         {4, QStringLiteral("City")},
                         {5, QStringLiteral("State")},
                         {6, QStringLiteral("Zip Code")},
                         {7, QStringLiteral("NY State Lic#")},
                         {8, QStringLiteral("NYC W LIC#")},
                         {9, QStringLiteral("NYC Retail LIC#")},
                         {10, QStringLiteral("Sales Tax ID")},
                         {12, QStringLiteral("Packing Size 20")},
                         {16, QStringLiteral("Cigs Sold")}});
    lines << spacer();

    // The level decides which customer column holds the tax code. The alias TaxCode lets
    // writeCustomer read it under one name.
    const QString taxField = r.level == NyTaxLevel::State    ? QStringLiteral("C_SalesTaxCode")
                             : r.level == NyTaxLevel::County ? QStringLiteral("C_Field01")
                                                             : QStringLiteral("C_Field02");
    const QString customerFields =
        QStringLiteral("C_Number, C_Name, C_Address, C_City, C_State, C_Zip, "
                       "C_CigtLicenseNumber, C_OtherLicenseNumber, C_SalesTaxNumber, ") +
        taxField + QStringLiteral(" AS TaxCode");
    db::Statement customer(db,
                           QStringLiteral("SELECT %1 FROM Customer WHERE C_Number = :n").arg(customerFields));
    // The customers of the period's lines, read at once: on a server a read for each would wait on the
    // network every time. A number not among them is still looked up.
    std::unordered_map<long long, db::Row> customersRead;
    {
        // The category is not applied here, so the map may hold customers that get no line; which
        // customers are written depends on `rows` alone.
        db::Statement q(db, QStringLiteral("SELECT %1 FROM Customer WHERE C_Number IN (SELECT t.C_Number "
                                           "FROM Item_Tracking t WHERE t.Invoice_Date >= :from AND "
                                           "t.Invoice_Date < :after)")
                                .arg(customerFields));
        q.bind(QStringLiteral(":from"), from->toString(Qt::ISODate))
            .bind(QStringLiteral(":after"), to->addDays(1).toString(Qt::ISODate))
            .exec();
        while (q.next()) {
            const db::Row row = q.row();
            customersRead.emplace(value::toLong(row.value(QStringLiteral("C_Number")), 0), row);
        }
    }
    // Adds one customer's finished total as a line, unless the tax code leaves the customer out.
    // It must run once per customer, after that customer's last row has been added up.
    const auto writeCustomer = [&](long number, qint64 cigarettes) {
        std::optional<db::Row> row;
        if (const auto it = customersRead.find(number); it != customersRead.end()) {
            row = it->second;
        } else {
            customer.bind(QStringLiteral(":n"), static_cast<qlonglong>(number)).exec();
            if (customer.next()) row = customer.row();
            customer.finish();
        }
        QStringList f{QStringLiteral(" ")};
        QVariant code;
        if (row) {
            for (const char* field : {"C_Name", "C_Address", "C_City", "C_State", "C_Zip",
                                      "C_CigtLicenseNumber", "C_OtherLicenseNumber", "C_SalesTaxNumber"})
                f << common::trimBlanks(value::toText(row->value(QString::fromLatin1(field))));
            code = row->value(QStringLiteral("TaxCode"));
        } else {
            // A number without a customer record still gets a line, with eight empty fields, so
            // its cigarettes stay in the file. Its code remains null, so it drops out as soon as a
            // tax code is chosen.
            for (int n = 0; n < 8; ++n)
                f << QString();
        }
        // With a code chosen, only customers that carry it.
        if (r.taxCode != 0 && (code.isNull() || value::toLong(code, 0) != r.taxCode)) return;
        const QString total = QString::number(cigarettes);
        // After the blank first field and the eight customer fields, this puts the total into
        // fields 12 and 16, under "Packing Size 20" and "Cigs Sold".
        f << QStringLiteral(" ") << QStringLiteral(" ") << total << QStringLiteral(" ") << QStringLiteral(" ")
          << QStringLiteral(" ") << total;
        lines << f.join(QLatin1Char('~'));
        ++outcome.customers;
    };

    // Empty until the first row is read, so a customer number of 0 is not mistaken for "no
    // customer yet".
    std::optional<long> current;
    qint64 cigarettes = 0;
    const ProgressScope progress(ui);
    while (rows.next()) {
        const long number = value::toLong(rows.value(QStringLiteral("C_Number")), 0);
        if (!current || number != *current)
            ui.progress(QStringLiteral("Processing customer: ") + QString::number(number), 0, 0);
        // Rows of 200 and 400 for customer 5, then 200 for customer 9, write 600 for 5 when the
        // row of 9 arrives; 9 waits for the call after the loop.
        if (current && number != *current) {
            writeCustomer(*current, cigarettes);
            cigarettes = 0;
        }
        current = number;
        // A row lacking either number adds nothing, yet its customer has already become the
        // current one and can get a line with a total of 0.
        const auto quantity = value::toNumber(rows.value(QStringLiteral("Quantity_Shipped")));
        const auto sticks = value::toNumber(rows.value(QStringLiteral("Cig_Sticks")));
        // A half goes to the even neighbour, as the whole-number conversion does.
        if (quantity && sticks) cigarettes += static_cast<qint64>(std::nearbyint(*quantity * *sticks));
    }
    rows.finish();
    // This tests rows read, not lines written. If the tax code leaves out every customer, the file
    // is still written with its header alone and `customers` stays 0.
    if (!current) {
        ui.message(QStringLiteral("No data found in this date range"), QStringLiteral("No Sales Records"));
        return outcome;
    }
    // The last customer has no following row to close it.
    writeCustomer(*current, cigarettes);
    files::writeLines(path, lines, files::Access::Default, folder);
    outcome.written = true;
    outcome.path = path;
    ui.message(QStringLiteral("Process Complete.\r\n\r\nFile Name: ") + path +
                   QStringLiteral(
                       "\r\n\r\nYou must import this file to Excel using '~' as delimiter before submitting"),
               QStringLiteral("Schedule F"));
    return outcome;
}

} // namespace kx::filings
