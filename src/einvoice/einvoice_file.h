#pragma once

#include "einvoice/einvoice_records.h"
#include "orders/order_screen_services.h"
#include "db/db.h"
#include "platform/files.h"

#include <memory>
#include <optional>

// One invoice's e-invoice file: opened before the line pass, a record per line into a hidden working
// file, its whole text recorded in the invoice's transaction, and given its final name by one rename
// only once that transaction has committed. A failed invoice removes the working file again, so the
// partner never sees a file for an invoice that was not made, nor a part of one; a run killed after the
// commit leaves the text for the next run or start to make the file from.
namespace kx::einvoice
{

// Where the files go: the e-invoice folder (option 103) and the shared data folder, whose
// "einvoices" subfolder takes format 1. Both end in "/".
struct EInvoiceFolders {
    QString eInvoicePath;
    QString dataFolder;
};

// The customer's format number as the invoice sees it: 1 to 6 a text format, kX12 for a number whose
// digits begin with 810 (the X12 interchange), 0 for none and for any other number.
constexpr int kX12Format = 810;
int eInvoiceFormat(double value);

struct EInvoiceNames {
    QString working; // shown only under a hidden name (files::NewFile) while the lines are written
    QString final;   // the same as working for formats 4 and 5
};
// kx::Error 52 when format 6's distributor ID would lead the names out of the e-invoice folder.
EInvoiceNames eInvoiceNames(int format, const EInvoiceFolders& folders, const EInvoiceHeader& header);

// The final file an invoice of the customer left, by format (1 to 6); "" for any other format.
QString eInvoiceFinalFile(int format, const EInvoiceFolders& folders, std::int32_t customer,
                          std::int32_t invoice, const QDate& invoiceDate, const QString& distributorId);

// The distributor's identifier for format 5 or 6 from Distributor_Other row 6 ("EDI Format=5" or
// "EDI Format=6"); "" without that row or for other formats.
QString eInvoiceDistributorId(db::Database& db, int format);

// Removes the file an earlier invoice of the customer left (formats 1 to 6, and the interchange of an
// X12 partner). A file that is not there is no fault. Throws kx::Error when the file is there and
// cannot be removed. Returns the warning to show when an X12 format has no partner row (the file is
// then looked for in the e-invoice folder itself).
std::optional<QString> eInvoiceDelete(db::Database& db, const EInvoiceFolders& folders, double eInvoice,
                                      std::int32_t customer, std::int32_t previousInvoice,
                                      const QDate& previousDate);

// The order screen reads the distributor's format-2 values once, when it opens, and keeps them for
// every invoice it makes.
class EdiSetupPreparation : public orders::EInvoicePreparation
{
public:
    void EDI_Initialize(Session& session, const orders::OrderScreenConfig& config) override;
    const EdiSetup& setup() const { return m_setup; }

private:
    EdiSetup m_setup;
};

// The folder of a format's files, opened for writing, and cleared of the work files that writers
// killed halfway left there. Format 1's "einvoices" in the data folder and a partner's group folder
// one level under the e-invoice folder are made when missing (never through a link); the e-invoice
// folder itself (option 103) never is: kx::Error 76 beginning "EDI Path Not Found.". `sub` is the
// partner's group for an interchange. kx::Error 76 (52 for a link) when it cannot be had.
files::OpenFolder openEInvoiceFolder(int format, const EInvoiceFolders& folders, const QString& sub = {});

// An e-invoice file still to be made: what the invoice's transaction records in EInvoice_Pending.
struct PendingEInvoice {
    std::int32_t invoice = 0;
    std::int32_t customer = 0;
    double eInvoice = 0; // the customer's format number
    QString subFolder;   // the partner's group folder of an interchange
    QString fileName;    // the final name in its folder
    QString text;        // the whole file, each record ending in CR LF
};
void recordPendingEInvoice(db::Database& db, const PendingEInvoice& file);
// The invoice goes (retired, its order deleted): a file of it still to be made is made no more.
void forgetPendingEInvoice(db::Database& db, std::int32_t invoice);
// Its file could not be made: it waits, and is said to have been told.
void markEInvoiceNotMade(db::Database& db, std::int32_t invoice);
// Makes the file from its text under its final name (a file of that name with the same text counts
// as made). The text to tell when it cannot be made.
std::optional<QString> makeEInvoiceFile(const EInvoiceFolders& folders, const PendingEInvoice& file);
// Makes the recorded files that no running invoice is making (the runs killed after their commit
// left them), each row going once its file is there. A file that cannot be made stays recorded and is
// told: once at the runs after its failure, and again at every start.
enum class TellPending { Once, Again };
void makePendingEInvoiceFiles(Session& session, TellPending tell);
// The text that tells that the invoice's file could not be made.
QString eInvoiceNotMade(const QString& file, std::int32_t invoice, const QString& why);
// Holds the invoice's recorded file against the other workstations' making while its own run makes
// it; nullopt when another holds it.
std::optional<db::RecordLock> holdPendingEInvoice(db::Database& db, std::int32_t invoice);

class EInvoiceWriter
{
public:
    // Opens the folder (openEInvoiceFolder) and creates the working file under its hidden name.
    // Throws kx::Error when it cannot: the invoice then fails as a whole.
    EInvoiceWriter(int format, const EInvoiceFolders& folders, EInvoiceHeader header, EdiSetup setup);
    ~EInvoiceWriter();
    EInvoiceWriter(const EInvoiceWriter&) = delete;
    EInvoiceWriter& operator=(const EInvoiceWriter&) = delete;

    // Appends the line's record. A value wider than its field stops the file: the working file goes
    // and the fault is kept for complete() to tell. A write failure throws kx::Error.
    void addLine(const orders::OrderLine& line);

    // In the invoice's transaction, once its totals are saved: the file's whole text (the records
    // before and after the lines), kept for publish() and pending() to take. Returns the text to tell
    // when the file cannot be made (a value that does not fit); the working file then goes.
    std::optional<QString> complete(const EInvoiceCharges& charges);
    // What the transaction records of the file; nullopt when complete() made none.
    std::optional<PendingEInvoice> pending() const;
    // After the invoice's transaction has committed: the final name, made by the last rename. Returns
    // the text to tell when the file could not be made; whatever the invoice saved stays.
    std::optional<QString> publish();
    // complete() and publish() in one, for a writer outside an invoice's transaction.
    std::optional<QString> finish(const EInvoiceCharges& charges);

    // The invoice failed before it was saved: the working file goes.
    void abandon();

    const EInvoiceNames& names() const { return m_names; }
    int format() const { return m_format; }

private:
    void drop();

    int m_format = 0;
    EInvoiceHeader m_header;
    EdiSetup m_setup;
    EInvoiceNames m_names;
    std::optional<files::OpenFolder> m_folder; // where both names are, held from the start
    std::unique_ptr<files::NewFile> m_file;
    std::optional<QString> m_fault;
    QStringList m_records;         // the lines' records as written
    std::optional<QString> m_text; // the whole file, once complete
    bool m_done = false;
};

} // namespace kx::einvoice
