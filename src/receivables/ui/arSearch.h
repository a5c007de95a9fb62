/*
 * Declares a dialog that exposes its search box, three option buttons, three command buttons,
 * result table, label and text pane as public pointers, and that keeps only a reference to the
 * session, which must therefore outlive the window.
 */
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace kx
{
class Session;
}

namespace kx::receivables
{

// "AR Search": every customer's entries by invoice number, reference or amount, read-only.
class arSearch : public QDialog
{
    Q_OBJECT
public:
    explicit arSearch(Session& session, QWidget* parent = nullptr);

    QLineEdit* Text1 = nullptr;
    QRadioButton *Option1 = nullptr, *Option2 = nullptr, *Option3 = nullptr;
    QPushButton *Command1 = nullptr, *Command2 = nullptr, *Command3 = nullptr;
    QTableWidget* DBGrid1 = nullptr;
    QLabel* Label2 = nullptr;
    QPlainTextEdit* Text2 = nullptr;

private:
    void find();
    void reset();

    Session& m_session;
};

} // namespace kx::receivables
