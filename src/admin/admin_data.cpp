// What set-up, users and security bring to a new database: users, their withheld screen elements,
// the list of what can be withheld, the table of the installation's codes (each new data folder draws
// its own, see StartingCodes), and the options list report.
#include "admin/admin_data.h"

#include "admin/installation_secrets.h"
#include "admin/password_hash.h"
#include "admin/permission_list.h"
#include "admin/receipt_lines.h"
#include "admin/user_table.h"
#include "data/report_library.h"

namespace kx::admin
{

using data::indexOn;
using data::SeedRows;
using data::textField;
using data::typedField;
using db::FieldType;
using db::Row;
using db::TableDef;

namespace
{
// Five letters and digits that are easy to read back, drawn once per program run: kestrix-init makes
// one data folder per run, so every installation gets its own.
QString drawPassword()
{
    return randomCode(QLatin1StringView("ABCDEFGHJKLMNPQRSTUVWXYZ23456789"), 5);
}
} // namespace

QString firstAdministratorPassword()
{
    static const QString password = drawPassword();
    return password;
}

void registerAdminData(data::Catalogue& c)
{
    // User_Key tells rows apart for the users list; the user number is unique only by rule. The picking
    // devices sign on with a PIN of their own, so the sign-on password never has to leave this table.
    c.addOrComplete(
        TableDef{QStringLiteral("Users"),
                 {typedField("User_Key", FieldType::Counter), typedField("UserNumber", FieldType::Long),
                  textField("UserID", 5), textField("UserName", 50), textField("UserPassword", 255),
                  textField("UserSecurity", 10), textField("Device_PIN", 10)},
                 {indexOn("UserID", "UserID"), indexOn("UserNumber", "UserNumber")}});
    c.addOrComplete(TableDef{QStringLiteral("Users_Permissions"),
                              {typedField("UserNumber", FieldType::Long, 0), textField("FormName", 30),
                               textField("ElementName", 30), typedField("Permission", FieldType::Long, 0)},
                              {indexOn("UserNumber", "UserNumber"), indexOn("FormName", "FormName")}});
    c.addOrComplete(TableDef{QStringLiteral("Users_PermissionsList"),
                              {typedField("FormSEQ", FieldType::Long, 0), textField("FormName", 30),
                               textField("ParentFormName", 30), textField("ElementName", 30),
                               textField("Description", 30)},
                              {indexOn("FormName", "FormName")}});
    c.addOrComplete(TableDef{installationSettingsTable(),
                              {textField("Setting_Name", 50), textField("Setting_Value", 255)},
                              {indexOn("PrimaryKey", "Setting_Name", true, true)}});

    c.addOrComplete(receiptLinesTable());

    c.mainSeeds.push_back(
        SeedRows{QStringLiteral("Users_PermissionsList"), permissionListTableRows()});
    // A super administrator from the start, so that switching security on never locks everybody out.
    c.mainSeeds.push_back(
        SeedRows{QStringLiteral("Users"),
                 {Row{{QStringLiteral("UserNumber"), 1},
                      {QStringLiteral("UserID"), QStringLiteral("ADMIN")},
                      {QStringLiteral("UserName"), QStringLiteral("Administrator")},
                      {QStringLiteral("UserPassword"), hashUserPassword(firstAdministratorPassword())},
                      {QStringLiteral("UserSecurity"), QStringLiteral("999")}}}});
    c.reports.push_back(data::reportResource(QStringLiteral("admin"), QStringLiteral("Options_List.rpt")));
}

} // namespace kx::admin
