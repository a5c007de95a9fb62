#include "einvoice/einvoice_files.h"

#include "common/copy_targets.h"

#include "platform/convert.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/format.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kx::einvoice
{

namespace
{
const QString kNotFound = QStringLiteral("Customer Not Found or Invalid File Format");

QString errorTitle(const Error& e)
{
    return QStringLiteral("Error: ") + QString::number(e.number());
}

QString pathIn(const QString& folder, const QString& name)
{
    requirePlainName(name);
    return files::withSlash(folder) + name;
}

// Over a file of the same name: the copy lands whole or not at all. The file is read through the
// folder held open, following no link out of it and taking only a regular file, so what is copied to
// a partner is the e-invoice file itself; the bytes read are returned with the file's identity.
struct Copied {
    dev_t dev = 0;
    ino_t ino = 0;
};
Copied copyOver(const files::OpenFolder& from, const QString& name, const files::OpenFolder& to)
{
    requirePlainName(name);
    const files::ReadFile source = files::ReadFile::open(from, name);
    struct stat st;
    if (::fstat(source.fd(), &st) != 0) throw Error(75, QStringLiteral("Path/File access error"));
    files::replaceFileIn(to, name, source.readAll());
    return {st.st_dev, st.st_ino};
}

// Takes the name away only while it still is the file that was copied: another file put under it
// since stays.
void removeCopied(const files::OpenFolder& folder, const QString& name, const Copied& copied)
{
    const QByteArray part = QFile::encodeName(name);
    struct stat st;
    if (::fstatat(folder.fd(), part.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0) return;
    if (st.st_dev != copied.dev || st.st_ino != copied.ino) return;
    if (!files::removeName(folder.fd(), part.constData()) && errno != ENOENT)
        throw Error(75, QStringLiteral("Path/File access error"));
}

// The folder's "SENT" folder in whatever letter case it has: one of its own folders, or a link to a
// folder within the e-invoice folder (files::subFolders); made when missing.
files::OpenFolder sentFolderOf(const files::OpenFolder& folder)
{
    for (const QString& sub : files::subFolders(folder))
        if (sub.compare(QStringLiteral("SENT"), Qt::CaseInsensitive) == 0) return folder.inner(sub);
    return folder.inner(QStringLiteral("SENT"), true);
}

std::optional<db::Row> customerRow(db::Database& db, std::int32_t customer)
{
    return db.first(QStringLiteral("SELECT C_Name, C_StoreID FROM Customer WHERE C_Number = :c"),
                    {{QStringLiteral(":c"), customer}});
}

std::optional<QVariant> invoiceTotal(db::Database& db, const QString& table, std::int32_t invoice)
{
    const auto row =
        db.first(QStringLiteral("SELECT Invoice_Total FROM %1 WHERE Invoice_Number = :i").arg(table),
                 {{QStringLiteral(":i"), invoice}});
    if (!row) return std::nullopt;
    return row->value(QStringLiteral("Invoice_Total"));
}
} // namespace

void requirePlainName(const QString& name)
{
    if (name.isEmpty() || name == QStringLiteral(".") || name == QStringLiteral("..") ||
        name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || name.contains(QChar(0)))
        throw Error(52, QStringLiteral("Bad file name or number"));
}

std::vector<EInvoiceFolder> eInvoiceFolderList(const QString& root)
{
    std::vector<EInvoiceFolder> out{{files::withSlash(root), 0}};
    if (root.isEmpty()) return out;
    std::optional<files::OpenFolder> top;
    try {
        top.emplace(root);
    } catch (const Error&) {
        return out;
    }
    for (const QString& partner : files::subFolders(*top)) {
        out.push_back({top->path() + partner + QLatin1Char('/'), 1});
        try {
            for (const QString& sub : files::subFolders(top->inner(partner)))
                out.push_back({top->path() + partner + QLatin1Char('/') + sub + QLatin1Char('/'), 2});
        } catch (const Error&) {
            // Taken away or linked out since it was listed: its own folders are not offered.
        }
    }
    return out;
}

std::vector<EInvoiceFileEntry> listEInvoiceFiles(db::Database& db, const QString& folder, const QString& root)
{
    std::vector<EInvoiceFileEntry> out;
    // Only the folder's regular files: a link or a pipe under an e-invoice's name is no e-invoice.
    QStringList names;
    try {
        const files::OpenFolder held = files::OpenFolder::reach(folder, root);
        files::clearDeadWorkFiles(held);
        for (const QString& name : held.fileNames())
            if (name.endsWith(QLatin1String(".xei"), Qt::CaseInsensitive)) names << name;
    } catch (const Error& e) {
        if (e.number() != err::PathNotFound) throw;
    }
    files::sortAsListed(names);
    for (const QString& name : names) {
        EInvoiceFileEntry e;
        e.fileName = name;
        const QString customer = name.length() >= 17 ? name.mid(name.length() - 17, 6) : QString();
        const QString invoice = name.length() >= 10 ? name.mid(name.length() - 10, 6) : QString();
        if (name.right(3).toUpper() == QStringLiteral("XEI") && value::isNumeric(customer) &&
            value::isNumeric(invoice)) {
            e.customer = value::toLong(QVariant(customer));
            e.invoice = QString::number(value::toLong(QVariant(invoice)));
        } else {
            e.invoice = QStringLiteral("N/A ");
        }
        const auto row = customerRow(db, e.customer);
        e.text = e.invoice + QStringLiteral(" : ") +
                 (row ? value::toText(row->value(QStringLiteral("C_Name"))).trimmed() : kNotFound);
        out.push_back(std::move(e));
    }
    return out;
}

QString storeIdInFile(const QString& text)
{
    const int n1 = text.indexOf(QStringLiteral("N1"));
    if (n1 < 0) return {};
    const int zz = text.indexOf(QStringLiteral("ZZ"), n1);
    if (zz < 0) return {};
    const int start = zz + 3;
    const int end = text.indexOf(QLatin1Char('~'), start);
    return start >= text.length() ? QString() : text.mid(start, end < 0 ? -1 : end - start);
}

EInvoiceFileInfo eInvoiceFileInfo(db::Database& db, const QString& folder, const EInvoiceFileEntry& entry,
                                  const QString& root)
{
    EInvoiceFileInfo info;
    info.status = QStringLiteral("Invoice ") + entry.invoice;
    const auto customer = customerRow(db, entry.customer);
    info.customerFound = customer.has_value();
    const QVariant customerStore = customer ? customer->value(QStringLiteral("C_StoreID")) : QVariant();
    info.storeInCustomer = QStringLiteral("Store ID in customer ") + value::toText(customerStore);

    const std::int32_t invoice = value::toLong(QVariant(entry.invoice), 0);
    const auto amount = [](const QVariant& total) {
        return QStringLiteral("  Amount: ") +
               value::formatNumber(value::toCurrency(total), QStringLiteral("$.00"));
    };
    if (const auto total = invoiceTotal(db, QStringLiteral("Invoices"), invoice)) {
        info.status += amount(*total) + QStringLiteral("  CURRENT INVOICE");
    } else if (const auto posted = invoiceTotal(db, QStringLiteral("Invoices_Updated"), invoice)) {
        info.status += amount(*posted) + QStringLiteral("  UPDATED INVOICE");
    } else {
        info.status += QStringLiteral("  *INVOICE NOT FOUND*");
        info.statusWarning = true;
    }

    const QString inFile = storeIdInFile(files::readText(pathIn(folder, entry.fileName), root));
    info.storeInFile = QStringLiteral("Store ID in file ") + inFile;
    info.storeWarning = !customerStore.isNull() && inFile != value::toText(customerStore);
    return info;
}

void copyAndOfferPurge(Interaction& ui, const QString& folder, const QStringList& names,
                       const CopyTarget& target, const QString& dataFolder, const QString& root)
{
    const bool ready = common::targetReady(target, dataFolder);
    std::optional<int> lastError;
    std::vector<std::pair<QString, Copied>> copied;
    std::optional<files::OpenFolder> from, to;
    for (const QString& name : names) {
        if (!ready) {
            lastError = 71;
            continue;
        }
        try {
            if (!from) from.emplace(files::OpenFolder::reach(folder, root));
            if (!to) to.emplace(files::OpenFolder::reach(target.path, dataFolder));
            copied.emplace_back(name, copyOver(*from, name, *to));
        } catch (const Error& e) {
            lastError = e.number();
        }
    }
    if (lastError == 71) {
        ui.message(QStringLiteral("Please put a diskette in drive ") + target.name +
                       QStringLiteral(" and try again."),
                   QStringLiteral("No Diskette Found"));
    } else if (lastError) {
        ui.message(QStringLiteral("An error occurred copying to the diskette."),
                   QStringLiteral("Error Copying File"));
    } else if (ui.message(QStringLiteral("Copy complete. OK to purge selected files ?"),
                          QStringLiteral("Purge file"), Buttons::YesNo, Icon::Question,
                          Answer::No) == Answer::Yes) {
        for (const auto& [name, file] : copied) {
            try {
                removeCopied(*from, name, file);
            } catch (const Error&) {
                // A file another workstation has just removed or still holds is left to the next purge.
            }
        }
    }
}

void restoreFromSent(Interaction& ui, const QString& folder, const QString& name,
                     const QString& partnerFolder, const QString& root)
{
    if (name.isEmpty() || partnerFolder.isEmpty()) return;
    const QString source = pathIn(folder, name);
    if (ui.message(QStringLiteral("Restore File: ") + source + QStringLiteral("\r\n\r\nRestore to: ") +
                       files::withSlash(partnerFolder),
                   QStringLiteral("Restore File"), Buttons::YesNo, Icon::Question, Answer::No) != Answer::Yes)
        return;
    copyOver(files::OpenFolder::reach(folder, root), name, files::OpenFolder::reach(partnerFolder, root));
}

QString sentFolder(const QString& folder)
{
    // Found among the folder's own folders and its links within it: a link of that name that leads out
    // of the folder is not found, and refused by the join, so no copy is put there.
    try {
        for (const QString& sub : files::subFolders(files::OpenFolder(folder)))
            if (sub.compare(QStringLiteral("SENT"), Qt::CaseInsensitive) == 0)
                return files::pathInFolder(folder, sub) + QLatin1Char('/');
    } catch (const Error&) {
        // Not there yet: its "SENT" will be made with it.
    }
    return files::pathInFolder(folder, QStringLiteral("SENT")) + QLatin1Char('/');
}

void moveIntoSent(const QString& folder, const QString& name, const QString& root)
{
    requirePlainName(name);
    const files::OpenFolder from = files::OpenFolder::reach(folder, root);
    const Copied copied = copyOver(from, name, sentFolderOf(from));
    removeCopied(from, name, copied);
}

int copyForUpload(Interaction& ui, const QString& folder, const QStringList& names, const QString& copyPath,
                  const QString& root)
{
    int done = 0;
    for (const QString& name : names) {
        try {
            requirePlainName(name);
            const files::OpenFolder from = files::OpenFolder::reach(folder, root);
            // Read once: the copy for upload is the same bytes as the one kept in SENT.
            const files::ReadFile source = files::ReadFile::open(from, name);
            struct stat st;
            if (::fstat(source.fd(), &st) != 0) throw Error(75, QStringLiteral("Path/File access error"));
            const QByteArray bytes = source.readAll();
            files::replaceFileIn(sentFolderOf(from), name, bytes);
            files::replaceFileIn(files::OpenFolder(copyPath), name, bytes);
            ++done;
            removeCopied(from, name, {st.st_dev, st.st_ino});
        } catch (const Error& e) {
            ui.message(e.description(), errorTitle(e));
        }
    }
    return done;
}

} // namespace kx::einvoice
