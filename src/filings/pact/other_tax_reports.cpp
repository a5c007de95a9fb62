/*
 * Fills the pick lists of the other-tax window from the database and turns what was picked into
 * one of three outcomes: a refusal, a question about an export file, or a filled-in print request.
 * loadOtherTaxLists and otherTaxCodes supply the choices. planOtherTaxReport takes those choices
 * back, together with the level descriptions loaded earlier, and calls checkDatesAndReport for the
 * dates and the report's file name. Nothing is kept between calls, so the caller holds the lists
 * and passes in what is needed.
 */
#include "filings/pact/other_tax_reports.h"

#include "common/text.h"
#include "platform/convert.h"
#include "db/db.h"

#include <cmath>

namespace kx::filings
{

OtherTaxLists loadOtherTaxLists(db::Database& db)
{
    OtherTaxLists lists;
    lists.reports << QStringLiteral("Select a Report");
    for (const db::Row& r : db.rows(QStringLiteral("SELECT OT_ReportDescription FROM OtherTaxes_Reports "
                                                   "ORDER BY OT_ReportDescription")))
        lists.reports << value::toText(r.value(QStringLiteral("OT_ReportDescription")));
    for (const db::Row& r :
         db.rows(QStringLiteral("SELECT OT_Number, OT_Description FROM OtherTaxes ORDER BY OT_Number"))) {
        const long level = value::toLong(r.value(QStringLiteral("OT_Number")), 0);
        const QString description = value::toText(r.value(QStringLiteral("OT_Description")));
        lists.levels.push_back({QString::number(level) + QStringLiteral(": ") + description, level});
        // A level outside 0 to 255 still appears in the list, but no description is kept for it,
        // since the number is the index into levelDescriptions.
        if (level >= 0 && level < 256)
            lists.levelDescriptions[static_cast<std::size_t>(level)] = common::stripApostrophes(description);
    }
    lists.levels.push_back({QStringLiteral("6: Cigarettes"), 6});
    // Set after the table has been read, so it replaces any description that a row numbered 6 left
    // there.
    lists.levelDescriptions[6] = QStringLiteral("CIGS");
    for (const db::Row& r : db.rows(
             QStringLiteral("SELECT Price_Class, formula_retail FROM Price_Classes ORDER BY Price_Class"))) {
        const QString formula = value::toText(r.value(QStringLiteral("formula_retail")));
        const long priceClass = value::toLong(r.value(QStringLiteral("Price_Class")), -1);
        // The prefix counts in any letter case and something must follow it: "otp=3" goes on with
        // "3", while "OTP=" alone is passed over.
        if (formula.size() <= 4 || formula.left(4).toUpper() != QLatin1String("OTP=")) continue;
        // The fallback of -1 given above for a price class falls outside the array's range and is
        // dropped here too.
        if (priceClass < 0 || priceClass > 999) continue;
        // Text after the prefix that gives no number leaves the class at level 0, the array's
        // starting value.
        if (const auto n = value::toNumber(formula.mid(4)))
            lists.priceClassOtpLevel[static_cast<std::size_t>(priceClass)] = value::toLong(*n);
    }
    return lists;
}

common::CodeList otherTaxCodes(db::Database& db, OtherTaxScope scope)
{
    // Both arrays are indexed by the scope's enum value, so their order must stay State, County,
    // City.
    static const char* const tables[] = {"TaxRates", "TaxRates_County", "TaxRates_City"};
    static const char* const firsts[] = {"All State Tax Codes", "All County Tax Codes", "All City Tax Codes"};
    const auto i = static_cast<std::size_t>(scope);
    // Code 0 marks the entry that sets no limit: planOtherTaxReport adds a tax code condition only
    // for a code other than 0.
    common::CodeList out{{QString::fromLatin1(firsts[i]), 0}};
    // A table name cannot be a bound parameter, so it is put into the statement's text; it comes
    // only from the fixed array above.
    for (const db::Row& r : db.rows(QStringLiteral("SELECT TaxCode, TaxDescription FROM %1 ORDER BY TaxCode")
                                        .arg(QString::fromLatin1(tables[i])))) {
        const QVariant code = r.value(QStringLiteral("TaxCode"));
        out.push_back({common::zeroPadLeft(code, 2) + QStringLiteral(": ") +
                           value::toText(r.value(QStringLiteral("TaxDescription"))),
                       value::toLong(code, 0)});
    }
    return out;
}

// Only the beginning of the description is compared, so any wording may follow it. "SC PACT ACT"
// followed by neither OTP nor CIG gives None.
PactPreset pactPreset(const QString& d)
{
    if (d.startsWith(QLatin1String("TN PACT ACT"))) return PactPreset::AllLevels;
    if (d.startsWith(QLatin1String("SC PACT ACT OTP"))) return PactPreset::OtherTobacco;
    if (d.startsWith(QLatin1String("SC PACT ACT CIG"))) return PactPreset::Cigarettes;
    return PactPreset::None;
}

// Stops at the first failure, in the order start date, end date, report. A missing report leaves
// the focus at None, and the dates are filled in only once all three checks have passed.
OtherTaxDatesAndReport checkDatesAndReport(db::Database& db, const QString& fromText, const QString& toText,
                                           bool reportChosen, const QString& report)
{
    OtherTaxDatesAndReport out;
    const std::optional<QDate> from = value::toDate(fromText);
    if (!from) {
        out.refusal = QStringLiteral("Invalid Starting Date");
        out.focus = OtherTaxFocus::StartDate;
        return out;
    }
    const std::optional<QDate> to = value::toDate(toText);
    if (!to) {
        out.refusal = QStringLiteral("Invalid Ending Date");
        out.focus = OtherTaxFocus::EndDate;
        return out;
    }
    if (!reportChosen) {
        out.refusal = QStringLiteral("Please select a report");
        return out;
    }
    out.from = *from;
    out.to = *to;
    out.reportFile = value::toText(db.scalar(QStringLiteral("SELECT OT_ReportName FROM OtherTaxes_Reports "
                                                            "WHERE OT_ReportDescription = :d"),
                                             {{QStringLiteral(":d"), report}}))
                         .trimmed();
    return out;
}

OtherTaxPlan planOtherTaxReport(db::Database& db, const OtherTaxChoice& c,
                                const std::vector<QString>& levelDescriptions)
{
    OtherTaxPlan plan;
    if (c.levels.empty()) {
        plan.refusal = QStringLiteral("Please select 'Other Tax Level (s)'");
        return plan;
    }
    // The levels are joined by OR inside one pair of parentheses, because the whole group is later
    // joined to the other conditions by AND. Levels 1 and 3 accept a line whose tax information
    // begins with 1 or 3.
    QString group = QStringLiteral("(");
    QString levelText;
    for (std::size_t i = 0; i < c.levels.size(); ++i) {
        const long level = c.levels[i];
        if (i > 0) group += QStringLiteral(" OR ");
        group += QStringLiteral(" Left(ToText ({Item_Tracking.Tax_Info},0, ''), 1) ='") +
                 QString::number(level) + QLatin1Char('\'');
        // A level beyond the descriptions adds no name but still gets its separator below.
        if (level >= 0 && level < static_cast<long>(levelDescriptions.size()))
            levelText += levelDescriptions[static_cast<std::size_t>(level)];
        levelText += QStringLiteral(" | ");
    }
    group += QLatin1Char(')');
    const OtherTaxDatesAndReport checked =
        checkDatesAndReport(db, c.fromText, c.toText, c.reportChosen, c.report);
    if (!checked.refusal.isEmpty()) {
        plan.refusal = checked.refusal;
        plan.focus = checked.focus;
        return plan;
    }
    const QDate& from = checked.from;
    const QDate& to = checked.to;
    const QString& file = checked.reportFile;
    // An export returns here with the print request left unfilled. With c.exports false the same
    // definition goes on to be printed.
    if (c.exports && file.right(3).toUpper() == QLatin1String("XLS")) {
        plan.exportFile = true;
        // Takes the seventh and eighth characters of the file name: "ABCDEF12.XLS" gives format
        // "12".
        plan.exportFormat = file.mid(6, 2);
        plan.exportQuestion = c.report + QStringLiteral("\r\n\r\nCreate .XLS export file ?");
        plan.exportTitle = QStringLiteral("Export File: Format=") + plan.exportFormat;
        return plan;
    }
    const QString selectionText = QStringLiteral("Date Range: ") +
                                  from.toString(QStringLiteral("MM/dd/yyyy")) + QStringLiteral(" to ") +
                                  to.toString(QStringLiteral("MM/dd/yyyy")) + QStringLiteral(" | ") +
                                  levelText + QLatin1Char(' ') + c.taxCodeText;
    // Both end days are included. The lower bound on Tax_Info demands at least nine digits, which
    // keeps the level in the first digit and the state code in the second and third, where the
    // other conditions look for them.
    QString selection = QStringLiteral("{Item_Tracking.Invoice_Date}>= Date(") +
                        from.toString(QStringLiteral("yyyy,MM,dd")) +
                        QStringLiteral(") And {Item_Tracking.Invoice_Date}<= Date(") +
                        to.toString(QStringLiteral("yyyy,MM,dd")) +
                        QStringLiteral(") And {Item_Tracking.Tax_Info}>=100000000 AND ") + group;
    if (c.creditsOnly) selection += QStringLiteral(" And ({Item_Tracking.Quantity_Shipped}< 0)");
    // The entry's own code, compared with the code digits of the line's tax information.
    if (c.stateCode != 0)
        selection += QStringLiteral(" And mid(ToText ({Item_Tracking.Tax_Info},0, ''), 2,2)='") +
                     QStringLiteral("%1").arg(c.stateCode, 2, 10, QLatin1Char('0')) + QLatin1Char('\'');
    ReportPrint& p = plan.print;
    p.reportFile = file;
    p.selection = selection;
    // The flag is the reverse of the choice: a summary prints with detailVersion=0. Slots 0 and 2
    // of the formulas are not set here.
    p.formulas[1] =
        QStringLiteral("detailVersion=") + (c.summary ? QStringLiteral("0") : QStringLiteral("1"));
    p.formulas[3] = textFormula(QStringLiteral("selectionText"), selectionText);
    p.formulas[4] = c.ounces ? QStringLiteral("OT_TaxUnit='Ounces'") : QStringLiteral("OT_TaxUnit='Units'");
    p.formulas[5] = textFormula(QStringLiteral("reportVersion"), c.report);
    return plan;
}

} // namespace kx::filings
