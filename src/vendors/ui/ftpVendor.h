#pragma once

#include "session/session.h"
#include "vendors/vendor_ftp.h"

#include <QDialog>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace kx::vendors
{

// "Vendor FTP settings": the vendor's FTP account, PO file layout and PO output subfolder, copied from
// the vendor screen's boxes and, on OK, back into them; the vendor screen saves the row.
class ftpVendor : public QDialog
{
    Q_OBJECT
public:
    ftpVendor(Session& session, const VendorFtpSettings& settings, QWidget* parent = nullptr);

    // The six boxes after OK; nothing after Cancel.
    static std::optional<VendorFtpSettings> edit(Session& session, const VendorFtpSettings& settings,
                                                 QWidget* parent);
    VendorFtpSettings settings() const;

    QLineEdit* Text1 = nullptr; // host
    QLineEdit* Text2 = nullptr; // user
    QLineEdit* Text3 = nullptr; // password, masked
    QLineEdit* Text4 = nullptr; // folder
    QLineEdit* Text5 = nullptr; // PO file format
    QLineEdit* Text6 = nullptr; // PO output subfolder
    QLabel* Label7 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
};

} // namespace kx::vendors
