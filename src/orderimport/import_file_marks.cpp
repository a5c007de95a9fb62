#include "orderimport/import_file_marks.h"

#include "platform/convert.h"
#include "platform/format.h"
#include "platform/interaction.h"

#include <QCryptographicHash>
#include <QFileInfo>

namespace kx::orderimport
{

namespace
{
const QString kMarks = QStringLiteral("Import_File_Orders");
// The place of the mark of the file as a whole, which no order has.
constexpr std::int32_t kWholeFile = -1;

db::Params fileKey(const ImportFile& f)
{
    return {{QStringLiteral(":name"), f.name},
            {QStringLiteral(":size"), f.size},
            {QStringLiteral(":hash"), f.hash}};
}
} // namespace

ImportFile importFile(const QString& path, const QByteArray& bytes)
{
    return {QFileInfo(path).fileName(), bytes.size(),
            QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex())};
}

ImportFileMarks::ImportFileMarks(db::Database& db, ImportFile file)
    : m_db(db), m_file(std::move(file)),
      m_lookup(db, QStringLiteral("SELECT Order_Number FROM Import_File_Orders WHERE File_Name = :name AND "
                                  "File_Size = :size AND File_Hash = :hash AND File_Order = :order"))
{
}

bool ImportFileMarks::marked(std::int32_t order)
{
    m_lookup.bind(fileKey(m_file)).bind(QStringLiteral(":order"), order).exec();
    const bool in = m_lookup.next();
    m_lookup.finish();
    return in;
}

bool ImportFileMarks::isIn(std::int32_t order)
{
    const bool in = marked(order);
    if (in) ++m_skipped;
    return in;
}

bool ImportFileMarks::madeMeanwhile(std::int32_t order)
{
    return marked(order);
}

void ImportFileMarks::tellElsewhere(Interaction& ui, const QString& path, const QString& title) const
{
    ui.message(QStringLiteral("File: %1\r\n\r\nThis file is being imported on another workstation (or was "
                              "imported there just now). Its orders are made there: nothing more is made of "
                              "it here, and the file is left as it is.")
                   .arg(path),
               title, Buttons::Ok, Icon::Information);
}

void ImportFileMarks::markIn(std::int32_t order, std::int32_t orderNumber)
{
    m_db.insert(kMarks, {{QStringLiteral("File_Name"), m_file.name},
                         {QStringLiteral("File_Size"), m_file.size},
                         {QStringLiteral("File_Hash"), m_file.hash},
                         {QStringLiteral("File_Order"), order},
                         {QStringLiteral("Order_Number"), orderNumber}});
}

void ImportFileMarks::tellSkipped(Interaction& ui, const QString& path, const QString& title) const
{
    if (m_skipped == 0) return;
    ui.message(QStringLiteral("File: %1\r\n\r\n%2 orders of this file were imported before and are skipped.")
                   .arg(path)
                   .arg(m_skipped),
               title, Buttons::Ok, Icon::Information);
}

void ImportFileMarks::forget()
{
    forgetImportFile(m_db, m_file);
}

void ImportFileMarks::markDone()
{
    markImportFileDone(m_db, m_file);
}

bool ImportFileMarks::mayImport(Interaction& ui, const QString& path, const QString& title)
{
    db::Params key = fileKey(m_file);
    key.push_back({QStringLiteral(":whole"), kWholeFile});
    const auto done = m_db.first(
        QStringLiteral("SELECT Imported_At, Order_Number FROM Import_File_Orders WHERE File_Name = :name "
                       "AND File_Size = :size AND File_Hash = :hash AND File_Order = :whole"),
        key);
    if (!done) return true;
    const auto on = value::toDate(done->value(QStringLiteral("Imported_At")));
    const int orders =
        m_db.scalar(QStringLiteral("SELECT COUNT(*) FROM Import_File_Orders WHERE File_Name = :name "
                                   "AND File_Size = :size AND File_Hash = :hash AND File_Order >= 0"),
                    fileKey(m_file))
            .toInt();
    if (ui.message(
            QStringLiteral("File: %1\r\n\r\nThis file was imported completely on %2 (%3 orders were "
                           "made of it). Import it again ?")
                .arg(path, on ? value::formatDate(*on, QStringLiteral("mm/dd/yyyy")) : QStringLiteral("?"))
                .arg(orders),
            title, Buttons::YesNo, Icon::Question, Answer::No) != Answer::Yes)
        return false;
    // The mark of the whole file that was asked about is the claim to import it again: taken by the one
    // workstation whose deletion finds it (on a server another's waits on it until that commits), and
    // only then the file's earlier marks forgotten. Gone meanwhile (or made anew by a later import,
    // holding that import's last order), another workstation answered Yes first and makes (or made)
    // the file's orders under marks of its own, which a forgetting here would take away.
    key.push_back({QStringLiteral(":asked"), value::toLong(done->value(QStringLiteral("Order_Number")), 0)});
    db::Transaction claim(m_db);
    if (m_db.execute(QStringLiteral("DELETE FROM Import_File_Orders WHERE File_Name = :name AND File_Size = "
                                    ":size AND File_Hash = :hash AND File_Order = :whole AND "
                                    "COALESCE(Order_Number, 0) = :asked"),
                     key) == 0) {
        claim.rollback();
        m_takenElsewhere = true;
        tellElsewhere(ui, path, title);
        return false;
    }
    forget();
    claim.commit();
    return true;
}

void markImportFileDone(db::Database& db, const ImportFile& file)
{
    db::Params key = fileKey(file);
    key.push_back({QStringLiteral(":whole"), kWholeFile});
    if (db.first(QStringLiteral("SELECT File_Order FROM Import_File_Orders WHERE File_Name = :name AND "
                                "File_Size = :size AND File_Hash = :hash AND File_Order = :whole"),
                 key))
        return;
    // The mark holds the number of the last order made of the file: a mark made by a later import of
    // the same file holds another, so that a claim to import it again takes the mark it asked about,
    // never one made since.
    const QVariant last = db.scalar(QStringLiteral("SELECT MAX(Order_Number) FROM Import_File_Orders WHERE "
                                                   "File_Name = :name AND File_Size = :size AND File_Hash = "
                                                   ":hash AND File_Order >= 0"),
                                    fileKey(file));
    try {
        db.insert(kMarks, {{QStringLiteral("File_Name"), file.name},
                           {QStringLiteral("File_Size"), file.size},
                           {QStringLiteral("File_Hash"), file.hash},
                           {QStringLiteral("File_Order"), kWholeFile},
                           {QStringLiteral("Order_Number"), last.isNull() ? 0 : last.toInt()}});
    } catch (const Error& e) {
        // Another workstation that took in the same file marked it meanwhile.
        if (e.number() != err::DuplicateKey) throw;
    }
}

void forgetImportFile(db::Database& db, const ImportFile& file)
{
    db.execute(QStringLiteral("DELETE FROM Import_File_Orders WHERE File_Name = :name AND File_Size = :size "
                              "AND File_Hash = :hash"),
               fileKey(file));
}

void addImportFileTables(data::Catalogue& c)
{
    using data::textField;
    using data::typedField;
    using db::FieldType;
    // The key is the file and the order's place in it: an order can be marked in once only, so two
    // workstations importing the same file at once cannot both make it. The place -1 marks the file
    // as a whole, imported completely and gone from its folder; its Order_Number is that of the last
    // order made of the file (0 in marks of earlier versions).
    c.addOrComplete(db::TableDef{
        kMarks,
        {textField("File_Name", 255), typedField("File_Size", FieldType::BigInt), textField("File_Hash", 64),
         typedField("File_Order", FieldType::Long), typedField("Order_Number", FieldType::Long),
         db::FieldDef{QStringLiteral("Imported_At"), FieldType::Date, 0, {}, false, db::Stamp::DateTime}},
        {db::IndexDef{QStringLiteral("PrimaryKey"),
                      {QStringLiteral("File_Name"), QStringLiteral("File_Size"), QStringLiteral("File_Hash"),
                       QStringLiteral("File_Order")},
                      true,
                      true}}});
}

bool purgeFileRead(Interaction& ui, const files::FileRead& read, const QString& path)
{
    const files::RemovalOfRead removal = files::removeFileRead(read);
    if (removal == files::RemovalOfRead::Removed) return true;
    if (removal != files::RemovalOfRead::Gone)
        ui.message(QStringLiteral("WARNING: %1 was not deleted: its name no longer leads to the file "
                                  "that was read, or it cannot be removed.")
                       .arg(path),
                   QStringLiteral("Files not Purged"), Buttons::Ok, Icon::Exclamation);
    return false;
}

} // namespace kx::orderimport
