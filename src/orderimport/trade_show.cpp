/*
 * Keeps trade show entries in the main database and turns quantities typed against them into
 * pre-books for one customer. Entries are made from a checked offer and a list of chosen items,
 * and can then be edited cell by cell or deleted. For ordering, the entries of a show and vendor
 * are copied with their vendor and item descriptions into a work database, where the typed
 * quantities are kept beside them. Processing reads that copy and writes the pre-books to the main
 * database, so the copy has to be loaded first. A show or vendor number of 0 means no restriction
 * in the entry queries and the reports.
 */
#include "orderimport/trade_show.h"

#include "common/text.h"
#include "common/work_database.h"
#include "data/catalogue.h"
#include "data/report_library.h"
#include "items/item_pickers.h"
#include "orderimport/prebook_entry.h"
#include "platform/convert.h"
#include "platform/format.h"
#include "db/row_values.h"
#include "session/session.h"

namespace kx::orderimport
{

namespace rv = rowValue;

namespace
{

// The main and the work database both use this table name, with different columns; which one a
// statement reaches depends on the connection passed.
const QString kShowTable = QStringLiteral("Trade_Show");
const QString kShowKey = QStringLiteral("TradeShow_Entry_ID");

// The entry fields a show's copy carries, in the work table's order.
const QString kShowCopied = QStringLiteral(
    "T.TradeShow_Entry_ID, T.TradeShow_ID, T.TradeShow_Vendor, V.V_Description, T.TradeShow_Item_Number, "
    "I.Description, I.Sales_Category, I.Price_Class, T.TradeShow_Description, T.TradeShow_Price, "
    "T.TradeShow_Discount, T.TradeShow_ShipDate, T.TradeShow_Option, T.TradeShow_ItemGroup");
const QString kShowJoined =
    QStringLiteral("FROM (Trade_Show T LEFT JOIN Vendor V ON T.TradeShow_Vendor = "
                   "V.Primary_Vendor) LEFT JOIN Inventory I ON T.TradeShow_Item_Number = "
                   "I.Item_Number");

// Collects the conditions of a query together with the values bound to them, so the two cannot
// drift apart when a filter is left out.
struct ShowWhere {
    QStringList parts;
    db::Params params;
    // The condition has to contain the placeholder given as the name; the value is bound and does
    // not become part of the SQL text.
    void add(const QString& cond, const QString& name, const QVariant& v)
    {
        parts << cond;
        params.emplace_back(name, v);
    }
    // Starts with a space, so it can follow the FROM clause directly, and is empty without
    // conditions, which leaves a valid query over all rows.
    QString text() const
    {
        return parts.isEmpty() ? QString() : QStringLiteral(" WHERE ") + parts.join(QStringLiteral(" AND "));
    }
};

// With show 12 and vendor 0 the text is " WHERE T.TradeShow_ID = :show" with one value bound; with
// both 0 there is no WHERE at all.
ShowWhere showAndVendor(std::int32_t show, std::int32_t vendor)
{
    ShowWhere w;
    if (show != 0) w.add(QStringLiteral("T.TradeShow_ID = :show"), QStringLiteral(":show"), show);
    if (vendor != 0) w.add(QStringLiteral("T.TradeShow_Vendor = :vendor"), QStringLiteral(":vendor"), vendor);
    return w;
}

bool blankOrNumeric(const QString& text)
{
    return text.trimmed().isEmpty() || value::isNumeric(text.trimmed());
}

// Blank counts as 0. The text is expected to have passed blankOrNumeric, as verifyTradeShowOffer
// makes sure before it calls this.
double amountOf(const QString& text)
{
    return text.trimmed().isEmpty() ? 0.0 : value::toCurrency(text.trimmed()).toDouble();
}

} // namespace

// Describes the lasting table of the main database. Its entry ID is a counter, which is why
// addTradeShowItems inserts rows without one.
void addTradeShowTables(data::Catalogue& c)
{
    using data::textField;
    using data::typedField;
    using db::FieldType;
    // Built apart from the list below because its stamp has to be set after typedField has made
    // the field.
    db::FieldDef shipDate = typedField("TradeShow_ShipDate", FieldType::Date);
    shipDate.stamp = db::Stamp::Date;
    c.addOrComplete(db::TableDef{
        kShowTable,
        {typedField("TradeShow_Entry_ID", FieldType::Counter), typedField("TradeShow_ID", FieldType::Long, 0),
         typedField("TradeShow_Vendor", FieldType::Long, 0),
         typedField("TradeShow_Item_Number", FieldType::Long, 0), textField("TradeShow_Description", 50),
         typedField("TradeShow_Qty", FieldType::Double, 0),
         typedField("TradeShow_QtyBroken", FieldType::Double, 0),
         typedField("TradeShow_Price", FieldType::Currency, 0),
         typedField("TradeShow_Discount", FieldType::Currency, 0), shipDate,
         typedField("TradeShow_Option", FieldType::Long, 0), textField("TradeShow_ItemGroup", 10)},
        {data::indexOn("TradeShow_ID", "TradeShow_ID")}});
}

// The entry ID is a plain Long here, since it holds the key copied from the main table. Every
// field before Qty2 must stand in the order of kShowCopied, because loadTradeShowWork pairs
// columns and values by position. Qty2 is text, so that an entry such as "5U" can be kept as
// typed.
db::TableDef tradeShowWorkTable()
{
    using data::textField;
    using data::typedField;
    using db::FieldType;
    return db::TableDef{
        kShowTable,
        {typedField("TradeShow_Entry_ID", FieldType::Long), typedField("TradeShow_ID", FieldType::Long),
         typedField("TradeShow_Vendor", FieldType::Long), textField("V_Description", 50),
         typedField("TradeShow_Item_Number", FieldType::Long), textField("Description", 50),
         typedField("Sales_Category", FieldType::Long), typedField("Price_Class", FieldType::Long),
         textField("TradeShow_Description", 50), typedField("TradeShow_Price", FieldType::Currency),
         typedField("TradeShow_Discount", FieldType::Currency),
         typedField("TradeShow_ShipDate", FieldType::Date), typedField("TradeShow_Option", FieldType::Long),
         textField("TradeShow_ItemGroup", 10), textField("Qty2", 12)},
        {data::indexOn("TradeShow_Entry_ID", "TradeShow_Entry_ID")}};
}

// The table is created only when it is not there yet; one that exists keeps its rows until
// loadTradeShowWork replaces them. The caller owns the returned connection.
std::unique_ptr<db::Database> openTradeShowWork(Session& session)
{
    std::unique_ptr<db::Database> work = common::openWorkDatabase(session);
    if (!work->hasTable(kShowTable)) work->createTable(tradeShowWorkTable());
    return work;
}

// Each promotion ends in its number padded to six digits, as in "Spring Show: 000012", which is
// the part numberOfEntry reads back. Changing the padding or the order of the parts means changing
// both.
QStringList tradeShowEntries(db::Database& db, bool withAll)
{
    QStringList list{QStringLiteral("Select Promotion / Trade Show")};
    if (withAll) list << QStringLiteral("All Promotions / Trade Shows");
    for (const db::Row& r : db.rows(QStringLiteral("SELECT Promo_Number, Promo_Description FROM "
                                                   "Promotion_Definitions ORDER BY Promo_Description")))
        list << rv::text(r, QStringLiteral("Promo_Description")).trimmed() + QStringLiteral(": ") +
                    common::zeroPadLeft(r.value(QStringLiteral("Promo_Number")), 6);
    return list;
}

// "Spring Show: 000012" gives 12. The two heading entries end in letters, so the conversion fails
// and gives 0, which showAndVendor takes as no restriction.
std::int32_t numberOfEntry(const QString& entry)
{
    return entry.right(6).trimmed().toInt();
}

// Unlike the show list, the number comes first, padded to two digits: category 3 starts with "03 :
// ". The first entry has no number.
QStringList salesCategoryEntries(db::Database& db)
{
    QStringList list{QStringLiteral("All Sales Categories")};
    for (const db::Row& r : db.rows(QStringLiteral(
             "SELECT Sales_Category, Category_Desc FROM Sales_Categories ORDER BY Sales_Category")))
        list << common::zeroPadLeft(r.value(QStringLiteral("Sales_Category")), 2) + QStringLiteral(" : ") +
                    rv::text(r, QStringLiteral("Category_Desc")).trimmed();
    return list;
}

// Same form as the sales categories, but padded to three digits: class 7 starts with "007 : ".
QStringList priceClassEntries(db::Database& db)
{
    QStringList list{QStringLiteral("All Price Classes")};
    for (const db::Row& r :
         db.rows(QStringLiteral("SELECT Price_Class, Class_Desc FROM Price_Classes ORDER BY Price_Class")))
        list << common::zeroPadLeft(r.value(QStringLiteral("Price_Class")), 3) + QStringLiteral(" : ") +
                    rv::text(r, QStringLiteral("Class_Desc")).trimmed();
    return list;
}

// The order is tied to tradeShowOptionAt, which turns a position in this list into the stored
// option code.
QStringList tradeShowOptionEntries()
{
    return {QStringLiteral("N/A"), QStringLiteral("100: Discount is %"), QStringLiteral("200: Free Goods")};
}

// Position 0 and anything outside the list, such as -1 for no choice, give 0.
std::int32_t tradeShowOptionAt(int position)
{
    return position == 1 ? 100 : position == 2 ? 200 : 0;
}

// The discount is deliberately not given a money format here: under option 100 it is a percentage,
// so a dollar sign would mislead.
QString tradeShowCellText(const db::Row& r, const QString& field)
{
    if (field == QLatin1String("TradeShow_ShipDate"))
        return value::formatDate(rv::date(r, field), QStringLiteral("mm/dd/yyyy"));
    if (field == QLatin1String("TradeShow_Price"))
        return value::formatNumber(rv::number(r, field), QStringLiteral("$#,##0.00"));
    return rv::asText(r, field);
}

// The entry ID at the end of the sort settles the order of entries for the same item, so within
// one show and vendor addTradeShowItems meets the lowest ID first.
std::vector<db::Row> tradeShowTemplate(db::Database& db, std::int32_t show, std::int32_t vendor)
{
    const ShowWhere w = showAndVendor(show, vendor);
    return db.rows(QStringLiteral("SELECT ") + kShowCopied + QLatin1Char(' ') + kShowJoined + w.text() +
                       QStringLiteral(" ORDER BY T.TradeShow_ID, V.V_Description, T.TradeShow_Vendor, "
                                      "I.Description, T.TradeShow_Entry_ID"),
                   w.params);
}

// Writes one edited cell straight to the entry. The value is passed on as given, so checking its
// format is up to the caller.
void saveTradeShowCell(db::Database& db, const QVariant& entry, const QString& field, const QVariant& value)
{
    // These are the entry's own editable columns. Keys, the vendor, the item number and the joined
    // descriptions are refused before anything is written; the joined ones do not exist in the
    // main table.
    static const QStringList editable{
        QStringLiteral("TradeShow_Description"), QStringLiteral("TradeShow_Price"),
        QStringLiteral("TradeShow_Discount"),    QStringLiteral("TradeShow_ShipDate"),
        QStringLiteral("TradeShow_Option"),      QStringLiteral("TradeShow_ItemGroup")};
    if (!editable.contains(field)) throw Error(3027, QStringLiteral("Field is not updatable: ") + field);
    db.update(kShowTable, db::Row{{kShowKey, entry}}, db::Row{{field, value}});
}

// A copy already loaded into the work database keeps its row until the next load.
void deleteTradeShowEntry(db::Database& db, const QVariant& entry)
{
    db.remove(kShowTable, db::Row{{kShowKey, entry}});
}

// Class and category are always limited by a range: a chosen class 7 gives 7 to 7, while 0 gives 1
// to 999. Items with NULL in either column therefore do not appear, even with no filter chosen.
std::vector<db::Row> tradeShowItems(db::Database& db, const TradeShowItemFilter& f)
{
    ShowWhere w;
    w.add(QStringLiteral("Price_Class >= :c1"), QStringLiteral(":c1"), f.priceClass ? f.priceClass : 1);
    w.add(QStringLiteral("Price_Class <= :c2"), QStringLiteral(":c2"), f.priceClass ? f.priceClass : 999);
    w.add(QStringLiteral("Sales_Category >= :s1"), QStringLiteral(":s1"),
          f.salesCategory ? f.salesCategory : 1);
    w.add(QStringLiteral("Sales_Category <= :s2"), QStringLiteral(":s2"),
          f.salesCategory ? f.salesCategory : 12);
    if (f.vendor != 0) w.add(QStringLiteral("Primary_Vendor = :v"), QStringLiteral(":v"), f.vendor);
    // Blank and a lone "*" both mean every description, so no condition is added for them.
    const QString desc = f.description.trimmed();
    if (!desc.isEmpty() && desc != QLatin1String("*"))
        w.add(db.likeCondition(QStringLiteral("Description"), QStringLiteral(":d")), QStringLiteral(":d"),
              items::descriptionLikePattern(common::sqlQuote(desc)));
    // Text that is not a number is ignored rather than matching nothing, so the other filters
    // still decide the list.
    if (!f.item.trimmed().isEmpty() && value::isNumeric(f.item.trimmed()))
        w.add(QStringLiteral("Item_Number = :i"), QStringLiteral(":i"), value::toLong(f.item.trimmed()));
    return db.rows(QStringLiteral("SELECT Item_Number, Description, Pack, Size, CaseCount, Price1, Retail1 "
                                  "FROM Inventory") +
                       w.text() + QStringLiteral(" ORDER BY Description, Item_Number"),
                   w.params);
}

// Gives either the finished offer or the number of the box that failed: 0 for the ship date, 1 for
// the price, 2 for the discount. It stops at the first failure, so the user sees one message at a
// time.
std::variant<TradeShowOffer, int> verifyTradeShowOffer(Interaction& ui, const TradeShowOfferBoxes& b)
{
    const QString title = QStringLiteral("Trade Show");
    const auto ship = value::toDate(b.shipDate.trimmed());
    if (!ship) {
        ui.message(QStringLiteral("Invalid Ship Date"), title);
        return 0;
    }
    if (!blankOrNumeric(b.price)) {
        ui.message(QStringLiteral("Price must be numeric or blank"), title);
        return 1;
    }
    if (!blankOrNumeric(b.discount)) {
        ui.message(QStringLiteral("Discount must be numeric or blank"), title);
        return 2;
    }
    // Both amounts have passed the numeric check by now, and a blank one becomes 0. The list
    // position of the option is turned into its stored code here.
    return TradeShowOffer{amountOf(b.price),   amountOf(b.discount),  *ship,
                          b.message.trimmed(), b.itemGroup.trimmed(), tradeShowOptionAt(b.option)};
}

// Writes the same offer for each item, asking what to do where the show and vendor already have an
// entry for it. Returns the number of entries written, overwritten ones included and skipped ones
// not.
int addTradeShowItems(db::Database& db, Interaction& ui, std::int32_t show, std::int32_t vendor,
                      const TradeShowOffer& offer, const std::vector<SelectedItem>& items,
                      const QString& caption)
{
    const QString title = QStringLiteral("Existing Trade Show Entry");
    // Shared by all items; only the item number is added per row. An overwrite sets all of these
    // columns and keeps the entry's ID.
    const db::Row values{{QStringLiteral("TradeShow_ID"), show},
                         {QStringLiteral("TradeShow_Vendor"), vendor},
                         {QStringLiteral("TradeShow_Description"), offer.message},
                         {QStringLiteral("TradeShow_Price"), offer.price},
                         {QStringLiteral("TradeShow_Discount"), offer.discount},
                         {QStringLiteral("TradeShow_ShipDate"), offer.shipDate},
                         {QStringLiteral("TradeShow_Option"), offer.option},
                         {QStringLiteral("TradeShow_ItemGroup"), offer.itemGroup}};
    int written = 0;
    for (const SelectedItem& item : items) {
        // Read again before each item, so an entry added a moment ago is found.
        QVariant existing;
        for (const db::Row& r : tradeShowTemplate(db, show, vendor))
            if (rv::whole(r, QStringLiteral("TradeShow_Item_Number")) == item.item) {
                existing = r.value(kShowKey);
                break;
            }
        const QString named = QString::number(item.item) + QStringLiteral(" / ") + item.description;
        // Yes to the first question overwrites; No and then Yes adds a second entry; No twice
        // skips the item. Both questions default to No.
        bool overwrite = false;
        if (existing.isValid()) {
            overwrite = ui.message(QStringLiteral("A trade show entry is already set up for item: ") + named +
                                       QStringLiteral("\r\n\r\nOverwrite existing entry ?"),
                                   title, Buttons::YesNo, Icon::Question, Answer::No) == Answer::Yes;
            if (!overwrite && ui.message(QStringLiteral("Existing entry for item: ") + named +
                                             QStringLiteral("\r\n\r\nAdd as additional entry ?"),
                                         title, Buttons::YesNo, Icon::Question, Answer::No) != Answer::Yes)
                continue;
        }
        db::Row row = values;
        row.set(QStringLiteral("TradeShow_Item_Number"), item.item);
        // Opened after the questions, so no transaction waits on the user. Each item commits by
        // itself: if a later one fails, the earlier ones stay.
        db::Transaction tx(db);
        if (overwrite)
            db.update(kShowTable, db::Row{{kShowKey, existing}}, row);
        else
            db.insert(kShowTable, row);
        tx.commit();
        ++written;
    }
    ui.message(caption + QStringLiteral(" : Records added = ") + QString::number(written),
               QStringLiteral("Process Complete"));
    return written;
}

// Show 12 and vendor 340 select "{Trade_Show.TradeShow_ID} = 12 And {Trade_Show.TradeShow_Vendor}
// = 340"; with both 0 the selection stays empty and the heading says ALL for each.
ListReportRun tradeShowReportRun(bool orderForm, std::int32_t show, std::int32_t vendor,
                                 const QString& orderFormSetting)
{
    ListReportRun run;
    if (show != 0) run.selection = QStringLiteral("{Trade_Show.TradeShow_ID} = ") + QString::number(show);
    if (vendor != 0) {
        if (!run.selection.isEmpty()) run.selection += QStringLiteral(" And ");
        run.selection += QStringLiteral("{Trade_Show.TradeShow_Vendor} = ") + QString::number(vendor);
    }
    const QString text =
        QStringLiteral("Trade Show ID: ") + (show != 0 ? QString::number(show) : QStringLiteral("ALL")) +
        QStringLiteral(" Vendor: ") + (vendor != 0 ? QString::number(vendor) : QStringLiteral("ALL"));
    // The text sits between single quotes in the formula; it is built only from fixed words and
    // numbers, so no quote inside can end it early.
    run.formula0 = QStringLiteral("selectionText='") + text + QLatin1Char('\'');
    // The setting replaces only the order form; the listing ignores it.
    run.reportName = !orderForm                   ? QStringLiteral("TradeShow_Listing.rpt")
                     : orderFormSetting.isEmpty() ? QStringLiteral("TradeShow_OrderForm.rpt")
                                                  : orderFormSetting;
    return run;
}

// These names must match the default names tradeShowReportRun picks.
void addTradeShowReports(data::Catalogue& c)
{
    for (const char* name : {"TradeShow_OrderForm.rpt", "TradeShow_Listing.rpt"})
        c.reports.push_back(data::reportResource(QStringLiteral("orderimport"), QString::fromLatin1(name)));
}

// Replaces the whole work copy and returns its number of rows. Quantities typed into the previous
// copy are lost.
int loadTradeShowWork(db::Database& main, db::Database& work, std::int32_t show, std::int32_t vendor)
{
    const ShowWhere w = showAndVendor(show, vendor);
    const std::vector<db::Row> rows = main.rows(
        QStringLiteral("SELECT ") + kShowCopied + QLatin1Char(' ') + kShowJoined + w.text(), w.params);
    QStringList fields;
    // Takes the column names from the table definition in order, without Qty2, which the main
    // query does not supply. The remaining 14 line up with kShowCopied.
    for (const db::FieldDef& f : tradeShowWorkTable().fields)
        if (f.name != QLatin1String("Qty2")) fields << f.name;
    std::vector<QVariantList> values;
    values.reserve(rows.size());
    for (const db::Row& r : rows)
        values.push_back(r.values());
    // The main rows are already in memory, and delete and insert share one transaction, so a
    // failed insert leaves the previous copy in place. With no rows the delete still commits and
    // the table ends up empty.
    db::Transaction tx(work);
    work.execute(QStringLiteral("DELETE FROM Trade_Show"));
    if (!values.empty()) work.insertMany(kShowTable, fields, values);
    tx.commit();
    return static_cast<int>(values.size());
}

// Positions in this list index the sort orders in tradeShowWorkRows, so the two must change
// together.
QStringList tradeShowSorts()
{
    return {QStringLiteral("Vendor/Item Description"),
            QStringLiteral("Vendor/Sales Category/Item Description"),
            QStringLiteral("Sales Category/Item Description"), QStringLiteral("Item Description")};
}

// A position outside the list is clamped: -1 sorts as 0 and 9 as 3. The entry ID is added to each
// order so that ties come out the same every time.
std::vector<db::Row> tradeShowWorkRows(db::Database& work, int sort)
{
    static const char* const orders[] = {"V_Description, TradeShow_Vendor, Description",
                                         "V_Description, TradeShow_Vendor, Sales_Category, Description",
                                         "Sales_Category, Description", "Description"};
    return work.rows(QStringLiteral("SELECT * FROM Trade_Show ORDER BY ") +
                     QString::fromLatin1(orders[std::clamp(sort, 0, 3)]) +
                     QStringLiteral(", TradeShow_Entry_ID"));
}

// Cleared text is stored as NULL, which processing skips. Whether the text is a usable quantity is
// not checked until processTradeShowOrders reads it.
void setTradeShowQuantity(db::Database& work, const QVariant& entry, const QString& text)
{
    work.execute(QStringLiteral("UPDATE Trade_Show SET Qty2 = :q WHERE TradeShow_Entry_ID = :e"),
                 {{QStringLiteral(":q"), text.isEmpty() ? QVariant() : QVariant(text)},
                  {QStringLiteral(":e"), entry}});
}

// Returns nothing when a check fails or the user declines, and otherwise the number of pre-books,
// which can be 0. The work database is only read, so the typed quantities remain there afterwards.
std::optional<int> processTradeShowOrders(db::Database& main, db::Database& work, Interaction& ui,
                                          const std::optional<std::int32_t>& customer, const ShowOrder& order)
{
    const QString invalid = QStringLiteral("Invalid Entry");
    QDate override;
    if (order.overrideShipDate) {
        const auto d = value::toDate(order.overrideDate.trimmed());
        if (!d) {
            ui.message(QStringLiteral("Invalid Override Ship Date."), invalid);
            return std::nullopt;
        }
        override = *d;
    }
    if (!customer) {
        ui.message(QStringLiteral("No customer selected."), invalid);
        return std::nullopt;
    }
    // This counts the copied entries, not the typed quantities: a loaded copy with no quantities
    // passes and ends with 0 pre-books. The loaded flag is needed because the work table may hold
    // rows from earlier.
    if (!order.loaded || rv::whole(work.scalar(QStringLiteral("SELECT COUNT(*) FROM Trade_Show"))) == 0) {
        ui.message(QStringLiteral("No selections."), invalid);
        return std::nullopt;
    }
    if (ui.message(QStringLiteral("Add Trade Show pre-book for selected customer. Are you sure ?"),
                   QStringLiteral("Add Pre-book"), Buttons::YesNo, Icon::Question) != Answer::Yes)
        return std::nullopt;

    // All rows are read and all messages shown before the main transaction opens, so it is not
    // held while the user answers.
    std::vector<std::pair<std::int32_t, PrebookValues>> rows;
    for (const db::Row& r : work.rows(QStringLiteral(
             "SELECT * FROM Trade_Show WHERE Qty2 IS NOT NULL AND Qty2 <> '' ORDER BY Description, "
             "TradeShow_Entry_ID"))) {
        const QString description = rv::text(r, QStringLiteral("Description"));
        QString typed = rv::text(r, QStringLiteral("Qty2"));
        PrebookValues v;
        // The trailing U, in either case, has to come off before the number is read. "5U" becomes
        // 5 in units when the entry's option is 300; with another option the user is told and the
        // row goes on as a plain 5.
        if (typed.right(1).toUpper() == QLatin1String("U")) {
            typed.chop(1);
            v.units = rv::whole(r, QStringLiteral("TradeShow_Option")) == 300;
            if (!v.units)
                ui.message(QStringLiteral("Item: ") + description +
                               QStringLiteral("  - Broken Unit Pricing ('U') Not Allowed"),
                           invalid);
        }
        const auto qty = value::toNumber(typed);
        // Only this row is dropped; the rest are still written.
        if (!qty) {
            ui.message(QStringLiteral("Item: ") + description +
                           QStringLiteral("  - Invalid quantity (Item will be skipped)"),
                       invalid);
            continue;
        }
        v.item = rv::whole(r, QStringLiteral("TradeShow_Item_Number"));
        v.vendor = rv::whole(r, QStringLiteral("TradeShow_Vendor"));
        // The override date applies to every row and was checked at the start; without it each row
        // keeps its entry's own ship date.
        v.shipDate = order.overrideShipDate ? override : rv::date(r, QStringLiteral("TradeShow_ShipDate"));
        v.quantity = *qty;
        v.price = rv::number(r, QStringLiteral("TradeShow_Price"));
        v.discount = rv::number(r, QStringLiteral("TradeShow_Discount"));
        v.option = rv::whole(r, QStringLiteral("TradeShow_Option"));
        // The pre-book's message holds 28 characters; a longer show message is cut to fit.
        v.message = rv::text(r, QStringLiteral("TradeShow_Description")).trimmed().left(28);
        v.addAsNewOrder = order.addAsNewOrder;
        v.promptAtOrder = order.promptAtOrder;
        v.promotion = rv::whole(r, QStringLiteral("TradeShow_ID"));
        rows.emplace_back(*customer, v);
    }
    {
        // One transaction covers the whole customer order, so a failure while writing leaves none
        // of its pre-books behind.
        db::Transaction tx(main);
        writePrebooks(main, rows, order.today);
        tx.commit();
    }
    ui.message(order.caption + QStringLiteral("\r\nCustomer: ") + QString::number(*customer) +
                   QLatin1Char(' ') + order.customerName + QStringLiteral("\r\n\r\nPrebooks Added = ") +
                   QString::number(rows.size()),
               QStringLiteral("Processing Complete"));
    return static_cast<int>(rows.size());
}

} // namespace kx::orderimport
