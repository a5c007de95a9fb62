#pragma once

#include "data/catalogue.h"
#include "db/db.h"
#include "platform/interaction.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace kx::common
{
class ExchangeLines;
}

namespace kx::posting
{

// ---- The route sales file (".RMU"): one record per line, every value closed by "~".

enum class RouteRecordKind {
    InvoiceColumns, // DEF:INVOICE
    DetailColumns,  // DEF:DETAIL
    NewCustomer,    // NEWCUST
    Invoice,        // INVOICE
    ArInvoice,      // AR-I
    ArPayment,      // AR-C
    Detail,         // DETAIL
    Route,          // ROUTE:
    EndMark,        // **END PROCESS**
    None,
};
// By the beginning of the line, exactly as written (a lower-case tag is no record).
RouteRecordKind routeRecordKind(const QString& line);

constexpr int routeValueCount = 151;

// The record's values from 0, the tags INVOICE, AR-I, AR-C and DETAIL left out wherever they stand;
// text after the last "~" is not read. Always routeValueCount entries. Nothing when the line holds
// more values than that.
std::optional<QStringList> parseValues(const QString& line);
// A definition line's names, its own tag (DEF:INVOICE or DEF:DETAIL) left out.
std::optional<QStringList> loadRouteFieldNames(const QString& line, const QString& tag);

// The column lists stay in force until the next definition line, from one file to the next.
struct RouteColumnLists {
    QStringList invoiceFieldNames = QStringList(routeValueCount, QString());
    QStringList detailFieldNames = QStringList(routeValueCount, QString());
};

struct RouteRecord {
    int line = 0; // from 1
    RouteRecordKind kind = RouteRecordKind::None;
    QStringList values;
    QStringList invoiceColumns; // the invoice column list in force, for an INVOICE record
};
struct RouteSalesContent {
    std::vector<RouteRecord> records; // those that post something
    bool endMarkSeen = false;
    int invoiceRecords = 0;
    int receivableRecords = 0; // AR-I and AR-C
    int strayLine = 0;         // from 1: a line that is no record (nor blank), which refuses the file
};
// Cuts the file's lines into records, carrying the column lists. A line that is no record (nor blank)
// refuses the file: only strayLine is given then, and the column lists stay as they were. Otherwise
// 3000 naming the line when a line holds more than routeValueCount values, the column lists carried
// up to it.
RouteSalesContent readRouteSales(const common::ExchangeLines& lines, RouteColumnLists& columns);

// "ROUTE7_20240305140709.RMU": the name less its last four characters, the clock, ".RMU".
QString routeBackupName(const QString& fileName, const QDateTime& at);

// Route_Sales_Files: each posted file's name and checksum, so the same file never posts twice.
void registerRouteSalesData(data::Catalogue& c);

// ---- The import run

struct RouteImportSetup {
    QString dataFolder;   // ends with "/"
    QString remoteFolder; // ends with "/"
    QString archivePath;  // the receivable archive, which keeps the payment rows
    int otpTaxModel = 0;
    QDateTime now;
};

struct RouteImportOutcome {
    enum class Status { Posted, Incomplete, AlreadyPosted, InUse, Stopped };
    Status status = Status::Stopped;
    int invoicesPosted = 0;
    int paymentsPosted = 0;
    // What the window shows once the run is over (the database is let go by then).
    QString message;
    QString title;
};

// Imports one file of the remote folder: keeps its backup copy, claims it with a file lock, reads it
// whole and posts it in one transaction only when it holds the end mark, recording its name and
// checksum; the file is deleted once that has committed. Numbers are taken from the counters before
// the transaction, so their Retry prompt never holds the database. A posting failure rolls everything
// back and throws, naming the line. progress(done, total) is called per record posted. A file holding a
// NUL or a line that is no record, or one without any record to post, is refused whole and kept.
RouteImportOutcome importRouteSales(db::Database& db, Interaction& ui, const RouteImportSetup& setup,
                                    const QString& fileName, RouteColumnLists& columns,
                                    const std::function<void(int, int)>& progress = {});

// "File processing complete", the totals.
QString routeImportCompleteMessage(int invoices, int payments);

} // namespace kx::posting
