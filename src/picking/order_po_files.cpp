/*
 * Builds purchase-order text as lists of fixed-column lines and writes it to the configured
 * folder, either for one order or for the item totals of a query. The two create functions drive
 * the work: they gather the settings, have a builder return a PoFile, write its lines, then tell
 * the path and the shortened fields. Both builders read rows through itemOf and inUnits and print
 * them through itemLine, so a column changed there moves in both files and the heading text has to
 * follow. The cut list is passed by reference into the lines as they are built.
 */
#include "picking/order_po_files.h"

#include "common/fixed_line.h"
#include "common/text.h"
#include "platform/convert.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/format.h"
#include "platform/interaction.h"
#include "db/row_values.h"
#include "session/session.h"

namespace kx::picking
{

namespace
{

using common::FixedLine;
using Align = FixedLine::Align;

struct PoItem {
    qlonglong item = 0;
    QString description;
    QString vendorItem;
    QString pack;
    QString price; // "0.00"
    QString upc;   // zero-filled to 10
};

QString quantityText(double q)
{
    return value::numberText(q);
}

// Vendor item number takes columns 41-60, pack 72-79, cost 82-91 and UPC 94-108. The unit flag is
// written as a blank for cases instead of being left out; otherwise everything from the pack on
// would move one column to the left on case lines.
QString itemLine(QStringList& cuts, const PoItem& i, double quantity, bool units)
{
    const QString item = common::zeroPadLeft(i.item, 6);
    FixedLine l(cuts, QStringLiteral("Item ") + item);
    l.field(item, 6, Align::Left, "item number")
        .blanks(2)
        .field(i.description, 30, Align::Left, "description")
        .blanks(2)
        .field(i.vendorItem, 20, Align::Left, "vendor item number")
        .field(quantityText(quantity), 8, Align::Right, "quantity")
        .raw(units ? QStringLiteral("U") : QStringLiteral(" "))
        .blanks(2)
        .field(i.pack, 8, Align::Right, "pack")
        .blanks(2)
        .field(i.price, 10, Align::Right, "cost")
        .blanks(2)
        .field(i.upc, 15, Align::Left, "UPC");
    return l.text();
}

// Padding the label to 13 characters makes the values start in column 14. Width 0 writes the value
// through raw, without a column limit; a positive width makes it a field, and the label then names
// it in the cut list.
QString labelled(QStringList& cuts, const char* label, const QString& value, int width = 0)
{
    FixedLine l(cuts, QStringLiteral("Heading"));
    l.raw(QString::fromLatin1(label).leftJustified(13));
    if (width > 0)
        l.field(value, width, Align::Left, label);
    else
        l.raw(value);
    return l.text();
}

QString dateLine(QStringList& cuts, const QDate& today)
{
    return labelled(cuts, "Date:", value::formatDate(today, QStringLiteral("mm-dd-yyyy")));
}

PoItem itemOf(const db::Row& r)
{
    using namespace rowValue;
    PoItem i;
    i.item = whole(r, QStringLiteral("Item_Number"));
    i.description = text(r, QStringLiteral("Description"));
    i.vendorItem = common::cutAtCarriageReturn(r.value(QStringLiteral("Vendor_ItemNumberAlpha")));
    i.pack = asText(r, QStringLiteral("Pack"));
    i.price = value::formatNumber(number(r, QStringLiteral("Price")), QStringLiteral("0.00"));
    // A null or blank UPC becomes 0 before padding and prints as ten zeros, which also covers
    // order lines without an inventory row.
    const QVariant upc = r.value(QStringLiteral("Upc_Number"));
    i.upc = common::zeroPadLeft(upc.isNull() || upc.toString().trimmed().isEmpty() ? QVariant(0) : upc, 10);
    return i;
}

// Blanks and case are ignored, so "u " counts as units; every other code, an empty one included,
// counts as cases.
bool inUnits(const db::Row& r)
{
    return rowValue::text(r, QStringLiteral("Delivery_Code"))
               .trimmed()
               .compare(QLatin1String("U"), Qt::CaseInsensitive) == 0;
}

void tellCuts(Interaction& ui, const QStringList& cuts)
{
    if (cuts.isEmpty()) return;
    ui.message(QStringLiteral("Fields longer than their columns were cut:\r\n\r\n") +
                   cuts.join(QStringLiteral("\r\n")),
               QStringLiteral("PO Export"));
}

} // namespace

QString poColumnHeading()
{
    return QStringLiteral(
        "SKU #   DESCRIPTION                     VENDOR ITEM #          QUANTITY    PACK        COST  UPC");
}

PoFile orderPoFile(db::Database& db, std::int32_t order, std::int32_t customer, const QString& customerName,
                   const QString& distributorName, const QDate& today)
{
    PoFile f;
    // The account line joins two pieces: label, six-digit customer number and a blank, then the
    // name as its own field of 32. Only the name can be shortened, never the number before it.
    f.lines << dateLine(f.cuts, today) << labelled(f.cuts, "Order #:", common::zeroPadLeft(order, 6))
            << labelled(f.cuts, "Acct:", common::zeroPadLeft(customer, 6) + QLatin1Char(' ')) +
                   FixedLine(f.cuts, QStringLiteral("Heading"))
                       .field(customerName, 32, Align::Left, "customer name")
                       .text()
            << labelled(f.cuts, "Distributor:", distributorName, 32) << QStringLiteral(" ")
            << poColumnHeading();
    // The left join keeps order lines whose item has no inventory row; an inner join would drop
    // them from the file without notice.
    const auto rows = db.rows(
        QStringLiteral(
            "SELECT d.Item_Number, d.Description, d.Quantity_Ordered, d.Delivery_Code, d.Pack, d.Price, "
            "i.Upc_Number, i.Vendor_ItemNumberAlpha FROM Order_Detail d "
            "LEFT JOIN Inventory i ON i.Item_Number = d.Item_Number "
            "WHERE d.Order_Number = :order ORDER BY d.Line_Number"),
        {{QStringLiteral(":order"), order}});
    for (const db::Row& r : rows) {
        PoItem i = itemOf(r);
        i.vendorItem = rowValue::text(r, QStringLiteral("Vendor_ItemNumberAlpha"));
        f.lines << itemLine(f.cuts, i, rowValue::number(r, QStringLiteral("Quantity_Ordered")), inUnits(r));
    }
    return f;
}

// Adds up rows while the item number stays the same and writes the finished item when it changes.
// The query must therefore deliver the rows of an item one after another, as the order summary's
// sorting is meant to do.
PoFile orderSummaryPoFile(db::Database& db, const QString& sql, const db::Params& params,
                          const SummaryPoHeading& heading, bool deduct)
{
    PoFile f;
    f.lines << dateLine(f.cuts, heading.today)
            << labelled(f.cuts, "Order #:", QStringLiteral("ORDER FILE SUMMARY"))
            << labelled(f.cuts, "Selections:", heading.selections)
            << labelled(f.cuts, "Date Range:", heading.dateRange)
            << labelled(f.cuts, "Distributor:", heading.distributorName, 32) << QStringLiteral(" ")
            << poColumnHeading();
    double caseTotal = 0, unitTotal = 0;
    // -1 means that no row has been read yet. An empty result never reaches flush and gives just
    // the headings and a case total of 0.
    qlonglong held = -1;
    double cases = 0, units = 0, onHandCases = 0, onHandUnits = 0;
    PoItem item;
    // Stock comes off once per item, cases and units separately. With 5 cases ordered, 2 on hand
    // leave 3 on the line, while 8 on hand leave -3 and no line. Negative stock counts as 0, so it
    // never raises the quantity. The totals add up what is printed, after the deduction.
    const auto flush = [&] {
        if (deduct) {
            cases -= std::max(0.0, onHandCases);
            units -= std::max(0.0, onHandUnits);
        }
        if (cases > 0) {
            caseTotal += cases;
            f.lines << itemLine(f.cuts, item, cases, false);
        }
        if (units > 0) {
            unitTotal += units;
            f.lines << itemLine(f.cuts, item, units, true);
        }
    };
    db::Statement query(db, sql);
    query.bind(params).exec();
    while (query.next()) {
        const db::Row row = query.row();
        const db::Row* r = &row;
        const qlonglong number = rowValue::whole(*r, QStringLiteral("Item_Number"));
        if (held != -1 && number != held) {
            flush();
            cases = units = 0;
        }
        // The item data is taken again from each row, so the printed description, pack and price
        // are those of the item's last row.
        item = itemOf(*r);
        (inUnits(*r) ? units : cases) += rowValue::number(*r, QStringLiteral("Quantity_Ordered"));
        held = number;
        // Assigned, not added: the join repeats the same stock figures on every order line of an
        // item, and a sum would deduct them several times.
        onHandCases = rowValue::number(*r, QStringLiteral("Inventory_Onhand"));
        onHandUnits = rowValue::number(*r, QStringLiteral("Inventory_UnitsOnHand"));
    }
    // The loop writes an item only when the next one begins, so the last item still has to be
    // written here.
    if (held != -1) flush();
    // "TOTAL " and 54 blanks fill 60 columns, which puts the sum under the quantities in 61-68;
    // "TOTAL UNITS" with 49 blanks does the same below.
    f.lines << QStringLiteral("TOTAL ") + QString(54, QLatin1Char(' ')) +
                   quantityText(caseTotal).rightJustified(8);
    if (unitTotal != 0)
        f.lines << QStringLiteral("TOTAL UNITS") + QString(49, QLatin1Char(' ')) +
                       quantityText(unitTotal).rightJustified(8) + QLatin1Char('U');
    return f;
}

QString orderPoFileName(std::int32_t customer, std::int32_t order)
{
    return common::zeroPadLeft(customer, 6) + QLatin1Char('_') + common::zeroPadLeft(order, 6) +
           QStringLiteral("_Sales.po");
}

QString orderSummaryPoFileName(const QDateTime& now)
{
    return now.toString(QStringLiteral("yyyyMMdd_HHmmss")) + QStringLiteral("_SalesSummary.po");
}

void createOrderPO(Session& session, std::int32_t order, std::int32_t customer)
{
    Interaction& ui = session.interaction();
    const QString path = files::withSlash(session.settings.orderPoPath) + orderPoFileName(customer, order);
    // Declared outside the try block because its cuts are told after the file has been written.
    PoFile f;
    try {
        db::Database& db = session.mainDb();
        const QString name =
            value::toText(db.scalar(QStringLiteral("SELECT C_Name FROM Customer WHERE C_Number = :c"),
                                    {{QStringLiteral(":c"), customer}}));
        f = orderPoFile(db, order, customer, name, session.settings.distributorName, QDate::currentDate());
        files::writeLines(path, f.lines, files::Access::Default, session.settings.orderPoPath);
    } catch (const Error& e) {
        ui.message(QStringLiteral("The PO file %1 could not be created.\r\n\r\n%2 %3")
                       .arg(path)
                       .arg(e.number())
                       .arg(e.description()),
                   QStringLiteral("PO Export"), Buttons::Ok, Icon::Critical);
        // Leaves before the success message, and no cuts are told for a file that was not created.
        return;
    }
    ui.message(QStringLiteral("Created PO File: ") + path, QStringLiteral("PO Export"));
    tellCuts(ui, f.cuts);
}

// Catches nothing itself: an Error from the query or the writing goes to printOrderSummary, which
// shows it and skips the report.
void createOrderSummaryPO(Session& session, const QString& sql, const db::Params& params,
                          const QString& selections, const QString& dateRange)
{
    Interaction& ui = session.interaction();
    // The time in the name is taken before the question below, so it is when the export began, not
    // when the user answered.
    const QString path =
        files::withSlash(session.settings.orderPoPath) + orderSummaryPoFileName(QDateTime::currentDateTime());
    const bool deduct =
        ui.message(QStringLiteral("Deduct 'On Hand' from Order Quantity ?"),
                   QStringLiteral("Create Summary PO"), Buttons::YesNo, Icon::Question) == Answer::Yes;
    const PoFile f = orderSummaryPoFile(
        session.mainDb(), sql, params,
        {selections, dateRange, session.settings.distributorName, QDate::currentDate()}, deduct);
    files::writeLines(path, f.lines, files::Access::Default, session.settings.orderPoPath);
    ui.message(QStringLiteral("Created PO File: ") + path, QStringLiteral("PO Export"));
    tellCuts(ui, f.cuts);
}

} // namespace kx::picking
