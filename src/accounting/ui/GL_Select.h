#pragma once

#include "session/session.h"

#include <QDialog>

class QGroupBox;
class QListWidget;
class QPushButton;

namespace kx::accounting
{

// "Select Account": the accounts of the QuickBooks account list; the opener takes the chosen full
// name from chosen() once the window was accepted.
class GL_Select : public QDialog
{
    Q_OBJECT
public:
    explicit GL_Select(Session& session, QWidget* parent = nullptr);

    QString chosen() const { return m_chosen; }

    QGroupBox* Frame1 = nullptr;
    QListWidget* List1 = nullptr;
    QPushButton *Command1 = nullptr, *Command2 = nullptr;

private:
    void choose();

    Session& m_session;
    QString m_chosen;
};

} // namespace kx::accounting
