#include "admin/support_utilities.h"

#include "admin/installation_secrets.h"
#include "admin/permission_list.h"
#include "common/session_report.h"
#include "db/db.h"
#include "platform/convert.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/process.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cmath>

namespace kx::admin
{

namespace
{
const QString kDeleteSelect = QStringLiteral("Delete Select");
const QString kDeleteRecord = QStringLiteral("Delete Record");
const QString kClearPo = QStringLiteral("CLEAR PO RECEIPTS");

bool passwordRight(Settings& s, const QString& typed)
{
    return secretMatches(s, Secret::SupportPassword, typed);
}
} // namespace

const std::vector<SupportTool>& supportTools()
{
    using G = SupportGate;
    static const std::vector<SupportTool> tools = {
        {"Repair Database", "repairDb.exe", G::None, "repairDb"},
        {"Compact Database", "compactDb.exe", G::None, "compactDb"},
        {"Validation Fix", "validationFix", G::Password, "jbafbhhatyRep"},
        {"Validation Fix - Inventory", "validationFixInv", G::Password, "lsxemwgxhwTrd"},
        {"DB Utilities", "dbUtil.exe", G::Password, "xzHcet_CM"},
        {"DB View", "kxdbview", G::Password, ""},
        {"DB View w/Changes", "kxdbedit", G::Password, ""},
        {"Validation Bypass", "", G::Dialog, ""},
        {"Create/Refresh Permission Elements", "Create/Refresh Permission Elements", G::None, ""},
        {"Report Name Display", "", G::Dialog, ""},
        {"Manual AR Entries", "Manual AR Entries", G::PasswordOrAccessCode, "manualAR"},
        {"Enable Support Overrides", "", G::Dialog, ""},
        {"NEW VERSION PATCH MASTER", "NEW VERSION PATCH MASTER", G::Password, "PATCH_MASTER"},
        {"Customer Sales Consolidate", "Customer Sales Consolidate", G::Password, "custConsolidate"},
        {"Rebuild YTD Sales", "Rebuild YTD Sales", G::Password, "rebuildYTD"},
        {"OTP - Conversion", "OTP - Conversion", G::Password, "OTP_Convert"},
        {"AR Verify Invoice", "AR Verify Invoice", G::Password, "AR_Verify"},
        {"DBFIX (vezED.mdb)", "DBFIX (vezED.mdb)", G::Password, "dbfix"},
        {"Rebuild Item 12W History", "Rebuild Item 12W History", G::Password, "rebuild12w"},
        {"Create Remote Order From Update Invoice", "Create Remote Order From Update Invoice", G::None,
         "createRemoteOrder"},
        {"Item Tracking / Invoice Compare", "Item Tracking / Invoice Compare", G::Password, "compareIT"},
        {"Average Costing Setup", "Average Costing Setup", G::Password, "avgCostSetup"},
        {"Clear PO Receipts Confirmation Entries", "", G::Dialog, ""},
        {"Verify / Correct Sales History Records", "", G::Dialog, "frmSalesHistory"},
        {"Modify Updated Invoice History: Route/Salesman", "", G::Dialog, "routeSet"},
        {"QB Bills - Set Compare Fields From Updated POs", "", G::Dialog, "qbBillSetFromPO"},
        {"Build Extended Invoice Costs", "Build Extended Invoice Costs", G::Password, "rebuildInvoiceCostX"},
        {"EDI 810 Invoice Template (development)", "EDI 810 Invoice Template (development)", G::Password,
         "ediTemplate1"},
        {"Data-Service File Template (development)", "Data-Service File Template (development)", G::Password,
         "EdiTemplate"},
        {"Convert Old Client Database", "Convert Old Client Database", G::Password, "convertOldClient"},
    };
    return tools;
}

const SupportTool* supportToolByKey(const QString& key)
{
    if (key.isEmpty()) return nullptr;
    for (const SupportTool& t : supportTools())
        if (t.gate != SupportGate::Dialog && key == QLatin1String(t.key)) return &t;
    return nullptr;
}

SupportGo supportGo(Session& session, const QString& selection, const QString& typedPassword)
{
    Settings& s = session.settings;
    Interaction& ui = session.interaction();
    const bool right = passwordRight(s, typedPassword);
    auto is = [&](const char* entry) { return selection == QLatin1String(entry); };
    SupportGo go;
    if (right && secretMatches(s, Secret::DeletionToolWord, selection)) {
        go.then = SupportGo::Then::ShowDeletion;
        return go;
    }
    if (right) {
        for (const char* entry :
             {"Verify / Correct Sales History Records", "Modify Updated Invoice History: Route/Salesman",
              "QB Bills - Set Compare Fields From Updated POs"})
            if (is(entry))
                for (const SupportTool& t : supportTools())
                    if (is(t.entry)) {
                        go.then = SupportGo::Then::OpenWindow;
                        go.window = QString::fromLatin1(t.window);
                        return go;
                    }
    }
    if (right && is("Clear PO Receipts Confirmation Entries")) {
        if (ui.message(QStringLiteral("OK to Clear PO Receipts Confirmation Entries ?"), kClearPo,
                       Buttons::OkCancel, Icon::Question) == Answer::Ok) {
            clearPoReceiptConfirmations(session.mainDb());
            ui.message(QStringLiteral("PO Receipts Confirmation Entries Cleared"), kClearPo);
        }
        return go;
    }
    if (is("Repair Database") || is("Compact Database")) {
        go.supportApp =
            is("Repair Database") ? QStringLiteral("repairDb.exe") : QStringLiteral("compactDb.exe");
        go.supportPW = typedPassword;
        return go;
    }
    if (right && is("Validation Bypass")) {
        s.validationBypass = true;
        ui.message(QStringLiteral("Validation has been temporarily disabled."),
                   QStringLiteral("VALIDATION BYPASS"));
        return go;
    }
    if (right && is("Enable Support Overrides")) {
        s.supportOverrides = true;
        ui.message(QStringLiteral("Support Overrides Enabled."), QStringLiteral("SUPPORT OVERRIDES"));
        return go;
    }
    if (is("Report Name Display")) {
        s.reportNameDisplay = true;
        ui.message(QStringLiteral("Report Name Display has been enabled."), QStringLiteral("REPORT DISPLAY"));
        return go;
    }
    if (selection.isEmpty()) {
        go.then = SupportGo::Then::StayOpen;
        return go;
    }
    // Every other entry, and a program name typed into the list, goes to the main menu by its key.
    go.supportApp = selection;
    for (const SupportTool& t : supportTools())
        if (is(t.entry) && t.gate != SupportGate::Dialog) go.supportApp = QString::fromLatin1(t.key);
    go.supportPW = typedPassword;
    return go;
}

std::optional<DeletionRefusal> deletionRefusal(const SupportDeletion& d)
{
    if (!d.deleteInvoice && !d.deleteReceivable)
        return DeletionRefusal{QStringLiteral("You must select at least one 'delete' choice"),
                               DeletionField::None};
    if (!value::toDate(d.invoiceDate))
        return DeletionRefusal{QStringLiteral("An invalid date was entered"), DeletionField::InvoiceDate};
    if (d.invoiceNumber.trimmed().isEmpty())
        return DeletionRefusal{QStringLiteral("You must enter an invoice number"),
                               DeletionField::InvoiceNumber};
    if (d.amount.trimmed().isEmpty())
        return DeletionRefusal{QStringLiteral("You must enter an invoice amount"), DeletionField::Amount};
    if (d.customerNumber.trimmed().isEmpty())
        return DeletionRefusal{QStringLiteral("You must enter a customer number"),
                               DeletionField::CustomerNumber};
    return std::nullopt;
}

QByteArray supportLogLine(const SupportDeletion& d, const QString& reportName, const QDateTime& when)
{
    const QString line = when.toString(QStringLiteral("MM-dd-yyyy")) + QLatin1Char('|') +
                         when.toString(QStringLiteral("HH:mm:ss")) + QStringLiteral(" | ") + reportName +
                         QStringLiteral(": Inv ") + d.invoiceNumber + QStringLiteral(" | ") + d.invoiceDate +
                         QStringLiteral(" | ") + d.amount + QStringLiteral("| Cust: ") + d.customerNumber +
                         QStringLiteral(" Select Inv/AR: ") + QLatin1Char(d.deleteInvoice ? '1' : '0') +
                         QLatin1Char('/') + QLatin1Char(d.deleteReceivable ? '1' : '0') +
                         QStringLiteral("\r\n");
    return files::toCp1252(line);
}

namespace
{
// Appends one line; a file whose last line lacks its end gets one first, so no line runs into the next.
void appendLogLine(const QString& dataFolder, const QByteArray& line)
{
    const QString path = files::findFile(dataFolder, QStringLiteral("slog.txt"))
                             .value_or(files::withSlash(dataFolder) + QStringLiteral("slog.txt"));
    files::appendBytes(files::OpenFolder(dataFolder), QFileInfo(path).fileName(), line, true);
}

double requireNumber(const QString& text)
{
    const auto n = value::toNumber(text.trimmed());
    if (!n) throw Error(err::TypeMismatch, QStringLiteral("Type mismatch"));
    return *n;
}
} // namespace

DeletionCount deleteInvoiceRecords(Session& session, const SupportDeletion& d, const QString& reportName,
                                   const QDateTime& when)
{
    const double invoice = std::round(requireNumber(d.invoiceNumber));
    const double customer = std::round(requireNumber(d.customerNumber));
    const double amount = requireNumber(d.amount);
    const QString date = value::toDate(d.invoiceDate).value_or(QDate()).toString(Qt::ISODate);
    const db::Params params{{QStringLiteral(":c"), static_cast<qlonglong>(customer)},
                            {QStringLiteral(":i"), static_cast<qlonglong>(invoice)},
                            {QStringLiteral(":d"), date},
                            {QStringLiteral(":a"), amount}};
    db::Database& main = session.mainDb();
    DeletionCount count;
    {
        db::Transaction t(main);
        if (d.deleteInvoice)
            count.invoices =
                main.execute(QStringLiteral("DELETE FROM Invoices WHERE C_Number = :c AND Invoice_Number = :i"
                                            " AND Invoice_Date = :d AND Invoice_Total = :a"),
                             params);
        if (d.deleteReceivable)
            count.receivables = main.execute(
                QStringLiteral("DELETE FROM Cust_Receivables WHERE C_Number = :c AND Invoice_Number = :i"
                               " AND AR_Date = :d AND Amount = :a"),
                params);
        t.commit();
    }
    // The log keeps what was actually deleted: nothing is written for a deletion that matched nothing
    // or failed.
    if (count.invoices + count.receivables > 0)
        appendLogLine(session.settings.dataFolder, supportLogLine(d, reportName, when));
    return count;
}

void processDeletion(Session& session, const SupportDeletion& d, const QString& reportName)
{
    Interaction& ui = session.interaction();
    if (ui.message(QStringLiteral("Are you absolutely sure ?"), kDeleteRecord, Buttons::YesNo,
                   Icon::Question) != Answer::Yes) {
        ui.message(QStringLiteral("Process was cancelled"), kDeleteRecord);
        return;
    }
    const DeletionCount n = deleteInvoiceRecords(session, d, reportName, QDateTime::currentDateTime());
    if (n.invoices + n.receivables == 0) {
        ui.message(QStringLiteral("No matching invoice or receivable was found.  Nothing was deleted."),
                   kDeleteRecord);
        return;
    }
    ui.message(QStringLiteral("Process complete\r\n\r\nInvoices deleted: %1\r\nReceivables deleted: %2")
                   .arg(n.invoices)
                   .arg(n.receivables),
               kDeleteRecord);
}

int clearPoReceiptConfirmations(db::Database& main)
{
    db::Transaction t(main);
    const int n = main.execute(QStringLiteral("DELETE FROM PO_Receipts_Confirm"));
    t.commit();
    return n;
}

void runReportByName(Session& session, const QString& name)
{
    const QString file =
        files::withSlash(session.settings.dataFolder) + name.trimmed() + QStringLiteral(".rpt");
    if (session.settings.reportNameDisplay)
        session.interaction().message(QStringLiteral("Report Name: ") + file, QStringLiteral("Print"));
    report::ReportControl control = common::reportControl(session);
    control.setReportFileName(file);
    control.run();
}

SupportDispatch supportDispatch(Settings& s, const QString& supportApp, const QString& supportPW)
{
    const bool right = passwordRight(s, supportPW);
    SupportDispatch out;
    if (supportApp.isEmpty()) return out;
    if (const SupportTool* tool = supportToolByKey(supportApp)) {
        if (tool->gate == SupportGate::Password && !right) return out;
        if (tool->gate == SupportGate::PasswordOrAccessCode && !right &&
            !secretMatches(s, Secret::ManualArAccessCode, supportPW))
            return out;
        const QString window = QString::fromLatin1(tool->window);
        if (supportApp == QLatin1String("Create/Refresh Permission Elements")) {
            out.kind = SupportDispatch::Kind::PermissionList;
        } else if (window.isEmpty()) {
            out.kind = SupportDispatch::Kind::LaunchProgram;
            out.target = supportApp;
        } else {
            out.kind = SupportDispatch::Kind::Window;
            out.target = window;
            out.backupChoice = tool->gate == SupportGate::None && right;
        }
        return out;
    }
    if (!right) return out;
    out.kind = SupportDispatch::Kind::LaunchProgram;
    out.target = supportApp;
    return out;
}

std::optional<QString> supportProgramRefusal(const QString& dataFolder, const QString& name)
{
    // Only a plain file name of the data folder: nothing that could reach another folder or mean
    // something to a shell.
    static const QString kRefused = QStringLiteral("/\\;&|<>$`'\"*?()[]{}!~#%^\n\r\t");
    const bool plain = !name.trimmed().isEmpty() && name != QLatin1String(".") &&
                       name != QLatin1String("..") &&
                       std::none_of(name.begin(), name.end(), [](QChar c) { return kRefused.contains(c); });
    if (!plain) return QStringLiteral("Invalid support program name: ") + name;
    // Anything else at the name (a link, a pipe, another account's file) is refused as it is started,
    // in words that say what it is.
    const QFileInfo there(QDir(dataFolder), name);
    if (!files::findFile(dataFolder, name) && !there.exists() && !there.isSymLink())
        return QStringLiteral("File not found: ") + name;
    return std::nullopt;
}

bool launchSupport(Session& session, const QString& name)
{
    Interaction& ui = session.interaction();
    if (ui.message(QStringLiteral("This will launch a support application.  Are you sure ?"),
                   QStringLiteral("Support Utilities"), Buttons::YesNo, Icon::Question) != Answer::Yes)
        return false;
    const QString folder = session.settings.dataFolder;
    if (const auto refusal = supportProgramRefusal(folder, name)) {
        ui.message(*refusal, QStringLiteral("Error"));
        return false;
    }
    // Started only when it is the site's own file, through its descriptor (startSiteProgram).
    try {
        startSiteProgram(files::OpenFolder(folder), name, {}, folder);
    } catch (const Error& e) {
        ui.message(QStringLiteral("The support application could not be started: %1\r\n\r\n%2")
                       .arg(name, e.description()),
                   QStringLiteral("Error"));
        return false;
    }
    return true;
}

} // namespace kx::admin
