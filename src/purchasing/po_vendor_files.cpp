/*
 * Builds the text file that carries a purchase order to its vendor, in the layout chosen by the
 * vendor's format number or in a general readable one. The vendor and the order lines are loaded
 * first, then passed to a builder that fills a PoFileText with a name, the finished lines and the
 * reasons why the layout can't carry them. Building goes on after such a reason, so one pass
 * gathers the complaints about the whole order. writePoFile is the gate: it throws instead of
 * writing when a reason was recorded. The sent stamps on the order header are read and set
 * separately, and writing a file does not set them.
 */
#include "purchasing/po_vendor_files.h"

#include "common/fixed_line.h"
#include "common/text.h"
#include "platform/convert.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/format.h"
#include "db/row_values.h"
#include "vendors/vendor_ftp.h"

#include <cmath>

namespace kx::purchasing
{

namespace
{

using common::FixedLine;
using Align = FixedLine::Align;

// The defaults stand for an item that has no Inventory row, so its order line can still be
// written: size EA, case count 1 and a UPC of 0.
struct ItemData {
    QString size = QStringLiteral("EA");
    std::int32_t caseCount = 1;
    QVariant upc = 0;
};

ItemData itemData(db::Database& db, std::int32_t item)
{
    ItemData d;
    const auto r =
        db.first(QStringLiteral("SELECT Size, CaseCount, UPC_Number FROM Inventory WHERE Item_Number = :i"),
                 {{QStringLiteral(":i"), item}});
    if (!r) return d;
    d.size = rowValue::text(*r, QStringLiteral("Size"));
    d.caseCount = rowValue::whole(*r, QStringLiteral("CaseCount"));
    d.upc = r->value(QStringLiteral("UPC_Number"));
    return d;
}

// A null or blank UPC becomes ten zeros, so the column holds digits even for an item without one.
QString upcText(const QVariant& upc)
{
    return common::zeroPadLeft(upc.isNull() || upc.toString().trimmed().isEmpty() ? QVariant(0) : upc, 10);
}

QString number(double value)
{
    return value::numberText(value);
}

// Rounds down, not to the nearest: 2.7 gives 2, and -2.5 gives -3. The layouts that call this have
// room for whole units alone.
qlonglong wholeQuantity(double quantity)
{
    return static_cast<qlonglong>(std::floor(quantity));
}

// Callers pass trimmed text, so a vendor item number of blanks arrives empty and is turned away
// before the numeric test.
bool isNumber(const QString& text)
{
    return !text.isEmpty() && value::isNumeric(text);
}

// Names the order line in a refusal the way a user can find it, for example "Item 000042 COLA" for
// item 42.
QString lineOwner(const PoFileLine& l)
{
    return QStringLiteral("Item %1 %2").arg(common::zeroPadLeft(l.item, 6), l.description.trimmed());
}

// Writes one layout; every reason to refuse goes to `refused`.
class Writer
{
public:
    // Keeps a reference, so the PoFileText must outlive the writer and must not be replaced while
    // it is in use.
    Writer(PoFileText& file) : m_file(file) {}
    // Hands the file's own lists to the line, so what FixedLine records while fields are laid out
    // ends up beside the reasons given through refuse().
    FixedLine line(const QString& owner) { return FixedLine(m_file.cuts, owner, &m_file.refused); }
    void refuse(const PoFileLine& l, const QString& why)
    {
        m_file.refused << lineOwner(l) + QStringLiteral(": ") + why;
    }
    void add(const QString& text) { m_file.lines << text; }

private:
    PoFileText& m_file;
};

// Layouts 1 and the shared one: one fixed-column line per order line.
void writeColumns(db::Database& db, Writer& w, const PoFileVendor& vendor, std::int32_t order,
                  const std::vector<PoFileLine>& lines, const QString& distributorName,
                  const QDate& requested)
{
    const QString date = value::formatDate(requested, QStringLiteral("mm-dd-yyyy"));
    for (const PoFileLine& l : lines) {
        const ItemData d = itemData(db, l.item);
        FixedLine f = w.line(lineOwner(l));
        // Up to and including the quantity the two layouts are the same, 122 columns wide:
        // 32+2+6+2+10+2+20+2+30+2+6+8. The quantity is written as it stands, so 2.5 keeps its
        // fraction, unlike the item lines of layouts 3 to 6, which round down.
        f.field(distributorName, 32, Align::Left, "distributor name")
            .blanks(2)
            .number(common::zeroPadLeft(order, 6), 6, "order number")
            .blanks(2)
            .raw(date)
            .blanks(2)
            .field(l.vendorItem, 20, Align::Left, "vendor item number")
            .blanks(2)
            .field(l.description, 30, Align::Left, "description")
            .blanks(2)
            .number(common::zeroPadLeft(l.item, 6), 6, "item number")
            .number(number(l.quantity), 8, "quantity");
        // Layout 1 spends 12 columns here, two blanks and the item's size, while the shared layout
        // spends 10 on a fixed text. The case count and UPC therefore start two columns further
        // left in the shared one.
        if (vendor.format == 1)
            f.blanks(2).field(d.size, 10, Align::Left, "size");
        else
            f.raw(QStringLiteral("      CA  "));
        f.blanks(2)
            .number(QString::number(d.caseCount), 8, "case count")
            .blanks(4)
            .number(upcText(d.upc), 15, "UPC", Align::Left);
        w.add(f.text());
    }
}

// The vendor item number of layouts 4 to 6 when it fits six digits.
std::optional<QString> sixDigitItem(const QString& vendorItem)
{
    // Pads "1234" to "001234". A longer number is turned down, not cut, since its remaining digits
    // would name a different item. On nullopt the caller has to refuse the line itself.
    const QString v = vendorItem.trimmed();
    if (!isNumber(v) || v.size() > 6) return std::nullopt;
    return common::zeroPadLeft(v, 6);
}

} // namespace

// Gives nullopt when the vendor is not on file. The format number read here later selects both the
// file's name and its layout.
std::optional<PoFileVendor> poFileVendor(db::Database& db, std::int32_t vendor)
{
    const auto r = db.first(QStringLiteral("SELECT Primary_Vendor, V_AccountNumber, V_PO_Format, "
                                           "V_PO_OutputFolder FROM Vendor WHERE Primary_Vendor = :v"),
                            {{QStringLiteral(":v"), vendor}});
    if (!r) return std::nullopt;
    return PoFileVendor{vendor, rowValue::text(*r, QStringLiteral("V_AccountNumber")),
                        rowValue::whole(*r, QStringLiteral("V_PO_Format")),
                        rowValue::text(*r, QStringLiteral("V_PO_OutputFolder"))};
}

// Line_Number sets the order of the lines in the file. Lines of quantity 0 are not filtered out,
// so they are written and counted in the trailers too.
std::vector<PoFileLine> poFileLines(db::Database& db, std::int32_t order)
{
    std::vector<PoFileLine> lines;
    for (const db::Row& r :
         db.rows(QStringLiteral("SELECT Item_Number, Description, Vendor_ItemNumberAlpha, Quantity_Ordered, "
                                "Pack FROM PO_Detail WHERE PO_Number = :o ORDER BY Line_Number"),
                 {{QStringLiteral(":o"), order}}))
        lines.push_back({rowValue::whole(r, QStringLiteral("Item_Number")),
                         rowValue::text(r, QStringLiteral("Description")),
                         rowValue::text(r, QStringLiteral("Vendor_ItemNumberAlpha")),
                         rowValue::number(r, QStringLiteral("Quantity_Ordered")),
                         r.value(QStringLiteral("Pack"))});
    return lines;
}

QString poOutputFolder(const QString& dataFolder, const QString& subfolder)
{
    // The check comes before the path is put together, so a refused subfolder ends in an error and
    // no path is returned.
    if (const auto refusal = vendors::outputFolderRefusal(dataFolder, subfolder))
        throw Error(err::InvalidArgument, *refusal);
    QString sub = subfolder.trimmed();
    sub.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Trailing slashes go so that exactly one can be added back: "out\po\" under "/data" becomes
    // "/data/out/po/". An empty subfolder means the data folder itself.
    while (sub.endsWith(QLatin1Char('/')))
        sub.chop(1);
    const QString base = files::withSlash(dataFolder);
    return sub.isEmpty() ? base : base + sub + QLatin1Char('/');
}

QString vendorPoFileName(const PoFileVendor& vendor, std::int32_t order)
{
    switch (vendor.format) {
    case 3:
        // The name is made from the account alone, so two orders under the same account get the
        // same file name.
        return QStringLiteral("ad") + vendor.account + QStringLiteral("01.txt");
    case 4:
    case 5:
        // Takes the last six characters of the account; a shorter account is used whole. Account
        // 12345678 with order 345 gives "345678_PO000345.txt".
        return vendor.account.right(6) + QStringLiteral("_PO") + common::zeroPadLeft(order, 6) +
               QStringLiteral(".txt");
    case 6:
        // This name has room for five digits of the order number, counted from the right: order
        // 123 gives "Order.00123.dat".
        return QStringLiteral("Order.") + common::zeroPadLeft(order, 5).right(5) + QStringLiteral(".dat");
    default:
        // Vendor 12 with order 345 gives "000012_000345.po". genericPoFile relies on this branch
        // for its name as well.
        return common::zeroPadLeft(vendor.number, 6) + QLatin1Char('_') + common::zeroPadLeft(order, 6) +
               QStringLiteral(".po");
    }
}

PoFileText vendorPoFile(db::Database& db, const PoFileVendor& vendor, std::int32_t order,
                        const std::vector<PoFileLine>& lines, const QString& distributorName,
                        const QDate& requested, const QDate& today)
{
    PoFileText file;
    file.name = vendorPoFileName(vendor, order);
    Writer w(file);
    const QString account = vendor.account;
    const QString orderText = common::zeroPadLeft(order, 6);
    // The quantity total and the line count go into the trailers of layouts 4 and 6; the other
    // layouts do without them.
    double total = 0;
    for (const PoFileLine& l : lines)
        total += l.quantity;
    const QString count = QString::number(lines.size());
    switch (vendor.format) {
    case 3:
        // Layout 3 has no record marks: the account opens and closes the file, with the order
        // number on the second line.
        w.add(account);
        w.add(w.line(QStringLiteral("Header")).number(orderText, 6, "order number").text());
        for (const PoFileLine& l : lines) {
            const QString v = l.vendorItem.trimmed();
            FixedLine f = w.line(lineOwner(l));
            // A numeric vendor item number is filled with zeros on the left, so 12 becomes 000012;
            // one with letters is set to the left as text.
            if (isNumber(v))
                f.number(common::zeroPadLeft(v, 6), 6, "vendor item number");
            else
                f.field(v, 6, Align::Left, "vendor item number");
            // The quantity ends the line, so a longer one shifts nothing.
            w.add(f.raw(common::zeroPadLeft(wholeQuantity(l.quantity), 3)).text());
        }
        w.add(account);
        break;
    case 4:
        // In layout 4 the first character tells the record type: 1 header, 2 item, 3 trailer. The
        // account goes in at its own length, so the order number's column depends on it.
        w.add(w.line(QStringLiteral("Header"))
                  .raw(QStringLiteral("1") + today.toString(QStringLiteral("yyyyMMdd")) + account)
                  .number(QString::number(order), 10, "order number", Align::Left)
                  .blanks(47)
                  .text());
        for (const PoFileLine& l : lines) {
            const QString v = l.vendorItem.trimmed();
            // Our own item number is the fallback when the vendor's is empty or not numeric: "AB7"
            // on item 42 sends 000042, while "789" sends 000789. A numeric one of more than six
            // characters is refused instead of falling back.
            QString item = common::zeroPadLeft(l.item, 6);
            if (isNumber(v)) {
                if (v.size() > 6)
                    w.refuse(l, QStringLiteral("vendor item number %1 exceeds maximum length (6)").arg(v));
                else
                    item = common::zeroPadLeft(v, 6);
            }
            w.add(w.line(lineOwner(l))
                      .raw(QStringLiteral("2"))
                      .number(item, 6, "item number")
                      .number(common::zeroPadLeft(wholeQuantity(l.quantity), 5), 5, "quantity")
                      .raw(QString(11, QLatin1Char('0')))
                      .text());
        }
        // Three lines with a total quantity of 40 give "3000003000000040": the mark, six digits of
        // count, nine of quantity.
        w.add(w.line(QStringLiteral("Trailer"))
                  .raw(QStringLiteral("3"))
                  .number(common::zeroPadLeft(count, 6), 6, "line count")
                  .number(common::zeroPadLeft(number(total), 9), 9, "quantity total")
                  .text());
        break;
    case 5:
        // Layout 5 is separated by commas, so it needs no FixedLine. Vendor item 1234 with
        // quantity 12 becomes "I,001234,012".
        w.add(QStringLiteral("C,") + account + QStringLiteral(",0"));
        for (const PoFileLine& l : lines) {
            const auto item = sixDigitItem(l.vendorItem);
            if (!item)
                w.refuse(l, QStringLiteral("vendor item number \"%1\" is not a number of at most six digits")
                                .arg(l.vendorItem.trimmed()));
            // The zeros fill the item's place just for a line that was refused above, so they do
            // not reach a written file.
            w.add(QStringLiteral("I,") + item.value_or(QStringLiteral("000000")) + QLatin1Char(',') +
                  common::zeroPadLeft(wholeQuantity(l.quantity), 3));
        }
        w.add(QStringLiteral("END,0,0"));
        break;
    case 6:
        w.add(QStringLiteral("H") + account + QStringLiteral("F+F") +
              today.toString(QStringLiteral("MMddyyyy")) + QStringLiteral("F+"));
        for (const PoFileLine& l : lines) {
            const auto item = sixDigitItem(l.vendorItem);
            if (!item)
                w.refuse(l, QStringLiteral("vendor item number \"%1\" is not a number of at most six digits")
                                .arg(l.vendorItem.trimmed()));
            // Two digits are all the layout has for a quantity. The test looks at the quantity
            // before rounding down, so 99.5 is refused although it would round to 99.
            if (l.quantity > 99)
                w.refuse(l, QStringLiteral("quantity %1 over the maximum of 99").arg(number(l.quantity)));
            // Vendor item 1234 with quantity 5 becomes "00123405+". The limit of 99 keeps a
            // refused line at its normal width.
            w.add(item.value_or(QStringLiteral("000000")) +
                  common::zeroPadLeft(std::min<qlonglong>(wholeQuantity(l.quantity), 99), 2) +
                  QLatin1Char('+'));
        }
        // The quantity total comes before the line count here, the reverse of layout 4: 40 units
        // on three lines end in "F++000040==000003==".
        w.add(w.line(QStringLiteral("Trailer"))
                  .raw(QStringLiteral("H") + account + QStringLiteral("F++"))
                  .number(common::zeroPadLeft(number(total), 6), 6, "quantity total")
                  .raw(QStringLiteral("=="))
                  .number(common::zeroPadLeft(count, 6), 6, "line count")
                  .raw(QStringLiteral("=="))
                  .text());
        break;
    default:
        // Format 1 and the numbers without a case of their own come here, and this is the one
        // layout that uses the requested date and the distributor name.
        writeColumns(db, w, vendor, order, lines, distributorName, requested);
    }
    return file;
}

PoFileText genericPoFile(db::Database& db, const PoFileVendor& vendor, std::int32_t order,
                         const std::vector<PoFileLine>& lines, const QString& distributorName,
                         const QDate& today)
{
    PoFileText file;
    // Format 0 is passed in place of the vendor's own so that the name takes the default
    // "vendor_order.po" form, whatever layout the vendor normally gets.
    file.name = vendorPoFileName(PoFileVendor{vendor.number, vendor.account, 0, {}}, order);
    Writer w(file);
    const auto heading = [&](const char* label) {
        // Labels are filled to 13 columns so that the values line up from column 14; a longer
        // label would push its value to the right.
        return w.line(QStringLiteral("Heading")).raw(QString::fromLatin1(label).leftJustified(13));
    };
    w.add(heading("Date:").raw(value::formatDate(today, QStringLiteral("mm-dd-yyyy"))).text());
    w.add(heading("PO Ref:").number(common::zeroPadLeft(order, 6), 6, "order number").text());
    w.add(heading("Acct:").field(vendor.account, 20, Align::Left, "account number").text());
    w.add(heading("Distributor:").field(distributorName, 32, Align::Left, "distributor name").text());
    w.add(QStringLiteral(" "));
    // These headings are spaced by hand over the fields below, where the description starts at
    // column 9 and the vendor item number at column 41 (6+2+30+2 before it). A changed field width
    // needs a matching change in this text.
    w.add(QStringLiteral(
        "SKU #   DESCRIPTION                     VENDOR ITEM #          QUANTITY   PACK    UNIT UPC"));
    for (const PoFileLine& l : lines) {
        const ItemData d = itemData(db, l.item);
        w.add(w.line(lineOwner(l))
                  .number(common::zeroPadLeft(l.item, 6), 6, "item number")
                  .blanks(2)
                  .field(l.description, 30, Align::Left, "description")
                  .blanks(2)
                  .field(l.vendorItem, 20, Align::Left, "vendor item number")
                  .number(number(l.quantity), 8, "quantity")
                  .blanks(2)
                  .number(value::toText(l.pack), 8, "pack")
                  .blanks(4)
                  .number(upcText(d.upc), 15, "UPC", Align::Left)
                  .text());
    }
    return file;
}

QString refusedPoFileText(const PoFileText& file)
{
    return QStringLiteral("The PO file ") + file.name +
           QStringLiteral(" was not created: the vendor's layout cannot carry these lines as they are."
                          "\r\n\r\n") +
           file.refused.join(QStringLiteral("\r\n"));
}

QString writePoFile(const QString& folder, const PoFileText& file, const QString& root)
{
    if (!file.refused.isEmpty()) throw Error(5, refusedPoFileText(file));
    // Some layouts put the vendor's account text into the name. A slash in it would make part of
    // the name a folder, so it is rejected here.
    if (file.name.contains(QLatin1Char('/')) || file.name.contains(QLatin1Char('\\')))
        throw Error(52, QStringLiteral("Bad file name or number"));
    const QString path = files::withSlash(folder) + file.name;
    files::writeLines(path, file.lines, files::Access::Default, root);
    return path;
}

PoSentStamps poSentStamps(db::Database& db, std::int32_t order)
{
    const auto r = db.first(QStringLiteral("SELECT FTP_Sent, FTP_Date, FTP_REQ_Date FROM PO_Header "
                                           "WHERE PO_Number = :o"),
                            {{QStringLiteral(":o"), order}});
    // An order without a header row yields empty stamps, not an error.
    if (!r) return {};
    return {rowValue::flag(*r, QStringLiteral("FTP_Sent")), rowValue::date(*r, QStringLiteral("FTP_Date")),
            rowValue::date(*r, QStringLiteral("FTP_REQ_Date"))};
}

// One statement sets the flag and both dates, so they change together. Marking an order again
// overwrites the earlier dates, and an order number without a header row changes nothing. The two
// dates have the same type, so swapped arguments would go unnoticed by the compiler.
void markPoSent(db::Database& db, std::int32_t order, const QDate& today, const QDate& requested)
{
    db.execute(QStringLiteral("UPDATE PO_Header SET FTP_Sent = :s, FTP_Date = :d, FTP_REQ_Date = :r "
                              "WHERE PO_Number = :o"),
               {{QStringLiteral(":s"), -1},
                {QStringLiteral(":d"), today},
                {QStringLiteral(":r"), requested},
                {QStringLiteral(":o"), order}});
}

} // namespace kx::purchasing
