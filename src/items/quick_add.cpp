/*
 * Turns what is typed, scanned or picked from a product catalogue into new Inventory rows, and
 * corrects a few fields of existing ones. Each way in has the same shape: a check returns the
 * first refusal or nothing, and a separate function then writes. The writers convert the entry's
 * text again, several of them without testing the result, so the matching check has to pass first.
 * Single entries take the lowest free item number, while the catalogue grid run without a prompt
 * continues after the highest one. The catalogue is only read, by scanUpc and searchCatalogue, and
 * the items go to the main database.
 */
#include "items/quick_add.h"

#include "common/money.h"
#include "common/text.h"
#include "common/wildcards.h"
#include "db/outside_database.h"
#include "items/item_add.h"
#include "items/item_record.h"
#include "items/quick_grid.h"
#include "platform/convert.h"
#include "platform/interaction.h"

#include <cmath>

namespace kx::items
{

namespace
{
QString field(const db::Row& row, const char* name)
{
    // A Null value comes back as an empty string, so callers can trim or show the result without a
    // test.
    return row.value(QString::fromLatin1(name)).toString();
}

bool isNumber(const QString& text)
{
    // The checks use this to establish that the text converts, which the writers rely on when they
    // dereference value::toNumber.
    return value::toNumber(text).has_value();
}

// A UPC as the number it stands for, written as its digits (leading zeros fall away).
QString upcAsNumber(const QString& text)
{
    // The text must already be known to convert, as the result is dereferenced untested.
    return value::numberText(*value::toNumber(text.trimmed()));
}

// The amount as stored without its sign.
double unsignedAmount(const QString& text)
{
    // An entry of "-3.5" is stored as 3.5. The text must have passed isNumber.
    return std::fabs(*value::toNumber(text));
}
} // namespace

QuickAddLists loadQuickAddLists(db::Database& main)
{
    QuickGridLists grid = loadQuickGridLists(main);
    QuickAddLists lists{std::move(grid.categories), std::move(grid.classes), {}};
    // This entry comes first because entryIndex answers 0 for a code it does not find, so an
    // unknown level shows as "0 : N/A".
    lists.otpLevels.push_back({QStringLiteral("0 : N/A"), 0});
    for (const db::Row& r :
         main.rows(QStringLiteral("SELECT OT_Number, OT_Description FROM OtherTaxes ORDER BY OT_Number")))
        lists.otpLevels.push_back({value::toText(r.value(QStringLiteral("OT_Number"))) +
                                       QStringLiteral(" : ") + field(r, "OT_Description").trimmed(),
                                   value::toLong(r.value(QStringLiteral("OT_Number")), 0)});
    return lists;
}

int entryIndex(const std::vector<CodeEntry>& entries, int code)
{
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i].code == code) return static_cast<int>(i);
    // An unknown code selects the first entry. An empty list also gives 0, which is then no valid
    // index into it.
    return 0;
}

std::int32_t lowestFreeItemNumber(db::Database& main, std::int32_t itemStart)
{
    // Taking the front as the lowest number relies on freeItemNumbers listing them in ascending
    // order.
    const std::vector<std::int32_t> free = freeItemNumbers(main, itemStart, false);
    if (free.empty())
        throw Error(err::DuplicateKey,
                    QStringLiteral("No item number is free between %1 and 999999.").arg(itemStart));
    return free.front();
}

// ---- Counter

namespace
{
// The checks the counter and the one-item catalogue window share, in their order; at the counter a
// pack whose whole value is 0 becomes "1" before the price is checked.
std::optional<EntryRefusal> checkDescriptionPackPrice(const QString& description, QString& pack,
                                                      const QString& price, bool zeroPackIsOne)
{
    // The first failing check ends the test, so the user gets one refusal at a time, in this
    // order.
    if (description.trimmed().isEmpty())
        return EntryRefusal{QStringLiteral("Please enter a description"),
                            QStringLiteral("Invalid description"), QStringLiteral("Text2")};
    if (!isNumber(pack))
        return EntryRefusal{QStringLiteral("Please enter a valid pack (or '1')"),
                            QStringLiteral("Invalid Pack"), QStringLiteral("Text3")};
    // The pack is known to convert by now, which makes the dereference valid. The "1" is written
    // through the reference into the caller's entry and stays there even when the price is refused
    // next.
    if (zeroPackIsOne && value::toLong(*value::toNumber(pack)) == 0) pack = QStringLiteral("1");
    if (!isNumber(price))
        return EntryRefusal{QStringLiteral("Please enter a valid price (or '0')"),
                            QStringLiteral("Invalid Price"), QStringLiteral("Text4")};
    return std::nullopt;
}
} // namespace

std::optional<EntryRefusal> checkCounterEntry(CounterEntry& e)
{
    // The entry is taken by non-const reference because this call may change its pack from "0" to
    // "1". addCounterItem has to be given that same entry afterwards, or the pack would be stored
    // as 0.
    if (auto refusal = checkDescriptionPackPrice(e.description, e.pack, e.price, true)) return refusal;
    if (!isNumber(e.cost))
        return EntryRefusal{QStringLiteral("Please enter a valid cost (or '0')"),
                            QStringLiteral("Invalid Cost"), QStringLiteral("Text5")};
    if (!isNumber(e.upc))
        return EntryRefusal{QStringLiteral("Please enter a valid UPC (or '0')"),
                            QStringLiteral("Invalid UPC"), QStringLiteral("Text1")};
    return std::nullopt;
}

namespace
{
// The row of an item typed or scanned at a window: what the counter and the one-item catalogue
// window both write.
db::Row enteredItemRow(std::int32_t number, int category, int priceClass, const QString& upc,
                       const QString& description, const QString& pack, const QString& price,
                       const QDate& today)
{
    // newItemRow supplies the starting row, and the lines below replace only what the window asked
    // for. UPC, pack and price are dereferenced without a test, so all three must convert to
    // numbers.
    db::Row item = newItemRow(number, today);
    item.set(QStringLiteral("Sales_Category"), category);
    item.set(QStringLiteral("Price_Class"), priceClass);
    item.set(QStringLiteral("UPC_Number"), upcAsNumber(upc));
    item.set(QStringLiteral("Description"), description.trimmed());
    item.set(QStringLiteral("Pack"), value::toLong(*value::toNumber(pack)));
    item.set(QStringLiteral("Price1"), *value::toNumber(price));
    return item;
}
} // namespace

std::int32_t addCounterItem(db::Database& main, const CounterEntry& e, std::int32_t itemStart,
                            const QDate& today)
{
    // The entry must have passed checkCounterEntry, since pack, price, cost and UPC are converted
    // below without another test.
    const std::int32_t number = lowestFreeItemNumber(main, itemStart);
    db::Row item =
        enteredItemRow(number, e.category, e.priceClass, e.upc, e.description, e.pack, e.price, today);
    item.set(QStringLiteral("I_Field02"), e.otpLevel);
    // The window has a single cost, which fills both cost fields.
    const double cost = *value::toNumber(e.cost);
    item.set(QStringLiteral("NetCost"), cost);
    item.set(QStringLiteral("BaseCost"), cost);
    insertItemWithHistory(main, item);
    return number;
}

// ---- Purchase-order item correction

ItemInfoEntry itemInfoEntry(const db::Row& item)
{
    // The places set here also limit what can be saved back: a BaseCost of 1.23456 is shown as
    // "1.235", and saveItemInfo then stores 1.235 even if the user changed nothing.
    const auto fixed = [&](const char* name, int places) {
        return QString::number(value::toDouble(item.value(QString::fromLatin1(name))), 'f', places);
    };
    // The last value is Invoice_Cost, which the entry calls mfgCost. saveItemInfo writes it back
    // to the same field.
    return {field(item, "Description"), value::toText(item.value(QStringLiteral("CaseCount"))),
            fixed("Price1", 2),         fixed("BaseCost", 3),
            fixed("NetCost", 3),        fixed("Invoice_Cost", 3)};
}

std::optional<QString> checkItemInfo(const ItemInfoEntry& e)
{
    const auto count = value::toNumber(e.caseCount);
    // The size is tested before value::toLong is called, so "3000000000" is refused here and never
    // reaches the 32-bit conversion. A count of "0" or "-2" fails the last test.
    if (!count || std::fabs(*count) > 2147483647.0 || value::toLong(*count) < 1)
        return QStringLiteral("Invalid Case Count");
    if (!isNumber(e.price)) return QStringLiteral("Invalid Price");
    if (!isNumber(e.baseCost)) return QStringLiteral("Invalid Base Cost");
    if (!isNumber(e.netCost)) return QStringLiteral("Invalid Net Cost");
    if (!isNumber(e.mfgCost)) return QStringLiteral("Invalid MFG Cost");
    return std::nullopt;
}

void saveItemInfo(db::Database& main, std::int32_t itemNumber, const ItemInfoEntry& e)
{
    // The entry must have passed checkItemInfo, because each number is dereferenced directly. The
    // price is rounded to cents and loses its sign, so "-2.499" is stored as 2.5. The costs lose
    // their sign but are not rounded.
    main.update(QStringLiteral("Inventory"), {{QStringLiteral("Item_Number"), itemNumber}},
                {{QStringLiteral("Description"), e.description.trimmed()},
                 {QStringLiteral("CaseCount"), value::toLong(*value::toNumber(e.caseCount))},
                 {QStringLiteral("Price1"), std::fabs(common::roundCents(*value::toNumber(e.price)))},
                 {QStringLiteral("BaseCost"), unsignedAmount(e.baseCost)},
                 {QStringLiteral("NetCost"), unsignedAmount(e.netCost)},
                 {QStringLiteral("Invoice_Cost"), unsignedAmount(e.mfgCost)}});
}

// ---- Grid new-item row

bool upcHeldByAnother(db::Database& main, std::int32_t itemNumber, const QString& upc)
{
    const auto key = upcKey(upc.trimmed());
    // Text that gives no key cannot be compared, so it counts as not held.
    if (!key) return false;
    auto [condition, params] = upcInCondition(QStringLiteral("UPC_Number"), *key);
    // The item's own row is left out, so saving an item again with its unchanged UPC does not
    // count as a clash. The parameter joins those that upcInCondition made for its part of the
    // WHERE clause.
    params.emplace_back(QStringLiteral(":n"), itemNumber);
    return main
        .first(QStringLiteral("SELECT Item_Number FROM Inventory WHERE ") + condition +
                   QStringLiteral(" AND Item_Number <> :n"),
               params)
        .has_value();
}

// ---- Catalogue

namespace
{
// What the catalogue windows read of a product.
const QString catalogueFields = QStringLiteral(
    "Item_Number, Sales_Category, Price_Class, UPC_Number, RetailUPC, CaseUPC, Description, Pack, Size, "
    "CaseCount, Cig_Sticks, MSA_Category_Code, AltDesc, Primary_Vendor, Vendor_ItemNumberAlpha, NetCost, "
    "BaseCost, Price1");
} // namespace

std::unique_ptr<db::Database> openCatalogue(const QString& skusDbPath, Interaction* ui, CatalogueUse use)
{
    // The scope is optional for two reasons: a caller without an Interaction shows no progress,
    // and the scope can be ended by hand before the function returns.
    std::optional<ProgressScope> shown;
    if (ui) shown.emplace(*ui);
    // The catalogue is the supplier's file: nothing here may change it. A Jet catalogue is read once,
    // with the look-ups' indexes.
    const QString inventory = QStringLiteral("Inventory");
    // Of a Jet catalogue only the fields the windows read are copied.
    std::vector<db::ChangedText> changed;
    // catalogueFields serves both as SELECT text and, split at ", ", as the list of field names. A
    // field added to it must keep exactly that separator, or the names would no longer match.
    auto catalogue = db::openOutsideDatabase(
        skusDbPath, {{inventory, catalogueFields.split(QStringLiteral(", "))}},
        {{inventory, {QStringLiteral("kx_upc"), {QStringLiteral("UPC_Number")}, false, false}},
         {inventory, {QStringLiteral("kx_description"), {QStringLiteral("Description")}, false, false}}},
        [&](long long done, long long total) {
            if (ui) ui->progress(QStringLiteral("Reading the product catalogue ..."), done, total);
        },
        &changed);
    // Progress ends before the notice about changed texts comes up, so that the message is not
    // shown while the scope is still active.
    shown.reset();
    if (ui && !changed.empty())
        ui->message(db::changedTextsNotice(skusDbPath, changed), QStringLiteral("Product Catalogue"),
                    Buttons::Ok, Icon::Information);
    if (!catalogue->tables().contains(inventory, Qt::CaseInsensitive))
        throw Error(err::TableMissing,
                    QStringLiteral("The product catalogue '%1' has no table Inventory.").arg(skusDbPath));
    // A catalogue with only some of the fields would fail at its first read with the field's bare name.
    const QStringList read = use == CatalogueUse::Grid
                                 ? catalogueFields.split(QStringLiteral(", "))
                                 : QStringList{QStringLiteral("UPC_Number"), QStringLiteral("Description"),
                                               QStringLiteral("Pack")};
    QStringList held, missing;
    for (const db::FieldDef& f : catalogue->fields(inventory))
        held << f.name;
    // All the missing names are gathered before the error is thrown, so one message lists them
    // together. Case is ignored here, as it was for the table's name.
    for (const QString& f : read)
        if (!held.contains(f, Qt::CaseInsensitive)) missing << f;
    if (!missing.isEmpty())
        throw Error(err::ItemNotFound,
                    QStringLiteral("The product catalogue '%1' has no %2 %3 in its table Inventory.")
                        .arg(skusDbPath,
                             missing.size() == 1 ? QStringLiteral("field") : QStringLiteral("fields"),
                             missing.join(QStringLiteral(", "))));
    return catalogue;
}

std::uint64_t catalogueKey(std::uint64_t upc)
{
    // A number of up to ten digits is its own key. A longer one loses its last digit and then
    // keeps the lowest ten of the rest: 712345678904 becomes 71234567890 and then 1234567890. The
    // shorter 12345678905 gives the same key.
    if (upc < 10000000000ULL) return upc;
    return (upc / 10) % 10000000000ULL;
}

namespace
{
std::optional<std::uint64_t> scannedNumber(const QString& text)
{
    const auto n = value::toNumber(text.trimmed());
    if (!n || *n < 0 || *n >= 1e19) return std::nullopt;
    return static_cast<std::uint64_t>(std::llround(*n));
}
} // namespace

ScanOutcome scanUpc(db::Database& main, db::Database& catalogue, const QString& upcText)
{
    // Blank text and text that is no number are reported as separate outcomes, before either
    // database is read.
    if (upcText.trimmed().isEmpty()) return {ScanOutcome::Blank, {}, {}, {}};
    const auto number = scannedNumber(upcText);
    if (!number) return {ScanOutcome::NotNumber, {}, {}, {}};
    // A UPC of 0 identifies no product, so both look-ups are skipped and the scan ends in an empty
    // entry.
    if (*number != 0) {
        // The shop's own items are searched first and with the whole number, so a product already
        // on file is reported as Known even if the catalogue has it too.
        const auto [inItems, itemParams] = upcInCondition(QStringLiteral("UPC_Number"), *number);
        if (const auto item =
                main.first(QStringLiteral("SELECT Description FROM Inventory WHERE ") + inItems, itemParams))
            return {ScanOutcome::Known, field(*item, "Description"), {}, {}};
        // The catalogue is searched by the shortened key, not by the number as scanned.
        const auto [inCatalogue, params] =
            upcInCondition(QStringLiteral("UPC_Number"), catalogueKey(*number));
        if (const auto product = catalogue.first(
                QStringLiteral("SELECT Description, Pack FROM Inventory WHERE ") + inCatalogue, params))
            return {ScanOutcome::Entry, field(*product, "Description"),
                    value::toText(product->value(QStringLiteral("Pack"))), QStringLiteral("0")};
    }
    // Reached for 0 and for a number found in neither database: the description is left to the
    // user and the pack starts at 1.
    return {ScanOutcome::Entry, {}, QStringLiteral("1"), {}};
}

std::optional<EntryRefusal> checkCatalogueEntry(const CatalogueEntry& e)
{
    // The shared check takes the pack by reference, so it gets a copy and the const entry stays
    // untouched. With false as the last argument a pack of "0" passes and is stored as 0, unlike
    // at the counter.
    QString pack = e.pack;
    return checkDescriptionPackPrice(e.description, pack, e.price, false);
}

std::int32_t addCatalogueItem(db::Database& main, const CatalogueEntry& e, std::int32_t itemStart,
                              const QDate& today)
{
    // checkCatalogueEntry must have passed first. It does not look at the UPC, so the caller also
    // has to make sure that e.upc converts to a number; scanUpc reports text that does not.
    const std::int32_t number = lowestFreeItemNumber(main, itemStart);
    insertItemWithHistory(
        main, enteredItemRow(number, e.category, e.priceClass, e.upc, e.description, e.pack, e.price, today));
    return number;
}

// ---- Catalogue grid

namespace
{
QChar asciiUpper(QChar c)
{
    // Capital and small ASCII letters lie 32 apart. Other letters, accented ones included, are
    // returned unchanged and so get no second spelling in prefixRanges.
    return c >= QLatin1Char('a') && c <= QLatin1Char('z') ? QChar(c.unicode() - 32) : c;
}
QChar asciiLower(QChar c)
{
    return c >= QLatin1Char('A') && c <= QLatin1Char('Z') ? QChar(c.unicode() + 32) : c;
}

// The index ranges that hold every description beginning with the literal start whatever the case of
// its ASCII letters (the engine's own case folding): one range for each way of writing the first
// letters (at most 256), the rest from its capitals (which sort first) to just past its small letters.
std::vector<std::pair<QString, QString>> prefixRanges(const QString& literal)
{
    // The list starts with one empty head so that the first character has something to extend. For
    // "ab1" the heads grow to "A" and "a", then to "AB", "Ab", "aB" and "ab", and the digit is
    // added to each of these four.
    std::vector<QString> heads{QString()};
    qsizetype i = 0;
    for (; i < literal.size(); ++i) {
        const QChar upper = asciiUpper(literal[i]), lower = asciiLower(literal[i]);
        // Each letter doubles the heads, so eight letters give 256 and a ninth stops the loop.
        // Digits and other characters without two cases add no heads and may still follow the
        // eighth letter.
        if (upper != lower && heads.size() >= 256) break;
        std::vector<QString> next;
        for (const QString& h : heads) {
            next.push_back(h + upper);
            if (upper != lower) next.push_back(h + lower);
        }
        heads = std::move(next);
    }
    // What the loop left over is not spelled out in every case. The range from its capitals to its
    // small letters is wider than needed and may take in other descriptions, which the caller's
    // match removes.
    QString upperRest, lowerRest;
    for (const QChar c : literal.mid(i)) {
        upperRest += asciiUpper(c);
        lowerRest += asciiLower(c);
    }
    std::vector<std::pair<QString, QString>> ranges;
    // An empty start has no last character to raise below, and no range could narrow it, so the
    // caller gets an empty list and searches without ranges.
    if (literal.isEmpty()) return ranges;
    for (const QString& h : heads) {
        QString high = h + lowerRest;
        // Raising the last character gives an upper bound that is itself excluded: head "AB1"
        // yields the range from "AB1" up to but not including "AB2", which holds everything that
        // begins with "AB1".
        high.back() = QChar(high.back().unicode() + 1);
        ranges.emplace_back(h + upperRest, high);
    }
    return ranges;
}
} // namespace

std::vector<db::Row> searchCatalogue(db::Database& catalogue, const QString& descriptionStart)
{
    // The added "*" makes the text a beginning, so "mar" also finds longer descriptions. Wildcards
    // typed by the user stay in the pattern.
    const common::WildcardPattern pattern = common::wildcardPattern(descriptionStart + QLatin1Char('*'));
    QString from = QStringLiteral(" FROM Inventory");
    db::Params params{{QStringLiteral(":d"), pattern.like}};
    // The case-blind match alone reads every row; on the catalogue file the description index is
    // searched once for each range (the engine takes many ORed ranges for a full scan), and the match
    // stays the exact test. The ranges compare as bytes, so that they stay apart on a file whose
    // descriptions compare without regard to case (the copy of a Jet catalogue).
    if (!catalogue.onServer()) {
        // Only the part before the first wildcard can bound the index: "mar*100" is narrowed by
        // "mar", and the pattern tests the rest. Text that starts with a wildcard gives no ranges,
        // so the match runs over the whole table.
        qsizetype literal = 0;
        while (literal < descriptionStart.size() &&
               !QStringLiteral("*?#").contains(descriptionStart[literal]))
            ++literal;
        const auto ranges = prefixRanges(descriptionStart.left(literal));
        QStringList values;
        for (std::size_t i = 0; i < ranges.size(); ++i) {
            const QString lo = QStringLiteral(":lo%1").arg(i), hi = QStringLiteral(":hi%1").arg(i);
            values << QStringLiteral("(%1, %2)").arg(lo, hi);
            params.emplace_back(lo, ranges[i].first);
            params.emplace_back(hi, ranges[i].second);
        }
        // Each range becomes a row of the VALUES table, whose columns SQLite names column1 and
        // column2. SQLite keeps the table order of a CROSS JOIN, so the ranges form the outer loop
        // and Inventory is searched once for each. The ranges must not overlap, or a product lying
        // in two of them would be returned twice.
        if (!values.isEmpty())
            from = QStringLiteral(" FROM (VALUES ") + values.join(QStringLiteral(", ")) +
                   QStringLiteral(") r CROSS JOIN Inventory WHERE Description >= r.column1 COLLATE BINARY "
                                  "AND Description < r.column2 COLLATE BINARY AND ");
    }
    // The ending of the text tells whether the ranges have already opened a WHERE clause. If the
    // clause above is reworded it must still end in "AND ", or a second WHERE would be added.
    if (!from.endsWith(QLatin1String("AND "))) from += QStringLiteral(" WHERE ");
    std::vector<db::Row> rows =
        catalogue.rows(QStringLiteral("SELECT ") + catalogueFields + from +
                           catalogue.likeCondition(QStringLiteral("Description"), QStringLiteral(":d")) +
                           QStringLiteral(" ORDER BY Description"),
                       params);
    // Where the LIKE pattern cannot express the wildcards exactly, the rows it let through are
    // tested again here.
    if (pattern.needsCheck)
        std::erase_if(rows, [&](const db::Row& r) { return !pattern.matches(field(r, "Description")); });
    return rows;
}

PromptEntry promptEntry(const db::Row& r)
{
    const auto amount = [&](const char* name) {
        // A Null amount of the catalogue shows as an empty box (the run without a prompt takes it as 0).
        const QVariant v = r.value(QString::fromLatin1(name));
        if (v.isNull()) return QString();
        // ".00" leaves out the digit before the point of an amount below 1.
        QString text = QString::number(value::toDouble(v), 'f', 2);
        // An amount of 0.5 is shown as ".50" and one of -0.5 as "-.50". The two tests cannot both
        // apply to one text, because the first leaves a leading point.
        if (text.startsWith(QLatin1String("0."))) text.remove(0, 1);
        if (text.startsWith(QLatin1String("-0."))) text.remove(1, 1);
        return text;
    };
    // The item number starts empty because the user has to supply it. The cost box shows BaseCost,
    // not NetCost.
    return {QString(),        field(r, "Description"),
            field(r, "Size"), value::toText(r.value(QStringLiteral("Pack"))),
            amount("Price1"), amount("BaseCost")};
}

std::optional<EntryRefusal> checkPrompt(db::Database& main, const PromptEntry& e)
{
    const auto blank = [](const QString& t) { return t.trimmed().isEmpty(); };
    const QString invalid = QStringLiteral("Invalid Entry"), nonNumeric = QStringLiteral("Non-Numeric Data");
    // The item number is tested last, after the entries that need no database, so the duplicate
    // look-up runs only once everything else is in order.
    if (blank(e.description))
        return EntryRefusal{QStringLiteral("Please enter a description"), invalid, QStringLiteral("Text2")};
    if (blank(e.size))
        return EntryRefusal{QStringLiteral("Please enter a size"), invalid, QStringLiteral("Text3")};
    if (blank(e.pack))
        return EntryRefusal{QStringLiteral("Please enter 'Pack'"), invalid, QStringLiteral("Text4")};
    if (!isNumber(e.pack))
        return EntryRefusal{QStringLiteral("Please enter a numeric 'Pack'"), nonNumeric,
                            QStringLiteral("Text4")};
    if (!isNumber(e.price))
        return EntryRefusal{QStringLiteral("Please enter a numeric 'Price'"), nonNumeric,
                            QStringLiteral("Text5")};
    if (!isNumber(e.cost))
        return EntryRefusal{QStringLiteral("Please enter a numeric 'Cost'"), nonNumeric,
                            QStringLiteral("Text6")};
    if (blank(e.itemNumber))
        return EntryRefusal{QStringLiteral("Please enter an item number"), QStringLiteral("Enter Item"),
                            QStringLiteral("Text1")};
    const auto number = value::toNumber(e.itemNumber);
    if (!number)
        return EntryRefusal{QStringLiteral("Please enter a numeric item number"), nonNumeric,
                            QStringLiteral("Text1")};
    // A number beyond six digits is not looked up: the run refuses it and ends there.
    if (*number > highestItemNumber) return std::nullopt;
    // The limit test above has already let larger numbers out, so the value passed to
    // value::toLong is not above highestItemNumber.
    if (main.first(QStringLiteral("SELECT Item_Number FROM Inventory WHERE Item_Number = :n"),
                   {{QStringLiteral(":n"), value::toLong(*number)}}))
        return EntryRefusal{QStringLiteral("This item number has been assigned"),
                            QStringLiteral("Duplicate Entry"), QStringLiteral("Text1")};
    return std::nullopt;
}

std::int64_t nextGridNumber(db::Database& main, std::int32_t itemStart)
{
    const QVariant highest =
        main.scalar(QStringLiteral("SELECT MAX(Item_Number) FROM Inventory WHERE Item_Number >= :s"),
                    {{QStringLiteral(":s"), itemStart}});
    // Gaps are not filled: with a start of 1000 and the numbers 1000, 1001 and 1005 in use, the
    // answer is 1006. With nothing at or above the start, it is the start itself. The sum is made
    // in 64 bits so that adding 1 cannot overflow, and the caller tests it against the limit.
    return highest.isNull() ? itemStart : static_cast<std::int64_t>(value::toLong(highest)) + 1;
}

EntryRefusal tooLongNumber()
{
    return {QStringLiteral("An item number must be 6 digits or less."),
            QStringLiteral("Item Number Exceeds Max Length"), QStringLiteral("Text1")};
}

db::Row catalogueItemRow(const db::Row& r, const PromptEntry& e, std::int32_t itemNumber,
                         const GridRunChoices& c, const QDate& today)
{
    // Values come from three places: the run's choices, the prompt entry, and the catalogue row
    // for whatever neither of them covers.
    db::Row item = newItemRow(itemNumber, today);
    const auto copy = [&](const QString& name) { item.set(name, r.value(name)); };
    item.set(QStringLiteral("Sales_Category"),
             c.useItemCategory ? r.value(QStringLiteral("Sales_Category")) : QVariant(c.category));
    item.set(QStringLiteral("Price_Class"),
             c.useItemClass ? r.value(QStringLiteral("Price_Class")) : QVariant(c.priceClass));
    // A blank code in the choices means that the product keeps its own; any other code is applied
    // to every item of the run.
    item.set(QStringLiteral("MSA_Category_Code"), c.msaCode.trimmed().isEmpty()
                                                      ? r.value(QStringLiteral("MSA_Category_Code"))
                                                      : QVariant(c.msaCode.trimmed()));
    copy(QStringLiteral("UPC_Number"));
    item.set(QStringLiteral("Description"), e.description.trimmed());
    item.set(QStringLiteral("Size"), e.size.trimmed());
    copy(QStringLiteral("Cig_Sticks"));
    // Text that does not convert counts as 1, and a converted 0 is raised to 1 as well, so a pack
    // of 0 is never stored here.
    const std::int32_t pack = value::toLong(value::toNumber(e.pack).value_or(1));
    item.set(QStringLiteral("Pack"), pack == 0 ? 1 : pack);
    // A cost that does not convert, such as the text of an empty box, becomes 0, and the price
    // below is treated in the same way.
    const double cost = value::toNumber(e.cost).value_or(0);
    item.set(QStringLiteral("NetCost"), cost);
    item.set(QStringLiteral("BaseCost"), cost);
    item.set(QStringLiteral("Price1"), value::toNumber(e.price).value_or(0));
    copy(QStringLiteral("Primary_Vendor"));
    copy(QStringLiteral("AltDesc"));
    copy(QStringLiteral("RetailUPC"));
    copy(QStringLiteral("CaseUPC"));
    item.set(QStringLiteral("Vendor_ItemNumberAlpha"),
             common::blankIfEmpty(r.value(QStringLiteral("Vendor_ItemNumberAlpha"))).toString().trimmed());
    // This comes after the copies so that it works on the row's final values.
    setEmptyItemTexts(item);
    return item;
}

GridRunResult addCatalogueRows(db::Database& main, const std::vector<db::Row>& rows,
                               const GridRunChoices& choices, const GridPrompt& prompt, const QDate& today)
{
    GridRunResult result;
    if (prompt) {
        // Each confirmed item is written before the next prompt, which tests its number against them.
        for (const db::Row& r : rows) {
            const auto answered = prompt(promptEntry(r));
            // No answer ends the whole run, not just this product. The items confirmed so far are
            // already written and stay counted.
            if (!answered) break;
            // The answer must have passed checkPrompt, which guarantees a number but lets one
            // beyond the limit through. That is why the limit is tested here, before the cast to
            // 32 bits.
            const auto number = static_cast<std::int64_t>(*value::toNumber(answered->itemNumber));
            if (number > highestItemNumber) {
                result.refusal = tooLongNumber();
                break;
            }
            insertItemWithHistory(
                main, catalogueItemRow(r, *answered, static_cast<std::int32_t>(number), choices, today));
            ++result.added;
        }
        // The prompted run returns before the transaction below is opened, so no transaction of
        // this function is held while a prompt waits for the user.
        return result;
    }
    // Without the prompt the run writes alone in its transaction: after the first look-up each number
    // is the one after the last added, as the look-up would find it. On a server the items go in
    // together.
    db::Transaction run(main);
    // Filled only on a server; otherwise each item is inserted inside the loop and this stays
    // empty.
    std::vector<db::Row> items;
    std::optional<std::int64_t> next;
    for (const db::Row& r : rows) {
        // The catalogue's own values are taken; an empty pack counts as 1.
        PromptEntry entry = promptEntry(r);
        // The raw values replace the prompt's texts, which are rounded to two places: a BaseCost
        // of 1.2345 would otherwise be stored as 1.23.
        entry.price = value::toText(r.value(QStringLiteral("Price1")));
        entry.cost = value::toText(r.value(QStringLiteral("BaseCost")));
        // The database is asked only for the first number. On a server this is also necessary,
        // because the items made so far are still in the list and a new look-up would not find
        // them.
        const std::int64_t number = next ? *next : nextGridNumber(main, choices.itemStart);
        if (number > highestItemNumber) {
            // Stopping here does not undo the run: the items made before it are still committed
            // below, and the result carries both their count and the refusal.
            result.refusal = tooLongNumber();
            break;
        }
        db::Row item = catalogueItemRow(r, entry, static_cast<std::int32_t>(number), choices, today);
        // SQLite, in the program itself, takes each item as it is made the quickest.
        if (main.onServer())
            items.push_back(std::move(item));
        else
            insertItemWithHistoryInTransaction(main, item);
        ++result.added;
        next = number + 1;
    }
    insertItemsWithHistoryInTransaction(main, items);
    // Also reached after a refusal, so the numbered items are kept up to the one that passed the
    // limit.
    run.commit();
    return result;
}

} // namespace kx::items
