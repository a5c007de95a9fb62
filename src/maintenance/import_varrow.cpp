// The Varrow layouts: comma-separated sales (rawdata.dat) and stock (invent.dat) files that carry this
// system's own customer and item numbers. VarrowRecords are groups of fields, not lines: four for a sale,
// two for a stock count.
#include "maintenance/import_kinds.h"

#include "common/import_checks.h"
#include "platform/convert.h"
#include "platform/files.h"
#include "platform/format.h"
#include "session/session.h"

namespace kx::maintenance
{

namespace
{

// The fields stay text as read, so a finding can quote what the file says; checkVarrowSale turns
// them into numbers. A record's second field, between customer and item, is not kept.
struct VarrowSale {
    QString customer; // "ZZZZ" already read as 999999
    QString item;
    QString quantity;
    qsizetype line = 0; // of the quantity
};
struct VarrowCount {
    QString item;
    QString quantity;
    qsizetype line = 0;
};
// When cutShort is set, records still holds the whole records before the cut: the check lists
// their findings too, while processing throws before using them.
template <typename T> struct VarrowRecords {
    std::vector<T> records;
    bool cutShort = false; // the file ends inside a record
};

// The fields of the file in order, each with the line it stands on; every line end ends a field.
struct VarrowFields {
    QStringList f;
    // Runs parallel to f, one entry per field with lines counted from 1; both must grow together,
    // as readers use the same index for each.
    std::vector<qsizetype> line;
    qsizetype size() const { return f.size(); }
    const QString& operator[](qsizetype i) const { return f[i]; }
};
VarrowFields varrowFields(const ImportFile& file)
{
    VarrowFields out;
    const QStringList lines = linesOf(file.text);
    for (qsizetype n = 0; n < lines.size(); ++n)
        for (const QString& item :
             files::commaItems(lines[n] + QLatin1Char('\n'), files::LineEnds::EndItem)) {
            // Splitting line by line lets each field be tagged with its line, even where a record
            // runs over several lines.
            out.f << item;
            out.line.push_back(n + 1);
        }
    return out;
}

// "#" as a customer ends the file; a blank customer field is skipped, and the next field starts a record.
VarrowRecords<VarrowSale> readVarrowSales(const ImportFile& file)
{
    const VarrowFields f = varrowFields(file);
    VarrowRecords<VarrowSale> out;
    qsizetype i = 0;
    while (i < f.size()) {
        // Taking the customer moves i on, so the other three fields are f[i] to f[i + 2]. With
        // four fields in all, i is 1 and 1 + 3 > 4 is false, so the record is read; with three
        // fields 4 > 3 marks the file as cut short.
        const QString customer = f[i++];
        // Tested before the length check, so the end mark itself is never taken for the start of a
        // broken record.
        if (customer == QLatin1String("#")) break;
        if (customer.isEmpty()) continue;
        if (i + 3 > f.size()) {
            out.cutShort = true;
            break;
        }
        // Only the exact capitals "ZZZZ" are replaced, and 999999 must still be among the known
        // customers to pass checkVarrowSale.
        out.records.push_back({customer == QLatin1String("ZZZZ") ? QStringLiteral("999999") : customer,
                               f[i + 1], f[i + 2], f.line[static_cast<size_t>(i + 2)]});
        i += 3;
    }
    return out;
}

// "#" as an item ends the file; the first blank item field is skipped, the second ends the file.
VarrowRecords<VarrowCount> readVarrowCounts(const ImportFile& file)
{
    const VarrowFields f = varrowFields(file);
    VarrowRecords<VarrowCount> out;
    qsizetype i = 0;
    // Counts blank item fields over the whole file and is not reset by a record. The fields blank,
    // 12, 5, blank, 13, 7 give one record, item 12 with quantity 5; the second blank stops the
    // reading before 13.
    int blanks = 0;
    while (i < f.size()) {
        const QString item = f[i++];
        if (item == QLatin1String("#")) break;
        if (item.isEmpty()) {
            if (++blanks > 1) break;
            continue;
        }
        if (i >= f.size()) {
            out.cutShort = true;
            break;
        }
        // A blank field here is the quantity of the item before it and does not count towards
        // blanks.
        out.records.push_back({item, f[i], f.line[static_cast<size_t>(i)]});
        ++i;
    }
    return out;
}

// One source for this wording: the checks list it as an error, and the processing functions throw
// its text.
Finding varrowCutShort()
{
    return {QStringLiteral("ERROR: The file ends in the middle of a record"), true};
}

QString varrowQtyWarning(const QString& item, const QString& quantity)
{
    return QStringLiteral("Warning: Non-numeric qty will be set to zero  Item: ") + item + QStringLiteral("  Qty: ") +
           quantity;
}

// The findings of one sale, and its row when it is to be written (a blank quantity is not, silently).
std::optional<Sale> checkVarrowSale(const ImportFile& file, const VarrowSale& r, const QSet<int>& customers,
                                    const QSet<int>& items, const QDate& date, std::vector<Finding>& out)
{
    // Failures are gathered here instead of returning at once, so a single sale can report its
    // customer, item and quantity together. The check and the processing both call this function
    // and so judge a sale by the same rules.
    bool accept = true;
    Sale sale;
    sale.date = date;
    const auto customer = wholeNumber(r.customer);
    if (customer && customers.contains(*customer)) {
        sale.customer = *customer;
    } else {
        // Neither a number nor "ZZZZ" is no customer either: the file cannot be taken.
        out.push_back({QStringLiteral("ERROR: Customer ") + r.customer + QStringLiteral(" not found"), true});
        accept = false;
    }
    if (const auto item = wholeNumber(r.item); !item) {
        out.push_back({QStringLiteral("Warning: Non-numeric Item Number: ") + r.item, false});
        accept = false;
    } else if (!items.contains(*item)) {
        out.push_back({QStringLiteral("Warning: Item Number ") + r.item + QStringLiteral(" not found "), false});
        accept = false;
    } else {
        sale.item = *item;
    }
    // Must come before the conversion: a blank quantity would otherwise risk a finding of its own.
    if (r.quantity.isEmpty()) {
        accept = false;
    } else if (const auto q = value::toNumber(r.quantity)) {
        sale.quantity = *q;
        if (auto d = quantityDamage(file, r.line, r.quantity, *q)) {
            out.push_back(*d);
            accept = false;
        }
    } else {
        out.push_back({varrowQtyWarning(r.item, r.quantity), false});
        accept = false;
    }
    if (!accept) return std::nullopt;
    return sale;
}

// The findings of one count; its item and quantity when the item is known (a quantity that is no
// number counts as 0).
std::optional<std::pair<int, double>> checkVarrowCount(const ImportFile& file, const VarrowCount& r,
                                                       const QSet<int>& items, std::vector<Finding>& out)
{
    std::optional<std::pair<int, double>> found;
    if (const auto item = wholeNumber(r.item); !item)
        out.push_back({QStringLiteral("Warning: Non-numeric Item Number: ") + r.item, false});
    else if (!items.contains(*item))
        out.push_back({QStringLiteral("Warning: Item Number ") + r.item + QStringLiteral(" not found Inv: ") +
                           r.quantity,
                       false});
    else
        found = std::pair<int, double>{*item, 0};
    // The quantity is examined even when the item was refused, so one count can give two findings.
    const auto q = value::toNumber(r.quantity);
    if (!q) {
        out.push_back({varrowQtyWarning(r.item, r.quantity), false});
    } else if (auto d = quantityDamage(file, r.line, r.quantity, *q)) {
        out.push_back(*d);
        // A damaged quantity drops the count even for a known item, unlike a non-numeric one,
        // which leaves found at 0.
        return std::nullopt;
    } else if (found) {
        found->second = *q;
    }
    return found;
}

QString varrowDateLine(const QDate& d)
{
    return QStringLiteral("\r\n\r\nDate: ") + value::formatDate(d, QStringLiteral("mm/dd/yyyy"));
}

} // namespace

ImportCheck verifyVarrow(ImportRun& run, const ImportFile& file)
{
    ImportCheck check = salesQuestions(varrowDateLine(run.processDate));
    db::Database& db = run.session.mainDb();
    const QSet<int> customers = customerNumbers(db), items = itemNumbers(db);
    const VarrowRecords<VarrowSale> sales = readVarrowSales(file);
    RecordProgress progress(run.session.interaction(), QStringLiteral("Checking sales ..."),
                            static_cast<long long>(sales.records.size()));
    std::vector<Finding> findings;
    long long done = 0;
    for (const VarrowSale& r : sales.records) {
        // checkVarrowSale only appends, so without this the findings of earlier sales would be
        // listed and counted again.
        findings.clear();
        // The returned row is ignored; the check needs just the findings and writes nothing.
        checkVarrowSale(file, r, customers, items, run.processDate, findings);
        list(run, check, findings);
        progress.done(++done);
    }
    // Cut short is tested first because such a file may have no whole record: two fields alone
    // give the error, not the notice of an empty file.
    if (sales.cutShort) list(run, check, {varrowCutShort()});
    else if (sales.records.empty())
        check.emptyNotice = common::importNothingText(file.name);
    return check;
}

void processVarrow(ImportRun& run, const ImportFile& file)
{
    processSales(run, file, QStringLiteral("Sales: (rawdata.dat)"),
                 [&](db::Database& db, std::vector<Finding>& leftOut) {
                     // The numbers are read again through the database handed in, and the file is
                     // parsed again; nothing is carried over from verifyVarrow.
                     const QSet<int> customers = customerNumbers(db), items = itemNumbers(db);
                     const VarrowRecords<VarrowSale> sales = readVarrowSales(file);
                     // Thrown before any row is handed back, so a file with a broken last record
                     // is not applied in part.
                     if (sales.cutShort) throw Error(err::InputPastEnd, varrowCutShort().text);
                     std::vector<Sale> out;
                     out.reserve(sales.records.size());
                     // Each accepted sale stays a row of its own, in file order; repeated sales
                     // are not merged. Findings of all sales collect in leftOut.
                     for (const VarrowSale& r : sales.records)
                         if (auto s = checkVarrowSale(file, r, customers, items, run.processDate, leftOut))
                             out.push_back(*s);
                     return out;
                 });
}

ImportCheck verifyVarrowInventory(ImportRun& run, const ImportFile& file)
{
    const QSet<int> items = itemNumbers(run.session.mainDb());
    const VarrowRecords<VarrowCount> counts = readVarrowCounts(file);
    // Summed before the checks, since stockQuestions takes the total. It covers each numeric
    // quantity in the file, whether or not its item is known.
    double total = 0;
    for (const VarrowCount& r : counts.records)
        if (const auto q = value::toNumber(r.quantity)) total += *q;
    ImportCheck check = stockQuestions(total, QStringLiteral("The file ends in the middle of a record"));
    std::vector<Finding> findings;
    for (const VarrowCount& r : counts.records) {
        findings.clear();
        checkVarrowCount(file, r, items, findings);
        list(run, check, findings);
    }
    if (counts.cutShort) list(run, check, {varrowCutShort()});
    else if (counts.records.empty())
        check.emptyNotice = common::importNothingText(file.name);
    return check;
}

void processVarrowInventory(ImportRun& run, const ImportFile& file)
{
    processStock(run, file, true, [&](db::Database& db, std::vector<Finding>& leftOut) {
        const QSet<int> items = itemNumbers(db);
        const VarrowRecords<VarrowCount> counts = readVarrowCounts(file);
        if (counts.cutShort) throw Error(err::InputPastEnd, varrowCutShort().text);
        StockCounts out;
        for (const VarrowCount& r : counts.records)
            if (const auto found = checkVarrowCount(file, r, items, leftOut)) {
                // An item listed more than once is added up: counts of 5 and 7 give 12. A known
                // item with a non-numeric quantity adds 0 but still gets its entry.
                out.quantities[found->first] += found->second;
                // Grows by the same amounts as the quantities, so it leaves out the counts that
                // were refused.
                out.total += found->second;
            }
        return out;
    });
}

} // namespace kx::maintenance
