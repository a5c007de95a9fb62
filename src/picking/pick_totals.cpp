/*
 * Computes an order's pieces, cartons and stamped stock from its Order_Detail lines and wraps them
 * as report formulas. pickFormulas calls the three totals and builds the texts, and applyTo then
 * hands them to the report control. The settings decide how pieces are counted and whether stamped
 * stock is looked up.
 */
#include "picking/pick_totals.h"

#include "platform/format.h"
#include "reportengine/report.h"
#include "db/row_values.h"
#include "session/settings.h"

#include <cmath>

namespace kx::picking
{

namespace
{

// Lines left out of every total: delivered already or by the manufacturer's representative.
const char* const countedCodes = "(Delivery_Code IS NULL OR (Delivery_Code <> 'D' AND Delivery_Code <> 'M'))";

// The statement must take the order as :o. SUM over no matching lines gives null, which is
// returned as 0.
double sumOf(db::Database& db, const QString& sql, std::int32_t order)
{
    const QVariant v = db.scalar(sql, {{QStringLiteral(":o"), order}});
    return v.isNull() ? 0 : v.toDouble();
}

} // namespace

double getPieces(db::Database& db, std::int32_t order, std::int32_t changeLineQtyMode)
{
    // Rounding is done per line, so this mode reads the rows instead of a SUM: two lines of 1.5
    // give 2 + 2 = 4, not 3.
    if (changeLineQtyMode == 2) {
        double pieces = 0;
        for (const db::Row& r :
             db.rows(QStringLiteral("SELECT Quantity_Shipped FROM Order_Detail "
                                    "WHERE Order_Number = :o AND Quantity_Shipped >= 0 AND ") +
                         QLatin1String(countedCodes),
                     {{QStringLiteral(":o"), order}})) {
            // The test is on the one-decimal text: 2.5 gives "2.5" and counts as 3, while 2.04
            // gives "2.0" and is added as 2.04.
            const double q = rowValue::number(r, QStringLiteral("Quantity_Shipped"));
            // A part of a piece is a piece to pick.
            pieces += value::formatNumber(q, QStringLiteral("0.0")).endsWith(QLatin1Char('0'))
                          ? q
                          : std::floor(q) + 1;
        }
        return pieces;
    }
    // A column name cannot be bound as a parameter, so one of two fixed names is put into the
    // text. It serves as both the summed and the filtered column.
    const QString quantity =
        changeLineQtyMode == 1 ? QStringLiteral("Quantity_Shipped") : QStringLiteral("Quantity_Ordered");
    return sumOf(db,
                 QStringLiteral("SELECT SUM(%1) FROM Order_Detail WHERE Order_Number = :o AND %1 >= 0 AND ")
                         .arg(quantity) +
                     QLatin1String(countedCodes),
                 order);
}

double getCartons(db::Database& db, std::int32_t order)
{
    return sumOf(db,
                 QStringLiteral("SELECT SUM(Quantity_Ordered) FROM Order_Detail WHERE Order_Number = :o "
                                "AND Sales_Category = 1 AND Quantity_Ordered >= 0 AND ") +
                     QLatin1String(countedCodes),
                 order);
}

double getStampedInventoryTotal(db::Database& db, std::int32_t order)
{
    // The lines are filtered on the ordered quantity, not on the stamped figure being summed.
    return sumOf(db,
                 QStringLiteral("SELECT SUM(Inventory_Stamped) FROM Order_Detail "
                                "WHERE Order_Number = :o AND Quantity_Ordered >= 0"),
                 order);
}

QString plainNumber(double value)
{
    // Fifteen significant digits hide binary rounding, so 0.1 + 0.2 prints as "0.3", and whole
    // numbers carry no decimal point.
    return QString::number(value, 'g', 15);
}

void PickFormulas::applyTo(report::ReportControl& control) const
{
    control.setFormula(0, totPieces);
    control.setFormula(1, totCartons);
    control.setFormula(2, checkStamped);
}

PickFormulas pickFormulas(db::Database& db, std::int32_t order, const Settings& s)
{
    PickFormulas f;
    f.totPieces = QStringLiteral("totPieces='") + plainNumber(getPieces(db, order, s.changeLineQtyMode)) +
                  QLatin1Char('\'');
    f.totCartons = QStringLiteral("totCartons='") + plainNumber(getCartons(db, order)) + QLatin1Char('\'');
    // When stamped stock is kept, a zero total still yields a formula, with an empty value.
    // Otherwise the text itself stays empty and no query is run.
    if (s.stampedInventoryEnabled)
        f.checkStamped = getStampedInventoryTotal(db, order) != 0
                             ? QStringLiteral("checkStamped='** Check Stamped **'")
                             : QStringLiteral("checkStamped=''");
    return f;
}

} // namespace kx::picking
