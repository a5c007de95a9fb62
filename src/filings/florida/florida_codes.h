#pragma once

#include "filings/florida/florida_file.h"
#include "db/db.h"

#include <QString>
#include <array>
#include <map>
#include <optional>
#include <vector>

namespace kx::filings
{

// An entry of the Florida window's lists: its text, and the number it stands for (tax code, product
// code, sales category or price class), which the window carries beside the text.
struct FloridaEntry {
    QString text;
    int number = 0;
};

// "05: Florida" per tax code (main database), in code order.
std::vector<FloridaEntry> floridaTaxCodes(db::Database& main);
// "05: Cigarettes" per product code of the Florida database.
std::vector<FloridaEntry> floridaProductCodes(db::Database& florida);
// "003: Premium" per price class; "01: Cigarettes" per sales category (main database).
std::vector<FloridaEntry> floridaPriceClasses(db::Database& main);
std::vector<FloridaEntry> floridaSalesCategories(db::Database& main);

enum class FloridaMapping { SalesCategory, PriceClass };

// The categories or classes mapped to a product code, in number order. The price classes of code 08
// are not shown.
std::vector<int> floridaAssigned(db::Database& florida, int code, FloridaMapping kind);
// Maps a category or class to a product code. nullopt when it was added; otherwise the product code
// ("03") it already belongs to, and nothing changes.
std::optional<QString> addFloridaMapping(db::Database& florida, int code, FloridaMapping kind, int number);
// The message of a category or class that is mapped already, with its title.
QString floridaAssignedText(FloridaMapping kind);
// Removes one mapping of the code (the first found).
void deleteFloridaMapping(db::Database& florida, int code, FloridaMapping kind, int number);

// The first filer row; empty identifiers when there is none.
FloridaFiler readFloridaFiler(db::Database& florida);
// Keeps the identifiers in the first filer row (a row is made when there is none).
void saveFloridaFiler(db::Database& florida, const FloridaFiler& filer);

// The Florida product code of each sales category (0 to 12) and price class: every category goes to
// 7, cigarettes (1) to 5, then the category mappings; a price class has a code only when it is
// mapped. Codes outside 1 to 8 count as none.
struct FloridaCodeTables {
    std::array<int, 13> categoryCodes{};
    std::map<int, int> classCodes;
    // The code of a sold line: the class mapping wins over the category.
    int codeOf(int category, int priceClass) const;
};
FloridaCodeTables floridaCodeTables(db::Database& florida);
// The two "Display Category/Class Mappings" messages.
QString floridaCategoryMappingText(const FloridaCodeTables& t);
QString floridaClassMappingText(const FloridaCodeTables& t);

} // namespace kx::filings
