/*
 * Switches features through the names of files, and restores numbered options to their defaults. A
 * feature is on when its file is its name plus .inf and off when the name ends in _OFF.inf; the
 * content plays no part here, so switching is a rename. offerFeatureFlags makes the missing files
 * in the off state, listFlagFiles lists both states, and switchFlagFile turns one over and returns
 * what flagSwitchText and flagSwitchTitle put into words. Separately, restoreRemoteOptions
 * replaces one view's block of Options_Other with the rows from remoteOptionDefaults, and
 * restoreRemoteQuestion words the question for it.
 */
#include "admin/flag_files.h"

#include "platform/error.h"
#include "platform/files.h"

#include <QFile>

namespace kx::admin
{

namespace
{
constexpr int kFileAlreadyExists = 58;
const QString kExtension = QStringLiteral(".inf");
// This ending itself ends in kExtension. That lets one pattern list both states, but it also means
// a name must be tested for this longer ending first, or an off file would pass for an on one.
const QString kOffEnding = QStringLiteral("_OFF.inf");
} // namespace

QStringList listFlagFiles(const QString& folder)
{
    // Only the folder's own regular files: a link or a pipe another account put there is no flag file
    // the list may offer to rename.
    return files::regularFiles(folder, {QStringLiteral("*") + kExtension}, folder);
}

// Works from the name alone: "case_scan_OFF.inf" loses 8 characters, gives the feature "case_scan"
// and becomes "case_scan.inf"; "case_scan.inf" loses 4 and becomes "case_scan_OFF.inf". The name
// must end in .inf, as those from listFlagFiles do, because the ending is cut off by length.
FlagSwitch switchFlagFile(const QString& folder, const QString& name)
{
    FlagSwitch done;
    // Tells the state after the switch, not before it: a file that is off now is about to be
    // enabled.
    done.enabled = name.endsWith(kOffEnding, Qt::CaseInsensitive);
    done.feature = name.left(name.size() - (done.enabled ? kOffEnding.size() : kExtension.size()));
    const QString target = done.feature + (done.enabled ? kExtension : kOffEnding);
    const auto source = files::findFile(folder, name);
    if (!source) throw Error(err::FileNotFoundBasic, QStringLiteral("File not found: ") + name);
    // Both forms of a feature can lie in the folder at once. QFile::rename does not overwrite and
    // would only return false, so the clash is found first and reported with both names.
    if (files::fileExists(folder, target))
        throw Error(kFileAlreadyExists, QStringLiteral("File already exists: ") + target +
                                            QStringLiteral("\n\n") + name +
                                            QStringLiteral(" was not renamed."));
    if (!QFile::rename(*source, files::withSlash(folder) + target))
        throw Error(err::PathFileAccess, QStringLiteral("Path/File access error: ") + name);
    return done;
}

const QStringList& featureFlagNames()
{
    // Built once. The order matters only as the order in which offerFeatureFlags makes the files
    // and lists them.
    static const QStringList names = [] {
        QStringList out;
        // read at start-up
        for (const char* name : {
            "cpassword_lookup", "mod10only", "promo3_priceoverride", "ignore_alt_desc", "cash_bundles",
            "po_warning", "dataselect_old", "alphalookup_old", "stored_item_bypass", "formula_enable",
            "spotcheck_bysection", "bold_elements", "OT_CalcOnNet", "OT_CalcOnBase", "OT_CalcPriceCost",
            "pricingPlus", "unit_count", "invoice_balance", "collate_invoice", "ar_prompt", "pick_prompt",
            "case_scan", "pack_scan", "po_net", "po_units", "lock_Item_Fields", "cashdrawer_is_printer"})
            out << QString::fromLatin1(name);
        // read by the order screen when it opens
        for (const char* name : {
            "ItemDupTest", "Picklist_Landscape", "cattax_enabled", "VerifyExpiration"})
            out << QString::fromLatin1(name);
        return out;
    }();
    return names;
}

// Can be run again at any time: a feature with a file in either state is passed over, so one that
// is switched on stays on, and a second run returns an empty list. When a file cannot be made the
// Error ends the run, but the files made before it stay and the next run goes on from there.
QStringList offerFeatureFlags(const QString& folder)
{
    QStringList made;
    for (const QString& feature : featureFlagNames()) {
        // Both forms have to be looked for. With only the off form checked, an enabled feature
        // would get an off file beside its on file, and switchFlagFile would then refuse to rename
        // either.
        const bool present = files::fileExists(folder, feature + kExtension) ||
                             files::fileExists(folder, feature + kOffEnding);
        if (present) continue;
        // A new file that follows no link: one planted at the name is not written through.
        if (!files::writeNewFile(files::withSlash(folder) + feature + kOffEnding, {}, folder))
            throw Error(err::PathFileAccess,
                        QStringLiteral("Path/File access error: ") + feature + kOffEnding);
        made << feature + kOffEnding;
    }
    return made;
}

QString flagSwitchText(const FlagSwitch& done)
{
    return QStringLiteral("Feature: ") + done.feature +
           (done.enabled ? QStringLiteral(" has been enabled") : QStringLiteral(" has been disabled"));
}

QString flagSwitchTitle(const FlagSwitch& done)
{
    return done.enabled ? QStringLiteral("Feature ENABLED") : QStringLiteral("Feature DISABLED");
}

// Builds the rows in memory and touches no database. A view other than Remote and RemoteFtp gives
// an empty list.
std::vector<RemoteOptionDefault> remoteOptionDefaults(OptionView view)
{
    std::vector<RemoteOptionDefault> rows;
    auto add = [&rows](std::int32_t id, const QString& description, const QString& value) {
        rows.push_back({id, description, value});
    };
    const QString no = QStringLiteral("N"), yes = QStringLiteral("Y"), zero = QStringLiteral("0");
    if (view == OptionView::Remote) {
        add(1000, QStringLiteral("REMOTE ALLOW CREDITS"), no);
        // Gives 1002 "CAT 02 OVERRIDE" up to 1012 "CAT 12 OVERRIDE", the number padded to two
        // digits. 1001 is not used, and a thirteenth category would collide with 1013 below.
        for (int category = 2; category <= 12; ++category)
            add(1000 + category,
                QStringLiteral("CAT %1 OVERRIDE").arg(category, 2, 10, QLatin1Char('0')), yes);
        add(1013, QStringLiteral("REMOTE ALLOWFREE"), no);
        add(1014, QStringLiteral("REMOTE ALLOWNOCHARGE"), yes);
        add(1015, QStringLiteral("REMOTE ALLOWBELOWCOST"), yes);
        add(1016, QStringLiteral("REMOTE VIEWPROFIT"), no);
        add(1017, QStringLiteral("REMOTE VIEWCOST"), yes);
        add(1018, QStringLiteral("PRICECALC EXPANDED"), yes);
        add(1019, QStringLiteral("PRICING PLUS"), yes);
        add(1020, QStringLiteral("OVERRIDE OTHER FIELDS"), no);
        add(1021, QStringLiteral("OVERRIDE SEND"), no);
        add(1022, QStringLiteral("UNIT VERIFY"), no);
        add(1023, QStringLiteral("QUICK SORT DEFAULT"), QStringLiteral("A"));
        add(1024, QStringLiteral("ORDER CREATION SORTBY"), QString());
        add(1025, QStringLiteral("RUNNING TOTAL"), no);
        add(1026, QStringLiteral("DESCRIPTION EDIT"), no);
        add(1027, QStringLiteral("ALT NUMBERS ENABLED"), no);
        add(1028, QStringLiteral("NO VENDOR DISPLAY"), no);
        add(1029, QStringLiteral("SALESMAN_SELECT"), no);
        add(1030, QStringLiteral("ROUND UP"), no);
        add(1031, QStringLiteral("ORDER UPCHARGE IS GP%"), no);
        add(1032, QStringLiteral("INVOICE NAME"), QString());
        add(1033, QStringLiteral("CUSTOMER ADD START NUMBER"), zero);
        add(1034, QStringLiteral("OTP DISPLAY"), no);
        add(1035, QStringLiteral("ALLOW INACTIVE"), no);
        add(1036, QStringLiteral("SALESMAN INVENTORY"), no);
        add(1037, QStringLiteral("INVOICE COPIES"), QStringLiteral("1"));
        add(1038, QStringLiteral("INVOICE PREVIEW"), yes);
        add(1039, QStringLiteral("SALESMAN UPDATE ENFORCE"), no);
        add(1040, QStringLiteral("CUSTOMER HISTORY DAYS"), QStringLiteral("60"));
        add(1041, QStringLiteral("PRICE QUOTE FORMAT"), QStringLiteral("priceQuote"));
        add(1042, QStringLiteral("CASE SCAN"), no);
        add(1043, QStringLiteral("PACK SCAN"), no);
        add(1044, QStringLiteral("PRINT BALANCE"), no);
        add(1045, QStringLiteral("NEW OTP TAX TABLES"), no);
        add(1046, QStringLiteral("ORDER GRID QTY CHANGES"), no);
        add(1047, QStringLiteral("ORDER ADD TO EXISTING ITEM"), no);
        // A text of thirty "0" characters, not the number zero that other options start with.
        add(1048, QStringLiteral("SALESMAN UPDATE SELECT"), QString(30, QLatin1Char('0')));
        // The manager password is kept only as a salted hash, so there is nothing to hand on here.
        add(1049, QStringLiteral("SETTINGS PASSWORD PROTECT"), QString());
        add(1050, QStringLiteral("AUTO SCAN QTY=1"), no);
        add(1051, QStringLiteral("ORDER ENTRY DESC COLUMN WIDTH"), zero);
        add(1052, QStringLiteral("ROUTE SALES CREATE UPDATE FILE"), no);
        add(1053, QStringLiteral("ROUTE SALES USE DOWNLOAD"), no);
    } else if (view == OptionView::RemoteFtp) {
        // The service's FTP addresses belong to each installation; none is built in.
        add(1100, QStringLiteral("FTP SITE"), QString());
        add(1101, QStringLiteral("FTP REMOTE USER"), QString());
        // 1102 is left out. The numbers are the options' identity in the table, so a gap must not
        // be closed by moving the later ones up.
        add(1103, QStringLiteral("FTP DEFAULT SEND"), no);
        add(1104, QStringLiteral("WEB INCLUDE MESSAGE"), no);
        add(1105, QStringLiteral("WEB INCLUDE ALT DESC"), no);
        add(1106, QStringLiteral("WEB INCLUDE VENDOR"), no);
        add(1107, QStringLiteral("WEB INCLUDE VENDOR ITEM"), no);
        add(1108, QStringLiteral("WEB DISPLAY LAST PURCHASE"), no);
        add(1109, QStringLiteral("WEB DISPLAY PRICE"), no);
        add(1110, QStringLiteral("WEB DISPLAY PDF"), no);
        add(1111, QStringLiteral("WEB CUSTOMER ORDER"), no);
        add(1112, QStringLiteral("WEB ITEMS W/HISTORY"), no);
        add(1113, QStringLiteral("WEB DEFAULT INCLUDE"), zero);
        // Gives 1114 "WEB CATEGORY 1" up to 1125 "WEB CATEGORY 12", without padding, unlike the
        // CAT names of the other view. 1126 follows directly, so there is no room for another
        // category.
        for (int category = 1; category <= 12; ++category)
            add(1113 + category, QStringLiteral("WEB CATEGORY %1").arg(category), yes);
        add(1126, QStringLiteral("WEB DIST PHONE"), QString());
        add(1127, QStringLiteral("DIST PW - CustApp"), QString());
        add(1128, QStringLiteral("UPDATE COUNTER - CustApp"), zero);
        add(1129, QStringLiteral("CUSTOM UPDATE FILE FORMAT"), QString());
        add(1130, QStringLiteral("ALTERNATE FTP SITE"), QString());
        add(1131, QStringLiteral("WEB ORDERS DISPLAY PRICE"), zero);
        add(1132, QStringLiteral("WEB ORDERS DISPLAY IMAGES"), zero);
        add(1133, QStringLiteral("WEB ORDERS DISPLAY INVENTORY"), zero);
        add(1134, QStringLiteral("WEB ORDERS DISP SALES HISTORY"), zero);
        add(1135, QStringLiteral("WEB ORDERS CATEGORY SELECT"), zero);
    }
    return rows;
}

void restoreRemoteOptions(db::Database& main, OptionView view)
{
    // Host has no default rows here, and the choice below would otherwise treat it as the FTP view
    // and delete that block.
    if (view == OptionView::Host) return;
    const bool remote = view == OptionView::Remote;
    // The delete and all the inserts are one unit, so a failure on the way does not leave the view
    // with some of its options gone.
    db::Transaction transaction(main);
    // BETWEEN takes in both ends: 1000 to 1099, or 1100 to 1150. That is wider than the defaults,
    // which end at 1053 and 1135, so a row with another number in the range is removed and not put
    // back. A new default has to stay inside its range; one at 1151 would escape the delete and be
    // inserted again on each restore.
    main.execute(QStringLiteral("DELETE FROM Options_Other WHERE ID_Number BETWEEN :first AND :last"),
                 {{QStringLiteral(":first"), remote ? 1000 : 1100},
                  {QStringLiteral(":last"), remote ? 1099 : 1150}});
    // Prepared once and bound anew for each row. Protected is written as -1 for all of them,
    // whatever the deleted rows held.
    db::Statement insert(main, QStringLiteral("INSERT INTO Options_Other (ID_Number, Description, "
                                              "Option_Value, Protected) "
                                              "VALUES (:id, :description, :value, -1)"));
    for (const RemoteOptionDefault& row : remoteOptionDefaults(view))
        insert.bind({{QStringLiteral(":id"), row.id},
                     {QStringLiteral(":description"), row.description},
                     {QStringLiteral(":value"), row.value}})
            .exec();
    transaction.commit();
}

QString restoreRemoteQuestion(OptionView view)
{
    // Only Remote is told apart, so every other view gets the FTP wording.
    const QString about = view == OptionView::Remote
                              ? QStringLiteral("You are about to add/restore all 'Remote Options' to "
                                               "original default state.")
                              : QStringLiteral("You are about to add all 'FTP Options'");
    return about +
           QStringLiteral("\n\nAre you absolutely sure you want to do this ?");
}

} // namespace kx::admin
