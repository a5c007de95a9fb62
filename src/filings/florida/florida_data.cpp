/*
 * Declares the tables of the Florida side database and registers them with the catalogue, along
 * with their starting rows and three report files. The table functions only build definitions;
 * registerFloridaData hands them over under the name from floridaFileName. Column names here must
 * agree with the SQL strings that use these tables, because the compiler cannot notice a
 * difference.
 */
#include "filings/florida/florida_data.h"

#include "data/report_library.h"

namespace kx::filings
{

using data::indexOn;
using data::textField;
using data::typedField;
using db::FieldType;
using db::TableDef;

TableDef filerHeaderTable()
{
    return TableDef{QStringLiteral("filer_header"),
                    {typedField("Filer_ID", FieldType::Counter), textField("Company_Identifier", 20),
                     textField("License_Number", 20)},
                    {indexOn("PrimaryKey", "Filer_ID", true, true)}};
}

TableDef productCodesTable()
{
    return TableDef{QStringLiteral("PRODUCT_CODES"),
                    {textField("PRODUCT_CODE", 2), textField("Description", 50)},
                    {indexOn("PrimaryKey", "PRODUCT_CODE", true, true)}};
}

// One row holds one mapping. Both number columns default to 0, which readers take as not mapped,
// and Def_ID gives each row a key by which a single mapping can be deleted.
TableDef productCodeDefsTable()
{
    return TableDef{QStringLiteral("PRODUCT_CODES_DEFS"),
                    {typedField("Def_ID", FieldType::Counter), textField("PRODUCT_CODE", 2),
                     typedField("Sales_Category", FieldType::Long, 0),
                     typedField("Price_Class", FieldType::Long, 0)},
                    {indexOn("PrimaryKey", "Def_ID", true, true), indexOn("PRODUCT_CODE", "PRODUCT_CODE")}};
}

TableDef customersWithSalesTable()
{
    // Row_ID is the key because C_Number may repeat, for example across months. C_Number and
    // C_License are indexed; the search for shared licences filters and sorts on them.
    std::vector<db::FieldDef> f{typedField("Row_ID", FieldType::Counter),
                                typedField("C_Number", FieldType::Long, 0),
                                textField("C_Name", 50),
                                textField("C_License", 20),
                                textField("MOYR", 4),
                                textField("MO", 2),
                                textField("YR", 2)};
    // Eight amount columns, as many as there are product codes seeded below.
    for (const char* s : {"S1", "S2", "S3", "S4", "S5", "S6", "S7", "S8"})
        f.push_back(typedField(s, FieldType::Currency, 0));
    return TableDef{QStringLiteral("customers_with_sales"),
                    std::move(f),
                    {indexOn("PrimaryKey", "Row_ID", true, true), indexOn("C_Number", "C_Number"),
                     indexOn("C_License", "C_License")}};
}

void registerFloridaData(data::Catalogue& c)
{
    const QString file = floridaFileName();
    // The loop variable is a copy on purpose: elements of an initializer list are const and could
    // not be moved from.
    for (TableDef t :
         {filerHeaderTable(), productCodesTable(), productCodeDefsTable(), customersWithSalesTable()})
        c.addSideTable(file, std::move(t), true);
    data::SeedRows codes{QStringLiteral("PRODUCT_CODES"), {}};
    const char* descriptions[] = {"Cigars",
                                  "Chewing Tobacco",
                                  "Snuff",
                                  "Pipe Tobacco",
                                  "Cigarettes",
                                  "Other Tobacco Products",
                                  "Non-Tobacco Products",
                                  "Tobacco Accessories"};
    // The "0%1" pattern gives the two characters of the column only while n has one digit. The
    // descriptions count from 0, so code 05 takes descriptions[4], "Cigarettes".
    for (int n = 1; n <= 8; ++n)
        codes.rows.push_back({{QStringLiteral("PRODUCT_CODE"), QStringLiteral("0%1").arg(n)},
                              {QStringLiteral("Description"), QString::fromLatin1(descriptions[n - 1])}});
    c.addSideSeeds(file, std::move(codes));
    // With this row in place, saving the filer finds a row to update. Filer_ID is left out because
    // it is a counter.
    c.addSideSeeds(file, data::SeedRows{QStringLiteral("filer_header"),
                                        {{{QStringLiteral("Company_Identifier"), QString()},
                                          {QStringLiteral("License_Number"), QString()}}}});
    for (const char* name :
         {"Reporting_FL_Codes.rpt", "Reporting_FL_Customers.rpt", "Reporting_FL_CustomersDuplicates.rpt"})
        c.reports.push_back(data::reportResource(QStringLiteral("filings"), QString::fromLatin1(name)));
}

} // namespace kx::filings
