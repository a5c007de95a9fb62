#include "orderimport/import_file_marks.h"

#include "platform/interaction.h"

#include <QCryptographicHash>
#include <QFileInfo>

namespace kx::orderimport
{

namespace
{
const QString kMarks = QStringLiteral("Import_File_Orders");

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

bool ImportFileMarks::isIn(std::int32_t order)
{
    m_lookup.bind(fileKey(m_file)).bind(QStringLiteral(":order"), order).exec();
    const bool in = m_lookup.next();
    m_lookup.finish();
    if (in) ++m_skipped;
    return in;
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
    // workstations importing the same file at once cannot both make it.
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

} // namespace kx::orderimport
