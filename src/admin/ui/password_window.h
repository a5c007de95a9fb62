#pragma once

#include "session/session.h"

#include <QDialog>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace kx::admin
{

// What "Authorization" and "Manager Override" share: "Password:", the box shown as "*", OK and
// Cancel, and the site's manager password read when the window opens. OK closes the window when
// the entry is accepted and otherwise puts the cursor back into the box.
class PasswordWindow : public QDialog
{
    Q_OBJECT
public:
    QLabel* Label1 = nullptr;
    QLineEdit* Text1 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;

protected:
    PasswordWindow(Session& session, const QString& name, const QString& caption, int maxLength,
                   QWidget* parent);
    // Tests the entry and says why it is refused.
    virtual bool accepts(const QString& entry) = 0;

    Session& m_session;
    std::optional<QString> m_sitePassword;
};

} // namespace kx::admin
