#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace kx
{
class Session;
}

namespace kx::maintenance
{

// "Convert Old Client Database": the source and target databases, and the four conversion steps, which
// run in the order of their buttons.
class convertOldClient : public QDialog
{
    Q_OBJECT
public:
    explicit convertOldClient(Session& session, QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;       // "Source database (the old client's tables):"
    QLineEdit* Text1 = nullptr;     // its path
    QLabel* Label2 = nullptr;       // "Target database (the main database's layout):"
    QLineEdit* Text2 = nullptr;     // its path
    QPushButton* Command1 = nullptr; // "Strip &UPCs"
    QPushButton* Command2 = nullptr; // "&Assign Item Numbers"
    QPushButton* Command3 = nullptr; // "Import &Customers"
    QPushButton* Command4 = nullptr; // "Import &Items"
    QPushButton* Command5 = nullptr; // "E&xit"

private:
    void step(const std::function<QString()>& body);

    Session& m_session;
};

} // namespace kx::maintenance
