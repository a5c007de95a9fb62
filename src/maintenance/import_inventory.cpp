// The on-hand file pminv.txt: one item per line, its number in columns 1-6 and its quantity in 7-16.
// Every item's on-hand quantity is replaced: items the file does not name end at 0.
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

// The lines' counts; a line whose number or quantity is no number is an error, an item the database
// does not hold a warning (the line is left out).
std::vector<PminvCount> readPminv(const ImportFile& file, const QSet<int>& items, std::vector<Finding>& out)
{
    std::vector<PminvCount> counts;
    int lineNumber = 0;
    for (const QString& l : linesOf(file.text)) {
        ++lineNumber;
        const QString itemText = GetData(l, 1, 6), quantityText = GetData(l, 7, 10);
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

} // namespace

ImportCheck verifyInventory(ImportRun& run, const ImportFile& file)
{
    std::vector<Finding> findings;
    double total = 0;
    for (const PminvCount& c : readPminv(file, itemNumbers(run.session.mainDb()), findings))
        total += c.quantity;
    ImportCheck check = stockQuestions(total, QStringLiteral("Lines with a non-numeric SKU number or quantity"));
    list(run, check, findings);
    return check;
}

void processInventory(ImportRun& run, const ImportFile& file)
{
    processStock(run, file, false, [&](db::Database& db, std::vector<Finding>& leftOut) {
        StockCounts out;
        for (const PminvCount& c : readPminv(file, itemNumbers(db), leftOut)) {
            out.quantities[c.item] = c.quantity; // the later line of an item wins
            out.total += c.quantity;
        }
        for (const Finding& f : leftOut)
            if (f.error) throw Error(err::TypeMismatch, f.text);
        return out;
    });
}

} // namespace kx::maintenance
