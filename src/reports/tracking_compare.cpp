/*
 * Reads the tracking lines of a date range in date and invoice order, folds neighbouring lines
 * with the same invoice number into one group, and writes the groups as text with "~" between the
 * fields. One joined query brings both sides, so the posted amounts come from the first row of a
 * group while the velocity adds up over its lines. Closing a group reports progress and appends
 * its text; the file itself is written once, after the last row.
 */
#include "reports/tracking_compare.h"

#include "common/text.h"
#include "platform/convert.h"
#include "platform/currency.h"
#include "db/db.h"
#include "platform/files.h"
#include "platform/format.h"

#include <QStringList>
#include <optional>

namespace kx::reports
{

namespace
{

QString amount(Currency value)
{
    return value::formatNumber(value, QStringLiteral(".00"));
}

// The two optional amounts are set together or not at all, so a test of posted alone is enough
// before reading either.
struct Group {
    QVariant invoice, date, customer;
    Currency velocity;
    std::optional<Currency> posted, productOnly;
};

QString groupLine(const Group& g)
{
    QStringList f{common::zeroPadLeft(g.invoice, 6),
                  value::formatDate(value::toDate(g.date).value_or(QDate()), QStringLiteral("mm/dd/yyyy")),
                  common::zeroPadLeft(g.customer, 6)};
    // Posted 120.00 less 8.00 tax, 2.00 deposit and 5.00 delivery leaves 105.00; a velocity of
    // 100.00 then gives a variance of 5.00, positive when the posted goods exceed the tracked
    // lines.
    if (g.posted) {
        f << amount(*g.posted) << amount(*g.productOnly) << amount(g.velocity)
          << amount(*g.productOnly - g.velocity);
    } else {
        // The blanks hold their places, so the line keeps the header's seven columns.
        f << QString() << QString() << amount(g.velocity) << QString();
    }
    return f.join(QLatin1Char('~'));
}

} // namespace

QString compareFilePath(const QString& dataFolder, const QDateTime& started)
{
    return files::withSlash(dataFolder) + QStringLiteral("iCompare") +
           started.toString(QStringLiteral("yyyyMMddHHmmss")) + QStringLiteral(".txt");
}

QString writeCompareFile(db::Database& db, const QString& dataFolder, const QDate& from, const QDate& to,
                         const QDateTime& started, const std::function<void(const QString&)>& progress)
{
    QStringList lines{QStringLiteral("Invoice Number~Invoice Date~Customer~Updated Invoice Total~"
                                     "Product Only Total~Velocity Total~Variance")};
    // The posted invoice comes with each line by one join. Should a number have been posted twice,
    // a line meets it twice; its first posted row counts and the repeats of the line are skipped.
    db::Statement rows(db, QStringLiteral(
        "SELECT t.Tracking_ID, t.Invoice_Number, t.Invoice_Date, t.C_Number, t.Quantity_Shipped, t.Price, "
        "u.Invoice_Number AS Posted, u.Invoice_Total, u.Invoice_SalesTax, u.Invoice_Deposit, "
        "u.Delivery_Charge, u.Other_Charge "
        "FROM Item_Tracking t LEFT JOIN Invoices_Updated u ON u.Invoice_Number = t.Invoice_Number "
        "WHERE t.Invoice_Date >= :from AND t.Invoice_Date < :after "
        "ORDER BY t.Invoice_Date, t.Invoice_Number, t.Tracking_ID"));
    rows.bind(QStringLiteral(":from"), from).bind(QStringLiteral(":after"), to.addDays(1)).exec();
    std::optional<Group> group;
    QVariant lastLine;
    // Does nothing while no group exists, so a range without lines yields a file with just the
    // header.
    const auto close = [&] {
        if (!group) return;
        if (progress)
            progress(value::formatDate(value::toDate(group->date).value_or(QDate()), QStringLiteral("mm/dd/yyyy")) +
                     QLatin1Char(' ') + common::zeroPadLeft(group->invoice, 6));
        lines << groupLine(*group);
    };
    while (rows.next()) {
        const QVariant id = rows.value(QStringLiteral("Tracking_ID"));
        // Tracking_ID ends the sort, so the repeats of a line arrive next to each other and one
        // remembered id is enough to catch them.
        if (id == lastLine) continue;
        lastLine = id;
        const QVariant invoice = rows.value(QStringLiteral("Invoice_Number"));
        if (!group || group->invoice != invoice) {
            close();
            group = Group{};
            group->invoice = invoice;
            // The left join leaves Posted null when no posted invoice has this number.
            if (!rows.value(QStringLiteral("Posted")).isNull()) {
                const Currency total = value::toCurrency(rows.value(QStringLiteral("Invoice_Total")));
                group->posted = total;
                group->productOnly = total - value::toCurrency(rows.value(QStringLiteral("Invoice_SalesTax"))) -
                                     value::toCurrency(rows.value(QStringLiteral("Invoice_Deposit"))) -
                                     value::toCurrency(rows.value(QStringLiteral("Delivery_Charge"))) -
                                     value::toCurrency(rows.value(QStringLiteral("Other_Charge")));
            }
        }
        group->velocity += Currency::fromNumber(value::toDouble(rows.value(QStringLiteral("Quantity_Shipped"))) *
                                                value::toCurrency(rows.value(QStringLiteral("Price"))).toDouble());
        // Overwritten by each line, so a group shows the date and customer of its last one.
        group->date = rows.value(QStringLiteral("Invoice_Date"));
        group->customer = rows.value(QStringLiteral("C_Number"));
    }
    // No later row closes the last group, so it is closed here.
    close();
    const QString path = compareFilePath(dataFolder, started);
    files::writeLines(path, lines, files::Access::Default, dataFolder);
    return path;
}

} // namespace kx::reports
