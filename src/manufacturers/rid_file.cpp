/*
 * Builds one weekly fixed-width file from the filled work tables, with a RidVariant row settling
 * each point on which the files differ. The record functions turn one database row each into a
 * line through Line, which keeps every field to its columns. writeRidFile gathers those lines in
 * memory, in file order, and adds up counts and sums on the way because the closing DCR record
 * needs them finished. The disk is touched only at the end, so an error in a record leaves the
 * week's earlier file as it was.
 */
#include "manufacturers/rid_file.h"

#include "common/money.h"
#include "common/text.h"
#include "manufacturers/manufacturer_fields.h"
#include "manufacturers/manufacturer_run.h"
#include "platform/convert.h"
#include "db/db.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/format.h"
#include "db/row_values.h"

#include <QHash>
#include <cmath>

namespace kx::manufacturers
{

namespace
{

using V = RidVariant;

// Codes are compared and tested for emptiness in this trimmed form, so blanks around a stored
// value do not change the choice made from it.
QString textOf(const QVariant& v)
{
    return common::trimBlanks(value::toText(v));
}

// One record, field by field, every field exactly its width: a value that does not fit fails the file,
// naming the file, the record and the field, since a longer field would move every field after it.
class Line
{
public:
    Line(const QString& file, QString record) : m_file(file), m_record(std::move(record)) {}

    // Appends without any width check, so the caller must pass a text that already fills its
    // columns exactly.
    Line& raw(const QString& text)
    {
        m_text += text;
        return *this;
    }
    Line& blanks(int n) { return raw(QString(n, QLatin1Char(' '))); }
    // Left-aligned. Padding comes before the check, so a short value is filled up to the width and
    // only a longer one fails.
    Line& text(const QVariant& v, int width, const QString& field)
    {
        return fitted(common::padRight(oneLineValue(v), width), width, field);
    }
    // Cut to the width first: the names whose end the manufacturers do without.
    Line& cutText(const QVariant& v, int width, const QString& field)
    {
        return text(textOf(v).left(width), width, field);
    }
    // Right-aligned with blanks in front: "100" in five columns becomes "  100".
    Line& right(const QVariant& v, int width, const QString& field)
    {
        return fitted(common::padLeft(oneLineValue(v), width), width, field);
    }
    Line& number(const QVariant& v, int width, const QString& field)
    {
        // An error from the padding itself would not name the record, so it is caught and raised
        // again through tooWide(). An error from fitted() takes the same way and then shows the
        // value as stored. For a value that fits, 42 in eight columns gives "00000042".
        try {
            return fitted(common::zeroPadLeft(oneLineValue(v), width), width, field);
        } catch (const Error&) {
            tooWide(field, textOf(v), width); // a negative number without room for its sign
        }
    }
    // Rounded to cents, in hundredths, without a point.
    Line& hundredths(double v, int width, const QString& field)
    {
        // Rounded again after the multiplication, because 1.15 * 100.0 comes out just below 115 in
        // binary and a plain cast would give 114. An amount of 12.5 in six columns becomes
        // "001250".
        const auto cents = static_cast<qlonglong>(std::llround(common::roundCents(v) * 100.0));
        try {
            return fitted(common::zeroPadLeft(cents, width), width, field);
        } catch (const Error&) {
            // The message shows the amount, not the cents: 10000 in six columns needs seven digits
            // (1000000) and is reported as 10000.00.
            tooWide(field, value::formatNumber(v, QStringLiteral("0.00")), width);
        }
    }
    // Nine columns hold a ZIP+4 only without its dash: "12345-6789" becomes "123456789".
    Line& zip(const QVariant& v, const QString& field) { return text(common::removeFirstDash(v), 9, field); }
    // The distributor's ZIP keeps its dash when it fits its nine columns; a ZIP+4 typed with its dash
    // gives its digits alone rather than stopping every file.
    Line& zipWithDash(const QVariant& v, const QString& field)
    {
        // "12345-6789" has ten characters and goes through zip(); a value of nine or fewer is
        // written as typed, dash included.
        return textOf(v).size() <= 9 ? text(v, 9, field) : zip(v, field);
    }
    // A telephone number in its ten columns: its digits alone when the typed form is longer.
    Line& phone(const QVariant& v, const QString& field)
    {
        // When fittedPhone() finds no ten-column form, the typed text goes on to text(), which
        // takes it if it is short enough and otherwise fails with the number as the user knows it.
        const QString typed = textOf(v);
        return text(common::fittedPhone(typed, 10, false).value_or(typed), 10, field);
    }
    const QString& str() const { return m_text; }

private:
    // Refuses only what is too long. A field that is too short would pass and shift the rest of
    // the record, so callers pad before they come here.
    Line& fitted(const QString& field, int width, const QString& name)
    {
        if (field.size() > width) tooWide(name, common::trimBlanks(field), width);
        return raw(field);
    }
    // Never returns, which is what lets number() and hundredths() end in a catch block without a
    // return value.
    [[noreturn]] void tooWide(const QString& field, const QString& value, int width) const
    {
        throw Error(err::Overflow, QStringLiteral("%1, %2: %3 \"%4\" does not fit its %5 columns.")
                                       .arg(m_file, m_record, field, value)
                                       .arg(width));
    }

    // Held by reference: the caller's string must outlive the Line, so a temporary must not be
    // passed.
    const QString& m_file;
    QString m_record;
    QString m_text;
};

// Read once before the first record, then used for the MID record, for the DCR record and as the
// source of missing outlet states.
struct Distributor {
    db::Row row;
    QString id; // of the MID and DCR records
    QString state;
};

Distributor readDistributor(db::Database& main, const RidVariant& v)
{
    Distributor d;
    if (v.distributorId == V::DistributorId::SmnaSupplier) {
        // Case and surrounding blanks in Program_ID do not matter, and of several matching
        // programs the one with the lowest Program_Key supplies the ID.
        const auto program =
            main.first(QStringLiteral("SELECT ID_Number FROM Diskette_Programs "
                                      "WHERE UPPER(TRIM(Program_ID)) = 'SM' ORDER BY Program_Key"));
        if (!program)
            throw Error(
                err::NoCurrentRecord,
                QStringLiteral("The SMNA file needs the supplier ID of the manufacturer program \"SM\", "
                               "and there is no such program."));
        d.id = value::toText(program->value(QStringLiteral("ID_Number")));
    }
    const auto row =
        main.first(QStringLiteral("SELECT PM_ID, D_Name, D_Addr1, D_Addr2, D_City, D_State, D_Zip, "
                                  "D_Lcontact, D_Fcontact, D_Phone, D_Fax FROM Distributor"));
    if (!row) throw Error(err::NoCurrentRecord, QStringLiteral("The distributor's record is missing."));
    d.row = *row;
    // For the other choice the ID was already set from Diskette_Programs above and must not be
    // overwritten here.
    if (v.distributorId == V::DistributorId::PmId) d.id = value::toText(row->value(QStringLiteral("PM_ID")));
    d.state = textOf(row->value(QStringLiteral("D_State")));
    return d;
}

// 214 columns: 23 up to the date, 96 for name and addresses, 35 for city, state and ZIP, 40 for
// the contact and 20 for the two telephone numbers. The program code goes in unpadded, so it must
// be two characters long.
QString midRecord(const QString& file, const RidVariant& v, const Distributor& d, const QDate& end)
{
    const db::Row& r = d.row;
    Line l(file, QStringLiteral("MID record"));
    l.raw(QStringLiteral("MID"))
        .text(d.id, 8, "distributor ID")
        .raw(QLatin1String(v.program))
        .raw(QStringLiteral(" W"))
        .raw(ymd(end))
        .text(r.value(QStringLiteral("D_Name")), 32, "D_Name")
        .text(r.value(QStringLiteral("D_Addr1")), 32, "D_Addr1")
        .text(r.value(QStringLiteral("D_Addr2")), 32, "D_Addr2")
        .text(r.value(QStringLiteral("D_City")), 24, "D_City")
        .text(r.value(QStringLiteral("D_State")), 2, "D_State")
        .zipWithDash(r.value(QStringLiteral("D_Zip")), "D_Zip")
        .text(r.value(QStringLiteral("D_Lcontact")), 20, "D_Lcontact")
        .text(r.value(QStringLiteral("D_Fcontact")), 20, "D_Fcontact")
        .phone(r.value(QStringLiteral("D_Phone")), "D_Phone")
        .phone(r.value(QStringLiteral("D_Fax")), "D_Fax");
    return l.str();
}

// 132 columns, with the unit at 83-92 and the inventory in the last ten.
QString pidRecord(const QString& file, const RidVariant& v, const db::Row& u)
{
    const QString sku = textOf(u.value(QStringLiteral("SKU_Number")));
    Line l(file, QStringLiteral("PID record of SKU ") + sku);
    QVariant description = u.value(QStringLiteral("Item_Desc"));
    // Only the joined text is cut. A description of 30 characters and a promotion of 15 make 46
    // with the blank between them, and the last six are dropped. A plain Item_Desc longer than 40
    // fails the file instead.
    if (v.description == V::Description::WithPromotion) {
        const QString promotion = textOf(u.value(QStringLiteral("Promo_Description")));
        QString both = textOf(description);
        if (!promotion.isEmpty()) both += QLatin1Char(' ') + promotion;
        description = both.left(40);
    }
    // Holds the column's name rather than its value, so that a width error names the column really
    // used. Sticks of "0100" replaces Pack; "0000" and "0200" leave Pack in place.
    QString packField = QStringLiteral("Pack");
    if (v.pack == V::Pack::SticksOrPack) {
        const QString sticks = textOf(u.value(QStringLiteral("Sticks")));
        if (sticks != QLatin1String("0000") && sticks != QLatin1String("0200"))
            packField = QStringLiteral("Sticks");
    }
    const double ounces = rowValue::number(u, QStringLiteral("UnitOunces"));
    // The "00" before the SKU takes two of its 14 columns, so a SKU of 13 characters already
    // fails.
    l.raw(QStringLiteral("PID"))
        .number(u.value(QStringLiteral("UPC_Number")), 14, "UPC_Number")
        .text(QStringLiteral("00") + sku, 14, "SKU_Number")
        .text(description, 40, "Item_Desc")
        .text(u.value(packField), 4, packField)
        .raw(textOf(u.value(QStringLiteral("Promo_Code"))) == QLatin1String("Y") ? QStringLiteral("Y")
                                                                                 : QStringLiteral("N"));
    // Built in a Line of its own so that the finished digits can be tested: 1.2 ounces gives
    // "000120", while 0, or an amount that rounds to it, gives six blanks instead of zeros.
    Line ouncesField(file, QStringLiteral("PID record of SKU ") + sku);
    ouncesField.hundredths(ounces, 6, "UnitOunces");
    l.raw(ouncesField.str() == QLatin1String("000000") ? QString(6, QLatin1Char(' ')) : ouncesField.str());
    // Each case must add exactly ten columns. raw() does not pad, so "OUNCE" carries its five
    // blanks itself.
    switch (v.unit) {
    case V::Unit::Ounce:
        l.raw(ounces != 0 ? QStringLiteral("OUNCE     ") : QString(10, QLatin1Char(' ')));
        break;
    case V::Unit::Blanks:
        l.blanks(10);
        break;
    case V::Unit::Size:
        l.text(u.value(QStringLiteral("Size")), 10, "Size");
        break;
    }
    // The stock is written in hundredths like the money fields: 12 units become "0000001200".
    l.text(u.value(QStringLiteral("Price_ClassDesc")), 6, "Price_ClassDesc")
        .blanks(24)
        .hundredths(rowValue::number(u, QStringLiteral("Inventory")), 10, "Inventory");
    return l.str();
}

// Gives the bare code; the alignment to five columns, and the failure of a longer code, come from
// right() in ridRecord().
QString classOfTrade(const RidVariant& v, const QVariant& value)
{
    const QString code = textOf(value);
    switch (v.classOfTrade) {
    case V::ClassOfTrade::Blanks:
        return QString(5, QLatin1Char(' '));
    case V::ClassOfTrade::NumberElse100:
        // "12" is kept, while a code such as "RETAIL" is replaced by "100".
        return value::isNumeric(code) ? code : QStringLiteral("100");
    case V::ClassOfTrade::RightAligned:
        break;
    }
    return code;
}

// The week's sales of one outlet and SKU, sales and returns netted.
struct SkuWeek {
    QString sku;
    // Falls below zero when returns outweigh sales; the sign then needs a column of its own in the
    // ROP record.
    double quantity = 0;
    double dollars = 0;
};

// 294 columns: 155 for the outlet itself and 139 for the chain account, which is always filled in
// from one of the two sets of columns.
QString ridRecord(const QString& file, const RidVariant& v, const db::Row& o, const QString& distributorState)
{
    const qint64 number = rowValue::whole(o, QStringLiteral("C_Number"));
    Line l(file, QStringLiteral("RID record of customer ") + QString::number(number));
    const QVariant city = o.value(QStringLiteral("C_City")), state = o.value(QStringLiteral("C_State"));
    const qint64 account = rowValue::whole(o, QStringLiteral("C_StatementAccount"));
    // Account 0 means that the outlet has no statement account and stands as its own chain.
    const bool chainSet = account != 0;
    // A statement account that names no customer leaves its fields blank; its state, like any blank
    // state, is taken from its city or else is the distributor's.
    const QVariant chainCity = chainSet ? o.value(QStringLiteral("Ch_City")) : city;
    const QVariant chainState = chainSet ? o.value(QStringLiteral("Ch_State")) : state;
    CityState own{textOf(city), textOf(state)};
    CityState chain{textOf(chainCity), textOf(chainState)};
    // Both addresses go through the same rule, and the city written is the one it returns. The
    // other variants write city and state as stored.
    if (v.stateFromCity) {
        own = outletCityState(city, state, distributorState);
        chain = outletCityState(chainCity, chainState, distributorState);
    }
    // Positions 156 on: the chain account, or the outlet itself again.
    const QString of = chainSet ? QStringLiteral("Ch_") : QStringLiteral("C_");
    // The prefix selects the columns of the same PMRoiTable row and also the names shown in width
    // errors, so a failure points to the chain's or the outlet's own field.
    const QString name = of + QStringLiteral("Name"), address1 = of + QStringLiteral("Address1"),
                  address2 = of + QStringLiteral("Address2"), zip = of + QStringLiteral("Zip");
    // Customer 1234 without a statement account has "00001234" in all three number fields; with
    // account 900 the third holds "00000900".
    l.raw(QStringLiteral("RID"))
        .number(number, 8, QStringLiteral("C_Number"))
        .number(number, 8, QStringLiteral("C_Number"))
        .cutText(o.value(QStringLiteral("C_Name")), 32, QStringLiteral("C_Name"))
        .text(o.value(QStringLiteral("C_Address1")), 32, QStringLiteral("C_Address1"))
        .text(o.value(QStringLiteral("C_Address2")), 32, QStringLiteral("C_Address2"))
        .text(own.city, 24, QStringLiteral("C_City"))
        .text(own.state, 2, QStringLiteral("C_State"))
        .zip(o.value(QStringLiteral("C_Zip")), QStringLiteral("C_Zip"))
        .right(classOfTrade(v, o.value(QStringLiteral("C_ClassOfTrade"))), 5,
               QStringLiteral("C_ClassOfTrade"))
        .number(chainSet ? account : number, 8,
                chainSet ? QStringLiteral("C_StatementAccount") : QStringLiteral("C_Number"))
        .cutText(o.value(name), 32, name)
        .text(o.value(address1), 32, address1)
        .text(o.value(address2), 32, address2)
        .text(chain.city, 24, of + QStringLiteral("City"))
        .text(chain.state, 2, of + QStringLiteral("State"))
        .zip(o.value(zip), zip);
    return l.str();
}

// 54 columns. Dollars and quantity are both in hundredths: 12.34 becomes "0000001234" and 3 units
// become "000000300".
QString ropRecord(const QString& file, qint64 customer, const SkuWeek& g)
{
    Line l(file, QStringLiteral("ROP record of customer %1, SKU %2").arg(customer).arg(g.sku));
    l.raw(QStringLiteral("ROP"))
        .number(customer, 8, "C_Number")
        .number(customer, 8, "C_Number")
        .hundredths(g.dollars, 10, "dollars")
        .blanks(2)
        .text(QStringLiteral("00") + g.sku, 14, "SKU_Number")
        .hundredths(g.quantity, 9, "quantity");
    return l.str();
}

} // namespace

// The rows are filled by position, so they must follow the member order of RidVariant; the two
// flags at the end would swap without a compile error. The table is built once and lives until the
// program ends, so the reference stays valid.
const std::vector<RidVariant>& ridVariants()
{
    using W = RidWindow;
    static const std::vector<RidVariant> rows{
        // window, program, folder, distributor ID, description, pack, unit, class of trade,
        // state from the city, inventory total
        {W::Tracking, "AC", V::Folder::OutputElseData, V::DistributorId::PmId, V::Description::Item,
         V::Pack::Pack, V::Unit::Ounce, V::ClassOfTrade::Blanks, false, true},
        {W::Tracking, "US", V::Folder::OutputElseData, V::DistributorId::PmId, V::Description::WithPromotion,
         V::Pack::Pack, V::Unit::Blanks, V::ClassOfTrade::NumberElse100, true, true},
        {W::Tracking, "SM", V::Folder::OutputElseData, V::DistributorId::SmnaSupplier,
         V::Description::WithPromotion, V::Pack::SticksOrPack, V::Unit::Blanks,
         V::ClassOfTrade::NumberElse100, false, false},
        {W::Razezezu, "AC", V::Folder::Data, V::DistributorId::PmId, V::Description::Item, V::Pack::Pack,
         V::Unit::Size, V::ClassOfTrade::Blanks, false, false},
        {W::Razezezu, "US", V::Folder::Data, V::DistributorId::PmId, V::Description::Item, V::Pack::Pack,
         V::Unit::Blanks, V::ClassOfTrade::RightAligned, false, false},
        {W::RazezezuTob, "AC", V::Folder::Data, V::DistributorId::PmId, V::Description::Item, V::Pack::Pack,
         V::Unit::Size, V::ClassOfTrade::Blanks, false, false},
        {W::RazezezuTob, "US", V::Folder::Data, V::DistributorId::PmId, V::Description::Item, V::Pack::Pack,
         V::Unit::Blanks, V::ClassOfTrade::RightAligned, false, false},
    };
    return rows;
}

// Compared exactly, so "ac" finds nothing. The caller gets a copy of the row, or nullopt for a
// pair that is not in the table.
std::optional<RidVariant> ridVariant(RidWindow window, const QString& program)
{
    for (const RidVariant& v : ridVariants())
        if (v.window == window && program == QLatin1String(v.program)) return v;
    return std::nullopt;
}

// The window is not part of the name: two windows that write the same program and week to the same
// folder replace each other's file.
QString ridShortName(const QDate& endDate, const QString& program)
{
    return ymd(endDate) + QLatin1Char('.') + program;
}

RidResult writeRidFile(db::Database& main, const RidVariant& v, const RidRequest& r, const StatusText& status)
{
    // The status callback may be empty, and calling an empty one would throw.
    const auto say = [&](const char* text) {
        if (status) status(QString::fromLatin1(text));
    };
    RidResult result;
    result.shortFileName = ridShortName(r.endDate, QLatin1String(v.program));
    // The output folder counts only when the variant allows it and it is not empty; in every other
    // case the file goes to the data folder.
    const QString folder =
        v.folder == V::Folder::OutputElseData && !r.outputFolder.isEmpty() ? r.outputFolder : r.dataFolder;
    result.fileName = files::withSlash(folder) + result.shortFileName;
    // The Lines below keep a reference to this string, so result.shortFileName must not change
    // while records are being built.
    const QString& file = result.shortFileName;
    RidTotals& totals = result.totals;
    QStringList out;

    say("Writing MID Record ....");
    // Read before any other record, so a missing distributor or "SM" program ends the run at once.
    const Distributor distributor = readDistributor(main, v);
    out << midRecord(file, v, distributor, r.endDate);

    say("Writing PID Records ....");
    for (const db::Row& u : main.rows(QStringLiteral("SELECT * FROM PMUirTable ORDER BY UIR_ID"))) {
        out << pidRecord(file, v, u);
        // Stays 0 for the variants that do not add stock, though their PID records still show it.
        if (v.addsInventory) totals.inventory += rowValue::number(u, QStringLiteral("Inventory"));
    }

    say("Writing RID/ROP Records ....");
    // The week's sales once per file, per outlet, SKU and UPC, of the outlets and SKUs with a record.
    QHash<qint64, std::vector<SkuWeek>> groups;
    // The inner joins drop sales of customers or SKUs that have no RID or PID record. Five shipped
    // and one returned, each at 2.00, net to quantity 4 and dollars 8.00. As the UPC is a grouping
    // key, a SKU listed under two UPCs gives two groups.
    for (const db::Row& g : main.rows(QStringLiteral(
             "SELECT e.C_Number, e.SKU_Number, u.UPC_Number, SUM(e.Quantity_Shipped) AS Quantity, "
             "SUM(e.Price * e.Quantity_Shipped) AS Dollars "
             "FROM (PMExtractTable e INNER JOIN PMRoiTable r ON e.C_Number = r.C_Number) "
             "INNER JOIN PMUirTable u ON e.SKU_Number = u.SKU_Number "
             "GROUP BY e.C_Number, e.SKU_Number, u.UPC_Number "
             "ORDER BY e.C_Number, e.SKU_Number, u.UPC_Number"))) {
        // Appended in query order, which keeps each outlet's ROP records sorted by SKU and then
        // UPC.
        groups[rowValue::whole(g, QStringLiteral("C_Number"))].push_back(
            {textOf(g.value(QStringLiteral("SKU_Number"))), rowValue::number(g, QStringLiteral("Quantity")),
             rowValue::number(g, QStringLiteral("Dollars"))});
        // Counted per group, not per line written. The two agree because the join gives every
        // group an outlet below, provided PMRoiTable holds each customer once.
        ++totals.rop;
    }
    for (const db::Row& o : main.rows(QStringLiteral("SELECT * FROM PMRoiTable ORDER BY ROI_ID"))) {
        ++totals.rid;
        out << ridRecord(file, v, o, distributor.state);
        const qint64 customer = rowValue::whole(o, QStringLiteral("C_Number"));
        // An outlet without sales gets an empty list here, so its RID record stands alone.
        for (const SkuWeek& g : groups.value(customer)) {
            // Summed unrounded and rounded once in the DCR record: two groups of 1.004 show 1.00
            // each, but their total of 2.008 is written as 2.01.
            totals.quantity += g.quantity;
            totals.dollars += g.dollars;
            out << ropRecord(file, customer, g);
        }
    }

    say("Writing DCR Record ....");
    // 96 columns. Must follow both loops, whose totals it reports. The PID count is the one the
    // caller passed in, so it has to belong to the same filled tables.
    Line dcr(file, QStringLiteral("DCR record"));
    dcr.raw(QStringLiteral("DCR"))
        .text(distributor.id, 8, "distributor ID")
        .raw(ymd(r.endDate))
        .number(r.itemRecords, 8, "PID count")
        .number(totals.rid, 8, "RID count")
        .number(totals.rop, 9, "ROP count")
        .hundredths(totals.dollars, 12, "total dollars")
        .hundredths(totals.quantity, 12, "total quantity")
        .blanks(28);
    out << dcr.str();

    // Reached from the data folder, where the output folder lies unless a site set one elsewhere.
    files::writeLines(result.fileName, out, files::Access::Default, r.dataFolder);
    return result;
}

RidResult writeRidFile(db::Database& main, RidWindow window, const QString& program, const RidRequest& r,
                       const StatusText& status)
{
    // Looked up before anything is read, so an unknown pair fails without a query or a status
    // message.
    const auto v = ridVariant(window, program);
    if (!v)
        throw Error(err::InvalidArgument,
                    QStringLiteral("There is no %1 file for this window.").arg(program));
    return writeRidFile(main, *v, r, status);
}

// The inventory is a parameter of its own, so the total shown is the caller's choice and
// t.inventory is not read.
std::array<QString, 9> ridSummaryLines(int itemRecords, const RidTotals& t, double inventory)
{
    // Nine places, of which six are filled; the last three stay empty strings.
    std::array<QString, 9> lines;
    lines[0] = QStringLiteral("Total PID Records: ") + QString::number(itemRecords);
    lines[1] = QStringLiteral("Total RID Records: ") + QString::number(t.rid);
    lines[2] = QStringLiteral("Total ROP Records: ") + QString::number(t.rop);
    lines[3] = QStringLiteral("Total Units (Sales): ") + amountText(t.quantity);
    lines[4] = QStringLiteral("Total Dollars: ") + value::formatNumber(t.dollars, QStringLiteral("$0.00"));
    lines[5] = QStringLiteral("Total Inventory: ") + amountText(inventory);
    return lines;
}

} // namespace kx::manufacturers
