#pragma once

#include "session/session.h"

#include <QDialog>

class QLabel;
class QPushButton;

namespace kx::admin
{

// "About the Velmora Package": the program's version and maker.
class About : public QDialog
{
    Q_OBJECT
public:
    explicit About(Session& session, QWidget* parent = nullptr);

    QLabel *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr, *Label4 = nullptr, *Label5 = nullptr,
           *Label6 = nullptr, *Label7 = nullptr, *Label11 = nullptr;
    QPushButton *Command2 = nullptr, *command1 = nullptr;

private:
    Session& m_session;
};

} // namespace kx::admin
