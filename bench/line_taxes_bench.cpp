#include "app/workstation_init.h"
#include "session/settings.h"
#include "taxes/line_taxes.h"

#include <benchmark/benchmark.h>

namespace
{

using kx::Currency;
using namespace kx::taxes;

Currency money(double v)
{
    return Currency::fromDouble(v);
}

// A row as wide as the catalogue's table, every field 0, then the given values.
kx::db::Row wideRow(const char* table, std::initializer_list<std::pair<const char*, QVariant>> values)
{
    kx::db::Row row;
    const kx::db::TableDef* def =
        kx::app::catalogue().find(kx::data::DbKind::Main, QString::fromLatin1(table));
    for (const kx::db::FieldDef& f : def->fields)
        row.set(f.name, 0);
    for (const auto& [name, value] : values)
        row.set(QString::fromLatin1(name), value);
    return row;
}

// One other-tobacco line of a state, county and city order, taxed from its item row: under the
// per-code model with the three tax-code rows (a special rule in the state, a percentage in the
// county, ounces in the city), under the expanded model with three jurisdictions of rate rows.
struct TaxedLine {
    kx::db::Row item = wideRow("Inventory", {{"Sales_Category", 3},
                                             {"I_Field02", 2},
                                             {"Pack", 12},
                                             {"UnitOunces", 1.5},
                                             {"Retail1", 2.49},
                                             {"NetCost", 17.90},
                                             {"Size", "1.5OZ"}});
    std::array<kx::db::Row, 3> codeRows{
        wideRow("TaxRates", {{"OtherTaxRate02", 0.25}, {"Other02Pct", -1}, {"Other02Option", 0}}),
        wideRow("TaxRates_County", {{"OtherTaxRate02", 0.05}, {"Other02Pct", -1}, {"Other02Option", 5}}),
        wideRow("TaxRates_City", {{"OtherTaxRate02", 0.10}, {"Other02Pct", 0}, {"Other02Option", 1}})};
    CustomerTaxSets sets;
    LineTaxInput in;
    LineTaxFlags flags{true, true, {}};
    kx::Settings settings;

    TaxedLine()
    {
        TaxRuleRow rule;
        rule.OtherLevel = 2;
        rule.Taxrule = QStringLiteral("RETAIL >=2.00:<5.00");
        rule.Taxrate = 0.30;
        rule.Pct = true;
        rule.Option = 4;
        sets.rstSpecialTaxRules_State = {rule, rule};
        sets.rstSpecialTaxRules_State.front().OtherLevel = 3;
        for (int type : {1, 2, 999}) {
            kx::taxes::OtpRate r;
            r.otpNumber = type;
            r.rate = money(0.50);
            r.option = type == 2 ? 1 : 4;
            r.breakPoint = money(10);
            r.rate2 = money(0.25);
            sets.rstTaxratesOTP.push_back(r);
            sets.rstTaxratesCountyOTP.push_back(r);
            sets.rstTaxratesCityOTP.push_back(r);
        }
        in.level = 2;
        in.codes = {12, 40, 305};
        in.wsPrice = in.wsPrice2 = money(24.50);
        in.wsCost = in.wsBase = money(18.40);
        in.wsNet = money(17.90);
        in.wsInvoiceCost = money(18.10);
        settings.roundingAddend = 0.009;
    }

    // With readRates the tax-code rows are read for the line, else they were read before it.
    LineTaxes run(bool readRates)
    {
        LineTaxInput line = in;
        line.item = TaxItem::fromRow(item);
        LineTaxSources sources;
        sources.sets = &sets;
        if (settings.otpTaxModel != 2) {
            for (std::size_t j = 0; j < 3; ++j) {
                if (readRates || !read) rates[j] = TaxCodeRates::fromRow(codeRows[j]);
                sources.codeRates[j] = &rates[j];
            }
            read = true;
        }
        return calcLineTaxes(line, flags, sources, settings);
    }
    std::array<TaxCodeRates, 3> rates;
    bool read = false;
};

void BM_LineTaxesPerCode(benchmark::State& state)
{
    TaxedLine line;
    for (auto _ : state)
        benchmark::DoNotOptimize(line.run(true));
}
BENCHMARK(BM_LineTaxesPerCode);

void BM_LineTaxesPerCodeRatesRead(benchmark::State& state)
{
    TaxedLine line;
    for (auto _ : state)
        benchmark::DoNotOptimize(line.run(false));
}
BENCHMARK(BM_LineTaxesPerCodeRatesRead);

void BM_LineTaxesExpanded(benchmark::State& state)
{
    TaxedLine line;
    line.settings.otpTaxModel = 2;
    for (auto _ : state)
        benchmark::DoNotOptimize(line.run(true));
}
BENCHMARK(BM_LineTaxesExpanded);

} // namespace
