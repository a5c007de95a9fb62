/*
 * Reads and writes vendors, their alternate-item rows and the manufacturer programs, and words the
 * messages that go with them. A vendor screen's path runs from loadVendor(), which opens the
 * stored password, through the edited fields to saveVendorChanges(), which picks out what changed
 * and passes it to writeVendor(). That function seals the password again and can make the update
 * depend on what the screen had read. Each write runs in its own transaction and takes effect at
 * commit(); an exception before that leaves the function without committing.
 */
#include "vendors/vendor_record.h"

#include "common/stored_secret.h"
#include "common/text.h"
#include "items/item_add.h"
#include "platform/convert.h"
#include "session/session.h"
#include "vendors/vendor_ftp.h"

namespace kx::vendors
{

using db::Row;

namespace
{
const QString kDuplicateTitle = QStringLiteral("Duplicate Vendor Number");

qlonglong big(long n)
{
    return static_cast<qlonglong>(n);
}

void tellDuplicate(Interaction& ui)
{
    ui.message(QStringLiteral("This number has already been assigned.\r\nPlease use a different number."),
               kDuplicateTitle, Buttons::Ok, Icon::Exclamation);
}

// The number a text stands for when it is a whole number a vendor could have.
std::optional<long> wholeNumber(const QString& entry)
{
    const auto n = value::toNumber(entry);
    // The cast drops the fraction, so 12.5 becomes 12, differs and is refused, while "12.0" passes
    // as 12. Zero passes too; callers for which 0 has a meaning of its own must test for it.
    if (!n || *n != static_cast<double>(static_cast<long long>(*n)) || *n < 0 || *n > highestVendorNumber)
        return std::nullopt;
    return static_cast<long>(*n);
}
} // namespace

long vendorAddStart(db::Database& main)
{
    return value::toLong(main.scalar(QStringLiteral("SELECT VendAdd_RangeBegin FROM Settings")), 0);
}

std::vector<long> freeVendorNumbers(db::Database& main, long start)
{
    // The taken numbers go to the item-number search, which works on 32-bit values; its answers
    // are widened back to long.
    std::vector<std::int32_t> taken;
    for (const Row& r : main.rows(QStringLiteral("SELECT Primary_Vendor FROM Vendor WHERE Primary_Vendor > 0 "
                                                 "ORDER BY Primary_Vendor")))
        taken.push_back(value::toLong(r.value(QStringLiteral("Primary_Vendor")), 0));
    std::vector<long> out;
    for (const std::int32_t n : items::freeItemNumbers(taken, static_cast<std::int32_t>(start), false))
        out.push_back(n);
    return out;
}

VendorAddResult addVendor(Interaction& ui, db::Database& main, const QString& entry,
                          bool twoLocationInventory)
{
    // The length is taken from the entry as typed, surrounding blanks included. It also keeps the
    // digits few enough for toLong() below not to overflow.
    if (entry.size() > 6) {
        ui.message(QStringLiteral("A vendor number must be 6 digits or less."),
                   QStringLiteral("Vendor Number Exceeds Max Length"), Buttons::Ok);
        return {};
    }
    // Only plain digits: a sign, a decimal point or blanks make no vendor number, and 0 names no vendor.
    const QString typed = entry.trimmed();
    // "-5", "1.5" and "1 2" fail the digit test, and "000" fails because its value is 0. Like the
    // length check, this returns an empty result, which names no vendor.
    if (!common::isAllDigits(typed) || typed.isEmpty() || typed.toLong() == 0) {
        ui.message(QStringLiteral("A vendor number must be a number from 1 to 999999."),
                   QStringLiteral("Non-Numeric Vendor Number"), Buttons::Ok);
        return {};
    }
    const long number = typed.toLong();
    // Answers the ordinary duplicate without attempting an insert. The number goes back with the
    // result so that the caller can show the vendor that has it.
    if (vendorExists(main, number)) {
        tellDuplicate(ui);
        return {VendorAddResult::Duplicate, number};
    }
    Row row{{QStringLiteral("Primary_Vendor"), big(number)}};
    // Besides the key, these columns are the ones the insert names, plus V_Broker for two
    // locations; the rest get whatever the database gives an unnamed column.
    for (const char* field : {"V_Zip", "QB_Name", "V_FEIN", "V_TID", "V_Status"})
        row.set(QString::fromLatin1(field), QStringLiteral(""));
    // findVendorByEntry() looks up non-numeric entries in V_Broker, so a vendor added this way can
    // be found by typing BONDED.
    if (twoLocationInventory) row.set(QStringLiteral("V_Broker"), QStringLiteral("BONDED"));
    // The transaction object is gone before the handler runs, so the message box does not wait
    // inside an open transaction. Errors other than a duplicate key go on to the caller.
    try {
        db::Transaction tx(main);
        main.insert(QStringLiteral("Vendor"), row);
        tx.commit();
    } catch (const Error& e) {
        // Another workstation added the number between the check and the write.
        if (e.number() != err::DuplicateKey) throw;
        tellDuplicate(ui);
        return {VendorAddResult::Duplicate, number};
    }
    return {VendorAddResult::Added, number};
}

std::vector<VendorName> vendorsByName(db::Database& main)
{
    std::vector<VendorName> out;
    // The number is the second sort key, so vendors with the same name keep a fixed order.
    for (const Row& r : main.rows(QStringLiteral("SELECT Primary_Vendor, V_Description FROM Vendor "
                                                 "ORDER BY V_Description, Primary_Vendor")))
        out.push_back({value::toLong(r.value(QStringLiteral("Primary_Vendor")), 0),
                       value::toText(r.value(QStringLiteral("V_Description"))).trimmed()});
    return out;
}

QString selectionText(const VendorName& v)
{
    // Vendor 12 named ACME gives "12: ACME".
    return QString::number(v.number) + QStringLiteral(": ") + v.name;
}

bool vendorExists(db::Database& main, long number)
{
    return main
        .first(QStringLiteral("SELECT Primary_Vendor FROM Vendor WHERE Primary_Vendor = :v"),
               {{QStringLiteral(":v"), big(number)}})
        .has_value();
}

std::optional<long> findVendorByEntry(db::Database& main, const QString& entry)
{
    std::optional<Row> r;
    // The kind of entry decides the column: a numeric entry is looked up as a vendor number and is
    // not tried as a broker text. "12.5" is numeric but can be no vendor number, so it finds
    // nothing.
    if (value::isNumeric(entry)) {
        const auto number = wholeNumber(entry);
        if (!number) return std::nullopt;
        r = main.first(QStringLiteral("SELECT Primary_Vendor FROM Vendor WHERE Primary_Vendor = :v"),
                       {{QStringLiteral(":v"), big(*number)}});
    } else {
        // Several vendors may share a broker text; the one with the lowest number is taken.
        r = main.first(
            QStringLiteral("SELECT Primary_Vendor FROM Vendor WHERE V_Broker = :b ORDER BY Primary_Vendor"),
            {{QStringLiteral(":b"), entry}});
    }
    if (!r) return std::nullopt;
    return value::toLong(r->value(QStringLiteral("Primary_Vendor")), 0);
}

std::optional<long> firstVendor(db::Database& main)
{
    const QVariant v = main.scalar(QStringLiteral("SELECT MIN(Primary_Vendor) FROM Vendor"));
    // MIN over an empty table still returns a row, holding Null, so Null is what tells that there
    // are no vendors.
    if (v.isNull()) return std::nullopt;
    return value::toLong(v, 0);
}

Notice groupVendorNotice(db::Database& main, const QString& entry)
{
    const QString confirm = QStringLiteral("Group Vendor Confirm");
    // The tests go from the entry's form to its meaning: not a number, then 0 for "not set", then
    // a vendor that may or may not exist. The first test must stay ahead of the dereference of
    // toNumber() below.
    if (!value::isNumeric(entry))
        return {QStringLiteral("Invalid Group Vendor"), QStringLiteral("Non-numeric Entry")};
    const double n = *value::toNumber(entry);
    if (n == 0) return {QStringLiteral("Group Vendor Not Set"), confirm};
    std::optional<Row> r;
    // A number no vendor can have, such as 12.5 or -3, skips the query and ends as "Not Found",
    // like an unused number.
    if (const auto number = wholeNumber(entry))
        r = main.first(QStringLiteral("SELECT V_Description FROM Vendor WHERE Primary_Vendor = :v"),
                       {{QStringLiteral(":v"), big(*number)}});
    if (!r) return {QStringLiteral("Group Vendor Not Found"), confirm};
    return {QStringLiteral("Group Vendor: ") + entry + QStringLiteral("  ") +
                value::toText(r->value(QStringLiteral("V_Description"))),
            QStringLiteral("Group Vendor Confirmed")};
}

Notice vendorStatusHelp()
{
    const QStringList lines{
        QStringLiteral("ALABAMA"),
        QString(),
        QStringLiteral("  NPM - Non Particpating Manufacturer"),
        QStringLiteral("  PM - Particpating Manufacturer"),
        QString(),
        QStringLiteral("TEXAS"),
        QString(),
        QStringLiteral("  NSM - Non Settling Manufacturer"),
        QStringLiteral("  SPM - Subsequent Participating Manufacturer"),
        QString(),
        QStringLiteral("MICHIGAN"),
        QString(),
        QStringLiteral("  PM - Participating Manufacturer"),
        QStringLiteral("  NM - Non Participating Manufacturer"),
        QStringLiteral("  WC - Wholesaler of Cigarettes"),
        QStringLiteral("  WT - Wholesaler of Tobacco"),
        QString(),
        QStringLiteral("  Add 'PP' - Prepaid Tobacco/Cigarette Tax (i.e. WCPP = Wholesaler Prepaid)"),
        QString()};
    // The empty entries become blank lines between the groups once the list is joined.
    return {lines.join(QStringLiteral("\r\n")), QStringLiteral("Vendor Status")};
}

QStringList editableVendorFields()
{
    // Primary_Vendor is absent: the writes here use it as the key that finds the row, not as a
    // value to change.
    return {QStringLiteral("V_Description"),
            QStringLiteral("V_Addr1"),
            QStringLiteral("V_Addr2"),
            QStringLiteral("V_City"),
            QStringLiteral("V_State"),
            QStringLiteral("V_Zip"),
            QStringLiteral("V_Phone"),
            QStringLiteral("V_Fax"),
            QStringLiteral("V_Terms"),
            QStringLiteral("V_BillTo"),
            QStringLiteral("V_Backorders"),
            QStringLiteral("V_MinOrder_Weight"),
            QStringLiteral("V_MinOrder_Dollars"),
            QStringLiteral("V_MinOrder_Cases"),
            QStringLiteral("V_Comment"),
            QStringLiteral("V_AccountNumber"),
            QStringLiteral("V_Order_Interval"),
            QStringLiteral("V_Order_IntervalDays"),
            QStringLiteral("V_Lead_Time"),
            QStringLiteral("V_Lead_TimeDays"),
            QStringLiteral("V_Status"),
            QStringLiteral("V_FEIN"),
            QStringLiteral("V_TID"),
            QStringLiteral("email"),
            QStringLiteral("Vendor_Group"),
            QStringLiteral("QB_Name"),
            QStringLiteral("V_Broker"),
            QStringLiteral("V_Broker_Rep"),
            QStringLiteral("V_Broker_Phone"),
            QStringLiteral("V_Broker_Fax"),
            QStringLiteral("StateTax_Code"),
            QStringLiteral("CountyTax_Code"),
            QStringLiteral("CityTax_Code"),
            QStringLiteral("FTP_Host"),
            QStringLiteral("FTP_User"),
            QStringLiteral("FTP_Password"),
            QStringLiteral("FTP_Directory"),
            QStringLiteral("V_PO_Format"),
            QStringLiteral("V_PO_OutputFolder")};
}

std::optional<Row> loadVendor(Session& session, long number)
{
    auto row = session.mainDb().first(QStringLiteral("SELECT * FROM Vendor WHERE Primary_Vendor = :v"),
                                      {{QStringLiteral(":v"), big(number)}});
    if (!row) return std::nullopt;
    const QString field = QStringLiteral("FTP_Password");
    // The returned row differs from the stored one in this field: it carries the opened password.
    // It has to go back through writeVendor(), which seals it; written directly, it would be
    // stored in clear.
    row->set(field, common::openSecret(session.settings.dataFolder, value::toText(row->value(field))));
    return row;
}

namespace
{
// asRead: what the screen read for the fields of values it holds (the password opened); they are
// written only while the vendor still holds that.
void writeVendor(Session& session, long number, const Row* asRead, const Row& values)
{
    // Two ways of writing meet here. Without asRead the update is unconditional; with it, the
    // update goes through updateAsRead() along with the values the screen had read.
    db::Database& main = session.mainDb();
    const QString folderField = QStringLiteral("V_PO_OutputFolder");
    // Checked before the transaction starts, so a refused folder stops the whole save, the other
    // fields included.
    if (values.contains(folderField))
        if (const auto refusal =
                outputFolderRefusal(session.settings.dataFolder, value::toText(values.value(folderField))))
            throw Error(err::InvalidArgument, *refusal);
    Row changed = values;
    Row read;
    // The values read are narrowed to the fields being written. If just the telephone changes, the
    // condition is on the old telephone, and someone else's new address does not stand in the way.
    if (asRead)
        for (const QString& name : values.names())
            if (asRead->contains(name)) read.set(name, asRead->value(name));
    const QString field = QStringLiteral("FTP_Password");
    // Opened before the stored password is read, so that the comparison below and the update
    // belong to the same transaction.
    db::Transaction tx(main);
    if (values.contains(field)) {
        const QString typed = value::toText(values.value(field));
        const QVariant storedValue =
            main.scalar(QStringLiteral("SELECT FTP_Password FROM Vendor WHERE Primary_Vendor = :v"),
                        {{QStringLiteral(":v"), big(number)}});
        const QString stored = value::toText(storedValue);
        const QString& folder = session.settings.dataFolder;
        // An unchanged password keeps its stored sealed text as it is. A stored value that is not
        // sealed fails the first test, so it gets sealed at this save even when the user typed
        // nothing new.
        const bool keep = common::isSealedSecret(stored) && common::openSecret(folder, stored) == typed;
        changed.set(field, keep ? stored : common::sealSecret(folder, typed));
        // The screen read the password opened; the store holds it sealed, and the condition is on that.
        if (read.contains(field)) {
            const QString opened =
                common::isSealedSecret(stored) ? common::openSecret(folder, stored) : stored;
            // Compares opened text with opened text. If the store now opens to something other
            // than what the screen read, the password was changed elsewhere, and the save stops
            // before anything is written.
            if (opened != value::toText(read.value(field)))
                throw db::ChangedElsewhere(QStringLiteral("Vendor"), {{field, storedValue}});
            // From here the condition holds the stored value itself. The original QVariant is
            // used, not its text, so a Null stays a Null in the comparison.
            read.set(field, storedValue);
        }
    }
    const Row key{{QStringLiteral("Primary_Vendor"), big(number)}};
    if (asRead)
        main.updateAsRead(QStringLiteral("Vendor"), key, read, changed);
    else
        main.update(QStringLiteral("Vendor"), key, changed);
    tx.commit();
}
} // namespace

void saveVendor(Session& session, long number, const Row& values)
{
    // The null pointer means no comparison with earlier values: what is stored is overwritten,
    // whoever wrote it last.
    writeVendor(session, number, nullptr, values);
}

void saveVendorChanges(Session& session, long number, db::ShownRecord& read, const Row& shown,
                       const Row& values)
{
    Row changed;
    for (int i = 0; i < values.size(); ++i) {
        const QString& name = values.names()[i];
        // Values are compared as text with what the screen showed, so a shown "30" and a number 30
        // count as the same and the field is left alone. A field missing from `shown` is always
        // written.
        if (shown.contains(name) && values.values()[i].toString() == shown.value(name).toString()) continue;
        changed.set(name, values.values()[i]);
    }
    // With nothing changed there is no write, so no checks run and no conflict can be reported.
    if (changed.size() == 0) return;
    writeVendor(session, number, &read.row(), changed);
    // Reached only after the write went through, since writeVendor() throws on failure; a failed
    // save leaves `read` as it was. `changed` still holds the password as typed, the same opened
    // form the screen read.
    read.stored(changed);
}

void saveVendorChanges(Session& session, long number, const Row& read, const Row& shown, const Row& values)
{
    // The temporary record takes the update after the save and is then dropped, so the caller's
    // `read` keeps the old values. For several saves in a row, use the overload that takes a
    // ShownRecord.
    db::ShownRecord once(read);
    saveVendorChanges(session, number, once, shown, values);
}

int openPurchaseOrders(db::Database& main, long number)
{
    // No status is tested: every PO_Header row of the vendor counts as an open order.
    return value::toLong(
        main.scalar(QStringLiteral("SELECT COUNT(*) FROM PO_Header WHERE Primary_Vendor = :v"),
                    {{QStringLiteral(":v"), big(number)}}),
        0);
}

bool deleteVendor(Interaction& ui, db::Database& main, long number)
{
    // An open order whose vendor is gone drops out of every list of open orders, which join the vendor.
    if (const int open = openPurchaseOrders(main, number); open > 0) {
        ui.message(
            QStringLiteral("This vendor cannot be deleted: %1 open purchase order(s) are for it.").arg(open),
            QStringLiteral("Vendor Delete"), Buttons::Ok, Icon::Exclamation);
        return false;
    }
    // Anything but Yes keeps the vendor. The question comes before the transaction, so none is
    // open while the user decides.
    if (ui.message(QStringLiteral("Are you sure that you want to delete this vendor ?"),
                   QStringLiteral("Confirm Vendor Delete"), Buttons::YesNo, Icon::Question,
                   Answer::No) != Answer::Yes)
        return false;
    db::Transaction tx(main);
    // Checked again in the transaction: an order may have been started meanwhile.
    if (openPurchaseOrders(main, number) > 0) return false;
    // Cross-reference rows naming this vendor are not removed here; the join in itemXrefRows()
    // hides them instead.
    main.remove(QStringLiteral("Vendor"), Row{{QStringLiteral("Primary_Vendor"), big(number)}});
    tx.commit();
    return true;
}

common::CodeList vendorStateTaxes(db::Database& main)
{
    common::CodeList list = common::stateTaxList(main);
    // Replaces the text of the first entry and leaves its code alone. This relies on
    // stateTaxList() returning at least one entry, with the "no tax" one in front.
    list.front().text = QStringLiteral("000: No State Tax");
    return list;
}

common::CodeList vendorLocalTaxes(db::Database& main, common::LocalTax which, int otpTaxModel, long stateCode)
{
    // For a tax model other than 2 the list is the single entry "N/A" with code 0, and the
    // database is not asked.
    if (otpTaxModel != 2) return {{QStringLiteral("N/A"), 0}};
    return common::localTaxList(main, which, stateCode);
}

long shownTaxCode(const common::CodeList& list, long kept)
{
    // A kept code that the list does not offer is shown as 0: with entries for 0 and 5, a kept 7
    // gives 0 and a kept 5 stays 5.
    return common::entryOfCode(list, kept) >= 0 ? kept : 0;
}

namespace
{
XrefRow xrefOf(const Row& r)
{
    XrefRow x;
    x.id = value::toLong(r.value(QStringLiteral("Xref_ID")), 0);
    x.item = value::toLong(r.value(QStringLiteral("Item_Number")), 0);
    x.vendor = value::toLong(r.value(QStringLiteral("Vendor")), 0);
    x.vendorItem = value::toText(r.value(QStringLiteral("Vendor_Item"))).trimmed();
    x.pack = value::toLong(r.value(QStringLiteral("Pack")), 0);
    // A Null cost is replaced by 0 before the conversion to currency.
    x.cost = value::toCurrency(r.isNull(QStringLiteral("BaseCost")) ? QVariant(0)
                                                                    : r.value(QStringLiteral("BaseCost")))
                 .toDouble();
    // Serves queries with and without the vendor join; without it the row has no V_Description and
    // vendorName stays empty.
    if (r.contains(QStringLiteral("V_Description")))
        x.vendorName = value::toText(r.value(QStringLiteral("V_Description"))).trimmed();
    return x;
}

Row xrefValues(const XrefRow& x)
{
    // The row's own key is left out because saveXrefRow() uses it to find the row and an insert
    // draws a new one. The vendor's name is left out because it belongs to the Vendor table.
    return Row{{QStringLiteral("Item_Number"), big(x.item)},
               {QStringLiteral("Vendor"), big(x.vendor)},
               {QStringLiteral("Vendor_Item"), x.vendorItem},
               {QStringLiteral("Pack"), big(x.pack)},
               {QStringLiteral("BaseCost"), x.cost}};
}
} // namespace

std::vector<XrefRow> itemXrefRows(db::Database& main, long item)
{
    std::vector<XrefRow> out;
    for (const Row& r :
         main.rows(QStringLiteral("SELECT x.Xref_ID, x.Item_Number, x.Vendor, x.Vendor_Item, x.Pack, "
                                  "x.BaseCost, v.V_Description FROM Inventory_Xref x INNER JOIN Vendor v "
                                  "ON x.Vendor = v.Primary_Vendor WHERE x.Item_Number = :i "
                                  "ORDER BY x.Xref_ID"),
                   {{QStringLiteral(":i"), big(item)}}))
        out.push_back(xrefOf(r));
    return out;
}

std::optional<XrefRow> vendorXref(db::Database& main, long item, long vendor)
{
    // If an item has several rows for the same vendor, the one with the lowest Xref_ID is
    // returned. There is no join with Vendor, so a row whose vendor is gone is found here too,
    // unlike in itemXrefRows().
    const auto r =
        main.first(QStringLiteral("SELECT Xref_ID, Item_Number, Vendor, Vendor_Item, Pack, BaseCost "
                                  "FROM Inventory_Xref WHERE Item_Number = :i AND Vendor = :v "
                                  "ORDER BY Xref_ID"),
                   {{QStringLiteral(":i"), big(item)}, {QStringLiteral(":v"), big(vendor)}});
    if (!r) return std::nullopt;
    return xrefOf(*r);
}

long addXrefRow(db::Database& main, const XrefRow& row)
{
    db::Transaction tx(main);
    // The key this insert drew: another workstation may add a line for the same item meanwhile.
    const long id = static_cast<long>(main.insertCounted(QStringLiteral("Inventory_Xref"), xrefValues(row)));
    tx.commit();
    return id;
}

void saveXrefRow(db::Database& main, const XrefRow& row)
{
    db::Transaction tx(main);
    // row.id must be the key of a stored row; all five value columns are rewritten, changed or
    // not.
    main.update(QStringLiteral("Inventory_Xref"), Row{{QStringLiteral("Xref_ID"), big(row.id)}},
                xrefValues(row));
    tx.commit();
}

void deleteXrefRow(db::Database& main, long id)
{
    db::Transaction tx(main);
    main.remove(QStringLiteral("Inventory_Xref"), Row{{QStringLiteral("Xref_ID"), big(id)}});
    tx.commit();
}

std::vector<ProgramRow> keptPrograms(db::Database& main)
{
    std::vector<ProgramRow> out;
    // NOT IN is not true for a Null, so a row with a Null Program_ID would drop out of this list
    // as well. Program_Key keeps the order fixed among equal descriptions.
    for (const Row& r :
         main.rows(QStringLiteral("SELECT Program_Key, Program_ID, Program_Desc, ID_Number "
                                  "FROM Diskette_Programs WHERE Program_ID NOT IN ('PM', 'US', 'AC', "
                                  "'P2') ORDER BY Program_Desc, Program_Key")))
        out.push_back({value::toLong(r.value(QStringLiteral("Program_Key")), 0),
                       value::toText(r.value(QStringLiteral("Program_ID"))),
                       value::toText(r.value(QStringLiteral("Program_Desc"))),
                       value::toText(r.value(QStringLiteral("ID_Number")))});
    return out;
}

long saveProgram(db::Database& main, const ProgramRow& row)
{
    // Stored as texts, never Null.
    const auto text = [](const QString& s) { return s.isNull() ? QStringLiteral("") : s; };
    const Row values{{QStringLiteral("Program_ID"), text(row.id)},
                     {QStringLiteral("Program_Desc"), text(row.description)},
                     {QStringLiteral("ID_Number"), text(row.number)}};
    db::Transaction tx(main);
    long key = row.rowId;
    // A rowId of 0 marks a row that is not stored yet. The insert returns the key it drew, an
    // update returns the one it was given, so the caller can keep the result in either case.
    if (key == 0) {
        key = static_cast<long>(main.insertCounted(QStringLiteral("Diskette_Programs"), values));
    } else {
        main.update(QStringLiteral("Diskette_Programs"), Row{{QStringLiteral("Program_Key"), big(key)}},
                    values);
    }
    tx.commit();
    return key;
}

void deleteProgram(db::Database& main, long rowId)
{
    db::Transaction tx(main);
    // Deletes by Program_Key, not by the code the user sees, so another row with the same code is
    // not touched.
    main.remove(QStringLiteral("Diskette_Programs"), Row{{QStringLiteral("Program_Key"), big(rowId)}});
    tx.commit();
}

VendorInfo vendorInfo(db::Database& main, long number)
{
    const auto r =
        main.first(QStringLiteral("SELECT Primary_Vendor, V_Description, V_Phone, V_Fax FROM Vendor "
                                  "WHERE Primary_Vendor = :v"),
                   {{QStringLiteral(":v"), big(number)}});
    // An unknown number gives four empty texts, not an error, so the caller can show the result
    // without a test.
    if (!r) return {};
    return {value::toText(r->value(QStringLiteral("Primary_Vendor"))),
            value::toText(r->value(QStringLiteral("V_Description"))),
            value::toText(r->value(QStringLiteral("V_Phone"))),
            value::toText(r->value(QStringLiteral("V_Fax")))};
}

} // namespace kx::vendors
