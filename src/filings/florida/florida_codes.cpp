/*
 * Turns table rows into numbered list entries, keeps the mappings that tie sales categories and
 * price classes to Florida product codes, and resolves the code of a sold line from them. A
 * mapping row written here fills one of two columns in PRODUCT_CODES_DEFS and leaves the other at
 * 0, which is why readers filter on <> 0. Adding or deleting a mapping and saving the filer each
 * look up and write inside one transaction. floridaCodeTables loads the mappings into memory, and
 * codeOf and the two message builders then work without the database, so tables built before a
 * mapping change do not show it.
 */
#include "filings/florida/florida_codes.h"

#include "common/text.h"
#include "filings/florida/florida_data.h"
#include "db/row_values.h"

#include <map>

namespace kx::filings
{

namespace rv = rowValue;

namespace
{
// The width only pads the label: tax code 5 with width 2 reads "05: ...", price class 3 with width
// 3 reads "003: ...". The plain number travels beside it, so callers need not parse the text.
std::vector<FloridaEntry> floridaEntries(db::Database& db, const QString& sql, const QString& key,
                                         const QString& desc, int width)
{
    std::vector<FloridaEntry> out;
    for (const db::Row& r : db.rows(sql)) {
        const int n = rv::whole(r, key);
        out.push_back({common::zeroPadLeft(n, width) + QStringLiteral(": ") + rv::text(r, desc), n});
    }
    return out;
}

QString floridaFieldOf(FloridaMapping kind)
{
    return kind == FloridaMapping::SalesCategory ? QStringLiteral("Sales_Category")
                                                 : QStringLiteral("Price_Class");
}

// PRODUCT_CODE is a text column, so 3 has to be written and compared as "03"; a bare "3" would not
// match the stored codes.
QString floridaCodeText(int code)
{
    return common::zeroPadLeft(code, 2);
}
} // namespace

std::vector<FloridaEntry> floridaTaxCodes(db::Database& main)
{
    return floridaEntries(main,
                          QStringLiteral("SELECT TaxCode, TaxDescription FROM TaxRates ORDER BY TaxCode"),
                          QStringLiteral("TaxCode"), QStringLiteral("TaxDescription"), 2);
}

std::vector<FloridaEntry> floridaProductCodes(db::Database& florida)
{
    std::vector<FloridaEntry> out;
    for (const db::Row& r : florida.rows(
             QStringLiteral("SELECT PRODUCT_CODE, Description FROM PRODUCT_CODES ORDER BY PRODUCT_CODE"))) {
        const QString code = rv::text(r, QStringLiteral("PRODUCT_CODE"));
        // The code is stored as text here, so the number is parsed from it; text that is not a
        // number gives 0.
        out.push_back({code + QStringLiteral(": ") + rv::text(r, QStringLiteral("Description")),
                       code.trimmed().toInt()});
    }
    return out;
}

std::vector<FloridaEntry> floridaPriceClasses(db::Database& main)
{
    return floridaEntries(
        main, QStringLiteral("SELECT Price_Class, Class_Desc FROM Price_Classes ORDER BY Price_Class"),
        QStringLiteral("Price_Class"), QStringLiteral("Class_Desc"), 3);
}

std::vector<FloridaEntry> floridaSalesCategories(db::Database& main)
{
    return floridaEntries(
        main,
        QStringLiteral("SELECT Sales_Category, Category_Desc FROM Sales_Categories ORDER BY Sales_Category"),
        QStringLiteral("Sales_Category"), QStringLiteral("Category_Desc"), 2);
}

std::vector<int> floridaAssigned(db::Database& florida, int code, FloridaMapping kind)
{
    std::vector<int> out;
    if (kind == FloridaMapping::PriceClass && code == 8) return out;
    const QString field = floridaFieldOf(kind);
    // A column name cannot be a bound parameter, so it is put into the text from the fixed pair in
    // floridaFieldOf, while the code is bound. The filter on 0 drops rows that map the other kind.
    for (const db::Row& r :
         florida.rows(QStringLiteral("SELECT %1 FROM PRODUCT_CODES_DEFS WHERE PRODUCT_CODE = :c "
                                     "AND %1 <> 0 ORDER BY %1")
                          .arg(field),
                      {{QStringLiteral(":c"), floridaCodeText(code)}}))
        out.push_back(rv::whole(r, field));
    return out;
}

std::optional<QString> addFloridaMapping(db::Database& florida, int code, FloridaMapping kind, int number)
{
    const QString field = floridaFieldOf(kind);
    db::Transaction tx(florida);
    // The search covers all product codes, because a category or class may belong to one code at a
    // time. The number must not be 0: that value marks the unused column and would match a mapping
    // of the other kind. Returning here leaves the transaction uncommitted with nothing written.
    if (const auto there = florida.first(
            QStringLiteral("SELECT PRODUCT_CODE FROM PRODUCT_CODES_DEFS WHERE %1 = :n").arg(field),
            {{QStringLiteral(":n"), number}}))
        return rv::text(*there, QStringLiteral("PRODUCT_CODE"));
    const bool category = kind == FloridaMapping::SalesCategory;
    florida.insert(QStringLiteral("PRODUCT_CODES_DEFS"),
                   {{QStringLiteral("PRODUCT_CODE"), floridaCodeText(code)},
                    {QStringLiteral("Sales_Category"), category ? number : 0},
                    {QStringLiteral("Price_Class"), category ? 0 : number}});
    tx.commit();
    return std::nullopt;
}

QString floridaAssignedText(FloridaMapping kind)
{
    return kind == FloridaMapping::SalesCategory
               ? QStringLiteral("This Sales Category has already been assigned.")
               : QStringLiteral("This Price Class has already been assigned.");
}

void deleteFloridaMapping(db::Database& florida, int code, FloridaMapping kind, int number)
{
    const QString field = floridaFieldOf(kind);
    db::Transaction tx(florida);
    // Reads the lowest Def_ID first and removes by that key, so a duplicate of the same mapping
    // stays. When nothing matches, the commit has no change to keep.
    const auto row =
        florida.first(QStringLiteral("SELECT Def_ID FROM PRODUCT_CODES_DEFS WHERE PRODUCT_CODE = :c "
                                     "AND %1 = :n ORDER BY Def_ID")
                          .arg(field),
                      {{QStringLiteral(":c"), floridaCodeText(code)}, {QStringLiteral(":n"), number}});
    if (row)
        florida.remove(QStringLiteral("PRODUCT_CODES_DEFS"),
                       {{QStringLiteral("Def_ID"), row->value(QStringLiteral("Def_ID"))}});
    tx.commit();
}

FloridaFiler readFloridaFiler(db::Database& florida)
{
    const auto r = florida.first(
        QStringLiteral("SELECT Company_Identifier, License_Number FROM filer_header ORDER BY Filer_ID"));
    if (!r) return {};
    return {rv::text(*r, QStringLiteral("Company_Identifier")),
            rv::text(*r, QStringLiteral("License_Number"))};
}

void saveFloridaFiler(db::Database& florida, const FloridaFiler& filer)
{
    db::Transaction tx(florida);
    const db::Row values{{QStringLiteral("Company_Identifier"), filer.fein},
                         {QStringLiteral("License_Number"), filer.license}};
    // Uses the same order as readFloridaFiler, so the row updated is the row read back later.
    if (const auto r = florida.first(QStringLiteral("SELECT Filer_ID FROM filer_header ORDER BY Filer_ID")))
        florida.update(QStringLiteral("filer_header"),
                       {{QStringLiteral("Filer_ID"), r->value(QStringLiteral("Filer_ID"))}}, values);
    else
        florida.insert(QStringLiteral("filer_header"), values);
    tx.commit();
}

int FloridaCodeTables::codeOf(int category, int priceClass) const
{
    // Class 0 means the item has no price class. A class without a mapping falls through to the
    // category: with category 1 at code 5 and class 12 mapped to 3, class 12 gives 3 and an
    // unmapped class gives 5.
    if (priceClass != 0)
        if (const auto it = classCodes.find(priceClass); it != classCodes.end()) return it->second;
    // The range check guards the array of 13. Category 0 gives 0 in tables from floridaCodeTables,
    // which never fills that slot.
    return category >= 0 && category <= 12 ? categoryCodes[category] : 0;
}

FloridaCodeTables floridaCodeTables(db::Database& florida)
{
    FloridaCodeTables t;
    // The defaults must be set before the mappings are read, since mappings overwrite them.
    for (int c = 1; c <= 12; ++c)
        t.categoryCodes[c] = 7;
    t.categoryCodes[1] = 5;
    // Text that is not a number parses to 0, so it ends as no code, just as "09" does.
    const auto codeIn = [](const db::Row& r) {
        const int code = rv::text(r, QStringLiteral("PRODUCT_CODE")).trimmed().toInt();
        return code >= 1 && code <= 8 ? code : 0;
    };
    // The order decides between duplicates: the last row wins, so a category mapped under both
    // "03" and "05" ends at 5.
    for (const db::Row& r : florida.rows(QStringLiteral("SELECT PRODUCT_CODE, Sales_Category FROM "
                                                        "PRODUCT_CODES_DEFS WHERE Sales_Category <> 0 "
                                                        "ORDER BY PRODUCT_CODE, Def_ID"))) {
        const int category = rv::whole(r, QStringLiteral("Sales_Category"));
        // A row with an unusable code stores 0 and so also removes the default 7 or 5. Categories
        // outside 1 to 12 are skipped to stay inside the array.
        if (category >= 1 && category <= 12) t.categoryCodes[category] = codeIn(r);
    }
    for (const db::Row& r : florida.rows(QStringLiteral("SELECT PRODUCT_CODE, Price_Class FROM "
                                                        "PRODUCT_CODES_DEFS WHERE Price_Class <> 0 "
                                                        "ORDER BY PRODUCT_CODE, Def_ID"))) {
        // Same last-row-wins rule as above. An unusable code erases an earlier entry, so
        // classCodes never holds 0 and codeOf can fall back to the category.
        const int code = codeIn(r);
        const int priceClass = rv::whole(r, QStringLiteral("Price_Class"));
        if (code != 0)
            t.classCodes[priceClass] = code;
        else
            t.classCodes.erase(priceClass);
    }
    return t;
}

QString floridaCategoryMappingText(const FloridaCodeTables& t)
{
    QString text;
    for (int c = 1; c <= 12; ++c)
        text += QStringLiteral("Sales Category %1  FLA Code= %2\r\n").arg(c).arg(t.categoryCodes[c]);
    return text;
}

QString floridaClassMappingText(const FloridaCodeTables& t)
{
    QString text;
    // The map iterates in ascending class order, which gives the message its order.
    for (const auto& [priceClass, code] : t.classCodes)
        if (priceClass >= 1 && priceClass <= 999)
            text += QStringLiteral("Price Class %1  FLA Code= %2\r\n").arg(priceClass).arg(code);
    return text;
}

} // namespace kx::filings
