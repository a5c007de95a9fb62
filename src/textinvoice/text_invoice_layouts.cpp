/*
 * Turns a layout number into the settings that layout prints with, and holds the helpers that read
 * its data and shape its fields. An invoice format name gives the number, the number finds a row
 * of kLayouts, and the row's source letter selects the query for the invoice lines. The queries
 * are joined from pieces that end in a WHERE clause, so a further condition or an ORDER BY can
 * follow. No function here keeps anything between calls.
 */
#include "textinvoice/text_invoice_layouts.h"

#include "common/text.h"
#include "platform/convert.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/format.h"

namespace kx::textinvoice
{

namespace
{

using S = DetailSource;
constexpr int kInputPastEndOfFile = 62;
constexpr std::nullopt_t kSame = std::nullopt;

// clang-format off
// layout, base, xtras, xtras2, xtras3, flag, DETAIL_LINES, source, header lines, custom lines,
// running totals zeroed, balance on, category total, page buffer
const TextInvoiceLayout kLayouts[] = {
    { 1,  1,  0,  0,  0,  0, 54, S::M, 13},
    { 2,  2,  0,  0,  0,  0, 52, S::M, 13},
    { 3,  3,  0,  0,  0,  0, 54, S::L, 13, false, false, false, false, true},
    { 4,  4,  0,  0,  0,  0, 54, S::K, kSame},
    { 5,  5,  0,  0,  0,  0, 57, S::M, 23},
    { 6,  6,  0,  0,  0,  0, 47, S::K, 15},
    { 7,  7,  0,  0,  0,  0, 57, S::M, 14},
    { 8,  2,  1,  0,  0,  0, 46, S::M, 15, true},
    { 9,  4,  1,  0,  0,  0, 46, S::K, kSame},
    {10,  2,  2,  0,  0,  0, 52, S::A, 13, true},
    {11, 11,  0,  0,  0,  0, 54, S::M, 14},
    {12,  1,  3,  0,  0,  0, 50, S::K, 13},
    {13,  2,  1,  1,  0,  0, 48, S::M, 15, true},
    {14,  2,  4,  4,  0,  0, 56, S::M, 16},
    {15,  2,  5,  5,  0,  0, 52, S::M, 13, false, false, false, true},
    {16,  2,  6,  6,  0,  0, 45, S::M,  9},
    {17,  2,  7,  7,  0,  0, 48, S::C, 13},
    {18,  2,  8,  8,  0,  0, 57, S::D, 14, false, true},
    {19,  2,  7,  7,  7, 19, 58, S::B, 13, false, true},
    {20,  2,  7,  7,  7, 20, 58, S::B, 13, false, true},
    {21,  2,  9,  9,  9, 21, 54, S::E, 25, false, true, true},
    {22,  4,  1,  0,  0, 22, 46, S::K, kSame},
    {23,  2, 10, 10, 10, 23, 48, S::F, 22, false, true, true},
    {24,  2, 11, 11, 11, 24, 56, S::G, 15},
    {25,  2, 12, 12, 12, 25, 55, S::H, 21},
    {26,  2, 13, 13, 13, 26, 51, S::I, 11},
    {27,  2, 14, 14, 14, 27, 56, S::J, 28},
};
// clang-format on

// Credit lines after the others.
const QString kCreditsLast = QStringLiteral("CASE WHEN Order_Detail.Quantity_Shipped < 0 THEN 1 ELSE 0 END");

// The LEFT JOIN keeps lines whose item has no Inventory row; their item fields come back NULL.
// itemFields is pasted straight after Order_Detail.*, so it has to begin with a comma.
QString withItem(const QString& itemFields)
{
    return QStringLiteral("SELECT Order_Detail.*") + itemFields +
           QStringLiteral(" FROM Order_Detail LEFT JOIN Inventory ON Order_Detail.Item_Number = "
                          "Inventory.Item_Number WHERE Order_Detail.Order_Number = :order");
}

QString sequence()
{
    return withItem(QStringLiteral(", Inventory.Sequence"));
}

QString alternate()
{
    return withItem(QStringLiteral(", Inventory.Sequence, Inventory.AltDesc"));
}

// There is no join here, so the sort keys added to this query can name only Order_Detail columns.
QString ownLines()
{
    return QStringLiteral("SELECT Order_Detail.* FROM Order_Detail WHERE Order_Detail.Order_Number = :order");
}

// The line number goes last as the tie-breaker, so lines with equal keys come out in the same
// order on each run.
QString orderBy(const QString& keys)
{
    return QStringLiteral(" ORDER BY ") + keys + QStringLiteral(", Order_Detail.Line_Number");
}

} // namespace

// The fallback relies on the struct's member defaults, so changing one of those also changes what
// a number outside the table prints as.
TextInvoiceLayout textInvoiceLayout(int layout)
{
    for (const TextInvoiceLayout& l : kLayouts)
        if (l.layout == layout) return l;
    TextInvoiceLayout other;
    other.layout = layout;
    other.base = layout;
    return other;
}

// Only the first six and the last two characters count: in "CUSTOM07" the "07" is read as 7.
std::optional<int> customLayoutNumber(const QString& formatName)
{
    if (formatName.left(6).compare(QLatin1String("CUSTOM"), Qt::CaseInsensitive) != 0) return std::nullopt;
    return static_cast<int>(value::toLong(formatName.right(2), 0));
}

QString detailSourceSql(DetailSource source, int overrideInvoiceSort)
{
    switch (source) {
    case S::A:
        return ownLines() + orderBy(QStringLiteral("Order_Detail.Location, Order_Detail.Description"));
    case S::B:
        if (overrideInvoiceSort == 1) return sequence() + orderBy(QStringLiteral("Order_Detail.Line_Number"));
        // Credits come last, and within the sales and within the credits the lines with delivery
        // code D follow the others. A NULL code falls to the ELSE and sorts with the others.
        return sequence() +
               orderBy(kCreditsLast +
                       QStringLiteral(", CASE WHEN Order_Detail.Delivery_Code = 'D' THEN 1 ELSE 0 "
                                      "END, Order_Detail.Sales_Category, Order_Detail.Price_Class, "
                                      "Order_Detail.Description"));
    case S::C:
        // A line whose item has no Inventory row has no sequence; the engines put a NULL at opposite
        // ends, so it is placed first on both.
        return sequence() + orderBy(QStringLiteral("CASE WHEN Inventory.Sequence IS NULL THEN 0 ELSE 1 END, "
                                                   "Inventory.Sequence"));
    case S::D:
        // The condition extends the WHERE that withItem ends with, so it has to stand before
        // orderBy. It also drops lines with a NULL quantity, since NULL <> 0 is not true in SQL.
        return withItem(QStringLiteral(", Inventory.Sequence, Inventory.Retail1")) +
               QStringLiteral(" AND Order_Detail.Quantity_Shipped <> 0") +
               orderBy(QStringLiteral("Order_Detail.Item_Number"));
    case S::E:
        return sequence() + orderBy(QStringLiteral("Order_Detail.Line_Number"));
    case S::F:
        return alternate() + orderBy(QStringLiteral("Order_Detail.Line_Number"));
    case S::G:
        return alternate() + orderBy(QStringLiteral("Order_Detail.Sales_Category, Order_Detail.Item_Number"));
    case S::H: {
        // Categories 1 and 2 keep their own groups and those above 2 share group 3, so lines of
        // categories 3 and 7 mix in line number order.
        const QString catGroup = QStringLiteral(
            "CASE WHEN Order_Detail.Sales_Category > 2 THEN 3 ELSE Order_Detail.Sales_Category END");
        // Cigarettes by their location, a text (10 before 9), the others by their line number, a
        // number: the group keeps the two apart. The line number is a key of its own, empty for the
        // cigarettes, and unique in the order, so the location after it orders the cigarettes alone;
        // it stays the bare column so that it compares as every text column does, without regard to
        // case, on both engines (an expression over it would take the engine's own text order). A line
        // without a location comes first on both, where SQLite puts a NULL.
        const QString sortNumber = QStringLiteral("CASE WHEN Order_Detail.Sales_Category = 1 THEN "
                                                  "Order_Detail.Location ELSE CAST(Order_Detail.Line_Number "
                                                  "AS VARCHAR(11)) END");
        const QString byLine = QStringLiteral("CASE WHEN Order_Detail.Sales_Category = 1 THEN NULL ELSE "
                                              "Order_Detail.Line_Number END");
        // The same catGroup text is both a selected column and the first sort key, so the two
        // cannot disagree. sortNumber is only selected; the order within a group comes from byLine
        // and the location.
        return withItem(QStringLiteral(", ") + catGroup + QStringLiteral(" AS catGroup, ") + sortNumber +
                        QStringLiteral(" AS sortNumber, Inventory.Sequence, Inventory.AltDesc")) +
               orderBy(catGroup + QStringLiteral(", ") + byLine +
                       QStringLiteral(", CASE WHEN Order_Detail.Location IS NULL THEN 0 ELSE 1 END, "
                                      "Order_Detail.Location, Order_Detail.Description"));
    }
    case S::I:
        return alternate() + orderBy(kCreditsLast + QStringLiteral(", Order_Detail.Line_Number"));
    case S::J:
        return alternate() +
               orderBy(kCreditsLast +
                       QStringLiteral(", Order_Detail.Sales_Category, Order_Detail.Item_Number"));
    case S::K:
        return ownLines() + orderBy(QStringLiteral("Order_Detail.Line_Number"));
    case S::L:
        return ownLines() + orderBy(kCreditsLast + QStringLiteral(", Order_Detail.Sales_Category, "
                                                                  "Order_Detail.Primary_Vendor, "
                                                                  "Order_Detail.Description"));
    // Source M takes the query after the switch, which also gives the function a result for a
    // value without a case.
    case S::M:
        break;
    }
    return ownLines() + orderBy(QStringLiteral("Order_Detail.Sales_Category, Order_Detail.Description"));
}

std::optional<std::array<QString, 6>> readCustomInvoiceLines(const QString& dataFolder)
{
    const auto path = files::findFile(dataFolder, QStringLiteral("custom_invoice.txt"));
    if (!path) return std::nullopt;
    const QStringList items = files::commaItems(files::readText(*path, dataFolder));
    // Checked ahead of the loop, which reads items 0 to 4 without a test of its own. Items after
    // the fifth are ignored.
    if (items.size() < 5) throw Error(kInputPastEndOfFile, QStringLiteral("Input past end of file"));
    std::array<QString, 6> lines;
    // The items count from 0 and the result from 1, so items[0] lands in lines[1] and lines[0]
    // stays empty.
    for (int i = 0; i < 5; ++i) {
        bool number = false;
        // The flag tells whether the whole item is numeric: "007" is kept as 7, while an empty
        // item is no number and stays empty.
        const double n = items[i].toDouble(&number);
        lines[i + 1] = (number ? value::numberText(n) : items[i]).left(80);
    }
    return lines;
}

QString invoiceMargin(int blanks)
{
    return blanks > 0 ? QString(blanks, QLatin1Char(' ')) : QString();
}

QString identifierField(const QVariant& number, int width)
{
    // NULL becomes a field of blanks. rightJustified does not shorten: in six columns 42 gets four
    // blanks before it, and 1234567 takes seven.
    const QString text = number.isNull() ? QString() : value::formatNumber(number, QStringLiteral("#####0"));
    return text.rightJustified(width, QLatin1Char(' '));
}

QString amountField(const QVariant& value, const QString& mask, int width)
{
    QString text = value.isNull() ? QString() : value::formatNumber(value, mask);
    if (text.size() > width && text.endsWith(QLatin1Char(' '))) text.chop(1);
    if (text.size() > width) return QString(width, QLatin1Char('*'));
    return text.rightJustified(width, QLatin1Char(' '));
}

QString leftJustified(const QVariant& value, int width)
{
    // The cut after the padding holds a long value to the width, so the columns that follow do not
    // move.
    return common::padRight(value, width).left(width);
}

} // namespace kx::textinvoice
