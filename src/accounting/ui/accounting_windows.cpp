#include "accounting/ui/accounting_windows.h"

#include "accounting/ui/GL_Select.h"
#include "accounting/ui/GL_Summary.h"
#include "accounting/ui/QB_GL_Setup.h"
#include "accounting/ui/QB_SendInvoice.h"
#include "accounting/ui/QB_SelectPO.h"
#include "accounting/ui/qbBillSetFromPO.h"
#include "items/ui/InvGL.h"
#include "accounting/ui/pjrnl.h"
#include "accounting/ui/pjrnlhistory.h"
#include "receivables/statement_request.h"

namespace kx::accounting
{

using common::AfterWindow;

void registerAccountingWindows(common::WindowRegistry& registry)
{
    registry.add(QStringLiteral("mnuGLSUM"), [](QWidget* parent, Session& session) {
        GL_Summary window(session, parent);
        session.interaction().exec(window);
        return AfterWindow::Nothing;
    });
    // Enabled by start-up only where the bills database is installed.
    registry.add(QStringLiteral("mnuPostQB"), [](QWidget* parent, Session& session) {
        QB_SendInvoice window(session, parent);
        session.interaction().exec(window);
        return AfterWindow::Nothing;
    });
    registry.add(QStringLiteral("mnuQBsetup"), [](QWidget* parent, Session& session) {
        QB_GL_Setup window(session, parent);
        session.interaction().exec(window);
        return AfterWindow::Nothing;
    });
    // "Updated PO" of the purchase-order screen and the bills' compare tool of the support utilities.
    registry.add(QStringLiteral("frmPOEntry/mnuQBu"), common::showModal<QB_SelectPO>);
    registry.add(QStringLiteral("qbBillSetFromPO"), common::showModal<qbBillSetFromPO>);
    // The account picker of the item GL and adjustment-definition screens answers the chosen account.
    registry.addDialog<items::GlSelectInput, QString>(
        QStringLiteral("GL_Select"),
        [](QWidget* parent, Session& session, const items::GlSelectInput&) -> std::optional<QString> {
            GL_Select picker(session, parent);
            if (session.interaction().exec(picker) != QDialog::Accepted) return std::nullopt;
            return picker.chosen();
        });
    registry.add(QStringLiteral("AcctRec/mnuPayJournal"), [](QWidget* parent, Session& session) {
        pjrnl window(session, parent);
        session.interaction().exec(window);
        return AfterWindow::Nothing;
    });
    // The receivables screen hands over the customer it shows.
    registry.addDialog<receivables::JournalHistoryRequest, bool>(
        QStringLiteral("AcctRec/") + QLatin1String(receivables::journalHistoryEntry),
        [](QWidget* parent, Session& session, const receivables::JournalHistoryRequest& request) {
            pjrnlhistory window(session, request.customer, parent);
            session.interaction().exec(window);
            return std::optional<bool>(true);
        });
}

} // namespace kx::accounting
