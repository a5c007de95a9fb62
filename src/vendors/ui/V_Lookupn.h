#pragma once

#include "session/session.h"

#include <QDialog>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace kx::vendors
{

// "Vendor Number Lookup": "O&K" moves the vendor screen (through `follow`) to the vendor with the
// typed number, or the first whose broker code is the typed text, and closes; with no such vendor it
// says so and stays open.
class V_Lookupn : public QDialog
{
    Q_OBJECT
public:
    V_Lookupn(Session& session, std::function<void(long)> follow, QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;
    QLineEdit* Text1 = nullptr;
    QPushButton *Command1 = nullptr, *Command2 = nullptr;

private:
    void ok();

    Session& m_session;
    std::function<void(long)> m_follow;
};

} // namespace kx::vendors
