#pragma once

#include "admin/option_editor.h"
#include "session/session.h"

#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

namespace kx::admin
{

// "Lookup / Set Options": the catalogue of known options, from which one is added to the company's
// option rows with a value.
class frmOptionGet : public QDialog
{
    Q_OBJECT
public:
    explicit frmOptionGet(Session& session, QWidget* parent = nullptr);

    QGroupBox *Frame1 = nullptr, *Frame3 = nullptr;
    QTableWidget* DBGrid1 = nullptr;
    QPlainTextEdit* Text2 = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* Text1 = nullptr;
    QPushButton *Command1 = nullptr, *Command3 = nullptr;

private:
    void load();
    void currentChanged();
    void add();

    Session& m_session;
    std::vector<OptionDefinition> m_definitions;
};

} // namespace kx::admin
