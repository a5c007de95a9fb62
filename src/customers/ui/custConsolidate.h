#pragma once

#include "session/session.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace kx::customers
{

// "Consolidate Customer Sales (for duplicate accounts)": the posted invoices and invoice lines of one
// customer moved to another.
class custConsolidate : public QDialog
{
    Q_OBJECT
public:
    explicit custConsolidate(Session& session, QWidget* parent = nullptr);

    QLineEdit *Text1 = nullptr, *Text2 = nullptr;
    QPushButton *Command1 = nullptr, *Command2 = nullptr;

private:
    Session& m_session;
};

} // namespace kx::customers
