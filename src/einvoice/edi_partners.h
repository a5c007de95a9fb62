#pragma once

#include "db/db.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <variant>
#include <vector>

namespace kx
{
class Session;
}

// The X12 810 trading partners of EDI810_Settings as their set-up window and the e-invoice window use
// them. The FTP password is kept sealed (common/stored_secret) and opened only to log in with.
namespace kx::einvoice
{

// A new partner as the entry fields give it.
struct NewPartner {
    QString number; // "EDI Number:" as typed
    QString senderQualifier = QStringLiteral("ZZ");
    QString senderId;
    QString receiverQualifier = QStringLiteral("ZZ");
    QString receiverId;
    QString groupCount = QStringLiteral("1");
    QString groupSenderId;
    QString groupReceiverId;
    QString distributorName;
    QString distributorQualifier = QStringLiteral("ZZ");
    QString distributorId;
    QString unit = QStringLiteral("CA");
    QString productQualifier = QStringLiteral("UK");
    QString elementEnd = QStringLiteral("*");
    QString segmentEnd = QStringLiteral("~");
    QString group;
};

struct PartnerRefusal {
    QString text;
    QString title;
};

// Checks the number and adds the row; nothing is added on a refusal. A group or D_ID holding /, \\, ..
// or NUL is refused (they name the interchange's folder and file). A number another row has fails
// with 3022, a "GSCounter" that is not a number with 13 (type mismatch).
std::optional<PartnerRefusal> addPartner(db::Database& db, const NewPartner& partner);

// The grid's columns: field and caption, in order.
struct PartnerColumn {
    QString field;
    QString caption;
};
const std::vector<PartnerColumn>& partnerColumns();

// Every row in EDI_Number order, the password as it is stored.
std::vector<db::Row> partnerRows(db::Database& db);

// One grid cell saved: the password field is sealed (a clear value of an older row thus gets sealed
// with its next change); "AllowCredits" takes Yes/No text or a number. Other fields are stored as given,
// but for an EDI_Group or D_ID holding /, \\, .. or NUL: kx::Error 52 with the refusal's text.
void setPartnerField(Session& session, std::int32_t number, const QString& field, const QString& text);

// The FTP settings of a partner folder: the first row whose EDI_Group is the folder's last name
// (letter case aside). None for the e-invoice folder itself and for a folder no row names.
struct PartnerFtp {
    QString host;
    QString user;
    QString password; // in clear, to log in with: never show or log it
    QString directory;
};
std::optional<PartnerFtp> partnerFtpForFolder(Session& session, const QString& folder);

} // namespace kx::einvoice
