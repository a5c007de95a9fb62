/*
 * Turns the posted sales lines of a period into one of two Texas comma files, totalled by customer
 * and category or by brand family. The entry point settles dates, consent, control file and permit
 * before it queries any sales, and each failed step ends the run with an empty outcome. Both
 * reports share one query builder and walk its sorted rows once, closing a group when its key
 * changes and once more after the last row. The control file's categories both limit the query
 * and, in the customer report, choose how quantities are counted. Customers of status "NTX" add
 * nothing to either report.
 */
#include "filings/texas_report.h"

#include "filings/state_file_format.h"
#include "platform/convert.h"
#include "platform/error.h"
#include "platform/files.h"
#include "db/row_values.h"
#include "session/session.h"

#include <array>
#include <memory>
#include <optional>

namespace kx::filings
{

namespace rv = rowValue;

namespace
{
const QString texasTitle = QStringLiteral("TEXAS Tobacco Reporting");

// The callback may be empty, as it is by default in the header, and calling an empty std::function
// would throw.
void texasTell(const std::function<void(const QString&)>& status, const QString& text)
{
    if (status) status(text);
}

// No customer row gives an empty string, so the output line keeps its number of fields.
QString texasField(const std::optional<db::Row>& row, const char* field)
{
    return row ? rv::text(*row, QString::fromLatin1(field)).trimmed() : QString();
}

// An unknown customer gives an empty status. That is neither "NTX" nor "ETX", so such sales are
// still reported. The value is trimmed and upper-cased, so compare it with upper-case words only.
QString texasStatusOf(const std::map<int, db::Row>& customers, int number)
{
    const auto it = customers.find(number);
    return it == customers.end() ? QString()
                                 : rv::text(it->second, QStringLiteral("C_Status")).trimmed().toUpper();
}

// "(i.Sales_Category IN (:k0, :k1, ...))" over the control file's categories, bound.
QString texasCategoryCondition(const std::map<int, TexasCategory>& categories, db::Params& params)
{
    // Categories 1 and 3 give "i.Sales_Category IN (:k1, :k3)" and add two values to params. The
    // map's keys are unique, so no mark occurs twice. An empty map would leave "IN ()", which
    // readTexasSetup prevents by refusing a file without categories.
    QStringList marks;
    for (const auto& [number, category] : categories) {
        marks << QStringLiteral(":k%1").arg(number);
        params.emplace_back(marks.last(), number);
    }
    return QStringLiteral("i.Sales_Category IN (%1)").arg(marks.join(QStringLiteral(", ")));
}

// The posted lines of the period in the control file's categories, with these columns, in this order.
std::unique_ptr<db::Statement> texasLines(db::Database& main, const QDate& start, const QDate& end,
                                          const std::map<int, TexasCategory>& categories,
                                          const QString& columns, const QString& order)
{
    db::Params params = periodParams(start, end);
    // This call also appends to params, so it has to come before the bind below.
    const QString condition = texasCategoryCondition(categories, params);
    // The upper date bound is exclusive. The caller owns the statement and must hold the pointer
    // for as long as it reads rows, as both reports do with linesOwned.
    auto lines = std::make_unique<db::Statement>(
        main, QStringLiteral(
                  "SELECT %1 FROM Item_Tracking t INNER JOIN Inventory i ON i.Item_Number = t.Item_Number "
                  "WHERE t.Invoice_Date >= :start AND t.Invoice_Date < :after AND %2 ORDER BY %3")
                  .arg(columns, condition, order));
    lines->bind(params).exec();
    return lines;
}

void texasDone(Interaction& ui, const QString& file)
{
    ui.message(QStringLiteral("Process Complete.\r\n\r\nFile Name: ") + file, programTitle());
}

// Adds up units and amounts per category for one customer at a time, and writes them out when the
// customer number changes. This works only because the query sorts by C_Number first; any other
// leading sort key would split a customer over several groups.
TexasOutcome texasTobaccoReport(Session& session, const QDate& start, const QDate& end, const QString& permit,
                                const std::map<int, TexasCategory>& categories,
                                const std::function<void(const QString&)>& status)
{
    Interaction& ui = session.interaction();
    db::Database& main = session.mainDb();
    TexasOutcome out;
    auto linesOwned =
        texasLines(main, start, end, categories,
                   QStringLiteral("t.C_Number, i.Sales_Category, i.Pack, i.UnitOunces, "
                                  "t.Quantity_Shipped, t.Price"),
                   QStringLiteral("t.C_Number, i.Sales_Category, t.Item_Number, t.Tracking_ID"));
    db::Statement& lines = *linesOwned;
    const std::map<int, db::Row> customers =
        customersOfPeriod(main, QStringLiteral("Item_Tracking"), start, end);
    // Indexed directly by category number. Thirteen slots match the range 0 to 12 that
    // readTexasSetup enforces, so a wider range there needs larger arrays here.
    std::array<double, 13> units{}, amounts{};
    std::array<QString, 13> unitWords, names;
    for (const auto& [n, c] : categories) {
        unitWords[n] = c.unit;
        names[n] = c.name;
    }
    QStringList file;
    int current = -1;
    bool any = false;
    const auto writeOut = [&] {
        const auto it = customers.find(current);
        const std::optional<db::Row> row =
            it == customers.end() ? std::nullopt : std::optional<db::Row>(it->second);
        if (texasStatusOf(customers, current) != QLatin1String("NTX"))
            for (int c = 1; c <= 12; ++c) {
                // A category is left out only when both sums are zero, for example after lines of
                // 10 and -10 at the same price. A zero quantity with an amount still gets its
                // line.
                if (units[c] == 0 && amounts[c] == 0) continue;
                CommaRecord r;
                r.text(permit);
                for (const char* f : {"C_SalesTaxNumber", "C_Name", "C_Address", "C_City", "C_State", "C_Zip",
                                      "C_CigtLicenseNumber"})
                    r.text(texasField(row, f));
                r.text(names[c])
                    .text(unitWords[c])
                    .whole(value::toLong(units[c]))
                    .whole(value::toLong(amounts[c]));
                file << r.line();
            }
        // Stands outside the status test on purpose: an "NTX" customer's sums must be cleared too,
        // or they would be added to the next customer's.
        units = {};
        amounts = {};
    };
    while (lines.next()) {
        const db::Row row = lines.row();
        const QVariantList& v = row.values();
        const int customer = rv::whole(v[0]);
        // The flag, not the starting value -1, marks the first row, so no customer number needs to
        // be reserved.
        if (!any || customer != current) {
            if (any) writeOut();
            texasTell(status, QStringLiteral("Processing customer: ") + QString::number(customer));
            current = customer;
            any = true;
        }
        const int category = rv::whole(v[1]);
        // Guards the array indexes below.
        if (category < 0 || category > 12) continue;
        const double quantity = rv::number(v[4]);
        const QString unit = unitWords[category].toUpper();
        // The unit word decides the count. With 10 shipped, a pack of 5 and 1.5 ounces a unit,
        // OUNCES gives 10 * 5 * 1.5 = 75, CARTONS gives 10, and any other word, PACKS included,
        // gives 10 * 5 = 50.
        double counted = quantity * rv::number(v[2]);
        if (unit == QLatin1String("OUNCES"))
            counted *= rv::number(v[3]);
        else if (unit == QLatin1String("CARTONS"))
            counted = quantity;
        units[category] += counted;
        // The price applies to the shipped quantity, whatever unit the category is counted in.
        amounts[category] += quantity * rv::number(v[5]);
    }
    if (!any) {
        ui.message(QStringLiteral("No data found in this date range"), QStringLiteral("No Sales Records"));
        return out;
    }
    // No change of number follows the last customer, so its group is closed here.
    writeOut();
    // The permit number is an option's value: the name it makes must stay in the folder.
    out.file = files::pathInFolder(stateReportFolder(session.settings),
                                   end.toString(QStringLiteral("yyyyMMdd")) + QLatin1Char('_') + permit +
                                       QStringLiteral(".csv"));
    files::writeLines(out.file, file, files::Access::Default, stateReportFolder(session.settings));
    out.written = true;
    texasDone(ui, out.file);
    return out;
}

// Adds up six totals per brand family over all customers, so the status is tested line by line and
// not once per group. The query must sort by Brand_Family first, because a change of brand closes
// the group.
TexasOutcome texasBrandReport(Session& session, const QDate& start, const QDate& end, const QString& permit,
                              const std::map<int, TexasCategory>& categories, bool detailLog,
                              const std::function<void(const QString&)>& status)
{
    Interaction& ui = session.interaction();
    db::Database& main = session.mainDb();
    TexasOutcome out;
    auto linesOwned =
        texasLines(main, start, end, categories,
                   QStringLiteral("t.C_Number, i.Sales_Category, i.Description, i.Cig_Sticks, "
                                  "i.Cig_Pack, i.Pack, i.UnitOunces, i.Brand_Family, i.Manufacturer, "
                                  "t.Item_Number, t.Quantity_Shipped, t.Delivery_Code, t.Invoice_Number"),
                   QStringLiteral("i.Brand_Family, t.Item_Number, t.Tracking_ID"));
    db::Statement& lines = *linesOwned;
    const std::map<int, db::Row> customers =
        customersOfPeriod(main, QStringLiteral("Item_Tracking"), start, end);
    std::map<int, QString> brokers;
    for (const db::Row& r : main.rows(QStringLiteral("SELECT Primary_Vendor, V_Broker FROM Vendor")))
        brokers[rv::whole(r, QStringLiteral("Primary_Vendor"))] = rv::text(r, QStringLiteral("V_Broker"));

    // Only brand families marked "ID=" in upper or lower case are reported; the others still form
    // groups but write nothing.
    const auto reported = [](const QString& brand) {
        return brand.startsWith(QLatin1String("ID="), Qt::CaseInsensitive);
    };
    QStringList file;
    // The headings follow the same order as the values appended for each counted line below;
    // change both together.
    QStringList detail{CommaRecord()
                           .text(QStringLiteral("Item"))
                           .text(QStringLiteral("Description"))
                           .text(QStringLiteral("Shipped"))
                           .text(QStringLiteral("Brand ID"))
                           .text(QStringLiteral("Category"))
                           .text(QStringLiteral("REPORTED QTY"))
                           .text(QStringLiteral("CUST STATUS"))
                           .line()};
    std::array<double, 6> totals{};
    QString brand;
    int manufacturer = 0;
    bool any = false;
    const auto close = [&] {
        // A marked brand gets its line even when all six totals are zero, for example when its
        // only buyers are "NTX".
        if (reported(brand)) {
            QString number = QStringLiteral("000");
            const QString broker =
                brokers.count(manufacturer) ? brokers[manufacturer].trimmed().toUpper() : QString();
            // "NSM=1234" gives 1234. A missing vendor, another prefix, nothing after the sign or a
            // value that is not numeric keeps "000".
            if (broker.size() > 4 &&
                (broker.startsWith(QLatin1String("NSM=")) || broker.startsWith(QLatin1String("SPM="))) &&
                value::isNumeric(broker.mid(4)))
                number = broker.mid(4);
            // Drops the three characters of "ID=", so "ID=567" leaves "567"; a remainder that is
            // not numeric is written as "000".
            const QString after = brand.mid(3);
            CommaRecord r;
            r.text(permit)
                .whole(value::toLong(QVariant(number)))
                .text(value::isNumeric(after) ? after : QStringLiteral("000"));
            for (const double t : totals)
                r.number(t);
            file << r.line();
        }
        totals = {};
    };
    while (lines.next()) {
        const db::Row row = lines.row();
        const QVariantList& v = row.values();
        const QString lineBrand = rv::text(v[7]).trimmed();
        if (!any || lineBrand != brand) {
            if (any) close();
            texasTell(status, QStringLiteral("Processing Brand: ") + lineBrand);
            brand = lineBrand;
            // Taken from the first line of the brand and used for the whole group when it is
            // closed.
            manufacturer = rv::whole(v[8]);
            any = true;
        }
        const QString customerStatus = texasStatusOf(customers, rv::whole(v[0]));
        // Comes after the change of brand is handled, so skipped lines still move the grouping on.
        if (!reported(brand) || customerStatus == QLatin1String("NTX")) continue;
        const bool etx = customerStatus == QLatin1String("ETX");
        const int category = rv::whole(v[1]);
        const double shipped = rv::number(v[10]);
        double counted = 0;
        int slot = 0;
        if (category == 1) {
            const double perPack = rv::number(v[4]);
            // Without cigarettes per pack the line has no packs to count.
            if (perPack == 0) {
                out.skipped << QStringLiteral("Item %1 (%2), invoice %3")
                                   .arg(rv::whole(v[9]))
                                   .arg(rv::text(v[2]).trimmed())
                                   .arg(rv::whole(v[12]));
                continue;
            }
            // Cartons become packs: 2 shipped with 200 sticks each and 20 a pack give 2 * 200 / 20
            // = 20.
            counted = shipped * rv::number(v[3]) / perPack;
            // Slots 0 and 1 hold packs of other sizes and packs of 25, and 2 and 3 the same for
            // "ETX" customers. A pack of 25 sold to an "ETX" customer goes to slot 3.
            slot = (perPack == 25 ? 1 : 0) + (etx ? 2 : 0);
        } else {
            // Delivery code "U" counts shipped units, other codes whole packs. With 3 shipped, a
            // pack of 5 and 1.2 ounces a unit, that is 3.6 or 18 ounces.
            counted = rv::text(v[11]) == QLatin1String("U") ? shipped * rv::number(v[6])
                                                            : shipped * rv::number(v[5]) * rv::number(v[6]);
            // Everything but category 1 shares slots 4 and 5, split by "ETX" alone.
            slot = etx ? 5 : 4;
        }
        totals[slot] += counted;
        if (detailLog)
            detail << CommaRecord()
                          .value(v[9])
                          .textOrNull(v[2])
                          .value(v[10])
                          .text(brand)
                          .value(v[1])
                          .number(counted)
                          .text(customerStatus)
                          .line();
    }
    if (!any) {
        ui.message(QStringLiteral("No data found in this date range"), QStringLiteral("No Sales Records"));
        return out;
    }
    close();
    const QString folder = stateReportFolder(session.settings);
    const QString base = end.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral("NPMSPM_") + permit;
    out.file = files::pathInFolder(folder, base + QStringLiteral(".csv"));
    if (detailLog) {
        out.detailFile = files::pathInFolder(folder, base + QStringLiteral("_DETAIL.txt"));
        files::writeLines(out.detailFile, detail, files::Access::Default, folder);
    }
    files::writeLines(out.file, file, files::Access::Default, folder);
    out.written = true;
    texasDone(ui, out.file);
    // Shown after the files are written: skipped lines do not stop the run, but the totals lack
    // them.
    if (!out.skipped.isEmpty())
        ui.message(
            QStringLiteral("These cigarette lines were not counted: their item has no number of cigarettes "
                           "per pack.\n\n") +
                out.skipped.join(QLatin1Char('\n')),
            texasTitle, Buttons::Ok, Icon::Exclamation);
    return out;
}
} // namespace

// Reads fixed columns: two for the number, twenty for the name, one blank, then the unit word.
// Each line is trimmed first, so positions count from its first visible character.
std::map<int, TexasCategory> readTexasSetup(const QString& text)
{
    std::map<int, TexasCategory> out;
    const QStringList lines = text.split(QStringLiteral("\n"));
    for (int i = 0; i < lines.size(); ++i) {
        QString line = lines[i];
        line.remove(QLatin1Char('\r'));
        line = line.trimmed();
        if (line.isEmpty()) continue;
        // Always throws, so the code after each call can rely on the check having passed. The line
        // number counts blank lines too.
        const auto refuse = [&](const QString& why) {
            throw Error(13, QStringLiteral("Line %1 of the control file %2:\n\n%3")
                                .arg(i + 1)
                                .arg(why, lines[i].trimmed()));
        };
        bool ok = false;
        const int number = line.left(2).trimmed().toInt(&ok);
        if (!ok) refuse(QStringLiteral("does not begin with a sales category number"));
        if (number < 0 || number > 12) refuse(QStringLiteral("names a sales category outside 0 to 12"));
        // The line has no trailing blanks by now, so 24 characters or more also mean that the unit
        // word is not empty.
        if (line.size() < 24) refuse(QStringLiteral("has no unit word at position 24"));
        out[number] = {line.mid(2, 20).trimmed(), line.mid(23).trimmed()};
    }
    if (out.empty()) throw Error(13, QStringLiteral("The control file lists no sales category."));
    return out;
}

// "TX 12345678" gives "12345678". The prefix test is case-sensitive, and any other code gives an
// empty string.
QString texasPermit(const QString& code)
{
    return code.left(2) == QLatin1String("TX") ? code.right(8) : QString();
}

TexasOutcome runTexasReport(Session& session, const TexasRequest& request,
                            const std::function<void(const QString&)>& status)
{
    Interaction& ui = session.interaction();
    const auto period = statePeriod(ui, request.startText, request.endText);
    if (!period) return {};
    const QDate start = period->start, end = period->end;
    if (ui.message(QStringLiteral("OK to proceed ?"), texasTitle, Buttons::OkCancel) != Answer::Ok) return {};
    const QString folder = files::withSlash(session.settings.dataFolder);
    const auto control = files::findFile(folder, QStringLiteral("TX_SETUP.TXT"));
    if (!control) {
        // Named in the text too, with what it holds: a new data folder has none until the site writes it.
        ui.message(QStringLiteral("Control File Not Found\r\n\r\n%1\r\n\r\nIt names each sales category the "
                                  "report covers, one line each: the category number in two digits, its "
                                  "name in 20 characters, a blank and its unit word (PACKS, OUNCES or "
                                  "CARTONS), such as:\r\n01CIGARETTES           PACKS")
                       .arg(folder + QStringLiteral("TX_SETUP.TXT")),
                   folder + QStringLiteral("TX_SETUP.TXT"));
        return {};
    }
    std::map<int, TexasCategory> categories;
    // Only errors from reading the control file are turned into a message here; those raised later
    // by the reports pass on to the caller.
    try {
        categories = readTexasSetup(files::readText(*control, folder));
    } catch (const Error& e) {
        ui.message(e.description(), *control, Buttons::Ok, Icon::Exclamation);
        return {};
    }
    const QString code = configuredReportingCode(session);
    // Option 100 of "TX" alone names no permit; the files would carry none.
    if (code.left(2) == QLatin1String("TX") && code.mid(2).trimmed().isEmpty()) {
        ui.message(QStringLiteral("The Texas permit number is missing. Option 100 (Edit, Options, \"Set Other "
                                  "Options\") holds TX, a blank and the permit number, such as TX 12345678."),
                   texasTitle, Buttons::Ok, Icon::Exclamation);
        return {};
    }
    const QString permit = texasPermit(code);
    if (request.report == TexasReport::Brand)
        return texasBrandReport(session, start, end, permit, categories, request.detailLog, status);
    return texasTobaccoReport(session, start, end, permit, categories, status);
}

} // namespace kx::filings
