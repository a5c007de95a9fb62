/*
 * Reads and edits the extended tax rules of one state, county or city code in the Taxrules table,
 * and builds the heading and level list shown with them. A rule is listed and added by its owner
 * (class and code) and level, but saved and deleted by its Rule_ID alone. A caller therefore has
 * to keep the id that taxRules returned with each line it lets the user edit.
 */
#include "taxes/tax_rules.h"

#include "db/row_values.h"

namespace kx::taxes
{

QString ruleHeading(Level level, int code, const QString& description)
{
    const QString kind = level == Level::State    ? QStringLiteral("STATE: ")
                         : level == Level::County ? QStringLiteral("COUNTY: ")
                                                  : QStringLiteral("CITY: ");
    return kind + QString::number(code) + QStringLiteral(" - ") + description;
}

std::vector<CodeEntry> ruleLevelEntries(db::Database& db)
{
    // The prompt takes number 0, so a selection of 0 means that no level has been chosen yet.
    std::vector<CodeEntry> out{{0, QStringLiteral("Select Other Tax Level")}};
    for (const db::Row& r :
         db.rows(QStringLiteral("SELECT OT_Number, OT_Description FROM OtherTaxes ORDER BY OT_Number"))) {
        const int n = rowValue::whole(r.value(QStringLiteral("OT_Number")));
        out.push_back(
            {n, QString::number(n) + QStringLiteral(" : ") + rowValue::asText(r, "OT_Description")});
    }
    return out;
}

// COALESCE sorts a rule with no text together with the empty ones, and Rule_ID keeps equal texts
// in a steady order. This order serves the list; it is not the order in which the rules were
// added.
std::vector<TaxRule> taxRules(db::Database& db, const RuleOwner& owner, int level)
{
    std::vector<TaxRule> out;
    for (const db::Row& r :
         db.rows(QStringLiteral("SELECT Rule_ID, Taxrule, Taxrate, Pct, Option FROM Taxrules "
                                "WHERE TaxClass = :class AND Taxcode = :code AND "
                                "OtherLevel = :level ORDER BY COALESCE(Taxrule, ''), Rule_ID"),
                 {{QStringLiteral(":class"), owner.taxClass},
                  {QStringLiteral(":code"), owner.taxCode},
                  {QStringLiteral(":level"), level}}))
        out.push_back({r.value(QStringLiteral("Rule_ID")).toLongLong(), rowValue::asText(r, "Taxrule"),
                       rowValue::number(r, QStringLiteral("Taxrate")),
                       rowValue::flag(r, QStringLiteral("Pct")),
                       rowValue::whole(r, QStringLiteral("Option"))});
    return out;
}

// A null QString would be bound as a database NULL, so it is turned into an empty text first.
// Rule_ID is not given, as the table declares it a counter.
void addTaxRule(db::Database& db, const RuleOwner& owner, int level, const QString& rule)
{
    db.insert(QStringLiteral("Taxrules"), {{QStringLiteral("TaxClass"), owner.taxClass},
                                           {QStringLiteral("Taxcode"), owner.taxCode},
                                           {QStringLiteral("OtherLevel"), level},
                                           {QStringLiteral("Taxrule"), rule.isNull() ? QStringLiteral("") : rule},
                                           {QStringLiteral("Taxrate"), 0},
                                           {QStringLiteral("Pct"), 0},
                                           {QStringLiteral("Option"), 0}});
}

// Class, code and level are not written, so an edit cannot move a rule to another owner. A true
// percentage flag is stored as -1 and a false one as 0.
void saveTaxRule(db::Database& db, const TaxRule& rule)
{
    db.update(QStringLiteral("Taxrules"), {{QStringLiteral("Rule_ID"), rule.id}},
              {{QStringLiteral("Taxrule"), rule.rule},
               {QStringLiteral("Taxrate"), rule.rate},
               {QStringLiteral("Pct"), rule.pct ? -1 : 0},
               {QStringLiteral("Option"), rule.option}});
}

// Deleting by key takes one row even when another rule of the same code and level has the same
// text.
void deleteTaxRule(db::Database& db, long long id)
{
    db.remove(QStringLiteral("Taxrules"), {{QStringLiteral("Rule_ID"), id}});
}

} // namespace kx::taxes
