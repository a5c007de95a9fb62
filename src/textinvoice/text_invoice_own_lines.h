#pragma once

#include "db/db.h"

#include <QString>
#include <optional>

namespace kx::textinvoice
{

class TextInvoicePrinter;

// The line values of the detail pass that the item lines of layouts 18 to 21 and 23 to 27 start from.
struct OwnLineValues {
    double quantity = 0;
    QString code; // Delivery_Code
    QString qtyText, unitMark, itemText, descText, packText, sizeText;
    double price = 0;
    double unitRetail = 0;
    double extension = 0;
    QString retailText, priceText, extField, taxFlag;
};

// The item lines of layouts 18 to 21 and 23 to 27 (base layout 2): each recomputes the columns it
// prints its own way, and 18 to 20 keep the running totals of the footer. One object serves one detail
// pass, so the item-history query of layouts 19 and 20 is prepared once for all its lines.
class OwnItemLines
{
public:
    explicit OwnItemLines(TextInvoicePrinter& printer);
    ~OwnItemLines();

    // Whether the layout of the print has an item line of its own here.
    bool handles() const;
    // Prints the item line of the record.
    void print(const db::Row& row, const OwnLineValues& v);

private:
    // The mark of layouts 19 and 20 against the price of the line: with the last-price option,
    // "|N|" when the customer never bought the item, "|*|" when the last purchase was at another
    // price, else "| |"; without it "|*|" when the item's price changed within the last days
    // setting, else "| |".
    QString priceMark(const db::Row& row, double price);

    void layout18(const db::Row& row, const OwnLineValues& v);
    void layout19or20(const db::Row& row, const OwnLineValues& v, bool layout20);
    void layout21(const db::Row& row, const OwnLineValues& v);
    void layout23(const db::Row& row, const OwnLineValues& v);
    void layout24(const db::Row& row, const OwnLineValues& v);
    void layout25(const db::Row& row, const OwnLineValues& v);
    void layout26(const db::Row& row, const OwnLineValues& v);
    void layout27(const db::Row& row, const OwnLineValues& v);

    TextInvoicePrinter& m_p;
    int m_x2 = 0;
    bool m_layout20 = false;
    std::optional<db::Statement> m_lastSale;
};

} // namespace kx::textinvoice
