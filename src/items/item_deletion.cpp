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
    // The customers' promotion assignments: left behind, they would give the deal again to those
    // customers once a new item of the number reuses the promotion number.
    "Cust_SpecialsX",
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

namespace
{
// What the questions call the item: the item screen shows it ("this item"), the grid names it
// among many ("item #17").
struct Wording {
    QString subject; // "This item" / "Item #17"
    QString object;  // "this item" / "item #17"
};

// The refusals and questions both deletions share, in their order; on-hand only where the screen
// knows it. False when refused or an answer is No.
bool passesChecks(db::Database& main, Interaction& ui, std::int32_t item, const QVariant* onHand,
                  const QDate& today, const Wording& w)
{
    const db::Params key{{QStringLiteral(":i"), item}};
    if (main.first(QStringLiteral("SELECT Item_Number FROM Order_Detail WHERE Item_Number = :i"), key)) {
        refuse(ui, QStringLiteral("There are orders pending which contain ") + w.object +
                       (onHand ? QStringLiteral(".") : QString()) + kCrLf +
                       QStringLiteral("Item can not be deleted!"));
        return false;
    }
    // A pending transfer line of a deleted item would stop the route's posting.
    if (main.first(QStringLiteral("SELECT Item_Number FROM Route_Transfers WHERE Item_Number = :i"), key)) {
        refuse(ui, QStringLiteral("There are route transfers pending which contain ") + w.object +
                       (onHand ? QStringLiteral(".") : QString()) + kCrLf +
                       QStringLiteral("Item can not be deleted!"));
        return false;
    }
    const auto history =
        main.first(QStringLiteral("SELECT Sales_YTD FROM Inventory_History WHERE Item_Number = :i"), key);
    if (history) {
        const auto ytd = value::toNumber(history->value(QStringLiteral("Sales_YTD")));
        if (ytd && *ytd != 0 && !askedYes(ui, w.subject + QStringLiteral(" has YTD sales activity.")))
            return false;
    }
    if (onHand && above(*onHand, 0) &&
        !askedYes(ui, w.subject + QStringLiteral(" has an on hand inventory level > 0.")))
        return false;
    // The lowest parent is named, so the message is the same on every engine.
    const QVariant parent = main.scalar(
        QStringLiteral("SELECT MIN(Item_Number) FROM Inventory_Components WHERE Component_Number = :i"), key);
    if (!parent.isNull()) {
        refuse(ui, w.subject + QStringLiteral(" is a component of item #") + value::toText(parent) + kCrLf +
                       QStringLiteral("This item can not be deleted!"));
        return false;
    }
    // A special without an end date is taken as running, the safer reading for a deletion.
    const bool special = main.first(QStringLiteral("SELECT Item_Number FROM Inventory_Specials "
                                                   "WHERE Item_Number = :i AND (End_Date IS NULL "
                                                   "OR End_Date >= :today)"),
                                    {{QStringLiteral(":i"), item}, {QStringLiteral(":today"), today}})
                             .has_value();
    return !special || askedYes(ui, w.subject + QStringLiteral(" is part of a current special."));
}
} // namespace

bool confirmItemDeletion(db::Database& main, Interaction& ui, std::int32_t item, const QVariant& onHand,
                         const QDate& today)
{
    if (!passesChecks(main, ui, item, &onHand, today,
                      {QStringLiteral("This item"), QStringLiteral("this item")}))
        return false;
    return ui.message(QStringLiteral("Are you sure that you want to delete this item?"), kDeleteTitle,
                      Buttons::YesNo, Icon::None, Answer::No) == Answer::Yes;
}

bool confirmListedItemDeletion(db::Database& main, Interaction& ui, std::int32_t item, const QDate& today)
{
    const QString n = QString::number(item);
    return passesChecks(main, ui, item, nullptr, today,
                        {QStringLiteral("Item #") + n, QStringLiteral("item #") + n});
}

bool confirmItemsDeletion(Interaction& ui)
{
    return ui.message(QStringLiteral("Are you sure that you want to delete these selected items?"),
                      kDeleteTitle, Buttons::YesNo, Icon::None, Answer::No) == Answer::Yes;
}

ItemsDeletion deleteListedItems(db::Database& main, Interaction& ui, const std::vector<std::int32_t>& items,
                                const QDate& today)
{
    ItemsDeletion done;
    for (const std::int32_t item : items) {
        if (!confirmListedItemDeletion(main, ui, item, today)) {
            done.kept.push_back(item);
            continue;
        }
        try {
            deleteItemRows(main, item);
            done.deleted.push_back(item);
        } catch (const Error& e) {
            // The item's own transaction is gone: it stays whole, and the next one is tried.
            done.kept.push_back(item);
            ui.message(e.description(), QStringLiteral("Error: ") + QString::number(e.number()), Buttons::Ok,
                       Icon::Critical);
        }
    }
    return done;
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
