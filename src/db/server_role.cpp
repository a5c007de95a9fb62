#include "db/db.h"

namespace kx::db
{

std::optional<QString> serverRoleWarning(Database& db)
{
    if (!db.onServer()) return std::nullopt;
    const std::optional<Row> r = db.first(QStringLiteral(
        "SELECT CAST(current_user AS text) AS role_name, "
        "(SELECT rolsuper FROM pg_catalog.pg_roles WHERE rolname = current_user) AS is_super, "
        "(SELECT string_agg(CAST(rolname AS text), ', ' ORDER BY rolname) FROM pg_catalog.pg_roles "
        "WHERE rolname IN ('pg_read_server_files', 'pg_write_server_files', 'pg_execute_server_program', "
        "'pg_signal_backend') AND pg_catalog.pg_has_role(current_user, oid, 'MEMBER')) AS members"));
    if (!r) return std::nullopt;
    // A superuser counts as a member of every role: its memberships say nothing more.
    QString what;
    if (r->value(QStringLiteral("is_super")).toBool())
        what = QStringLiteral("a superuser");
    else if (const QString members = r->value(QStringLiteral("members")).toString(); !members.isEmpty())
        what = QStringLiteral("a member of ") + members;
    else
        return std::nullopt;
    return QStringLiteral("Warning: the database server role %1 is %2. Every workstation connects as this "
                          "role, and it reaches the server's files, its programs or its other connections; "
                          "give the program a role that is neither, as docs/installation.md says.")
        .arg(r->value(QStringLiteral("role_name")).toString(), what);
}

} // namespace kx::db
