#pragma once

#include "session/session.h"

#include <QDialog>

class QComboBox;
class QPushButton;

namespace kx::orderimport
{

// "Prebooks: Pending and Processed": all, pending or processed pre-books, of all vendors or one, in
// one of five layouts.
class frmPrebookList : public QDialog
{
    Q_OBJECT
public:
    explicit frmPrebookList(Session& session, QWidget* parent = nullptr);

    void print(); // Command1_Click

    QComboBox *Combo1 = nullptr, *Combo2 = nullptr, *Combo4 = nullptr;
    QPushButton *Command1 = nullptr, *Command2 = nullptr;

private:
    Session& m_session;
};

} // namespace kx::orderimport
