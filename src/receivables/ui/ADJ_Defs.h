#pragma once

#include "common/ui/window_registry.h"
#include "receivables/reference_definitions.h"
#include "session/session.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace kx::receivables
{

// "Accounts Receivable ADJ / Payment Definitions": the definitions of one kind, and new ones added.
// "Lookup" picks the account from the accounting program's list through the account window
// "GL_Select" of the registry, which answers the chosen account.
class ADJ_Defs : public QDialog
{
    Q_OBJECT

public:
    ADJ_Defs(Session& session, const common::WindowRegistry* registry = nullptr, QWidget* parent = nullptr);

    DefinitionKind kind() const;
    void reLoad();
    void lookup();
    void addNew();

    QRadioButton *Option1 = nullptr, *Option2 = nullptr, *Option3 = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit *Text1 = nullptr, *Text3 = nullptr, *Text4 = nullptr;
    QTableWidget* DBGrid1 = nullptr;
    QPushButton *Command1 = nullptr, *Command2 = nullptr, *Command3 = nullptr;

private:
    Session& m_session;
    const common::WindowRegistry* m_registry;
};

} // namespace kx::receivables
