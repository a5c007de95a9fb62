/*
 * Moves the sales of one customer to another by rewriting the customer number in two tables. Both
 * typed numbers are checked, both customers are looked up, and the user confirms with their names
 * in view. Each refusal returns before the transaction opens, so data changes only after an OK.
 */
#include "customers/sales_consolidation.h"

#include "platform/convert.h"

#include <cmath>

namespace kx::customers
{

namespace
{
// Blank text and text that is no number both give nothing, which the caller reports against the
// box it came from.
std::optional<long> customerNumberOf(const QString& text)
{
    const auto n = value::toNumber(text.trimmed());
    if (text.trimmed().isEmpty() || !n) return std::nullopt;
    return value::toLong(*n);
}
} // namespace

int consolidateCustomerSales(Session& session, const QString& fromText, const QString& toText)
{
    Interaction& ui = session.interaction();
    const auto from = customerNumberOf(fromText);
    if (!from) {
        ui.message(QStringLiteral("Invalid Customer Number"), QStringLiteral("Transfer Sales From"));
        return 1;
    }
    const auto to = customerNumberOf(toText);
    if (!to) {
        ui.message(QStringLiteral("Invalid Customer Number"), QStringLiteral("Transfer Sales To"));
        return 2;
    }
    db::Database& db = session.mainDb();
    QString names[2];
    const long numbers[2] = {*from, *to};
    // Looks up From before To and stops at the first one missing. The names are kept for the
    // question below.
    for (int i = 0; i < 2; ++i) {
        const auto row = db.first(QStringLiteral("SELECT C_Name FROM Customer WHERE C_Number = :n"),
                                  {{QStringLiteral(":n"), static_cast<qlonglong>(numbers[i])}});
        if (!row) {
            ui.message(QStringLiteral("Customer number: %1 was not found.").arg(numbers[i]),
                       QStringLiteral("Customer Not Found"));
            return 0;
        }
        names[i] = value::toText(row->value(QStringLiteral("C_Name")));
    }
    const QString question = QStringLiteral("Transfer sales\r\n\r\nFrom: %1 %2\r\n\r\nTo: %3 %4")
                                 .arg(*from)
                                 .arg(names[0])
                                 .arg(*to)
                                 .arg(names[1]);
    // An answer other than Ok returns 0, the same result as a finished transfer.
    if (ui.message(question, QStringLiteral("Transfer Sales"), Buttons::OkCancel, Icon::Question,
                   Answer::Cancel) != Answer::Ok)
        return 0;
    {
        const db::Params p{{QStringLiteral(":to"), static_cast<qlonglong>(*to)},
                           {QStringLiteral(":from"), static_cast<qlonglong>(*from)}};
        // Both tables must change together, or a customer's sales would be split between two
        // numbers; the commit is reached only when both updates have run.
        db::Transaction t(db);
        db.execute(QStringLiteral("UPDATE Item_Tracking SET C_Number = :to WHERE C_Number = :from"), p);
        db.execute(QStringLiteral("UPDATE Invoices_Updated SET C_Number = :to WHERE C_Number = :from"), p);
        t.commit();
    }
    ui.message(QStringLiteral("Process Complete."), QStringLiteral("Customer Sales Transfer"));
    return 0;
}

} // namespace kx::customers
