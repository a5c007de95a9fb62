/*
 * Carries an item's promotional money between its database row and the four text boxes.
 * promoMoneyShown turns the row into texts, checkPromoMoney turns the edited texts back into dates
 * and amounts, and savePromoMoney writes that result. An item without a row needs addPromoMoney
 * first, because saving updates a row and does not insert one.
 */
#include "pricing/promo_money.h"

#include "common/money.h"
#include "platform/convert.h"
#include "platform/format.h"
#include "db/row_values.h"

namespace kx::pricing
{

namespace
{

const QString kPromoMoney = QStringLiteral("inventory_pm_money");

// A stored value that is no date leaves the box empty.
QString shownDate(const QVariant& v)
{
    const auto d = value::toDate(v);
    return d ? value::formatDate(*d, QStringLiteral("mm/dd/yyyy")) : QString();
}

QString shownAmount(const QVariant& v)
{
    return value::formatNumber(rowValue::number(v), QStringLiteral(".00"));
}

} // namespace

std::optional<PromoMoneyEntry> promoMoneyShown(db::Database& db, std::int32_t item)
{
    const auto row = db.first(QStringLiteral("SELECT PM_StartDate, PM_EndDate, PM_Amount, PM_VendorAmount "
                                             "FROM inventory_pm_money WHERE Item_Number = :item"),
                              {{QStringLiteral(":item"), item}});
    if (!row) return std::nullopt;
    return PromoMoneyEntry{shownDate(row->value(QStringLiteral("PM_StartDate"))),
                           shownDate(row->value(QStringLiteral("PM_EndDate"))),
                           shownAmount(row->value(QStringLiteral("PM_Amount"))),
                           shownAmount(row->value(QStringLiteral("PM_VendorAmount")))};
}

// Does not look for an existing row. To keep one row per item, the caller adds one just when
// promoMoneyShown has returned nothing.
void addPromoMoney(db::Database& db, std::int32_t item, const QDate& today)
{
    db.insert(kPromoMoney, {{QStringLiteral("Item_Number"), item},
                            {QStringLiteral("PM_StartDate"), today.toString(Qt::ISODate)},
                            {QStringLiteral("PM_EndDate"), today.toString(Qt::ISODate)},
                            {QStringLiteral("PM_Amount"), 0},
                            {QStringLiteral("PM_VendorAmount"), 0}});
}

QString promoMoneyAmountText(const QString& typed)
{
    const auto n = value::toNumber(typed);
    // 12.5 becomes 12.50. Text that is no number stays in the box, where the user can correct it
    // and checkPromoMoney can refuse it.
    return n ? value::formatNumber(*n, QStringLiteral(".00")) : typed;
}

std::variant<PromoMoney, EntryProblem> checkPromoMoney(const PromoMoneyEntry& e)
{
    // Pairs a message with the box that takes the focus. The first failing box ends the check, so
    // of several bad entries the topmost is reported.
    const auto refused = [](const char* text, const char* focus) {
        return EntryProblem{QString::fromLatin1(text), QStringLiteral("Invalid Entry"),
                            QString::fromLatin1(focus)};
    };
    const auto start = value::toDate(e.startDate.trimmed());
    if (!start) return refused("Invalid Starting Date", "Text1");
    const auto end = value::toDate(e.endDate.trimmed());
    if (!end) return refused("Invalid Ending Date", "Text2");
    const auto amount = value::toNumber(e.amount);
    if (!amount) return refused("Invalid Salesman $$ Amount", "Text3");
    const auto vendorAmount = value::toNumber(e.vendorAmount);
    if (!vendorAmount) return refused("Invalid Vendor $$ Amount", "Text4");
    // An amount typed as 12.346 is kept as 12.35, which matches the two decimals the boxes show.
    return PromoMoney{*start, *end, common::roundCents(*amount), common::roundCents(*vendorAmount)};
}

void savePromoMoney(db::Database& db, std::int32_t item, const PromoMoney& m)
{
    db.update(kPromoMoney, {{QStringLiteral("Item_Number"), item}},
              {{QStringLiteral("PM_StartDate"), m.startDate.toString(Qt::ISODate)},
               {QStringLiteral("PM_EndDate"), m.endDate.toString(Qt::ISODate)},
               {QStringLiteral("PM_Amount"), m.amount},
               {QStringLiteral("PM_VendorAmount"), m.vendorAmount}});
}

QString deletePromoMoneyQuestion(const QString& endDate, const QDate& today)
{
    const QString sure = QStringLiteral("Are you sure that you want to delete this salesman promotion?");
    const auto end = value::toDate(endDate.trimmed());
    // The ending day itself still counts as current: an end equal to today brings the extra
    // sentence, an end of yesterday does not.
    if (end && *end >= today)
        return QStringLiteral("This salesman promotion is still a current promotion.\r\n") + sure;
    return sure;
}

void deletePromoMoney(db::Database& db, std::int32_t item)
{
    // The table has no row key of its own, so the item number alone selects what is deleted.
    db.remove(kPromoMoney, {{QStringLiteral("Item_Number"), item}});
}

} // namespace kx::pricing
