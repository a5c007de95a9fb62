/*
 * Turns the answers held in an ItemSelection into two forms: a WHERE clause with bound parameters
 * for queries on Inventory rows, and a report formula with its values written in, plus a printed
 * description. Both entry points work the same way, appending one " And ..." part for each choice
 * that narrows the selection. They share no code or state, so a new choice has to be added to each
 * of them separately.
 */
#include "common/item_selection.h"

namespace kx::common
{

namespace
{

// Collects the clause text and its parameters together, so that each placeholder in the text has
// its value in the list.
struct ConditionBuilder {
    ItemCondition out;
    void add(const QString& field, const QString& op, const QVariant& value)
    {
        // The number comes from the parameters bound so far, not from the clauses: the first value
        // is :o0, the next :o1. Clauses without a value leave it unchanged, and names stay unique
        // as long as every name made is also appended to params.
        const QString name = QStringLiteral(":o%1").arg(out.params.size());
        out.sql += QStringLiteral(" And %1 %2 %3").arg(field, op, name);
        out.params.emplace_back(name, value);
    }
    void codes(const QString& field, const CodeChoice& choice)
    {
        switch (choice.kind) {
        case CodeChoice::Kind::All:
            return;
        case CodeChoice::Kind::One:
            add(field, QStringLiteral("="), choice.code);
            return;
        case CodeChoice::Kind::Multiple:
            if (choice.codes.empty()) {
                // An empty choice selects no item, so it is compared with -1; leaving the clause
                // out would select every category or class instead.
                add(field, QStringLiteral("="), -1);
                return;
            }
            // The parentheses keep the ORs together, as And binds tighter. Codes 3 and 7 after two
            // bound values give " And (Sales_Category = :o2 OR Sales_Category = :o3)".
            out.sql += QStringLiteral(" And (");
            for (std::size_t i = 0; i < choice.codes.size(); ++i) {
                const QString name = QStringLiteral(":o%1").arg(out.params.size());
                out.sql +=
                    QStringLiteral("%1%2 = %3").arg(i ? QStringLiteral(" OR ") : QString(), field, name);
                out.params.emplace_back(name, choice.codes[i]);
            }
            out.sql += QLatin1Char(')');
        }
    }
};

// The formula part of a code choice, with its description ("All", "SEL" or the code).
QString formulaCodes(const QString& lower, const QString& field, const CodeChoice& choice,
                     QString& description)
{
    switch (choice.kind) {
    case CodeChoice::Kind::All:
        description += QStringLiteral("All");
        return {};
    case CodeChoice::Kind::One:
        description += QString::number(choice.code);
        return QStringLiteral(" And {Inventory.%1} = %2").arg(field).arg(choice.code);
    case CodeChoice::Kind::Multiple:
        break;
    }
    // The codes themselves are not printed, and an empty list reads "SEL" too.
    description += QStringLiteral("SEL");
    if (choice.codes.empty()) return QStringLiteral(" And {Inventory.%1} = -1").arg(field);
    QString part = QStringLiteral(" And (");
    for (std::size_t i = 0; i < choice.codes.size(); ++i)
        part += QStringLiteral("%1{inventory.%2}=%3")
                    .arg(i ? QStringLiteral(" OR ") : QString(), lower)
                    .arg(choice.codes[i]);
    return part + QLatin1Char(')');
}

// Makes a text fit between the apostrophes of a formula literal: O'Neil becomes O''Neil. Bound
// values need no such step.
QString doubledApostrophes(QString text)
{
    return text.replace(QLatin1Char('\''), QStringLiteral("''"));
}

} // namespace

ItemCondition itemSelectionCondition(const ItemSelection& s)
{
    ConditionBuilder b;
    b.add(QStringLiteral("Sequence"), QStringLiteral(">="), s.sortFrom);
    b.add(QStringLiteral("Sequence"), QStringLiteral("<="), s.sortTo);
    b.codes(QStringLiteral("Sales_Category"), s.categories);
    b.codes(QStringLiteral("Price_Class"), s.classes);
    if (s.vendor) b.add(QStringLiteral("Primary_Vendor"), QStringLiteral("="), *s.vendor);
    if (s.sections) {
        b.add(QStringLiteral("Section"), QStringLiteral(">="), s.sections->first);
        b.add(QStringLiteral("Section"), QStringLiteral("<="), s.sections->second);
    }
    if (s.locations) {
        // Locations are bound as numbers, sections as text: " 12 " is compared as 12.
        b.add(QStringLiteral("Location"), QStringLiteral(">="), s.locations->first.trimmed().toDouble());
        b.add(QStringLiteral("Location"), QStringLiteral("<="), s.locations->second.trimmed().toDouble());
    }
    if (s.webOnly) b.out.sql += QStringLiteral(" And ShortOrderForm <> 0");
    if (s.noShowOnly)
        // Text compares without regard to case; the bare SUBSTR would lose the column's collation.
        b.add(QStringLiteral("UPPER(SUBSTR(Price_Subclass, 1, 2))"), QStringLiteral("="),
              QStringLiteral("NS"));
    // A row whose flag is NULL counts as active; a plain "= 0" would drop it.
    if (!s.includeInactive) b.out.sql += QStringLiteral(" And (I_Inactive IS NULL OR I_Inactive = 0)");
    // Swaps the four characters of the leading " And" for " WHERE". This relies on the Sequence
    // clause having been added unconditionally, before all others.
    b.out.sql.replace(0, 4, QStringLiteral(" WHERE"));
    return b.out;
}

ItemFormula itemSelectionFormula(const ItemSelection& s)
{
    ItemFormula r;
    const QString from = QString::number(s.sortFrom), to = QString::number(s.sortTo);
    // The formula opens without " And", so every later part can begin with it.
    r.formula = QStringLiteral("{Inventory.Sequence} >= %1 And {Inventory.Sequence} <= %2").arg(from, to);
    r.description = QStringLiteral("Sort Number Range: %1 thru %2  Category: ").arg(from, to);
    r.formula += formulaCodes(QStringLiteral("sales_category"), QStringLiteral("Sales_Category"),
                              s.categories, r.description);
    r.description += QStringLiteral("  Price Class: ");
    r.formula +=
        formulaCodes(QStringLiteral("price_class"), QStringLiteral("Price_Class"), s.classes, r.description);
    r.description += QStringLiteral("  Vendor: ");
    if (s.vendor) {
        // Padded with zeros to six digits, in the formula and the description alike: 42 becomes
        // 000042.
        const QString v = QStringLiteral("%1").arg(*s.vendor, 6, 10, QLatin1Char('0'));
        r.formula += QStringLiteral(" And {Inventory.Primary_Vendor} = ") + v;
        r.description += v;
    } else {
        r.description += QStringLiteral("All");
    }
    if (s.sections) {
        // Both ends go in through one arg call, so a "%2" inside the first section's text is not
        // taken for a placeholder.
        r.formula += QStringLiteral(" And {Inventory.Section} >= '%1' And {Inventory.Section} <= '%2'")
                         .arg(doubledApostrophes(s.sections->first), doubledApostrophes(s.sections->second));
        r.description += QStringLiteral("  Section: %1 to %2").arg(s.sections->first, s.sections->second);
    } else {
        r.description += QStringLiteral("  Section: All");
    }
    if (s.locations) {
        r.formula += QStringLiteral(" And {Inventory.Location} >= %1 And {Inventory.Location} <= %2")
                         .arg(s.locations->first.trimmed(), s.locations->second.trimmed());
        r.description += QStringLiteral(" Location: %1 to %2").arg(s.locations->first, s.locations->second);
    } else {
        r.description += QStringLiteral(" Location: All");
    }
    if (s.webOnly) {
        r.formula += QStringLiteral(" And {Inventory.ShortOrderForm} = True");
        r.description += QStringLiteral(" Web Items");
    }
    if (!s.includeInactive) r.formula += QStringLiteral(" And Not {Inventory.I_Inactive} ");
    return r;
}

} // namespace kx::common
