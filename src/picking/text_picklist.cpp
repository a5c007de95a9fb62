/*
 * Lays out the picklist of one order as plain text on pages with a running line counter. The
 * constructor loads the order, its lines and its customer; print then writes the header, the lines
 * grouped by section, and a footer with the carton total. printHeader restarts the line counter,
 * print advances it, and a page is broken when it reaches pickDetailLines, so whatever prints
 * between headers has to be counted. An object serves for a single print, because the document is
 * moved out at the end.
 */
#include "picking/text_picklist.h"

#include "common/text.h"
#include "platform/error.h"
#include "platform/format.h"
#include "db/row_values.h"

namespace kx::picking
{

namespace
{

using common::padLeft;
using common::padRight;

// A field of a row that may be missing (an order without a customer row): Null then.
QVariant field(const db::Row& r, const QString& name)
{
    return r.contains(name) ? r.value(name) : QVariant();
}

// Holds the rows of the order in memory along with the document and the page and line counters, so
// printing needs no further queries.
class TextPicklist
{
public:
    TextPicklist(db::Database& db, std::int32_t order, const QDate& today)
        : m_order(order), m_today(today), m_doc(QStringLiteral("Picklist ") + QString::number(order))
    {
        const db::Params o{{QStringLiteral(":o"), order}};
        const auto head = db.first(QStringLiteral("SELECT * FROM Order_Header WHERE Order_Number = :o"), o);
        // An order without a header row cannot be printed at all, whereas a missing customer row
        // further down is replaced by an empty one and prints as blanks.
        if (!head) throw Error(err::NoCurrentRecord, QStringLiteral("Order %1 is not there.").arg(order));
        m_head = *head;
        // Sorting by section first keeps the lines of a section together, which the section change
        // in print relies on. The left join keeps items that have no inventory row.
        m_lines = db.rows(
            QStringLiteral("SELECT d.Line_Number, d.Item_Number, d.Description, d.Size, d.Section, "
                           "d.Location, d.Quantity_Ordered, d.Quantity_Shipped, d.Sales_Category, "
                           "d.Delivery_Code, d.Promotion, i.Vendor_ItemNumberAlpha "
                           "FROM Order_Detail d LEFT JOIN Inventory i ON d.Item_Number = i.Item_Number "
                           "WHERE d.Order_Number = :o ORDER BY d.Section, d.Location, d.Description"),
            o);
        m_customer = db.first(QStringLiteral("SELECT * FROM Customer WHERE C_Number = :c"),
                              {{QStringLiteral(":c"), field(m_head, QStringLiteral("C_Number"))}})
                         .value_or(db::Row{});
        // A form of 66 lines, so the page breaks where the counter says and never by itself.
        m_doc.setLinesPerPage(66);
    }

    print::TextDocument print()
    {
        printHeader();
        // The total is taken in a pass of its own, with conditions other than those of the
        // listing: shipped quantities of category 1, without codes D and M, while the listing goes
        // by the quantity ordered.
        double cartons = 0;
        for (const db::Row& r : m_lines) {
            const QString code = rowValue::text(r, QStringLiteral("Delivery_Code")).toUpper();
            if (rowValue::number(r, QStringLiteral("Sales_Category")) == 1 &&
                rowValue::number(r, QStringLiteral("Quantity_Shipped")) > 0 && code != QLatin1String("D") &&
                code != QLatin1String("M"))
                cartons += rowValue::number(r, QStringLiteral("Quantity_Shipped"));
        }
        // Starts as a text no ordinary section has, so the first section also gets its blank line.
        QString previous = QStringLiteral("******");
        for (const db::Row& r : m_lines) {
            // Compared in the padded form, so an empty section is a run of blanks and counts as a
            // section of its own.
            const QString section = padLeft(r.value(QStringLiteral("Section")), 6);
            if (section != previous) {
                m_doc.printLine(QStringLiteral(" "));
                ++m_lineNumber;
            }
            previous = section;
            // Tested before an item is printed, so an item and its promotion line stay on one
            // page. With the counter one below the limit, both still print and leave it one above;
            // the next row then breaks the page.
            if (m_lineNumber >= pickDetailLines) {
                m_doc.printLine();
                m_doc.printLine(QString(55, QLatin1Char(' ')) + QStringLiteral("CONTINUED ....") +
                                QString(6, QLatin1Char(' ')));
                m_doc.newPage();
                printHeader();
            }
            const QString code = rowValue::text(r, QStringLiteral("Delivery_Code")).toUpper();
            // Rows with nothing ordered and those with code M, D or V print no line and do not
            // move the counter.
            if (rowValue::number(r, QStringLiteral("Quantity_Ordered")) <= 0 || code == QLatin1String("M") ||
                code == QLatin1String("D") || code == QLatin1String("V"))
                continue;
            m_doc.printLine(itemLine(r));
            const QString promotion = rowValue::text(r, QStringLiteral("Promotion"));
            // The promotion takes a line of its own and is counted for itself, ahead of the count
            // for the item.
            if (!promotion.isEmpty()) {
                m_doc.printLine(QString(27, QLatin1Char(' ')) + promotion);
                ++m_lineNumber;
            }
            ++m_lineNumber;
        }
        m_doc.printLine();
        m_doc.printLine(rowValue::text(m_head, QStringLiteral("Message")));
        m_doc.printLine(
            QStringLiteral("Checked by _______________  Picked by _______________  Total Cartons:  ") +
            value::formatNumber(cartons, QStringLiteral("0.0")));
        // Moves the member out instead of copying it, after which this object has no usable
        // document; the one caller uses a temporary.
        return std::move(m_doc);
    }

private:
    QVariant customer(const char* name) const { return field(m_customer, QString::fromLatin1(name)); }
    QString customerField(const char* name) const { return customer(name).toString(); }

    // Called once for the first page and again after each page break; the page number goes up here
    // and nowhere else.
    void printHeader()
    {
        ++m_pageNumber;
        const QString number = padRight(customer("C_Number"), 8);
        const QString name = padRight(customer("C_Name"), 30);
        const QString coName = padRight(customer("C_CoName"), 30);
        const QString address = padRight(customer("C_Address"), 30);
        // Gives "City,ST ZIP" cut to 30 places. Without a customer row a comma and a blank remain,
        // padded to the same width.
        const QString cityLine =
            padRight((customerField("C_City").trimmed() + QLatin1Char(',') + customerField("C_State") +
                      QLatin1Char(' ') + customerField("C_Zip"))
                         .left(30),
                     30);
        const double invoice = rowValue::number(m_head, QStringLiteral("Invoice_Number"));
        const QString blank22(22, QLatin1Char(' '));
        m_doc.printLine();
        m_doc.printLine(QStringLiteral("    ") + value::formatDate(m_today, QStringLiteral("mm/dd/yyyy")) +
                        QStringLiteral("     Picklist") + QString(42, QLatin1Char(' ')) +
                        QStringLiteral("Page ") + QString::number(m_pageNumber));
        m_doc.printLine();
        m_doc.printLine(QStringLiteral("    Order: ") + QString::number(m_order) +
                        QStringLiteral("    Order Date: ") +
                        value::formatDate(rowValue::date(m_head, QStringLiteral("Order_Date")),
                                          QStringLiteral("mm-dd-yyyy")) +
                        QStringLiteral("    Invoice: ") + (invoice != 0 ? plainInvoice() : QString()));
        // The line is printed in both cases, empty on a first print, so the header has the same
        // height either way.
        m_doc.printLine(rowValue::number(m_head, QStringLiteral("Picklist_Printed")) != 0
                            ? QStringLiteral("    REPRINT")
                            : QString());
        m_doc.printLine(QStringLiteral("    Customer: ") + number + name);
        m_doc.printLine(blank22 + coName);
        m_doc.printLine(blank22 + address);
        m_doc.printLine(blank22 + cityLine);
        m_doc.printLine();
        m_doc.printLine(
            QStringLiteral("   Line  Qty      Item Number / Description              Section/Loc  Size"
                           "      Vendor Item #"));
        m_doc.printLine();
        // The count starts at 14 on each page, not at 0, so the limit tested in print covers the
        // header as well as the items. A change to the header's height has to be weighed against
        // this start value and pickDetailLines.
        m_lineNumber = 14;
    }

    QString plainInvoice() const { return rowValue::text(m_head, QStringLiteral("Invoice_Number")); }

    // The pieces stand under the column titles printed by printHeader, so a width changed here
    // needs the title line changed with it.
    static QString itemLine(const db::Row& r)
    {
        // The last argument cuts as well as pads, so the columns after it cannot shift: 12 becomes
        // "12.0" with three blanks in front.
        const QString quantity = value::formatNumber(rowValue::number(r, QStringLiteral("Quantity_Ordered")),
                                                     QStringLiteral("####0.0"))
                                     .rightJustified(7, QLatin1Char(' '), true);
        const bool units = r.value(QStringLiteral("Delivery_Code")).toString() == QLatin1String("U");
        return padLeft(r.value(QStringLiteral("Line_Number")), 6) + quantity +
               (units ? QStringLiteral(" U ") : QStringLiteral("   ")) + QStringLiteral("____ ") +
               padLeft(r.value(QStringLiteral("Item_Number")), 6) + QStringLiteral("  ") +
               padRight(r.value(QStringLiteral("Description")), 30) +
               padLeft(r.value(QStringLiteral("Section")), 6) + QLatin1Char(' ') +
               padLeft(r.value(QStringLiteral("Location")), 4) + QStringLiteral("  ") +
               padRight(r.value(QStringLiteral("Size")), 8) + QStringLiteral("  ") +
               rowValue::text(r, QStringLiteral("Vendor_ItemNumberAlpha")).left(15);
    }

    std::int32_t m_order;
    QDate m_today;
    print::TextDocument m_doc;
    db::Row m_head;
    db::Row m_customer;
    std::vector<db::Row> m_lines;
    int m_pageNumber = 0;
    // Lines used on the current page as the page break counts them, set by printHeader and not
    // read from the document.
    int m_lineNumber = 0;
};

} // namespace

print::TextDocument printPicklistCustom(db::Database& db, std::int32_t order, const QDate& today)
{
    return TextPicklist(db, order, today).print();
}

} // namespace kx::picking
