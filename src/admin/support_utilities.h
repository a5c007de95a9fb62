#pragma once

#include "session/session.h"

#include <QDate>
#include <QDateTime>
#include <optional>
#include <vector>

namespace kx::admin
{

// What a support tool needs before the main menu opens it.
enum class SupportGate {
    None,                 // opens whatever was typed
    Password,             // only with the support password
    PasswordOrAccessCode, // with the support password or the manual receivable access code
    Dialog,               // carried out inside the support window itself
};

// One entry of the support window's list and the key it hands the main menu. The main menu's
// dispatcher reads the same table, so the two never disagree about a key.
struct SupportTool {
    const char* entry; // the list text
    const char* key;   // what the main menu receives; the list text where the two are equal
    SupportGate gate;
    const char* window; // the window the main menu opens for the key; empty for a support program
};
const std::vector<SupportTool>& supportTools();
// The tool whose key is `key` (compared exactly), or nothing: then the key names a support program.
const SupportTool* supportToolByKey(const QString& key);

// The two database-viewer programs started from the data folder.
inline QString dbViewProgram()
{
    return QStringLiteral("kxdbview");
}
inline QString dbViewChangesProgram()
{
    return QStringLiteral("kxdbedit");
}

// What "GO" leaves behind.
struct SupportGo {
    enum class Then { StayOpen, Close, ShowDeletion, OpenWindow };
    Then then = Then::Close;
    QString window;     // with OpenWindow: the tool window shown before the support window closes
    QString supportApp; // handed to the main menu ("" when nothing is)
    QString supportPW;
};
// "GO": sets the session switches and clears the PO receipt confirmations itself (with their
// questions and messages); everything else is handed over.
SupportGo supportGo(Session& session, const QString& selection, const QString& typedPassword);

// The deletion frame's boxes, as typed.
struct SupportDeletion {
    QString invoiceNumber;
    QString invoiceDate;
    QString amount;
    QString customerNumber;
    bool deleteInvoice = false;
    bool deleteReceivable = false;
};
enum class DeletionField { None, InvoiceNumber, InvoiceDate, Amount, CustomerNumber };
struct DeletionRefusal {
    QString text; // titled "Delete Select"
    DeletionField field;
};
std::optional<DeletionRefusal> deletionRefusal(const SupportDeletion& d);

struct DeletionCount {
    int invoices = 0;
    int receivables = 0;
};
// Deletes the matching invoice and receivable rows in one transaction, then appends the line of
// what was deleted to slog.txt. 13 for a number box that holds no number.
DeletionCount deleteInvoiceRecords(Session& session, const SupportDeletion& d, const QString& reportName,
                                   const QDateTime& when);
// The slog.txt line, CR LF included.
QByteArray supportLogLine(const SupportDeletion& d, const QString& reportName, const QDateTime& when);
// "Process" after the checks: asks, deletes, and says how many rows went.
void processDeletion(Session& session, const SupportDeletion& d, const QString& reportName);

// Every row of PO_Receipts_Confirm.
int clearPoReceiptConfirmations(db::Database& main);

// "Run Report": the data folder's report of that name (without ".rpt").
void runReportByName(Session& session, const QString& name);

// The main menu's side: which tool a key and password open.
struct SupportDispatch {
    enum class Kind { Nothing, Window, PermissionList, LaunchProgram };
    Kind kind = Kind::Nothing;
    QString target;            // the window name, or the program's file name
    bool backupChoice = false; // repair and compaction: the backup choice is enabled
};
SupportDispatch supportDispatch(Settings& s, const QString& supportApp, const QString& supportPW);

// Why a support program name is refused: a path, a shell character, or nothing of that name in the
// data folder. Nothing when it may be tried; what is at the name is judged as it is started.
std::optional<QString> supportProgramRefusal(const QString& dataFolder, const QString& name);
// Asks, then starts the program from the data folder without waiting for it. True when it started
// (the main window then closes); a refusal or a failed start is shown titled "Error".
bool launchSupport(Session& session, const QString& name);

} // namespace kx::admin
