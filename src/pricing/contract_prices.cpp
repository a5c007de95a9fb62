/*
 * Maintains customers' contract prices, the Cust_Authorized rows identified by customer and item
 * number, and lists the items that can be chosen for them. selectionList offers items by filter,
 * addContracts creates bare rows for the chosen ones, and changeContract then fills in price,
 * percent flag, UPC and retail. contractList reads the rows back joined with item data. The writes
 * that take several statements run in one transaction, so a list of items or a copy is committed
 * as a whole.
 */
#include "pricing/contract_prices.h"

#include "common/wildcards.h"
#include "db/row_values.h"

namespace kx::pricing
{

namespace rv = rowValue;

namespace
{
// Supplies :c, the name under which statements here expect the customer number.
db::Params customerOnly(std::int32_t customer)
{
    return {{QStringLiteral(":c"), customer}};
}

db::Params customerAndItem(std::int32_t customer, std::int32_t item)
{
    return {{QStringLiteral(":c"), customer}, {QStringLiteral(":i"), item}};
}

// Begins with a blank because it is appended to a finished statement. The names carry the
// Inventory prefix since Item_Number exists in both tables contractList joins. Item_Number comes
// last to give rows with an equal description or sequence a fixed order.
QString itemOrder(bool alphabetic)
{
    return alphabetic ? QStringLiteral(" ORDER BY Inventory.Description, Inventory.Item_Number")
                      : QStringLiteral(" ORDER BY Inventory.Sequence, Inventory.Item_Number");
}

// An empty pattern and a lone "*" both mean every description, so selectionList leaves out the
// LIKE condition.
bool wholeDescription(const QString& pattern)
{
    return pattern.isEmpty() || pattern == QLatin1String("*");
}
} // namespace

// The INNER JOIN leaves out a contract whose item no longer exists in Inventory; its row stays in
// Cust_Authorized but isn't listed.
std::vector<ContractListRow> contractList(db::Database& db, std::int32_t customer, bool alphabetic)
{
    std::vector<ContractListRow> out;
    for (const db::Row& r :
         db.rows(QStringLiteral(
                     "SELECT Cust_Authorized.*, Inventory.Sequence, Inventory.Description, Inventory.Pack, "
                     "Inventory.Vendor_ItemNumberAlpha FROM Cust_Authorized INNER JOIN Inventory ON "
                     "Inventory.Item_Number = Cust_Authorized.Item_Number WHERE "
                     "Cust_Authorized.C_Number = :c") +
                     itemOrder(alphabetic),
                 customerOnly(customer)))
        out.push_back({CustAuthorizedRow::fromRow(r), rv::text(r, QStringLiteral("Description")),
                       rv::text(r, QStringLiteral("Vendor_ItemNumberAlpha")),
                       rv::number(r, QStringLiteral("Pack"))});
    return out;
}

// Builds the WHERE text and its parameters side by side: each optional condition adds its
// placeholder and its value together, so the two must be changed together.
std::vector<SelectionItem> selectionList(db::Database& db, const ItemFilter& f, bool alphabetic)
{
    QString where =
        QStringLiteral(" WHERE Sales_Category >= :c1 AND Sales_Category <= :c2 AND Price_Class >= :k1 "
                       "AND Price_Class <= :k2");
    // Both bounds are inclusive: 3 to 3 selects category 3 alone, and a range with its ends
    // reversed, such as 5 to 2, selects nothing.
    db::Params params{{QStringLiteral(":c1"), f.selCat1},
                      {QStringLiteral(":c2"), f.selCat2},
                      {QStringLiteral(":k1"), f.selClass1},
                      {QStringLiteral(":k2"), f.selClass2}};
    // -1 stands for any vendor, so 0 is an ordinary value here and limits the list to items whose
    // Primary_Vendor is 0.
    if (f.selVendor != -1) {
        where += QStringLiteral(" AND Primary_Vendor = :v");
        params.emplace_back(QStringLiteral(":v"), f.selVendor);
    }
    std::optional<common::WildcardPattern> pattern;
    if (!wholeDescription(f.strDescriptionSelect)) {
        // The added "*" makes the text match from the start of the description: "CANDY" becomes
        // "CANDY*" and finds "CANDY BAR" but not "HARD CANDY".
        pattern = common::wildcardPattern(f.strDescriptionSelect + QLatin1Char('*'));
        where +=
            QStringLiteral(" AND ") + db.likeCondition(QStringLiteral("Description"), QStringLiteral(":d"));
        params.emplace_back(QStringLiteral(":d"), pattern->like);
    }
    std::vector<SelectionItem> out;
    for (const db::Row& r :
         db.rows(QStringLiteral("SELECT Item_Number, Description, Pack, Vendor_ItemNumberAlpha, "
                                "Size, Retail1 FROM Inventory") +
                     where + itemOrder(alphabetic),
                 params)) {
        SelectionItem item{rv::whole(r, QStringLiteral("Item_Number")),
                           rv::text(r, QStringLiteral("Description")),
                           rv::text(r, QStringLiteral("Vendor_ItemNumberAlpha")),
                           rv::number(r, QStringLiteral("Pack")),
                           rv::text(r, QStringLiteral("Size")),
                           rv::money(r, QStringLiteral("Retail1"))};
        // The LIKE condition may let through more than the typed pattern means. When the pattern
        // says so through needsCheck, each description is tested again here and rows that fail are
        // dropped.
        if (pattern && pattern->needsCheck && !pattern->matches(item.Description)) continue;
        out.push_back(std::move(item));
    }
    return out;
}

// Returns the items that were not added because the customer already has them; the rest are still
// added. An item given twice is inserted the first time and reported as present the second, since
// the query sees the row just inserted.
std::vector<std::int32_t> addContracts(db::Database& db, std::int32_t customer,
                                       const std::vector<std::int32_t>& items)
{
    std::vector<std::int32_t> present;
    db::Transaction tx(db);
    for (const std::int32_t item : items) {
        if (db.first(QStringLiteral("SELECT 1 FROM Cust_Authorized WHERE C_Number = :c AND Item_Number = :i"),
                     customerAndItem(customer, item))) {
            present.push_back(item);
            continue;
        }
        // Only the two key fields are set; price, retail, UPC and percent flag are left to the
        // table until changeContract writes them.
        db.insert(QStringLiteral("Cust_Authorized"),
                  {{QStringLiteral("C_Number"), customer}, {QStringLiteral("Item_Number"), item}});
    }
    tx.commit();
    return present;
}

// An item without a contract simply matches no row, so the list may hold items already deleted.
void deleteContracts(db::Database& db, std::int32_t customer, const std::vector<std::int32_t>& items)
{
    db::Transaction tx(db);
    for (const std::int32_t item : items)
        db.execute(QStringLiteral("DELETE FROM Cust_Authorized WHERE C_Number = :c AND Item_Number = :i"),
                   customerAndItem(customer, item));
    tx.commit();
}

void deleteAllContracts(db::Database& db, std::int32_t customer)
{
    db.execute(QStringLiteral("DELETE FROM Cust_Authorized WHERE C_Number = :c"), customerOnly(customer));
}

// The customer comes from the argument and the item from the row. Only the four listed fields
// change, and nothing is added when the customer has no contract for that item.
void changeContract(db::Database& db, std::int32_t customer, const CustAuthorizedRow& v)
{
    db::Params params = customerAndItem(customer, v.Item_Number);
    params.emplace_back(QStringLiteral(":p"), v.Item_Price);
    // Yes is stored as -1 and no as 0, as setAuthorizedOnly does for its flag.
    params.emplace_back(QStringLiteral(":pct"), v.Is_Percent ? -1 : 0);
    params.emplace_back(QStringLiteral(":u"), v.Item_UPC);
    params.emplace_back(QStringLiteral(":r"), v.Item_Retail.toDouble());
    db.execute(QStringLiteral("UPDATE Cust_Authorized SET Item_Price = :p, Is_Percent = :pct, Item_UPC = :u, "
                              "Item_Retail = :r WHERE C_Number = :c AND Item_Number = :i"),
               params);
}

// Replaces the target's contracts instead of merging them: with items 5 and 9 at the source and 9
// and 12 at the target, the target ends with 5 and 9. The delete must come first, as afterwards it
// would remove the copied rows too.
void copyContracts(db::Database& db, std::int32_t source, std::int32_t target)
{
    db::Transaction tx(db);
    db.execute(QStringLiteral("DELETE FROM Cust_Authorized WHERE C_Number = :c"), customerOnly(target));
    // :t is selected as a constant, so each copied row gets the target's number while the other
    // fields come from the source's row.
    db.execute(
        QStringLiteral("INSERT INTO Cust_Authorized (C_Number, Item_Number, Item_Price, Item_Retail, "
                       "Item_UPC, Is_Percent) SELECT :t, Item_Number, Item_Price, Item_Retail, Item_UPC, "
                       "Is_Percent FROM Cust_Authorized WHERE C_Number = :c"),
        {{QStringLiteral(":t"), target}, {QStringLiteral(":c"), source}});
    tx.commit();
}

void setAuthorizedOnly(db::Database& db, std::int32_t customer, bool on)
{
    db.execute(QStringLiteral("UPDATE Customer SET C_AuthorizedOnly = :f WHERE C_Number = :c"),
               {{QStringLiteral(":f"), on ? -1 : 0}, {QStringLiteral(":c"), customer}});
}

// Text for display only: no function here works out a price from these options. Each line is
// preceded by two line breaks, which leaves a blank line between entries.
QString contractOptionDefinitions()
{
    QString text = QStringLiteral("CUSTOM CONTRACT PRICING OPTIONS:");
    for (const char* line : {"01. Price = 7.99 %=N Option=0  (Price is $7.99) ",
                             "02. Price = 10.00 %=Y Option=0  (Price is 10% discount from Price Level 1)",
                             "03. Price = 10.00 %=Y Option=1  (Price is Base Cost + 10%)",
                             "04. Price = 10.00 %=Y Option=2  (Price is Net Cost + 10%)",
                             "05. Price = 0 %=Y or N Option=1-6  (Price is Item Price Level 1-6)"})
        text += QStringLiteral("\r\n\r\n") + QString::fromLatin1(line);
    return text;
}

} // namespace kx::pricing
