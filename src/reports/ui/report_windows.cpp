/*
 * Connects the names by which report windows and lookups are opened to the code that builds them.
 * registerReportWindows stores a handler per name in the registry; a handler builds its dialog,
 * runs it modally and hands back a typed answer, or nothing. The customer, vendor and item lookups
 * share pick(), which runs a TrackingLookup over a LookupSource, and whole(), which turns a field
 * of the chosen row into a number.
 */
#include "reports/ui/report_windows.h"

#include "common/lookup_requests.h"
#include "common/ui/window_registry.h"
#include "platform/interaction.h"
#include "reports/ui/ItemTracking.h"
#include "reports/ui/compareIT.h"
#include "reports/ui/customReports.h"
#include "reports/ui/frmInvReports.h"
#include "reports/ui/trackSave.h"
#include "reports/ui/frmSelect_MULTIPLE.h"
#include "reports/ui/tracking_lookups.h"
#include "common/text.h"
#include "session/session.h"

namespace kx::reports
{

namespace
{

// The chosen row of a lookup, nothing when it was cancelled or had no rows.
std::optional<db::Row> pick(QWidget* parent, Session& session, const LookupSource& source, qint64 startAt = 0)
{
    TrackingLookup lookup(session, source, startAt, parent);
    // The result code has to be tested before the row is read: after a cancel the cursor still
    // stands on a row, so current() alone would answer one.
    if (session.interaction().exec(lookup) != QDialog::Accepted) return std::nullopt;
    return lookup.current();
}

// Reads through double, so a fraction is cut toward zero (12.9 gives 12) and a null field gives 0.
// The value must fit in 32 bits, as the cast does not check it.
std::int32_t whole(const db::Row& row, const QString& field)
{
    return static_cast<std::int32_t>(row.value(field).toDouble());
}

} // namespace

void registerReportWindows(common::WindowRegistry& registry)
{
    // The handler keeps a reference to the registry and passes its address on to the window, so
    // the registry has to outlive both.
    registry.add(QStringLiteral("mnuTrack"), [&registry](QWidget* parent, Session& session) {
        ItemTracking window(session, &registry, parent);
        session.interaction().exec(window);
        return common::AfterWindow::Nothing;
    });
    registry.addDialog<common::CustomerNumberLookup, std::int32_t>(
        QStringLiteral("IT_Clookup"),
        [](QWidget* parent, Session& session, const common::CustomerNumberLookup&) -> std::optional<std::int32_t> {
            const auto row = pick(parent, session, customerLookupSource());
            if (!row) return std::nullopt;
            return whole(*row, QStringLiteral("C_Number"));
        });
    registry.addDialog<common::VendorNumberLookup, std::int32_t>(
        QStringLiteral("IT_Vlookup"),
        [](QWidget* parent, Session& session, const common::VendorNumberLookup&) -> std::optional<std::int32_t> {
            const auto row = pick(parent, session, vendorLookupSource());
            if (!row) return std::nullopt;
            return whole(*row, QStringLiteral("Primary_Vendor"));
        });
    registry.addDialog<common::ItemSortLookup, common::ItemLookupAnswer>(
        QStringLiteral("IT_Ilookup"),
        [](QWidget* parent, Session& session,
           const common::ItemSortLookup& request) -> std::optional<common::ItemLookupAnswer> {
            // startAt is compared with Item_Number in both modes, because itemLookupSource names
            // that field as the key even when the list is ordered by Sequence.
            const auto row = pick(parent, session, itemLookupSource(request.itemNumber), request.startAt);
            if (!row) return std::nullopt;
            common::ItemLookupAnswer answer;
            // For item 1200 with sort number 35, itemNumber is 1200 either way, while key is 1200
            // for an item number request and 35 for a sort number request.
            answer.itemNumber = whole(*row, QStringLiteral("Item_Number"));
            // An item without a sort number answers 0, the lowest there is.
            answer.key = request.itemNumber ? answer.itemNumber : whole(*row, QStringLiteral("Sequence"));
            answer.description = common::blankIfEmpty(row->value(QStringLiteral("Description"))).toString();
            return answer;
        });
    registry.addDialog<common::MultipleSelectionRequest, common::CodeSet>(
        QString::fromLatin1(common::multipleSelectionWindow), selectMultiple);
    registry.addDialog<SavedSettingsRequest, LoadedSelection>(QString::fromLatin1(savedSettingsWindow),
                                                              savedSettings);
    registry.add(QStringLiteral("compareIT"), common::showModal<compareIT>);
    // These names share one handler body; the name is used up at registration, so the window
    // cannot tell which of them opened it.
    for (const char* name : {"frmInvReports", "mnuReportsInventory", "InvMaint/mnuReports"})
        registry.add(QString::fromLatin1(name), [&registry](QWidget* parent, Session& session) {
            frmInvReports window(session, parent, &registry);
            session.interaction().exec(window);
            return common::AfterWindow::Nothing;
        });
    for (const char* name : {"customReports", "mnuCDef"})
        registry.add(QString::fromLatin1(name), common::showModal<customReports>);
    for (const char* name : {"buyersGuideReports", "mnuBuyersDef"})
        registry.add(QString::fromLatin1(name), common::showModal<buyersGuideReports>);
}

} // namespace kx::reports
