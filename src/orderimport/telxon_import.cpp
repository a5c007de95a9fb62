/*
 * Turns a comma-separated handheld file into orders: its bytes become a flat list of values, five
 * to a record, and neighbouring records of one customer and date form one order. processTelxonData
 * drives the run: it opens and reads the file, checks it against the database, shows the result in
 * a dialog, makes the orders and offers to delete the file. The check and the making group the
 * records with the same function, so their order counts and positions agree. ImportFileMarks
 * carries which positions are already in, which lets a later run skip them.
 */
#include "orderimport/telxon_import.h"

#include "common/import_checks.h"

#include "orderimport/handheld_import.h"
#include "orderimport/import_file_marks.h"
#include "orderimport/imported_order.h"
#include "orders/item_entry.h"
#include "platform/convert.h"
#include "platform/files.h"
#include "platform/interaction.h"

#include <QDir>

#include <array>

namespace kx::orderimport
{

using namespace kx::orders;

namespace
{
const QString kTelxonLineEnd = QStringLiteral("\r\n");
// The highest quantity taken as written; 144 itself still passes.
constexpr double kQuantityLimit = 144;

// Text that is not a whole number gives nothing without a query, so callers see a bad number and
// an unknown customer alike.
std::optional<db::Row> telxonCustomer(db::Database& db, const QString& text)
{
    const auto number = wholeHandheldNumber(text);
    if (!number) return std::nullopt;
    return db.first(QStringLiteral("SELECT * FROM Customer WHERE C_Number = :c"),
                    {{QStringLiteral(":c"), static_cast<qlonglong>(*number)}});
}

// Nothing stands for both an unreadable number and an unknown item; the check tests the number
// first to report them apart.
std::optional<db::Row> telxonItem(db::Database& db, const QString& text)
{
    const auto number = wholeHandheldNumber(text);
    if (!number) return std::nullopt;
    return SaleItems(db).byNumber(*number);
}

// What starts a new order: the customer and the date as read (the text where it reads as neither, so
// that a bad value still makes an order of its own in the report).
struct OrderKey {
    QString customer;
    QString date;
    bool operator==(const OrderKey&) const = default;
};
// Two spellings that read as the same number or date give equal keys. Text that cannot be read is
// compared trimmed, so " abc " and "abc" stay in one order.
OrderKey orderKey(const QString& customerText, const QString& dateText)
{
    const auto customer = wholeHandheldNumber(customerText);
    const auto date = value::toDate(dateText.trimmed());
    return {customer ? QString::number(*customer) : customerText.trimmed(),
            date ? date->toString(Qt::ISODate) : dateText.trimmed()};
}

// The records' runs of one customer and date, in file order: one order each.
struct TelxonOrder {
    // The run is half open: end is one past the last record, so first 2 and end 5 cover records 2,
    // 3 and 4.
    std::size_t first = 0;
    std::size_t end = 0;
    std::size_t size() const { return end - first; }
};
// Only neighbours are compared, so records for customers A, A, B, A on one date give three orders:
// 0 to 2, 2 to 3 and 3 to 4. The position in this list is what ImportFileMarks is asked about, so
// a change to the grouping would shift it.
std::vector<TelxonOrder> telxonOrders(const TelxonRecords& records)
{
    std::vector<TelxonOrder> orders;
    std::optional<OrderKey> previous;
    for (std::size_t i = 0; i < records.size(); ++i) {
        const OrderKey key =
            orderKey(records.value(i, TelxonRecords::Customer), records.value(i, TelxonRecords::Date));
        // The first record finds no previous key and so opens an order, which is why orders.back()
        // below has something to extend.
        if (!previous || !(key == *previous)) orders.push_back({i, i});
        orders.back().end = i + 1;
        previous = std::move(key);
    }
    return orders;
}

QString numberShown(double v)
{
    return value::numberText(v);
}

// The decoded character of each byte, and whether it is a blank as the text's trimming takes it.
struct Cp1252Bytes {
    QString chars;
    // One entry for each value of an unsigned char, so a byte cast to that type can index it
    // directly.
    std::array<bool, 256> blank{};
    Cp1252Bytes()
    {
        QByteArray all(256, '\0');
        for (int b = 0; b < 256; ++b)
            all[b] = char(b);
        chars = files::fromCp1252(all);
        // The test runs on the decoded character, so byte 0xA0, the no-break space, counts as a
        // blank too.
        for (int b = 0; b < 256; ++b)
            blank[std::size_t(b)] = chars[b].isSpace();
    }
};

// The longest value a record takes: many times any customer or item number, date, quantity or
// price, and short enough to be quoted whole in a refusal.
constexpr qsizetype kLongestTelxonValue = 40;

// The number of values already stored is also the index of the one being read: with 7 stored, 7 %
// 5 is 2, the "Item" of the second record.
const QString& telxonFieldName(qsizetype value)
{
    static const QString names[] = {QStringLiteral("Customer"), QStringLiteral("Date"),
                                    QStringLiteral("Item"), QStringLiteral("Quantity"),
                                    QStringLiteral("Retail")};
    return names[value % 5];
}

// The records read straight from the bytes: neither the file as text nor a list of its values is
// made. A value longer than kLongestTelxonValue refuses the file (the refusal naming the file by
// `path`) and ends the read there: nothing of the file is taken, and nothing of the value is held
// beyond what the refusal quotes.
struct TelxonRead {
    TelxonRecords records;
    std::optional<QString> refusal;
};
// Goes through the bytes once, with current holding the value so far, inQuotes telling whether
// commas are data, and pending telling that a value is due even if empty. For example, "a,b" in
// double quotes followed by ,5 gives the two values a,b and 5.
TelxonRead telxonValues(const QByteArray& bytes, const QString& path)
{
    // Values end at a comma or a line end; a line end right after a comma ends an empty value, so a
    // record whose last value is empty keeps its place. Double quotes protect commas. A value is
    // trimmed of blanks: its leading blanks are never kept, and once it is as long as a value may be,
    // blanks that may yet be its trailing ones are passed over.
    static const Cp1252Bytes cp1252;
    const auto isBlank = [](char b) { return cp1252.blank[static_cast<unsigned char>(b)]; };
    TelxonRead read;
    TelxonRecords& records = read.records;
    const char* data = bytes.constData();
    // Starts at 1 for a last value that no comma or line end follows. Quoted commas and both
    // halves of a CR LF are counted as well, so this is an upper bound, used only to reserve room.
    qsizetype ends = 1;
    for (qsizetype i = 0; i < bytes.size(); ++i)
        ends += data[i] == ',' || data[i] == '\r' || data[i] == '\n';
    records.reserve(std::size_t(ends), bytes.size());
    // Trailing blanks are cut here because append cannot know, when it meets a blank, whether more
    // text follows.
    const auto add = [&](const QByteArray& value, int line) {
        qsizetype to = value.size();
        while (to > 0 && isBlank(value[to - 1]))
            --to;
        records.add(QByteArrayView(value.constData(), to), line);
    };
    QByteArray current;
    bool inQuotes = false, pending = false;
    int line = 1, valueLine = 1;
    // False when the value is too long: the read ends.
    const auto append = [&](char c) {
        // A blank before any text is dropped, which also leaves current empty, so an opening quote
        // after leading blanks is still recognised.
        if (current.isEmpty() && isBlank(c)) return true;
        if (current.size() < kLongestTelxonValue) {
            current += c;
            return true;
        }
        // With 40 characters held, a blank is skipped without being kept. If the value ends there
        // it is accepted; if another character follows, the value is refused.
        if (isBlank(c)) return true;
        const common::ImportPlace at{path, valueLine};
        // The refusal quotes the 40 characters held and the one that went over, 41 in all.
        const QString written = files::fromCp1252(current + c);
        read.refusal = QStringLiteral("File ") + *common::importTextValueRefusal(
                                                     at, telxonFieldName(records.values()), written,
                                                     int(kLongestTelxonValue));
        return false;
    };
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char c = data[i];
        // CR LF, a lone CR and a lone LF each end one line.
        if (i > 0 && (data[i - 1] == '\n' || (data[i - 1] == '\r' && c != '\n'))) ++line;
        // Follows the line count until the value begins, so a value that runs over several lines
        // is reported at the line where it started.
        if (!pending && current.isEmpty()) valueLine = line;
        // Inside quotes line ends are data like commas and do not end the value, though the line
        // count above still moves on.
        if (inQuotes) {
            if (c == '"')
                inQuotes = false;
            else if (!append(c))
                break;
            continue;
        }
        // A quote opens quoting only before any text of the value; later, as in 5"x, it is kept as
        // a character. Setting pending makes a pair of quotes with nothing between them count as
        // an empty value.
        if (c == '"' && current.isEmpty()) {
            inQuotes = pending = true;
        } else if (c == ',') {
            add(current, valueLine);
            current.clear();
            pending = true;
            valueLine = line;
        } else if (c == '\r' || c == '\n') {
            // For "12," and CR LF, the comma stores "12" and sets pending, the CR stores an empty
            // value and clears it, and the LF then finds nothing due. Blank lines add no value for
            // the same reason.
            if (pending || !current.isEmpty()) add(current, valueLine);
            current.clear();
            pending = false;
        } else {
            if (!append(c)) break;
            // A blank alone does not make a value due, so a line of nothing but blanks is passed
            // over.
            if (!isBlank(c)) pending = true;
        }
    }
    if (read.refusal) {
        // Drops the records read before the value that was too long, so that no caller takes part
        // of a refused file.
        read.records = {};
        return read;
    }
    // Stores the last value when the file ends without a line end or inside an open quote.
    if (pending || !current.isEmpty()) add(current, valueLine);
    return read;
}
} // namespace

// Decodes the five values anew on each call; those a cut-short record lacks come back empty. The
// record must have been begun, since its line number is read directly.
TelxonRecord TelxonRecords::operator[](std::size_t i) const
{
    return {value(i, Customer), value(i, Date), value(i, Item), value(i, Quantity), value(i, Retail), m_lines[i]};
}

// All values lie end to end in m_bytes, and m_ends holds where each stops. The values "12", "345"
// and an empty one give the ends 2, 5 and 5, so the third runs from 5 to 5. The bytes are wrapped
// without a copy just for the decoding.
QString TelxonRecords::value(std::size_t i, Field field) const
{
    const std::size_t v = i * 5 + std::size_t(field);
    if (v >= m_ends.size()) return {};
    const qsizetype from = v == 0 ? 0 : m_ends[v - 1];
    return files::fromCp1252(QByteArray::fromRawData(m_bytes.constData() + from, m_ends[v] - from));
}

void TelxonRecords::add(QByteArrayView value, int line)
{
    // One line number is kept for each record, taken at its first value: value 0, 5, 10 and so on.
    if (m_ends.size() % 5 == 0) m_lines.push_back(line);
    m_bytes.append(value.data(), value.size());
    m_ends.push_back(quint32(m_bytes.size()));
}

void TelxonRecords::reserve(std::size_t values, qsizetype bytes)
{
    m_ends.reserve(values);
    // The extra one makes room for a last record with fewer than five values.
    m_lines.reserve(values / 5 + 1);
    m_bytes.reserve(bytes);
}

// Passes on the records alone: a value over the limit gives an empty list here, with no reason
// attached. The other refusals belong to readTelxonFile.
TelxonRecords telxonRecords(const QByteArray& bytes)
{
    return telxonValues(bytes, QString()).records;
}

// A NUL refusal or a value over the limit returns at once with no records. What is found after
// that is collected, so one pass names every refused quantity and price while the records stay
// available for the report.
TelxonFile readTelxonFile(const QString& path, const QByteArray& bytes)
{
    TelxonFile file;
    // What refuses the file as it is read ends the read: nothing of it is taken.
    if (const auto nul = importNulRefusal(path, bytes)) {
        file.refusals << *nul;
        return file;
    }
    TelxonRead read = telxonValues(bytes, path);
    if (read.refusal) {
        file.refusals << *read.refusal;
        return file;
    }
    file.records = std::move(read.records);
    // Twelve values make two whole records and two values of a third: the remainder 2 is the count
    // shown, and the line is that of the third record.
    if (const qsizetype values = file.records.values(); values % 5 != 0)
        file.refusals << QStringLiteral("File %1, line %2: the record is cut short (%3 of its 5 values).")
                             .arg(path)
                             .arg(file.records.line(file.records.size() - 1))
                             .arg(values % 5);
    for (std::size_t i = 0; i < file.records.size(); ++i) {
        const QString quantity = file.records.value(i, TelxonRecords::Quantity);
        const int line = file.records.line(i);
        const TelxonQuantity q = telxonQuantity(quantity);
        // A quantity that is no number is left to validateTelxonCustomers, which reports it as
        // INVALID QTY.
        if (q.quantity) {
            // Leaves out the leading point that telxonQuantity took as a mark, so ".12" is checked
            // as "12" and not as a fraction.
            const QString written = quantity.trimmed().mid(q.dChar.isEmpty() ? 0 : 1);
            if (const auto refused = importQuantityRefusal(path, line, QStringLiteral("Quantity"), written))
                file.refusals << *refused;
        }
        // The check sees the price after the division by 100: "1999" is tested as 19.99.
        if (const auto refused =
                importPriceRefusal(path, line, QStringLiteral("Retail"),
                                   value::numberText(telxonRetail(file.records.value(i, TelxonRecords::Retail)))))
            file.refusals << *refused;
    }
    // The empty-file message is added only when nothing else has been refused.
    if (file.records.empty() && file.refusals.isEmpty()) file.refusals << importEmptyRefusal(path);
    return file;
}

// A leading point is a mark, not a decimal point: ".12" gives dChar "U" and quantity 12. Text that
// is no number leaves quantity unset, which callers must test before using it.
TelxonQuantity telxonQuantity(const QString& text)
{
    TelxonQuantity q;
    QString t = text.trimmed();
    if (t.startsWith(u'.')) {
        q.dChar = QStringLiteral("U");
        t = t.mid(1);
    }
    if (!isHandheldNumber(t)) return q;
    q.quantity = t.toDouble();
    // 144 is not limited and 145 is. The quantity stays as written, because the report shows it
    // next to the notice.
    q.limited = *q.quantity > kQuantityLimit;
    return q;
}

// The text counts hundredths, so "1999" becomes 19.99. Text that is no number gives 0, with no
// sign to the caller that it could not be read.
double telxonRetail(const QString& text)
{
    const QString t = text.trimmed();
    return isHandheldNumber(t) ? t.toDouble() / 100 : 0;
}

namespace
{
QString counted(int n, const char* one, const char* many)
{
    return QStringLiteral("%1 %2").arg(n).arg(QLatin1String(n == 1 ? one : many));
}

// The check's end, in the words of what was done (nothing yet) and what each way out does.
QString telxonAdvice(const TelxonValidation& v, int missing, int unreadable, int notFound, int limited)
{
    // The check clears canProcess together with counting a missing customer or an unreadable
    // value, so at least one reason is there to join.
    if (!v.canProcess) {
        QStringList why;
        QStringList fix;
        if (missing != 0) {
            why << counted(missing, "customer is not found (CUSTOMER NOT FOUND)",
                           "customers are not found (CUSTOMER NOT FOUND)");
            fix << (missing == 1
                        ? QStringLiteral("add the customer (or correct its number in the file)")
                        : QStringLiteral("add the customers (or correct their numbers in the file)"));
        }
        if (unreadable != 0) {
            why << counted(unreadable, "value cannot be read (INVALID)", "values cannot be read (INVALID)");
            fix << QStringLiteral("correct those values in the file");
        }
        return QStringLiteral("No order can be made from this file: %1. Nothing has been made, and the file "
                              "stays in the remote folder. To import it, %2, then import it again. \"Cancel "
                              "Processing\" closes this window.")
            .arg(why.join(QStringLiteral(" and ")), fix.join(QStringLiteral(" and ")));
    }
    // With 3 orders, 2 lines not found and 1 quantity limited, the text reads: makes 3 orders,
    // without the 2 lines whose item is not found, 1 quantity over 144 set to 24.
    QString made = QStringLiteral("Nothing has been made yet. \"Process Orders\" makes %1")
                       .arg(counted(v.orders, "order", "orders"));
    if (notFound != 0)
        made += QStringLiteral(", without the %1 whose item is not found (ITEM NOT FOUND)")
                    .arg(counted(notFound, "line", "lines"));
    if (limited != 0)
        made += QStringLiteral(", %1 set to 24")
                    .arg(counted(limited, "quantity over 144", "quantities over 144"));
    return made +
           QStringLiteral("; \"Cancel Processing\" makes none and keeps the file in the remote folder.");
}
} // namespace

// Goes through the orders as processTelxonCustomers will, but only looks things up and writes the
// report. A missing customer, a bad date, a bad item number or a bad quantity stops the import; an
// unknown item or a limited quantity is only reported.
TelxonValidation validateTelxonCustomers(db::Database& db, const TelxonRecords& records, const QDateTime& now)
{
    TelxonValidation v;
    QString report;
    QStringList summaryLines;
    int missing = 0;    // customers not found
    int unreadable = 0; // dates, item numbers and quantities that cannot be read
    int notFound = 0;   // items not found: their lines are left out
    int limited = 0;    // quantities above 144: the line takes 24
    const auto orders = telxonOrders(records);
    const auto total = [&report](std::size_t items, int errors) {
        report += QStringLiteral("TOTAL LINE ITEMS: %1").arg(items);
        if (errors != 0) report += QStringLiteral("   LINE ITEM ERRORS = %1").arg(errors);
        report += kTelxonLineEnd + kTelxonLineEnd;
    };
    for (const auto& order : orders) {
        const TelxonRecord first = records[order.first];
        const auto customer = telxonCustomer(db, first.customer);
        const QString name = customer ? value::toText(customer->value(QStringLiteral("C_Name")))
                                      : QStringLiteral("CUSTOMER NOT FOUND");
        // Counted once for each order, so a customer with two orders in the file counts twice. It
        // is not part of that order's LINE ITEM ERRORS.
        if (!customer) {
            v.canProcess = false;
            ++missing;
        }
        // The number is shown as it was read, the date as it was written.
        const QString number = orderKey(first.customer, first.date).customer;
        report += number + QStringLiteral(" : ") + name + QStringLiteral("  Order Date: ") + first.date +
                  kTelxonLineEnd;
        summaryLines << number + QStringLiteral(" | ") + first.date + QStringLiteral(" | ") + name;
        int errors = 0;
        // With stops set, the error blocks the whole file and counts as unreadable; without it,
        // only the order's error total grows.
        const auto error = [&](const QString& line, bool stops) {
            report += QStringLiteral("   ") + line + kTelxonLineEnd;
            ++errors;
            if (stops) {
                v.canProcess = false;
                ++unreadable;
            }
        };
        // One test covers the order, since its records share one date key.
        if (!value::toDate(first.date.trimmed()))
            error(QStringLiteral("Order Date: ") + first.date + QStringLiteral(" : INVALID DATE"), true);
        for (std::size_t k = order.first; k < order.end; ++k) {
            const QString item = records.value(k, TelxonRecords::Item);
            const QString quantity = records.value(k, TelxonRecords::Quantity);
            if (!wholeHandheldNumber(item))
                error(item + QStringLiteral(" : INVALID ITEM NUMBER"), true);
            else if (!telxonItem(db, item)) {
                error(item + QStringLiteral(" : ITEM NOT FOUND"), false);
                ++notFound;
            }
            // Tested apart from the item, so one record can add two errors to the total.
            const TelxonQuantity q = telxonQuantity(quantity);
            if (!q.quantity)
                error(item + QStringLiteral(" Qty: ") + quantity + QStringLiteral(" : INVALID QTY"), true);
            else if (q.limited) {
                error(item + QStringLiteral(" Qty: ") + numberShown(*q.quantity) +
                          QStringLiteral(" Invalid QTY set to '24'"),
                      false);
                ++limited;
            }
        }
        total(order.size(), errors);
    }
    // A file without records still gets a total line in its report.
    if (orders.empty()) total(0, 0);
    const QString heading = QStringLiteral("*** SUMMARY OF ORDERS ***") + kTelxonLineEnd + kTelxonLineEnd +
                            now.date().toString(QStringLiteral("MM/dd/yyyy")) + QStringLiteral("  ") +
                            now.time().toString(QStringLiteral("hh:mm:ss")) + kTelxonLineEnd + kTelxonLineEnd;
    QString summary = heading;
    for (const QString& line : summaryLines)
        summary += line + kTelxonLineEnd + kTelxonLineEnd;
    summary += kTelxonLineEnd + QStringLiteral("TOTAL ORDERS: %1").arg(orders.size());
    v.report = report + summary;
    v.summary = summary;
    v.orders = static_cast<std::int32_t>(orders.size());
    // Built last, because its wording depends on the final canProcess, order count and error
    // counts.
    v.advice = telxonAdvice(v, missing, unreadable, notFound, limited);
    return v;
}

// The records are checked against the database even when the file is refused, so the report still
// covers those that were read. The refusals go in front, and canProcess is cleared whatever the
// database check found.
TelxonValidation validateTelxonFile(db::Database& db, const TelxonFile& file, const QDateTime& now)
{
    TelxonValidation v = validateTelxonCustomers(db, file.records, now);
    if (file.refusals.isEmpty()) return v;
    v.report = file.refusals.join(kTelxonLineEnd) + kTelxonLineEnd + kTelxonLineEnd + v.report;
    v.canProcess = false;
    v.advice =
        QStringLiteral("The file is refused as a whole, for what the first lines of the report name: "
                       "no order is made from it, and it stays in the remote folder as it is. Have the "
                       "file sent again, or correct it, and import it again. \"Cancel Processing\" "
                       "closes this window.");
    return v;
}

// Makes the orders one after another and returns how many were made in this run. It stops at the
// first that fails, so the count may be lower than the number of orders in the file; those skipped
// as already in are not counted.
std::int32_t processTelxonCustomers(db::Database& db, Interaction& ui, ImportTarget& target,
                                    const TelxonRecords& records, const QString& route,
                                    ImportFileMarks& marks)
{
    std::int32_t tOrders = 0;
    const auto orders = telxonOrders(records);
    for (std::size_t n = 0; n < orders.size(); ++n) {
        const auto place = static_cast<std::int32_t>(n);
        if (marks.isIn(place)) continue;
        const TelxonOrder& order = orders[n];
        const TelxonRecord first = records[order.first];
        const auto customer = telxonCustomer(db, first.customer);
        // Can still happen after a passed check if the customer has since been removed. The count
        // returned keeps the orders made before this one.
        if (!customer) {
            ui.message(QStringLiteral("FATAL CUSTOMER ERROR: Customer ") + first.customer.trimmed() +
                           QStringLiteral(" not found. Data cannot be processed."),
                       QStringLiteral("Wand Order Error"), Buttons::Ok);
            return tOrders;
        }
        ImportedOrder in;
        in.laptopOrder = true;
        in.orderDate = value::toDate(first.date.trimmed());
        in.route = route;
        std::vector<ImportedLine> lines;
        for (std::size_t k = order.first; k < order.end; ++k) {
            const TelxonQuantity q = telxonQuantity(records.value(k, TelxonRecords::Quantity));
            // Looked up afresh, so an item removed since the check is left out as well.
            const auto item = telxonItem(db, records.value(k, TelxonRecords::Item));
            // A record whose item is not found is left out; the check has reported it.
            if (!item || !q.quantity) continue;
            // The line takes ordered() and not quantity, which holds the number as written even
            // when it is over the limit.
            ImportedLine line{*item, q.ordered(), {}};
            line.inputs.dChar = q.dChar;
            line.inputs.remoteCreate = true;
            line.inputs.cFlag = true;
            line.inputs.Telxon_Retail = telxonRetail(records.value(k, TelxonRecords::Retail));
            lines.push_back(std::move(line));
        }
        // The counter's own box has said why there is no number.
        const auto number = target.nextOrderNumber();
        // The number is asked for only once the customer is found and the lines are gathered, so
        // an order that fails earlier uses none.
        if (!number) return tOrders;
        // The marks and the position go along with the order, so that it can be recorded as in and
        // a later run can pass over it.
        if (!makeImportedOrder(db, target, *number,
                               value::toLong(customer->value(QStringLiteral("C_Number")), 0), in, lines,
                               {&marks, place})) {
            ui.message(QStringLiteral("FATAL CUSTOMER ERROR: Customer ") + first.customer.trimmed() +
                           QStringLiteral(" not found. Data cannot be processed."),
                       QStringLiteral("Wand Order Error"), Buttons::Ok);
            return tOrders;
        }
        // Counted only after the order is made; the caller adds the skipped ones and compares the
        // sum with the check's order count.
        ++tOrders;
    }
    return tOrders;
}

QStringList telxonFiles(const QString& folder, const QString& root)
{
    return files::regularFiles(folder, {QStringLiteral("*.csv")}, root);
}

// The bytes are read once and serve both the marks and the records, so what is checked, imported
// and marked is the same content. The returned run tells whether the import was let through and
// how many orders it made.
TelxonRun processTelxonData(db::Database& db, Interaction& ui, ImportTarget& target, const QString& path,
                            const QString& dataFolder, const QString& route, const TelxonDialog& dialog)
{
    TelxonRun run;
    const QString title = QStringLiteral("Remote Order Processing");
    const auto source = common::OpenedImport::open(path, dataFolder);
    if (const auto& refusal = source.refusal()) {
        ui.message(*refusal, title, Buttons::Ok, Icon::Critical);
        return run;
    }
    if (!source.isOpen()) throw Error(err::FileNotFoundBasic, QStringLiteral("File not found: %1").arg(path));
    const QByteArray bytes = source.readAll();
    ImportFileMarks marks(db, importFile(path, bytes));
    // Asked before the file is parsed; a no ends the run with nothing checked or made.
    if (!marks.mayImport(ui, path, title)) return run;
    const TelxonFile read = readTelxonFile(path, bytes);
    const TelxonRecords& records = read.records;
    const TelxonValidation v = validateTelxonFile(db, read);
    // The dialog comes before canProcess in the test so that the user sees the report of a file
    // that cannot be imported too. Without a dialog nothing is imported.
    run.Telxon_Validated = dialog && dialog(v) && v.canProcess;
    if (!run.Telxon_Validated) {
        ui.message(QStringLiteral("%1 orders were created due to validation error or cancelled by user.")
                       .arg(run.tOrders),
                   QStringLiteral("Validation Error or Cancel"), Buttons::Ok);
        return run;
    }
    run.tOrders = processTelxonCustomers(db, ui, target, records, route, marks);
    marks.tellSkipped(ui, path, title);
    // A stopped run keeps the file for the orders still to make. Deleting is the answer that cannot be
    // taken back: Enter keeps the file.
    const bool allIn = run.tOrders + marks.skipped() == v.orders;
    // With 5 orders, 2 skipped and 3 made, the sum is 5 and the question is asked. Had the run
    // stopped after 1, the sum would be 3, and the file is kept without asking.
    if (allIn && ui.message(QStringLiteral("%1 orders were created (or printed). OK to purge files ?")
                                .arg(run.tOrders),
                            title, Buttons::YesNo, Icon::Question, Answer::No) == Answer::Yes) {
        // Only while its name still leads to the file read: what was put there while the question stood
        // open stays.
        if (purgeFileRead(ui, source.fileRead(), path)) marks.markDone();
    } else {
        // Reached both when the run stopped early and when the user chose to keep the file.
        ui.message(QStringLiteral("WARNING: Files were not deleted"), QStringLiteral("Files not Purged"),
                   Buttons::Ok, Icon::Exclamation);
    }
    return run;
}

} // namespace kx::orderimport
