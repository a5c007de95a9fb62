/*
 * Builds a small product catalogue for tests: makeCatalogue creates the database file and its
 * empty Inventory table, and addProduct then fills it row by row.
 */
#pragma once

#include "db/db.h"
#include "support/builders.h"
#include "support/test_world.h"

#include <memory>

namespace kx::test
{

// A product catalogue skus.mdb in the world's data folder with the fields the quick additions read.
inline std::unique_ptr<db::Database> makeCatalogue(const TestWorld& w)
{
    // The file name is appended directly, so the data folder path has to end in a separator. The
    // caller owns the returned connection.
    auto catalogue = db::Database::create(w.dataFolder() + QStringLiteral("skus.mdb"));
    // The UPC columns are text, so leading zeros are kept. There is no key, so the same UPC can be
    // added twice.
    catalogue->execute(QStringLiteral(
        "CREATE TABLE Inventory (Item_Number INTEGER, Sales_Category INTEGER, Price_Class INTEGER, "
        "UPC_Number VARCHAR(15), RetailUPC VARCHAR(14), CaseUPC VARCHAR(15), Description VARCHAR(50), "
        "Pack INTEGER, Size VARCHAR(8), CaseCount INTEGER, Cig_Sticks INTEGER, MSA_Category_Code VARCHAR(6), "
        "AltDesc VARCHAR(28), Primary_Vendor INTEGER, Vendor_ItemNumberAlpha VARCHAR(20), "
        "NetCost DOUBLE PRECISION, BaseCost DOUBLE PRECISION, Price1 DOUBLE PRECISION)"));
    catalogue->execute(QStringLiteral("CREATE INDEX Description ON Inventory (Description)"));
    return catalogue;
}

inline void addProduct(db::Database& catalogue, const QString& upc, const QString& description,
                       const db::Row& more = {})
{
    // Columns that neither the two arguments nor "more" supply stay null.
    catalogue.insert(QStringLiteral("Inventory"), withFields({{QStringLiteral("UPC_Number"), upc},
                                                              {QStringLiteral("Description"), description}},
                                                             more));
}

} // namespace kx::test
