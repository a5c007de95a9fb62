// The screen's routes from files: purchase orders from a handheld upload, receiving an upload into the
// PO on screen, and purchase orders or lines from an import file.
#include "common/handheld/handheld_files.h"
#include "common/import_checks.h"
#include "common/ui/displayWarnings.h"
#include "common/ui/handheld_windows.h"
#include "platform/interaction.h"
#include "purchasing/po_import.h"
#include "purchasing/po_wand.h"
#include "common/handheld/opticon_files.h"
#include "purchasing/ui/frmPOConfirm.h"
#include "purchasing/ui/frmPOEntry.h"
#include "purchasing/ui/processPO.h"

#include <QFile>
#include <QTableWidget>

namespace kx::purchasing
{

namespace
{
const QString kVerifyTitle = QStringLiteral("Verify / Receive PO From Wand");

// The terminal's own receive screen, by the workstation's handheld type. True when the file is to be
// read afterwards: only a file received now, or the one already there when the user asked to process
// it; a cancelled receive leaves an old upload unread.
bool receiveHandheldPO(Session& session, const common::WindowRegistry* registry, QWidget* parent,
                       const QString& metrologicUse, const QString& opticonUse)
{
    using common::WandReceiveResult;
    const Settings& s = session.settings;
    const QString type = s.workstationHandheldType.toUpper();
    // The Metrologic and Opticon screens answer whether they wrote the file now.
    const auto received = [&]<typename Input>(const char* window, const Input& input) {
        if (!registry) return WandReceiveResult::Cancelled;
        const auto dialog = registry->dialog<Input, bool>(QString::fromLatin1(window));
        if (!dialog || !dialog(parent, session, input).value_or(false)) return WandReceiveResult::Cancelled;
        return WandReceiveResult::Received;
    };
    WandReceiveResult result = WandReceiveResult::Cancelled;
    if (type.left(10) == QLatin1String("METROLOGIC"))
        result = received("receiveMetro", metrologicUse);
    else if (type.left(7) == QLatin1String("OPTICON"))
        result = received("receiveOpticon", common::OpticonReceiveInput{opticonUse});
    else
        result = common::frmWandReceive::receive(
            session, parent,
            {QStringLiteral("PO"), QStringLiteral("Receive PO Data From Wand"), s.wandComPort});
    return result != WandReceiveResult::Cancelled;
}

// The blocks of the handheld PO file; nothing, after the "Wand File Not Found" message, without one.
std::optional<std::vector<common::HandheldOrder>> readHandheldPOFile(Session& session, const QString& path,
                                                                      files::FileRead* read = nullptr)
{
    // What is no file to read (a named pipe, a device, a link out of the data folder) is not opened, and
    // the user is told why, as the order screen's handheld file is.
    const auto source = common::OpenedImport::open(path, session.settings.dataFolder);
    if (const auto& refusal = source.refusal()) throw Error(err::InvalidArgument, *refusal);
    if (!source.isOpen()) {
        session.interaction().message(QStringLiteral("The input file received from the wand was not\r"
                                                     " found or the process was cancelled.  Please\r"
                                                     "try re-transmitting your order(s) again."),
                                      QStringLiteral("Wand File Not Found"), Buttons::Ok);
        return std::nullopt;
    }
    if (read) *read = source.fileRead();
    return common::readHandheldOrders(source.readAll());
}

QString handheldPOPath(Session& session)
{
    return common::handheldFilePath(session.programFolder(),
                                    common::handheldOrderFileName(QStringLiteral("PO")));
}
} // namespace

void frmPOEntry::mnuReceive_Click()
{
    clearPOScreen();
    if (receiveHandheldPO(m_session, m_registry, this, QStringLiteral("PO"), QStringLiteral("PO")))
        processWandDataPO();
}

void frmPOEntry::processWandDataPO()
{
    m_state.dChar.clear();
    const QString path = handheldPOPath(m_session);
    files::FileRead read;
    const auto blocks = readHandheldPOFile(m_session, path, &read);
    if (!blocks) return;
    clearPOScreen();
    m_state.wandCreate = false;
    const WandVerification v =
        verifyWandPO(m_session.mainDb(), m_session.settings, *blocks, WandRoute::CreatePO);
    const auto answer = common::WandOrderInput::ask(
        m_session, this, {common::WandOrderUse::CreatePo, v.log, v.status, v.canProcess});
    const auto done = [this] {
        clearPOScreen();
        DBGrid1->show();
    };
    try {
        if (answer == common::WandOrderAnswer::Create) {
            DBGrid1->hide();
            createPOsFromWand(m_session, read, *blocks);
        }
    } catch (...) {
        done();
        throw;
    }
    done();
}

void frmPOEntry::mnuVerifyPO_Click()
{
    if (receiveHandheldPO(m_session, m_registry, this, QStringLiteral("POVERIFY"),
                          QStringLiteral("POCONFIRM")))
        receiveWandDataPO();
}

void frmPOEntry::receiveWandDataPO()
{
    Interaction& ui = m_session.interaction();
    db::Database& main = m_session.mainDb();
    m_state.dChar.clear();
    const auto blocks = readHandheldPOFile(m_session, handheldPOPath(m_session));
    if (!blocks) return;
    m_state.wandCreate = false;
    const WandVerification v = verifyWandPO(main, m_session.settings, *blocks, WandRoute::ReceiveToPO);
    if (common::WandOrderInput::ask(m_session, this,
                                    {common::WandOrderUse::ReceivePo, v.log, v.status, v.canProcess}) !=
        common::WandOrderAnswer::Create)
        return;
    const long po = m_state.currentOrder;
    const QString title = QStringLiteral("Wand Receive");
    if (hasWandCounts(main, po)) {
        if (ui.message(QStringLiteral("Existing confirmation entries were found. OK to set to zero ?"), title,
                       Buttons::YesNo, Icon::None, Answer::No) == Answer::Yes) {
            clearWandCounts(main, po);
            ui.message(QStringLiteral("Existing entries were cleared"), title, Buttons::Ok);
        } else {
            ui.message(QStringLiteral("Existing entries were NOT cleared"), title, Buttons::Ok);
        }
    }
    // The scans are counted before the lines are compared.
    QString text = countWandScans(main, m_session.settings, po, *blocks);
    text += wandExceptions(main, po);
    if (text.isEmpty()) text = QStringLiteral("No exceptions were found.\r\n");
    text += QStringLiteral("\r\n-- End of Exceptions --");
    if (!frmPOConfirm::confirm(m_session, this, text)) return;
    if (ui.message(QStringLiteral("OK to update received quantities ?\r\n\r\n"
                                  "Note: Case Count / Pack will not be updated"),
                   kVerifyTitle, Buttons::YesNo, Icon::None, Answer::No) != Answer::Yes)
        return;
    const int left = applyWandCounts(main, po);
    refreshDetail();
    QString done = QStringLiteral("Receive from Wand - Processing complete.\r\n\r\n"
                                  "Remember to 'POST' this PO if no further receipts or modifications.");
    if (left != 0)
        done += QStringLiteral("\r\n\r\nLines counted in another pack keep their received quantity: %1")
                    .arg(left);
    ui.message(done, kVerifyTitle, Buttons::Ok);
}

void frmPOEntry::mnuPO_Click()
{
    const Settings& s = m_session.settings;
    const bool brokerFile = s.poImportFormat != 0;
    if (brokerFile) clearPOScreen();
    const auto chosen = processPO::choose(m_session, this);
    if (!chosen) return;
    const QString path = s.poImportPath + *chosen;
    if (brokerFile) {
        processPOData(m_session, path,
                      [this](const QString& text) { common::displayWarnings::showModal(m_session, text); });
        return;
    }
    // The lines added before a failure stay, and the grid shows them.
    const auto shown = [this] {
        m_state.invoiceChanges = true;
        refreshDetail();
    };
    try {
        processPODataKX(m_session, m_state, path);
    } catch (...) {
        shown();
        throw;
    }
    shown();
}

} // namespace kx::purchasing
