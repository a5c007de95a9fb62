#pragma once

#include "common/tax_code_lists.h"
#include "items/field_dup.h"
#include "items/field_dup_adjust.h"
#include "items/field_dup_run.h"

#include <QVariant>
#include <map>

// The miscellaneous item-field mass update: descriptive, tax and grouping fields set to one value each.
namespace kx::items
{

// The value rows of the miscellaneous screen, in the order their assignments are written.
enum class MiscRow {
    Pack,
    Size,
    CaseCount,
    SalesCategory,
    PriceClass,
    TaxableAtRegister,
    WebItem,
    Section,
    Location,
    Taxable,
    OtherTax,
    CigTotal,
    AltSection,
    Breakable,
    BrandFamily,
    Vendor,
    ItemMessage,
    PricebookInclude,
};
inline constexpr int miscRowCount = 18;

// A run: each ticked row's value as the screen holds it (the text of a box, the flag of a True/False
// list, the code a list entry carries, the letter of the tax status).
struct MiscSetRun {
    ItemSelection selection;
    std::map<MiscRow, QVariant> ticked;
    bool prepaidTax = false; // "Taxable:" then sets I_SalesTaxSelect, else Taxable
};
// One UPDATE with every value bound, kept as one batch with its roll-back set.
DupBatchOutcome runMiscSet(db::Database& main, const MiscSetRun& run, const DupRunContext& context);
// The copy of the miscellaneous fields of the selected items.
RollbackCopy miscRollbackCopy(db::Database& main, const ItemSelection& selection);

// OK's refusals in order; empty when the run may go on. The other-tax check looks at the sales
// category condition only: "All Sales Categories" and the cigarettes' category 1 may carry no level.
QString miscRefusal(bool otherTaxSet, bool anyTicked, int salesCategoryEntry, int priceClassEntry);

// What leaving a value box of a whole number does: its new text, and the message when it was reset.
struct ValueLeave {
    QString text;
    QString message; // titled invalidEntryTitle()
};
ValueLeave miscValueLeave(MiscRow row, const QString& text);

// The lists of the value rows, each entry carrying the code it stores.
common::CodeList otherTaxEntries(db::Database& db);   // "0 : No Other Tax", "12 : SNUFF", ...
common::CodeList cigTotalEntries(db::Database& db);   // "0 : NONE", "1 : KINGS", ...
common::CodeList miscVendorEntries(db::Database& db); // "00000", "00012", ...

QString altSectionHelpTitle();
QString altSectionHelpText();

} // namespace kx::items
