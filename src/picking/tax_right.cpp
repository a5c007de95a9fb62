/*
 * Turns the shipped category 1 lines of one order into fixed-width text records and writes them to
 * a file named after the order. taxRightRecords reads the lines first and stops if there are none;
 * otherwise it builds a header and then one detail per line. TaxRecord lays fields side by side in
 * the order of the chained calls, so that order is the record layout. Names of shortened fields
 * gather in a list that createTaxRight returns with the path, and taxRightCutText puts them into
 * words.
 */
#include "picking/tax_right.h"

#include "platform/files.h"
#include "platform/format.h"
#include "db/row_values.h"

namespace kx::picking
{

namespace
{

// One record put together field by field, each cut to its width and noted when it had to be.
class TaxRecord
{
public:
    // The list is borrowed and must outlive the record; with a null pointer fields are still cut,
    // but nothing is noted.
    TaxRecord(QStringList* cuts, QString where) : m_cuts(cuts), m_where(std::move(where)) {}

    // Trimmed text, blanks after it up to the width.
    TaxRecord& text(const QString& name, const QVariant& value, int width)
    {
        return put(name, value.isNull() ? QString() : value.toString().trimmed(), width, QLatin1Char(' '),
                   false);
    }
    // Digits with zeros in front up to the width; nothing counts as 0. Zeros in front of a longer number
    // carry nothing, so they go first: a 13-digit UPC with its leading 0 fits the 12 places whole, check
    // digit and all. Only a number with more digits than places is cut (and told).
    TaxRecord& zeros(const QString& name, const QVariant& value, int width)
    {
        QString t = value.isNull() ? QString() : value.toString().trimmed();
        if (t.isEmpty()) t = QStringLiteral("0");
        // Stops as soon as the number fits: at width 12, "0012345678905" loses one zero and
        // becomes "012345678905". Shorter numbers are left alone and get their zeros in put.
        while (t.size() > width && t.startsWith(QLatin1Char('0')))
            t.remove(0, 1);
        return put(name, t, width, QLatin1Char('0'), true);
    }
    TaxRecord& blanks(int width) { return put({}, {}, width, QLatin1Char(' '), false); }

    QString finish(int length) const
    {
        // The blanks at the end are taken off and put back up to the given length. The last
        // argument makes leftJustified also cut, so the record has exactly that length even if the
        // field widths do not add up to it.
        QString r = m_text;
        while (r.endsWith(QLatin1Char(' ')))
            r.chop(1);
        return r.leftJustified(length, QLatin1Char(' '), true);
    }

private:
    // All fields pass through here, which keeps each one at its exact width. A long value keeps
    // its beginning: "1234567890123" in 12 places becomes "123456789012", and the name is noted.
    TaxRecord& put(const QString& name, QString value, int width, QChar fill, bool fillLeft)
    {
        if (value.size() > width) {
            if (m_cuts) m_cuts->push_back(m_where.isEmpty() ? name : name + QStringLiteral(" of ") + m_where);
            value = value.left(width);
        }
        m_text += fillLeft ? value.rightJustified(width, fill) : value.leftJustified(width, fill);
        return *this;
    }

    QStringList* m_cuts;
    QString m_where;
    QString m_text;
};

} // namespace

QStringList taxRightRecords(db::Database& db, std::int32_t order, QStringList* cuts)
{
    const db::Params o{{QStringLiteral(":o"), order}};
    std::vector<db::Row> lines;
    double shipped = 0;
    for (db::Row& r : db.rows(QStringLiteral("SELECT Line_Number, UPC_Number, Description, Quantity_Ordered, "
                                             "Quantity_Shipped FROM Order_Detail WHERE Order_Number = :o "
                                             "AND Sales_Category = 1 AND Quantity_Shipped > 0 "
                                             "ORDER BY Line_Number"),
                              o)) {
        shipped += rowValue::number(r, QStringLiteral("Quantity_Shipped"));
        lines.push_back(std::move(r));
    }
    // The query admits positive quantities alone, so a sum of 0 means no line was found. Returning
    // here leaves the list of cuts untouched.
    if (shipped == 0) return {};

    // The left join keeps an order without a customer row: its name and address fields become
    // blanks and its customer number ten zeros.
    const auto head = db.first(QStringLiteral("SELECT h.Invoice_Number, h.Order_Date, h.TaxCode, c.C_Name, "
                                              "c.C_Number, c.C_Address, c.C_CoName, c.C_City, c.C_State, "
                                              "c.C_Zip, c.C_Phone FROM Order_Header h LEFT JOIN Customer c "
                                              "ON c.C_Number = h.C_Number WHERE h.Order_Number = :o"),
                               o);
    const db::Row h = head.value_or(db::Row{});
    const auto invoice = rowValue::number(h, QStringLiteral("Invoice_Number"));
    // Before invoicing, the invoice number and the order date go out as blanks of the same width.
    const bool invoiced = invoice != 0;
    const auto f = [&h](const char* name) { return h.value(QString::fromLatin1(name)); };

    // The widths down to the first blank block add up to 200, the fields after it to 120, and the
    // closing blanks to 200, together the 520 of taxRightHeaderLength. A changed width has to be
    // balanced elsewhere in the chain.
    TaxRecord header(cuts, {});
    header.text(QStringLiteral("H"), QStringLiteral("H"), 1)
        .text(QStringLiteral("Order_Number"), order, 16)
        .text(QStringLiteral("C_Name"), f("C_Name"), 30)
        .zeros(QStringLiteral("C_Number"), f("C_Number"), 10)
        .text(QStringLiteral("TaxCode"), f("TaxCode"), 14)
        .text(QStringLiteral("Invoice_Number"), invoiced ? f("Invoice_Number") : QVariant(), 16)
        .text(QStringLiteral("record count"),
              value::formatNumber(double(lines.size()), QStringLiteral("000")), 3)
        .blanks(110)
        .text(QStringLiteral("C_Address"), f("C_Address"), 25)
        .text(QStringLiteral("C_CoName"), f("C_CoName"), 25)
        .text(QStringLiteral("C_City"), f("C_City"), 25)
        .text(QStringLiteral("C_State"), f("C_State"), 2)
        .text(QStringLiteral("C_Zip"), f("C_Zip"), 10)
        .text(QStringLiteral("C_Phone"), f("C_Phone"), 20)
        .text(QStringLiteral("Order_Date"),
              invoiced ? value::formatDate(rowValue::date(h, QStringLiteral("Order_Date")),
                                           QStringLiteral("mm/dd/yyyy"))
                       : QString(),
              10)
        .text({}, QStringLiteral("999"), 3)
        .blanks(200);
    QStringList records{header.finish(taxRightHeaderLength)};

    int sequence = 0;
    for (const db::Row& l : lines) {
        TaxRecord detail(cuts, QStringLiteral("line ") + rowValue::text(l, QStringLiteral("Line_Number")));
        // 1, 3, 12, 30, 4 and 28 places make the 78 of taxRightDetailLength. A quantity of 12 is
        // written as "0012".
        detail.text(QStringLiteral("D"), QStringLiteral("D"), 1)
            .zeros(QStringLiteral("sequence"), ++sequence, 3)
            .zeros(QStringLiteral("UPC_Number"), l.value(QStringLiteral("UPC_Number")), 12)
            .text(QStringLiteral("Description"), l.value(QStringLiteral("Description")), 30)
            .text(QStringLiteral("Quantity_Ordered"),
                  value::formatNumber(rowValue::number(l, QStringLiteral("Quantity_Ordered")),
                                      QStringLiteral("0000")),
                  4)
            .blanks(28);
        records << detail.finish(taxRightDetailLength);
    }
    return records;
}

TaxRightFile createTaxRight(db::Database& db, const QString& folder, std::int32_t order)
{
    TaxRightFile file;
    const QStringList records = taxRightRecords(db, order, &file.cuts);
    // The path is still empty at this point, which tells the caller that no file was written.
    if (records.isEmpty()) return file;
    file.path = files::withSlash(folder) + QString::number(order) + QStringLiteral(".IMP");
    files::writeLines(file.path, records, files::Access::Default, folder);
    return file;
}

// Meant for a file that has cuts; with an empty list the text would end after the colon and line
// break.
QString taxRightCutText(const TaxRightFile& file)
{
    return QStringLiteral("Fields longer than the tax stamping file allows were cut in ") + file.path +
           QStringLiteral(":\r\n") + file.cuts.join(QStringLiteral(", "));
}

} // namespace kx::picking
