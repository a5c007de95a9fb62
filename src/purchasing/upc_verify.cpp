/*
 * Does the database work behind receiving an order by scanned number. lookupUpcEntry turns an
 * entry into an item with its prices, upcPOLine finds that item's line in the order, and
 * receiveUpcLine adds a quantity to the line. They are meant to run in that order, as each result
 * feeds the next call. Problems with the user's data are reported through Interaction and shown in
 * the return value.
 */
#include "purchasing/upc_verify.h"

#include "common/money.h"
#include "platform/convert.h"
#include "platform/interaction.h"
#include "db/row_values.h"

#include <cmath>

namespace kx::purchasing
{

// Gives the lowest price among the item's running specials, or nothing when none is below price1.
// Overlapping specials are not combined: with 8.50 and 7.99 both running, the result is 7.99.
std::optional<double> specialPrice(db::Database& main, long item, double price1, const QDate& today)
{
    double best = 999999.99;
    // Tells whether a special was found, so the starting value of best is never given back as a
    // price when there was none.
    bool applies = false;
    for (const db::Row& r :
         main.rows(QStringLiteral("SELECT Start_Date, End_Date, Subtract_From_List, Price, "
                                  "Unlimited FROM Inventory_Specials WHERE Item_Number = :i"),
                   {{QStringLiteral(":i"), qlonglong(item)}})) {
        const double p = rowValue::number(r, QStringLiteral("Price"));
        // With the flag set, Price is a percentage off the list price: price1 10.00 and Price 15
        // give 10.00 - 1.50 = 8.50. The absolute value makes -15 give the same. Without the flag,
        // Price is the selling price itself.
        const double price = rowValue::flag(r, QStringLiteral("Subtract_From_List"))
                                 ? price1 - price1 * std::abs(p) / 100.0
                                 : p;
        const QDate start = rowValue::date(r, QStringLiteral("Start_Date"));
        const QDate end = rowValue::date(r, QStringLiteral("End_Date"));
        // Both end days count, so a special that starts and ends today is running. A missing start
        // or end date rules it out unless Unlimited is set, in which case the dates are not looked
        // at.
        const bool running = rowValue::flag(r, QStringLiteral("Unlimited")) ||
                             (start.isValid() && end.isValid() && start <= today && today <= end);
        // A special equal to the list price is not a sale.
        if (price < price1 && running) {
            applies = true;
            best = std::min(best, price);
        }
    }
    return applies ? std::optional<double>(best) : std::nullopt;
}

namespace
{
std::optional<UpcItem> readUpcItem(db::Database& main, long item, const QDate& today)
{
    const auto r = main.first(QStringLiteral("SELECT Item_Number, Description, Size, Pack, Price1, BaseCost "
                                             "FROM Inventory WHERE Item_Number = :i"),
                              {{QStringLiteral(":i"), qlonglong(item)}});
    if (!r) return std::nullopt;
    UpcItem u;
    u.item = item;
    u.description = rowValue::text(*r, QStringLiteral("Description"));
    u.size = rowValue::text(*r, QStringLiteral("Size"));
    u.pack = rowValue::whole(*r, QStringLiteral("Pack"));
    u.price1 = rowValue::number(*r, QStringLiteral("Price1"));
    u.baseCost = rowValue::number(*r, QStringLiteral("BaseCost"));
    // Needs price1 filled in first, because percentages are taken from it and specials are
    // compared with it.
    u.sale = specialPrice(main, item, u.price1, today);
    return u;
}
} // namespace

// Three kinds of result: an item, a "NOT FOUND" text without an item, or both empty when the entry
// was not numeric and the user has been told. Callers must tell the last two apart.
UpcLookup lookupUpcEntry(Interaction& ui, db::Database& main, const QString& entry, const QDate& today)
{
    const QString text = entry.trimmed();
    if (!value::isNumeric(text)) {
        ui.message(QStringLiteral("Non Numeric Data "), QStringLiteral("Invalid Data"));
        return {};
    }
    // Up to 8 characters may be a short UPC or an item number. "1234567" is first tried as UPC
    // 123456, without its last digit, and then as item 1234567. A longer entry is taken whole and
    // only as a UPC.
    const bool itemNumber = text.size() <= 8;
    const QString upc = itemNumber ? text.left(text.size() - 1) : text;
    // UPCs are compared as whole numbers, so leading zeros do not matter: "012345678905" looks for
    // 12345678905. A double holds whole numbers of up to 15 digits exactly.
    const auto found =
        main.first(QStringLiteral("SELECT Item_Number FROM inventory_upc WHERE upc_number = :u"),
                   {{QStringLiteral(":u"), qlonglong(value::toDouble(upc))}});
    std::optional<UpcItem> item;
    if (found) {
        const long number = rowValue::whole(*found, QStringLiteral("Item_Number"));
        item = readUpcItem(main, number, today);
        // The UPC is on file but its item is not. The user gets this message, and the function
        // still ends with the "NOT FOUND" text; the entry is not tried as an item number.
        if (!item) {
            ui.message(QStringLiteral("UPC found: SKU ") + QString::number(number) +
                           QStringLiteral(" does not exist"),
                       QStringLiteral("Invalid UPC"));
        }
    } else if (itemNumber) {
        // Reached only when no UPC matched, so a UPC match wins over an item with the entered
        // number. Here the last digit is kept.
        item = readUpcItem(main, value::toLong(text, 0), today);
    }
    if (item) return {item, QString()};
    return {std::nullopt, QStringLiteral("Number: ") + text + QStringLiteral("  NOT FOUND")};
}

std::optional<UpcPOLine> upcPOLine(Interaction& ui, db::Database& main, long po, long item)
{
    // An item can stand on several lines of an order; the sort makes this the one with the lowest
    // line number.
    const auto r =
        main.first(QStringLiteral("SELECT Line_Number, Quantity_Ordered, Recd, Recd_Damaged, Recd_Short, "
                                  "Pack FROM PO_Detail WHERE PO_Number = :p AND Item_Number = :i "
                                  "ORDER BY Line_Number"),
                   {{QStringLiteral(":p"), qlonglong(po)}, {QStringLiteral(":i"), qlonglong(item)}});
    if (!r) {
        ui.message(QStringLiteral("Item ") + QString::number(item) +
                       QStringLiteral(" was not found in the purchase order"),
                   QStringLiteral("Item not found"));
        return std::nullopt;
    }
    UpcPOLine l;
    l.line = rowValue::whole(*r, QStringLiteral("Line_Number"));
    l.ordered = rowValue::number(*r, QStringLiteral("Quantity_Ordered"));
    l.recd = rowValue::number(*r, QStringLiteral("Recd"));
    l.damaged = rowValue::number(*r, QStringLiteral("Recd_Damaged"));
    l.shortQty = rowValue::number(*r, QStringLiteral("Recd_Short"));
    l.pack = rowValue::whole(*r, QStringLiteral("Pack"));
    // A warning only: the line is still returned, and a further receipt adds to these amounts.
    if (l.recd + l.damaged + l.shortQty != 0)
        ui.message(QStringLiteral("WARNING: This item contains previously received amounts\n\nOrdered: ") +
                       value::numberText(l.ordered) + QStringLiteral("\nReceived: ") +
                       value::numberText(l.recd) + QStringLiteral("\nDamaged: ") +
                       value::numberText(l.damaged) + QStringLiteral("\nShort: ") +
                       value::numberText(l.shortQty),
                   QStringLiteral("Item Previously Received"));
    return l;
}

// Returns false with nothing written when an entry is not numeric or the user does not accept a
// differing total; true means the update has been run.
bool receiveUpcLine(Interaction& ui, db::Database& main, long po, const UpcPOLine& line,
                    const QString& packText, const QString& qtyText, UpcReceipt kind)
{
    if (!value::isNumeric(packText)) {
        ui.message(QStringLiteral("Non-numeric 'Pack' entry."), QStringLiteral("Invalid Entry"));
        return false;
    }
    if (!value::isNumeric(qtyText)) {
        ui.message(QStringLiteral("Non-numeric 'Received' entry."), QStringLiteral("Invalid Entry"));
        return false;
    }
    // The pack is cut, not rounded: "12.9" becomes 12.
    const long pack = long(std::trunc(value::toDouble(packText)));
    const double qty = common::roundCents(QVariant(qtyText));
    // Compares the new quantity plus what was received before with the amount ordered. With 10
    // ordered and 4 received, 6 goes through without a question and 5 asks. Any answer but Yes
    // stops here.
    if (qty + line.recd != line.ordered &&
        ui.message(QStringLiteral("WARNING: Total QTY received does not match QTY ordered. Is this OK ?"),
                   QStringLiteral("Warning"), Buttons::YesNo, Icon::Exclamation) != Answer::Yes)
        return false;
    // The column name is put into the SQL text because a bound value cannot stand for a column. It
    // comes from these three constants, never from user input.
    const QString field = kind == UpcReceipt::Received  ? QStringLiteral("Recd")
                          : kind == UpcReceipt::Damaged ? QStringLiteral("Recd_Damaged")
                                                        : QStringLiteral("Recd_Short");
    // Adds to the value in the row at this moment instead of writing a total worked out earlier.
    // COALESCE is needed because NULL plus a number is NULL: 4 plus 6 gives 10, and an empty
    // column plus 6 gives 6. Pack is replaced, not added to.
    main.execute(QStringLiteral("UPDATE PO_Detail SET Pack = :k, %1 = COALESCE(%1, 0) + :q "
                                "WHERE PO_Number = :p AND Line_Number = :l")
                     .arg(field),
                 {{QStringLiteral(":k"), qlonglong(pack)},
                  {QStringLiteral(":q"), qty},
                  {QStringLiteral(":p"), qlonglong(po)},
                  {QStringLiteral(":l"), qlonglong(line.line)}});
    return true;
}

} // namespace kx::purchasing
