#pragma once

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTableWidgetItem;

namespace kx
{
class Session;
}

namespace kx::einvoice
{

// "EDI Definitions": adds X12 810 partners from the entry fields and edits every row in the grid. The
// grid shows the FTP password as its mask; a value typed over the mask becomes the new password.
class EDI_Def : public QDialog
{
    Q_OBJECT
public:
    EDI_Def(Session& session, QWidget* parent = nullptr);

    QLineEdit* Text3 = nullptr; // "EDI Number:"
    QComboBox* Combo1 = nullptr;
    QLineEdit* Text1 = nullptr;
    QComboBox* Combo2 = nullptr;
    QLineEdit* Text2 = nullptr;
    QLineEdit* Text5 = nullptr;
    QLineEdit* Text6 = nullptr;
    QLineEdit* Text7 = nullptr;
    QLineEdit* Text4 = nullptr; // "Name (60)"
    QComboBox* Combo3 = nullptr;
    QLineEdit* Text9 = nullptr;
    QComboBox* Combo5 = nullptr;
    QComboBox* Combo6 = nullptr;
    QLineEdit* Text8 = nullptr;
    QLineEdit* Text10 = nullptr;
    QLineEdit* Text11 = nullptr;
    QPushButton* Command3 = nullptr; // "Add"
    QPushButton* Command1 = nullptr; // "&Exit"
    QTableWidget* DBGrid1 = nullptr;

private:
    void reload();
    void add();
    void saveCell(QTableWidgetItem* item);

    Session& m_session;
    bool m_loading = false;
};

} // namespace kx::einvoice
