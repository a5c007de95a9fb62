/*
 * Fills the choice lists of the expanded other-tax report and turns the choices made into a print
 * plan. The list functions put fixed entries ahead of the rows read from the tax tables, and the
 * codes those entries carry are the ones planExpandedReport tests for. The plan is either a
 * refusal with its message or a report file, a record selection and formulas, so a caller must
 * look at the refusal before printing. Nothing is kept between calls; the database is only read.
 */
#include "filings/pact/other_tax_expanded.h"

#include "filings/pact/other_tax_reports.h"

#include "common/text.h"
#include "platform/convert.h"
#include "db/db.h"

namespace kx::filings
{

namespace
{

// Appends one entry per row behind the fixed entries in `first`, in the order the SQL gives. The
// padding affects only the text: with width 3, code 7 shows as "007: ..." and the entry still
// carries the number 7. A code that does not convert is carried as 0.
common::CodeList codes(db::Database& db, const QString& sql, const db::Params& params, common::CodeList first,
                       int width)
{
    for (const db::Row& r : db.rows(sql, params)) {
        const QVariant code = r.value(QStringLiteral("TaxCode"));
        first.push_back({common::zeroPadLeft(code, width) + QStringLiteral(": ") +
                             value::toText(r.value(QStringLiteral("TaxDescription"))),
                         value::toLong(code, 0)});
    }
    return first;
}

} // namespace

// The first two entries carry constants, the others the row's OT_Number. planExpandedReport looks
// for kAllOtpTypes before it uses any type as a number; every other type goes into the selection
// as an OTP_Level, so OT_Number must hold the same values as that field.
common::CodeList expandedOtpTypes(db::Database& db)
{
    common::CodeList out{{QStringLiteral("CIG: Cigarettes"), kCigarettes},
                         {QStringLiteral("OTP: All OTP Types"), kAllOtpTypes}};
    for (const db::Row& r :
         db.rows(QStringLiteral("SELECT OT_Number, OT_Description FROM OtherTaxes ORDER BY OT_Number"))) {
        const QVariant n = r.value(QStringLiteral("OT_Number"));
        out.push_back({common::zeroPadLeft(n, 3) + QStringLiteral(": ") +
                           value::toText(r.value(QStringLiteral("OT_Description"))),
                       value::toLong(n, 0)});
    }
    return out;
}

// The -1 entry is only a prompt, while 0 is a real choice (no tax code), so a test for "nothing
// chosen" must not treat 0 as empty.
common::CodeList expandedStates(db::Database& db)
{
    return codes(db, QStringLiteral("SELECT TaxCode, TaxDescription FROM TaxRates ORDER BY TaxCode"), {},
                 {{QStringLiteral("Select State Code"), -1}, {QStringLiteral("00: No Tax Code"), 0}}, 3);
}

// Code 0 stands for all counties; planExpandedReport then adds no county condition.
common::CodeList expandedCounties(db::Database& db, long state)
{
    return codes(db,
                 QStringLiteral("SELECT TaxCode, TaxDescription FROM TaxRates_County WHERE StateTaxCode = :s "
                                "ORDER BY TaxCode"),
                 {{QStringLiteral(":s"), static_cast<qlonglong>(state)}},
                 {{QStringLiteral("All Counties"), 0}}, 3);
}

common::CodeList expandedCities(db::Database& db, long state)
{
    return codes(db,
                 QStringLiteral("SELECT TaxCode, TaxDescription FROM TaxRates_City WHERE StateTaxCode = :s "
                                "ORDER BY TaxCode"),
                 {{QStringLiteral(":s"), static_cast<qlonglong>(state)}}, {{QStringLiteral("All Cities"), 0}},
                 3);
}

// The code must stay in front of the first colon, because planExpandedReport cuts the chosen text
// there.
QStringList classOfTradeEntries(db::Database& db)
{
    QStringList out{QStringLiteral("All"), QStringLiteral("000:Retail (RAZEZEZU)"),
                    QStringLiteral("001:Distributor (RAZEZEZU)"), QStringLiteral("002:Other (RAZEZEZU)")};
    for (const db::Row& r :
         db.rows(QStringLiteral("SELECT Trade_Code, Trade_Desc FROM Class_Of_Trade ORDER BY Trade_Code")))
        out << value::toText(r.value(QStringLiteral("Trade_Code"))) + QLatin1Char(':') +
                   value::toText(r.value(QStringLiteral("Trade_Desc")));
    return out;
}

// Checks run in the order state, types, dates and report, category, and the first that fails
// returns at once with `print` not yet filled. The category check comes last because its query
// needs the parsed dates.
ExpandedPlan planExpandedReport(db::Database& db, const ExpandedChoice& c)
{
    ExpandedPlan plan;
    if (!c.state) {
        plan.refusal = QStringLiteral("Please select a 'STATE TAX CODE'");
        return plan;
    }
    QString clause;
    QString typeText;
    // The all-types entry overrides single types chosen beside it; of those only cigarettes still
    // matter, deciding whether level 6 stays in.
    const bool allOtp = std::find(c.types.begin(), c.types.end(), kAllOtpTypes) != c.types.end();
    if (allOtp) {
        const bool cigarettes = std::find(c.types.begin(), c.types.end(), kCigarettes) != c.types.end();
        clause = cigarettes
                     ? QStringLiteral("({Item_Tracking.OTP_Level} <> 0 ")
                     : QStringLiteral("({Item_Tracking.OTP_Level} <> 0 And {Item_Tracking.OTP_Level} <> 6");
        typeText = cigarettes ? QStringLiteral("ALL OTP | CIGS") : QStringLiteral("ALL OTP");
    } else {
        if (c.types.empty()) {
            plan.refusal = QStringLiteral("Please select 'Other Tax Type (s)'");
            return plan;
        }
        // Types 3 and 12 give "( {Item_Tracking.OTP_Level} =3 OR  {Item_Tracking.OTP_Level} =12"
        // and the text "03 | 12 | ".
        clause = QStringLiteral("(");
        for (std::size_t i = 0; i < c.types.size(); ++i) {
            if (i > 0) clause += QStringLiteral(" OR ");
            clause += QStringLiteral(" {Item_Tracking.OTP_Level} =") + QString::number(c.types[i]);
            typeText += common::zeroPadLeft(static_cast<qlonglong>(c.types[i]), 2) + QStringLiteral(" | ");
        }
    }
    // Closes the bracket opened in either branch. Without it the ORs would bind more loosely than
    // the ANDs around them, and the later conditions would apply to the last type only.
    clause += QLatin1Char(')');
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
    QString classCode;
    if (!c.classOfTrade.isEmpty()) {
        // "001:Distributor" gives "001". Text without a colon is taken whole, so no class filter
        // is asked for by an empty string, not by "All".
        const int colon = static_cast<int>(c.classOfTrade.indexOf(QLatin1Char(':')));
        classCode = (colon < 0 ? c.classOfTrade : c.classOfTrade.left(colon)).trimmed();
    }
    // A negative category means no category filter; 0 and above are checked and selected.
    if (c.category >= 0) {
        // The upper bound is the day after `to`, exclusive, so rows with a time on the last day
        // count: up to 03/31 is asked as before 04/01.
        const QVariant least =
            db.scalar(QStringLiteral("SELECT MIN(Sales_Cat) FROM Item_Tracking "
                                     "WHERE Invoice_Date >= :from AND Invoice_Date < :after"),
                      {{QStringLiteral(":from"), from.toString(Qt::ISODate)},
                       {QStringLiteral(":after"), to.addDays(1).toString(Qt::ISODate)}});
        // A period without rows gives a null minimum and passes. A minimum of 0 means at least one
        // row has no category, which a category filter would silently drop.
        if (!least.isNull() && value::toLong(least, -1) == 0) {
            plan.refusal =
                QStringLiteral("Older data was found in this date range with no 'Sales Category' "
                               "assigned.\r\n\r\nCategory selection is not valid for this date range");
            plan.resetCategory = true;
            return plan;
        }
    }
    QString text = QStringLiteral("Selections: ") + from.toString(QStringLiteral("MM/dd/yyyy")) +
                   QStringLiteral(" to ") + to.toString(QStringLiteral("MM/dd/yyyy")) +
                   QStringLiteral(" | ") + typeText + QLatin1Char(' ') + c.stateText;
    if (!classCode.isEmpty()) text += QStringLiteral(" | COT=") + classCode;
    // The record selection in the report's own formula syntax, with dates as Date(2024,03,31).
    // Each later condition starts with its own AND, so it can be left out without touching the
    // rest.
    QString s = QStringLiteral("{Item_Tracking.Invoice_Date}>= Date(") +
                from.toString(QStringLiteral("yyyy,MM,dd")) +
                QStringLiteral(") And {Item_Tracking.Invoice_Date}<= Date(") +
                to.toString(QStringLiteral("yyyy,MM,dd")) +
                QStringLiteral(") AND {Item_Tracking.OTP_Level}<>0 AND {Item_Tracking.OTP_State_Code}=") +
                QString::number(*c.state) + QStringLiteral(" AND ") + clause;
    if (!classCode.isEmpty()) {
        QString quoted = classCode;
        // Doubled quotes keep a code with an apostrophe inside its string literal.
        quoted.replace(QLatin1Char('\''), QStringLiteral("''"));
        s += QStringLiteral(" And {Customer.C_ClassOfTrade}= '") + quoted + QLatin1Char('\'');
    }
    if (c.county != 0)
        s += QStringLiteral(" AND {Item_Tracking.OTP_County_Code}=") + QString::number(c.county);
    if (c.city != 0) s += QStringLiteral(" AND {Item_Tracking.OTP_City_Code}=") + QString::number(c.city);
    if (c.category >= 0) s += QStringLiteral(" AND {Item_Tracking.Sales_Cat}=") + QString::number(c.category);
    if (c.creditsOnly) s += QStringLiteral(" And ({Item_Tracking.Quantity_Shipped}< 0)");
    if (c.itemKind == ItemKind::Regular) s += QStringLiteral(" And ({Inventory.Vendor_ItemNumber} = 0)");
    if (c.itemKind == ItemKind::Prepaid) s += QStringLiteral(" And ({Inventory.Vendor_ItemNumber} = 1)");
    plan.print.reportFile = file;
    plan.print.selection = s;
    // The formula slots are fixed positions; 0, 2 and 4 are not set here.
    plan.print.formulas[1] =
        QStringLiteral("detailVersion=") + (c.summary ? QStringLiteral("0") : QStringLiteral("1"));
    plan.print.formulas[3] = textFormula(QStringLiteral("selectionText"), text);
    plan.print.formulas[5] = textFormula(QStringLiteral("reportVersion"), c.report);
    return plan;
}

} // namespace kx::filings
