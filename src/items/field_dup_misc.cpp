/*
 * Sets miscellaneous item fields for a selection of items in one UPDATE on Inventory. A constant
 * table gives each ticked row its column and kind, and the kind decides how the entered value is
 * converted before it is bound. The selection yields both the WHERE clause and the query for the
 * roll-back copy, and runDupBatch takes the copy together with the statement. While the user
 * types, miscValueLeave puts box entries in order, and miscRefusal is the check to ask before a
 * run, since runMiscSet itself refuses nothing. The list functions supply entries whose codes end
 * up as values of the Code kind.
 */
#include "items/field_dup_misc.h"

#include "common/text.h"
#include "platform/convert.h"

namespace kx::items
{

using value::toLong;

namespace
{

// Whole is a number typed as text, Code the number a list entry carries, Flag a yes or no, and
// Text is written as it stands.
enum class MiscKind { Whole, Code, Flag, Text };
struct MiscField {
    MiscRow row;
    const char* field;
    MiscKind kind;
};
// Decides the order of the assignments. A row without a line here could be ticked and would never
// be written.
constexpr MiscField kMiscFields[] = {
    {MiscRow::Pack, "Pack", MiscKind::Whole},
    {MiscRow::Size, "Size", MiscKind::Text},
    {MiscRow::CaseCount, "CaseCount", MiscKind::Whole},
    {MiscRow::SalesCategory, "Sales_Category", MiscKind::Code},
    {MiscRow::PriceClass, "Price_Class", MiscKind::Code},
    {MiscRow::TaxableAtRegister, "I_Field04", MiscKind::Flag},
    {MiscRow::WebItem, "ShortOrderForm", MiscKind::Flag},
    {MiscRow::Section, "Section", MiscKind::Text},
    {MiscRow::Location, "Location", MiscKind::Whole},
    {MiscRow::Taxable, "Taxable", MiscKind::Flag},
    {MiscRow::OtherTax, "I_Field02", MiscKind::Code},
    {MiscRow::CigTotal, "cig_total", MiscKind::Code},
    {MiscRow::AltSection, "Section2", MiscKind::Text},
    {MiscRow::Breakable, "Breakable", MiscKind::Flag},
    {MiscRow::BrandFamily, "Brand_Family", MiscKind::Text},
    {MiscRow::Vendor, "Primary_Vendor", MiscKind::Code},
    {MiscRow::ItemMessage, "Item_Message", MiscKind::Text},
    {MiscRow::PricebookInclude, "Pricebook_Include", MiscKind::Flag},
};

QVariant miscValue(MiscKind kind, const QVariant& v)
{
    switch (kind) {
    case MiscKind::Whole:
        // A text that is no number becomes 0, whereas miscValueLeave puts 1 into the pack and case
        // count boxes. An entry therefore has to pass through there first to get that default.
        return toLong(entryNumber(v.toString()).value_or(0));
    case MiscKind::Code:
        return static_cast<qlonglong>(v.toLongLong());
    case MiscKind::Flag:
        return v.toBool();
    case MiscKind::Text:
        break;
    }
    return v.toString();
}

// The number is not padded: code 7 gives "7 : " and the trimmed description. A Null number counts
// as 0.
common::CodeEntry numberedEntry(const db::Row& r, const char* number, const char* desc)
{
    const long code = toLong(r.value(QString::fromLatin1(number)), 0);
    return {QString::number(code) + QStringLiteral(" : ") +
                value::toText(r.value(QString::fromLatin1(desc))).trimmed(),
            code};
}

} // namespace

DupBatchOutcome runMiscSet(db::Database& main, const MiscSetRun& run, const DupRunContext& context)
{
    QStringList assignments;
    db::Params params;
    for (const MiscField& f : kMiscFields) {
        const auto it = run.ticked.find(f.row);
        if (it == run.ticked.end()) continue;
        // With prepaidTax the Taxable row writes another column and another kind: the text goes to
        // I_SalesTaxSelect as it stands and the Taxable column is left alone. Converted as a flag,
        // the text would be lost.
        const bool taxStatus = f.row == MiscRow::Taxable && run.prepaidTax;
        const QString field = taxStatus ? QStringLiteral("I_SalesTaxSelect") : QString::fromLatin1(f.field);
        assignments << QStringLiteral("%1 = :%1").arg(field);
        params.emplace_back(QLatin1Char(':') + field,
                            miscValue(taxStatus ? MiscKind::Text : f.kind, it->second));
    }
    // With nothing ticked the statement would have no SET part, so the run ends before a batch is
    // started.
    if (assignments.isEmpty()) return {};
    SelectionSql where = selectionWhere(main, run.selection, DupScreen::Misc);
    // Only the text of `where` is needed after this, since miscRollbackCopy builds its own query
    // from the selection.
    for (auto& p : where.params)
        params.push_back(std::move(p));
    const QString sql =
        QStringLiteral("UPDATE Inventory SET ") + assignments.join(QLatin1Char(',')) + where.where;
    const RollbackCopy copy = miscRollbackCopy(main, run.selection);
    return runDupBatch(main, context, &copy, [&] { return main.execute(sql, params); });
}

// Uses the same selection and screen as the UPDATE, so that the copy holds the items about to
// change. The columns are those the roll-back table lists, whichever rows are ticked; a field
// newly added to the run has to be listed there as well to be copied.
RollbackCopy miscRollbackCopy(db::Database& main, const ItemSelection& selection)
{
    RollbackCopy copy;
    copy.kind = RollbackKind::Misc;
    copy.fields = rollbackTable(RollbackKind::Misc).copied;
    SelectionQuery q = displayQuery(main, selection, DupScreen::Misc, copy.fields);
    copy.sourceSql = std::move(q.sql);
    copy.params = std::move(q.params);
    return copy;
}

// The two entries are positions in their lists, not codes. Entry 1 is stopped too because all
// categories include category 1; entry 3, category 2, goes on to the general checks. This check
// comes first, so its text wins when several would fail.
QString miscRefusal(bool otherTaxSet, bool anyTicked, int salesCategoryEntry, int priceClassEntry)
{
    // Entry 1 is "All Sales Categories", entry 2 category 1.
    if (otherTaxSet && (salesCategoryEntry == 1 || salesCategoryEntry == 2))
        return QStringLiteral("Other Tax Level must be set to zero for Cigarettes (Category 1 Items).");
    return dupRefusal(anyTicked, true, salesCategoryEntry, priceClassEntry);
}

// Gives back the text to stand in the box and a message, which is empty when there is nothing to
// tell.
ValueLeave miscValueLeave(MiscRow row, const QString& text)
{
    if (row == MiscRow::Size) return {text.trimmed(), {}};
    if (row != MiscRow::Pack && row != MiscRow::CaseCount && row != MiscRow::Location) return {text, {}};
    // A valid number is written out again as a whole number, so what the box shows is what
    // miscValue will store.
    if (const auto n = entryNumber(text)) return {QString::number(toLong(*n)), {}};
    if (row == MiscRow::Pack)
        return {QStringLiteral("1"), QStringLiteral("Non-numeric pack entry reset to '1'")};
    if (row == MiscRow::CaseCount)
        return {QStringLiteral("1"), QStringLiteral("Non-numeric case count entry reset to '1'")};
    // Only Location gets this far, and its default is 0 where the other two rows take 1: "abc"
    // becomes "0" with the message.
    return {QStringLiteral("0"), QStringLiteral("Non-numeric location entry reset to '0'")};
}

common::CodeList otherTaxEntries(db::Database& db)
{
    // The first entry is fixed, so "no other tax" can be chosen even when the table is empty.
    common::CodeList out{{QStringLiteral("0 : No Other Tax"), 0}};
    for (const db::Row& r : db.rows(QStringLiteral("SELECT OT_Number, OT_Description FROM OtherTaxes "
                                                   "ORDER BY OT_Number")))
        out.push_back(numberedEntry(r, "OT_Number", "OT_Description"));
    return out;
}

common::CodeList cigTotalEntries(db::Database& db)
{
    // There is no fixed first entry here, so an empty table gives an empty list.
    common::CodeList out;
    for (const db::Row& r : db.rows(QStringLiteral("SELECT Cig_Number, Cig_Description FROM CigTotals "
                                                   "ORDER BY Cig_Number")))
        out.push_back(numberedEntry(r, "Cig_Number", "Cig_Description"));
    return out;
}

// The label is the number alone, padded to five digits: vendor 42 shows as "00042" and carries 42.
// The fixed first entry carries 0.
common::CodeList miscVendorEntries(db::Database& db)
{
    common::CodeList out{{QStringLiteral("00000"), 0}};
    for (const db::Row& r :
         db.rows(QStringLiteral("SELECT Primary_Vendor FROM Vendor ORDER BY Primary_Vendor"))) {
        const long number = toLong(r.value(QStringLiteral("Primary_Vendor")), 0);
        out.push_back({common::zeroPadLeft(static_cast<qlonglong>(number), 5), number});
    }
    return out;
}

QString altSectionHelpTitle()
{
    return QStringLiteral("Web Order Entry Options - ALT Section");
}

QString altSectionHelpText()
{
    return QStringLiteral("To display additional item info for Web Order Entry\r\n\r\n"
                          "V - Vendor Description\r\n\r\n"
                          "I - Vendor Item Number\r\n\r\n"
                          "M - Item Message\r\n\r\n"
                          "A - Alternate Description");
}

} // namespace kx::items
