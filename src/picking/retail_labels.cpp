/*
 * Builds price sticker sheets as lines of text and sends them to the report printer. For each
 * order, RetailLabels prints a banner, then adds a header sticker and unit stickers side by side
 * to five text lines, which go to the document whenever a row is full. The row text and the count
 * of positions used are shared state that the load methods must keep in step. The finished
 * document is printed separately, followed by a message about items that had no sticker count.
 */
#include "picking/retail_labels.h"

#include "common/text.h"
#include "orders/order_context.h"
#include "orders/order_screen_flow.h"
#include "platform/convert.h"
#include "db/db.h"
#include "platform/error.h"
#include "platform/format.h"
#include "platform/interaction.h"
#include "platform/print/print.h"
#include "db/row_values.h"
#include "session/session.h"

#include <algorithm>

namespace kx::picking
{

namespace
{

using common::padLeft;
using common::padRight;
using common::zeroPadLeft;

constexpr int rowPositions = 15;
// The widest row: 15 positions of 8 columns and the one gap column.
constexpr int rowColumns = rowPositions * 8 + 1;

QString blanks(int n)
{
    return QString(n, QLatin1Char(' '));
}

// A text field set at the left of n columns and cut to them; null gives n blanks.
QString leftSet(const QVariant& v, int n)
{
    return v.toString().left(n).leftJustified(n, QLatin1Char(' '));
}

} // namespace

// The result is eight columns, one sticker position, for amounts that fit: 12.5 gives "* 12.50 "
// when starred and "  12.50 " when not. A null price leaves the amount blank but keeps the width,
// so the stickers to its right stay aligned.
QString retailStickerPrice(const QVariant& retail, bool starred)
{
    const QString amount = retail.isNull() ? QString() : value::formatNumber(retail, QStringLiteral(".00"));
    const QString field = starred ? QStringLiteral("*") + padLeft(amount, 6) : padLeft(amount, 7);
    return field + QLatin1Char(' ');
}

// The database is held by reference and must outlive this object.
RetailLabels::RetailLabels(db::Database& db) : m_db(db), m_doc(QStringLiteral("Retail Labels"))
{
    // The sheet's widest row fits across the printable width.
    m_doc.fitColumns(rowColumns);
}

void RetailLabels::printLabels(std::int32_t order)
{
    const db::Params o{{QStringLiteral(":o"), order}};
    const auto head = m_db.first(QStringLiteral("SELECT * FROM Order_Header WHERE Order_Number = :o"), o);
    // Thrown before anything is added to the document, so a missing order leaves no half-printed
    // banner among the labels of a run.
    if (!head) throw Error(err::NoCurrentRecord, QStringLiteral("Order %1 is not there.").arg(order));
    // The item's numbers come with the line: Inv_Item is null when the item is not in Inventory.
    const std::vector<db::Row> lines = m_db.rows(
        QStringLiteral("SELECT d.Line_Number, d.Item_Number, d.Description, d.Quantity_Ordered, d.Pack, "
                       "d.Retail, i.Item_Number AS Inv_Item, i.Vendor_ItemNumberAlpha, i.Vendor_ItemNumber "
                       "FROM Order_Detail d LEFT JOIN Inventory i ON d.Item_Number = i.Item_Number "
                       "WHERE d.Order_Number = :o ORDER BY d.Section, d.Location, d.Item_Number"),
        o);
    // A customer that is not found is replaced by an empty row instead of stopping the order.
    const db::Row customer = m_db.first(QStringLiteral("SELECT * FROM Customer WHERE C_Number = :c"),
                                        {{QStringLiteral(":c"), head->value(QStringLiteral("C_Number"))}})
                                 .value_or(db::Row{});

    const QString name = customer.value(QStringLiteral("C_Name")).toString();
    // The name is fixed at 14 characters and split over two sticker lines: "Corner Grocery Store"
    // gives "Corner " and "Grocery ". The second half is trimmed first, so it starts at the left
    // edge even when the split falls before a space.
    const QString first14 = name.left(14).leftJustified(14, QLatin1Char(' '));
    const QString lblCust1 = first14.left(7);
    const QString lblCust2 = first14.mid(7).trimmed().leftJustified(8, QLatin1Char(' '));
    const bool cardboard =
        customer.value(QStringLiteral("C_Status")).toString().toUpper() == QLatin1String("CRD");

    // Each order starts a new row. The last row of the order before leaves its position count
    // standing, and an order that failed midway may leave text, so both are cleared. The list of
    // items without a count is kept, as it covers the whole run.
    totLabelsUsed = 0;
    for (QString& l : m_lab)
        l.clear();

    const QString rule(120, QLatin1Char('*'));
    m_doc.printLine(rule);
    m_doc.printLine(QStringLiteral(" "));
    m_doc.printLine(
        QStringLiteral("   CUSTOMER  ") + value::toText(customer.value(QStringLiteral("C_Number"))) +
        QStringLiteral(" : ") + name + QStringLiteral("    ") + QStringLiteral("Order: ") +
        value::toText(head->value(QStringLiteral("Order_Number"))) + QStringLiteral(" / ") +
        value::formatDate(value::toDate(head->value(QStringLiteral("Order_Date"))).value_or(QDate()),
                          QStringLiteral("mm-dd-yyyy")) +
        QStringLiteral("   ") + (cardboard ? QStringLiteral("CARDBOARD ") : QStringLiteral("PLASTIC   ")));
    m_doc.printLine(QStringLiteral(" "));
    m_doc.printLine(rule);
    m_doc.printLine(QStringLiteral(" "));

    bool rowEndedByUnit = false;
    for (const db::Row& line : lines) {
        const QVariant item = line.value(QStringLiteral("Item_Number"));
        const bool found = !line.value(QStringLiteral("Inv_Item")).isNull();
        const QVariant count = line.value(QStringLiteral("Vendor_ItemNumber"));
        // Stickers per unit sold. An item not in Inventory keeps 1 and is not reported; one in
        // Inventory with a null count keeps 1 and is noted once; otherwise the stored count is
        // used, so a count of 0 gives a header and no unit stickers.
        double factor = 1;
        if (found && count.isNull()) {
            const std::int32_t number = rowValue::whole(item);
            if (std::find(m_withoutCount.begin(), m_withoutCount.end(), number) == m_withoutCount.end())
                m_withoutCount.push_back(number);
        } else if (found) {
            factor = value::toDouble(count);
        }
        const QVariant description = line.value(QStringLiteral("Description"));
        Sticker header;
        // The parts add up to 24 columns (6 + 2 + 4 + 4 + 8), the width of three unit stickers.
        // The other four header lines need the same width, or the row's lines would drift apart.
        header.lines[0] = zeroPadLeft(item, 6) + blanks(2) + QStringLiteral("   :") +
                          padRight(line.value(QStringLiteral("Line_Number")), 4) + blanks(8);
        header.lines[1] = blanks(24);
        header.lines[2] =
            description.isNull() ? blanks(24) : description.toString().trimmed().left(23).leftJustified(24);
        header.lines[3] =
            found ? leftSet(line.value(QStringLiteral("Vendor_ItemNumberAlpha")), 24) : blanks(24);
        header.lines[4] = blanks(24);

        const bool starred = rowValue::number(line, QStringLiteral("Pack")) > 1 || factor > 1;
        Sticker unit;
        unit.lines[0] = blanks(8);
        unit.lines[1] = zeroPadLeft(item, 6) + blanks(2);
        unit.lines[2] = lblCust1 + QLatin1Char(' ');
        unit.lines[3] = lblCust2;
        unit.lines[4] = retailStickerPrice(line.value(QStringLiteral("Retail")), starred);

        labelHeaderLoad(header);
        rowEndedByUnit = false;
        // With a count of 12 and 3 units ordered, 36 stickers follow the header. A zero or
        // negative quantity gives none.
        const std::int32_t stickers =
            value::toLong(factor * rowValue::number(line, QStringLiteral("Quantity_Ordered")));
        for (std::int32_t i = 0; i < stickers; ++i) {
            labelDetailLoad(unit);
            // True when this sticker filled the row and labelDetailLoad printed it. A header and
            // 12 stickers make exactly 15 positions, so nothing is left to print; a 13th sticker
            // starts a row that the final printLabelLine must put out.
            rowEndedByUnit = totLabelsUsed == 0;
        }
    }
    if (!lines.empty() && !rowEndedByUnit) printLabelLine();
}

// A header takes three positions and is never split over two rows. With 13 or 14 used it cannot
// fit, so the row is printed short and the header opens the next one; with 12 used it fills the
// row exactly.
void RetailLabels::labelHeaderLoad(const Sticker& header)
{
    const auto append = [&] {
        for (int i = 0; i < 5; ++i)
            m_lab[i] += header.lines[i];
    };
    if (totLabelsUsed == 13 || totLabelsUsed == 14) {
        printLabelLine();
        append();
        totLabelsUsed = 3;
    } else if (totLabelsUsed == 12) {
        append();
        printLabelLine();
        totLabelsUsed = 0;
    } else {
        // From 7 used, the header covers positions 8 to 10 and the gap follows it. From 8 used,
        // the count becomes 11 and no gap is added, because the row already has one.
        append();
        totLabelsUsed += 3;
    }
    // A header that straddles the 8th position gets the gap after it.
    if (totLabelsUsed >= 8 && totLabelsUsed <= 10) gap();
}

// The count goes up first, so it includes this sticker when tested. Reaching 8 exactly adds the
// gap; when a header steps past 8, labelHeaderLoad has already done so.
void RetailLabels::labelDetailLoad(const Sticker& unit)
{
    ++totLabelsUsed;
    for (int i = 0; i < 5; ++i)
        m_lab[i] += unit.lines[i];
    if (totLabelsUsed == rowPositions) {
        printLabelLine();
        totLabelsUsed = 0;
    } else if (totLabelsUsed == 8) {
        gap();
    }
}

// All five lines get the blank, so the stickers after it stay in line.
void RetailLabels::gap()
{
    for (QString& l : m_lab)
        l += QLatin1Char(' ');
}

// Clears the row's text but leaves totLabelsUsed alone; the caller sets it to fit what comes next.
// The extra blank line separates the rows of stickers.
void RetailLabels::printLabelLine()
{
    for (QString& l : m_lab) {
        m_doc.printLine(l);
        l.clear();
    }
    m_doc.printLine(QStringLiteral(" "));
}

void printRetailLabels(Session& session, const print::TextDocument& labels)
{
    const PrinterCatalog& printers = session.printers();
    const auto printer = printers.addressAt(session.settings.reportPrinterIndex);
    print::printPages(printers, labels, printer ? printer->name : QString(), 1, session.settings.dataFolder);
}

void tellItemsWithoutCount(Interaction& ui, const RetailLabels& labels)
{
    if (labels.itemsWithoutCount().empty()) return;
    QStringList items;
    for (const std::int32_t item : labels.itemsWithoutCount())
        items << QString::number(item);
    ui.message(QStringLiteral("These items have no sticker count (Vendor_ItemNumber) and were labelled "
                              "with one sticker per unit sold:\r\n\r\n") +
                   items.join(QStringLiteral(", ")),
               QStringLiteral("Retail Labels"), Buttons::Ok);
}

// An Error from the label run, such as an order that is not there, is not caught here and reaches
// the caller.
void printCurrentRetailLabels(Session& session, const orders::OrderContext& context)
{
    if (orders::stopForChangedInvoice(session.interaction(), context)) return;
    const std::int32_t order = context.order.currentOrder;
    if (order == 0) {
        session.interaction().message(QStringLiteral("No current order"), QStringLiteral("Invalid Selection"),
                                      Buttons::Ok);
        return;
    }
    // A new object for each command, so the message at the end names only items of this order.
    RetailLabels labels(session.mainDb());
    labels.printLabels(order);
    printRetailLabels(session, labels.document());
    tellItemsWithoutCount(session.interaction(), labels);
}

} // namespace kx::picking
