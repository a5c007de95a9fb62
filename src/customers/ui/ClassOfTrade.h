#pragma once

#include "session/session.h"

#include <QDialog>

class QGroupBox;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace kx::customers
{

// "Class Of Trade ": the class-of-trade codes. Codes are added below the grid; only descriptions
// are edited in it; nothing is deleted.
class ClassOfTrade : public QDialog
{
    Q_OBJECT
public:
    explicit ClassOfTrade(Session& session, QWidget* parent = nullptr);

    QGroupBox* Frame1 = nullptr;
    QTableWidget* DBGrid1 = nullptr;
    QLineEdit *Text3 = nullptr, *Text4 = nullptr;
    QPushButton *Command3 = nullptr, *Command1 = nullptr;

private:
    void reread();
    void add();
    void descriptionChanged(int row);

    Session& m_session;
    bool m_filling = false;
};

} // namespace kx::customers
