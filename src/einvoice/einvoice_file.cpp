#include "einvoice/einvoice_file.h"

#include "common/text.h"
#include "einvoice/x12_invoice.h"
#include "platform/convert.h"
#include "platform/files.h"
#include "platform/format.h"
#include "platform/interaction.h"

#include "session/session.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace kx::einvoice
{

using namespace kx::orders;

namespace
{

// An e-invoice folder that is not there, told after the folder's name.
QString eInvoiceFolderMissing()
{
    return QStringLiteral("EDI Path Not Found. The e-invoice folder (option 103) is not there, and the "
                          "program does not make it: mount its share or make the folder, then try again.");
}

QString pad6(std::int32_t n)
{
    return common::zeroPadLeft(n, 6);
}
QString date8(const QDate& d)
{
    return value::formatDate(d, QStringLiteral("yyyymmdd"));
}
QString formatOneFolder(const EInvoiceFolders& f)
{
    return files::withSlash(f.dataFolder) + QStringLiteral("einvoices/");
}

QString fileName(const QString& path)
{
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

} // namespace

int eInvoiceFormat(double value)
{
    if (value >= 1 && value <= 6 && value == static_cast<int>(value)) return static_cast<int>(value);
    if (value != 0 && value::numberText(value).startsWith(QLatin1String("810"))) return kX12Format;
    return 0;
}

EInvoiceNames eInvoiceNames(int format, const EInvoiceFolders& folders, const EInvoiceHeader& h)
{
    const QString path = files::withSlash(folders.eInvoicePath);
    const QString cust = pad6(h.customer), inv = pad6(h.invoice);
    switch (format) {
    case 1: {
        const QString dir = formatOneFolder(folders);
        return {dir + cust + u'_' + pad6(h.order) + QStringLiteral(".ord"),
                dir + cust + u'_' + inv + QStringLiteral(".ord")};
    }
    case 2:
        return {path + cust + u'_' + pad6(h.order) + QStringLiteral(".tmp"),
                path + cust + u'_' + date8(h.invoiceDate) + u'_' + inv + QStringLiteral(".txt")};
    case 3:
        return {path + cust + u'_' + inv + QStringLiteral(".csv"),
                path + cust + u'_' + date8(h.invoiceDate) + u'_' + inv + QStringLiteral(".ord")};
    case 4:
        return {path + cust + u'_' + inv + QStringLiteral(".ord"),
                path + cust + u'_' + inv + QStringLiteral(".ord")};
    case 5:
        return {path + cust + u'_' + inv + QStringLiteral(".csv"),
                path + cust + u'_' + inv + QStringLiteral(".csv")};
    case 6: {
        // The distributor's ID is an option's value: the name it makes must stay in the folder.
        const QString base = h.distributorId + u'_' + cust + u'_' + inv;
        return {files::pathInFolder(path, base + QStringLiteral(".tmp"), files::LinkAtName::Replaced),
                files::pathInFolder(path, base + QStringLiteral(".txt"), files::LinkAtName::Replaced)};
    }
    default:
        return {};
    }
}

QString eInvoiceFinalFile(int format, const EInvoiceFolders& folders, std::int32_t customer,
                          std::int32_t invoice, const QDate& invoiceDate, const QString& distributorId)
{
    EInvoiceHeader h;
    h.customer = customer;
    h.invoice = invoice;
    h.invoiceDate = invoiceDate;
    h.distributorId = distributorId;
    return eInvoiceNames(format, folders, h).final;
}

QString eInvoiceDistributorId(db::Database& db, int format)
{
    if (format != 5 && format != 6) return {};
    const QString prefix = QStringLiteral("EDI Format=%1").arg(format);
    // The description only has to begin with the format text; the match is made here so no SQL
    // string function is needed.
    for (const db::Row& r :
         db.rows(QStringLiteral("SELECT Description, Value FROM Distributor_Other WHERE ID = 6"))) {
        if (value::toText(r.value(QStringLiteral("Description"))).left(12) == prefix)
            return value::toText(r.value(QStringLiteral("Value")));
    }
    return {};
}

std::optional<QString> eInvoiceDelete(db::Database& db, const EInvoiceFolders& folders, double eInvoice,
                                      std::int32_t customer, std::int32_t previousInvoice,
                                      const QDate& previousDate)
{
    std::optional<QString> warning;
    const int format = eInvoiceFormat(eInvoice);
    if (format == kX12Format) {
        // The interchange's name carries the moment it was written: it is found by its tail.
        const auto partner = readEdi810Partner(db, eInvoice);
        if (!partner)
            warning = QStringLiteral("WARNING: EDI Format ") + value::numberText(eInvoice) +
                      QStringLiteral(" Not Found.");
        // The partner's group folder is walked from the e-invoice folder: one linked out of it is not
        // looked into, and only its regular files are taken away.
        const QString root = files::withSlash(folders.eInvoicePath);
        const QString path = x12Folder(folders.eInvoicePath, partner ? partner->EDI_GROUP : QString());
        const QString tail = u'_' + pad6(customer) + u'_' + pad6(previousInvoice) + QStringLiteral(".XEI");
        std::optional<files::OpenFolder> folder;
        try {
            folder.emplace(files::OpenFolder::reach(path, root));
        } catch (const Error&) {
            return warning;
        }
        for (const QString& name : folder->fileNames()) {
            if (!name.endsWith(tail, Qt::CaseInsensitive)) continue;
            if (!files::removeName(folder->fd(), name) && errno != ENOENT)
                throw Error(err::PathFileAccess, QStringLiteral("Cannot remove ") + folder->path() + name);
        }
        return warning;
    }
    if (format < 1 || format > 6) return warning;
    const QString name = eInvoiceFinalFile(format, folders, customer, previousInvoice, previousDate,
                                           eInvoiceDistributorId(db, format));
    // Found in its folder held open (walked from the folder it is configured in), so that a sub-folder
    // linked out of it, or a link at the name, never takes an outside file away.
    std::optional<files::PlaceOf> at;
    try {
        at.emplace(files::placeOf(name, format == 1 ? folders.dataFolder : folders.eInvoicePath));
    } catch (const Error&) {
        return warning;
    }
    for (const QString& held : at->folder.fileNames()) {
        if (held.compare(at->name, Qt::CaseInsensitive) != 0) continue;
        if (!files::removeName(at->folder.fd(), held) && errno != ENOENT)
            throw Error(err::PathFileAccess, QStringLiteral("Cannot remove ") + at->folder.path() + held);
    }
    return warning;
}

files::OpenFolder openEInvoiceFolder(int format, const EInvoiceFolders& f, const QString& sub)
{
    std::optional<files::OpenFolder> folder;
    if (format == 1) {
        folder.emplace(files::OpenFolder(f.dataFolder).inner(QStringLiteral("einvoices"), true));
    } else {
        // The folder the option names is never made: missing, it is most often a share that is not
        // mounted, and files written into its empty mount point would never reach the partner. Only a
        // partner's group folder, one level under it, is made.
        try {
            folder.emplace(f.eInvoicePath);
        } catch (const Error& e) {
            if (e.number() != err::PathNotFound) throw;
            throw Error(err::PathNotFound, eInvoiceFolderMissing());
        }
        if (!sub.trimmed().isEmpty()) folder = folder->inner(sub.trimmed(), true);
    }
    files::clearDeadWorkFiles(*folder);
    return std::move(*folder);
}

namespace
{
const QString kPending = QStringLiteral("EInvoice_Pending");

// The final file of that text under its name: made new and renamed there. A file that holds the name
// already is kept when it is the one its own run made before it was killed: this account's regular
// file of one name, 0660 or tighter (nobody outside the group could have changed it), holding the same
// text; such a file with other text is not replaced for the formats whose working file was moved, which
// never replace a file. Anything else at the name (another account's file, a link, a pipe, a file
// others may write) is no invoice of ours, and the file is published over it.
void makeFile(const files::OpenFolder& folder, int format, const QString& name, const QByteArray& bytes)
{
    const QByteArray part = QFile::encodeName(name);
    struct stat st;
    const bool ours = ::fstatat(folder.fd(), part.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
                      S_ISREG(st.st_mode) && st.st_uid == ::geteuid() && st.st_nlink == 1 &&
                      (st.st_mode & 07777 & ~mode_t(files::kGroupFileMode)) == 0;
    if (ours) {
        const int fd =
            ::openat(folder.fd(), part.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        struct stat held;
        QFile file;
        // The file opened must be the one looked at: another put at the name since is not ours.
        if (fd >= 0 && ::fstat(fd, &held) == 0 && held.st_dev == st.st_dev && held.st_ino == st.st_ino &&
            file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
            const bool same = file.readAll() == bytes;
            if (same) return;
            if (format == 1 || format == 3)
                throw Error(err::PathFileAccess,
                            QStringLiteral("%1 already exists").arg(folder.path() + name));
        } else if (fd >= 0) {
            ::close(fd);
        }
    }
    files::NewFile file(folder, name);
    file.append(bytes);
    file.publish(name);
}
} // namespace

void recordPendingEInvoice(db::Database& db, const PendingEInvoice& p)
{
    forgetPendingEInvoice(db, p.invoice);
    db.insert(kPending, {{QStringLiteral("Invoice_Number"), p.invoice},
                         {QStringLiteral("C_Number"), p.customer},
                         {QStringLiteral("EInvoice"), p.eInvoice},
                         {QStringLiteral("Sub_Folder"), p.subFolder},
                         {QStringLiteral("File_Name"), p.fileName},
                         {QStringLiteral("File_Text"), p.text},
                         {QStringLiteral("Told"), 0}});
}

void forgetPendingEInvoice(db::Database& db, std::int32_t invoice)
{
    db.execute(QStringLiteral("DELETE FROM EInvoice_Pending WHERE Invoice_Number = :i"),
               {{QStringLiteral(":i"), invoice}});
}

void markEInvoiceNotMade(db::Database& db, std::int32_t invoice)
{
    db.execute(QStringLiteral("UPDATE EInvoice_Pending SET Told = -1 WHERE Invoice_Number = :i"),
               {{QStringLiteral(":i"), invoice}});
}

QString eInvoiceNotMade(const QString& file, std::int32_t invoice, const QString& why)
{
    return QStringLiteral("The e-invoice file %1 of invoice %2 could not be made: %3\nThe invoice itself was "
                          "recorded; its file is made at the next invoice or the next start.")
        .arg(file, QString::number(invoice), why);
}

std::optional<QString> makeEInvoiceFile(const EInvoiceFolders& folders, const PendingEInvoice& p)
{
    const int format = eInvoiceFormat(p.eInvoice);
    const QString sub = p.subFolder.trimmed();
    QString shown =
        (format == 1 ? formatOneFolder(folders)
                     : files::withSlash(folders.eInvoicePath) + (sub.isEmpty() ? QString() : sub + u'/')) +
        p.fileName;
    try {
        if (format != 1 && folders.eInvoicePath.isEmpty())
            throw Error(err::PathNotFound, QStringLiteral("no e-invoice folder is set"));
        const files::OpenFolder folder = openEInvoiceFolder(format, folders, p.subFolder);
        if (!files::isNamePart(p.fileName) || p.fileName.isEmpty())
            throw Error(err::BadFileName, QStringLiteral("Bad file name: %1").arg(shown));
        makeFile(folder, format, p.fileName, files::toCp1252(p.text));
    } catch (const Error& e) {
        return eInvoiceNotMade(shown, p.invoice, e.description());
    }
    return std::nullopt;
}

std::optional<db::RecordLock> holdPendingEInvoice(db::Database& db, std::int32_t invoice)
{
    try {
        return db.lockRecord(kPending, QString::number(invoice));
    } catch (const Error& e) {
        if (e.number() == err::RecordLocked) return std::nullopt;
        throw;
    }
}

void makePendingEInvoiceFiles(Session& session, TellPending tell)
{
    db::Database& db = session.mainDb();
    const EInvoiceFolders folders{session.settings.eInvoicePath, session.settings.dataFolder};
    QStringList told;
    for (const db::Row& r :
         db.rows(QStringLiteral("SELECT * FROM EInvoice_Pending ORDER BY Invoice_Number"))) {
        PendingEInvoice p;
        p.invoice = static_cast<std::int32_t>(value::toLong(r.value(QStringLiteral("Invoice_Number"))));
        p.customer = static_cast<std::int32_t>(value::toLong(r.value(QStringLiteral("C_Number"))));
        p.eInvoice = value::toDouble(r.value(QStringLiteral("EInvoice")));
        p.subFolder = value::toText(r.value(QStringLiteral("Sub_Folder")));
        p.fileName = value::toText(r.value(QStringLiteral("File_Name")));
        p.text = value::toText(r.value(QStringLiteral("File_Text")));
        // A run that is making it now, here or at another workstation, is left to it.
        const auto held = holdPendingEInvoice(db, p.invoice);
        if (!held) continue;
        if (const auto fault = makeEInvoiceFile(folders, p)) {
            if (tell == TellPending::Again || value::toDouble(r.value(QStringLiteral("Told"))) == 0)
                told << *fault;
            markEInvoiceNotMade(db, p.invoice);
            continue;
        }
        forgetPendingEInvoice(db, p.invoice);
    }
    // Told once every row is seen, with no write of the data open.
    for (const QString& t : told)
        session.interaction().message(t, QStringLiteral("E-Invoice"), Buttons::Ok, Icon::Exclamation);
}

void EdiSetupPreparation::EDI_Initialize(Session& session, const OrderScreenConfig&)
{
    m_setup = readEdiSetup(session.settings.dataFolder);
}

EInvoiceWriter::EInvoiceWriter(int format, const EInvoiceFolders& folders, EInvoiceHeader header,
                               EdiSetup setup)
    : m_format(format), m_header(std::move(header)), m_setup(std::move(setup))
{
    m_names = eInvoiceNames(format, folders, m_header);
    try {
        m_folder.emplace(openEInvoiceFolder(format, folders));
        m_file = std::make_unique<files::NewFile>(*m_folder, fileName(m_names.working));
    } catch (const Error& e) {
        m_done = true;
        throw Error(
            e.number(),
            QStringLiteral("Cannot create the e-invoice file %1: %2").arg(m_names.working, e.description()));
    }
}

EInvoiceWriter::~EInvoiceWriter()
{
    if (!m_done) abandon();
}

void EInvoiceWriter::drop()
{
    if (m_file) {
        m_file->remove();
        m_file.reset();
    }
}

namespace
{
// A record is one line of the file: a line break inside a text becomes a blank, so no record splits
// and fixed columns keep their places.
QString oneLine(QString record)
{
    record.replace(QLatin1Char('\r'), QLatin1Char(' '));
    record.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return record;
}
QStringList oneLine(QStringList records)
{
    for (QString& r : records)
        r = oneLine(std::move(r));
    return records;
}
} // namespace

void EInvoiceWriter::addLine(const OrderLine& line)
{
    if (!m_file) return;
    QString record;
    try {
        record = oneLine(eInvoiceLineRecord(m_format, line, m_header));
    } catch (const EInvoiceOverflow& e) {
        m_fault = e.report(m_header.invoice, line.Line_Number);
        drop();
        return;
    }
    m_file->append(files::toCp1252(record) + "\r\n");
    m_records << record;
}

void EInvoiceWriter::abandon()
{
    m_done = true;
    drop();
}

std::optional<QString> EInvoiceWriter::complete(const EInvoiceCharges& charges)
{
    if (!m_file) return m_fault;
    QStringList records;
    if (m_format == 2 || m_format == 6) {
        try {
            records = oneLine(eInvoiceHeadRecords(m_format, m_header, charges, m_setup));
            records << m_records << oneLine(eInvoiceChargeRecords(m_format, charges));
        } catch (const EInvoiceOverflow& e) {
            m_done = true;
            drop();
            m_fault = e.report(m_header.invoice, 0);
            return m_fault;
        }
    } else {
        records = m_records;
    }
    QString text;
    for (const QString& r : records)
        text += r + QStringLiteral("\r\n");
    m_text = text;
    return std::nullopt;
}

std::optional<PendingEInvoice> EInvoiceWriter::pending() const
{
    if (!m_text) return std::nullopt;
    return PendingEInvoice{m_header.invoice, m_header.customer,       double(m_format),
                           QString(),        fileName(m_names.final), *m_text};
}

std::optional<QString> EInvoiceWriter::publish()
{
    m_done = true;
    if (!m_file || !m_text) return m_fault;
    const QString final = fileName(m_names.final);
    try {
        if (m_format == 2 || m_format == 6) {
            // The final file is a new one; the lines' working file goes once it is there.
            makeFile(*m_folder, m_format, final, files::toCp1252(*m_text));
            m_file->remove();
        } else {
            // The working file is the whole file: renamed to the final name, its last step. A file of
            // the final name is not replaced for the formats that move their file; a link there is no
            // file of it.
            if ((m_format == 1 || m_format == 3) && m_folder->holds(final))
                throw Error(err::PathFileAccess, QStringLiteral("%1 already exists").arg(m_names.final));
            m_file->publish(final);
        }
    } catch (const Error& e) {
        m_file.reset();
        return eInvoiceNotMade(m_names.final, m_header.invoice, e.description());
    }
    m_file.reset();
    return std::nullopt;
}

std::optional<QString> EInvoiceWriter::finish(const EInvoiceCharges& charges)
{
    if (const auto fault = complete(charges)) {
        m_done = true;
        return fault;
    }
    return publish();
}

} // namespace kx::einvoice
