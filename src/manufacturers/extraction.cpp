/*
 * Fills the PM work tables from the week's sold lines, the customers and the items, in one
 * transaction that fillWorkTables runs. Sold lines go first into PMItemTracking, where unit lines
 * may be turned into packs, and from there into PMExtractTable, split by deal and given a SKU.
 * Outlets and the second item pass read PMExtractTable, so they must come after it. Item records
 * are collected in memory under their SKU and then inserted together. SQL and C++ build that SKU
 * separately, and both must give the same digits or sold and stocked items no longer meet.
 */
#include "manufacturers/extraction.h"

#include "common/money.h"
#include "common/text.h"
#include "manufacturers/manufacturers_data.h"
#include "manufacturers/sku.h"
#include "platform/convert.h"
#include "db/db.h"
#include "db/row_refusal.h"
#include "db/row_values.h"

#include <QHash>

namespace kx::manufacturers
{

namespace
{

// Dates are bound as ISO text, whose alphabetical order is also date order, so the range
// conditions of the queries hold. An invalid date would give an empty string.
QString iso(const QDate& d)
{
    return d.toString(Qt::ISODate);
}

// The one promotion row an item is reported with: the first by its text, so an item with two rows
// gives one line and one record, never two.
const QString kPromotionOfItem = QStringLiteral(
    "(SELECT Item_Number, MIN(Promotion) AS Promotion FROM Inventory_Promotion GROUP BY Item_Number)");

// The 12-digit SKU in SQL, as skuNumber() writes it: each number zero-padded to six digits (a longer one
// whole).
QString padSix(const QString& column)
{
    // The cast comes first because length and padding work on text. For 42 the padded text is
    // '00000042', and cutting from position 3 leaves '000042'; a number of seven digits takes the
    // first branch and makes the SKU longer than twelve.
    const QString text = QStringLiteral("CAST(%1 AS VARCHAR(12))").arg(column);
    return QStringLiteral("CASE WHEN LENGTH(%1) >= 6 THEN %1 ELSE SUBSTR('000000' || %1, LENGTH(%1) + 1) END")
        .arg(text);
}

// The asterisk is an ordinary character of the size, not a wildcard: "Shipper*" matches and
// "SHIPPER" does not. extractLines makes the same test in SQL, and the two must agree or a
// shipper's lines and its item record get different SKUs.
bool isShipperSize(const QVariant& size)
{
    return common::trimBlanks(value::toText(size)).toUpper() == QLatin1String("SHIPPER*");
}

// What an item record takes from the item.
struct ItemFacts {
    // Kept as the database gives it, because the INFOMETRICS record writes it unconverted.
    QVariant upc;
    // The UPC rules below test this for emptiness, so a reference of blanks has to count as not
    // set.
    QString cigUpcRef;        // trimmed
    QString description;      // Item_Desc
    QString plainDescription; // the item's Description, as the status names it
    QVariant cigSticks;
    QVariant pack;
    QVariant size;
    double unitOunces = 0;
    QVariant priceClass;
    QVariant msaCategory;
    QString project; // trimmed, upper case
    int promoCode = 0;
};

// A true second argument means AltDesc is ignored, whatever the reason: one caller passes it for
// either of two request flags, the INFOMETRICS records pass it always. The row must hold every
// column read here.
ItemFacts factsOf(const db::Row& r, bool altItemNumbers)
{
    ItemFacts f;
    f.upc = r.value(QStringLiteral("Upc_Number"));
    f.cigUpcRef = common::trimBlanks(value::toText(r.value(QStringLiteral("Cig_Upc_Ref"))));
    const QString alt = value::toText(r.value(QStringLiteral("AltDesc")));
    // Blanks are trimmed only to test AltDesc. A usable one is taken with its blanks, and an empty
    // one falls back to Description.
    f.description = !altItemNumbers && !common::trimBlanks(alt).isEmpty()
                        ? alt
                        : value::toText(r.value(QStringLiteral("Description")));
    f.plainDescription = value::toText(r.value(QStringLiteral("Description")));
    f.cigSticks = r.value(QStringLiteral("Cig_Sticks"));
    f.pack = r.value(QStringLiteral("Pack"));
    f.size = r.value(QStringLiteral("Size"));
    f.unitOunces = rowValue::number(r, QStringLiteral("UnitOunces"));
    f.priceClass = r.value(QStringLiteral("Price_Class"));
    f.msaCategory = r.value(QStringLiteral("MSA_Category_Code"));
    // Normalised so that msaCategoryOf can compare with "PM" directly. The SQL conditions work on
    // the stored column and do not benefit from this.
    f.project = common::trimBlanks(value::toText(r.value(QStringLiteral("Project_Identifier")))).toUpper();
    f.promoCode = rowValue::whole(r, QStringLiteral("Cig_Promo_Code"));
    return f;
}

// The item pointer is borrowed from the hash of facts in fillItemRecords. That hash must outlive
// the records and must not be changed while they exist, since an insertion can move its entries.
struct ItemRecord {
    QString sku;
    QString upc;
    double inventory = 0;
    QString promoCode;
    QString promoDescription;
    const ItemFacts* item = nullptr;
    // For a component this is the number of the deal, not of the component, so a failed insert
    // names the item whose row was being worked on.
    qint64 source = 0; // the item of the row the record came from
};

// Records in the order they were added, with a hash from SKU to position for the duplicate test.
// The order matters: the rows inserted later are matched to these records by position.
class ItemRecords
{
public:
    bool has(const QString& sku) const { return m_index.contains(sku); }
    // Call only after has() said yes. An unknown SKU would look up as position 0, which is the
    // first record. The reference lasts until the next add(), which may move the vector.
    ItemRecord& at(const QString& sku) { return m_records[static_cast<std::size_t>(m_index.value(sku))]; }
    // Does not look for an existing SKU; the callers test has() first and decide whether a repeat
    // is added up or dropped.
    void add(ItemRecord r)
    {
        // The position is the size before the append, and the SKU is read before the record is
        // moved away, so this line must stay ahead of the next.
        m_index.insert(r.sku, static_cast<int>(m_records.size()));
        m_records.push_back(std::move(r));
    }
    const std::vector<ItemRecord>& all() const { return m_records; }

private:
    std::vector<ItemRecord> m_records;
    QHash<QString, int> m_index;
};

// A stick count longer than four characters does not fit the field and is written as zeros rather
// than cut: 12000 gives "0000". The ZeroPadded choice in fillItemRecords goes past this length
// test.
QString sticksOf(const ItemFacts& f)
{
    return value::toText(f.cigSticks).size() > 4 ? QStringLiteral("0000")
                                                 : common::zeroPadLeft(f.cigSticks, 4);
}

// The fixed code replaces the category only when the choices ask for it and the item's project is
// PM. Any other item keeps its own category, also under that choice.
QString msaCategoryOf(const ItemFacts& f, ExtractionChoices::Category rule)
{
    return rule == ExtractionChoices::Category::CigarettesFixed && f.project == QLatin1String("PM")
               ? QStringLiteral("003231")
               : value::toText(f.msaCategory);
}

// The reference UPC when it is set and a number; "0" when set and not a number; the item's own otherwise.
QString stockUpc(const ItemFacts& f)
{
    // The four UPC rules differ in what a reference that is no number does. For a reference "ABC",
    // this one and chosenUpc give "0", soldUpc gives the item's own UPC, and dealContentUpc gives
    // "ABC". With no reference, all four start from the item's own.
    if (f.cigUpcRef.isEmpty()) return value::toText(f.upc);
    return value::isNumeric(f.cigUpcRef) ? f.cigUpcRef : QStringLiteral("0");
}

// Used for items that are sold but have no stock record yet: an unusable reference falls back to
// the item's own UPC instead of becoming "0".
QString soldUpc(const ItemFacts& f)
{
    return !f.cigUpcRef.isEmpty() && value::isNumeric(f.cigUpcRef) ? f.cigUpcRef : value::toText(f.upc);
}

// Used for the components of a deal in the combined run. The reference is not tested for being a
// number, so it is reported as it stands.
QString dealContentUpc(const ItemFacts& f)
{
    return f.cigUpcRef.isEmpty() ? value::toText(f.upc) : f.cigUpcRef;
}

// Item_Number is the key of the facts hash, and the rest are the columns factsOf reads. A field
// added there belongs here too, and in the item query of fillNacsItemRecords, which spells out its
// own list.
const QString kFactFields = QStringLiteral("Item_Number, Upc_Number, Cig_Upc_Ref, Description, AltDesc, "
                                           "Cig_Sticks, Pack, Size, UnitOunces, Price_Class, "
                                           "MSA_Category_Code, Project_Identifier, Cig_Promo_Code");

// Step 9: lines sold in single units (of items other than cigarettes, or all of them), in the item's
// selling unit. A pack of 0 has no unit to turn the line into: the line stays as sold, or (ZeroAndList)
// becomes 0 at the price 0 and is listed for the summary.
std::vector<NoPackLine> unitLinesToPacks(db::Database& main, ExtractionChoices::UnitLines which,
                                         ExtractionChoices::NoPack noPack)
{
    std::vector<NoPackLine> noPackLines;
    if (which == ExtractionChoices::UnitLines::None) return noPackLines;
    // The null test is needed because NULL <> 'PM' is not true in SQL, so items without a project
    // would otherwise drop out. Lines stored without a delivery code do not match 'U' and stay as
    // they are.
    const auto lines = main.rows(
        QStringLiteral(
            "SELECT Line_ID, C_Number, Item_Number, Quantity_Shipped, Price, Pack FROM PMItemTracking "
            "WHERE Delivery_Code = 'U'") +
        (which == ExtractionChoices::UnitLines::NonCigarette
             ? QStringLiteral(" AND (Project_Identifier IS NULL OR Project_Identifier <> 'PM')")
             : QString()));
    // Sent a few hundred lines to a statement: a week holds thousands of unit lines.
    std::vector<QVariantList> packed;
    packed.reserve(lines.size());
    for (const db::Row& line : lines) {
        const double pack = rowValue::number(line, QStringLiteral("Pack"));
        const double quantity = rowValue::number(line, QStringLiteral("Quantity_Shipped"));
        // These zeros are what a line without a pack is written with when neither of the two
        // as-sold choices skips it below.
        double newQuantity = 0;
        double newPrice = 0;
        if (pack == 0) {
            // A skipped line never enters the update, so its quantity and price stay as stored.
            if (noPack == ExtractionChoices::NoPack::AsSold) continue;
            // The list gets the quantity as sold, also when the line itself is about to be set to
            // 0.
            noPackLines.push_back({static_cast<long>(rowValue::whole(line, QStringLiteral("C_Number"))),
                                   static_cast<long>(rowValue::whole(line, QStringLiteral("Item_Number"))),
                                   quantity});
            if (noPack == ExtractionChoices::NoPack::AsSoldAndList) continue;
        } else {
            const double price = rowValue::money(line, QStringLiteral("Price")).toDouble();
            // Thirty units at 0.50 with a pack of 10 become 3 packs at 5.00, the same value.
            // Quantity and price are rounded separately, so the value can shift a little: 7 units
            // at 1.00 with a pack of 12 become 0.58 at 12.00, which is 6.96.
            newQuantity = common::roundCents(quantity / pack);
            newPrice = common::roundCents(price * pack);
        }
        // The key comes first, then the new values in the order of the column list given to
        // updateMany.
        packed.push_back({line.value(QStringLiteral("Line_ID")), newQuantity, newPrice});
    }
    main.updateMany(QStringLiteral("PMItemTracking"), QStringLiteral("Line_ID"),
                    {QStringLiteral("Quantity_Shipped"), QStringLiteral("Price")}, packed);
    return noPackLines;
}

// Which projects a step takes: the three together, the choices' one program, or the request's.
enum class Projects { Three, ChoicesProgram, RequestProgram, ActiveNacs };

// An item of the NACS file: active, with a NACS code.
const QString kActiveNacs =
    QStringLiteral("COALESCE(i.I_Inactive, 0) = 0 AND TRIM(COALESCE(i.NACS, '')) <> ''");

// A combined run takes the three projects together even when the choices ask for the run's
// program. The result also decides in fillWorkTables whether pack and delivery code are copied.
Projects salesProjects(const ExtractionChoices& choices, const ExtractionRequest& r)
{
    if (choices.salesLines == ExtractionChoices::SalesLines::ActiveNacs) return Projects::ActiveNacs;
    if (choices.salesLines == ExtractionChoices::SalesLines::ProgramOnly) return Projects::ChoicesProgram;
    if (choices.salesLines == ExtractionChoices::SalesLines::ProgramOfRun && !r.combined)
        return Projects::RequestProgram;
    return Projects::Three;
}

// Has no case for active NACS items, because fillWorkTables sends that item query to
// fillNacsItemRecords before this is asked.
Projects stockProjects(const ExtractionChoices& choices, const ExtractionRequest& r)
{
    if (choices.itemQuery == ExtractionChoices::ItemQuery::ProgramOnly) return Projects::ChoicesProgram;
    if (choices.itemQuery == ExtractionChoices::ItemQuery::ProgramOfRun && !r.combined)
        return Projects::RequestProgram;
    return Projects::Three;
}

// The projects as a condition on the column, and its parameters.
QString projectsOf(Projects which, const QString& column)
{
    // A condition returned here must be bound with projectParams for the same value, as only two
    // of the cases contain :program. The active NACS condition ignores the column and refers to
    // the alias i, so the query around it must call Inventory i.
    switch (which) {
    case Projects::ChoicesProgram:
        // Blanks and case of the stored project are ignored here, which is why projectParams trims
        // and uppercases the choices' program. The request's program is compared exactly as
        // stored.
        return QStringLiteral("UPPER(TRIM(%1)) = :program").arg(column);
    case Projects::RequestProgram:
        return column + QStringLiteral(" = :program");
    case Projects::ActiveNacs:
        return kActiveNacs;
    case Projects::Three:
        break;
    }
    return column + QStringLiteral(" IN ('PM', 'US', 'OT')");
}

// Gives :program just for the two conditions that name it, and an empty list for the others.
db::Params projectParams(Projects which, const ExtractionChoices& choices, const ExtractionRequest& r)
{
    switch (which) {
    case Projects::ChoicesProgram:
        return {{QStringLiteral(":program"), choices.program.trimmed().toUpper()}};
    case Projects::RequestProgram:
        return {{QStringLiteral(":program"), r.program}};
    case Projects::ActiveNacs:
    case Projects::Three:
        break;
    }
    return {};
}

// Steps 11 to 14: the deals' totals and the reportable lines.
void extractLines(db::Database& main, ExtractionChoices::Deals deals, bool pmTrackingTables, bool promoOneStep,
                  const StatusText& say)
{
    say(QStringLiteral("Extracting Data (PMPromoTotal) ...."));
    // The total number of pieces in each deal, needed below to break the deal's price down to one
    // piece.
    main.execute(
        QStringLiteral("INSERT INTO PMPromoTotal (Item_Number, QuantityTotal) "
                       "SELECT Item_Number, SUM(Quantity) FROM Inventory_Components GROUP BY Item_Number"));
    say(QStringLiteral("Extracting Data (Update PMPromoTotal) ...."));
    // The total is a divisor later. A deal whose quantities add up to 0, or are all null, gets 1,
    // so its components carry the deal's full price.
    main.execute(QStringLiteral(
        "UPDATE PMPromoTotal SET QuantityTotal = 1 WHERE QuantityTotal = 0 OR QuantityTotal IS NULL"));

    // The inserts below share this column list, so each of their SELECTs must deliver these eight
    // values in this order.
    const QString into = QStringLiteral("INSERT INTO PMExtractTable (C_Number, Promo_Number, Item_Number, "
                                        "Quantity_Shipped, Invoice_Date, Price, Cig_Promo_Code, Promotion) ");
    // Promotion number, then item number: item 567 under deal 1234 gives 001234000567, and a plain
    // item 567 gives 000000000567. It is run after the inserts, since it numbers the whole table
    // at once.
    const QString sku =
        QStringLiteral("UPDATE PMExtractTable SET SKU_Number = %1 || %2")
            .arg(padSix(QStringLiteral("Promo_Number")), padSix(QStringLiteral("Item_Number")));
    // This path keeps the promotion numbers of the invoices, because fillWorkTables does not clear
    // them for this choice, and it ends before the lines are split by promotion code.
    if (deals == ExtractionChoices::Deals::AsSold) {
        // Every line as sold, in the order of the week's lines, with its promotion number.
        main.execute(into +
                     QStringLiteral("SELECT w.C_Number, w.Promo_Number, w.Item_Number, w.Quantity_Shipped, "
                                    "w.Invoice_Date, w.Price, w.Cig_Promo_Code, '' FROM PMItemTracking w "
                                    "INNER JOIN Inventory i ON i.Item_Number = w.Item_Number "
                                    "ORDER BY w.Line_ID"));
        main.execute(sku);
        return;
    }
    say(QStringLiteral("Extracting Data (PMExtractTable-NonPromo) ...."));
    // Lines of items with promotion code 0. The join to Inventory adds no column, but a line
    // without an item would not pass it.
    main.execute(into +
                 QStringLiteral("SELECT w.C_Number, 0, w.Item_Number, w.Quantity_Shipped, w.Invoice_Date, "
                                "w.Price, w.Cig_Promo_Code, '' FROM PMItemTracking w "
                                "INNER JOIN Inventory i ON i.Item_Number = w.Item_Number "
                                "WHERE w.Promo_Number = 0 AND w.Cig_Promo_Code = 0 ORDER BY w.Line_ID"));
    // A promotional item (and, below, a shipper reported whole) is its own deal.
    const auto wholeItems = [&](const QString& code, const QString& promoCode) {
        // The item number fills both the promotion and the item column, so item 1234 gets the SKU
        // 001234001234. The first argument selects the lines by code and the second is the
        // expression reported as their code. The left join keeps items that have no promotion row.
        main.execute(into +
                     QStringLiteral("SELECT w.C_Number, w.Item_Number, w.Item_Number, w.Quantity_Shipped, "
                                    "w.Invoice_Date, w.Price, %1, p.Promotion FROM PMItemTracking w "
                                    "INNER JOIN Inventory i ON i.Item_Number = w.Item_Number "
                                    "LEFT JOIN %2 p ON p.Item_Number = w.Item_Number "
                                    "WHERE w.Cig_Promo_Code = %3 AND w.Promo_Number = 0 ORDER BY w.Line_ID")
                         .arg(promoCode, kPromotionOfItem, code));
    };
    // Lines sold under a promotion number would come here; the numbers were cleared above.
    if (promoOneStep) say(QStringLiteral("Extracting Data (PMExtractTable-Promo1) ...."));
    say(QStringLiteral("Extracting Data (PMExtractTable-Promo2) ...."));
    // Code 2 marks an item that is its own deal; the code reported is read from Inventory.
    wholeItems(QStringLiteral("2"), QStringLiteral("i.Cig_Promo_Code"));

    say(QStringLiteral("Extracting Data (PMExtractTable-Promo3) ...."));
    const auto components = [&](const QString& which) {
        // One line per component, with the deal's price spread over its pieces. Two deals at 50.00
        // holding 6 and 4 pieces have a total of 10, so they give 12 and 8 pieces at 5.00,
        // together 100.00 as sold. The inner join on the components drops items that have none.
        main.execute(
            into +
            QStringLiteral(
                "SELECT w.C_Number, w.Item_Number, c.Component_Number, w.Quantity_Shipped * c.Quantity, "
                "w.Invoice_Date, w.Price / t.QuantityTotal, i.Cig_Promo_Code, p.Promotion "
                "FROM PMItemTracking w "
                "INNER JOIN Inventory_Components c ON c.Item_Number = w.Item_Number "
                "INNER JOIN Inventory i ON i.Item_Number = w.Item_Number "
                "INNER JOIN PMPromoTotal t ON t.Item_Number = w.Item_Number "
                "LEFT JOIN %1 p ON p.Item_Number = w.Item_Number %2 ORDER BY w.Line_ID, c.Component_ID")
                .arg(kPromotionOfItem, which));
    };
    if (deals == ExtractionChoices::Deals::ComponentsOfDeals) {
        // A plain or promotional item is reported as itself, also when it has components: one path.
        components(QStringLiteral("WHERE w.Cig_Promo_Code NOT IN (0, 2)"));
    } else if (pmTrackingTables) {
        // Deals sold as shippers are moved from code 3 to 4, in the work table only. This must
        // come before the next two steps: the first then splits the remaining deals, and the
        // second reports the shippers whole. Run later, the shippers would be split as well.
        main.execute(
            QStringLiteral("UPDATE PMItemTracking SET Cig_Promo_Code = 4 WHERE Cig_Promo_Code = 3 AND "
                           "Item_Number IN (SELECT Item_Number FROM Inventory WHERE UPPER(TRIM(Size)) = "
                           "'SHIPPER*')"));
        components(QStringLiteral("WHERE w.Cig_Promo_Code = 3"));
        // Here the code is taken from the work table, so a shipper is reported with 4, while
        // Inventory still holds 3.
        wholeItems(QStringLiteral("4"), QStringLiteral("w.Cig_Promo_Code"));
    } else {
        components(QString());
    }
    main.execute(sku);
}

// Writes one row per customer found in PMExtractTable, so it must run after the lines are
// extracted. A customer whose lines were not reportable gets no outlet.
void fillOutlets(db::Database& main, bool phone, const StatusText& say)
{
    say(QStringLiteral("Creating Customer Records ...."));
    // The Ch_ columns come from the customer's statement account, read from the same table through
    // a second alias. An account of 0 means none, and the left join then leaves those columns
    // null. The phone is inserted in the column list and the SELECT at the same place, and both
    // must change together.
    main.execute(
        QStringLiteral(
            "INSERT INTO PMRoiTable (C_Number, C_ClassOfTrade, C_Name, C_Address1, C_Address2, C_City, "
            "C_State, "
            "C_Zip, "
            "C_StatementAccount, Ch_Name, Ch_Address1, Ch_Address2, Ch_City, Ch_State, Ch_Zip%1) "
            "SELECT c.C_Number, c.C_ClassOfTrade, c.C_Name, c.C_Address, c.C_CoName, c.C_City, c.C_State, "
            "c.C_Zip, "
            "c.C_StatementAccount, s.C_Name, s.C_CoName, s.C_Address, s.C_City, s.C_State, s.C_Zip%2 FROM "
            "Customer "
            "c "
            "LEFT JOIN Customer s ON s.C_Number = c.C_StatementAccount AND c.C_StatementAccount <> 0 "
            "WHERE c.C_Number IN (SELECT C_Number FROM PMExtractTable) ORDER BY c.C_Number")
            .arg(phone ? QStringLiteral(", C_Phone") : QString(),
                 phone ? QStringLiteral(", c.C_Phone") : QString()));
}

// The warehouse's stock and the positive stock on the routes (r), summed into the run: the items'
// counted stock is left as it is.
const QString kStockWithRoutes =
    QStringLiteral("COALESCE(i.Inventory_Onhand, 0) + COALESCE(r.RouteStock, 0)");
// Grouped to one row per item before the join, so it cannot multiply the item rows. Negative route
// stock counts as nothing: 5, -3 and 2 give 7. The blank at the end is needed, as the queries put
// WHERE directly after this text, and the alias r is what kStockWithRoutes reads.
const QString kRouteStock = QStringLiteral(
    "LEFT JOIN (SELECT Item_Number, SUM(CASE WHEN OnHand > 0 THEN OnHand ELSE 0 END) AS RouteStock "
    "FROM Inventory_Salesman GROUP BY Item_Number) r ON r.Item_Number = i.Item_Number ");

// The item query's selection and stock: the combined run's (of the run's program and vendor), or the
// program's alone, without route stock.
QString itemQuery(const ExtractionChoices& choices, const ExtractionRequest& r)
{
    const bool programOnly = choices.itemQuery == ExtractionChoices::ItemQuery::ProgramOnly;
    QString stock = QStringLiteral("i.Inventory_Onhand");
    QString route;
    // The quarterly count takes precedence: route stock is not added to it, even when the request
    // asks for route stock.
    if (r.quarter) {
        stock = QStringLiteral("i.Inventory_Quarterly");
    } else if (r.routeStock && !programOnly) {
        // Expression and join go together, because the expression names a column of the join.
        stock = kStockWithRoutes;
        route = kRouteStock;
    }
    // Only items with stock above 0 come through; a null stock fails the test too. The left join
    // gives one row per component, so an item with three components appears three times, and
    // fillItemRecords has to cope with that. The component order fixes the order of a deal's
    // records.
    return QStringLiteral(
               "SELECT i.Item_Number, %1 AS Inv, c.Component_Number, c.Quantity, p.Promotion "
               "FROM Inventory i LEFT JOIN Inventory_Components c ON c.Item_Number = i.Item_Number "
               "LEFT JOIN %2 p ON p.Item_Number = i.Item_Number %3"
               "WHERE %4 AND %1 > 0 %5"
               "ORDER BY i.Item_Number, c.Component_ID")
        .arg(stock, kPromotionOfItem, route,
             projectsOf(stockProjects(choices, r), QStringLiteral("i.Project_Identifier")),
             choices.itemQuery == ExtractionChoices::ItemQuery::ProgramOfRun && r.vendor != 0
                 ? QStringLiteral("AND i.Primary_Vendor = :vendor ")
                 : QString());
}

db::Params stockParams(const ExtractionChoices& choices, const ExtractionRequest& r)
{
    db::Params params = projectParams(stockProjects(choices, r), choices, r);
    // The same condition as in itemQuery, so :vendor is bound exactly when the query names it.
    // Vendor 0 stands for all vendors.
    if (choices.itemQuery == ExtractionChoices::ItemQuery::ProgramOfRun && r.vendor != 0)
        params.emplace_back(QStringLiteral(":vendor"), static_cast<qlonglong>(r.vendor));
    return params;
}

// The manufacturer window's UPC: the reference when it is set, else the item's own; 0 when that is no
// number.
QString chosenUpc(const ItemFacts& f)
{
    const QString upc = f.cigUpcRef.isEmpty() ? common::trimBlanks(value::toText(f.upc)) : f.cigUpcRef;
    return value::isNumeric(upc) ? upc : QStringLiteral("0");
}

// Builds the records in memory, first from stock and then from sales, and inserts them at the end.
// A refused row ends the call with an ItemRecordError naming the item in hand; other errors pass
// through unchanged. Returns the number of records.
int fillItemRecords(db::Database& main, const ExtractionChoices& choices, const ExtractionRequest& request,
                    const StatusText& say)
{
    const bool combined = choices.itemRules == ExtractionChoices::ItemRules::Combined;
    say(QStringLiteral("Creating Inventory Records ...."));
    // All items, not just those in stock, because components and sold items are looked up here
    // too. The records point into this hash, so nothing may be inserted after this loop.
    QHash<qint64, ItemFacts> items;
    for (const db::Row& r : main.rows(QStringLiteral("SELECT %1 FROM Inventory").arg(kFactFields)))
        items.insert(rowValue::whole(r, QStringLiteral("Item_Number")),
                     factsOf(r, request.altItemNumbers || request.ignoreAltDesc));
    const auto itemText = [](qint64 number, const ItemFacts& f) {
        return QString::number(number) + QStringLiteral("  ") + f.plainDescription + QStringLiteral(" ...");
    };
    // The item of the row in hand, which a failure names.
    QString current;

    ItemRecords records;
    try {
        // First pass: the items in stock.
        for (const db::Row& r : main.rows(itemQuery(choices, request), stockParams(choices, request))) {
            const qint64 number = rowValue::whole(r, QStringLiteral("Item_Number"));
            current = QString::number(number);
            const auto found = items.constFind(number);
            if (found == items.constEnd()) continue;
            const ItemFacts& item = *found;
            say(QStringLiteral("UIR 1 Item: ") + itemText(number, item));
            const double stock = rowValue::number(r, QStringLiteral("Inv"));
            const QString promotion = value::toText(r.value(QStringLiteral("Promotion")));
            // The shipper rule belongs to the combined run. There a deal of this size is recorded
            // whole, while the other runs split it into components like any deal with code 3.
            const bool shipper = combined && isShipperSize(item.size);
            // A deal without components has nothing to report and is skipped, as is a component
            // that is not in Inventory.
            if (item.promoCode == 3 && !shipper) {
                // The deal's contents, each in the deal's stock times its quantity in the deal.
                if (r.isNull(QStringLiteral("Component_Number"))) continue;
                const qint64 componentNumber = rowValue::whole(r, QStringLiteral("Component_Number"));
                const auto component = items.constFind(componentNumber);
                if (component == items.constEnd()) continue;
                const QString sku = skuNumber(number, componentNumber);
                // Five deals in stock with 12 of the component each count as 60 of it.
                const double inDeal = stock * rowValue::number(r, QStringLiteral("Quantity"));
                // A component listed twice in one deal has one SKU, so its quantities are added:
                // 12 and 6 in five deals give 60 and then 90. The same component in another deal
                // has another SKU and a record of its own.
                if (records.has(sku)) {
                    records.at(sku).inventory += inDeal;
                    continue;
                }
                records.add({sku, combined ? dealContentUpc(*component) : chosenUpc(*component), inDeal,
                             QStringLiteral("Y"), promotion, &*component, number});
                continue;
            }
            // Code 3 gets this far only for a shipper of the combined run; other deals were
            // handled above.
            const bool ownDeal = item.promoCode == 2 || item.promoCode == 3;
            // The SKU has to match the one extractLines builds: the own number twice for a deal,
            // zeros in front for a plain item. Repeats are dropped and not added here, since each
            // repeated row carries the item's full stock again.
            const QString sku = skuNumber(ownDeal ? number : 0, number);
            // An item the query gives more than once (a plain item with components) has one record.
            if (records.has(sku)) continue;
            records.add({sku, combined ? stockUpc(item) : chosenUpc(item), stock,
                         ownDeal ? QStringLiteral("Y") : QString(), ownDeal ? promotion : QString(), &item,
                         number});
        }
        // Second pass: the items sold, in SKU order.
        if (choices.secondItemPass) {
            // Adds what was sold but has no record from the first pass, with an inventory of 0.
            // Promotion is part of the DISTINCT, so a SKU can come more than once; the has() test
            // keeps the first.
            for (const db::Row& r : main.rows(QStringLiteral(
                     "SELECT DISTINCT SKU_Number, Promo_Number, Item_Number, Promotion FROM PMExtractTable "
                     "ORDER BY SKU_Number"))) {
                const qint64 number = rowValue::whole(r, QStringLiteral("Item_Number"));
                current = QString::number(number);
                const auto found = items.constFind(number);
                if (found == items.constEnd()) continue;
                say(QStringLiteral("UIR 2 Item: ") + itemText(number, *found));
                const QString sku = value::toText(r.value(QStringLiteral("SKU_Number")));
                if (records.has(sku)) continue;
                // The promotion number of the extracted line decides here, not the item's own
                // code. A plain item gets a blank as its promo code, where the first pass leaves
                // the text empty.
                const bool deal = rowValue::whole(r, QStringLiteral("Promo_Number")) != 0;
                records.add({sku, combined ? soldUpc(*found) : chosenUpc(*found), 0,
                             deal ? QStringLiteral("Y") : QStringLiteral(" "),
                             common::trimBlanks(value::toText(r.value(QStringLiteral("Promotion")))), &*found,
                             number});
            }
        }
        // The steps from here on belong to no single item, so a failure must not name the last one
        // of the passes.
        current.clear();

        say(QStringLiteral("Update Class Description ...."));
        QHash<qint64, QString> classes;
        for (const db::Row& r :
             main.rows(QStringLiteral("SELECT Price_Class, Class_Desc FROM Price_Classes")))
            classes.insert(rowValue::whole(r, QStringLiteral("Price_Class")),
                           value::toText(r.value(QStringLiteral("Class_Desc"))).left(6));

        // Both kinds of row built below must follow this order and give all fifteen values.
        const QStringList fields{QStringLiteral("SKU_Number"),
                                 QStringLiteral("UPC_Number"),
                                 QStringLiteral("Item_Desc"),
                                 QStringLiteral("Sticks"),
                                 QStringLiteral("Cig_Sticks"),
                                 QStringLiteral("Pack"),
                                 QStringLiteral("Size"),
                                 QStringLiteral("UnitOunces"),
                                 QStringLiteral("Price_Class"),
                                 QStringLiteral("Price_ClassDesc"),
                                 QStringLiteral("Inventory"),
                                 QStringLiteral("Promo_Code"),
                                 QStringLiteral("Promo_Description"),
                                 QStringLiteral("Project_ID"),
                                 QStringLiteral("MSA_Category_Code")};
        std::vector<QVariantList> rows;
        rows.reserve(records.all().size());
        for (const ItemRecord& rec : records.all()) {
            const ItemFacts& f = *rec.item;
            // An item without a price class is not looked up at all. It gets a null description,
            // just like one whose class is not in the table.
            const auto cls =
                f.priceClass.isNull() ? classes.constEnd() : classes.constFind(rowValue::whole(f.priceClass));
            const QVariant classText = cls == classes.constEnd() ? QVariant() : QVariant(*cls);
            if (combined) {
                // The choice decides only whether a long stick count is passed to the padding or
                // replaced by zeros. The raw count next to it is left null unless it is to be
                // kept, and a missing count is then written as 0.
                const bool padded = choices.sticks == ExtractionChoices::Sticks::ZeroPadded;
                rows.push_back({rec.sku, rec.upc, f.description,
                                padded ? common::zeroPadLeft(f.cigSticks, 4) : sticksOf(f),
                                !choices.keepCigSticks ? QVariant()
                                : f.cigSticks.isNull() ? QVariant(0)
                                                       : f.cigSticks,
                                common::zeroPadLeft(f.pack, 4), f.size, f.unitOunces, f.priceClass, classText,
                                rec.inventory, rec.promoCode, rec.promoDescription, f.project,
                                msaCategoryOf(f, choices.category)});
                continue;
            }
            // Outside the combined run the item's MSA category takes the place of the class
            // description when it is set. The project and category columns themselves stay null.
            const QString category = value::toText(f.msaCategory);
            rows.push_back({rec.sku, rec.upc, f.description, common::zeroPadLeft(f.cigSticks, 4), 0,
                            common::zeroPadLeft(f.pack, 4), f.size, f.unitOunces, f.priceClass,
                            category.isEmpty() ? classText : QVariant(category), rec.inventory, rec.promoCode,
                            rec.promoDescription, QVariant(), QVariant()});
        }
        try {
            // The inserts have a transaction of their own inside the run's. It goes out of scope
            // before the handler below starts, so the single tries do not run within it.
            db::Transaction all(main);
            main.insertMany(QStringLiteral("PMUirTable"), fields, rows);
            all.commit();
        } catch (const Error& e) {
            // A failure that is no record's own ends the run, naming no item.
            if (!db::isRowRefusal(e)) throw;
            // The record that fails names its item: each is tried on its own until it shows.
            for (std::size_t i = 0; i < rows.size(); ++i) {
                // Rows and records were built in step, so the same index finds the item. It is set
                // before the insert, because the exception leaves the loop at once and the outer
                // handler reads it.
                current = QString::number(records.all()[i].source);
                db::Transaction one(main);
                main.insertMany(QStringLiteral("PMUirTable"), fields, {rows[i]});
                one.commit();
            }
            // Reached when the records go in one by one after all. The run still fails with the
            // error of the joint insert.
            throw;
        }
        return static_cast<int>(rows.size());
    } catch (const ItemRecordError&) {
        // An error that already names its item is passed on as it is and not wrapped a second
        // time.
        throw;
    } catch (const Error& e) {
        // Only a refused row is put down to an item. Other database errors keep their own type for
        // the caller.
        if (!db::isRowRefusal(e)) throw;
        throw ItemRecordError(current, e);
    }
}

// Units and dollars of one item's purchase lines.
struct NacsUnitsAndDollars {
    double units = 0;
    double dollars = 0;
};

// Sums of lines grouped by item and by the line's own values (`units` and `each`), so every line's
// dollars are rounded to cents as the line stands before they are added up: one query for all items.
QHash<qint64, NacsUnitsAndDollars> nacsSumsPerItem(db::Database& main, const QString& sql,
                                                   const db::Params& params)
{
    // The query must deliver Item_Number, Units, Each and Lines, where Lines counts the equal
    // purchase lines of a group.
    QHash<qint64, NacsUnitsAndDollars> out;
    for (const db::Row& r : main.rows(sql, params)) {
        const double units = rowValue::number(r, QStringLiteral("Units"));
        const double lines = rowValue::number(r, QStringLiteral("Lines"));
        // The first group of an item creates its sum at zero, and further groups with another
        // quantity or cost add to it.
        NacsUnitsAndDollars& sum = out[rowValue::whole(r, QStringLiteral("Item_Number"))];
        sum.units += units * lines;
        // Rounding comes before the multiplication: three lines of 4 units at 0.333 are 1.33 each
        // and 3.99 together, where rounding the sum would give 4.00.
        sum.dollars += lines * common::roundCents(rowValue::number(r, QStringLiteral("Each")) * units);
    }
    return out;
}

// A case or retail UPC as the item record keeps it: a number, 0 when it is none.
double nacsUpcNumber(const QVariant& v)
{
    const QString t = common::trimBlanks(value::toText(v));
    // A double holds whole numbers exactly up to about nine quadrillion, so a UPC of 14 digits
    // keeps all its digits.
    return value::isNumeric(t) ? value::toDouble(t) : 0.0;
}

// The INFOMETRICS item records: every active item with a NACS code, sold or not, its stock never below 0,
// with the week's purchase-order receipts and its open purchase-order lines.
int fillNacsItemRecords(db::Database& main, const ExtractionRequest& request, const QDate& start,
                        const StatusText& say)
{
    say(QStringLiteral("Creating Inventory Records ...."));
    // The upper bound is the day after the end date, and excluded, so receipts with a time on the
    // last day still count.
    const auto received = nacsSumsPerItem(
        main,
        QStringLiteral("SELECT Item_Number, Units_Received AS Units, PO_Unit_Cost AS Each, COUNT(*) AS Lines "
                       "FROM Receiving_Updated WHERE Units_Received > 0 AND Receiving_Code = 'P' "
                       "AND Date_Received >= :start AND Date_Received < :after "
                       "GROUP BY Item_Number, Units_Received, PO_Unit_Cost"),
        {{QStringLiteral(":start"), iso(start)},
         {QStringLiteral(":after"), iso(request.endDate.addDays(1))}});
    // Open orders have no date limit. The quantity ordered is multiplied by the pack to get units,
    // so 3 ordered of a pack of 10 are 30 units; a line without a pack counts as 0 units and 0
    // dollars.
    const auto onOrder = nacsSumsPerItem(
        main,
        QStringLiteral("SELECT Item_Number, COALESCE(Pack, 0) * Quantity_Ordered AS Units, Cost AS Each, "
                       "COUNT(*) AS Lines FROM PO_Detail WHERE Quantity_Ordered > 0 "
                       "GROUP BY Item_Number, Pack, Quantity_Ordered, Cost"),
        {});
    // A missing stock count becomes 0 here, and the query has no stock condition, so items without
    // stock are kept, unlike in itemQuery.
    const QString stock =
        request.routeStock ? kStockWithRoutes : QStringLiteral("COALESCE(i.Inventory_Onhand, 0)");
    const QString route = request.routeStock ? kRouteStock : QString();
    // Split at single blanks, so each piece of the text must end with exactly one. The 22 names
    // must stay in the order of the values pushed for each row below.
    const QStringList fields =
        QStringLiteral("SKU_Number Promo_Code Promo_Description UPC_Number CaseUPC RetailUPC Item_Desc Sticks "
                       "Cig_Sticks Pack Size UnitOunces Price_Class Inventory Project_ID MSA_Category_Code NACS "
                       "NACS_Unit Recd_Units Recd_Dollars OnOrder_Units OnOrder_Dollars")
            .split(QLatin1Char(' '));
    std::vector<QVariantList> rows;
    QString current;
    try {
        const QString items = QStringLiteral(
            "SELECT i.Item_Number, i.Upc_Number, i.Cig_Upc_Ref, i.Description, i.AltDesc, i.Cig_Sticks, "
            "i.Pack, "
            "i.Size, i.UnitOunces, i.Price_Class, i.MSA_Category_Code, i.Project_Identifier, "
            "i.Cig_Promo_Code, "
            "i.CaseUPC, i.RetailUPC, i.NACS, i.NACS_Unit, %1 AS Inv FROM Inventory i %2WHERE %3 "
            "ORDER BY i.Item_Number");
        for (const db::Row& r : main.rows(items.arg(stock, route, kActiveNacs))) {
            const qint64 number = rowValue::whole(r, QStringLiteral("Item_Number"));
            current = QString::number(number);
            // The description fields are thus taken from Description alone.
            const ItemFacts f = factsOf(r, true);
            say(QStringLiteral("PD 1 Item: ") + current + QStringLiteral("  ") + f.plainDescription +
                QStringLiteral(" ..."));
            // An item without receipts or open orders gets sums of zero from the lookup; nothing
            // is added to the hash.
            const NacsUnitsAndDollars in = received.value(number);
            const NacsUnitsAndDollars open = onOrder.value(number);
            const double inv = rowValue::number(r, QStringLiteral("Inv"));
            const QVariant unit = r.value(QStringLiteral("NACS_Unit"));
            // Each item is recorded as a plain one, with zeros in front of its number, even when
            // it is a deal. Its promo code is written as the number itself, not as the "Y" of the
            // other item records.
            rows.push_back({skuNumber(0, number),
                            QString::number(f.promoCode),
                            QString(),
                            f.upc,
                            nacsUpcNumber(r.value(QStringLiteral("CaseUPC"))),
                            nacsUpcNumber(r.value(QStringLiteral("RetailUPC"))),
                            f.plainDescription,
                            sticksOf(f),
                            f.cigSticks,
                            common::zeroPadLeft(f.pack, 4),
                            f.size,
                            f.unitOunces,
                            f.priceClass,
                            inv < 0 ? 0.0 : inv,
                            r.value(QStringLiteral("Project_Identifier")),
                            f.msaCategory,
                            common::trimBlanks(value::toText(r.value(QStringLiteral("NACS")))),
                            unit.isNull() ? QVariant(QString()) : unit,
                            in.units,
                            in.dollars,
                            open.units,
                            open.dollars});
        }
        // The rows go in together, so a refused one is reported without an item number.
        current.clear();
        main.insertMany(QStringLiteral("PMUirTable"), fields, rows);
    } catch (const Error& e) {
        if (!db::isRowRefusal(e)) throw;
        throw ItemRecordError(current, e);
    }
    return static_cast<int>(rows.size());
}

} // namespace

// The work tables are shared and each run empties them. fillWorkTables does not take this lock
// itself, so the caller has to hold the returned one while it fills and reads the tables.
db::RecordLock holdWorkTables(db::Database& main)
{
    return main.lockRecord(QStringLiteral("PMExtractTable"), QStringLiteral("manufacturer files"));
}

// Matches the status without regard to blanks and case, so "nr " counts; a customer without a
// status does not match. The list comes in customer number order and has no effect on the
// extraction.
std::vector<std::pair<long, QString>> nonReportedCustomers(db::Database& main)
{
    std::vector<std::pair<long, QString>> out;
    for (const db::Row& r : main.rows(QStringLiteral("SELECT C_Number, C_Name FROM Customer "
                                                     "WHERE UPPER(TRIM(C_Status)) = 'NR' ORDER BY C_Number")))
        out.emplace_back(rowValue::whole(r, QStringLiteral("C_Number")),
                         value::toText(r.value(QStringLiteral("C_Name"))));
    return out;
}

// Runs the steps in their required order and returns the counts. An exception leaves before the
// commit, so a failed run does not confirm its clearing or its partial rows.
ExtractionResult fillWorkTables(db::Database& main, const ExtractionChoices& choices,
                                const ExtractionRequest& request, const StatusText& status)
{
    // Captured by reference in the lambda below, so it remembers across calls that the phase was
    // already announced.
    bool extractingShown = false;
    // Every step reports through this filter, which recognises messages by how they begin.
    // Rewording a status text elsewhere can therefore make it appear in the plain status, or
    // vanish from it. The callback may be empty.
    const StatusText say = [&](const QString& text) {
        if (!status) return;
        if (!choices.detailedStatus) {
            // The plain status names the phases only: one "Extracting Data ...." for all the lines' steps.
            if (text.startsWith(QLatin1String("Extracting Data"))) {
                if (!extractingShown) status(QStringLiteral("Extracting Data ...."));
                extractingShown = true;
                return;
            }
            if (text.startsWith(QLatin1String("UIR ")) || text.startsWith(QLatin1String("Update Class")))
                return;
        }
        status(text);
    };
    ExtractionResult result;
    // With the seven-day choice the start is worked out from the end date, and the request's own
    // start date is not used.
    const QDate start = choices.week == ExtractionChoices::Week::EndingSevenDays ? weekStart(request.endDate)
                                                                                 : request.startDate;
    db::Transaction tx(main);
    say(QStringLiteral("Clearing Previous Data ...."));
    // Must come first: the steps only add rows, so anything left from an earlier run would be
    // counted again.
    for (const QString& table : workTables())
        main.execute(QStringLiteral("DELETE FROM ") + table);

    say(QStringLiteral("Extracting Data (PMItemTracking) ...."));
    const Projects sold = salesProjects(choices, request);
    // A single program's lines of the RAZEZEZU run come without pack and delivery code, so none is
    // turned into packs.
    const bool withPack = sold != Projects::RequestProgram;
    db::Params params = projectParams(sold, choices, request);
    params.emplace_back(QStringLiteral(":start"), iso(start));
    // The day after the end date, used with "less than", so lines with a time on the last day are
    // included.
    params.emplace_back(QStringLiteral(":after"), iso(request.endDate.addDays(1)));
    // Every line of the week counts, also one equal in every field to a line of another invoice.
    main.execute(
        QStringLiteral("INSERT INTO PMItemTracking (C_Number, Promo_Number, Item_Number, Quantity_Shipped, "
                       "Invoice_Date, Price, Project_Identifier, Cig_Promo_Code, Pack, Delivery_Code) "
                       "SELECT t.C_Number, COALESCE(t.Promo_Number, 0), t.Item_Number, t.Quantity_Shipped, "
                       "t.Invoice_Date, t.Price, i.Project_Identifier, COALESCE(i.Cig_Promo_Code, 0), "
                       "%1 FROM Item_Tracking t "
                       "INNER JOIN Inventory i ON i.Item_Number = t.Item_Number "
                       "WHERE t.Invoice_Date >= :start AND t.Invoice_Date < :after "
                       "AND %2 ORDER BY t.Tracking_ID")
            .arg(withPack ? QStringLiteral("i.Pack, t.Delivery_Code") : QStringLiteral("NULL, NULL"),
                 projectsOf(sold, QStringLiteral("i.Project_Identifier"))),
        params);
    // Has to stand between filling PMItemTracking and extracting from it, since extractLines
    // copies the quantities and prices as it finds them.
    result.noPackLines = unitLinesToPacks(main, choices.unitLines, choices.noPack);
    // From here on a line is split by its item's promotion code alone (unless reported as sold).
    if (choices.deals != ExtractionChoices::Deals::AsSold)
        main.execute(QStringLiteral("UPDATE PMItemTracking SET Promo_Number = 0"));
    extractLines(main, choices.deals, request.pmTrackingTables, choices.promoOneStep, say);

    result.reportableLines = main.scalar(QStringLiteral("SELECT COUNT(*) FROM PMExtractTable")).toInt();
    // When the choices stop on an empty week, outlets and item records stay at 0 and the cleared
    // tables are still committed.
    if (result.reportableLines > 0 || !choices.stopWhenEmpty) {
        fillOutlets(main, choices.outletPhone, say);
        result.outlets = main.scalar(QStringLiteral("SELECT COUNT(*) FROM PMRoiTable")).toInt();
        // Both ways fill PMUirTable. The active NACS choice takes the listed items whether sold or
        // not, while the other starts from stock and may add the sold ones.
        result.itemRecords = choices.itemQuery == ExtractionChoices::ItemQuery::ActiveNacs
                                 ? fillNacsItemRecords(main, request, start, say)
                                 : fillItemRecords(main, choices, request, say);
    }
    tx.commit();
    return result;
}

} // namespace kx::manufacturers
