#include "orderimport/remote_import.h"

#include "common/handheld/handheld_files.h"
#include "common/import_checks.h"
#include "db/row_refusal.h"
#include "orderimport/import_file_marks.h"
#include "orderimport/remote_order_file.h"
#include "orders/item_entry.h"
#include "orders/order_screen_config.h"
#include "platform/convert.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/interaction.h"
#include "session/settings.h"

#include <QDir>
#include <QFile>
#include <optional>
#include <unistd.h>
#include <QFileInfo>
#include <map>

namespace kx::orderimport
{

using namespace kx::orders;

namespace
{
const QString kRemoteOrders = QStringLiteral("Remote Orders");
const QString kProcessing = QStringLiteral("Remote Order Processing");

QByteArray fileBytes(const common::OpenedImport& source)
{
    if (!source.isOpen())
        throw Error(source.missing() ? err::FileNotFoundBasic : err::PathFileAccess,
                    QStringLiteral("File not found: ") + source.path());
    return source.readAll();
}

void tellRefused(Interaction& ui, const QString& refusal)
{
    ui.message(refusal, kRemoteOrders, Buttons::Ok, Icon::Exclamation);
}

std::optional<QString> freeBadName(const QString& path)
{
    const QString base = path.left(path.size() - 4);
    QStringList endings{QStringLiteral(".xxx")};
    for (int n = 1; n <= 99; ++n)
        endings << (n < 10 ? QStringLiteral(".xx%1") : QStringLiteral(".x%1")).arg(n);
    for (const QString& ending : endings)
        if (!QFile::exists(base + ending)) return base + ending;
    return std::nullopt;
}

void tellRenamed(Interaction& ui, const QString& path, const QString& renamed)
{
    ui.message(QStringLiteral("Errors were encountered processing file.\r\n\r\nFile: ") + path +
                   QStringLiteral("\r\nhas been renamed: ") + renamed,
               kRemoteOrders, Buttons::Ok);
}

// A bad file leaves the import under its new name; when even that fails the file is still bad for
// this run and the operator is told why. True when the file has left its name. Only the file read
// (`read`) leaves it: what was put at its name or on its folder's way since stays. The file lies in the
// remote folder, reached from the data folder as its reads are.
bool setAside(Interaction& ui, const files::FileRead& read, const QString& path, const QString& dataFolder,
              const QStringList& keptLines = {}, bool whole = true)
{
    try {
        QString renamed;
        if (whole) {
            renamed = renameBadRemoteFile(read, path);
        } else {
            const auto name = freeBadName(path);
            if (!name) throw Error(err::PathFileAccess, QStringLiteral("No free name for ") + path);
            files::writeLines(*name, keptLines, files::Access::Default, dataFolder);
            const files::RemovalOfRead removal = files::removeFileRead(read);
            if (removal == files::RemovalOfRead::Other)
                throw Error(err::PathFileAccess, files::notTheFileReadText(path, QStringLiteral("removed")));
            if (removal != files::RemovalOfRead::Removed)
                throw Error(err::PathFileAccess, QStringLiteral("Path/File access error: ") + path);
            renamed = *name;
        }
        tellRenamed(ui, path, renamed);
        return true;
    } catch (const Error& e) {
        ui.message(QStringLiteral("Errors were encountered processing file.\r\n\r\nFile: ") + path +
                       QStringLiteral("\r\ncould not be renamed: ") + e.description(),
                   kRemoteOrders, Buttons::Ok, Icon::Exclamation);
        return false;
    }
}

bool customerExists(db::Database& db, std::int32_t number)
{
    return db.first(QStringLiteral("SELECT C_Number FROM Customer WHERE C_Number = :c"),
                    {{QStringLiteral(":c"), number}})
        .has_value();
}

// The customer a header line names, read as the check pass reads it: up to the first "~".
std::optional<std::int32_t> headerCustomer(const QString& line)
{
    RemoteHeader h;
    h.customer = line.mid(1, line.indexOf(u'~') < 0 ? -1 : line.indexOf(u'~') - 1);
    return h.customerNumber();
}

// processCustomersValidate: true when the file may be imported.
bool validateRemoteFile(db::Database& db, Interaction& ui, const common::OpenedImport& source,
                        const QString& dataFolder, bool remoteEOFverify, RemoteImportRun& run)
{
    const QString& path = source.path();
    bool bad = !remoteFileName(QFileInfo(path).fileName()).has_value();
    bool OK_RemoteEOF = false;
    bool seenHeader = false;
    try {
        const common::ExchangeLines lines(fileBytes(source));
        if (const auto nul = importNulRefusal(path, lines.bytes())) {
            tellRefused(ui, *nul);
            bad = true;
        }
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const QString line = lines[i];
            switch (remoteLineKind(line)) {
            case RemoteLineKind::End:
                OK_RemoteEOF = true;
                break;
            case RemoteLineKind::Header: {
                seenHeader = true;
                const auto customer = headerCustomer(line);
                if (!customer || !customerExists(db, *customer)) {
                    ui.message(QStringLiteral("CUSTOMER ERROR: Customer ") + line.mid(1).section(u'~', 0, 0) +
                                   QStringLiteral(" not found. Data cannot be processed for this customer."),
                               QStringLiteral("Wand/Remote Order Error"), Buttons::Ok);
                    ++run.Remote_BadCustCount;
                }
                break;
            }
            case RemoteLineKind::Detail:
                // A line of no order: nothing could take it.
                if (!seenHeader) bad = true;
                break;
            case RemoteLineKind::Blank:
                break;
            }
        }
    } catch (const Error&) {
        bad = true;
    }
    if (!bad && remoteEOFverify && !OK_RemoteEOF &&
        ui.message(QStringLiteral("File ") + path +
                       QStringLiteral(" appears to be incomplete (No EOF).\r\n\r\nProcess file anyway (data may be "
                                      "incomplete) ?"),
                   kRemoteOrders, Buttons::YesNo, Icon::Question) != Answer::Yes)
        bad = true;
    if (bad) {
        ++run.Remote_BadFileCount;
        setAside(ui, source.fileRead(), path, dataFolder);
    } else if (!seenHeader) {
        // Nothing to make; the file goes with the purge like any other.
        tellRefused(ui, importEmptyRefusal(path));
    }
    return !bad;
}

// The rejected-orders file of the run, opened on its first line.
class RejectedOrders
{
public:
    RejectedOrders(QString folder, QDateTime now) : m_folder(std::move(folder)), m_now(std::move(now)) {}
    void add(const QString& line)
    {
        if (!m_file.isOpen()) open();
        const QByteArray bytes = files::toCp1252(line) + "\r\n";
        if (m_file.write(bytes) != bytes.size())
            throw Error(err::PathFileAccess, QStringLiteral("Path/File access error: ") + m_file.fileName());
    }
    QString close()
    {
        if (!m_file.isOpen()) return {};
        m_file.close();
        return m_file.fileName();
    }

private:
    void open()
    {
        for (QDateTime at = m_now;; at = at.addSecs(1)) {
            m_file.setFileName(files::withSlash(m_folder) + at.toString(QStringLiteral("yyyyMMdd_hhmmss")) +
                               QStringLiteral(".BAD"));
            if (m_file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return;
            if (!m_file.exists())
                throw Error(err::PathFileAccess, QStringLiteral("Path/File access error: ") + m_file.fileName());
        }
    }
    QString m_folder;
    QDateTime m_now;
    QFile m_file;
};

struct FileContext {
    std::int32_t nSalesman = 0;
    bool cFlag = true;
    QString dataFolder; // the folder the remote folder is reached from
};

// One order of a file: its header line and the lines up to the next header.
struct FileOrder {
    qsizetype first = 0;
    qsizetype end = 0;
};

std::vector<FileOrder> fileOrders(const common::ExchangeLines& lines)
{
    std::vector<FileOrder> orders;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (remoteLineKind(lines[i]) != RemoteLineKind::Header) continue;
        if (!orders.empty()) orders.back().end = i;
        orders.push_back({i, lines.size()});
    }
    return orders;
}

// The orders of one file, each in its own transaction with its mark; those marked in by an earlier run
// are skipped. At an order refused the file is set aside with the lines from the failing order's header
// on; the orders before it stay made. A failure that is no order's own goes on up, the file left as it
// is. An order another workstation made meanwhile stops the file here, told and left in place for that
// workstation. True when every order is in (or rejected).
bool createFileOrders(db::Database& db, Interaction& ui, const OrderScreenConfig& config,
                      ImportTarget& target, const QString& path, const files::FileRead& read,
                      const common::ExchangeLines& lines, ImportFileMarks& marks, const FileContext& file, RejectedOrders& rejected,
                      RemoteImportRun& run)
{
    SaleItems items(db);
    const std::vector<FileOrder> orders = fileOrders(lines);
    for (std::size_t n = 0; n < orders.size(); ++n) {
        const FileOrder& o = orders[n];
        const auto place = static_cast<std::int32_t>(n);
        if (marks.isIn(place)) continue;
        // The marks stay with the file that leaves, should it come again; the part kept under the new
        // name is a file of its own, whose orders are all still to make.
        const auto failed = [&] {
            setAside(ui, read, path, file.dataFolder, lines.mid(o.first), n == 0);
            return false;
        };
        const QString headerLine = lines[o.first];
        const auto header = remoteHeader(headerLine);
        if (!header) {
            tellRefused(ui, QStringLiteral("File %1, line %2: a header line needs two \"~\".")
                                .arg(path)
                                .arg(o.first + 1));
            return failed();
        }
        const auto customer = header->customerNumber();
        if (!customer || !customerExists(db, *customer)) {
            for (qsizetype i = o.first; i < o.end; ++i)
                if (const QString line = lines[i]; remoteLineKind(line) != RemoteLineKind::End)
                    rejected.add(line);
            continue;
        }
        std::vector<RemoteDetail> details;
        for (qsizetype i = o.first + 1; i < o.end; ++i) {
            const QString line = lines[i];
            if (remoteLineKind(line) != RemoteLineKind::Detail) continue;
            const RemoteDetailRead read = remoteDetail(line, path, static_cast<int>(i + 1));
            if (!read.detail) {
                tellRefused(ui, read.problem);
                return failed();
            }
            details.push_back(*read.detail);
        }
        ImportedOrder in;
        in.laptopOrder = true;
        in.nSalesman = file.nSalesman;
        in.remote_use_sman = config.remote_use_sman;
        in.tMessage = header->orderMessage();
        in.tReference = header->reference();
        const auto number = target.nextOrderNumber();
        if (!number) return failed();
        std::vector<ImportedLine> made;
        const QString notFoundTitle = QStringLiteral("Order: %1  Customer: %2").arg(*number).arg(*customer);
        // The order's items read together, each as its own look-up finds it.
        std::vector<std::int64_t> numbers;
        numbers.reserve(details.size());
        for (const RemoteDetail& d : details)
            numbers.push_back(d.item);
        const std::map<std::int64_t, db::Row> found = items.byNumbers(numbers);
        for (const RemoteDetail& d : details) {
            const auto item = found.find(d.item);
            if (item == found.end()) {
                ui.message(QStringLiteral("Item number: ") + d.itemText + QStringLiteral(" not found."), notFoundTitle, Buttons::Ok,
                           Icon::Exclamation);
                continue;
            }
            ImportedLine line{item->second, d.quantity.toDouble(), {}};
            LineInputs& li = line.inputs;
            li.remoteCreate = true;
            li.cFlag = file.cFlag;
            li.dChar = d.dChar;
            li.dChar2 = config.remote_hostOnlyTaxable ? QString() : d.dChar2;
            li.remote_wsPrice = d.remote_wsPrice;
            li.remoteOverrideCode = d.remoteOverrideCode;
            li.remotePack = d.remotePack;
            li.remoteSize = d.remoteSize;
            li.remoteDesc = d.remoteDesc;
            made.push_back(std::move(line));
        }
        try {
            if (!makeImportedOrder(db, target, *number, *customer, in, made, {&marks, place}))
                return failed();
        } catch (const Error& e) {
            // Another workstation importing the file made this order since it was looked up: the file
            // is good and goes on there, so nothing of it is set aside here.
            if (e.number() == err::DuplicateKey && marks.madeMeanwhile(place)) {
                marks.tellElsewhere(ui, path, kRemoteOrders);
                return false;
            }
            // A failure that is no fault of the file (a statement stopped, the session lost, a full
            // disk) ends the run as it is: the orders made stay, marked, the file stays where it is,
            // and a later run skips them.
            if (!db::isRowRefusal(e)) throw;
            return failed();
        }
        ++run.tOrders;
    }
    return true;
}

// processCustomers: the orders of one file, the skipped ones told. The file when all its orders are
// in, so that it may go.
std::optional<ImportFile> createFromRemoteFile(db::Database& db, Interaction& ui,
                                               const OrderScreenConfig& config, ImportTarget& target,
                                               const QString& path, const QString& dataFolder,
                                               const FileContext& file, RejectedOrders& rejected,
                                               RemoteImportRun& run)
{
    // Opened anew since its check: what took its name meanwhile is refused as the check refuses it.
    const auto source = common::OpenedImport::open(path, dataFolder);
    if (const auto& refusal = source.refusal()) {
        tellRefused(ui, *refusal);
        return std::nullopt;
    }
    QByteArray bytes;
    try {
        bytes = fileBytes(source);
    } catch (const Error&) {
        setAside(ui, source.fileRead(), path, dataFolder);
        return std::nullopt;
    }
    ImportFileMarks marks(db, importFile(path, bytes));
    if (!marks.mayImport(ui, path, kRemoteOrders)) return std::nullopt;
    const bool allIn = createFileOrders(db, ui, config, target, path, source.fileRead(),
                                        common::ExchangeLines(std::move(bytes)),
                                        marks, file, rejected, run);
    marks.tellSkipped(ui, path, kRemoteOrders);
    if (!allIn) return std::nullopt;
    return marks.file();
}
} // namespace

QString renameBadRemoteFile(const files::FileRead& read, const QString& path)
{
    const auto name = freeBadName(path);
    if (!name) throw Error(err::PathFileAccess, QStringLiteral("Path/File access error: ") + path);
    files::renameFileRead(read, QFileInfo(*name).fileName());
    return *name;
}

void copyRemoteFile(Interaction& ui, const QString& remoteFolder, const QString& name)
{
    // The debug folder is walked from the remote folder: one linked out of it is not written into.
    std::optional<files::OpenFolder> debug;
    try {
        debug.emplace(files::OpenFolder(remoteFolder).inner(QStringLiteral("remoteDebug")));
    } catch (const Error&) {
    }
    if (!debug) {
        ui.message(QStringLiteral("Copy process failed: Destination path not found."),
                   QStringLiteral("Error: %1").arg(err::PathNotFound), Buttons::Ok);
        return;
    }
    files::removeName(debug->fd(), name);
    // Opened as an import is, so that what took the file's name since it was read never holds the copy.
    const auto source = common::OpenedImport::openAnywhere(files::withSlash(remoteFolder) + name);
    bool copied = false;
    try {
        copied = source.isOpen() && files::linkNewFile(*debug, name, source.readAll(), debug->newFileMode());
    } catch (const Error&) {
    }
    if (!copied)
        ui.message(QStringLiteral("File Copy process failed: The file is probably in use by another user or path "
                                  "does not exist. "),
                   QStringLiteral("Error: %1").arg(err::PermissionDenied), Buttons::Ok);
}

bool remoteFolderOpenToAll(const QString& remoteFolder)
{
    return QFileInfo(remoteFolder).permissions().testFlag(QFileDevice::WriteOther);
}

RemoteImportRun processRemoteData(db::Database& db, Interaction& ui, const Settings& s,
                                  const OrderScreenConfig& config, ImportTarget& target,
                                  const QStringList& files, bool remoteEOFverify, const QDateTime& now)
{
    RemoteImportRun run;
    const QString folder = files::withSlash(s.remoteFolder);
    QStringList passed;
    // The progress frame: the file being checked, then the file being read.
    struct ProgressDone {
        Interaction& ui;
        ~ProgressDone() { ui.progressDone(); }
    } progressDone{ui};
    for (qsizetype i = 0; i < files.size(); ++i) {
        ui.progress(QStringLiteral("Verifying Remote File: ") + files[i], i, files.size());
        // A link leading out of the data folder is passed over as it is: it is no order anybody sent.
        const auto source = common::OpenedImport::open(folder + files[i], s.dataFolder);
        if (const auto& refusal = source.refusal()) {
            tellRefused(ui, *refusal);
            continue;
        }
        if (validateRemoteFile(db, ui, source, s.dataFolder, remoteEOFverify, run)) passed << files[i];
    }

    if (run.Remote_BadFileCount > 0) {
        ui.message(QStringLiteral("WARNING: %1").arg(run.Remote_BadFileCount) +
                       (run.Remote_BadFileCount == 1 ? QStringLiteral(" file could not be processed and was renamed")
                                                     : QStringLiteral(" files could not be processed and were renamed")),
                   QStringLiteral("Bad File(s) Encountered"), Buttons::Ok, Icon::Exclamation);
        return run;
    }
    if (run.Remote_BadCustCount > 0) {
        const QString count =
            run.Remote_BadCustCount == 1
                ? QStringLiteral(" customer was not found.  This order will not be processed.")
                : QStringLiteral(" customers were not found.  These orders will not be processed.");
        if (ui.message(QStringLiteral("WARNING: %1").arg(run.Remote_BadCustCount) + count +
                           QStringLiteral("\r\n\r\nProcess valid orders ? ('Cancel' to correct customer and "
                                          "reprocess)"),
                       QStringLiteral("Invalid Customers Encountered"), Buttons::OkCancel) != Answer::Ok)
            return run;
    }

    // Only a folder that other accounts cannot write into lets a file's name say its prices are the
    // host's own.
    const bool openToAll = remoteFolderOpenToAll(folder);
    bool toldOpen = false;
    RejectedOrders rejected(folder, now);
    std::map<QString, ImportFile> allIn;
    for (qsizetype i = 0; i < passed.size(); ++i) {
        const QString& name = passed[i];
        ui.progress(QStringLiteral("Processing Remote File: ") + name, i, passed.size());
        FileContext file;
        file.dataFolder = s.dataFolder;
        const auto parsed = remoteFileName(name);
        if (parsed && parsed->hostPrices()) {
            file.nSalesman = parsed->number;
            file.cFlag = openToAll;
            if (openToAll && !toldOpen) {
                toldOpen = true;
                ui.message(QStringLiteral("The remote folder ") + folder +
                               QStringLiteral(" can be written by every user of this computer, so the prices in "
                                              "its files are not used: every line is priced here."),
                           kRemoteOrders, Buttons::Ok, Icon::Exclamation);
            }
        }
        if (const auto in = createFromRemoteFile(db, ui, config, target, folder + name, s.dataFolder, file,
                                                 rejected, run))
            allIn.emplace(name, *in);
    }
    run.rejectedFile = rejected.close();

    // Deleting is the answer that cannot be taken back: Enter keeps the files.
    const bool purge =
        !s.confirmRemoteOrders ||
        ui.message(QStringLiteral("%1 orders were created. OK to purge files ?").arg(run.tOrders), kProcessing,
                   Buttons::YesNo, Icon::Question, Answer::No) == Answer::Yes;
    if (!purge) {
        ui.message(QStringLiteral("WARNING: Files were not deleted"), QStringLiteral("Files not Purged"), Buttons::Ok,
                   Icon::Exclamation);
        return run;
    }
    // A file goes only with all its orders in, and is then marked as a whole; one that stayed (its
    // failure could not set it aside) keeps its marks for the next run.
    for (const QString& name : files) {
        const auto in = allIn.find(name);
        if (in == allIn.end() || !QFile::exists(folder + name)) continue;
        if (s.copyRemoteFiles) copyRemoteFile(ui, folder, name);
        // Through the folder held for the read, and only while the name leads to the file imported.
        const auto isTheFileRead = [&](const QByteArray& bytes) {
            const ImportFile now = importFile(folder + name, bytes);
            return now.size == in->second.size && now.hash == in->second.hash;
        };
        if (files::removeAfterRead(folder + name, s.dataFolder, isTheFileRead))
            markImportFileDone(db, in->second);
    }
    run.purged = true;
    if (!s.confirmRemoteOrders)
        ui.message(QStringLiteral("%1 orders were created").arg(run.tOrders), kProcessing, Buttons::Ok);
    return run;
}

} // namespace kx::orderimport
