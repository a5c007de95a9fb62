/*
 * Asks the database server, in one query, what the connected role may do beyond ordinary table
 * work, and turns the answer into a single warning sentence, or into nothing when there is nothing
 * to warn of.
 */
#include "db/db.h"

namespace kx::db
{

// An empty result means either that the database is not on a server or that none of the checked
// powers was found. Nothing is changed or refused here: what to do with the text is left to the
// caller.
std::optional<QString> serverRoleWarning(Database& db)
{
    // The query below reads PostgreSQL's own catalog, so it must not be reached for a database of
    // the other engine.
    if (!db.onServer()) return std::nullopt;
    // Every role it may become counts (pg_has_role's MEMBER: SET ROLE to it, directly or through
    // others), and so does a role that may create roles: it can grant itself any but a superuser.
    const std::optional<Row> r = db.first(QStringLiteral(
        "SELECT CAST(current_user AS text) AS role_name, "
        "(SELECT rolsuper FROM pg_catalog.pg_roles WHERE rolname = current_user) AS is_super, "
        "(SELECT string_agg(CAST(rolname AS text), ', ' ORDER BY rolname) FROM pg_catalog.pg_roles "
        "WHERE rolsuper AND rolname <> current_user AND pg_catalog.pg_has_role(current_user, oid, 'MEMBER')) "
        "AS supers, "
        "(SELECT string_agg(CAST(rolname AS text), ', ' ORDER BY rolname) FROM pg_catalog.pg_roles "
        "WHERE rolname IN ('pg_read_server_files', 'pg_write_server_files', 'pg_execute_server_program', "
        "'pg_signal_backend') AND pg_catalog.pg_has_role(current_user, oid, 'MEMBER')) AS members, "
        "(SELECT rolcreaterole FROM pg_catalog.pg_roles WHERE rolname = current_user) AS creates, "
        "(SELECT string_agg(CAST(rolname AS text), ', ' ORDER BY rolname) FROM pg_catalog.pg_roles "
        "WHERE rolcreaterole AND NOT rolsuper AND rolname <> current_user "
        "AND pg_catalog.pg_has_role(current_user, oid, 'MEMBER')) AS creators"));
    if (!r) return std::nullopt;
    // string_agg over no rows gives Null, which reads here as an empty text: an empty list means
    // no such role.
    const auto text = [&](const char* name) { return r->value(QLatin1String(name)).toString(); };
    // A superuser counts as a member of every role: its memberships say nothing more.
    QStringList what;
    if (r->value(QLatin1String("is_super")).toBool()) {
        what << QStringLiteral("a superuser");
    } else {
        if (!text("supers").isEmpty())
            what << QStringLiteral("a member of the superuser role ") + text("supers");
        if (!text("members").isEmpty()) what << QStringLiteral("a member of ") + text("members");
        if (r->value(QLatin1String("creates")).toBool())
            what << QStringLiteral("allowed to create roles (CREATEROLE), and so to make itself a member of "
                                   "pg_execute_server_program and the others");
        // The query leaves superusers and the role itself out of this list, so neither is told
        // twice.
        if (!text("creators").isEmpty())
            what << QStringLiteral("a member of %1, which may create roles (CREATEROLE) and so make itself a "
                                   "member of pg_execute_server_program and the others")
                        .arg(text("creators"));
    }
    if (what.isEmpty()) return std::nullopt;
    // A role that is in pg_read_server_files and has CREATEROLE gives two entries, joined by "; ".
    // Both texts go in with one arg call, so a "%2" within a role name is not replaced.
    return QStringLiteral("Warning: the database server role %1 is %2. Every workstation connects as this "
                          "role, and it reaches the server's files, its programs or its other connections; "
                          "give the program a role that is neither, as docs/installation.md says.")
        .arg(text("role_name"), what.join(QStringLiteral("; ")));
}

} // namespace kx::db
