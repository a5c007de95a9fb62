#pragma once

#include "admin/ui/password_window.h"

namespace kx::admin
{

// "Manager Override" of the invoice payment window. The opener reads overrideGranted() after the
// window has closed and then opens its check details and lets the charge invoice go on.
class frmPassword2 : public PasswordWindow
{
    Q_OBJECT
public:
    explicit frmPassword2(Session& session, QWidget* parent = nullptr);

    bool overrideGranted() const { return m_granted; }

protected:
    bool accepts(const QString& entry) override;

private:
    bool m_granted = false;
};

} // namespace kx::admin
