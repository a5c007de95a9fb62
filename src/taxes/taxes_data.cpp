/*
 * Declares the tax tables to the data catalogue, together with the rows and report layouts that go
 * with them. registerTaxData is the entry point: it registers the table definitions, then queues
 * seed rows for the states and the New York sales tax, and last adds the reports. The state table
 * and the two local tables are built by helpers that share one set of legacy rate columns. Column
 * names are plain text here and again in the queries of other code, so a name changed in one place
 * must be changed in the others.
 */
#include "taxes/taxes_data.h"

#include "data/report_library.h"

namespace kx::taxes
{

using data::indexOn;
using data::SeedRows;
using data::textField;
using data::typedField;
using db::FieldDef;
using db::FieldType;
using db::Row;
using db::TableDef;

namespace
{
// The legacy-model rate columns every code row carries, states, counties and cities alike.
void addLegacyRateFields(std::vector<FieldDef>& fields)
{
    // The order of the calls is the order of the columns, appended behind those the caller has
    // already put in. A column added here appears in the state, county and city tables at once.
    fields.push_back(typedField("CigTaxRate", FieldType::Double, 0));
    for (const char* n : {"01", "02", "03", "04"}) {
        // Each number yields three columns; "01" gives OtherTaxRate01, Other01Pct and
        // Other01Option. The text from qPrintable lives only until the end of the statement, so it
        // is built inside the call and not kept in a pointer.
        fields.push_back(
            typedField(qPrintable(QStringLiteral("OtherTaxRate") + QLatin1String(n)), FieldType::Double, 0));
        fields.push_back(
            typedField(qPrintable(QStringLiteral("Other%1Pct").arg(QLatin1String(n))), FieldType::YesNo, 0));
        fields.push_back(typedField(qPrintable(QStringLiteral("Other%1Option").arg(QLatin1String(n))),
                                    FieldType::Integer, 0));
    }
    fields.push_back(typedField("TobaccoTaxRate", FieldType::Double, 0));
    fields.push_back(typedField("TobaccoTaxPct", FieldType::YesNo, 0));
    fields.push_back(typedField("TobaccoTaxOption", FieldType::Integer, 0));
}

// States alone carry the unfair-trade flag, the minimum-price and cost factors and the running tax
// totals; localTable has none of these. The code is an Integer here but a Long in the local
// tables.
TableDef stateTable()
{
    std::vector<FieldDef> f{typedField("TaxCode", FieldType::Integer), textField("TaxDescription", 50),
                            typedField("TaxRate", FieldType::Double, 0)};
    addLegacyRateFields(f);
    f.push_back(typedField("Unfair_Trade", FieldType::YesNo, 0));
    for (const char* n : {"Calculated_Minimum", "Cash_Trade_Disc", "Cartage_WS", "Cartage_RET",
                          "CostOfBusiness_WS", "CostOfBusiness_RET", "OtherExciseTax", "ExciseTax_Multiplier",
                          "Distributor_Markup", "TaxMTD", "TaxQTD", "TaxYTD"})
        f.push_back(typedField(n, FieldType::Double, 0));
    return TableDef{QStringLiteral("TaxRates"),
                    f,
                    {indexOn("TaxCode", "TaxCode"), indexOn("PrimaryKey", "TaxCode", true, true)}};
}

// Counties and cities have one layout, so the table name is the only difference between them.
// StateTaxCode ties a row to its state, which is why it has an index of its own. Unlike the state
// table there is no PrimaryKey index, so this definition names no key for a row.
TableDef localTable(const char* name)
{
    std::vector<FieldDef> f{typedField("StateTaxCode", FieldType::Long, 0),
                            typedField("TaxCode", FieldType::Long), textField("TaxDescription", 50),
                            typedField("TaxRate", FieldType::Double, 0)};
    addLegacyRateFields(f);
    return TableDef{QString::fromLatin1(name),
                    f,
                    {indexOn("StateTaxCode", "StateTaxCode"), indexOn("TaxCode", "TaxCode")}};
}
} // namespace

// The codes number the names alphabetically from 1 to 51, with the District of Columbia counted as
// 9, so Florida is 10 and New York 33. They are not the federal state numbers. registerTaxData
// writes them to TaxRates as TaxCode, and county, city and rate rows refer to a state by that
// number, so renumbering would attach existing rows to the wrong state.
const std::vector<std::pair<int, const char*>>& seededStates()
{
    static const std::vector<std::pair<int, const char*>> states{
        {1, "ALABAMA"},         {2, "ALASKA"},          {3, "ARIZONA"},
        {4, "ARKANSAS"},        {5, "CALIFORNIA"},      {6, "COLORADO"},
        {7, "CONNECTICUT"},     {8, "DELAWARE"},        {9, "DISTRICT OF COLUMBIA"},
        {10, "FLORIDA"},        {11, "GEORGIA"},        {12, "HAWAII"},
        {13, "IDAHO"},          {14, "ILLINOIS"},       {15, "INDIANA"},
        {16, "IOWA"},           {17, "KANSAS"},         {18, "KENTUCKY"},
        {19, "LOUISIANA"},      {20, "MAINE"},          {21, "MARYLAND"},
        {22, "MASSACHUSETTS"},  {23, "MICHIGAN"},       {24, "MINNESOTA"},
        {25, "MISSISSIPPI"},    {26, "MISSOURI"},       {27, "MONTANA"},
        {28, "NEBRASKA"},       {29, "NEVADA"},         {30, "NEW HAMPSHIRE"},
        {31, "NEW JERSEY"},     {32, "NEW MEXICO"},     {33, "NEW YORK"},
        {34, "NORTH CAROLINA"}, {35, "NORTH DAKOTA"},   {36, "OHIO"},
        {37, "OKLAHOMA"},       {38, "OREGON"},         {39, "PENNSYLVANIA"},
        {40, "RHODE ISLAND"},   {41, "SOUTH CAROLINA"}, {42, "SOUTH DAKOTA"},
        {43, "TENNESSEE"},      {44, "TEXAS"},          {45, "UTAH"},
        {46, "VERMONT"},        {47, "VIRGINIA"},       {48, "WASHINGTON"},
        {49, "WEST VIRGINIA"},  {50, "WISCONSIN"},      {51, "WYOMING"}};
    // The list is a function-local static, built on the first call and kept until the program
    // ends, so callers may hold on to the reference.
    return states;
}

// The catalogue is only filled here; no database is opened or changed by this function itself.
void registerTaxData(data::Catalogue& c)
{
    c.addOrComplete(stateTable());
    c.addOrComplete(localTable("TaxRates_County"));
    c.addOrComplete(localTable("TaxRates_City"));
    // A rate row carries state, county and city codes side by side, matching the three members of
    // Selection, where 0 stands for a level not chosen. OTP_Number tells the type the rate is for.
    // Each of these four columns is indexed separately.
    c.addOrComplete(TableDef{
        QStringLiteral("TaxRates_OTP"),
        {typedField("Tax_Type", FieldType::Long, 0), typedField("Tax_Code_State", FieldType::Long, 0),
         typedField("Tax_Code_County", FieldType::Long, 0), typedField("Tax_Code_City", FieldType::Long, 0),
         textField("Tax_Description", 25),
         typedField("OTP_Number", FieldType::Long, 0), typedField("OTP_Rate", FieldType::Currency, 0),
         typedField("OTP_Option", FieldType::Long, 0), typedField("OTP_Pct", FieldType::YesNo, 0),
         typedField("OTP_Stamp", FieldType::Long, 0), typedField("OTP_StampCost", FieldType::Currency, 0),
         typedField("OTP_StampsOnHand", FieldType::Double, 0),
         typedField("OTP_SpecialRule", FieldType::Long, 0),
         typedField("OTP_BreakPoint", FieldType::Currency, 0),
         typedField("OTP_Rate2", FieldType::Currency, 0)},
        {indexOn("Tax_Code_State", "Tax_Code_State"), indexOn("Tax_Code_County", "Tax_Code_County"),
         indexOn("Tax_Code_City", "Tax_Code_City"), indexOn("OTP_Number", "OTP_Number")}});
    // Extended rules of one class (0 state, 1 county, 2 city), code and other-tax level; the line
    // taxes read them in the order they were added (Rule_ID, which also tells equal rules apart).
    c.addOrComplete(TableDef{
        QStringLiteral("Taxrules"),
        {typedField("Rule_ID", FieldType::Counter), typedField("TaxClass", FieldType::Long, 0), typedField("Taxcode", FieldType::Long, 0),
         typedField("OtherLevel", FieldType::Long, 0), textField("Taxrule", 50),
         typedField("Taxrate", FieldType::Double, 0), typedField("Pct", FieldType::YesNo, 0),
         typedField("Option", FieldType::Long, 0)},
        {indexOn("TaxClass", "TaxClass"), indexOn("Taxcode", "Taxcode")}});
    // There is no key column and no index because the table is meant to hold a single row, which
    // is seeded further down.
    c.addOrComplete(TableDef{QStringLiteral("NYS_SalesTax"),
                             {textField("Desc10", 50), typedField("Tax10", FieldType::Currency, 0),
                              textField("Desc20", 50), typedField("Tax20", FieldType::Currency, 0),
                              textField("Desc25", 50), typedField("Tax25", FieldType::Currency, 0)},
                             {}});
    // OT_Number is the key of a type and the number that ruleLevelEntries offers as a level, so
    // Taxrules.OtherLevel refers to it. No seed rows are given for this table here.
    c.addOrComplete(
        TableDef{QStringLiteral("OtherTaxes"),
                 {typedField("OT_Number", FieldType::Integer, 0), textField("OT_Description", 50),
                  typedField("OT_Number_ReportLink", FieldType::Double, 0),
                  typedField("OT_Number_ReportLinkByte", FieldType::Byte, 0)},
                 {indexOn("PrimaryKey", "OT_Number", true, true),
                  indexOn("OT_Number_ReportLink", "OT_Number_ReportLink"),
                  indexOn("OT_Number_ReportLinkByte", "OT_Number_ReportLinkByte")}});
    c.addOrComplete(TableDef{QStringLiteral("OtherTaxes_Reports"),
                              {textField("OT_ReportDescription", 50), textField("OT_ReportName", 100)},
                              {}});

    // A seed row names only the code and the description; rates and flags are left to the column
    // definitions above. The descriptions are plain ASCII, so reading them as Latin-1 loses
    // nothing.
    SeedRows states{QStringLiteral("TaxRates"), {}};
    for (const auto& [code, name] : seededStates())
        states.rows.push_back(Row{{QStringLiteral("TaxCode"), code},
                                  {QStringLiteral("TaxDescription"), QString::fromLatin1(name)}});
    // The rows are moved into the catalogue, so all of them must be in place before this line and
    // the local variable must not be used after it.
    c.mainSeeds.push_back(std::move(states));
    // The New York boxes edit this one row; order entry reads it whatever the state.
    c.mainSeeds.push_back(SeedRows{QStringLiteral("NYS_SalesTax"),
                                   {Row{{QStringLiteral("Desc10"), QString()},
                                        {QStringLiteral("Desc20"), QString()},
                                        {QStringLiteral("Desc25"), QString()}}}});

    // Three families of layouts, each with one for states, counties and cities. The two list
    // families leave the state layout without a suffix, while the rules family marks it _State. A
    // layout missing from this list is not among the default reports registered for taxes.
    for (const char* name : {"TaxCode_ListNew.rpt", "TaxCode_ListNew_County.rpt", "TaxCode_ListNew_City.rpt",
                             "TaxCode_List.rpt", "TaxCode_List_County.rpt", "TaxCode_List_City.rpt",
                             "TaxCodeRules_State.rpt", "TaxCodeRules_County.rpt", "TaxCodeRules_City.rpt"})
        c.reports.push_back(data::reportResource(QStringLiteral("taxes"), QString::fromLatin1(name)));
}

} // namespace kx::taxes
