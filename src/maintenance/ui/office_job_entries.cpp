/*
 * Registers the office jobs and support tools under the names by which menus and other windows
 * open them. Plain windows go through showModal, while the listings and the two dated jobs are
 * lambdas that work without a window of their own. A dated job first gets its cut-off date from a
 * prompt and then runs inside an error handler with its own message; without a date nothing is
 * run.
 */
#include "maintenance/ui/office_job_entries.h"

#include "common/date_prompts.h"
#include "common/ui/datePrompt.h"
#include "maintenance/office_jobs.h"
#include "maintenance/ui/db_tool_windows.h"
#include "maintenance/ui/dbview2.h"
#include "maintenance/ui/frmFieldSetImage.h"
#include "maintenance/ui/history_tool_windows.h"
#include "platform/ui/trap_errors.h"

namespace kx::maintenance
{

using common::AfterWindow;
using common::showModal;

namespace
{

// The cut-off date of a main-menu job, or nothing when the prompt was cancelled.
std::optional<QDate> cutoff(Session& session, common::CutoffMode mode)
{
    const auto answer =
        common::datePrompt::ask(session.interaction(), common::cutoffRequest(mode, QDate::currentDate()));
    // There are two ways to end up without a date: the prompt gives no answer at all, or its
    // answer is not marked as accepted. Callers see both as the same empty result.
    if (!answer || !answer->datePromptAccepted) return std::nullopt;
    return answer->purgeDate;
}

// A job's failure after its question: "An error occurred during processing.", titled with the number.
void runJob(Session& session, const std::function<void()>& job)
{
    trapErrors(session.interaction(), job, [&session](const Error& e) {
        session.interaction().message(QStringLiteral("An error occurred during processing.\r\r") + e.description(),
                                      QStringLiteral("Error: %1").arg(e.number()));
    });
}

common::WindowRegistry::Handler listing(FutureListing which)
{
    // The listing kind is captured by value because the handler is called long after this function
    // has returned.
    return [which](QWidget*, Session& session) {
        printFutureListing(session, which);
        return AfterWindow::Nothing;
    };
}

// A file tool window given whether its backup choice is open to the user.
template <typename Window> common::WindowRegistry::Dialog<bool, bool> fileToolWindow()
{
    // The result is true however the window was closed: it tells that the window was shown, not
    // that a file was processed.
    return [](QWidget* parent, Session& session, const bool& backupChoice) -> std::optional<bool> {
        Window window(session, parent, backupChoice);
        session.interaction().exec(window);
        return true;
    };
}

} // namespace

void registerOfficeJobWindows(common::WindowRegistry& registry)
{
    registry.add(QStringLiteral("rebuildYTD"), showModal<rebuildYTD>);
    registry.add(QStringLiteral("rebuild12w"), showModal<rebuild12w>);
    registry.add(QStringLiteral("rebuildInvoiceCostX"), showModal<rebuildInvoiceCostX>);
    registry.add(QStringLiteral("mnuImage"), showModal<frmFieldSetImage>);
    registry.add(QStringLiteral("mnuFutureAll"), listing(FutureListing::All));
    registry.add(QStringLiteral("mnuFutureNon"), listing(FutureListing::Pending));
    registry.add(QStringLiteral("mnuFutureImp"), listing(FutureListing::Implemented));
    registry.add(QStringLiteral("mnuFutureUpdate"), [](QWidget*, Session& session) {
        // The prompt stands outside runJob, so only errors of the update itself get the processing
        // message.
        if (const auto date = cutoff(session, common::CutoffMode::FuturePricing))
            runJob(session, [&] { futurePricingUpdate(session, *date, QDate::currentDate()); });
        return AfterWindow::Nothing;
    });
    registry.add(QStringLiteral("mnuDbView"), showModal<dbview2>);
    registry.add(QStringLiteral("mnuClearLock"), showModal<clearLocks>);
    registry.add(QStringLiteral("xzHcet_CM"), showModal<xzHcet_CM>);
    // The repair and compaction windows open with any password; the support password lets the backup
    // copy be left out.
    registry.add(QStringLiteral("compactDb"), showModal<compactDb>);
    registry.add(QStringLiteral("repairDb"), showModal<repairDb>);
    // The same names are registered again as dialogs. This route carries a bool from the caller
    // into the window's constructor, which the plain entries above have no argument for.
    registry.addDialog<bool, bool>(QStringLiteral("compactDb"), fileToolWindow<compactDb>());
    registry.addDialog<bool, bool>(QStringLiteral("repairDb"), fileToolWindow<repairDb>());
    registry.add(QStringLiteral("mnutprint"), [](QWidget*, Session& session) {
        // The archive is checked before the date is asked for, so the user is not prompted for a
        // purge that cannot go ahead.
        if (!purgeArchivePresent(session)) return AfterWindow::Nothing;
        if (const auto date = cutoff(session, common::CutoffMode::ClearReceivablesAll))
            runJob(session, [&] { purgeAppliedReceivables(session, *date); });
        return AfterWindow::Nothing;
    });
}

} // namespace kx::maintenance
