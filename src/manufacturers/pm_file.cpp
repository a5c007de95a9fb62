/*
 * Builds the weekly PM file and its inventory listing from the filled work tables. The lines are
 * gathered in memory in a fixed order: one DID record for the distributor, a UIR record per item,
 * an ROI record per outlet followed by that outlet's PCH records, and a closing TTL record. The
 * writers add to shared totals on the way, which is why TTL comes last. Nothing reaches the disk
 * until every record has been built, so an amount that does not fit or a missing distributor
 * leaves the files of an earlier run as they were.
 */
#include "manufacturers/pm_file.h"

#include "common/text.h"
#include "manufacturers/manufacturer_fields.h"
#include "platform/convert.h"
#include "db/db.h"
#include "platform/error.h"
#include "platform/files.h"
#include "db/row_values.h"

#include <QFile>
#include <QHash>

namespace kx::manufacturers
{

namespace
{

// The UPC in its ten columns: a longer one without its check digit (the last) and then its last ten, a
// shorter one with zeros in front.
QString upcField(const QVariant& v)
{
    // The result is ten characters in each case: "012345678905" loses its last digit and then its
    // first, giving "1234567890"; "123456789" becomes "0123456789"; ten characters stay as they
    // are, and a blank value gives ten zeros.
    QString upc = common::trimBlanks(oneLine(value::toText(v)));
    if (upc.size() > 10) {
        upc.chop(1);
        return upc.right(10);
    }
    return QString(10 - upc.size(), QLatin1Char('0')) + upc;
}

QString didRecord(const db::Row& d, const PmRequest& r)
{
    // The record is not strict and has no list of cuts, so a telephone number that still exceeds
    // its ten columns is cut without notice.
    Record rec(QStringLiteral("DID record"));
    // Both forms of the overwrite mark are four columns wide, so the date begins after 15 columns
    // either way. With a valid date the whole record has 214.
    rec.raw(QStringLiteral("DID"))
        .text(d.value(QStringLiteral("PM_ID")), 8)
        .raw(r.overwrite ? QStringLiteral("  1 ") : QStringLiteral("    "))
        .raw(ymd(r.endDate))
        .text(d.value(QStringLiteral("D_Name")), 32)
        .text(d.value(QStringLiteral("D_Addr1")), 32)
        .text(d.value(QStringLiteral("D_Addr2")), 32)
        .text(d.value(QStringLiteral("D_City")), 24)
        .text(d.value(QStringLiteral("D_State")), 2)
        .text(d.value(QStringLiteral("D_Zip")), 9)
        .text(d.value(QStringLiteral("D_Lcontact")), 20)
        .text(d.value(QStringLiteral("D_Fcontact")), 20)
        .phone(d.value(QStringLiteral("D_Phone")), "D_Phone")
        .phone(d.value(QStringLiteral("D_Fax")), "D_Fax");
    return rec.str();
}

struct PmLines {
    QStringList file;
    QStringList listing;
};

void writeUirRecords(db::Database& main, PmTotals& totals, PmLines& out)
{
    for (const db::Row& u : main.rows(QStringLiteral(
             "SELECT SKU_Number, UPC_Number, Item_Desc, Sticks, Promo_Code, Promo_Description, Inventory "
             "FROM PMUirTable ORDER BY UIR_ID"))) {
        // The SKU is shaped first because the record's name contains it, and that name is what an
        // overflow message shows.
        const QString sku = Record::textField(u.value(QStringLiteral("SKU_Number")), 12);
        Record rec(QStringLiteral("UIR record of SKU ") + sku);
        const QString upc = upcField(u.value(QStringLiteral("UPC_Number")));
        const QString description = Record::textField(u.value(QStringLiteral("Item_Desc")), 40);
        const QString promotion = Record::textField(u.value(QStringLiteral("Promo_Description")), 48);
        const double inventory = rowValue::number(u, QStringLiteral("Inventory"));
        // Ten columns hold seven digits, the point and two decimals: 123.5 is written
        // "0000123.50". The text is made once and used in both the file and the listing, so the
        // two cannot differ.
        const QString onHand = rec.amountField(inventory, 10, "inventory");
        // This total is not part of the TTL record; it only goes back to the caller in the result.
        totals.inventory += inventory;
        // The pieces add up to 132 columns. The promotion mark is "Y" only for a capital Y; a
        // blank or any other code becomes "N".
        rec.raw(QStringLiteral("UIR"))
            .raw(upc)
            .blanks(4)
            .raw(sku)
            .raw(description)
            .text(u.value(QStringLiteral("Sticks")), 4)
            .raw(Record::textField(u.value(QStringLiteral("Promo_Code")), 1) == QLatin1String("Y")
                     ? QStringLiteral("Y")
                     : QStringLiteral("N"))
            .raw(promotion)
            .raw(onHand);
        out.file << rec.str();
        // The cuts to 30 and 20 characters belong to the heading that writePM sets: the
        // description starts after 26 columns and the amount after 80. A change to one needs the
        // other.
        out.listing << upc + QStringLiteral("  ") + sku + QStringLiteral("  ") + description.left(30) +
                           QStringLiteral("  ") + promotion.left(20) + QStringLiteral("  ") + onHand;
    }
}

// One customer's week: a group per SKU and UPC, in that order.
struct PchGroup {
    QString sku;
    // Kept as the query returned it; upcField does the conversion when the PCH record is written.
    QVariant upc;
    double quantity = 0;
};
struct OutletWeek {
    std::vector<PchGroup> sales;
    std::vector<PchGroup> returns;
};

// The two grouped queries: sales (quantities of 0 and up) and returns, of the outlets and items that
// have their records.
QHash<qint64, OutletWeek> outletWeeks(db::Database& main, int& groups)
{
    QHash<qint64, OutletWeek> weeks;
    // Sales and returns are never netted. Shipments of 10 and 2 and a return of 3 of one SKU give
    // two groups, 12 and -3, and so two PCH records.
    for (const bool returns : {false, true}) {
        for (const db::Row& g : main.rows(
                 QStringLiteral("SELECT e.C_Number, e.SKU_Number, u.UPC_Number, "
                                "SUM(e.Quantity_Shipped) AS SumOfQuantity_Shipped FROM PMExtractTable e "
                                "INNER JOIN PMRoiTable r ON r.C_Number = e.C_Number "
                                "INNER JOIN PMUirTable u ON u.SKU_Number = e.SKU_Number "
                                "WHERE e.Quantity_Shipped %1 0 "
                                "GROUP BY e.C_Number, e.SKU_Number, u.UPC_Number "
                                "ORDER BY e.C_Number, e.SKU_Number, u.UPC_Number")
                     .arg(returns ? QStringLiteral("<") : QStringLiteral(">=")))) {
            // The first group of a customer creates its entry, and the second pass adds returns to
            // the same one.
            OutletWeek& week = weeks[rowValue::whole(g, QStringLiteral("C_Number"))];
            (returns ? week.returns : week.sales)
                .push_back({value::toText(g.value(QStringLiteral("SKU_Number"))),
                            g.value(QStringLiteral("UPC_Number")),
                            rowValue::number(g, QStringLiteral("SumOfQuantity_Shipped"))});
            // The count can stand for the PCH records written later, because the join to
            // PMRoiTable drops groups whose customer has no outlet row to be written under.
            ++groups;
        }
    }
    return weeks;
}

void writeRoiRecords(db::Database& main, const QString& distributorState, PmTotals& totals, PmLines& out)
{
    const QHash<qint64, OutletWeek> weeks = outletWeeks(main, totals.pch);
    for (const db::Row& o : main.rows(QStringLiteral(
             "SELECT C_Number, C_Name, C_Address1, C_Address2, C_City, C_State, C_Zip FROM PMRoiTable "
             "ORDER BY ROI_ID"))) {
        const qint64 number = rowValue::whole(o, QStringLiteral("C_Number"));
        Record rec(QStringLiteral("ROI record of customer ") + QString::number(number));
        // With the last argument left at its default, a short city without a state takes the
        // distributor's.
        const auto place = outletCityState(o.value(QStringLiteral("C_City")),
                                           o.value(QStringLiteral("C_State")), distributorState);
        // The customer number fills two fields of eight, here and in PCH: 1204 is "00001204" in
        // both. A number of nine digits stops the run.
        rec.raw(QStringLiteral("ROI"))
            .zeros(number, 8, "customer number")
            .zeros(number, 8, "customer number")
            .text(o.value(QStringLiteral("C_Name")), 32)
            .text(o.value(QStringLiteral("C_Address1")), 32)
            .text(o.value(QStringLiteral("C_Address2")), 32)
            .text(place.city, 24)
            .text(place.state, 2)
            .zip(o.value(QStringLiteral("C_Zip")), 9, "C_Zip");
        out.file << rec.str();
        ++totals.roi;

        // A customer without groups gets an empty week from value(), so its ROI record stands
        // without PCH records.
        const OutletWeek week = weeks.value(number);
        for (const std::vector<PchGroup>* groups : {&week.sales, &week.returns}) {
            for (const PchGroup& g : *groups) {
                Record pch(QStringLiteral("PCH record of customer %1, SKU %2").arg(number).arg(g.sku));
                totals.quantity += g.quantity;
                // In nine columns a quantity of 12 reads "000012.00" and a return of 3 reads
                // "-00003.00", the sign taking the place of one digit.
                pch.raw(QStringLiteral("PCH"))
                    .zeros(number, 8, "customer number")
                    .zeros(number, 8, "customer number")
                    .raw(upcField(g.upc))
                    .blanks(4)
                    .text(g.sku, 12)
                    .amount(g.quantity, 9, "quantity");
                out.file << pch.str();
            }
        }
    }
}

} // namespace

QString pmShortName(const QDate& endDate)
{
    return ymd(endDate) + QStringLiteral(".PM");
}

PmResult writePM(db::Database& main, const PmRequest& r, const StatusText& status)
{
    // The status callback is optional; an empty one is not called.
    const auto say = [&](const char* text) {
        if (status) status(QString::fromLatin1(text));
    };
    PmResult result;
    result.shortFileName = pmShortName(r.endDate);
    // Only the data file follows the output folder; the listing is placed in the data folder
    // regardless.
    const QString folder = r.outputFolder.isEmpty() ? r.dataFolder : r.outputFolder;
    // A file already there under this name is reused by the name found, and only otherwise is a
    // new path put together.
    result.fileName = files::findFile(folder, result.shortFileName)
                          .value_or(files::withSlash(folder) + result.shortFileName);
    // The list replaces the week's list, whatever the letter case of its name.
    const QString listing = QStringLiteral("INV") + ymd(r.endDate) + QStringLiteral(".TXT");
    result.listingName =
        files::findFile(r.dataFolder, listing).value_or(files::withSlash(r.dataFolder) + listing);

    PmLines out;
    // The 44 blanks bring "On Hand" to start after 81 columns, over the ten-column amount that
    // starts after 80.
    out.listing << listingTitle(r.now, r.endDate) << QStringLiteral(" ")
                << QStringLiteral("UPC Number  Item Number   Description") + QString(44, QLatin1Char(' ')) +
                       QStringLiteral("On Hand")
                << QStringLiteral(" ");

    say("Writing DID Record ....");
    const auto distributor =
        main.first(QStringLiteral("SELECT PM_ID, D_Name, D_Addr1, D_Addr2, D_City, D_State, D_Zip, "
                                  "D_Lcontact, D_Fcontact, D_Phone, D_Fax FROM Distributor"));
    if (!distributor)
        throw Error(err::NoCurrentRecord, QStringLiteral("The distributor's record is missing."));
    out.file << didRecord(*distributor, r);

    say("Writing UIR Records ....");
    // A reference into the result, so what the writers add up is returned without a copy at the
    // end.
    PmTotals& totals = result.totals;
    writeUirRecords(main, totals, out);

    say("Writing ROI/PCH Records ....");
    writeRoiRecords(main, Record::textField(distributor->value(QStringLiteral("D_State")), 2), totals, out);

    say("Writing TTL Record ....");
    Record ttl(QStringLiteral("TTL record"));
    // The UIR count is taken from the request, while the ROI and PCH counts and the quantity were
    // gathered by the steps above.
    ttl.raw(QStringLiteral("TTL"))
        .text(distributor->value(QStringLiteral("PM_ID")), 8)
        .raw(ymd(r.endDate))
        .zeros(r.itemRecords, 8, "UIR count")
        .zeros(totals.roi, 8, "ROI count")
        .zeros(totals.pch, 9, "PCH count")
        .amount(totals.quantity, 12, "total quantity");
    // Four fixed zero amounts of ten columns each close the record, bringing it to 96 columns.
    for (int i = 0; i < 4; ++i)
        ttl.raw(QStringLiteral("0000000.00"));
    out.file << ttl.str();

    writeFileAndListing(result.fileName, out.file, result.listingName, out.listing, r.dataFolder);
    return result;
}

} // namespace kx::manufacturers
