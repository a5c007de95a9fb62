#pragma once

#include <QDialog>
#include <optional>

class QListWidget;
class QPushButton;

namespace kx
{
class Session;
}

namespace kx::customers
{

// "Customer Selection" for equipment assignment: a customer picked by name; chosen() gives its
// number after the user confirmed the assignment.
class CustSelEQ : public QDialog
{
    Q_OBJECT
public:
    CustSelEQ(Session& session, const QString& fromWhere, long current, QWidget* parent = nullptr);
    QListWidget* DBList1 = nullptr;
    QPushButton *cmdOK, *cmdCancel;
    std::optional<long> chosen() const { return m_chosen; }

private:
    void ok();
    Session& m_session;
    QString m_fromWhere;
    std::optional<long> m_chosen;
};

} // namespace kx::customers
