/*
 * Describes four classification tables as data, and reads, checks and edits them through shared
 * functions that take such a description. A GridTable names the table, its key and its columns;
 * the flags on a column decide how typed text is tested and converted. An edit is meant to pass
 * gridCellRefusal, which explains a refusal in words, and then setGridCell, which converts and
 * stores the text or throws. Adding and deleting rows exists for invoice terms only.
 */
#include "pricing/classification.h"

#include "common/typed_numbers.h"
#include "platform/convert.h"
#include "platform/error.h"
#include "db/written_fields.h"

namespace kx::pricing
{

namespace
{

// The order of grid.columns becomes the order of the SELECT list, so value n of a row from
// gridRows belongs to column n of the grid.
QString columnList(const GridTable& grid)
{
    QStringList names;
    for (const GridColumn& c : grid.columns)
        names << db::Database::quoteName(c.field);
    return names.join(QStringLiteral(", "));
}

// Resolves a field name in any letter case and throws for one the grid doesn't have, so only
// described fields reach the SQL. The reference points into the grid passed in and is valid no
// longer than that grid.
const GridColumn& columnOf(const GridTable& grid, const QString& field)
{
    for (const GridColumn& c : grid.columns)
        if (c.field.compare(field, Qt::CaseInsensitive) == 0) return c;
    throw Error(err::ItemNotFound, QStringLiteral("Item not found in this collection."));
}

// A name another row has, refused as the database refuses a duplicate key.
Error duplicateName()
{
    // Returned rather than thrown, so that setGridCell and addInvoiceTerms each throw the same
    // error for a taken name.
    return Error(err::DuplicateKey,
                 QStringLiteral("The changes you requested to the table were not successful because they would "
                                "create duplicate values in the index, primary key, or relationship."));
}

} // namespace

// The flags after the field name are locked, number and rate, in that order. The caption's
// trailing blanks are trimmed by gridCellRefusal before it names the column in a message.
const GridTable& salesCategoryGrid()
{
    static const GridTable g{
        QStringLiteral("Sales_Categories"),
        QStringLiteral("Sales_Category"),
        {{QStringLiteral("Category"), QStringLiteral("Sales_Category"), true, true},
         {QStringLiteral("Description"), QStringLiteral("Category_Desc")},
         {QStringLiteral("Tax Rate  "), QStringLiteral("Category_TaxRate"), false, true, true}}};
    return g;
}

// The one grid here whose key column is not locked: its key is a text that may be renamed, which
// is the case setGridCell tests for duplicates.
const GridTable& invoiceTermsGrid()
{
    static const GridTable g{
        QStringLiteral("Invoice_Terms"),
        QStringLiteral("Terms"),
        {{QStringLiteral("Invoice Terms"), QStringLiteral("Terms")},
         {QStringLiteral("Days Until Due"), QStringLiteral("DaysUntilDue"), false, true}}};
    return g;
}

const GridTable& cigTotalsGrid()
{
    static const GridTable g{QStringLiteral("CigTotals"),
                             QStringLiteral("Cig_Number"),
                             {{QStringLiteral("Category"), QStringLiteral("Cig_Number"), true, true},
                              {QStringLiteral("Description"), QStringLiteral("Cig_Description")}}};
    return g;
}

// The formula columns have no number flag, so gridCellRefusal takes any text for them and the
// formula itself is not examined.
const GridTable& priceClassGrid()
{
    static const GridTable g{QStringLiteral("Price_Classes"),
                             QStringLiteral("Price_Class"),
                             {{QStringLiteral("Price Class"), QStringLiteral("Price_Class"), true, true},
                              {QStringLiteral("Description"), QStringLiteral("Class_Desc")},
                              {QStringLiteral("MSA Default Code"), QStringLiteral("MSA_Default")},
                              {QStringLiteral("Price 1 Formula"), QStringLiteral("Formula_Price")},
                              {QStringLiteral("Price 2 Formula"), QStringLiteral("Formula_Price2")},
                              {QStringLiteral("Price 3 Formula"), QStringLiteral("Formula_Price3")},
                              {QStringLiteral("Price 4 Formula"), QStringLiteral("Formula_Price4")},
                              {QStringLiteral("Unit Price Formula"), QStringLiteral("Formula_UnitPrice")},
                              {QStringLiteral("Retail Formula"), QStringLiteral("Formula_Retail")},
                              {QStringLiteral("Base Cost Formula"), QStringLiteral("Formula_Base")},
                              {QStringLiteral("Net Cost Formula"), QStringLiteral("Formula_Net")}}};
    return g;
}

// orderBy enters the statement as it stands, unlike the quoted table and field names, so it must
// be valid SQL composed by the program.
std::vector<QVariantList> gridRows(db::Database& db, const GridTable& grid, const QString& orderBy)
{
    std::vector<QVariantList> out;
    for (const db::Row& r : db.rows(QStringLiteral("SELECT %1 FROM %2 ORDER BY %3")
                                        .arg(columnList(grid), db::Database::quoteName(grid.table), orderBy)))
        out.push_back(r.values());
    return out;
}

std::optional<QString> gridCellRefusal(const GridTable& grid, const QString& field, const QString& text)
{
    const GridColumn& column = columnOf(grid, field);
    const QString box = column.caption.trimmed();
    // Category_TaxRate carries both the number and the rate flag. The rate test has to come first,
    // or the column would only be checked for holding a number.
    if (column.rate) {
        const common::TypedNumber rate = common::typedRate(text, box);
        if (!rate.value) return rate.refusal;
    } else if (column.number && !text.trimmed().isEmpty() && !value::toNumber(text)) {
        return box + QStringLiteral(": enter a number.");
    }
    return std::nullopt;
}

// Keyed by column position. A column whose field has no entry in the sizes is left out, so callers
// must expect missing positions. The look-up uses the field name in lower case.
std::map<int, int> gridTextSizes(db::Database& db, const GridTable& grid)
{
    const auto sizes = db::textFieldSizes(db, grid.table);
    std::map<int, int> out;
    for (std::size_t c = 0; c < grid.columns.size(); ++c)
        if (const auto it = sizes.find(grid.columns[c].field.toLower()); it != sizes.end())
            out[int(c)] = it->second;
    return out;
}

// For DaysUntilDue, "30" stores the number 30, blanks store null, and "abc" throws before the
// UPDATE is reached. The rule that a rate is a fraction is tested in gridCellRefusal and not here,
// so ask that first.
void setGridCell(db::Database& db, const GridTable& grid, const QVariant& key, const QString& field,
                 const QString& text)
{
    const GridColumn& column = columnOf(grid, field);
    if (column.locked) throw Error(err::InvalidArgument, QStringLiteral("Field cannot be updated."));
    QVariant v = text;
    if (column.number) {
        if (text.trimmed().isEmpty()) {
            v = QVariant();
        } else if (const auto n = value::toNumber(text)) {
            v = *n;
        } else {
            throw Error(3421, QStringLiteral("Data type conversion error."));
        }
    } else if (field.compare(grid.key, Qt::CaseInsensitive) == 0 && text != key.toString()) {
        // A new name for a keyed text row: refused when another row has it.
        if (db.first(QStringLiteral("SELECT 1 FROM %1 WHERE UPPER(%2) = UPPER(:k)")
                         .arg(db::Database::quoteName(grid.table), db::Database::quoteName(grid.key)),
                     {{QStringLiteral(":k"), text}}))
            throw duplicateName();
    }
    // The row is found by the key it had before the edit, which matters when the edited field is
    // the key itself. The SET clause uses the grid's own spelling of the field, not the caller's.
    db.execute(QStringLiteral("UPDATE %1 SET %2 = :v WHERE %3 = :k")
                   .arg(db::Database::quoteName(grid.table), db::Database::quoteName(column.field),
                        db::Database::quoteName(grid.key)),
               {{QStringLiteral(":v"), v}, {QStringLiteral(":k"), key}});
}

// The comparison ignores case, so "NET 30" is refused when "Net 30" exists. Both possible errors
// are thrown before the insert.
void addInvoiceTerms(db::Database& db, const QString& terms, const QString& daysUntilDue)
{
    db::Transaction tx(db);
    if (db.first(QStringLiteral("SELECT 1 FROM Invoice_Terms WHERE UPPER(Terms) = UPPER(:t)"),
                 {{QStringLiteral(":t"), terms}}))
        throw duplicateName();
    // Stays null when no days were typed, so an absent number remains distinct from 0 days.
    QVariant days;
    if (!daysUntilDue.trimmed().isEmpty()) {
        const auto n = value::toNumber(daysUntilDue);
        if (!n) throw Error(3421, QStringLiteral("Data type conversion error."));
        days = value::toLong(*n);
    }
    db.insert(QStringLiteral("Invoice_Terms"),
              {{QStringLiteral("Terms"), terms}, {QStringLiteral("DaysUntilDue"), days}});
    tx.commit();
}

void deleteInvoiceTerms(db::Database& db, const QString& terms)
{
    // A name that no row has deletes nothing and raises no error here.
    db.execute(QStringLiteral("DELETE FROM Invoice_Terms WHERE Terms = :t"), {{QStringLiteral(":t"), terms}});
}

} // namespace kx::pricing
