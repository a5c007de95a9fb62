/*
 * Reads the unfair-trade parameters from TaxRates for the screen's grid, and works out and stores
 * a minimum price per flagged state for a test cost. One static grid definition supplies both the
 * select list of the rows and the captions used in messages, so the two stay in step. A
 * recalculation parses its entries, computes the minimums in memory and only then writes them in
 * one transaction. Refusals come back as a text with a title, and an empty optional means success.
 * Rows read earlier do not change, so they must be read again to show new minimums.
 */
#include "pricing/unfair_trade_states.h"

#include "common/money.h"
#include "common/unfair_trade.h"
#include "platform/convert.h"
#include "platform/format.h"

namespace kx::pricing
{

namespace
{
const QString minimumTitle = QStringLiteral("Unfair Trade Minimum");
const QString nonNumericTitle = QStringLiteral("Non-numeric Entry");

// Turns a field name into the caption the user sees, so a refusal says "Cartage %" rather than
// Cartage_WS. A field that is not in the grid comes back unchanged.
QString columnCaption(const QString& field)
{
    for (const GridColumn& c : unfairTradeGrid().columns)
        if (c.field == field) return c.caption;
    return field;
}
} // namespace

const GridTable& unfairTradeGrid()
{
    // Built once on first use and kept to the end of the program, so callers may hold the
    // reference. Calculated_Minimum must stay at index 2 to agree with unfairMinimumColumn.
    static const GridTable grid{
        QStringLiteral("TaxRates"),
        QStringLiteral("TaxCode"),
        {{QStringLiteral("TaxCode"), QStringLiteral("TaxCode"), true, true},
         {QStringLiteral("TaxDescription"), QStringLiteral("TaxDescription"), true, false},
         {QStringLiteral("Minimum $"), QStringLiteral("Calculated_Minimum"), true, true},
         {QStringLiteral("Trade Disc %"), QStringLiteral("Cash_Trade_Disc"), false, true},
         {QStringLiteral("Cigt Tax / 200"), QStringLiteral("CigTaxRate"), false, true},
         {QStringLiteral("Cartage %"), QStringLiteral("Cartage_WS"), false, true},
         {QStringLiteral("CODB %"), QStringLiteral("CostOfBusiness_WS"), false, true},
         {QStringLiteral("CODB % (ALT)"), QStringLiteral("CostOfBusiness_RET"), false, true},
         {QStringLiteral("Other Excise"), QStringLiteral("OtherExciseTax"), false, true},
         {QStringLiteral("Excise Multiplier"), QStringLiteral("ExciseTax_Multiplier"), false, true},
         {QStringLiteral("CODB $"), QStringLiteral("Distributor_Markup"), false, true},
         {QStringLiteral("Calc Cost"), QStringLiteral("Cartage_RET"), false, true}}};
    return grid;
}

std::vector<QVariantList> unfairTradeRows(db::Database& db)
{
    // Selecting the fields in grid order makes value i of a row belong to column i, so a column
    // added to the grid needs no change here.
    QStringList fields;
    for (const GridColumn& c : unfairTradeGrid().columns)
        fields << c.field;
    std::vector<QVariantList> rows;
    for (const db::Row& r :
         db.rows(QStringLiteral("SELECT %1 FROM TaxRates WHERE Unfair_Trade <> 0 ORDER BY TaxCode")
                     .arg(fields.join(QStringLiteral(", ")))))
        rows.push_back(r.values());
    return rows;
}

std::optional<UnfairMessage> checkTestCost(const QString& testCost)
{
    if (testCost.trimmed().isEmpty())
        return UnfairMessage{QStringLiteral("Please enter a test value (COST)"), minimumTitle};
    if (!value::isNumeric(testCost))
        return UnfairMessage{QStringLiteral("Please enter a numeric test value (COST)"), minimumTitle};
    return std::nullopt;
}

std::optional<UnfairMessage> recalcMin(db::Database& db, const QString& testCost, const QString& otherTaxes,
                                       bool useAltCodb)
{
    // The cost is parsed here as well, so a bad entry is refused even when checkTestCost was not
    // called first.
    const std::optional<double> cost = value::toNumber(testCost);
    if (!cost) return UnfairMessage{QStringLiteral("Please Enter a Numeric Cost"), nonNumericTitle};
    // Zero stands for no override: blank and "0" both leave each state its own OtherExciseTax,
    // while "1.25" replaces it for all the listed states.
    double other = 0;
    if (!otherTaxes.trimmed().isEmpty()) {
        const std::optional<double> n = value::toNumber(otherTaxes);
        if (!n)
            return UnfairMessage{QStringLiteral("Please Enter a Numeric 'Other Taxes' or leave blank"),
                                 nonNumericTitle};
        other = *n;
    }

    const QString codbField =
        useAltCodb ? QStringLiteral("CostOfBusiness_RET") : QStringLiteral("CostOfBusiness_WS");
    QStringList used{QStringLiteral("Cash_Trade_Disc"),    QStringLiteral("CigTaxRate"),
                     QStringLiteral("Cartage_WS"),         codbField,
                     QStringLiteral("Distributor_Markup"), QStringLiteral("ExciseTax_Multiplier")};
    // Only parameters that enter the calculation must be filled. With an override of 1.25 an empty
    // OtherExciseTax does not matter, and the CODB field not chosen is not tested.
    if (other == 0) used << QStringLiteral("OtherExciseTax");

    struct Minimum {
        QVariant code;
        double value;
    };
    // Results wait here until every state has passed. If the third of five states has an unusable
    // parameter, the two minimums already computed are dropped and TaxRates keeps its old values.
    std::vector<Minimum> minimums;
    for (const db::Row& r :
         db.rows(QStringLiteral("SELECT * FROM TaxRates WHERE Unfair_Trade <> 0 ORDER BY TaxCode"))) {
        for (const QString& f : used)
            if (!value::isNumeric(r.value(f)))
                return UnfairMessage{
                    QStringLiteral(
                        "The minimum of %1 (tax code %2) cannot be worked out: its \"%3\" is empty.")
                        .arg(r.value(QStringLiteral("TaxDescription")).toString().trimmed(),
                             r.value(QStringLiteral("TaxCode")).toString(), columnCaption(f)),
                    minimumTitle};
        const auto n = [&](const QString& f) { return r.value(f).toDouble(); };
        const double minimum = common::calcUnfairTradePrice(
            *cost, n(QStringLiteral("Cash_Trade_Disc")), n(QStringLiteral("CigTaxRate")),
            n(QStringLiteral("Cartage_WS")), n(codbField),
            other != 0 ? other : n(QStringLiteral("OtherExciseTax")), n(QStringLiteral("Distributor_Markup")),
            n(QStringLiteral("ExciseTax_Multiplier")));
        minimums.push_back({r.value(QStringLiteral("TaxCode")), common::roundCents(minimum)});
    }

    db::Transaction t(db);
    // One statement serves all the states, with both parameters bound anew before each run.
    db::Statement store(db, QStringLiteral("UPDATE TaxRates SET Calculated_Minimum = :m WHERE TaxCode = :k"));
    for (const Minimum& m : minimums)
        store.bind(QStringLiteral(":m"), m.value).bind(QStringLiteral(":k"), m.code).exec();
    t.commit();
    return std::nullopt;
}

QString costRefFormula(const QString& testCost)
{
    // A non-numeric cost gives an empty value, costRef='', rather than a refusal.
    const std::optional<double> cost = value::toNumber(testCost);
    return QStringLiteral("costRef='") +
           (cost ? value::formatNumber(*cost, QStringLiteral(".00")) : QString()) + QLatin1Char('\'');
}

} // namespace kx::pricing
