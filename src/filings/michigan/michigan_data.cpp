/*
 * Defines the four tables of the Michigan database, opens that database in a usable state, and
 * loads, checks and saves the filer's row. Opening and catalogue registration share the same table
 * definitions, so a field added to a definition reaches an existing file the next time it is
 * opened. checkMichiganFiler puts edited values into their stored form and has to run before
 * saveMichiganFiler, which writes what it is given without a check.
 */
#include "filings/michigan/michigan_data.h"

#include "data/report_library.h"
#include "platform/convert.h"
#include "platform/error.h"
#include "platform/files.h"
#include "session/session.h"

#include <algorithm>

namespace kx::filings
{

using data::textField;
using data::typedField;
using db::FieldType;

// The sizes are also the limits checkMichiganFiler tests, so a change of width has to be made in
// both places. There is no key, because the code treats the table as a single row.
db::TableDef michiganSettingsTable()
{
    return db::TableDef{QStringLiteral("MI_Settings"),
                        {textField("Filer_FEIN", 9), textField("Filer_License", 9),
                         textField("Filer_Branch", 9), textField("Filer_Address", 30),
                         textField("Filer_City", 20), textField("Filer_ST", 2), textField("Filer_Zip", 9)},
                        {}};
}

db::TableDef michiganTaxoutTable()
{
    // The seven fields of each record the run keeps, with their padding; rows in the order written.
    return db::TableDef{QStringLiteral("MI_Taxout"),
                        {typedField("Taxout_ID", FieldType::Counter), textField("Field6", 5),
                         textField("Field12", 35), textField("Field13", 9), textField("Field17", 8),
                         textField("Field18", 30), textField("Field33", 13), textField("Field34", 13)},
                        {data::indexOn("PrimaryKey", "Taxout_ID", true, true)}};
}

db::TableDef michiganReceiptsTable()
{
    // Receipt_ID keeps the rows in the order they were added, which the schedules read them in.
    // primary_vendor is the vendor number as a number, whichever way the row came.
    const auto number = [](const char* name) { return typedField(name, FieldType::Double, 0); };
    return db::TableDef{
        QStringLiteral("MI_Receipts_Manual"),
        {typedField("Receipt_ID", FieldType::Counter), typedField("primary_vendor", FieldType::Long),
         textField("supplier_name", 50), textField("supplier_FEIN", 9), textField("supplier_type", 2),
         typedField("Invoice_Date", FieldType::Date), textField("Invoice_Number", 30),
         typedField("Date_Recd", FieldType::Date), number("Pack_Size"), number("Total_Sticks"),
         number("Total_Sticks_Prepaid"), number("Total_OTP"), number("Total_OTP_Prepaid")},
        {data::indexOn("PrimaryKey", "Receipt_ID", true, true), data::indexOn("Date_Recd", "Date_Recd")}};
}

// With PO_Number as the key an order can be recorded only once. Alike_POs is a memo because a list
// of order numbers has no fixed length.
db::TableDef michiganConvertedPoTable()
{
    return db::TableDef{QStringLiteral("MI_Receipts_PO"),
                        {typedField("PO_Number", FieldType::Long), typedField("Alike_POs", FieldType::Memo)},
                        {data::indexOn("PrimaryKey", "PO_Number", true, true)}};
}

// The tables are listed here and again in openMichiganDatabase; a new one has to be added to both.
void registerMichiganData(data::Catalogue& c)
{
    c.addSideTable(michiganDbFileName(), michiganSettingsTable());
    c.addSideTable(michiganDbFileName(), michiganTaxoutTable());
    c.addSideTable(michiganDbFileName(), michiganReceiptsTable());
    c.addSideTable(michiganDbFileName(), michiganConvertedPoTable());
    // The receipts list and the return's two totals reports.
    for (const char* file : {"MITAX_List.rpt", "MI_Tax.rpt", "MI_Tax_OTP_Detail.rpt"})
        c.reports.push_back(data::reportResource(QStringLiteral("filings"), QString::fromLatin1(file)));
}

std::unique_ptr<db::Database> openMichiganDatabase(Session& session)
{
    const QString& folder = session.settings.dataFolder;
    // When no file is found, the path is the folder and the name joined as they are, so the
    // folder's text must already end in a separator.
    const QString path =
        files::findFile(folder, michiganDbFileName()).value_or(folder + michiganDbFileName());
    const std::vector<db::TableDef> tables{michiganSettingsTable(), michiganTaxoutTable(),
                                           michiganReceiptsTable(), michiganConvertedPoTable()};
    if (!db::Database::exists(path)) {
        try {
            // Made from the same list the loop below goes through, so a new file comes out of that
            // loop unchanged.
            data::createSideDatabase({michiganDbFileName(), tables, false, {}}, path);
        } catch (const Error& e) {
            // 3204: another workstation made it in the meantime.
            if (e.number() != 3204) throw;
        }
    }
    auto mi = db::Database::open(path);
    // Brings an older file up to date: a missing table is made, and an existing one gets the
    // fields it lacks.
    for (const db::TableDef& def : tables) {
        if (!mi->hasTable(def.name))
            mi->createTable(def);
        else
            data::addMissingFields(*mi, def);
    }
    // The window edits the one filer row in place; a database made here starts with an empty one.
    if (!mi->first(QStringLiteral("SELECT 1 FROM MI_Settings")))
        mi->insert(QStringLiteral("MI_Settings"), {{QStringLiteral("Filer_FEIN"), QString()}});
    return mi;
}

MichiganFiler loadMichiganFiler(db::Database& mi)
{
    MichiganFiler f;
    const auto row = mi.first(QStringLiteral("SELECT * FROM MI_Settings"));
    // Without a row the caller gets a filer whose fields are all empty.
    if (!row) return f;
    const auto text = [&](const char* name) { return value::toText(row->value(QLatin1String(name))); };
    f.fein = text("Filer_FEIN");
    f.license = text("Filer_License");
    f.branch = text("Filer_Branch");
    f.address = text("Filer_Address");
    f.city = text("Filer_City");
    f.state = text("Filer_ST");
    f.zip = text("Filer_Zip");
    return f;
}

namespace
{
// Answers true for an empty text, so callers test the length as well. Only 0 to 9 count;
// QChar::isDigit would also accept the digits of other scripts.
bool allDigits(const QString& text)
{
    return std::all_of(text.begin(), text.end(),
                       [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
}
} // namespace

// The hyphen must be gone before this test: "381234567" passes, "38-1234567" does not.
bool isMichiganFein(const QString& fein)
{
    return fein.size() == 9 && allDigits(fein);
}

// Stops at the first fault, in the order FEIN, the five text boxes, ZIP. By then `f` is partly
// converted: the boxes before the fault are in stored form, the faulty one is trimmed, and the
// later ones are still as typed.
std::optional<MichiganFilerFault> checkMichiganFiler(MichiganFiler& f, const MichiganFiler& stored)
{
    // Every record of the return carries the FEIN, the licence and the branch in 9 positions each, and
    // the filer's address block in the widths of the stored fields.
    const auto withoutHyphens = [](const QString& text) { return QString(text).remove(QLatin1Char('-')); };
    // Only a changed value is tested, so a stored FEIN that would not pass does not stop the user
    // from saving another box.
    if (f.fein != stored.fein) {
        const QString typed = f.fein.trimmed();
        // " 38-1234567 " becomes "381234567". The message quotes the trimmed entry with its
        // hyphens, as the user typed it.
        f.fein = withoutHyphens(typed);
        if (!isMichiganFein(f.fein))
            return MichiganFilerFault{
                (typed.isEmpty() ? QStringLiteral("The FEIN is empty")
                                 : QStringLiteral("The FEIN \"%1\" is not 9 digits").arg(typed)) +
                    QStringLiteral(": type its 9 digits, with or without the hyphen (38-1234567)."),
                QStringLiteral("Text3")};
    }
    // The members are references, so assigning to b.value in the loop changes `f` itself, even
    // though the loop variable is const.
    const struct {
        QString& value;
        const QString& stored;
        const char* caption;
        int size;
        const char* focus;
    } boxes[] = {{f.license, stored.license, "License", 9, "Text4"},
                 {f.branch, stored.branch, "Branch", 9, "Text5"},
                 {f.address, stored.address, "Address", 30, "Text6"},
                 {f.city, stored.city, "City", 20, "Text7"},
                 {f.state, stored.state, "State", 2, "Text8"}};
    for (const auto& b : boxes) {
        if (b.value == b.stored) continue;
        b.value = b.value.trimmed();
        // Measured after trimming: a licence of 9 characters passes and one of 10 is refused. An
        // empty box passes here, unlike an emptied FEIN or ZIP.
        if (b.value.size() > b.size)
            return MichiganFilerFault{
                QStringLiteral("The %1 \"%2\" has %3 characters; the return holds at most %4.")
                    .arg(QLatin1String(b.caption), b.value)
                    .arg(b.value.size())
                    .arg(b.size),
                QString::fromLatin1(b.focus)};
    }
    if (f.zip != stored.zip) {
        const QString typed = f.zip.trimmed();
        f.zip = withoutHyphens(typed);
        // "48201-1234" has become "482011234" and passes. An empty text fails on its length,
        // before allDigits could accept it.
        if ((f.zip.size() != 5 && f.zip.size() != 9) || !allDigits(f.zip))
            return MichiganFilerFault{
                (typed.isEmpty() ? QStringLiteral("The Zip is empty")
                                 : QStringLiteral("The Zip \"%1\" is not 5 or 9 digits").arg(typed)) +
                    QStringLiteral(": type it as 48201 or 48201-1234."),
                QStringLiteral("Text9")};
    }
    return std::nullopt;
}

void saveMichiganFiler(db::Database& mi, const MichiganFiler& f)
{
    // Both statements below bind these same names, so a new column needs an entry here and a place
    // in the UPDATE and in the INSERT.
    const db::Params values{{QStringLiteral(":fein"), f.fein},     {QStringLiteral(":license"), f.license},
                            {QStringLiteral(":branch"), f.branch}, {QStringLiteral(":address"), f.address},
                            {QStringLiteral(":city"), f.city},     {QStringLiteral(":st"), f.state},
                            {QStringLiteral(":zip"), f.zip}};
    // The UPDATE and the INSERT that may follow it belong to one transaction.
    db::Transaction t(mi);
    // The table holds one row: it is changed in place, or made when the database has none.
    const int changed = mi.execute(
        QStringLiteral(
            "UPDATE MI_Settings SET Filer_FEIN = :fein, Filer_License = :license, Filer_Branch = :branch, "
            "Filer_Address = :address, Filer_City = :city, Filer_ST = :st, Filer_Zip = :zip"),
        values);
    // The UPDATE has no WHERE, so a count of 0 means the table is empty.
    if (changed == 0)
        mi.execute(
            QStringLiteral("INSERT INTO MI_Settings (Filer_FEIN, Filer_License, Filer_Branch, Filer_Address, "
                           "Filer_City, Filer_ST, Filer_Zip) VALUES (:fein, :license, :branch, :address, "
                           ":city, :st, :zip)"),
            values);
    t.commit();
}

} // namespace kx::filings
