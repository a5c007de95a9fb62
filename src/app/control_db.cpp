/*
 * Brings the control database up to the fields and tables the program reads, then turns its
 * LocalControl row into Settings; it also lists the main database's field names. Each check opens
 * the database by path for itself and adds only what it finds missing. The checks belong before
 * the reading functions, whose numeric reads throw on null. readLocalControl supplies the row for
 * those reads, including the row number that readWorkstationRecord needs to write printer names
 * back.
 */
#include "app/control_db.h"

#include "data/site_field_order.h"
#include "session/session.h"
#include "platform/convert.h"

namespace kx::app {

using db::Database;
using db::FieldDef;
using db::FieldType;

namespace {

const QString kLocalControl = QStringLiteral("LocalControl");

// Field names of LocalControl, exactly as stored (the checks compare letter case too).
QStringList localControlFields(Database& db)
{
    QStringList names;
    // A missing table gives an empty list, the same as a table in which none of the wanted fields
    // exist.
    if (!db.hasTable(kLocalControl)) return names;
    for (const FieldDef& f : db.fields(kLocalControl)) names << f.name;
    return names;
}

bool hasFieldIgnoringCase(const QStringList& names, const QString& name)
{
    // Guards the adding of fields: SQL takes names that differ only in letter case as the same
    // column, so "PRINTER_01" must keep "Printer_01" from being added.
    return names.contains(name, Qt::CaseInsensitive);
}

void addLongField(const QString& controlDbPath, const QString& name, Interaction& ui)
{
    auto db = Database::open(controlDbPath);
    const QStringList names = localControlFields(*db);
    if (names.contains(name, Qt::CaseSensitive)) return;
    db->addField(kLocalControl, FieldDef{name, FieldType::Long, 0, 0, false});
    // Rows already there would hold null in the new field, and longOf throws on null, so they get
    // 0 at once. A column name cannot be bound as a parameter, which is why it is quoted into the
    // statement.
    db->execute(QStringLiteral("UPDATE LocalControl SET %1 = 0").arg(Database::quoteName(name)));
    // Closes the database before the message, so it is not held open while the user reads.
    db.reset();
    ui.message(QStringLiteral("New Control Fields Have Been Created"), programTitle(), Buttons::Ok);
}

QString textOf(const db::Row& row, const char* field)
{
    return value::requireText(row.value(QString::fromLatin1(field)));
}

qint64 numberOf(const db::Row& row, const char* field, qint64 low, qint64 high)
{
    const QVariant v = row.value(QString::fromLatin1(field));
    if (v.isNull()) throw Error(err::InvalidUseOfNull, QStringLiteral("Invalid use of Null"));
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok) throw Error(err::TypeMismatch, QStringLiteral("Type mismatch"));
    const qint64 n = qRound64(d);
    if (n < low || n > high) throw Error(err::Overflow, QStringLiteral("Overflow"));
    return n;
}

std::int32_t longOf(const db::Row& row, const char* field)
{
    // The limits passed in are those of the target type, so the cast cannot lose anything.
    return static_cast<std::int32_t>(numberOf(row, field, INT32_MIN, INT32_MAX));
}

} // namespace

void fieldCheck(const QString& controlDbPath)
{
    auto db = Database::open(controlDbPath);
    const QStringList names = localControlFields(*db);
    static const QStringList wanted{QStringLiteral("Printer_01"), QStringLiteral("Printer_02"),
                                    QStringLiteral("Printer_03"), QStringLiteral("Printer_04"),
                                    QStringLiteral("Workstation_ID")};
    int count = 0;
    // Counted by exact letter case, unlike the tests below. A field stored in another case keeps
    // the count under five, yet it is not added a second time.
    for (const QString& w : wanted)
        if (names.contains(w, Qt::CaseSensitive)) ++count;
    if (count >= 5) return;
    // Only the fields that are missing are added, and only they get their reset values: a database
    // holding some of them keeps them (and its workstation number) and starts normally.
    db::Transaction tx(*db);
    if (!hasFieldIgnoringCase(names, QStringLiteral("Workstation_ID"))) {
        db->addField(kLocalControl, FieldDef{QStringLiteral("Workstation_ID"), FieldType::Long, 0, 0, false});
        db->execute(QStringLiteral("UPDATE LocalControl SET Workstation_ID = 0"));
    }
    // Relies on the order of the wanted list: the first four entries are the printer names, and
    // Workstation_ID at index 4 is a number handled above.
    for (int i = 0; i < 4; ++i) {
        const QString name = wanted[i];
        if (hasFieldIgnoringCase(names, name)) continue;
        db->addField(kLocalControl, FieldDef{name, FieldType::Text, 200, {}, false});
        // "N/A" marks a slot whose name is still to be found; readWorkstationRecord fills it from
        // the device at the slot's position.
        db->execute(QStringLiteral("UPDATE LocalControl SET %1 = 'N/A'").arg(Database::quoteName(name)));
    }
    tx.commit();
}

void fieldCheck761(const QString& controlDbPath, Interaction& ui)
{
    // This check and fieldCheck798 provide the two fields that readWorkstationKind reads.
    addLongField(controlDbPath, QStringLiteral("Scanner_Option"), ui);
}

void fieldCheck798(const QString& controlDbPath, Interaction& ui)
{
    addLongField(controlDbPath, QStringLiteral("PC_Type"), ui);
}

void tableCheck808(const QString& controlDbPath, Interaction& ui)
{
    bool found = false;
    {
        // The inner block closes this connection before createOptionTable opens its own to the
        // same database.
        auto db = Database::open(controlDbPath);
        found = db->hasTable(QStringLiteral("Workstation_Options"));
    }
    if (!found) createOptionTable(controlDbPath, ui);
}

void createOptionTable(const QString& controlDbPath, Interaction& ui)
{
    // Opening stands outside the try block, so a failure to open reaches the caller, while a
    // failure to create the table is only shown and the function returns normally.
    auto db = Database::open(controlDbPath);
    try {
        db::Transaction tx(*db);
        db->createTable(db::TableDef{QStringLiteral("Workstation_Options"),
                                     {FieldDef{QStringLiteral("ID_Number"), FieldType::Long, 0, 0, false},
                                      FieldDef{QStringLiteral("Description"), FieldType::Text, 30, {}, false},
                                      FieldDef{QStringLiteral("Option_Value"), FieldType::Text, 100, {}, false}},
                                     {}});
        db->createIndex(QStringLiteral("Workstation_Options"),
                        db::IndexDef{QStringLiteral("ID_Number"), {QStringLiteral("ID_Number")}, true, false});
        tx.commit();
    } catch (const Error& e) {
        // The transaction belongs to the try block and has already ended here, so it never
        // outlives the database it refers to.
        db.reset();
        ui.message(QStringLiteral("Error Creating Table"), QStringLiteral("Error: %1").arg(e.number()), Buttons::Ok);
    }
}

QString dataFolderFrom(const QString& dataPath)
{
    // Made into "/" it would send the program looking for its data at the file system's root.
    if (dataPath.trimmed().isEmpty())
        throw Error(err::InvalidPath,
                    QStringLiteral("The workstation's data folder (DataPath in KXcontrl.mdb) is empty. Name "
                                   "the data folder under Setup, View Workstation Options, or make the "
                                   "workstation again with kestrix-init."));
    QString folder = dataPath;
    // "C:\KX\Data" becomes "C:/KX/Data/"; a path that already ends in either kind of slash gets no
    // second one.
    folder.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!folder.trimmed().endsWith(QLatin1Char('/'))) folder = folder.trimmed() + QLatin1Char('/');
    return folder;
}

QString remoteFolderFrom(const QString& remotePath)
{
    // Backslashes are left as they are, so a path ending in one still gets a "/" added.
    if (!remotePath.trimmed().endsWith(QLatin1Char('/'))) return remotePath.trimmed() + QLatin1Char('/');
    return remotePath;
}

db::Row readLocalControl(Database& control)
{
    // A plain * does not include rowid, so it is selected under its own name;
    // readWorkstationRecord uses it to update exactly this row.
    auto row = control.first(QStringLiteral("SELECT rowid AS kx_rowid, * FROM LocalControl ORDER BY rowid"));
    if (!row) throw Error(err::NoCurrentRecord, QStringLiteral("No current record."));
    return *row;
}

void readWorkstationKind(Settings& s, const db::Row& row)
{
    s.scannerOption = longOf(row, "Scanner_Option");
    s.pcType = longOf(row, "PC_Type");
}

void readWorkstationRecord(Settings& s, const db::Row& row, Database& control, const PrinterCatalog& printers)
{
    // The settings are filled one after another, so an error in a later field leaves the earlier
    // ones already changed.
    s.invoicePrinterIndex = longOf(row, "InvoicePrinter");
    s.invoicePrinterName = textOf(row, "Printer_01");
    s.picklistPrinterIndex = longOf(row, "PicklistPrinter");
    s.picklistPrinterName = textOf(row, "Printer_02");
    s.statementPrinterIndex = longOf(row, "Registration_Number");
    s.statementPrinterName = textOf(row, "Printer_03");
    s.reportPrinterIndex = longOf(row, "Invoice_Code");
    s.reportPrinterName = textOf(row, "Printer_04");
    s.reportPrinterDevice = textOf(row, "Printer_04");
    // Invoice_Code serves twice: the report printer's position is also the cash drawer's.
    s.cashDrawerPrinterIndex = longOf(row, "Invoice_Code");
    s.posWorkstation = row.value(QStringLiteral("POS_Flag"));
    // The 16-bit limits are tested before the cast, so a stored 40000 raises Overflow instead of
    // wrapping to a negative port.
    s.wandComPort = static_cast<std::int16_t>(numberOf(row, "wandPort", INT16_MIN, INT16_MAX));
    // One field gives both the signed-on user number and the workstation ID below. The password is
    // cleared with it, so an earlier one does not stay beside the new number.
    s.signedOnUserNumber = longOf(row, "Workstation_ID");
    s.signedOnPassword.clear();
    s.workstationId = longOf(row, "Workstation_ID");
    const QVariant invoiceFlag = row.value(QStringLiteral("Invoice_Flag"));
    // Null counts as off, and every other non-zero value as on, including the -1 that
    // saveWorkstation writes.
    s.upcTrimMode = !invoiceFlag.isNull() && invoiceFlag.toInt() != 0 ? 1 : 0;

    const struct {
        const char* field;
        const QString& name;
        std::int32_t index;
    } printerSlots[] = {{"Printer_01", s.invoicePrinterName, s.invoicePrinterIndex},
                 {"Printer_02", s.picklistPrinterName, s.picklistPrinterIndex},
                 {"Printer_03", s.statementPrinterName, s.statementPrinterIndex},
                 {"Printer_04", s.reportPrinterName, s.reportPrinterIndex}};
    // Gives each slot still named "N/A" the name of the device at its position. The name goes to
    // the row; this loop does not change the settings read above.
    for (const auto& slot : printerSlots) {
        if (slot.name != QLatin1String("N/A")) continue;
        const QStringList names = printers.deviceNames();
        // With three devices, positions 0 to 2 are valid and 3 throws. With no devices at all, a
        // single "N/A" slot is enough to throw.
        if (slot.index < 0 || slot.index >= names.size())
            throw Error(err::SubscriptOutOfRange, QStringLiteral("Subscript out of range"));
        control.execute(QStringLiteral("UPDATE LocalControl SET %1 = :name WHERE rowid = :id")
                            .arg(Database::quoteName(QString::fromLatin1(slot.field))),
                        {{QStringLiteral(":name"), names[slot.index]},
                         {QStringLiteral(":id"), row.value(QStringLiteral("kx_rowid"))}});
    }

    const QStringList names = printers.deviceNames();
    s.defaultPrinterName = printers.defaultDeviceName();
    const int at = names.indexOf(s.defaultPrinterName);
    // A default printer that is not in the list gives -1, and the index then keeps its earlier
    // value.
    if (at >= 0) s.defaultPrinterIndex = static_cast<std::int16_t>(at);
}

void loadFieldNames(const QString& mainDbPath, FieldNameLists& lists)
{
    // The temporary database lives until the end of this statement, so it stays open for the whole
    // call.
    loadFieldNames(*Database::open(mainDbPath), lists);
}

void loadFieldNames(Database& db, FieldNameLists& lists)
{
    // The list members are references, so the loop below writes straight into the caller's arrays.
    const struct {
        const char* table;
        const char* stop;
        std::array<QString, 121>& list;
    } jobs[] = {{"Inventory", "MSA_Category_Code", lists.inventory},
                {"Customer", "C_ChainStore", lists.customer},
                {"Vendor", "QB_Name", lists.vendor}};
    for (const auto& job : jobs) {
        const QString table = QString::fromLatin1(job.table);
        // In a site's table order, whatever order this database holds the fields in.
        int position = 1;
        for (const QString& name : data::siteFieldsBefore(db, table, QString::fromLatin1(job.stop))) {
            // Names start at index 1 and entry 0 is not touched, so an array of 121 holds 120
            // names. A 121st name throws before it could be written past the end. Entries after
            // the last name keep what they held.
            if (position > 120) throw Error(err::SubscriptOutOfRange, QStringLiteral("Subscript out of range"));
            job.list[position++] = name;
        }
    }
}

} // namespace kx::app
