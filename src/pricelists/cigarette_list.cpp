/*
 * Builds a fixed-width text table of prices, one row per customer and up to ten item columns.
 * readCigList turns a comma-separated file into column slots; cigaretteList loads those items,
 * prices them in each customer's context and prints the rows under a repeated heading.
 * cigListHeading and cigListLine share their column widths by hand, so a change to one needs the
 * same change in the other.
 */
#include "pricelists/cigarette_list.h"

#include "common/text.h"
#include "platform/convert.h"
#include "platform/files.h"
#include "db/row_values.h"

#include <optional>

namespace kx::pricelists
{

using namespace kx::pricing;

namespace
{
constexpr double pointSize = 8;
constexpr double twipsPerPoint = 20;
constexpr double pageBreakTwips = 13579;

// The page heading: two lines of one blank, the column headings, one more line of one blank.
void printCigHeading(print::TextDocument& doc, const CigListSlots& columns, int& lines)
{
    const QString blank(1, QLatin1Char(' '));
    doc.printLine(blank);
    doc.printLine(blank);
    doc.printLine(cigListHeading(columns));
    doc.printLine(blank);
    lines += 4;
}
} // namespace

CigListSlots readCigList(const QString& path, const QString& dataFolder)
{
    const QStringList values = files::commaItems(files::readText(path, dataFolder));
    CigListSlots columns;
    // Values come in pairs: slot 3 reads values 6 and 7. The bound drops a last item number that
    // has no heading, and values after the twentieth are not read.
    for (std::size_t slot = 0;
         slot < columns.size() && 2 * slot + 1 < static_cast<std::size_t>(values.size()); ++slot) {
        const int at = static_cast<int>(2 * slot);
        columns[slot].item = value::toLong(QVariant(values[at]));
        columns[slot].heading = common::padLeft(values[at + 1].trimmed().left(8), 8);
    }
    return columns;
}

QString cigListHeading(const CigListSlots& columns)
{
    // The 39 blanks cover a row's six digits, two blanks, thirty-character name and the blank
    // before its first price.
    QString line(39, QLatin1Char(' '));
    for (const CigListSlot& s : columns)
        if (s.item != 0) line += s.heading + QLatin1Char(' ');
    return line;
}

QString cigListLine(std::int32_t number, const QString& name, const CigListSlots& columns,
                    const std::array<double, 10>& prices)
{
    QString line =
        common::zeroPadLeft(number, 6) + QStringLiteral("  ") + common::padRight(name.trimmed(), 30);
    // A used slot takes nine characters, the same as a heading and its blank; longer price text is
    // cut to eight so that later columns keep their place.
    for (std::size_t k = 0; k < columns.size(); ++k) {
        line += QLatin1Char(' ');
        if (columns[k].item == 0)
            line += QString(7, QLatin1Char(' '));
        else
            line += QString::number(prices[k], 'f', 2).rightJustified(8, QLatin1Char(' '), true);
    }
    return line;
}

print::TextDocument cigaretteList(db::Database& db, const Settings& settings, const PriceListOptions& options,
                                  const CigListSlots& columns)
{
    print::TextDocument doc(QStringLiteral("Customer (All) Cigarette List"));
    doc.setFont(QStringLiteral("Courier"), pointSize);
    doc.setBold(false);
    const double topMargin = 18; // the document's top margin, in points
    int lines = 0;
    printCigHeading(doc, columns, lines);

    // The items are read once; an item the table lacks prices at 0.00.
    std::array<std::optional<ListItem>, 10> items;
    for (std::size_t k = 0; k < columns.size(); ++k)
        if (columns[k].item != 0) items[k] = loadListItem(db, columns[k].item);

    for (const db::Row& c :
         db.rows(QStringLiteral("SELECT C_Number, C_Name FROM Customer ORDER BY C_Name"))) {
        const std::int32_t number = rowValue::whole(c, QStringLiteral("C_Number"));
        // A customer without a pricing context is still listed, with its prices left at 0.00.
        const std::optional<PriceListContext> ctx = loadPriceListContext(db, settings, number);
        std::array<double, 10> prices{};
        for (std::size_t k = 0; k < columns.size(); ++k)
            if (items[k] && ctx) prices[k] = getPrice(*ctx, options, settings, *items[k]).wsPrice.toDouble();
        doc.printLine(cigListLine(number, rowValue::text(c, QStringLiteral("C_Name")), columns, prices));
        ++lines;
        const double position = (topMargin + lines * pointSize * 1.2) * twipsPerPoint;
        if (position > pageBreakTwips) {
            doc.newPage();
            lines = 0;
            printCigHeading(doc, columns, lines);
        }
    }
    return doc;
}

} // namespace kx::pricelists
