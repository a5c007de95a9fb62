/*
 * Stores the item lists of the input screens and turns the quantities keyed on a screen into order
 * lines. Every line of a screen is seeded as a row, so the editor functions only read and update.
 * For order entry, inputScreenLines places the cached rows in a fixed array by line number, and
 * processInputScreen walks it beside an array of quantities of the same length; one index means
 * the same line in both.
 */
#include "orderimport/input_screens.h"

#include "common/money.h"
#include "data/catalogue.h"
#include "orders/item_entry.h"
#include "orders/lookup_cache.h"
#include "orders/order_context.h"
#include "db/row_values.h"

namespace kx::orderimport
{

using namespace kx::orders;

namespace rv = kx::rowValue;

void addInputScreenTables(data::Catalogue& c)
{
    using data::typedField;
    using db::FieldType;
    c.addOrComplete(db::TableDef{
        QStringLiteral("InputScreens"),
        {typedField("Screen_Number", FieldType::Long, 0), typedField("Line_Number", FieldType::Long, 0),
         typedField("Item_Number", FieldType::Long, 0)},
        {db::IndexDef{QStringLiteral("ScreenLine"),
                      {QStringLiteral("Screen_Number"), QStringLiteral("Line_Number")},
                      true,
                      true}}});
    c.addOrComplete(
        db::TableDef{QStringLiteral("InputScreenDesc"),
                     {typedField("Screen_Number", FieldType::Long, 0), data::textField("Description", 50)},
                     {data::indexOn("Screen_Number", "Screen_Number", true, true)}});
    data::SeedRows lines{QStringLiteral("InputScreens"), {}};
    // Screens count from 1 and lines from 0, giving 10 x 40 = 400 rows. setInputScreenItem is a
    // plain UPDATE and relies on these rows being there.
    for (int screen = 1; screen <= kInputScreenCount; ++screen)
        for (int line = 0; line < kInputScreenLines; ++line)
            lines.rows.push_back({{QStringLiteral("Screen_Number"), screen},
                                  {QStringLiteral("Line_Number"), line},
                                  {QStringLiteral("Item_Number"), 0}});
    c.mainSeeds.push_back(std::move(lines));
}

InputScreenLines inputScreenLines(const LookupCache& lookups, std::int32_t screen)
{
    InputScreenLines lines;
    for (const db::Row& row : lookups.inputScreen(screen)) {
        const std::int32_t number = rv::whole(row, QStringLiteral("Line_Number"));
        // The window has no place for a line beyond its 40.
        if (number < 0 || number >= kInputScreenLines) continue;
        InputScreenLine& line = lines[static_cast<std::size_t>(number)];
        line.listed = true;
        line.itemNumber = rv::whole(row, QStringLiteral("Item_Number"));
        // A Null Description marks an item that was not found. Such a line stays listed and keeps
        // its item number, but is not known; an empty description that is not Null still counts as
        // known.
        line.known = !row.isNull(QStringLiteral("Description"));
        line.description = rv::text(row, QStringLiteral("Description"));
    }
    return lines;
}

// Negative numbers pass: "12" gives 12 and "-3" gives -3, while "0" gives nothing and so adds no
// line.
std::optional<double> inputScreenQuantity(const QString& text)
{
    const std::optional<double> n = value::toNumber(text);
    if (!n || *n == 0) return std::nullopt;
    return common::roundCents(*n);
}

// Lines are added one at a time with no transaction opened here, so a refused line leaves those
// before it in place. With three quantities and one refused by the sale check, the result is at
// most 2.
int processInputScreen(db::Database& main, Interaction& ui, const Settings& settings, OrderLineTarget& target,
                       const InputScreenLines& lines,
                       const std::array<std::optional<double>, kInputScreenLines>& quantities)
{
    SaleItems saleItems(main);
    int added = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const InputScreenLine& line = lines[i];
        if (!quantities[i] || !line.listed) continue;
        // The item is read again from the database, since the screen's lines come from a snapshot
        // that may be older.
        const std::optional<db::Row> item = saleItems.wholeRow(line.itemNumber);
        if (!item) continue;
        // Made anew for each line, so nothing set for one item carries over to the next.
        LineInputs inputs;
        if (!passesExclusions(main, ui, settings, target, *item, inputs)) continue;
        // Set before the line is tried, so the order counts as changed even when addNewItem adds
        // nothing.
        target.context().order.invoiceChanges = true;
        if (target.addNewItem(*item, *quantities[i], std::move(inputs)).added()) ++added;
    }
    return added;
}

std::vector<db::Row> inputScreenRows(db::Database& main, std::int32_t screen)
{
    // The outer join keeps lines whose item number has no Inventory row. An inner join would hide
    // them from the editor.
    return main.rows(
        QStringLiteral("SELECT InputScreens.Line_Number, InputScreens.Item_Number, Inventory.Description "
                       "FROM InputScreens LEFT OUTER JOIN Inventory "
                       "ON InputScreens.Item_Number = Inventory.Item_Number "
                       "WHERE InputScreens.Screen_Number = :s ORDER BY InputScreens.Line_Number"),
        {{QStringLiteral(":s"), screen}});
}

QString inputScreenTitle(db::Database& main, std::int32_t screen)
{
    const auto row =
        main.first(QStringLiteral("SELECT Description FROM InputScreenDesc WHERE Screen_Number = :s"),
                   {{QStringLiteral(":s"), screen}});
    return row ? rv::text(*row, QStringLiteral("Description")) : QString();
}

// When no row has this screen and line, nothing is changed and nothing is reported. Item 0 puts a
// line back to its seeded state.
void setInputScreenItem(db::Database& main, std::int32_t screen, std::int32_t line, std::int32_t item)
{
    main.execute(
        QStringLiteral(
            "UPDATE InputScreens SET Item_Number = :i WHERE Screen_Number = :s AND Line_Number = :l"),
        {{QStringLiteral(":i"), item}, {QStringLiteral(":s"), screen}, {QStringLiteral(":l"), line}});
}

} // namespace kx::orderimport
