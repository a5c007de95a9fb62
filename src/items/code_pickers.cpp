/*
 * Turns database rows and list files of the data folder into picker entries, and takes a chosen
 * entry apart again. Where the answer travels as text alone, the function that builds an entry and
 * the one that reads it must agree on its layout, so a separator or pad width has to change in
 * both. Lists taken from files come back empty when the file cannot be found or read.
 */
#include "items/code_pickers.h"

#include "common/text.h"
#include "platform/convert.h"
#include "platform/error.h"
#include "platform/files.h"

namespace kx::items
{

namespace
{
// The SQL must return both named columns. The code stays the variant the row gave, and only the
// shown text is converted.
std::vector<CodeChoice> choices(db::Database& main, const QString& sql, const char* codeField,
                                const char* textField)
{
    std::vector<CodeChoice> out;
    for (const db::Row& r : main.rows(sql)) {
        const QVariant code = r.value(QString::fromLatin1(codeField));
        out.push_back({value::toText(code) + QStringLiteral(": ") +
                           value::toText(r.value(QString::fromLatin1(textField))),
                       code});
    }
    return out;
}
} // namespace

std::vector<CodeChoice> salesCategoryChoices(db::Database& main)
{
    return choices(main,
                   QStringLiteral("SELECT Sales_Category, Category_Desc FROM Sales_Categories ORDER BY "
                                  "Sales_Category"),
                   "Sales_Category", "Category_Desc");
}

std::vector<CodeChoice> sequenceChoices(db::Database& main)
{
    // Items may share a sort number: each gets its own entry with the same value, and Item_Number
    // keeps their order fixed.
    return choices(
        main, QStringLiteral("SELECT Sequence, Description FROM Inventory ORDER BY Sequence, Item_Number"),
        "Sequence", "Description");
}

QStringList subclassChoices(db::Database& main)
{
    QStringList out{QStringLiteral("All")};
    for (const db::Row& r : main.rows(QStringLiteral("SELECT Price_Subclass, Subclass_Description FROM "
                                                     "Inventory_Subclass ORDER BY Price_Subclass")))
        if (!r.isNull(QStringLiteral("Price_Subclass")))
            out << value::toText(r.value(QStringLiteral("Price_Subclass"))) + QStringLiteral(" : ") +
                       value::toText(r.value(QStringLiteral("Subclass_Description")));
    return out;
}

std::optional<QString> subclassOfChoice(const QString& entry)
{
    if (entry.isEmpty() || entry == QLatin1String("All")) return std::nullopt;
    // Cuts at the first colon, so a description may hold colons itself: "12 : Chips: large" gives
    // "12". The trim drops the blank before the separator.
    return entry.section(QLatin1Char(':'), 0, 0).trimmed();
}

QStringList codeListEntries(const QString& dataFolder, const QString& fileName)
{
    const auto path = files::findFile(dataFolder, fileName);
    if (!path) return {};
    try {
        return files::commaItems(files::readText(*path, dataFolder));
    } catch (const Error&) {
        // An unreadable list is an empty one: the picker then offers nothing to choose.
        return {};
    }
}

QStringList vendorListEntries(const QString& dataFolder)
{
    const auto path = files::findFile(dataFolder, msaListFile(QStringLiteral("vendor")));
    if (!path) return {};
    QStringList entries;
    try {
        // Removing the carriage return lets files with CR LF and with LF line ends read alike.
        // Blanks around a name stay in the entry, and codeOfEntry trims them in vendor mode.
        for (const QString& line : files::readText(*path, dataFolder).split(QLatin1Char('\n'))) {
            const QString entry = QString(line).remove(QLatin1Char('\r'));
            if (!entry.trimmed().isEmpty()) entries << entry;
        }
    } catch (const Error&) {
        return {};
    }
    return entries;
}

QString msaListFile(const QString& fromWhere)
{
    // The match is exact, so "Vendor" gets the category list.
    return fromWhere == QLatin1String("vendor") ? QStringLiteral("vendor_list.txt")
                                                : QStringLiteral("ac_categories.txt");
}

QString codeOfEntry(const QString& entry, bool vendorMode)
{
    // An entry shorter than six characters is answered whole, and blanks within the six are kept.
    return vendorMode ? entry.trimmed() : entry.left(6);
}

QStringList promotionEntries(db::Database& main)
{
    QStringList out;
    // The separator and the six-digit number form the eight-character tail that promotionOfEntry
    // counts off.
    for (const db::Row& r : main.rows(QStringLiteral("SELECT Promo_Number, Promo_Description FROM "
                                                     "Promotion_Definitions ORDER BY Promo_Description, "
                                                     "Promo_Number")))
        out << common::trimBlanks(value::toText(r.value(QStringLiteral("Promo_Description")))) +
                   QStringLiteral(": ") + common::zeroPadLeft(r.value(QStringLiteral("Promo_Number")), 6);
    return out;
}

PromotionChoice promotionOfEntry(const QString& entry)
{
    // "SPRING DEAL: 000045" has 19 characters: the last 6 give 45 and the first 11 give "SPRING
    // DEAL". With fewer than 8 characters the length passed to left is negative, and Qt then
    // returns the whole text as the description.
    return {value::toLong(QVariant(entry.right(6)), 0), entry.left(entry.size() - 8)};
}

} // namespace kx::items
