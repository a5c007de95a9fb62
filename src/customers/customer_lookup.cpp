/*
 * Finds customers by name, by salesperson or by a typed entry, reading only the number and the
 * name. The list functions differ in their SQL and share names() to run it, so their queries must
 * select C_Number and C_Name. findByEntry returns one customer, trying its fields in a fixed order
 * and stopping at the first match.
 */
#include "customers/customer_lookup.h"

#include "platform/convert.h"

namespace kx::customers
{

namespace
{
std::vector<NameEntry> names(db::Database& db, const QString& sql, const db::Params& params = {})
{
    std::vector<NameEntry> out;
    db::Statement s(db, sql);
    s.bind(params);
    s.exec();
    while (s.next())
        out.push_back({static_cast<long>(s.value(QStringLiteral("C_Number")).toLongLong()),
                       value::toText(s.value(QStringLiteral("C_Name")))});
    return out;
}

} // namespace

std::vector<NameEntry> allCustomerNames(db::Database& db)
{
    return names(db, QStringLiteral("SELECT C_Number, C_Name FROM Customer ORDER BY C_Name, C_Number"));
}

std::vector<NameEntry> customerNamesBeginning(db::Database& db, const QString& alphaPattern)
{
    QString beginning = alphaPattern;
    // The pattern arrives with apostrophes doubled as in an SQL literal, but it is bound as a
    // parameter here, so "O''B" must become "O'B". The length bound below is taken after this
    // step; the doubled length would compare four characters of the name with three and miss.
    beginning.replace(QStringLiteral("''"), QStringLiteral("'"));
    // "*" (a blank entry) lists every customer that has a name.
    if (beginning == QLatin1String("*") || beginning.isEmpty())
        return names(db, QStringLiteral("SELECT C_Number, C_Name FROM Customer WHERE C_Name IS NOT NULL "
                                        "ORDER BY C_Name, C_Number"));
    // The beginning of the name compared as text, so no character of the pattern is a wildcard; the
    // same statement runs on both engines (a server's case-blind text takes no LIKE).
    return names(
        db,
        QStringLiteral("SELECT C_Number, C_Name FROM Customer WHERE UPPER(SUBSTR(C_Name, 1, :n)) = UPPER(:p) "
                       "ORDER BY C_Name, C_Number"),
        {{QStringLiteral(":n"), static_cast<int>(beginning.size())}, {QStringLiteral(":p"), beginning}});
}

std::vector<NameEntry> customersOfSalesperson(db::Database& db, long salesperson)
{
    return names(db,
                 QStringLiteral(
                     "SELECT C_Number, C_Name FROM Customer WHERE C_Salesman = :s ORDER BY C_Name, C_Number"),
                 {{QStringLiteral(":s"), static_cast<qlonglong>(salesperson)}});
}

EntryLookup findByEntry(db::Database& db, const QString& text, bool passwordLookup)
{
    const bool numeric = value::isNumeric(text);
    if (!passwordLookup && !numeric) return {EntryStatus::NotNumeric, 0, {}};
    auto first = [&](const char* field, const QVariant& v) -> std::optional<db::Row> {
        return db.first(
            QStringLiteral("SELECT C_Number, C_Name FROM Customer WHERE %1 = :v ORDER BY C_Number")
                .arg(QString::fromLatin1(field)),
            {{QStringLiteral(":v"), v}});
    };
    std::optional<db::Row> found;
    if (passwordLookup) {
        // A C_Password made of digits wins over a customer with that number, since the number is
        // tried last and only when nothing was found.
        found = first("C_Password", text);
        if (!found) found = first("C_Phone", text);
    }
    if (!found && numeric) {
        // The dereference relies on isNumeric having accepted the same text. For "12.5" the whole
        // part 12 differs from 12.5, so no query is made.
        const double n = *value::toNumber(text);
        // A number with a fraction or beyond any customer number names nobody.
        if (n == static_cast<double>(static_cast<long long>(n)) && std::abs(n) < 1e9)
            found = first("C_Number", static_cast<qlonglong>(n));
    }
    // With the password lookup on, text that is not a number ends here as NotFound; without it,
    // NotNumeric was already returned.
    if (!found) return {EntryStatus::NotFound, 0, {}};
    return {EntryStatus::Found, static_cast<long>(found->value(QStringLiteral("C_Number")).toLongLong()),
            value::toText(found->value(QStringLiteral("C_Name")))};
}

} // namespace kx::customers
