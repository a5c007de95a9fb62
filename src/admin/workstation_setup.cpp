/*
 * Moves the workstation's settings between the LocalControl row, a WorkstationRecord that holds
 * its numbers as text, and the running program's Settings, and keeps the table of numbered
 * options. Loading and saving both work on the row with the lowest rowid, so a save meets the row
 * that was loaded. Index i must mean the same printer slot in both field tables, in the record's
 * arrays and in applyToSettings. Text becomes a number only on the way out, through number().
 */
#include "admin/workstation_setup.h"

#include "platform/convert.h"
#include "db/row_values.h"
#include "common/text.h"

namespace kx::admin {

namespace {
// Two slots keep their position in columns named for something else: the statement printer in
// Registration_Number and the fourth printer in Invoice_Code. The order pairs with kNameFields, so
// reordering one table alone would join a position to another slot's name.
const char* const kIndexFields[4] = {"InvoicePrinter", "PicklistPrinter", "Registration_Number", "Invoice_Code"};
const char* const kNameFields[4] = {"Printer_01", "Printer_02", "Printer_03", "Printer_04"};

struct OptionDefault {
    const char* description;
    const char* value;
};
// The index is the option's ID_Number and also its position in optionChoices(), so entries cannot
// be reordered. Entry 0 only fills the place of "Select Option", which addOption refuses.
const OptionDefault kOptionDefaults[6] = {{"", ""},
                                          {"PRICING OPTION", "POS"},
                                          {"INVOICE FORMAT", ""},
                                          {"CASH DRAWER", "USB"},
                                          {"POLE DISPLAY", "1"},
                                          {"HANDHELD TYPE", "METROLOGIC"}};

// A box that holds no number stores 0 rather than failing the whole row.
std::int32_t number(const QString& box) { return value::toLong(common::zeroIfNull(box.trimmed())); }
} // namespace

WorkstationRecord loadWorkstation(db::Database& control)
{
    const auto row = control.first(QStringLiteral("SELECT * FROM LocalControl ORDER BY rowid"));
    // An empty table is an error here rather than a blank record, so blanks cannot be mistaken for
    // stored values.
    if (!row) throw Error(err::NoCurrentRecord, QStringLiteral("No current record."));
    WorkstationRecord r;
    r.dataPath = rowValue::text(*row, "DataPath");
    r.remotePath = rowValue::text(*row, "RemotePath");
    for (int i = 0; i < 4; ++i) {
        r.printerIndex[i] = rowValue::text(*row, kIndexFields[i]);
        r.printerName[i] = rowValue::text(*row, kNameFields[i]);
    }
    r.workstationId = rowValue::text(*row, "Workstation_ID");
    r.wandPort = rowValue::text(*row, "wandPort");
    r.posFlag = rowValue::flag(*row, "POS_Flag");
    r.pcType = rowValue::text(*row, "PC_Type");
    r.invoiceFlag = rowValue::flag(*row, "Invoice_Flag");
    r.scannerOption = rowValue::text(*row, "Scanner_Option");
    return r;
}

void saveWorkstation(db::Database& control, const WorkstationRecord& r)
{
    // The whole row is built before the first database call, so an Error from a number conversion
    // leaves the table unchanged. Flags are stored as -1 for true and 0 for false.
    db::Row values{{QStringLiteral("DataPath"), r.dataPath},
                   {QStringLiteral("RemotePath"), r.remotePath},
                   {QStringLiteral("Workstation_ID"), number(r.workstationId)},
                   {QStringLiteral("wandPort"), number(r.wandPort)},
                   {QStringLiteral("POS_Flag"), r.posFlag ? -1 : 0},
                   {QStringLiteral("PC_Type"), number(r.pcType)},
                   {QStringLiteral("Invoice_Flag"), r.invoiceFlag ? -1 : 0},
                   {QStringLiteral("Scanner_Option"), number(r.scannerOption)}};
    for (int i = 0; i < 4; ++i) {
        values.set(QString::fromLatin1(kIndexFields[i]), number(r.printerIndex[i]));
        values.set(QString::fromLatin1(kNameFields[i]), r.printerName[i]);
    }
    // Picks the same row as the ORDER BY rowid in loadWorkstation: with rowids 3 and 5, only 3 is
    // updated. Null means the table is empty, and the row is inserted instead.
    const QVariant id = control.scalar(QStringLiteral("SELECT min(rowid) FROM LocalControl"));
    if (id.isNull()) control.insert(QStringLiteral("LocalControl"), values);
    else control.update(QStringLiteral("LocalControl"), {{QStringLiteral("rowid"), id}}, values);
}

void resetPrinters(WorkstationRecord& r)
{
    // Changes the record in memory only; saveWorkstation has to follow for the reset to last. Once
    // stored, "N/A" makes readWorkstationRecord look up a device name for the slot, here at
    // position 0.
    for (int i = 0; i < 4; ++i) {
        r.printerIndex[i] = QStringLiteral("0");
        r.printerName[i] = QStringLiteral("N/A");
    }
}

void applyToSettings(Settings& s, const WorkstationRecord& r)
{
    s.invoicePrinterIndex = number(r.printerIndex[0]);
    s.picklistPrinterIndex = number(r.printerIndex[1]);
    s.statementPrinterIndex = number(r.printerIndex[2]);
    s.reportPrinterIndex = number(r.printerIndex[3]);
    s.invoicePrinterName = r.printerName[0];
    s.picklistPrinterName = r.printerName[1];
    s.statementPrinterName = r.printerName[2];
    s.reportPrinterName = r.printerName[3];
    // The fourth slot's name serves as both name and device of the report printer, just as when
    // the row is read at start.
    s.reportPrinterDevice = r.printerName[3];
    s.wandComPort = static_cast<std::int16_t>(number(r.wandPort));
}

std::vector<WorkstationOption> loadOptions(db::Database& control)
{
    std::vector<WorkstationOption> out;
    for (const db::Row& r : control.rows(QStringLiteral("SELECT ID_Number, Description, Option_Value "
                                                        "FROM Workstation_Options ORDER BY ID_Number")))
        out.push_back({r.value(QStringLiteral("ID_Number")).toInt(), rowValue::text(r, "Description"), rowValue::text(r, "Option_Value")});
    return out;
}

void saveOption(db::Database& control, const WorkstationOption& option)
{
    // The row is found by ID_Number alone, so an edit can change the description and the value but
    // not the number.
    control.update(QStringLiteral("Workstation_Options"), {{QStringLiteral("ID_Number"), option.id}},
                   {{QStringLiteral("Description"), option.description}, {QStringLiteral("Option_Value"), option.value}});
}

void deleteOption(db::Database& control, std::int32_t id)
{
    control.remove(QStringLiteral("Workstation_Options"), {{QStringLiteral("ID_Number"), id}});
}

const QStringList& optionChoices()
{
    // A new choice needs an entry at the same position in kOptionDefaults and a wider range check
    // in addOption.
    static const QStringList choices{QStringLiteral("Select Option"), QStringLiteral("Pricing Option"),
                                     QStringLiteral("Invoice Format"), QStringLiteral("Cash Drawer"),
                                     QStringLiteral("Pole Display"), QStringLiteral("Handheld Type")};
    return choices;
}

bool addOption(db::Database& control, int choice, const QString& typed)
{
    if (choice < 1 || choice > 5) return false;
    const QString description = QString::fromLatin1(kOptionDefaults[choice].description);
    const QString value = typed.trimmed().toUpper();
    const bool exists = control.first(QStringLiteral("SELECT 1 FROM Workstation_Options WHERE ID_Number = :id"),
                                      {{QStringLiteral(":id"), choice}})
                            .has_value();
    // An empty entry acts differently in the two branches. Choice 3 with nothing typed inserts
    // "USB" when the option is new, but on an existing option it overwrites the value with an
    // empty one.
    if (exists) {
        saveOption(control, {choice, description, value});
    } else {
        control.insert(QStringLiteral("Workstation_Options"),
                       {{QStringLiteral("ID_Number"), choice},
                        {QStringLiteral("Description"), description},
                        {QStringLiteral("Option_Value"),
                         value.isEmpty() ? QString::fromLatin1(kOptionDefaults[choice].value) : value}});
    }
    return true;
}

} // namespace kx::admin
