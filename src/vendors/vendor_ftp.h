#pragma once

#include <QString>
#include <optional>

// The vendor's FTP account and PO file settings as the vendor screen's "FTP Settings" edits them.
namespace kx::vendors
{

struct VendorFtpSettings {
    QString host;         // FTP_Host
    QString user;         // FTP_User
    QString password;     // FTP_Password, in clear only while on screen; the vendor row stores it sealed
    QString directory;    // FTP_Directory
    QString format;       // V_PO_Format as typed
    QString outputFolder; // V_PO_OutputFolder
};

// The PO file layout a typed entry stands for: a number rounded to a whole one, halves to the even
// number ("2.5" gives 2); nothing for an entry that is no number or lies outside the field's range,
// which leaves the vendor's layout as it was.
std::optional<int> poFormatEntry(const QString& entry);

// Why a PO output subfolder cannot be taken: once ".." and symbolic links are resolved it lies outside
// the data folder, where the PO files of another installation or the system's own files are. Nothing for
// a subfolder inside it (or none: the data folder itself). The subfolder need not exist yet.
std::optional<QString> outputFolderRefusal(const QString& dataFolder, const QString& subfolder);

} // namespace kx::vendors
