#include "taxes/legacy_tax_codes.h"

#include "db/row_values.h"

#include <QStringList>

namespace kx::taxes
{

namespace
{
// The three fields of other tax level n (1 to 5).
QStringList otherFields(int level)
{
    if (level == 5)
        return {QStringLiteral("TobaccoTaxRate"), QStringLiteral("TobaccoTaxPct"),
                QStringLiteral("TobaccoTaxOption")};
    const QString n = QStringLiteral("0%1").arg(level);
    return {QStringLiteral("OtherTaxRate") + n, QStringLiteral("Other%1Pct").arg(n),
            QStringLiteral("Other%1Option").arg(n)};
}

int otherLevelOf(int column)
{
    return (column - LegacyOtherFirst) / 3 + 1;
}

db::Params rowKey(Level level, const LegacyRateRow& row)
{
    db::Params p{{QStringLiteral(":code"), row.code}};
    if (level != Level::State) p.emplace_back(QStringLiteral(":state"), row.state);
    return p;
}

QString rowCondition(Level level)
{
    return level == Level::State ? QStringLiteral(" WHERE TaxCode = :code")
                                 : QStringLiteral(" WHERE TaxCode = :code AND StateTaxCode = :state");
}
} // namespace

QString legacyTable(Level level)
{
    return level == Level::State    ? QStringLiteral("TaxRates")
           : level == Level::County ? QStringLiteral("TaxRates_County")
                                    : QStringLiteral("TaxRates_City");
}

QString legacyField(int column)
{
    switch (column) {
    case LegacyCode:
        return QStringLiteral("TaxCode");
    case LegacyDescription:
        return QStringLiteral("TaxDescription");
    case LegacySalesTax:
        return QStringLiteral("TaxRate");
    case LegacyCigTax:
        return QStringLiteral("CigTaxRate");
    case LegacyUnfairTrade:
        return QStringLiteral("Unfair_Trade");
    case LegacyState:
        return QStringLiteral("StateTaxCode");
    default:
        if (column >= LegacyOtherFirst && column < LegacyUnfairTrade)
            return otherFields(otherLevelOf(column)).at((column - LegacyOtherFirst) % 3);
        return {};
    }
}

bool isOptionColumn(int column)
{
    return column >= LegacyOtherFirst && column < LegacyUnfairTrade && (column - LegacyOtherFirst) % 3 == 2;
}

bool isPctColumn(int column)
{
    return column >= LegacyOtherFirst && column < LegacyUnfairTrade && (column - LegacyOtherFirst) % 3 == 1;
}

std::vector<LegacyRateRow> legacyRateRows(db::Database& db, Level level)
{
    std::vector<LegacyRateRow> out;
    for (const db::Row& r :
         db.rows(QStringLiteral("SELECT * FROM %1 ORDER BY TaxCode").arg(legacyTable(level)))) {
        LegacyRateRow row;
        row.code = rowValue::whole(r.value(QStringLiteral("TaxCode")));
        row.description = rowValue::asText(r, "TaxDescription");
        if (level != Level::State) row.state = rowValue::whole(r.value(QStringLiteral("StateTaxCode")));
        for (int c = 0; c < LegacyColumnCount; ++c) {
            const QString field = legacyField(c);
            // Counties and cities keep no unfair-trade flag; states have no owning state.
            if (r.contains(field) && !(level == Level::State && c == LegacyState))
                row.values[c] = r.value(field);
        }
        out.push_back(std::move(row));
    }
    return out;
}

std::variant<AcceptedOption, Notice> checkLegacyOption(const QString& text)
{
    bool ok = false;
    const int option = text.trimmed().toInt(&ok);
    if (!ok || option < 0 || option > 6)
        return Notice{QStringLiteral("Invalid Option"), QStringLiteral("Invalid Entry")};
    return AcceptedOption{option, option >= 2 && option <= 5};
}

void saveLegacyCell(db::Database& db, Level level, const LegacyRateRow& row, int column,
                    const QVariant& value)
{
    const QString field = legacyField(column);
    if (field.isEmpty() || column == LegacyCode) return;
    db::Params p = rowKey(level, row);
    QString set = field + QStringLiteral(" = :v");
    if (isOptionColumn(column)) {
        const auto checked = checkLegacyOption(value.toString());
        const auto* accepted = std::get_if<AcceptedOption>(&checked);
        if (!accepted) return;
        set += QStringLiteral(", %1 = :pct").arg(legacyField(column - 1));
        p.emplace_back(QStringLiteral(":v"), accepted->option);
        p.emplace_back(QStringLiteral(":pct"), accepted->pct ? -1 : 0);
    } else {
        p.emplace_back(QStringLiteral(":v"), value);
    }
    db.execute(QStringLiteral("UPDATE %1 SET %2").arg(legacyTable(level), set) + rowCondition(level), p);
}

LegacyTaxFlags openLegacyTaxFlags(db::Database& db)
{
    LegacyTaxFlags f;
    const std::optional<db::Row> s = db.first(QStringLiteral(
        "SELECT Text01, taxFreeGoods_State, taxFreeGoods_County, taxFreeGoods_City FROM Settings"));
    if (!s) return f;
    f.freeGoodsState = rowValue::flag(*s, QStringLiteral("taxFreeGoods_State"));
    f.freeGoodsCounty = rowValue::flag(*s, QStringLiteral("taxFreeGoods_County"));
    f.freeGoodsCity = rowValue::flag(*s, QStringLiteral("taxFreeGoods_City"));
    const QString text01 = rowValue::asText(*s, "Text01");
    if (text01.size() == 2) {
        f.cost = text01.front() == QLatin1Char('1');
        f.price = text01.back() == QLatin1Char('1');
    } else {
        db.execute(QStringLiteral("UPDATE Settings SET Text01 = '00'"));
    }
    return f;
}

void saveLegacyTaxFlags(db::Database& db, const LegacyTaxFlags& f)
{
    const QString text01 = QStringLiteral("%1%2").arg(f.cost ? 1 : 0).arg(f.price ? 1 : 0);
    db.execute(QStringLiteral("UPDATE Settings SET Text01 = :t, taxFreeGoods_State = :s, "
                              "taxFreeGoods_County = :c, taxFreeGoods_City = :y"),
               {{QStringLiteral(":t"), text01},
                {QStringLiteral(":s"), f.freeGoodsState ? -1 : 0},
                {QStringLiteral(":c"), f.freeGoodsCounty ? -1 : 0},
                {QStringLiteral(":y"), f.freeGoodsCity ? -1 : 0}});
}

QString otpOptionDefinitions()
{
    return QStringList{QStringLiteral("0 = Calculate as $$ Rate on 'Sticks/Items Per Unit'"),
                       QStringLiteral("1 = Calculate as $$ Rate on Total Ounces"),
                       QStringLiteral("2 = Calculate as % Rate on 'Net Cost'"),
                       QStringLiteral("3 = Calculate as % Rate on 'Base Cost'"),
                       QStringLiteral("4 = Calculate as % Rate on 'Price'"),
                       QStringLiteral("5 = Calculate as % Rate on 'Price/Cost'"),
                       QStringLiteral("6 = Calculate as $$ Rate on 'Pack'")}
        .join(QStringLiteral("\r\n"));
}

QString legacyCodeListReport(Level level)
{
    return level == Level::State    ? QStringLiteral("TaxCode_List.rpt")
           : level == Level::County ? QStringLiteral("TaxCode_List_County.rpt")
                                    : QStringLiteral("TaxCode_List_City.rpt");
}

QString legacyRulesReport(Level level)
{
    return level == Level::State    ? QStringLiteral("TaxCodeRules_State.rpt")
           : level == Level::County ? QStringLiteral("TaxCodeRules_County.rpt")
                                    : QStringLiteral("TaxCodeRules_City.rpt");
}

} // namespace kx::taxes
