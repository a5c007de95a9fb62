// The screen's recall of a PO on file: the choice, then the screen set up for the PO as its status
// and type allow.

#include "purchasing/po_posting.h"
#include "purchasing/po_vendor_files.h"
#include "purchasing/ui/frmPOEntry.h"
#include "purchasing/ui/ftpFormSend.h"

#include "common/session_report.h"
#include "common/sound_player.h"
#include "common/ui/MyInputBox.h"
#include "db/row_values.h"
#include "items/quick_add.h"
#include "platform/convert.h"
#include "platform/format.h"
#include "platform/ui/named.h"
#include "platform/ui/trap_errors.h"
#include "purchasing/new_po.h"
#include "purchasing/po_lines.h"
#include "purchasing/po_receive.h"
#include "purchasing/ui/POChangeLine.h"
#include "purchasing/ui/POLookup.h"
#include "purchasing/ui/POLookupItem.h"
#include "purchasing/ui/PORecall.h"
#include "purchasing/ui/frmPOQtyConfirm.h"
#include "purchasing/ui/poInfo.h"
#include "purchasing/ui/upcVerifyOrders.h"
#include "vendors/ui/vendInfo.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace kx::purchasing
{

void frmPOEntry::mnuRecall_Click()
{
    // The screen is cleared before the dialog opens, so backing out of the choice leaves a cleared
    // screen, not the PO that was on it.
    clearPOScreen();
    PORecall dialog(m_session, std::nullopt, this);
    if (const auto choice = dialog.choose()) recallOrderSetup(*choice);
}

// Returns true once the screen is set up for the chosen PO, false when its vendor is missing or
// the load failed. The namespace function of the same name works on m_state; this method then
// turns that state into labels, menu entries and column locks.
bool frmPOEntry::recallOrderSetup(const RecallChoice& choice)
{
    m_state.PO_CONFIRMATION_ZERO = choice.zero;
    m_state.PO_CONFIRMATION_IGNORE_BOX = choice.ignoreBox;
    m_state.PO_CONFIRMATION_IGNORE_CASE = choice.ignoreCase;
    m_state.PO_CONFIRMATION_IGNORE_PACK = choice.ignorePack;
    // The namespace has to be spelled out, because inside the class the bare name finds this
    // method first.
    const RecallOutcome outcome = purchasing::recallOrderSetup(m_session, m_state, choice.po, choice.vendor);
    if (outcome == RecallOutcome::VendorMissing) {
        vendorNotFound(choice.vendor);
        return false;
    }
    if (outcome == RecallOutcome::Failed) {
        QApplication::beep();
        // The status is carried across the clearing by hand and noEdit is set after it, so nothing
        // clearPOScreen does can undo either.
        const int status = m_state.POstatus;
        clearPOScreen();
        m_state.POstatus = status;
        m_state.noEdit = true;
        return false;
    }
    const Settings& s = m_session.settings;
    const auto h = showVendorAndDate();
    Label1[1]->setText(backorderedText(h ? h->Orig_PO_Number : 0));
    Label1[1]->setVisible(h && h->Orig_PO_Number != 0);
    const bool entered = m_state.POstatus == poEntered;
    if (entered || m_state.POstatus == poReleased) {
        enable(QStringLiteral("mnuSubT"), true);
        showStatus(!entered);
        // Entered and released POs get opposite sets: a released one can be received and posted
        // but not released again, an entered one only the reverse. With any other status this
        // whole block is skipped and these entries stay as they were.
        for (const char* name : {"mnuRecv", "mnuRecvZ", "mnuVerifyPO", "mnuPost", "mnuRec", "mnuVerifyUPC"})
            enable(QString::fromLatin1(name), !entered);
        for (const char* name : {"mnuRelease", "mnuPOW"})
            enable(QString::fromLatin1(name), entered);
        for (const char* name : {"mnuDelete", "mnuDeleteLine", "mnuPOinfo"})
            enable(QString::fromLatin1(name), true);
        findChild<QMenu*>(QStringLiteral("mnuTools"))->menuAction()->setEnabled(true);
    }
    for (const char* name : {"mnuPick", "mnuQBc", "mnuVendSet", "Command4", "mnuChangeLine", "mnuDirect",
                             "Command6", "mnuCustInfo", "mnuQuick"})
        enable(QString::fromLatin1(name), true);
    // Has to follow the loop above, which turns mnuQBc on with the rest; this call has the last
    // word.
    enable(QStringLiteral("mnuQBc"), billsDatabaseThere(m_session.settings));
    // The restock entries are only switched on here, never off, so for other POs they keep the
    // state they had before the recall.
    if (m_state.strTransferPO == QLatin1String("TRANSFER")) {
        enable(QStringLiteral("mnuRestock"), true);
        enable(QStringLiteral("mnuRestockList"), true);
    }
    if (s.poImportFormat == 0) enable(QStringLiteral("mnuPO"), true);
    enable(QStringLiteral("mnuFTP"), s.vendorFtpSettings);
    // Each recall starts again with the first sort choice checked.
    for (int k = 0; k < 3; ++k)
        entry(QString::fromLatin1(sortChoices[k]))->setChecked(k == 0);
    if (entered)
        columnLockNew();
    else if (m_state.POstatus == poReleased)
        columnLockReleased();
    else
        refreshDetail();
    Label1[6]->setText(poTypeText(m_state.currentPOType));
    Label1[6]->show();
    openInputArea();
    return true;
}

} // namespace kx::purchasing
