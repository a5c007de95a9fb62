// Equipment placed at customers: the table, the screen's questions, the duplicate check and the
// equipment reports.
#include "customers/equipment.h"

#include "common/session_report.h"
#include "common/text.h"
#include "data/catalogue.h"
#include "platform/convert.h"
#include "platform/files.h"
#include "platform/interaction.h"
#include "reportengine/report.h"
#include "session/session.h"

#include <QHash>
#include <algorithm>

namespace kx::customers
{

using db::FieldType;

const db::TableDef& equipmentTableDef()
{
    using data::indexOn;
    using data::textField;
    using data::typedField;
    static const db::TableDef def{
        QStringLiteral("Equipment"),
        {typedField("Equipment_ID", FieldType::Counter), typedField("C_Number", FieldType::Long, 0),
         textField("Serial_Number", 30), textField("Property_Tag", 30), textField("Model", 30),
         typedField("Primary_Vendor", FieldType::Long, 0), db::FieldDef{QStringLiteral("Placement_Date"), FieldType::Date, 0, {}, false, db::Stamp::Date},
         textField("Notes", 100), textField("Status", 1)},
        {indexOn("PrimaryKey", "Equipment_ID", true, true), indexOn("C_Number", "C_Number"),
         indexOn("Serial_Number", "Serial_Number")}};
    return def;
}

std::vector<db::Row> equipmentRows(db::Database& db)
{
    return db.rows(QStringLiteral("SELECT * FROM Equipment ORDER BY Equipment_ID"));
}

long long addEquipment(db::Database& db, const QDate& today)
{
    db::Transaction t(db);
    const long long id = db.insertCounted(
        QStringLiteral("Equipment"), {{QStringLiteral("Serial_Number"), QStringLiteral("NEW S/N")},
                                       {QStringLiteral("Property_Tag"), QString()},
                                       {QStringLiteral("Model"), QString()},
                                       {QStringLiteral("Notes"), QString()},
                                       {QStringLiteral("Status"), QStringLiteral("W")},
                                       {QStringLiteral("Primary_Vendor"), 0},
                                       {QStringLiteral("Placement_Date"), today.toString(Qt::ISODate)},
                                       {QStringLiteral("C_Number"), 0}});
    t.commit();
    return id;
}

void saveEquipment(db::Database& db, long long id, const db::Row& values)
{
    db.update(QStringLiteral("Equipment"), {{QStringLiteral("Equipment_ID"), id}}, values);
}

void deleteEquipment(db::Database& db, long long id)
{
    db.remove(QStringLiteral("Equipment"), {{QStringLiteral("Equipment_ID"), id}});
}

std::optional<long long> findEquipment(db::Database& db, bool byPropertyTag, const QString& entry)
{
    const QString field = byPropertyTag ? QStringLiteral("Property_Tag") : QStringLiteral("Serial_Number");
    const auto row = db.first(
        QStringLiteral("SELECT Equipment_ID FROM Equipment WHERE UPPER(%1) = UPPER(:e) ORDER BY Equipment_ID")
            .arg(field),
        {{QStringLiteral(":e"), entry}});
    if (!row) return std::nullopt;
    return row->value(QStringLiteral("Equipment_ID")).toLongLong();
}

std::optional<CustomerDetails> customerDetails(db::Database& db, long number)
{
    const auto r = db.first(QStringLiteral("SELECT c_number, c_name, c_address, c_city, c_state, c_zip, c_phone "
                                           "FROM Customer WHERE c_number = :n"),
                            {{QStringLiteral(":n"), static_cast<qlonglong>(number)}});
    if (!r) return std::nullopt;
    auto text = [&](const char* f) { return value::toText(common::blankIfEmpty(r->value(QString::fromLatin1(f)))); };
    return CustomerDetails{text("c_name"), text("c_address"),
                           text("c_city") + QLatin1Char(' ') + text("c_state") + QLatin1Char(' ') + text("c_zip"),
                           QStringLiteral("Phone: ") + text("c_phone")};
}

std::optional<QString> vendorName(db::Database& db, long number)
{
    const auto r = db.first(QStringLiteral("SELECT primary_vendor, v_description FROM Vendor WHERE primary_vendor = :n"),
                            {{QStringLiteral(":n"), static_cast<qlonglong>(number)}});
    if (!r) return std::nullopt;
    return value::toText(common::blankIfEmpty(r->value(QStringLiteral("v_description"))));
}

bool validEquipmentStatus(const QString& text)
{
    return text == QLatin1String("P") || text == QLatin1String("W") || text == QLatin1String("X") ||
           text == QLatin1String("R");
}

StatusChange askStatusChange(Interaction& ui, const QString& choice, long customer)
{
    StatusChange c;
    const QString title = QStringLiteral("Change Status");
    if (!validEquipmentStatus(choice)) {
        ui.message(QStringLiteral("Please select a 'Status'."), title);
        return c;
    }
    if (ui.message(QStringLiteral("OK to change status to: ") + choice, title, Buttons::YesNo) != Answer::Yes)
        return c;
    c.changed = true;
    c.status = choice;
    c.updateDate = ui.message(QStringLiteral("Update Placement Date ?"),
                              QStringLiteral("Status Change - Update Placement Date"),
                              Buttons::YesNo) == Answer::Yes;
    if (customer != 0 && choice != QLatin1String("P"))
        c.unassign = ui.message(QStringLiteral("Set Customer Number to '0' (Unassigned) ?"),
                                QStringLiteral("Status Change - Unassign Customer"), Buttons::YesNo) == Answer::Yes;
    return c;
}

Unassign askUnassign(Interaction& ui)
{
    Unassign u;
    if (ui.message(QStringLiteral("Set Customer Number to '0' (Unassigned) ?"), QStringLiteral("Unassign Customer"),
                   Buttons::YesNo) != Answer::Yes)
        return u;
    u.unassign = true;
    u.updateDate = ui.message(QStringLiteral("Update Placement Date ?"),
                              QStringLiteral("Unassign Customer - Update Placement Date"),
                              Buttons::YesNo) == Answer::Yes;
    return u;
}

std::vector<std::pair<QString, long long>> duplicateSerials(db::Database& db)
{
    // Serial numbers that differ only in letter case are the same serial number; each is named as its
    // first row in stored order writes it, so the engine's collation does not choose the spelling.
    std::vector<std::pair<QString, long long>> counted;
    QHash<QString, size_t> at;
    for (const db::Row& r : db.rows(QStringLiteral(
             "SELECT Serial_Number FROM Equipment WHERE Serial_Number IS NOT NULL ORDER BY Equipment_ID"))) {
        const QString serial = value::toText(r.value(QStringLiteral("Serial_Number")));
        const QString key = serial.toUpper();
        if (const auto it = at.constFind(key); it != at.constEnd()) {
            ++counted[*it].second;
            continue;
        }
        at.insert(key, counted.size());
        counted.emplace_back(serial, 1);
    }
    std::vector<std::pair<QString, long long>> out;
    for (const auto& c : counted)
        if (c.second > 1) out.push_back(c);
    std::sort(out.begin(), out.end());
    return out;
}

void tellDuplicateSerials(Interaction& ui, db::Database& db)
{
    const QString title = QStringLiteral("S/N Duplicates");
    const auto found = duplicateSerials(db);
    if (found.empty()) {
        ui.message(QStringLiteral("No Duplicates Were Found"), title);
        return;
    }
    for (const auto& [serial, count] : found)
        ui.message(QStringLiteral("S/N: ") + serial + QStringLiteral("   Duplicates= ") + QString::number(count), title);
}

std::vector<db::Row> equipmentGridRows(db::Database& db, int sortOption)
{
    static const char* const orders[] = {"Serial_Number, C_Name",         "C_Name, Equipment.C_Number",
                                         "Property_Tag, C_Name",          "Placement_Date, C_Name",
                                         "Model, C_Name",                 "Status, Serial_Number, C_Name"};
    const char* order = sortOption >= 0 && sortOption < 6 ? orders[sortOption] : orders[0];
    return db.rows(QStringLiteral("SELECT Equipment.*, Customer.C_Name FROM Equipment LEFT JOIN Customer "
                                  "ON Equipment.C_Number = Customer.C_Number ORDER BY %1, Equipment.Equipment_ID")
                       .arg(QString::fromLatin1(order)));
}

const std::vector<EquipmentReport>& equipmentReports()
{
    static const std::vector<EquipmentReport> reports{
        {QStringLiteral("Equipment List by Serial Number"), QStringLiteral("equipment.rpt"),
         QStringLiteral("rptVersion='by Serial Number'"), {QStringLiteral("+{equipment.serial_number}")}},
        {QStringLiteral("Equipment List by Customer"), QStringLiteral("equipment.rpt"),
         QStringLiteral("rptVersion='by Customer, Serial Number'"),
         {QStringLiteral("+{customer.c_name}"), QStringLiteral("+{equipment.serial_number}")}},
        {QStringLiteral("Equipment List by Property Tag"), QStringLiteral("equipment.rpt"),
         QStringLiteral("rptVersion='by Property Tag, Serial Number'"),
         {QStringLiteral("+{equipment.property_tag}"), QStringLiteral("+{equipment.serial_number}")}},
        {QStringLiteral("Equipment List by Status"), QStringLiteral("equipmentStatus.rpt"),
         QStringLiteral("rptVersion='Group by Status'"), {QStringLiteral("+{equipment.serial_number}")}}};
    return reports;
}

void printEquipmentReport(Session& session, int which)
{
    const EquipmentReport& r = equipmentReports().at(which);
    const QString file = files::withSlash(session.settings.dataFolder) + r.file;
    if (session.settings.reportNameDisplay)
        session.interaction().message(QStringLiteral("Report Name: ") + file, QStringLiteral("Print"));
    report::ReportControl control = common::reportControl(session);
    control.setWindowTitle(QStringLiteral("Equipment Information"));
    control.setReportFileName(file);
    control.setSelectionFormula(QString());
    control.setFormula(0, r.formula);
    for (int i = 0; i < r.sorts.size(); ++i)
        control.setSortField(i, r.sorts.at(i));
    report::runReport(control, session.interaction(), QLatin1Char(' ') + file);
}

} // namespace kx::customers
