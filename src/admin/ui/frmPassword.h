#pragma once

#include "admin/ui/password_window.h"

namespace kx::admin
{

// "Authorization": with fromWhere "sales" it unlocks a salesperson's sales figures, otherwise it
// asks for a manager. The opener reads accepted() after the window has closed.
class frmPassword : public PasswordWindow
{
    Q_OBJECT
public:
    explicit frmPassword(Session& session, QWidget* parent = nullptr);

    QString fromWhere;
    bool accepted() const { return m_accepted; }

protected:
    bool accepts(const QString& entry) override;

private:
    bool m_accepted = false;
};

} // namespace kx::admin
