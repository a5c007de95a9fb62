/*
 * Turns the posted sales of a period into the Florida report file in two passes. The first pass
 * reads the lines page by page, sums them by customer, year and month, and keeps the
 * customer-months that are to be reported, adding up the company totals as it goes. The second
 * pass builds the records from that list in memory, because the totals record near the top needs
 * the finished sums and a value that does not fit must stop the run before anything is written.
 * Table rows and files then go out together, under a lock on the work table taken before the
 * reading starts. The messages and the offer to print come after the lock is released.
 */
#include "filings/florida/florida_run.h"

#include "common/money.h"
#include "common/text.h"
#include "filings/florida/florida_lists.h"
#include "filings/state_file_format.h"
#include "platform/convert.h"
#include "platform/files.h"
#include "platform/format.h"
#include "db/row_values.h"
#include "session/session.h"

#include <algorithm>
#include <limits>
#include <map>
#include <tuple>

namespace kx::filings
{

namespace rv = rowValue;

namespace
{
const QString floridaTitle = QStringLiteral("Florida Tobacco Reporting");

// One customer's sales in one month, the unit of both the month records and the work table's rows.
// Index 0 of the amounts is product code 1.
struct FloridaMonth {
    int customer = 0;
    QString month; // "MM"
    QString year;  // "YY"
    FloridaAmounts amounts{};
};

void floridaTell(const std::function<void(const QString&)>& label, const QString& text)
{
    // A label may be left unset, and calling an empty std::function would throw.
    if (label) label(text);
}

// Year and month of a stored date (ISO text, or a date the engine gives as one).
std::pair<int, int> floridaYearMonth(const QVariant& v)
{
    if (v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime) {
        const QDate d = v.toDate();
        return {d.year(), d.month()};
    }
    const QString t = v.toString();
    // Text such as 2024-03-15 is cut by position into 2024 and 3, without building a date for
    // every line read.
    if (t.size() >= 7 && t[4] == QLatin1Char('-'))
        return {QStringView(t).left(4).toInt(), QStringView(t).mid(5, 2).toInt()};
    // Other text goes through the general conversion. If that finds no date, year and month both
    // come back as 0.
    const QDate d = value::toDate(v).value_or(QDate());
    return {d.year(), d.month()};
}

QString floridaTwoDigits(int n)
{
    // Serves months and years alike: 3 becomes "03", 2024 becomes "24" and 2005 becomes "05".
    return QStringLiteral("%1").arg(n % 100, 2, 10, QLatin1Char('0'));
}

// Customer rows looked up once each in a run.
class FloridaCustomerLookup
{
public:
    explicit FloridaCustomerLookup(db::Database& main)
        : m_find(main, QStringLiteral("SELECT * FROM Customer WHERE C_Number = :n"))
    {
    }
    // The customers of the period's lines, read at once: on a server a read for each would wait on the
    // network every time. A number not among them is still looked up when asked for.
    void read(db::Database& main, const QDate& start, const QDate& end)
    {
        // The end is the day after the period, compared with less-than, so lines with a time on
        // the last day are included.
        db::Statement q(main, QStringLiteral("SELECT * FROM Customer WHERE C_Number IN (SELECT t.C_Number "
                                             "FROM Item_Tracking t WHERE t.Invoice_Date >= :start AND "
                                             "t.Invoice_Date < :after)"));
        q.bind(QStringLiteral(":start"), start.toString(Qt::ISODate))
            .bind(QStringLiteral(":after"), end.addDays(1).toString(Qt::ISODate))
            .exec();
        while (q.next()) {
            const db::Row row = q.row();
            const int number = rv::whole(row.value(QStringLiteral("C_Number")));
            if (!m_known.count(number)) m_known.emplace(number, floridaCustomer(number, row));
        }
    }
    // The reference stays valid while further customers are added, since a std::map does not move
    // its entries. A number without a customer row is remembered too, with its substitute texts,
    // so it is asked for once.
    const FloridaCustomer& operator()(int number)
    {
        auto it = m_known.find(number);
        if (it != m_known.end()) return it->second;
        m_find.bind(QStringLiteral(":n"), number).exec();
        std::optional<db::Row> row;
        if (m_find.next()) row = m_find.row();
        m_find.finish();
        return m_known.emplace(number, floridaCustomer(number, row)).first->second;
    }

private:
    db::Statement m_find;
    std::map<int, FloridaCustomer> m_known;
};

// Codes 7 and 8 alone do not make a month reportable, though their amounts are carried along when
// codes 1 to 6 do. The test is for a difference from zero, so a month holding only a credit of
// -5.00 under code 1 counts.
bool floridaReportable(const FloridaAmounts& a)
{
    for (int code = 1; code <= 6; ++code)
        if (a[code - 1] != Currency()) return true;
    return false;
}
} // namespace

// Each early return hands back an outcome whose written flag is still false. Other members may be
// filled by then, such as the counts when a value was too wide, so a caller has to go by that
// flag.
FloridaOutcome runFloridaReport(Session& session, const QString& floridaDb, const FloridaRequest& request,
                                const std::vector<FloridaEntry>& productCodes, const FloridaStatus& status)
{
    Interaction& ui = session.interaction();
    FloridaOutcome out;
    const FloridaFiler filer{request.fein.trimmed(), request.license.trimmed()};
    const auto period = statePeriod(ui, request.startText, request.endText, true);
    if (!period) return out;
    const QDate start = period->start, end = period->end;
    // The state's file has room for 9 and 10 characters; a longer identifier would move every field.
    if (filer.fein.size() > 9) {
        ui.message(QStringLiteral("The Company Identifier (FEIN) has more than 9 characters."),
                   QStringLiteral("Invalid Entry"));
        return out;
    }
    if (filer.license.size() > 10) {
        ui.message(QStringLiteral("The License/Permit Number has more than 10 characters."),
                   QStringLiteral("Invalid Entry"));
        return out;
    }
    const QString question =
        QStringLiteral("Distributor EIN: ") + filer.fein + QStringLiteral("\r\nDistributor License: ") +
        filer.license + QStringLiteral("\r\n\r\nReporting Period: ") + request.startText +
        QStringLiteral(" thru ") + request.endText + QStringLiteral("\r\n\r\nOK to proceed ?");
    if (ui.message(question, QStringLiteral("Process File"), Buttons::OkCancel) != Answer::Ok) return out;

    auto florida = db::Database::open(floridaDb);
    db::RecordLock runLock;
    try {
        // Held from before the sales are read until the files are out, since the end of the run
        // empties and refills this table.
        runLock = florida->lockTable(QStringLiteral("customers_with_sales"), db::LockMode::Exclusive);
    } catch (const Error& e) {
        // These two error numbers alone are answered with the busy message; another error goes on
        // to the caller.
        if (e.number() != 3045 && e.number() != 3262) throw;
        ui.message(QStringLiteral(
                       "Another workstation is creating the Florida file. Try again when it has finished."),
                   floridaTitle, Buttons::Ok, Icon::Exclamation);
        return out;
    }
    floridaTell(status.phase, QStringLiteral("Building Company Totals ..."));
    floridaTell(status.month, QStringLiteral("..."));
    const FloridaCodeTables codes = floridaCodeTables(*florida);
    // The state report folder of the settings wins over the folder picked in the window.
    const QString folder =
        session.settings.specialReportPath.isEmpty() ? request.folder : session.settings.specialReportPath;
    const FloridaFileNames names = floridaFileNames(folder, removeSpecialCharacters(request.prefix), end);
    if (request.showMappings) {
        ui.message(floridaCategoryMappingText(codes), programTitle());
        ui.message(floridaClassMappingText(codes), programTitle());
    }

    // First pass: the customer-months with sales under codes 1 to 6, in customer and month order. The
    // lines are read in the table's own order and summed by customer-month as they come: asked in
    // customer order, the engine walks an index and fetches every line's page out of turn, which grows
    // faster than the month does; the sums take only what the report will write.
    db::Database& main = session.mainDb();
    FloridaCustomerLookup customers(main);
    std::vector<FloridaMonth> months;
    FloridaAmounts companyTotals{};
    long long lines = 0;
    {
        // Nine places let the product code itself be the index; place 0 stays unused.
        std::map<std::tuple<int, int, int>, std::array<Currency, 9>> sums; // customer, year, month
        // A page at a time after the last line read: a server hands a result over whole.
        constexpr int linesPerPage = 10000;
        db::Statement sales(
            main, QStringLiteral("SELECT t.Tracking_ID, t.C_Number, t.Invoice_Date, t.Quantity_Shipped, "
                                 "t.Price, i.Sales_Category, i.Price_Class FROM Item_Tracking t "
                                 "INNER JOIN Inventory i ON i.Item_Number = t.Item_Number "
                                 "WHERE t.Tracking_ID > :line AND t.Invoice_Date >= :start "
                                 "AND t.Invoice_Date < :after ORDER BY t.Tracking_ID LIMIT %1")
                      .arg(linesPerPage));
        auto last = sums.end();
        // The key of the last line read is where the next page starts, so a page costs the same
        // however far the reading has come, which skipping rows by count would not give.
        qlonglong after = std::numeric_limits<qint32>::min(); // below every line: the key is a Long
        // Starting with a full count lets the first page be read, and a short page ends the loop.
        // 25,000 lines come as 10,000, 10,000 and 5,000; exactly 20,000 take a third read that
        // brings nothing.
        for (int read = linesPerPage; read == linesPerPage;) {
            sales.bind(QStringLiteral(":line"), after)
                .bind(QStringLiteral(":start"), start.toString(Qt::ISODate))
                .bind(QStringLiteral(":after"), end.addDays(1).toString(Qt::ISODate))
                .exec();
            for (read = 0; sales.next(); ++read) {
                const db::Row row = sales.row();
                const QVariantList& v = row.values();
                after = v[0].toLongLong();
                const int number = rv::whole(v[1]);
                const auto [y, m] = floridaYearMonth(v[2]);
                const std::tuple<int, int, int> key{number, y, m};
                // Lines of one invoice come together: the customer-month of the last line is the likely one.
                if (last == sums.end() || last->first != key) last = sums.try_emplace(key).first;
                const int code = codes.codeOf(rv::whole(v[5]), rv::whole(v[6]));
                // A line whose category and price class lead to no code from 1 to 8 adds nothing
                // to the sums, though it is still counted below.
                if (code >= 1 && code <= 8)
                    last->second[code] += common::extendAmount(v[3], v[4], QVariant(1));
                // Counts every line of the period, so "No data found" means no lines at all. Lines
                // without a reportable month still lead to a file, one without customer records.
                ++lines;
            }
        }
        if (!sums.empty()) customers.read(main, start, end);
        int current = -1;
        for (const auto& [key, monthTotals] : sums) {
            const auto [number, year, month] = key;
            if (number != current) {
                floridaTell(status.customer,
                            QStringLiteral("Processing customer: ") + QString::number(number));
                current = number;
            }
            FloridaAmounts a;
            // Moves the sums from code-based to zero-based places: monthTotals[1] becomes a[0] and
            // monthTotals[8] becomes a[7].
            std::copy(monthTotals.begin() + 1, monthTotals.end(), a.begin());
            // Tested before the customer is fetched, so a month that will not be reported costs no
            // look-up.
            if (!floridaReportable(a)) continue;
            const FloridaCustomer& c = customers(number);
            // With no tax code requested every customer passes. A customer dropped here is missing
            // from the company totals as well as from the records.
            if (request.taxCode && *request.taxCode != c.taxCode) continue;
            const QString mm = floridaTwoDigits(month), yy = floridaTwoDigits(year);
            floridaTell(status.month, mm + QLatin1Char(' ') + yy);
            // Negative amounts are left out because the month record writes them as zero. With
            // 120.00 in January and -20.00 in February under one code, the total is 120.00, not
            // 100.00.
            for (int code = 0; code < 8; ++code)
                if (a[code] >= Currency()) companyTotals[code] += a[code];
            if (c.license.trimmed().isEmpty()) out.noLicense = true;
            months.push_back({number, mm, yy, a});
        }
    }
    if (lines == 0) {
        // The work table is emptied here too, so the lists do not show an earlier run's customers
        // for a period without sales.
        db::Transaction tx(*florida);
        florida->execute(QStringLiteral("DELETE FROM customers_with_sales"));
        tx.commit();
        ui.message(QStringLiteral("No data found in this date range"), QStringLiteral("No Sales Records"));
        return out;
    }

    // Second pass: the records, built whole before anything is written, in the order of the work
    // table's customer, two-digit year and month (as text: the year 00 comes before 99).
    std::stable_sort(months.begin(), months.end(), [](const FloridaMonth& a, const FloridaMonth& b) {
        return std::tie(a.customer, a.year, a.month) < std::tie(b.customer, b.year, b.month);
    });
    floridaTell(status.phase, QStringLiteral("Building Customer Records ..."));
    FloridaRecords records(filer);
    QStringList file{records.header(), records.filerTotals(start, end, companyTotals)};
    QStringList copy81, copy82;
    // Added up again from the months as their records are made, so the completion message can show
    // it beside the company totals.
    FloridaAmounts writtenTotals{};
    int lastCustomer = -1;
    std::vector<QVariantList> rows;
    rows.reserve(months.size());
    for (const FloridaMonth& m : months) {
        // Answered from memory, as the first pass has already fetched every customer in this list.
        const FloridaCustomer& c = customers(m.customer);
        // The sort puts a customer's months side by side, so a change of number marks the first
        // one, and the customer record goes out once, ahead of its month records.
        if (m.customer != lastCustomer) {
            lastCustomer = m.customer;
            floridaTell(status.customer,
                        QStringLiteral("Processing customer: ") + QString::number(m.customer));
            file << records.customer(c);
            // The copies take customer or month records alone, without the header, the filer's
            // totals or the trailer.
            copy81 << file.last();
            ++out.count81;
        }
        floridaTell(status.month, m.month + QLatin1Char(' ') + m.year);
        file << records.customerMonth(c, m.month, m.year, m.amounts);
        copy82 << file.last();
        ++out.count82;
        for (int code = 0; code < 8; ++code)
            if (m.amounts[code] >= Currency()) writtenTotals[code] += m.amounts[code];
        // A customer no longer on file, or without a licence, has the empty licence, never a Null.
        QVariantList r{m.customer,       c.name,  c.license.isNull() ? QStringLiteral("") : c.license,
                       m.month + m.year, m.month, m.year};
        // The values must follow the column order given to insertMany: six fields, then S1 to S8.
        // Amounts keep their sign here, so a credit that the file shows as zero is still negative
        // in the table.
        for (const Currency& a : m.amounts)
            r << a.toVariant();
        rows.push_back(std::move(r));
    }
    file << records.trailer(out.count81, out.count82);
    // This can be tested only once the last record is built, because the list fills as records are
    // made. Returning here leaves the table's former rows in place.
    if (!records.tooWide.isEmpty()) {
        ui.message(
            QStringLiteral("The file was not written: these values do not fit the state's file.\r\n\r\n") +
                records.tooWide.join(QStringLiteral("\r\n")),
            floridaTitle, Buttons::Ok, Icon::Exclamation);
        return out;
    }

    {
        db::Transaction tx(*florida);
        florida->execute(QStringLiteral("DELETE FROM customers_with_sales"));
        florida->insertMany(QStringLiteral("customers_with_sales"),
                            {QStringLiteral("C_Number"), QStringLiteral("C_Name"),
                             QStringLiteral("C_License"), QStringLiteral("MOYR"), QStringLiteral("MO"),
                             QStringLiteral("YR"), QStringLiteral("S1"), QStringLiteral("S2"),
                             QStringLiteral("S3"), QStringLiteral("S4"), QStringLiteral("S5"),
                             QStringLiteral("S6"), QStringLiteral("S7"), QStringLiteral("S8")},
                            rows);
        if (request.write81) files::writeLines(names.copy81, copy81, files::Access::Default, folder);
        if (request.write82) files::writeLines(names.copy82, copy82, files::Access::Default, folder);
        // The commit follows the files, so an exception while one is being written skips it and
        // the new rows are not made final.
        files::writeLines(names.file, file, files::Access::Default, folder);
        tx.commit();
    }
    // Released before the message boxes, which may stay open for long while another workstation
    // waits.
    runLock.release();
    out.written = true;
    out.file = names.file;
    out.companyTotals = companyTotals;
    out.writtenTotals = writtenTotals;
    out.cuts = records.cuts;

    QString done =
        QStringLiteral("Process Complete.\r\n\r\nFile Name: ") + names.file + QStringLiteral("\r\n\r\n");
    for (int code = 1; code <= 8; ++code) {
        QString entry = common::zeroPadLeft(code, 2);
        // A code without an entry is shown by its two digits, such as "07". If two entries share a
        // number, the later one is shown.
        for (const FloridaEntry& e : productCodes)
            if (e.number == code) entry = e.text;
        done += entry + QStringLiteral("  ( ") +
                value::formatNumber(companyTotals[code - 1], QStringLiteral("$.00")) + QStringLiteral(" / ") +
                value::formatNumber(writtenTotals[code - 1], QStringLiteral("$.00")) +
                QStringLiteral(" )\r\n");
    }
    ui.message(done, floridaTitle);
    if (!out.cuts.isEmpty())
        ui.message(QStringLiteral("These values were cut to fit their fields of the file:\r\n\r\n") +
                       out.cuts.join(QStringLiteral("\r\n")),
                   floridaTitle, Buttons::Ok, Icon::Information);
    if (out.noLicense)
        ui.message(QStringLiteral("WARNING: One or more customers with sales have no license number\r\n\r\n"
                                  "SEE: Reports | Customer Reported Sales | Summary"),
                   floridaTitle, Buttons::Ok, Icon::Exclamation);
    offerFloridaCustomerList(session, floridaDb, request.startText, request.endText);
    return out;
}

} // namespace kx::filings
