/*
 * Adds, lists and edits the rows of EDI810_Settings and finds the FTP login that belongs to a
 * partner's folder. partnerColumns gives the grid its columns and also limits which fields
 * setPartnerField may change. addPartner and setPartnerField share the checks on values that
 * become file or folder names, but the first returns a refusal where the second throws. The
 * password is sealed when its cell is saved and opened in partnerFtpForFolder, both with the
 * session's data folder.
 */
#include "einvoice/edi_partners.h"

#include "common/stored_secret.h"
#include "platform/convert.h"
#include "platform/error.h"
#include "platform/files.h"
#include "session/session.h"

namespace kx::einvoice
{

namespace
{
// The SQL text in partnerFtpForFolder and the list in partnerColumns spell this name out
// themselves, so a rename has to reach them too.
const QString kPassword = QStringLiteral("FTP_Password");

// The grid's words for a Yes/No cell.
std::optional<int> yesNo(const QString& text)
{
    const QString t = text.trimmed();
    if (t.compare(QStringLiteral("Yes"), Qt::CaseInsensitive) == 0 ||
        t.compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0)
        return -1;
    if (t.compare(QStringLiteral("No"), Qt::CaseInsensitive) == 0 ||
        t.compare(QStringLiteral("False"), Qt::CaseInsensitive) == 0 || t.isEmpty())
        return 0;
    // Any number but 0 becomes -1, the stored form of Yes, so 2 gives -1. Other text, such as
    // "maybe", gives nullopt, which setPartnerField turns into error 13.
    if (const auto n = value::toNumber(t)) return *n != 0 ? -1 : 0;
    return std::nullopt;
}

std::int32_t wholeNumber(const QString& text)
{
    if (!value::isNumeric(text)) throw Error(13, QStringLiteral("Type mismatch"));
    return value::toLong(QVariant(text));
}

// The fields whose values become part of the interchange's folder or file name (the group its
// subfolder, D_ID its name) are refused when they could lead out of the e-invoice folder.
std::optional<QString> fileNameFieldRefusal(const QString& field, const QString& text)
{
    if (field == QLatin1String("EDI_Group"))
        return files::namePartRefusal(QStringLiteral("EDI Group/Folder"), text);
    if (field == QLatin1String("D_ID")) return files::namePartRefusal(QStringLiteral("D_ID"), text);
    return std::nullopt;
}

// "/edi/north//" gives "north". A name without a slash comes back whole, as lastIndexOf then gives
// -1 and mid starts at 0; slashes alone give an empty text.
QString lastFolderName(QString folder)
{
    while (folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    return folder.mid(folder.lastIndexOf(QLatin1Char('/')) + 1);
}
} // namespace

std::optional<PartnerRefusal> addPartner(db::Database& db, const NewPartner& p)
{
    const QString number = p.number.trimmed();
    if (number.isEmpty())
        return PartnerRefusal{QStringLiteral("Please enter a unique EDI number"),
                              QStringLiteral("Invalid Entry")};
    if (!value::isNumeric(number))
        return PartnerRefusal{QStringLiteral("Please enter a unique EDI number"),
                              QStringLiteral("Invalid Entry - Non Numeric Data")};
    if (const auto refusal = fileNameFieldRefusal(QStringLiteral("EDI_Group"), p.group.trimmed()))
        return PartnerRefusal{*refusal, QStringLiteral("Invalid Entry")};
    if (const auto refusal = fileNameFieldRefusal(QStringLiteral("D_ID"), p.distributorId))
        return PartnerRefusal{*refusal, QStringLiteral("Invalid Entry")};
    // wholeNumber can throw for the group count while the row is being built, which is before the
    // insert, so nothing is stored then. The FTP fields start empty and are filled in through
    // setPartnerField.
    const db::Row row{{QStringLiteral("EDI_Number"), wholeNumber(number)},
                      {QStringLiteral("EDI_Type"), 0},
                      {QStringLiteral("IXSenderIDQ"), p.senderQualifier},
                      {QStringLiteral("IXSenderID"), p.senderId},
                      {QStringLiteral("IXRcvrIDQ"), p.receiverQualifier},
                      {QStringLiteral("IXRcvrID"), p.receiverId},
                      {QStringLiteral("GSCounter"), wholeNumber(p.groupCount)},
                      {QStringLiteral("GSSenderID"), p.groupSenderId},
                      {QStringLiteral("GSRcvrID"), p.groupReceiverId},
                      {QStringLiteral("TransCounter"), 0},
                      {QStringLiteral("GroupNo"), 0},
                      {QStringLiteral("D_Name"), p.distributorName},
                      {QStringLiteral("D_IDQ"), p.distributorQualifier},
                      {QStringLiteral("D_ID"), p.distributorId},
                      {QStringLiteral("INV_UM"), p.unit},
                      {QStringLiteral("INV_PIDQ"), p.productQualifier},
                      {QStringLiteral("ElementEnd"), p.elementEnd},
                      {QStringLiteral("SegmentEnd"), p.segmentEnd},
                      {QStringLiteral("EDI_Group"), p.group},
                      {QStringLiteral("FTP_Host"), QString()},
                      {QStringLiteral("FTP_User"), QString()},
                      {kPassword, QString()},
                      {QStringLiteral("FTP_Directory"), QString()}};
    // No query looks for the number first: the unique index on EDI_Number turns a duplicate away.
    db.insert(QStringLiteral("EDI810_Settings"), row);
    return std::nullopt;
}

const std::vector<PartnerColumn>& partnerColumns()
{
    // Built once, at the first call, and then shared, so the returned reference stays valid for
    // later callers.
    static const std::vector<PartnerColumn> columns = [] {
        std::vector<PartnerColumn> out;
        const auto add = [&out](const char* field, const char* caption = nullptr) {
            out.push_back({QString::fromLatin1(field), QString::fromLatin1(caption ? caption : field)});
        };
        add("EDI_Number", "EDI Number");
        for (const char* f :
             {"EDI_Type", "IXSenderIDQ", "IXSenderID", "IXRcvrIDQ", "IXRcvrID", "GSCounter", "GSSenderID",
              "GSRcvrID", "TransCounter", "GroupNo", "D_Name", "D_IDQ", "D_ID", "INV_UM", "INV_PIDQ"})
            add(f);
        add("ElementEnd", "Element End");
        add("SegmentEnd", "Segment End");
        add("EDI_Group", "EDI Group/Folder");
        add("FTP_Host", "FTP Host");
        add("FTP_User", "FTP User");
        add("FTP_Password", "FTP Password");
        add("FTP_Directory", "FTP Directory");
        add("AllowCredits", "Allow Credits");
        return out;
    }();
    return columns;
}

std::vector<db::Row> partnerRows(db::Database& db)
{
    return db.rows(QStringLiteral("SELECT * FROM EDI810_Settings ORDER BY EDI_Number"));
}

void setPartnerField(Session& session, std::int32_t number, const QString& field, const QString& text)
{
    // Both calls return the same static vector, so begin and end belong together. An unlisted name
    // must not get past this search, since the field becomes a column name in the update.
    const auto column = std::find_if(partnerColumns().begin(), partnerColumns().end(),
                                     [&](const PartnerColumn& c) { return c.field == field; });
    if (column == partnerColumns().end())
        throw Error(err::ItemNotFound, QStringLiteral("Item not found in this collection."));
    if (const auto refusal =
            fileNameFieldRefusal(field, field == QLatin1String("EDI_Group") ? text.trimmed() : text))
        throw Error(err::BadFileName, *refusal);
    // Text columns keep the text as typed; the branches below replace it for fields stored in
    // another form. A new number or Yes/No column needs its branch here as well as its entry in
    // partnerColumns.
    QVariant stored = text;
    if (field == kPassword) {
        stored = common::sealSecret(session.settings.dataFolder, text);
    } else if (field == QStringLiteral("AllowCredits")) {
        const auto flag = yesNo(text);
        // "No" yields an optional holding 0, which still counts as set, so only unreadable text
        // fails here.
        if (!flag) throw Error(13, QStringLiteral("Type mismatch"));
        stored = *flag;
    } else if (field == QStringLiteral("EDI_Number") || field == QStringLiteral("EDI_Type") ||
               field == QStringLiteral("GSCounter") || field == QStringLiteral("TransCounter") ||
               field == QStringLiteral("GroupNo")) {
        stored = wholeNumber(text);
    }
    // The row is found by the number it had. After a change of EDI_Number itself, the caller has
    // to use the new number to reach it.
    session.mainDb().update(QStringLiteral("EDI810_Settings"),
                            db::Row{{QStringLiteral("EDI_Number"), number}}, db::Row{{field, stored}});
}

std::optional<PartnerFtp> partnerFtpForFolder(Session& session, const QString& folder)
{
    const auto same = [](QString a, QString b) {
        while (a.endsWith(QLatin1Char('/')))
            a.chop(1);
        while (b.endsWith(QLatin1Char('/')))
            b.chop(1);
        return a.compare(b, Qt::CaseInsensitive) == 0;
    };
    // Without this test, a partner whose group equals the last name of the e-invoice folder would
    // lend its login to that folder.
    if (folder.isEmpty() || same(folder, session.settings.eInvoicePath)) return std::nullopt;
    // Only the last name of the folder is compared, so its parents play no part. If partners share
    // a group, the lowest EDI_Number wins.
    const auto row = session.mainDb().first(
        QStringLiteral("SELECT FTP_Host, FTP_User, FTP_Password, FTP_Directory FROM EDI810_Settings "
                       "WHERE UPPER(EDI_Group) = UPPER(:g) ORDER BY EDI_Number"),
        {{QStringLiteral(":g"), lastFolderName(folder)}});
    if (!row) return std::nullopt;
    PartnerFtp ftp;
    ftp.host = value::toText(row->value(QStringLiteral("FTP_Host")));
    ftp.user = value::toText(row->value(QStringLiteral("FTP_User")));
    ftp.password = common::openSecret(session.settings.dataFolder, value::toText(row->value(kPassword)));
    ftp.directory = value::toText(row->value(QStringLiteral("FTP_Directory")));
    return ftp;
}

} // namespace kx::einvoice
