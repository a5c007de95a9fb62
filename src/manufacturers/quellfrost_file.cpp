/*
 * Turns posted sales lines, customers and the equipment table into two text files, one of
 * fixed-width records and one of "~"-separated quarterly lines, and into a printed report. Both
 * file writers build their conditions with the same period and filter helper, read sorted rows,
 * and close a group when the next row carries another key, so the ORDER BY clauses are part of the
 * logic. All output lines are collected in memory and handed over in a single write at the end; a
 * period without sales returns earlier with `written` false. The report works differently: it
 * stores serial numbers per workstation in a summary table first, then passes a selection formula
 * and four formulas to the report engine. Amounts are rounded and signed by small formatting
 * helpers whose widths fit the record fields that call them.
 */
#include "manufacturers/quellfrost_file.h"

#include "common/money.h"
#include "common/session_report.h"
#include "common/text.h"
#include "manufacturers/manufacturer_fields.h"
#include "platform/convert.h"
#include "platform/files.h"
#include "platform/format.h"
#include "platform/interaction.h"
#include "reportengine/report.h"
#include "db/row_values.h"
#include "session/session.h"

#include <QHash>
#include <QSet>
#include <QStringList>
#include <array>
#include <cmath>

namespace kx::manufacturers
{

namespace
{

// Used for free text from the database, which must not break a record: the value is put on one
// line first and trimmed afterwards.
QString ediText(const QVariant& v)
{
    return common::trimBlanks(oneLine(value::toText(common::blankIfEmpty(v))));
}

// An invalid date gives an empty text, which an "N" field of 8 then turns into "00000000".
QString ediYmd(const QDate& d)
{
    return d.isValid() ? d.toString(QStringLiteral("yyyyMMdd")) : QString();
}

// The period's dates and the filters that are set, as conditions on the item (i) and their values.
QString salesFilter(const QDate& start, const QDate& end, int category, int priceClass, long vendor,
                    db::Params& params)
{
    // The returned text begins with " AND", or is empty, so it can only follow an existing WHERE
    // that knows the alias `i` and uses :start and :after. `params` is replaced, not extended;
    // both queries of a caller can share it.
    QString filter;
    // The upper bound is the day after the end and is compared with "<", so a sale carrying a time
    // on the last day still counts: an end of 2024-03-31 gives :after 2024-04-01.
    params = {{QStringLiteral(":start"), start.toString(Qt::ISODate)},
              {QStringLiteral(":after"), end.addDays(1).toString(Qt::ISODate)}};
    if (category != 0) {
        filter += QStringLiteral(" AND i.Sales_Category = :category");
        params.emplace_back(QStringLiteral(":category"), category);
    }
    if (priceClass != 0) {
        filter += QStringLiteral(" AND i.Price_Class = :class");
        params.emplace_back(QStringLiteral(":class"), priceClass);
    }
    if (vendor != 0) {
        filter += QStringLiteral(" AND i.Primary_Vendor = :vendor");
        // `long` has different widths on different platforms; qlonglong holds either.
        params.emplace_back(QStringLiteral(":vendor"), static_cast<qlonglong>(vendor));
    }
    return filter;
}

// The customer's fields of its record (10).
QString ediCustomerRecord(const db::Row& c, const QString& route)
{
    // Every field is cut or padded to its width, so the record is 182 characters long whatever the
    // customer holds. `route` is empty for a customer with sales; the last two fields stay blank.
    const QString AL = QStringLiteral("AL");
    return QStringLiteral("10") +
           addEdiField(QString::number(rowValue::whole(c, QStringLiteral("C_Number"))), 10, AL) +
           addEdiField(ediText(c.value(QStringLiteral("C_Name"))), 30, AL) +
           addEdiField(ediText(c.value(QStringLiteral("C_Address"))), 30, AL) +
           addEdiField(ediText(c.value(QStringLiteral("C_CoName"))), 30, AL) +
           addEdiField(ediText(c.value(QStringLiteral("C_City"))), 18, AL) +
           addEdiField(ediText(c.value(QStringLiteral("C_State"))), 2, QStringLiteral("A")) +
           addEdiField(ediText(c.value(QStringLiteral("C_Zip"))), 10, AL) +
           addEdiField(ediText(c.value(QStringLiteral("C_Phone"))), 20, AL) + addEdiField(route, 10, AL) +
           addEdiField(QString(), 10, AL) + addEdiField(QString(), 10, AL);
}

// A freezer's record (20), 181 characters. `customer` is empty for freezers in the warehouse,
// which leaves ten blanks in that field, and a missing placement date becomes eight zeros.
QString ediAssetRecord(const db::Row& e, const QString& customer)
{
    const QString AL = QStringLiteral("AL");
    return QStringLiteral("20") + addEdiField(ediText(e.value(QStringLiteral("Serial_Number"))), 50, AL) +
           addEdiField(ediText(e.value(QStringLiteral("Property_Tag"))), 50, AL) +
           addEdiField(ediText(e.value(QStringLiteral("Model"))), 50, AL) +
           addEdiField(e.value(QStringLiteral("Status")), 1, QStringLiteral("A")) +
           addEdiField(customer, 10, AL) +
           addEdiField(ediYmd(rowValue::date(e, QStringLiteral("Placement_Date"))), 8, QStringLiteral("N")) +
           addEdiField(QString(), 10, AL);
}

} // namespace

// The result is at least `width` characters long, and exactly that for the text types. Null counts
// as empty: blanks for text, zeros for a number.
QString addEdiField(const QVariant& value, int width, const QString& type)
{
    QString t = value.isNull() ? QString() : oneLine(value::toText(value));
    if (type == QLatin1String("A") || type == QLatin1String("AL")) {
        // Cutting comes before trimming, so leading blanks of an overlong text use up width: "
        // ABCDEF" in a field of 4 gives "  AB".
        if (t.size() > width) return t.left(width);
        t = common::trimBlanks(t);
        return type == QLatin1String("A") ? t.rightJustified(width) : t.leftJustified(width);
    }
    // Removing the point leaves two implied decimals: "0000013.98+" becomes "000001398+", exactly
    // 10 characters. Removing blanks drops the one ediMoney puts before a negative amount, so "
    // 0000002.50-" becomes "000000250-".
    t.remove(QLatin1Char('.')).remove(QLatin1Char(' '));
    return t.rightJustified(width, QLatin1Char('0'));
}

QString ediMoney(double value)
{
    // The sign is taken from the rounded value, so -0.004 is written as zero with "+" and not as a
    // negative zero.
    const double rounded = common::roundCents(value);
    const QString digits = value::formatNumber(std::fabs(rounded), QStringLiteral("0000000.00"));
    return rounded < 0 ? QStringLiteral(" ") + digits + QStringLiteral("-") : digits + QStringLiteral("+");
}

QString ediQuantity(double value)
{
    // llround takes halves away from zero: 2.5 gives "000000003+" and -2.5 gives "000000003-".
    // Nine digits and the sign fill the field of 10 that the sales record gives it.
    const qint64 whole = std::llround(value);
    return QString::number(whole < 0 ? -whole : whole).rightJustified(9, QLatin1Char('0')) +
           (whole < 0 ? QStringLiteral("-") : QStringLiteral("+"));
}

// Reads the sales twice with the same selection: first for the customers and their order, then for
// the lines to be summed. The records follow in the order 01, 10, 20, 30, 99. The equipment is
// taken as it stands; equipmentFault is not called here, so a caller that wants its checks runs it
// beforehand.
QuellfrostResult writeQuellfrostFile(db::Database& main, const QuellfrostRequest& r,
                                     const QString& dataFolder, const QuellfrostProgress& progress)
{
    // `progress` is empty by default, and calling an empty std::function would throw.
    const auto show = [&](const QString& phase, const QString& counter) {
        if (progress) progress(phase, counter);
    };
    QuellfrostResult result;
    db::Params params;
    const QString filter = salesFilter(r.start, r.end, r.category, r.priceClass, r.vendor, params);
    // Shared by both sales queries so that they cover the same lines. The inner joins drop a sales
    // line whose item or customer has no row of its own.
    const QString selection =
        QStringLiteral("FROM Item_Tracking t INNER JOIN Inventory i ON i.Item_Number = t.Item_Number "
                       "INNER JOIN Customer c ON c.C_Number = t.C_Number "
                       "WHERE t.Invoice_Date >= :start AND t.Invoice_Date < :after") +
        filter;
    // The sales customers in the order of the selection (customer name, then number).
    QList<qint64> salesCustomers;
    for (const db::Row& row : main.rows(QStringLiteral("SELECT t.C_Number, c.C_Name ") + selection +
                                            QStringLiteral(" ORDER BY c.C_Name, t.C_Number, t.Invoice_Date, "
                                                           "t.Item_Number"),
                                        params)) {
        const qint64 number = rowValue::whole(row, QStringLiteral("C_Number"));
        // Comparing with the last number alone is enough to remove duplicates, because the ORDER
        // BY keeps a customer's rows together; the number after the name separates two customers
        // of the same name.
        if (salesCustomers.isEmpty() || salesCustomers.last() != number) salesCustomers << number;
    }
    // Without sales no file is made, not even one for the freezers, and `fileName` stays empty.
    if (salesCustomers.isEmpty()) return result;

    // All customers are loaded, not just those with sales, because customers with equipment alone
    // need a record too.
    QHash<qint64, db::Row> customers;
    for (const db::Row& c : main.rows(QStringLiteral("SELECT C_Number, C_Name, C_Address, C_CoName, C_City, "
                                                     "C_State, C_Zip, C_Phone FROM Customer")))
        customers.insert(rowValue::whole(c, QStringLiteral("C_Number")), c);
    QHash<qint64, std::vector<db::Row>> equipmentOf; // in serial-number order
    // The left join keeps freezers without a customer row, such as those under number 0; the loops
    // below decide which of them to skip. Sorting by name puts the customers without sales into
    // name order as well.
    const std::vector<db::Row> equipment = main.rows(QStringLiteral(
        "SELECT e.C_Number, e.Serial_Number, e.Property_Tag, e.Model, e.Status, e.Placement_Date, c.C_Name "
        "FROM Equipment e LEFT JOIN Customer c ON c.C_Number = e.C_Number "
        "ORDER BY c.C_Name, e.C_Number, e.Serial_Number"));
    for (const db::Row& e : equipment)
        equipmentOf[rowValue::whole(e, QStringLiteral("C_Number"))].push_back(e);
    const auto counter = [](int n, qint64 customer) {
        return QString::number(n).rightJustified(4, QLatin1Char('0')) + QStringLiteral("  ") +
               QString::number(customer).rightJustified(6, QLatin1Char('0'));
    };

    QStringList lines;
    const QString AL = QStringLiteral("AL");
    const QString N = QStringLiteral("N");
    // Header and trailer carry the same 54 characters (date 8, time 6, sender 40), so they are
    // built once.
    const QString stamp = addEdiField(ediYmd(r.xmtDatTm.date()), 8, N) +
                          addEdiField(r.xmtDatTm.time().toString(QStringLiteral("HHmmss")), 6, N) +
                          addEdiField(r.senderId, 40, AL);
    lines << QStringLiteral("01KXF002") + stamp + addEdiField(QString::number(r.xmtNo), 10, N);

    // Customers: those of the sales, then those with equipment and no sales.
    QSet<qint64> written;
    const QString customersPhase = QStringLiteral("CUSTOMERS - Processing customer: ");
    show(customersPhase, QString());
    int n = 0;
    for (const qint64 number : salesCustomers) {
        // A sales customer left out here has no equipment, so it cannot turn up in the equipment
        // loop below and be marked "NO SALES" by mistake.
        if (!r.allCustomers && !equipmentOf.contains(number)) continue;
        show(customersPhase, counter(++n, number));
        lines << ediCustomerRecord(customers.value(number), QString());
        written.insert(number);
        ++result.customerRecords;
    }
    QSet<qint64> noSales;
    for (const db::Row& e : equipment) {
        const qint64 number = rowValue::whole(e, QStringLiteral("C_Number"));
        // Skips a customer that already has its record from the sales, one already added for an
        // earlier freezer, and a number without a customer row. A customer with three freezers
        // therefore gets one record.
        if (written.contains(number) || noSales.contains(number) || !customers.contains(number)) continue;
        noSales.insert(number);
        lines << ediCustomerRecord(customers.value(number), QStringLiteral("NO SALES"));
        ++result.customerRecords;
    }

    // Freezers: at the sales customers, at the others, in the warehouse.
    const QString assetsPhase = QStringLiteral("ASSETS - Processing customer: ");
    show(assetsPhase, QString());
    // The counter starts again at 1 in each phase.
    n = 0;
    for (const qint64 number : salesCustomers) {
        // `value` gives an empty list for a customer without equipment, so nothing is written for
        // it and the hash gains no entry.
        std::vector<db::Row> rows = equipmentOf.value(number);
        for (const db::Row& e : rows) {
            show(assetsPhase, counter(++n, number));
            lines << ediAssetRecord(e, QString::number(number));
            ++result.assetRecords;
        }
    }
    for (const db::Row& e : equipment) {
        const qint64 number = rowValue::whole(e, QStringLiteral("C_Number"));
        // Number 0 is left to the warehouse query below, and freezers of the customers in
        // `written` have been listed above. A number without a customer row is skipped because no
        // customer record names it.
        if (number == 0 || written.contains(number) || !customers.contains(number)) continue;
        lines << ediAssetRecord(e, QString::number(number));
        ++result.assetRecords;
    }
    show(QStringLiteral("ASSETS - Warehouse, Returned, Lost/Stolen "), QString());
    // Freezers under number 0 are listed only with one of these three statuses, and their customer
    // field stays blank.
    for (const db::Row& e : main.rows(QStringLiteral(
             "SELECT Serial_Number, Property_Tag, Model, Status, Placement_Date FROM Equipment "
             "WHERE C_Number = 0 AND Status IN ('W', 'X', 'R') ORDER BY Status, Serial_Number"))) {
        lines << ediAssetRecord(e, QString());
        ++result.assetRecords;
    }

    // Sales per customer and item.
    const QString productsPhase = QStringLiteral("PRODUCTS - Processing product sales: ");
    show(productsPhase, QString());
    n = 0;
    QHash<qint64, db::Row> items;
    for (const db::Row& i :
         main.rows(QStringLiteral("SELECT Item_Number, CaseUPC, Description FROM Inventory")))
        items.insert(rowValue::whole(i, QStringLiteral("Item_Number")), i);
    // Sorted by item within the customer and not by date, so that all lines of one customer and
    // item are neighbours and can be summed in one pass.
    const std::vector<db::Row> sold =
        main.rows(QStringLiteral("SELECT t.C_Number, t.Item_Number, t.Price, t.Cost, t.Quantity_Shipped ") +
                      selection + QStringLiteral(" ORDER BY c.C_Name, t.C_Number, t.Item_Number"),
                  params);
    Currency sales, cost;
    double quantity = 0;
    for (std::size_t k = 0; k < sold.size(); ++k) {
        const db::Row& line = sold[k];
        const qint64 customer = rowValue::whole(line, QStringLiteral("C_Number"));
        const qint64 item = rowValue::whole(line, QStringLiteral("Item_Number"));
        const double shipped = rowValue::number(line, QStringLiteral("Quantity_Shipped"));
        const Currency amount =
            Currency::fromDouble(rowValue::money(line, QStringLiteral("Price")).toDouble() * shipped);
        // Added before the customer is tested, so it includes the sales of customers without
        // equipment; `equipmentSales` grows only with the groups that get a record.
        result.totalSales += amount;
        sales += amount;
        cost += Currency::fromDouble(rowValue::money(line, QStringLiteral("Cost")).toDouble() * shipped);
        quantity += shipped;
        // The end of the list is tested first, which keeps sold[k + 1] within range. With customer
        // and item pairs (5,10), (5,10), (5,11), groups close at the second and third rows.
        const bool last = k + 1 == sold.size() ||
                          rowValue::whole(sold[k + 1], QStringLiteral("C_Number")) != customer ||
                          rowValue::whole(sold[k + 1], QStringLiteral("Item_Number")) != item;
        if (!last) continue;
        if (r.allCustomers || equipmentOf.contains(customer)) {
            result.equipmentSales += sales;
            const db::Row it = items.value(item);
            const QString upc = common::trimBlanks(value::toText(it.value(QStringLiteral("CaseUPC"))));
            // Going through a number drops leading zeros, and the "N" field puts them back up to
            // 14: "012345678905" gives "00012345678905". A double holds 14 digits exactly. A code
            // that is not numeric leaves the field all zeros.
            const QString upcDigits =
                value::isNumeric(upc) ? QString::number(std::llround(value::toDouble(upc))) : QString();
            // Sales and returns may cancel out. Three shipped at 10.00 and three returned at 9.00
            // leave quantity 0 and 3.00 of sales; the record shows zero amounts, while
            // `equipmentSales` keeps the 3.00. The test also prevents the division by zero in the
            // cost field.
            const bool none = quantity == 0;
            show(productsPhase, counter(++n, customer));
            // The three closing fields are the sales amount, the quantity and the average cost per
            // unit: a cost of 30.00 over 12 units is written as "000000250+". The average uses the
            // unrounded quantity, although the quantity field shows a whole number.
            lines << QStringLiteral("30") + addEdiField(ediYmd(r.start), 8, N) +
                         addEdiField(ediYmd(r.end), 8, N) + addEdiField(QString::number(customer), 10, AL) +
                         addEdiField(upcDigits, 14, N) + addEdiField(QString::number(item), 14, AL) +
                         addEdiField(ediText(it.value(QStringLiteral("Description"))), 40, AL) +
                         addEdiField(ediMoney(none ? 0.0 : sales.toDouble()), 10, N) +
                         addEdiField(ediQuantity(quantity), 10, N) +
                         addEdiField(ediMoney(none ? 0.0 : cost.toDouble() / quantity), 10, N);
            ++result.salesRecords;
        }
        // Cleared for skipped customers too; otherwise their sums would run into the next group.
        sales = cost = Currency();
        quantity = 0;
    }
    lines << QStringLiteral("99") + stamp;

    // The sender's ID is an option's value: the name it makes must stay in the folder.
    result.fileName =
        files::pathInFolder(r.folder, r.senderId + QLatin1Char('_') + ediYmd(r.start) + QLatin1Char('-') +
                                          ediYmd(r.end) + QStringLiteral(".out"));
    files::writeLines(result.fileName, lines, files::Access::Default, dataFolder);
    // Set only once writeLines has returned, so `written` never announces a file before it has
    // been handed over.
    result.written = true;
    return result;
}

// Does not look at `written`: for a result without sales it would name no file and show zero
// totals, so that case has to be told apart first.
QString quellfrostMessage(const QuellfrostResult& result)
{
    const QString mask = QStringLiteral("$###,###.00");
    return QStringLiteral("Process Complete. File Created: ") + result.fileName +
           QStringLiteral("\n\nTotal Sales: ") + value::formatNumber(result.totalSales.toDouble(), mask) +
           QStringLiteral("\n\nSales to Customers With Equipment: ") +
           value::formatNumber(result.equipmentSales.toDouble(), mask);
}

// For "QK 12345:/srv/qk" the colon stands at index 8, so five characters from index 3 give the
// sender "12345", and the rest becomes "/srv/qk/".
QuellfrostTarget quellfrostTarget(const QString& workingCode, const QString& dataFolder)
{
    QuellfrostTarget t{dataFolder, {}};
    // Nothing follows the three-character prefix, so the sender stays empty and the data folder is
    // used.
    if (workingCode.size() < 4) return t;
    // Only the first colon from index 3 on divides the code; later ones belong to the folder, so a
    // drive letter there survives.
    const int colon = workingCode.indexOf(QLatin1Char(':'), 3);
    if (colon < 0) {
        t.senderId = workingCode.mid(3);
        return t;
    }
    t.senderId = workingCode.mid(3, colon - 3);
    const QString folder = workingCode.mid(colon + 1);
    if (folder.isEmpty()) return t;
    const QString trimmed = folder.trimmed();
    const bool ends = trimmed.endsWith(QLatin1Char('\\')) || trimmed.endsWith(QLatin1Char('/'));
    t.outputPath = ends ? folder : trimmed + QLatin1Char('/');
    return t;
}

std::optional<EquipmentFault> equipmentFault(db::Database& main)
{
    const QString title = QStringLiteral("Invalid Equipment Assignments");
    // writeQuellfrostFile relies on this split: a "W" freezer still assigned to a customer would
    // be listed among that customer's freezers instead of in the warehouse.
    if (main.scalar(QStringLiteral("SELECT COUNT(*) FROM Equipment WHERE C_Number <> 0 "
                                   "AND Status IN ('W', 'X', 'R')"))
            .toInt() > 0)
        return EquipmentFault{QStringLiteral("Equipment Status: W/R/X cannot be assigned to a customer "
                                             "(customer number must be 0)"),
                              title};
    // A "P" freezer under number 0 would get no record at all, since the warehouse query does not
    // select that status.
    if (main.scalar(QStringLiteral("SELECT COUNT(*) FROM Equipment WHERE C_Number = 0 AND Status = 'P'"))
            .toInt() > 0)
        return EquipmentFault{QStringLiteral("Equipment Status: P must be assigned to a customer "
                                             "(customer number cannot be 0)"),
                              title};
    return std::nullopt;
}

} // namespace kx::manufacturers

namespace kx::manufacturers
{

namespace
{

// A number as a detail line prints it: plain decimal form, a blank (or "-") in front and a blank after.
QString zoneNumber(double v)
{
    // Fifteen significant digits hide the binary remainder of a product: 3 * 0.1 prints as " 0.3
    // ".
    return (v < 0 ? QStringLiteral("-") : QStringLiteral(" ")) + QString::number(std::fabs(v), 'g', 15) +
           QLatin1Char(' ');
}

// Items in print zones of 14 columns: each item after the first starts at the next zone.
QString inZones(const QStringList& items)
{
    QString line;
    for (int i = 0; i < items.size(); ++i) {
        if (i > 0) {
            // Rounds the length up to a multiple of 14: a line of 5 is padded to 14 and one of 15
            // to 28. A line of exactly 14 gets no padding, so the next item follows directly.
            const int zone = static_cast<int>((line.size() + 13) / 14) * 14;
            line = line.leftJustified(zone);
        }
        line += items[i];
    }
    return line;
}

} // namespace

QString dotTwo(double value)
{
    // Rounding first keeps a tiny negative from printing a minus: -0.004 gives ".00". Only a lone
    // zero before the point is dropped, so 0.5 gives ".50" while 10.5 stays "10.50".
    const double rounded = common::roundCents(value);
    QString t = QString::number(std::fabs(rounded), 'f', 2);
    if (t.startsWith(QLatin1String("0."))) t.remove(0, 1);
    return (rounded < 0 ? QStringLiteral("-") : QString()) + t;
}

// One query brings the sales and the customer's address together, so the last row of a customer is
// enough to write its summary line. Sums are kept by month and quarter number without the year; a
// range over two years would add equal months together.
QuellfrostQuarterResult writeQuellfrostQuarter(db::Database& main, const QuellfrostQuarterRequest& r,
                                               const QString& dataFolder,
                                               const std::function<void(const QString&)>& status)
{
    QuellfrostQuarterResult result;
    db::Params params;
    const QString filter = salesFilter(r.start, r.end, r.category, r.priceClass, r.vendor, params);
    const std::vector<db::Row> rows = main.rows(
        QStringLiteral("SELECT t.C_Number, t.Invoice_Date, t.Invoice_Number, t.Quantity_Shipped, t.Price, "
                       "c.C_Name, c.C_Address, c.C_CoName, c.C_City, c.C_State, c.C_Zip, c.C_Phone "
                       "FROM Item_Tracking t INNER JOIN Inventory i ON i.Item_Number = t.Item_Number "
                       "INNER JOIN Customer c ON c.C_Number = t.C_Number "
                       "WHERE t.Invoice_Date >= :start AND t.Invoice_Date < :after") +
            filter + QStringLiteral(" ORDER BY c.C_Name, t.C_Number, t.Invoice_Date, t.Item_Number"),
        params);
    // Set before the test for rows, so the name is known even when nothing is written. The folder
    // is joined as it stands and must end with its separator. Quarter 2 with an end in 2024 gives
    // "Q2_2024.txt".
    result.fileName = r.folder +
                      QStringLiteral("Q%1_%2").arg(r.quarter).arg(r.end.year(), 4, 10, QLatin1Char('0')) +
                      (r.detail ? QStringLiteral("_detail.txt") : QStringLiteral(".txt"));
    if (rows.empty()) return result;

    // The freezer a line names: the longest serial number, the first of equal ones in serial order.
    QHash<qint64, std::pair<QString, QDate>> freezers;
    for (const db::Row& e : main.rows(QStringLiteral("SELECT C_Number, Serial_Number, Placement_Date FROM "
                                                     "Equipment ORDER BY C_Number, Serial_Number"))) {
        const qint64 number = rowValue::whole(e, QStringLiteral("C_Number"));
        const QString serial = ediText(e.value(QStringLiteral("Serial_Number")));
        const auto found = freezers.constFind(number);
        // With the serials "A1", "B22" and "C33" in this order, "B22" is kept: it is longer than
        // the first, and "C33" is only as long.
        if (found != freezers.constEnd() && found->first.size() >= serial.size()) continue;
        freezers.insert(number, {serial, rowValue::date(e, QStringLiteral("Placement_Date"))});
    }
    const QString shown = QStringLiteral("MM/dd/yyyy");
    // The first month of the chosen quarter: 3 * (2 - 1) + 1 = 4 for quarter 2, which makes the
    // months 4 to 6.
    const int first = 3 * (r.quarter - 1) + 1;
    QStringList lines{QStringLiteral("custno~cshipno~company~address1~address2~city~state~zip~phone~comment~"
                                     "tmonth1~tmonth2~tmonth3~tqrt1~tqrt2~tqrt3~tqrt4")};
    // One slot more than needed, so month 1 to 12 and quarter 1 to 4 serve as the index directly.
    std::array<double, 13> months{};
    std::array<double, 5> quarters{};
    // Writes the summary line from the sums gathered so far, so it must run after the customer's
    // last row has been added and before the sums are cleared.
    const auto finish = [&](const db::Row& c) {
        const qint64 number = rowValue::whole(c, QStringLiteral("C_Number"));
        const auto freezer = freezers.constFind(number);
        // Only the summary line is dropped here; detail lines of this customer have already been
        // added and stay.
        if (freezer == freezers.constEnd() && !r.allCustomers) return;
        const QString serial = freezer == freezers.constEnd() ? QStringLiteral("N/A") : freezer->first;
        // Without a freezer the line reads "SN# N/A" with today's date; a freezer without a valid
        // placement date leaves the date blank instead.
        const QDate placed = freezer == freezers.constEnd()
                                 ? (r.today.isValid() ? r.today : QDate::currentDate())
                                 : freezer->second;
        // The second column is always empty. With the seven customer fields, the comment, three
        // months and four quarters this makes 17 fields, as many as the heading line names.
        QStringList f{QString::number(number), QString()};
        for (const char* field : {"C_Name", "C_Address", "C_CoName", "C_City", "C_State", "C_Zip", "C_Phone"})
            f << ediText(c.value(QString::fromLatin1(field)));
        f << QStringLiteral("SN# ") + serial + QStringLiteral(" From ") +
                 (placed.isValid() ? placed.toString(shown) : QString()) + QStringLiteral(" to ") +
                 r.end.toString(shown);
        for (int m = first; m < first + 3; ++m)
            f << dotTwo(months[static_cast<std::size_t>(m)]);
        // Four quarters are always written to keep the columns in place. For quarter 3 with
        // `skipFirstQuarter` set they are ".00", the second, the third, ".00", even if the range
        // holds sales for the others.
        for (int q = 1; q <= 4; ++q)
            f << dotTwo((q == 1 && r.skipFirstQuarter) || q > r.quarter
                            ? 0.0
                            : quarters[static_cast<std::size_t>(q)]);
        lines << f.join(QLatin1Char('~'));
        ++result.summaryLines;
    };
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const db::Row& row = rows[k];
        const qint64 number = rowValue::whole(row, QStringLiteral("C_Number"));
        if (status) status(QStringLiteral("Processing customer: ") + QString::number(number));
        const QDate date = rowValue::date(row, QStringLiteral("Invoice_Date"));
        const double quantity = rowValue::number(row, QStringLiteral("Quantity_Shipped"));
        const double price = rowValue::money(row, QStringLiteral("Price")).toDouble();
        // Not rounded per line; the sums are rounded only when dotTwo prints them.
        const double amount = price * quantity;
        if (r.detail)
            lines << inZones({zoneNumber(static_cast<double>(number)), date.toString(shown),
                              zoneNumber(rowValue::number(row, QStringLiteral("Invoice_Number"))),
                              zoneNumber(quantity), zoneNumber(price), zoneNumber(amount)});
        const int month = date.month();
        // Integer division groups the months: May gives (5 - 1) / 3 + 1 = 2.
        const int quarter = (month - 1) / 3 + 1;
        if (quarter == r.quarter) months[static_cast<std::size_t>(month)] += amount;
        quarters[static_cast<std::size_t>(quarter)] += amount;
        // The customer's last row. The sums are cleared even when `finish` wrote nothing, or the
        // next customer would inherit them.
        if (k + 1 == rows.size() || rowValue::whole(rows[k + 1], QStringLiteral("C_Number")) != number) {
            finish(row);
            months.fill(0);
            quarters.fill(0);
        }
    }
    files::writeLines(result.fileName, lines, files::Access::Default, dataFolder);
    result.written = true;
    return result;
}

} // namespace kx::manufacturers

namespace kx::manufacturers
{

int rebuildEquipmentSummary(db::Database& main, int workstation)
{
    // Deleting and inserting share one transaction, so the old rows give way only together with
    // the new ones. Rows of other workstations are not touched.
    db::Transaction tx(main);
    main.execute(QStringLiteral("DELETE FROM Equip_CustomerSummary WHERE Workstation = :w"),
                 {{QStringLiteral(":w"), workstation}});
    std::vector<QVariantList> rows;
    // -1 means that no customer has been read yet. 0 cannot serve for that, because it is the
    // warehouse's number and gets its own row.
    qint64 current = -1;
    QStringList serials;
    // Called at each change of number and once after the loop for the last customer. Freezers (0,
    // A), (0, B), (7, C) give the rows 0 "A, B" and 7 "C", and the result 2. An empty table adds
    // no row.
    const auto flush = [&] {
        if (current >= 0) rows.push_back({workstation, current, serials.join(QStringLiteral(", "))});
        serials.clear();
    };
    for (const db::Row& e : main.rows(QStringLiteral(
             "SELECT C_Number, Serial_Number FROM Equipment ORDER BY C_Number, Serial_Number"))) {
        const qint64 number = rowValue::whole(e, QStringLiteral("C_Number"));
        if (number != current) {
            flush();
            current = number;
        }
        serials << common::trimBlanks(value::toText(e.value(QStringLiteral("Serial_Number"))));
    }
    flush();
    main.insertMany(
        QStringLiteral("Equip_CustomerSummary"),
        {QStringLiteral("Workstation"), QStringLiteral("C_Number"), QStringLiteral("C_EquipmentSummary")},
        rows);
    tx.commit();
    return static_cast<int>(rows.size());
}

QuellfrostReport quellfrostReport(const QDate& start, const QDate& end, int category, int priceClass,
                                  long vendor, ReportCustomers customers, int workstation)
{
    // Gives the three arguments of the formula's Date(), such as Date(2024,03,01). Unlike the SQL
    // of the file writers, both bounds are inclusive here.
    const QString ymdComma = QStringLiteral("yyyy,MM,dd");
    QuellfrostReport r;
    r.selection = QStringLiteral("{Item_Tracking.Invoice_Date}>= Date(") + start.toString(ymdComma) +
                  QStringLiteral(") And {Item_Tracking.Invoice_Date}<= Date(") + end.toString(ymdComma) +
                  QLatin1Char(')');
    if (category != 0)
        r.selection += QStringLiteral(" And {Inventory.Sales_Category}=") + QString::number(category);
    if (priceClass != 0)
        r.selection += QStringLiteral(" And {Inventory.Price_Class}=") + QString::number(priceClass);
    if (vendor != 0)
        r.selection += QStringLiteral(" And {Inventory.Primary_Vendor}=") + QString::number(vendor);
    // The position in the list is the formula's index in the report, so the empty third entry must
    // stay; it is filled only for sales without equipment.
    r.formulas = {QStringLiteral("summary=0"),
                  QStringLiteral("selectionText='") + start.toString(QStringLiteral("MM/dd/yyyy")) +
                      QStringLiteral(" thru ") + end.toString(QStringLiteral("MM/dd/yyyy")) +
                      QLatin1Char('\''),
                  QString(), QStringLiteral("workstation=") + QString::number(workstation)};
    // Both customer choices test the summary table and not the equipment itself, so
    // rebuildEquipmentSummary has to run before the report. `All` adds no condition.
    if (customers == ReportCustomers::WithEquipment)
        r.selection += QStringLiteral(" And Not isnull({Equip_CustomerSummary.C_Number})");
    if (customers == ReportCustomers::SalesWithoutEquipment) {
        r.selection += QStringLiteral(" And isnull({Equip_CustomerSummary.C_Number})");
        r.formulas[2] = QStringLiteral("noEquipment=1");
    }
    return r;
}

} // namespace kx::manufacturers

namespace kx::manufacturers
{

bool printQuellfrostReport(Session& session, const QString& startText, const QString& endText, int category,
                           int priceClass, long vendor, ReportCustomers customers)
{
    Interaction& ui = session.interaction();
    // Comes first because the selection and the workstation formula refer to these rows; they must
    // match the current equipment when the report runs.
    rebuildEquipmentSummary(session.mainDb(), session.settings.workstationId);
    // The dates are checked one after the other, so with two wrong dates only the starting date is
    // reported.
    const auto start = value::toDate(startText);
    if (!start) {
        ui.message(QStringLiteral("Invalid Starting Date."), QStringLiteral("Invalid Date"));
        return false;
    }
    const auto end = value::toDate(endText);
    if (!end) {
        ui.message(QStringLiteral("Invalid Ending Date."), QStringLiteral("Invalid Date"));
        return false;
    }
    const QuellfrostReport r = quellfrostReport(*start, *end, category, priceClass, vendor, customers,
                                                session.settings.workstationId);
    const QString file = files::withSlash(session.settings.dataFolder) + QStringLiteral("QK_SalesReport.rpt");
    if (session.settings.reportNameDisplay)
        ui.message(QStringLiteral("Report Name: ") + file, QStringLiteral("Print"));
    report::ReportControl control = common::reportControl(session);
    for (int i = 0; i < 4; ++i)
        control.setFormula(i, QString());
    control.setReportFileName(file);
    control.setSelectionFormula(r.selection);
    // Passes all four entries by index, including an empty one, so the list and the report's
    // formulas must keep the same order.
    for (int i = 0; i < r.formulas.size(); ++i)
        control.setFormula(i, r.formulas[i]);
    return report::runReport(control, ui);
}

} // namespace kx::manufacturers
