/*
 * Builds the choices, the record selection and the heading of the vendor promotion report.
 * promotionLists() reads the three lists, promotionChoice() turns the dialog's positions in them
 * into codes, and promotionSelection() and promotionHeading() make texts from that choice. The
 * lists passed to promotionChoice() must be the ones the dialog showed, because a position has a
 * meaning only within its own list.
 */
#include "vendors/vendor_promotion.h"

#include "db/row_values.h"

namespace kx::vendors
{

namespace
{
QString padded(long number, int width)
{
    // The width is a minimum: 12 at width 6 gives "000012", while a longer number keeps all its
    // digits.
    return QStringLiteral("%1").arg(number, width, 10, QLatin1Char('0'));
}

std::optional<long> codeAt(const std::vector<PromotionEntry>& list, int position)
{
    // Position 0 is the "all" entry, which the list does not hold, so position 1 is list[0]. With
    // 3 entries, positions 1 to 3 give a code.
    if (position < 1 || position > int(list.size())) return std::nullopt;
    return list[std::size_t(position - 1)].code;
}
} // namespace

PromotionLists promotionLists(db::Database& main)
{
    PromotionLists l;
    for (const db::Row& r :
         main.rows(QStringLiteral("SELECT S_Number, S_Desc FROM Salesman ORDER BY S_Number"))) {
        const long n = rowValue::whole(r, QStringLiteral("S_Number"));
        l.salesmen.push_back(
            {n, padded(n, 2) + QStringLiteral(" : ") + rowValue::text(r, QStringLiteral("S_Desc"))});
    }
    for (const db::Row& r : main.rows(QStringLiteral("SELECT Primary_Vendor, V_Description FROM Vendor "
                                                     "ORDER BY V_Description"))) {
        const long n = rowValue::whole(r, QStringLiteral("Primary_Vendor"));
        l.vendors.push_back({n, rowValue::text(r, QStringLiteral("V_Description")).trimmed() +
                                    QStringLiteral(" : ") + padded(n, 6)});
    }
    for (const db::Row& r :
         main.rows(QStringLiteral("SELECT C_Number, C_Name FROM Customer ORDER BY C_Name"))) {
        const long n = rowValue::whole(r, QStringLiteral("C_Number"));
        l.customers.push_back({n, rowValue::text(r, QStringLiteral("C_Name")).trimmed() +
                                      QStringLiteral(" : ") + padded(n, 6)});
    }
    return l;
}

PromotionChoice promotionChoice(const PromotionLists& lists, const QDate& start, const QDate& end,
                                int salesman, int vendor, int customer)
{
    PromotionChoice c;
    c.startDate = start;
    c.endDate = end;
    c.salesman = codeAt(lists.salesmen, salesman);
    c.vendor = codeAt(lists.vendors, vendor);
    c.customer = codeAt(lists.customers, customer);
    if (c.vendor) {
        const QString& text = lists.vendors[std::size_t(vendor - 1)].text;
        // The cut is at the last colon, the one before the number, so a colon in the name
        // survives: "O'NEIL: EAST : 000012" becomes "ONEIL: EAST".
        c.vendorName = text.left(text.lastIndexOf(QLatin1Char(':'))).trimmed().remove(QLatin1Char('\''));
    }
    return c;
}

QString promotionSelection(const PromotionChoice& c)
{
    // Both dates are inclusive and written as, for example, Date(2024,03,01). Besides the chosen
    // range, an invoice must fall within its promotion's own start and end dates, and promotions
    // with a vendor amount of zero are left out.
    QString s = QStringLiteral("{item_tracking.Invoice_Date}>= Date(") +
                c.startDate.toString(QStringLiteral("yyyy,MM,dd")) +
                QStringLiteral(") And {item_tracking.Invoice_Date}<= Date(") +
                c.endDate.toString(QStringLiteral("yyyy,MM,dd")) +
                QStringLiteral(") And  {item_tracking.Invoice_Date}>= {inventory_pm_money.pm_startdate} And "
                               "{item_tracking.Invoice_Date}<= {inventory_pm_money.pm_enddate} And "
                               "{inventory_pm_money.PM_VendorAmount}<>0");
    // Each code narrows the selection further; one that was not chosen adds no condition, which is
    // how "all" works.
    if (c.salesman) s += QStringLiteral(" and {customer.c_salesman} = ") + QString::number(*c.salesman);
    if (c.vendor) s += QStringLiteral(" and {inventory.primary_vendor} = ") + QString::number(*c.vendor);
    if (c.customer) s += QStringLiteral(" and {customer.c_number} = ") + QString::number(*c.customer);
    return s;
}

QString promotionHeading(const PromotionChoice& c)
{
    // The name is read only when a vendor was chosen; vendorName is left unset for "ALL".
    return QStringLiteral("Vendor:  ") + (c.vendor ? c.vendorName : QStringLiteral("ALL")) +
           QStringLiteral("   Date Range: ") + c.startDate.toString(QStringLiteral("MM/dd/yyyy")) +
           QStringLiteral(" to ") + c.endDate.toString(QStringLiteral("MM/dd/yyyy"));
}

} // namespace kx::vendors
