#include "items/item_deletion.h"

#include "platform/convert.h"
#include "platform/interaction.h"

namespace kx::items
{

namespace
{
const QString kDeleteTitle = QStringLiteral("Confirm Item Delete");
const QString kRefusedTitle = QStringLiteral("Item Delete Not Allowed");
const QString kCrLf = QStringLiteral("\r\n");

// Every table whose rows hang on the item's number, in the order they are cleared.
const char* const kItemTables[] = {
    "Inventory_Promotion",
    "Inventory_Specials",
    "Inventory_Components",
    "Inventory_Xref",
    "Inventory_History",
    "Inventory",
    "Inventory_QtyDiscounts",
    "Inventory_ExpandPrice",
    "Inventory_Futures",
    "Inventory_UPC_Alias",
    "Inventory_CalculationFormulas",
    "Inventory_DepositState",
    "Inventory_ExcludeState",
    "Inventory_ExcludeZip",
    "Inventory_Message",
    "Inventory_OpenPromo",
    "Inventory_Prebooks",
    "Inventory_PM_Money",
    "Inventory_Salesman",
    "Inventory_SpecialsX",
    "Inventory_Stamped",
    "Inventory_Substututes",
    "Inventory_GL",
};

bool askedYes(Interaction& ui, const QString& first)
{
    const QString text = first + kCrLf + QStringLiteral("Do you still want to delete this item?");
    return ui.message(text, kDeleteTitle, Buttons::YesNo, Icon::None, Answer::No) == Answer::Yes;
}

void refuse(Interaction& ui, const QString& text)
{
    ui.message(text, kRefusedTitle, Buttons::Ok, Icon::Critical);
}

// A check field without a value never meets its condition.
bool above(const QVariant& v, double limit)
{
    const auto n = value::toNumber(v);
    return n && *n > limit;
}
} // namespace

bool confirmItemDeletion(db::Database& main, Interaction& ui, std::int32_t item, const QVariant& onHand,
                         const QDate& today)
{
    const db::Params key{{QStringLiteral(":i"), item}};
    if (main.first(QStringLiteral("SELECT Item_Number FROM Order_Detail WHERE Item_Number = :i"), key)) {
        refuse(ui, QStringLiteral("There are orders pending which contain this item.") + kCrLf +
                       QStringLiteral("Item can not be deleted!"));
        return false;
    }
    const auto history =
        main.first(QStringLiteral("SELECT Sales_YTD FROM Inventory_History WHERE Item_Number = :i"), key);
    if (history) {
        const auto ytd = value::toNumber(history->value(QStringLiteral("Sales_YTD")));
        if (ytd && *ytd != 0 && !askedYes(ui, QStringLiteral("This item has YTD sales activity.")))
            return false;
    }
    if (above(onHand, 0) && !askedYes(ui, QStringLiteral("This item has an on hand inventory level > 0.")))
        return false;
    // The lowest parent is named, so the message is the same on every engine.
    const QVariant parent = main.scalar(
        QStringLiteral("SELECT MIN(Item_Number) FROM Inventory_Components WHERE Component_Number = :i"), key);
    if (!parent.isNull()) {
        refuse(ui, QStringLiteral("This item is a component of item #") + value::toText(parent) + kCrLf +
                       QStringLiteral("This item can not be deleted!"));
        return false;
    }
    // A special without an end date is taken as running, the safer reading for a deletion.
    const bool special = main.first(QStringLiteral("SELECT Item_Number FROM Inventory_Specials "
                                                   "WHERE Item_Number = :i AND (End_Date IS NULL "
                                                   "OR End_Date >= :today)"),
                                    {{QStringLiteral(":i"), item}, {QStringLiteral(":today"), today}})
                             .has_value();
    if (special && !askedYes(ui, QStringLiteral("This item is part of a current special."))) return false;
    return ui.message(QStringLiteral("Are you sure that you want to delete this item?"), kDeleteTitle,
                      Buttons::YesNo, Icon::None, Answer::No) == Answer::Yes;
}

void deleteItemRows(db::Database& main, std::int32_t item)
{
    const db::Params key{{QStringLiteral(":i"), item}};
    db::Transaction tx(main);
    for (const char* table : kItemTables)
        main.execute(QStringLiteral("DELETE FROM %1 WHERE Item_Number = :i").arg(QString::fromLatin1(table)),
                     key);
    // An item of that number added later must not turn up as another item's substitute.
    main.execute(QStringLiteral("DELETE FROM Inventory_Substututes WHERE Item_Number_Substitute = :i"), key);
    tx.commit();
}

std::optional<std::int32_t> itemAfterDeletion(db::Database& main, std::int32_t deleted)
{
    const db::Params key{{QStringLiteral(":i"), deleted}};
    QVariant n =
        main.scalar(QStringLiteral("SELECT MIN(Item_Number) FROM Inventory WHERE Item_Number > :i"), key);
    if (n.isNull())
        n = main.scalar(QStringLiteral("SELECT MAX(Item_Number) FROM Inventory WHERE Item_Number < :i"), key);
    if (n.isNull()) return std::nullopt;
    return value::toLong(n);
}

} // namespace kx::items
