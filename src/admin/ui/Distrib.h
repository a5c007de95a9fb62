#pragma once

#include "session/session.h"

#include <QDialog>
#include <functional>

class QLineEdit;
class QPushButton;

namespace kx::admin
{

// "Distributor Information": the name-and-address block of the distributor's own row. There is no
// cancel; whatever way the window closes, the edits are stored, provided the row could be read.
class Distrib : public QDialog
{
    Q_OBJECT
public:
    explicit Distrib(Session& session, QWidget* parent = nullptr);

    QLineEdit *D_NAME = nullptr, *D_Addr1 = nullptr, *D_Addr2 = nullptr, *D_City = nullptr,
              *D_State = nullptr, *D_Zip = nullptr, *D_Phone = nullptr, *D_Fax = nullptr,
              *D_Fcontact = nullptr, *D_Lcontact = nullptr, *PMid = nullptr, *Text1 = nullptr;
    QPushButton *Command1 = nullptr, *Command2 = nullptr;

    void done(int result) override;

private:
    void build();
    void load();
    bool store();

    Session& m_session;
    bool m_loaded = false;
};

} // namespace kx::admin
