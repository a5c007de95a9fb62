/*
 * Rebuilds a remote order file from lines already in the database, either a posted invoice in
 * Item_Tracking or an open order in Order_Detail. createRemoteOrderFile first selects the matching
 * rows, and only when there are some creates the writer, then writes the header, the detail lines
 * and the end of the file in that order. Both sources pass through writeLine, so quantity choice
 * and credit sign work alike for them.
 */
#include "posting/remote_order_remake.h"

#include "orderimport/remote_order_file.h"
#include "orders/line/credit_lines.h"
#include "platform/convert.h"
#include "platform/error.h"
#include "platform/interaction.h"

#include <memory>

namespace kx::posting
{

namespace
{
const QString kTitle = QStringLiteral("Create Order");

// Blanks around the number are dropped; empty text, "12.5" or a value beyond the int range gives
// nullopt.
std::optional<std::int32_t> wholeEntry(const QString& text)
{
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    return ok ? std::optional<std::int32_t>(n) : std::nullopt;
}

// The rows a request selects; none for an entry that is not a number or a date.
std::vector<db::Row> remakeRows(db::Database& db, const RemakeRequest& r)
{
    const auto number = wholeEntry(r.number);
    const auto customer = wholeEntry(r.customer);
    if (!number || !customer) return {};
    const QString fields = QStringLiteral("Item_Number, Quantity_Ordered, Quantity_Shipped, Delivery_Code, Price");
    // The subquery ties the order to the customer, so an order number typed with another
    // customer's number selects nothing.
    if (r.source == RemakeSource::OpenOrder)
        return db.rows(QStringLiteral("SELECT ") + fields +
                           QStringLiteral(" FROM Order_Detail WHERE Order_Number = :n AND Order_Number IN "
                                          "(SELECT Order_Number FROM Order_Header WHERE C_Number = :c) "
                                          "ORDER BY Line_Number"),
                       {{QStringLiteral(":n"), *number}, {QStringLiteral(":c"), *customer}});
    const auto date = value::toDate(r.date);
    if (!date) return {};
    // A posted date may carry a time: the whole day matches.
    return db.rows(QStringLiteral("SELECT ") + fields +
                       QStringLiteral(" FROM Item_Tracking WHERE Invoice_Number = :n AND C_Number = :c "
                                      "AND Invoice_Date >= :d AND Invoice_Date < :after"),
                   {{QStringLiteral(":n"), *number},
                    {QStringLiteral(":c"), *customer},
                    {QStringLiteral(":d"), *date},
                    {QStringLiteral(":after"), date->addDays(1)}});
}

void writeLine(orderimport::RemoteOrderWriter& out, const db::Row& row, bool quantityShipped, bool credit)
{
    const QVariant q = row.value(quantityShipped ? QStringLiteral("Quantity_Shipped") : QStringLiteral("Quantity_Ordered"));
    // A null quantity stays an empty text instead of becoming 0. A credit flips the sign, so 12 is
    // written as -12.
    const QString quantity = q.isNull() ? QString() : value::numberText(value::toDouble(q) * (credit ? -1 : 1));
    out.detail({value::toText(row.value(QStringLiteral("Item_Number"))), quantity,
                value::toText(row.value(QStringLiteral("Delivery_Code"))), value::toText(row.value(QStringLiteral("Price"))),
                QStringLiteral(" "), QStringLiteral("0000")});
}
} // namespace

bool RemakeRequest::complete() const
{
    // Tests for empty text only: "abc" counts as complete here and later ends in the message that
    // no invoice was found.
    return !number.isEmpty() && !customer.isEmpty() && (source == RemakeSource::OpenOrder || !date.isEmpty());
}

// Reads by order number alone, the customer having been matched by remakeRows. The caller writes
// the header before this call and finishes the file after it; a database Error passes through to
// the caller.
std::int32_t createOrderDetail(db::Database& db, orderimport::RemoteOrderWriter& out, std::int32_t order,
                               bool quantityShipped, bool credit)
{
    std::int32_t written = 0;
    for (const db::Row& row : db.rows(QStringLiteral("SELECT Item_Number, Quantity_Ordered, Quantity_Shipped, "
                                                     "Delivery_Code, Price FROM Order_Detail WHERE Order_Number "
                                                     "= :n ORDER BY Line_Number"),
                                      {{QStringLiteral(":n"), order}})) {
        writeLine(out, row, quantityShipped, credit);
        ++written;
    }
    return written;
}

std::optional<QString> createRemoteOrderFile(db::Database& db, Interaction& ui, const QString& dataFolder,
                                         const RemakeRequest& r, const QDateTime& now)
{
    std::unique_ptr<orderimport::RemoteOrderWriter> out;
    try {
        // Selected before the writer exists, so a request without matches leaves no new file
        // behind.
        const std::vector<db::Row> rows = remakeRows(db, r);
        if (rows.empty()) {
            ui.message(QStringLiteral("No invoice was found matching this criteria."), kTitle, Buttons::Ok);
            return std::nullopt;
        }
        // Rows were found, so customer and number both parsed and wholeEntry holds a value here
        // and below. The file name uses the parsed number, while the header takes the customer
        // text as typed.
        out = std::make_unique<orderimport::RemoteOrderWriter>(
            dataFolder, dataFolder, orderimport::remoteFileStem(*wholeEntry(r.customer), 1), now);
        // returnToStock is true by default, so credit must be tested too or ordinary orders would
        // carry the return message.
        const bool returned = r.credit && r.returnToStock;
        out->header(r.customer, QStringLiteral("999999"),
                    returned ? QString::fromLatin1(orders::kCreditsReturnToStock) : QString());
        if (r.source == RemakeSource::OpenOrder) {
            // For an open order the rows above served only as the check; the lines are read again
            // here.
            createOrderDetail(db, *out, *wholeEntry(r.number), r.quantityShipped, r.credit);
        } else {
            for (const db::Row& row : rows)
                writeLine(*out, row, r.quantityShipped, r.credit);
        }
        // Kept inside the try so that an Error while ending the file is also told and no path is
        // returned.
        out->finish();
    } catch (const Error& e) {
        ui.message(e.description(), QStringLiteral("Create Order - Error:%1").arg(e.number()), Buttons::Ok,
                   Icon::Critical);
        return std::nullopt;
    }
    ui.message(QStringLiteral("Created file: ") + out->path(), kTitle, Buttons::Ok);
    return out->path();
}

} // namespace kx::posting
