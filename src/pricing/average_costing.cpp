/*
 * Switches on option 9 and fills AvgCost from one of three cost columns. The source number is an
 * index into both the displayed names and the column table, so the two lists must keep the same
 * order and length.
 */
#include "pricing/average_costing.h"

namespace kx::pricing
{

const QStringList& avgCostSources()
{
    static const QStringList names{QStringLiteral("Base Cost"), QStringLiteral("Net Cost"),
                                   QStringLiteral("MFG Invoice Cost")};
    return names;
}

void convertToAverageCosting(db::Database& db, int source)
{
    static const char* const fields[] = {"BaseCost", "NetCost", "Invoice_Cost"};
    // Checked before the transaction begins, so a bad index throws with nothing written.
    if (source < 0 || source >= static_cast<int>(std::size(fields)))
        throw Error(err::InvalidArgument, QStringLiteral("Invalid procedure call or argument"));
    db::Transaction t(db);
    const db::Params row{{QStringLiteral(":id"), 9},
                         {QStringLiteral(":d"), QStringLiteral("Use Average Costing")},
                         {QStringLiteral(":v"), QStringLiteral("Y")},
                         {QStringLiteral(":p"), -1}};
    // An update that touches no row means the option is missing, and the same values are then
    // inserted.
    if (db.execute(
            QStringLiteral("UPDATE Options_Other SET Description = :d, Option_Value = :v, Protected = :p "
                           "WHERE ID_Number = :id"),
            row) == 0)
        db.execute(
            QStringLiteral("INSERT INTO Options_Other (ID_Number, Description, Option_Value, Protected) "
                           "VALUES (:id, :d, :v, :p)"),
            row);
    // A column name can't be a bound parameter, so it is put into the text from the fixed table:
    // source 1 gives "AvgCost = NetCost". With no WHERE clause, earlier averages are overwritten.
    db.execute(QStringLiteral("UPDATE Inventory SET AvgCost = %1").arg(QLatin1String(fields[source])));
    t.commit();
}

} // namespace kx::pricing
