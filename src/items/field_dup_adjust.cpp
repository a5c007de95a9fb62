/*
 * Raises or lowers the costs, prices and retails of the selected items by a dollar amount, a
 * markup or a gross profit, then rounds the results. A run is first checked by adjustRefusal, then
 * adjustStatement turns the ticked fields into a single UPDATE, and runPriceAdjust carries it out
 * inside runDupBatch and rounds in a second pass. The item numbers are collected before the
 * UPDATE, because the selection may no longer find the same items afterwards. Both the check and
 * the statement read entries through fieldEntry, so they agree on base column and value.
 */
#include "items/field_dup_adjust.h"

#include "common/money.h"
#include "db/batch_rows.h"
#include "db/typed_columns.h"
#include "platform/convert.h"
#include "platform/error.h"

#include <vector>

namespace kx::items
{

namespace
{

// Ties a row of the screen to its Inventory column. A row with reserved set must also have a shown
// name, because adjustStatement puts it in its error text.
struct AdjustField {
    PriceRow row;
    const char* column;
    const char* shown; // in the invalid-entry message; nullptr: the entry is not tested
    bool reserved;     // reserved words and the before and after amounts apply
};

// The order in which the clauses enter the statement.
constexpr AdjustField kAdjustOrder[] = {
    {PriceRow::NetCost, "NetCost", "Net Cost", true},
    {PriceRow::BaseCost, "BaseCost", "Base Cost", true},
    {PriceRow::MfgCost, "Invoice_Cost", "MFG Cost", true},
    {PriceRow::Price1, "Price1", "Price 1", true},
    {PriceRow::Price2, "Price2", "Price 2", true},
    {PriceRow::Price3, "Price3", "Price 3", true},
    {PriceRow::Price4, "Price4", "Price 4", true},
    {PriceRow::Price5, "Price5", "Price 5", true},
    {PriceRow::Price6, "Price6", "Price 6", true},
    {PriceRow::Retail1, "Retail1", "Retail 1", true},
    {PriceRow::Retail2, "Retail2", nullptr, false},
    {PriceRow::Retail3, "Retail3", nullptr, false},
    {PriceRow::Unit, "Unit_Price", nullptr, false},
};

// A two-letter word that makes another column the base of the calculation. checkSpecial compares
// exactly two characters, so a longer word would never match.
struct ReservedEntry {
    const char* word;
    const char* column;
};
constexpr ReservedEntry kReserved[] = {
    {"BC", "BaseCost"}, {"NC", "NetCost"}, {"P1", "Price1"}, {"P2", "Price2"},
    {"P3", "Price3"},   {"P4", "Price4"},  {"P5", "Price5"}, {"P6", "Price6"},
};

bool isPriceRow(PriceRow row)
{
    // Relies on the declaration order of PriceRow: every value up to Price6 counts as a price, and
    // so would a new one inserted before it.
    return row <= PriceRow::Price6;
}

bool percentMode(const PriceAdjustRun& run)
{
    // Markup and gross profit both count as percentages; only Dollars adds a plain amount.
    return run.by != AdjustBy::Dollars;
}

// The base column and the amount of a field that takes reserved words; nullopt when its entry is no
// number.
struct FieldEntry {
    QString base;
    double value = 0;
};
std::optional<FieldEntry> fieldEntry(const AdjustField& f, const QString& text)
{
    // Without a reserved word the field is its own base. "P1 5" typed for Price 2 gives base
    // Price1 and value 5, while "P1" alone leaves an empty remainder and gives nothing.
    FieldEntry e{QString::fromLatin1(f.column), 0};
    QString remainder = text;
    if (const auto word = checkSpecial(text)) {
        e.base = word->field;
        remainder = word->remainder;
    }
    const auto n = entryNumber(remainder);
    if (!n) return std::nullopt;
    // Taken to cents for percentages too, so 33.333 works as 33.33.
    e.value = common::roundCents(*n);
    return e;
}

// For the before and after amounts, where an empty text or one that is no number counts as 0 and
// is not refused.
double amountOf(const QString& text)
{
    const auto n = entryNumber(text);
    return n ? value::toCurrency(*n).toDouble() : 0.0;
}

QString invalidEntryText(const AdjustField& f)
{
    return QStringLiteral("Invalid '%1' Entry").arg(QLatin1String(f.shown));
}

QString itemLine(const db::Row& r)
{
    return value::toText(r.value(QStringLiteral("Item_Number"))) + QLatin1Char(' ') +
           r.value(QStringLiteral("Description")).toString().trimmed();
}

// The columns kept to mills when rounding; the other rounded fields go to cents.
bool isCost(const QString& field)
{
    return field == QLatin1String("NetCost") || field == QLatin1String("BaseCost") ||
           field == QLatin1String("Invoice_Cost");
}

} // namespace

std::optional<ReservedWord> checkSpecial(const QString& entry)
{
    // Case does not matter, but the word must be the first two characters, with no blank before
    // it. The rest is returned untouched, and entryNumber accepts blanks around its number.
    const QString start = entry.left(2).toUpper();
    for (const ReservedEntry& r : kReserved)
        if (start == QLatin1String(r.word)) return ReservedWord{QString::fromLatin1(r.column), entry.mid(2)};
    return std::nullopt;
}

std::optional<AdjustRefusal> adjustRefusal(db::Database& main, const PriceAdjustRun& run)
{
    // The first bad entry in table order is the one reported, together with its row. Fields
    // without a shown name are passed over here; adjustStatement throws for them if their entry is
    // no number.
    for (const AdjustField& f : kAdjustOrder) {
        const auto it = run.ticked.find(f.row);
        if (it == run.ticked.end() || !f.shown) continue;
        const auto e = fieldEntry(f, it->second);
        // A gross profit of 100 % or more leaves no divisor, or a negative one.
        if (!e || (run.by == AdjustBy::GrossProfit && e->value >= 100))
            return AdjustRefusal{invalidEntryText(f), f.row};
    }
    // Only the percentage modes divide Retail 1 by the pack, so dollar runs need no pack.
    if (percentMode(run) && run.retailByPack && run.ticked.count(PriceRow::Retail1)) {
        SelectionSql where = selectionWhere(main, run.selection, DupScreen::Price);
        // The parentheses are needed, as AND binds tighter than OR and a null pack would otherwise
        // match outside the selection. A null pack is refused along with 0 because dividing by it
        // would make the retail null.
        const auto rows =
            main.rows(QStringLiteral("SELECT Item_Number, Description FROM Inventory") + where.where +
                          QStringLiteral(" AND (Pack = 0 OR Pack IS NULL) ORDER BY Item_Number"),
                      where.params);
        if (!rows.empty()) {
            QStringList lines{QStringLiteral("Retail 1 cannot be divided by a pack of 0. "
                                             "These selected items have no pack:")};
            // At most 20 items are named; with 23 the message ends in "... and 3 more".
            constexpr int shown = 20;
            for (std::size_t i = 0; i < rows.size() && i < shown; ++i)
                lines << itemLine(rows[i]);
            if (rows.size() > shown) lines << QStringLiteral("... and %1 more").arg(rows.size() - shown);
            return AdjustRefusal{lines.join(QStringLiteral("\r\n")), PriceRow::Retail1};
        }
    }
    return std::nullopt;
}

AdjustStatement adjustStatement(db::Database& main, const PriceAdjustRun& run, const QDate& today)
{
    AdjustStatement out;
    QStringList clauses;
    const bool percent = percentMode(run);
    const double before = amountOf(run.before);
    const double after = amountOf(run.after);
    for (const AdjustField& f : kAdjustOrder) {
        const auto it = run.ticked.find(f.row);
        if (it != run.ticked.end()) {
            const QString column = QString::fromLatin1(f.column);
            // Binds a value under the column name plus a suffix and returns that name for the
            // clause. Several calls can stand in one arg list, whose evaluation order C++ leaves
            // open, so the values must be matched by name and not by position.
            const auto bind = [&](const char* suffix, double v) {
                const QString name = QLatin1Char(':') + column + QLatin1String(suffix);
                out.params.emplace_back(name, v);
                return name;
            };
            QString clause;
            if (f.reserved) {
                const auto e = fieldEntry(f, it->second);
                // adjustRefusal has already turned such entries back in a run; this covers a call
                // made without it.
                if (!e) throw Error(err::InvalidArgument, invalidEntryText(f));
                const QString& b = e->base;
                // An entry of 25 gives 0.25 for a markup, which is multiplied, and 0.75 for a
                // gross profit, which is a divisor. Dollar runs do not use it.
                const double factor = run.by == AdjustBy::GrossProfit ? 1 - e->value / 100 : e->value / 100;
                if (!percent) {
                    clause = QStringLiteral("(%1 + %2)").arg(b, bind("_d", e->value));
                } else if (f.row == PriceRow::Retail1) {
                    // Retail 1 ignores the before and after amounts. A 50 % markup on a base of
                    // 2.00 gives 3.00, and with a pack of 12 the division below makes it 0.25 a
                    // unit.
                    clause = run.by == AdjustBy::Markup
                                 ? QStringLiteral("(%1 + (%1 * %2))").arg(b, bind("_f", factor))
                                 : QStringLiteral("(%1 / %2)").arg(b, bind("_f", factor));
                    if (run.retailByPack) clause += QStringLiteral(" / Pack");
                } else if (run.by == AdjustBy::Markup) {
                    // The before amount joins the base ahead of the markup and the after amount is
                    // added last: base 10, before 1, 20 % and after 0.50 give 11 + 2.20 + 0.50 =
                    // 13.70. The before amount stands twice, under two names.
                    clause = QStringLiteral("((%1 + %2) + (%1 + %3) * %4) + %5")
                                 .arg(b, bind("_a", before), bind("_a2", before), bind("_f", factor),
                                      bind("_z", after));
                } else {
                    // With the same figures as a gross profit: 11 / 0.8 + 0.50 = 14.25.
                    clause = QStringLiteral("((%1 + %2) / %3) + %4")
                                 .arg(b, bind("_a", before), bind("_f", factor), bind("_z", after));
                }
            } else {
                // Retail 2, Retail 3 and the unit price take a plain number and work on their own
                // column. Both percentage modes add the percentage to it, without the before and
                // after amounts.
                const auto n = entryNumber(it->second);
                if (!n) throw Error(err::TypeMismatch, QStringLiteral("Type mismatch"));
                // The typed percentage as it stands; only the dollar amount is taken to cents.
                clause = percent
                             ? QStringLiteral("(%1 + (%1 * %2))").arg(column, bind("_f", *n / 100))
                             : QStringLiteral("(%1 + %2)").arg(column, bind("_d", common::roundCents(*n)));
            }
            clauses << column + QStringLiteral(" = ") + clause;
            out.adjusted.push_back(column);
            if (isPriceRow(f.row)) out.pricesChanged = true;
        }
        // Stands outside the ticked test so that the date is set even when Price 6 itself is not
        // ticked. Price6 must therefore stay the last price row in kAdjustOrder, or a later price
        // would not set the date.
        if (f.row == PriceRow::Price6 && out.pricesChanged) {
            clauses << QStringLiteral("Date_LastChange = :today");
            out.params.emplace_back(QStringLiteral(":today"), today);
        }
    }
    // With nothing ticked the SQL stays empty, which runPriceAdjust takes as nothing to do.
    if (clauses.isEmpty()) return out;
    SelectionSql where = selectionWhere(main, run.selection, DupScreen::Price);
    // The condition's names, such as ":price1", carry no suffix and so do not clash with
    // ":Price1_f" from the SET part.
    for (auto& p : where.params)
        out.params.push_back(std::move(p));
    out.sql = QStringLiteral("UPDATE Inventory SET ") + clauses.join(QStringLiteral(", ")) + where.where;
    return out;
}

QVariant roundedField(const QString& field, const QVariant& value, bool roundUp)
{
    // A null field stays null and does not turn into 0.
    if (value.isNull()) return value;
    // Rounding up goes to cents for the cost columns as well; the mills apply only to ordinary
    // rounding.
    if (roundUp) return common::roundUpCents(value);
    return isCost(field) ? common::roundMills(value) : common::roundCents(value);
}

PriceAdjustOutcome runPriceAdjust(db::Database& main, const PriceAdjustRun& run, const DupRunContext& context)
{
    // Both this check and the building of the statement can throw, and both come before the batch
    // starts, so a bad entry leaves the items unchanged.
    if (const auto refused = adjustRefusal(main, run)) throw Error(err::InvalidArgument, refused->text);
    PriceAdjustOutcome out;
    const AdjustStatement statement = adjustStatement(main, run, context.now.date());
    out.pricesChanged = statement.pricesChanged;
    if (statement.sql.isEmpty()) return out;
    // Unit_Price moves by the statement only; the pass rounds the cost, price and retail fields.
    QStringList rounded;
    for (const QString& column : statement.adjusted)
        if (column != QLatin1String("Unit_Price")) rounded << column;
    const RollbackCopy copy = priceRollbackCopy(main, run.selection, DupScreen::Price);
    out.batch = runDupBatch(main, context, &copy, [&] {
        // The items are taken before the statement: it may move them out of a Price 01 or Retail 01
        // condition, and the pass must round the items it adjusted.
        SelectionSql where = selectionWhere(main, run.selection, DupScreen::Price);
        std::vector<QVariant> keys;
        {
            // The inner block ends the select before the UPDATE runs on the same database.
            db::Statement select(main, QStringLiteral("SELECT Item_Number FROM Inventory") + where.where);
            select.bind(where.params).exec();
            while (select.next())
                keys.push_back(select.value(QStringLiteral("Item_Number")));
        }
        const int changed = main.execute(statement.sql, statement.params);
        // Happens when only Unit_Price was adjusted.
        if (rounded.isEmpty()) return changed;
        // The items are read and written a few hundred to a statement: on a server every statement
        // waits on the network.
        std::vector<QVariantList> written;
        written.reserve(keys.size());
        // The second argument puts a literal "%1" back into the text, as the place where
        // forEachRowIn sets each group of item numbers. The rows are collected first and written
        // after the reading is done.
        db::forEachRowIn(main,
                         QStringLiteral("SELECT Item_Number, %1 FROM Inventory WHERE Item_Number IN (%2)")
                             .arg(rounded.join(QStringLiteral(", ")), QStringLiteral("%1")),
                         keys, [&](const db::Row& row) {
                             // The item number comes first and the fields follow in the order of
                             // rounded; typeColumns and updateMany below are given the columns in
                             // that same order.
                             QVariantList values{row.value(QStringLiteral("Item_Number"))};
                             for (const QString& f : rounded)
                                 values << roundedField(f, row.value(f), run.roundUp);
                             written.push_back(std::move(values));
                             // Reports after every 500 items, and only if the caller supplied a
                             // progress function.
                             if (++out.rounded % 500 == 0 && context.progress)
                                 context.progress(QString(), out.rounded);
                         });
        db::typeColumns(main, QStringLiteral("Inventory"),
                        QStringList{QStringLiteral("Item_Number")} + rounded, written);
        main.updateMany(QStringLiteral("Inventory"), QStringLiteral("Item_Number"), rounded, written);
        // The count is that of the UPDATE; the items rounded are counted separately in
        // out.rounded.
        return changed;
    });
    return out;
}

} // namespace kx::items
