// The fixed-column stock files, one item per line: pminv.txt (number in columns 1-6, quantity in 7-16)
// and Drennan's wcsceb.dat (number in 1-7, quantity in 23-32); and Oakhurl's comma-separated item.csv.
// Every item's on-hand quantity is replaced: items a file does not name end at 0.
#include "maintenance/import_fields.h"
#include "maintenance/import_kinds.h"

#include "platform/convert.h"
#include "session/session.h"

namespace kx::maintenance
{

namespace
{

struct PminvCount {
    int item = 0;
    double quantity = 0;
};

struct ImportColumns {
    int itemStart, itemLength, quantityStart, quantityLength;
};
constexpr ImportColumns kPminv{1, 6, 7, 10};
constexpr ImportColumns kDrennan{1, 7, 23, 10};

// The lines' counts; a line whose number or quantity is no number is an error, an item the database
// does not hold a warning (the line is left out).
std::vector<PminvCount> readPminv(const ImportFile& file, const QSet<int>& items, std::vector<Finding>& out,
                                  const ImportColumns& at = kPminv)
{
    std::vector<PminvCount> counts;
    int lineNumber = 0;
    for (const QString& l : linesOf(file.text)) {
        ++lineNumber;
        const QString itemText = GetData(l, at.itemStart, at.itemLength),
                      quantityText = GetData(l, at.quantityStart, at.quantityLength);
        const auto item = wholeNumber(itemText);
        const auto quantity = value::toNumber(quantityText);
        if (!item)
            out.push_back({QStringLiteral("ERROR: Line %1: non-numeric SKU number '%2'").arg(lineNumber).arg(itemText),
                           true});
        if (!quantity)
            out.push_back(
                {QStringLiteral("ERROR: Line %1: non-numeric quantity '%2'").arg(lineNumber).arg(quantityText), true});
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
};

// Every comma separates; quotes are part of the field. The quantity is the second-to-last field of a
// line with two commas or more.
OakhurlLine cutOakhurl(const QString& line)
{
    const QStringList f = line.split(QLatin1Char(','));
    OakhurlLine o;
    o.item = f.value(0);
    if (f.size() > 1) o.description = f[1];
    if (f.size() > 2) o.quantity = f[f.size() - 2];
    return o;
}

std::vector<PminvCount> readOakhurl(const ImportFile& file, const QSet<int>& items, std::vector<Finding>& out)
{
    std::vector<PminvCount> counts;
    for (const QString& l : linesOf(file.text)) {
        const OakhurlLine o = cutOakhurl(l);
        const auto item = value::isNumeric(o.item) ? wholeNumber(o.item) : std::nullopt;
        if (!item)
            out.push_back({QStringLiteral("NON-NUMERIC ITEM NUMBER: ") + o.item + QStringLiteral("  ") + o.description});
        else if (!items.contains(*item))
            out.push_back({QStringLiteral("ITEM NOT FOUND: ") + o.item + QStringLiteral("  ") + o.description});
        const auto quantity = value::toNumber(o.quantity);
        if (!quantity)
            out.push_back({QStringLiteral("NON-NUMERIC QTY Set to zero: ") + o.item + QStringLiteral("  ") +
                           o.description + QStringLiteral("  Qty: ") + o.quantity});
        if (item && items.contains(*item)) counts.push_back({*item, quantity.value_or(0)});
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
        out.done = Done{QStringLiteral("The import was successful.  ") + value::numberText(out.total) +
                            QStringLiteral(" total on-hand units updated. Total items: ") + QString::number(applied),
                        QStringLiteral("Import Successful")};
        return out;
    });
}

} // namespace kx::maintenance
