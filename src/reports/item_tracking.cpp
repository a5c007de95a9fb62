/*
 * Fills the pick lists of the tracking screen from the database and the data folder, and runs the
 * report the user's choices describe. A run takes a finished selection, hands it to the query of
 * its kind, copies the result into the report control and prints. The query functions come from
 * the caller, so the run knows nothing of their SQL. The control is the one object the steps of a
 * run share, and each run overwrites its formula slots.
 */
#include "reports/item_tracking.h"

#include "common/text.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/interaction.h"
#include "reportengine/report.h"
#include "db/row_values.h"
#include "session/settings.h"

#include <QFileInfo>

namespace kx::reports
{

// The entries must stay in the order of the TrackingKind enumerators. The list is built on the
// first call and lives until the program ends, so callers may keep the reference.
const QStringList& trackingKindTexts()
{
    static const QStringList kinds{QStringLiteral("Customer"), QStringLiteral("Item"),
                                   QStringLiteral("Vendor Summary"), QStringLiteral("Vendor Salesman Summary")};
    return kinds;
}

TrackingKind kindOfVersion(const QString& title)
{
    // A title shorter than eight letters can't match and so counts as an item version; "Customer
    // Sales" is cut to "Customer" and matches despite its case.
    return title.left(8).compare(QLatin1String("CUSTOMER"), Qt::CaseInsensitive) == 0 ? TrackingKind::Customer
                                                                                       : TrackingKind::Item;
}

common::CodeList salespersonList(db::Database& db)
{
    common::CodeList l{{QStringLiteral("All Salespersons"), allCode}};
    for (const db::Row& r : db.rows(QStringLiteral("SELECT S_Number, S_Desc FROM Salesman ORDER BY S_Number")))
        l.push_back({common::zeroPadLeft(r.value(QStringLiteral("S_Number")), 2) + QStringLiteral(": ") +
                         rowValue::asText(r, "S_Desc"),
                     static_cast<long>(r.value(QStringLiteral("S_Number")).toLongLong())});
    return l;
}

TrackingLists loadTrackingLists(db::Database& db, const QString& dataFolder)
{
    TrackingLists l;
    const auto code = [](const db::Row& r, const char* name) {
        return static_cast<long>(r.value(QString::fromLatin1(name)).toLongLong());
    };
    l.categories = categoryList(db);
    l.priceClasses = priceClassList(db);
    // The order of the pushes is the order on screen: the "all" entry, the table's rows, then
    // "Multiple Selections" last.
    l.taxLevels = {{QStringLiteral("All Other Tax Levels"), allCode}};
    for (const common::CodeEntry& e : taxLevelRows(db))
        l.taxLevels.push_back(e);
    l.taxLevels.push_back({QStringLiteral("Multiple Selections"), multipleCode});
    // "All Items" has code 0 here, not allCode, in line with promotionOfEntry, which gives 0 for
    // an entry without a number.
    l.promotions = {{QStringLiteral("All Items"), 0}};
    for (const db::Row& r : db.rows(QStringLiteral(
             "SELECT Promo_Number, Promo_Description FROM Promotion_Definitions ORDER BY Promo_Description")))
        l.promotions.push_back({rowValue::asText(r, "Promo_Description").trimmed() + QStringLiteral(" : ") +
                                    common::zeroPadLeft(r.value(QStringLiteral("Promo_Number")), 6),
                                code(r, "Promo_Number")});
    l.salespeople = salespersonList(db);
    l.stateTaxCodes = stateTaxCodeList(db);
    l.tradeClasses = tradeClassList(db);
    for (const db::Row& r : db.rows(QStringLiteral(
             "SELECT Report_Title, Report_Name FROM report WHERE Group_ID = 11 ORDER BY Report_Title"))) {
        // Checked before the push, so the list stops at exactly maxSpecialVersions entries; as the
        // rows come sorted by title, those left off are the last titles.
        if (static_cast<int>(l.specialVersions.size()) == maxSpecialVersions) break;
        l.specialVersions.push_back({rowValue::asText(r, "Report_Title"), rowValue::asText(r, "Report_Name")});
    }
    l.cigaretteSticks = files::fileExists(dataFolder, QStringLiteral("TracSumCSticks.rpt"));
    return l;
}

QString customerLabelPrefix(CustomerKey key)
{
    switch (key) {
    case CustomerKey::ChainAccount: return QStringLiteral(" CCA: ");
    case CustomerKey::PricingAccount: return QStringLiteral(" CPA: ");
    case CustomerKey::Number: break;
    }
    // Stands after the switch so that every path returns a text; the plain customer number gets
    // here through its break.
    return QStringLiteral(" Cust: ");
}

long promotionOfEntry(const QString& entry)
{
    bool ok = false;
    // The last six characters are the zero-padded number that loadTrackingLists put there, read as
    // decimal: "000042" gives 42. "All Items" leaves " Items", which doesn't parse and yields 0.
    const long n = entry.right(6).toLong(&ok);
    return ok ? n : 0;
}

bool profitsRestricted(const Settings& settings)
{
    return settings.securityOn && settings.signedOnSecurityLevel <= 0;
}

QString trackingReportFile(const QString& dataFolder, const QString& reportName, bool variants,
                           const QString& specialVersionFile)
{
    const QString folder = files::withSlash(dataFolder);
    // A chosen special version wins over everything else: it is neither looked up in the folder
    // nor swapped for a variant.
    if (!specialVersionFile.isEmpty()) return folder + specialVersionFile;
    // The last four characters are taken to be the extension, so "Sales.rpt" is looked up as
    // "Sales_NPB.rpt". The size test keeps names too short to have a stem out of the lookup.
    if (variants && reportName.size() > 4) {
        const auto variant = files::findFile(dataFolder, reportName.left(reportName.size() - 4) +
                                                             QStringLiteral("_NPB.rpt"));
        if (variant) return folder + QFileInfo(*variant).fileName();
    }
    return folder + reportName;
}

bool runTracking(report::ReportControl& control, const TrackingRunServices& services,
                 const TrackingSelection& selection, const TrackingQueries& queries)
{
    // Blanks the slots before the query runs, so that a query that stops leaves no formulas of an
    // earlier run in the control.
    for (int slot = 0; slot < 4; ++slot)
        control.setFormula(slot, QString());
    // Both vendor kinds share one query, which can tell them apart by selection.kind.
    const TrackingQuery& query = selection.kind == TrackingKind::Customer ? queries.customer
                                 : selection.kind == TrackingKind::Item   ? queries.item
                                                                          : queries.vendor;
    // Calling an empty std::function would throw, so a kind without a query is treated like one
    // that gave no result: the run ends with false.
    const std::optional<TrackingQueryResult> result = query ? query(selection) : std::nullopt;
    if (!result) return false;
    for (int slot = 0; slot < 4; ++slot)
        control.setFormula(slot, result->formulas[static_cast<std::size_t>(slot)]);
    control.setSqlQuery(result->sqlQuery, result->sqlValues);
    control.setSelectionFormula(result->recordSelect);
    control.setReportFileName(trackingReportFile(services.settings.dataFolder, result->reportName,
                                                 services.settings.trackingReportVariants,
                                                 selection.specialVersionFile));
    // Comes after the file name is set, because the notice shows the name as the control holds it,
    // with variant or special version already resolved.
    if (services.settings.reportNameDisplay)
        services.ui.message(QStringLiteral("Report Name: ") + control.reportFileName(), QStringLiteral("Print"));
    return report::runReport(control, [&services](const Error& e) {
        report::showPrintError(services.ui, e.number(), {},
                               QStringLiteral("An error occurred during printing\n\n") + e.description());
    });
}
} // namespace kx::reports
