#pragma once

#include <QDialog>

class QGroupBox;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTableWidgetItem;

namespace kx
{
class Session;
}

namespace kx::taxes
{

// "Other Tax Level Definitions (OTP)": lists the OTP types, lets their descriptions be changed in place
// and adds new types (the entry frame only under an OTP tax model other than 0).
class otherTaxes : public QDialog
{
    Q_OBJECT
public:
    otherTaxes(Session& session, QWidget* parent = nullptr);

    QTableWidget* DBGrid1 = nullptr;
    QGroupBox* Frame1 = nullptr;
    QLineEdit* Text1 = nullptr;      // "Other Tax ID"
    QLineEdit* Text2 = nullptr;      // "Description:"
    QPushButton* Command1 = nullptr; // "Add New Other Tax ID"
    QPushButton* Command2 = nullptr; // "Exit"

private:
    void reload();
    void addType();
    void saveDescription(QTableWidgetItem* item);

    Session& m_session;
    bool m_loading = false;
};

} // namespace kx::taxes
