#pragma once

#include <QDialog>

class QGroupBox;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace kx
{
class Session;
}

namespace kx::admin
{

// "Receipt Lines": the header and footer text lines of receipts and invoices; lines are added at
// the end of either list.
class receipt_lines : public QDialog
{
    Q_OBJECT
public:
    receipt_lines(Session& session, QWidget* parent = nullptr);

    QGroupBox* Frame1 = nullptr;
    QTableWidget* DBGrid2 = nullptr;
    QLineEdit* Text1 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command3 = nullptr;
    QGroupBox* Frame2 = nullptr;
    QTableWidget* DBGrid1 = nullptr;
    QLineEdit* Text2 = nullptr;
    QPushButton* Command5 = nullptr;
    QPushButton* Command4 = nullptr;
    QPushButton* Command1 = nullptr;

private:
    void reload(bool header);
    void add(bool header);

    Session& m_session;
};

} // namespace kx::admin
