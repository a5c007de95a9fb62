#pragma once

#include "session/session.h"

#include <optional>
#include <vector>

namespace kx::admin
{

// The master list of what can be withheld: for each of the six screens a row 0 naming the screen and
// rows 1 to n naming its elements ("Menu: ..." a menu entry by caption, "Other: ..." a special right,
// anything else a command button by caption). ElementName and Description carry the same text.
struct PermissionListRow {
    int formSeq;
    QString formName;
    QString text;
};
const std::vector<PermissionListRow>& permissionListRows(); // the 74 rows, in the order written

// The caption of the menu entry an element names where the element's text (as stored, cut to 30) is not
// the beginning of that caption: three entries of the main menu's Edit menu were listed in other words
// ("Menu: Saleman/Route Inventory Maintenance" for "Salesman/Route Inventory Maintenance"). The list
// keeps its texts, since users' rows hold them; this says what each of them withholds.
std::optional<QString> permissionEntryCaption(const QString& formName, const QString& elementText);

// The rows as Users_PermissionsList holds them, for a new database.
std::vector<db::Row> permissionListTableRows();

// Empties Users_PermissionsList of the main database (at mainDbPath, whatever the caller works on)
// and writes the 74 rows anew. Users_Permissions is not touched. A failure reaches the caller with
// the list as it was.
void createPermissionList(const Settings& s);

// The support utilities' entry "Create/Refresh Permission Elements": asks, rebuilds, and tells a
// failure in the error box rather than letting it end the program.
void askCreatePermissionList(Session& session);

} // namespace kx::admin
