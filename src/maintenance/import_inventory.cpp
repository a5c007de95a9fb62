// The fixed-column stock files, one item per line: pminv.txt (number in columns 1-6, quantity in 7-16)
// and Drennan's wcsceb.dat (number in 1-7, quantity in 23-32); and Oakhurl's comma-separated item.csv.
// Every item's on-hand quantity is replaced: items a file does not name end at 0.
#include "maintenance/import_fields.h"
#include "maintenance/import_kinds.h"

#include "common/import_checks.h"
#include "platform/convert.h"
#include "session/session.h"

#include <cmath>
#include <limits>
#include <optional>

namespace kx::maintenance
{

namespace
{

struct PminvCount {
    int item = 0;
    double quantity = 0;
};

// The item number and the quantity of a line, and the record they make: a line must be the record's
// length (blanks may follow), with both fields wholly numbers.
struct ImportColumns {
    common::FixedField item, quantity;
    bool wholeItem; // the item number is written as a whole number (else rounded to one)
    common::FixedRecord record() const { return {quantity.end(), false, {item, quantity}}; }
};
const ImportColumns kPminv{{QStringLiteral("SKU number"), 1, 6}, {QStringLiteral("Quantity"), 7, 10}, true};
// Columns 8 to 22 are the other system's and are not read.
const ImportColumns kDrennan{{QStringLiteral("Item number"), 1, 7}, {QStringLiteral("Quantity"), 23, 10}, false};

// Why a line is not a record of the layout: cut short or running on, or a field that holds more than
// a number (an exponent, a letter); nothing for a line that reads. A blank field is told below.
std::optional<QString> lineRefusal(const ImportFile& file, int lineNumber, const QString& l, const ImportColumns& at)
{
    const common::ImportPlace place{file.name, lineNumber};
    if (auto r = common::fixedRecordRefusal(place, l, at.record())) return r;
    if (auto r = common::fixedNumberRefusal(place, l, at.item, at.wholeItem, true)) return r;
    return common::fixedNumberRefusal(place, l, at.quantity, false, true);
}

// The lines' counts; a line whose number or quantity is blank is an error, an item the database does
// not hold a warning (the line is left out), and a line that is no record or a quantity no line can
// carry damage.
std::vector<PminvCount> readPminv(const ImportFile& file, const QSet<int>& items, std::vector<Finding>& out,
                                  const ImportColumns& at = kPminv)
{
    std::vector<PminvCount> counts;
    int lineNumber = 0;
    for (const QString& l : linesOf(file.text)) {
        ++lineNumber;
        if (!l.trimmed().isEmpty())
            if (auto r = lineRefusal(file, lineNumber, l, at)) {
                out.push_back({*r, true, true});
                continue;
            }
        const QString itemText = GetData(l, at.item.start, at.item.width),
                      quantityText = GetData(l, at.quantity.start, at.quantity.width);
        const auto item = wholeNumber(itemText);
        const auto quantity = value::toNumber(quantityText);
        if (!item)
            out.push_back({QStringLiteral("ERROR: Line %1: non-numeric SKU number '%2'").arg(lineNumber).arg(itemText),
                           true});
        if (!quantity)
            out.push_back(
                {QStringLiteral("ERROR: Line %1: non-numeric quantity '%2'").arg(lineNumber).arg(quantityText), true});
        if (quantity)
            if (auto d = quantityDamage(file, lineNumber, quantityText, *quantity)) {
                out.push_back(*d);
                continue;
            }
        if (!item || !quantity) continue;
        if (!items.contains(*item)) {
            out.push_back({QStringLiteral("SKU number  %1  was not found. Process will continue for other items.")
                               .arg(*item),
                           false});
            continue;
        }
        counts.push_back({*item, *quantity});
    }
    return counts;
}

ImportCheck checkFixedColumns(ImportRun& run, const ImportFile& file, const ImportColumns& at)
{
    std::vector<Finding> findings;
    double total = 0;
    for (const PminvCount& c : readPminv(file, itemNumbers(run.session.mainDb()), findings, at))
        total += c.quantity;
    ImportCheck check = stockQuestions(total, QStringLiteral("Lines with a non-numeric SKU number or quantity"));
    if (blankLines(linesOf(file.text))) check.emptyNotice = common::importNothingText(file.name);
    list(run, check, findings);
    return check;
}

// Both stock figures of the items named, or the on-hand one alone (the on-hand file).
void applyFixedColumns(ImportRun& run, const ImportFile& file, const ImportColumns& at, bool zeroQuarterly)
{
    processStock(run, file, zeroQuarterly, [&](db::Database& db, std::vector<Finding>& leftOut) {
        StockCounts out;
        for (const PminvCount& c : readPminv(file, itemNumbers(db), leftOut, at)) {
            out.quantities[c.item] = c.quantity; // the later line of an item wins
            out.total += c.quantity;
        }
        for (const Finding& f : leftOut)
            if (f.error) throw Error(err::TypeMismatch, f.text);
        return out;
    });
}

struct OakhurlLine {
    QString item, description, quantity = QStringLiteral("0");
    bool cut = false; // one comma: the line ends after its description, without a quantity
};

// Every comma separates; quotes are part of the field. The item number is the text before the first
// comma (none without one), the quantity the second-to-last field of a line with two commas or more.
OakhurlLine cutOakhurl(const QString& line)
{
    const QStringList f = line.split(QLatin1Char(','));
    OakhurlLine o;
    if (f.size() < 2) return o;
    o.item = f[0];
    o.description = f[1];
    o.cut = f.size() == 2;
    if (f.size() > 2) o.quantity = f[f.size() - 2];
    return o;
}

// The item a numeric item number names: as written, so "1.5" or a number beyond any item's names none.
std::optional<int> oakhurlItem(const QString& written)
{
    const auto n = value::toNumber(written);
    if (!n || *n != std::floor(*n) || std::fabs(*n) > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(*n);
}

std::vector<PminvCount> readOakhurl(const ImportFile& file, const QSet<int>& items, std::vector<Finding>& out)
{
    std::vector<PminvCount> counts;
    qsizetype lineNumber = 0;
    for (const QString& l : linesOf(file.text)) {
        ++lineNumber;
        const OakhurlLine o = cutOakhurl(l);
        // A line cut short would set its item's stock to 0 with no word.
        if (o.cut) {
            out.push_back(recordDamage(file, lineNumber,
                                       QStringLiteral("The line ends after its description, "
                                                      "without its quantity.")));
            continue;
        }
        const bool numeric = value::isNumeric(o.item);
        const auto item = numeric ? oakhurlItem(o.item) : std::nullopt;
        const bool found = item && items.contains(*item);
        if (!numeric)
            out.push_back({QStringLiteral("NON-NUMERIC ITEM NUMBER: ") + o.item + QStringLiteral("  ") + o.description});
        else if (!found)
            out.push_back({QStringLiteral("ITEM NOT FOUND: ") + o.item + QStringLiteral("  ") + o.description});
        const auto quantity = value::toNumber(o.quantity);
        if (!quantity)
            out.push_back({QStringLiteral("NON-NUMERIC QTY Set to zero: ") + o.item + QStringLiteral("  ") +
                           o.description + QStringLiteral("  Qty: ") + o.quantity});
        else if (auto d = quantityDamage(file, lineNumber, o.quantity, *quantity)) {
            out.push_back(*d);
            continue;
        }
        if (found) counts.push_back({*item, quantity.value_or(0)});
    }
    return counts;
}

} // namespace

ImportCheck verifyInventory(ImportRun& run, const ImportFile& file)
{
    return checkFixedColumns(run, file, kPminv);
}

void processInventory(ImportRun& run, const ImportFile& file)
{
    applyFixedColumns(run, file, kPminv, false);
}

ImportCheck verifyInventoryDrennan(ImportRun& run, const ImportFile& file)
{
    return checkFixedColumns(run, file, kDrennan);
}

void processInventoryDrennan(ImportRun& run, const ImportFile& file)
{
    applyFixedColumns(run, file, kDrennan, true);
}

ImportCheck verifyInventoryOakhurl(ImportRun& run, const ImportFile& file)
{
    std::vector<Finding> findings;
    double total = 0;
    for (const PminvCount& c : readOakhurl(file, itemNumbers(run.session.mainDb()), findings))
        total += c.quantity;
    ImportCheck check = stockQuestions(total, {});
    if (blankLines(linesOf(file.text))) check.emptyNotice = common::importNothingText(file.name);
    list(run, check, findings);
    return check;
}

void processInventoryOakhurl(ImportRun& run, const ImportFile& file)
{
    processStock(run, file, true, [&](db::Database& db, std::vector<Finding>& leftOut) {
        StockCounts out;
        int applied = 0;
        for (const PminvCount& c : readOakhurl(file, itemNumbers(db), leftOut)) {
            out.quantities[c.item] = c.quantity;
            out.total += c.quantity;
            ++applied;
        }
        out.offerWarnings = true;
        out.done = Done{QStringLiteral("The import was successful.  ") + value::numberText(out.total) +
                            QStringLiteral(" total on-hand units updated. Total items: ") + QString::number(applied),
                        QStringLiteral("Import Successful")};
        return out;
    });
}

} // namespace kx::maintenance
