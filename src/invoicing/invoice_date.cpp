#include "invoicing/invoice_date.h"

#include "platform/format.h"
#include "platform/interaction.h"
#include "session/settings.h"

namespace kx::invoicing
{

bool forPurchaseOrders(const InvoiceDateInput& input)
{
    return input.fromWhere == QLatin1String("po");
}

bool setDefaultInvoiceDate(db::Database& db, Interaction& ui, Settings& s, const QDate& date,
                           const QDate& today)
{
    if (date < today) {
        ui.message(QStringLiteral("Default date cannot be less than today's date"),
                   QStringLiteral("Default Date Not Set"), Buttons::Ok);
        return false;
    }
    // The setting follows the row only once the row holds the date, so that no workstation is told of
    // a default the others will not see.
    db.update(QStringLiteral("Options_Other"), {{QStringLiteral("ID_Number"), 5018}},
              {{QStringLiteral("Option_Value"), value::formatDate(date, QStringLiteral("mm/dd/yyyy"))}});
    s.defaultInvoiceDate = date;
    return true;
}

} // namespace kx::invoicing
