#pragma once

#include <QDialog>
#include <optional>

class QLineEdit;
class QPushButton;
class QRadioButton;

namespace kx
{
class Session;
}

namespace kx::customers
{

// "Equipment Lookup": finds a piece of equipment by serial number or property tag for the equipment
// screen; found() names the row after OK.
class equipLookup : public QDialog
{
    Q_OBJECT
public:
    explicit equipLookup(Session& session, QWidget* parent = nullptr);
    QRadioButton *Option1, *Option2;
    QLineEdit* txtInput = nullptr;
    QPushButton *cmdOK, *cmdCancel;
    std::optional<long long> found() const { return m_found; }

private:
    void ok();
    Session& m_session;
    std::optional<long long> m_found;
};

} // namespace kx::customers
