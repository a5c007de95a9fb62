#pragma once

#include "session/session.h"

#include <QDialog>

class QComboBox;
class QPushButton;

namespace kx::reports
{

// "Compare Reports": two periods of this year or the two before and a list of reports. No report is
// defined for it yet, so its list holds only "Select A Report" and "Print" does nothing.
class compareReports : public QDialog
{
    Q_OBJECT
public:
    explicit compareReports(Session& session, QWidget* parent = nullptr);

    QComboBox *Combo1 = nullptr, *Combo2 = nullptr, *Combo3 = nullptr, *Combo4 = nullptr, *Combo5 = nullptr;
    QPushButton *Command1 = nullptr, *Command2 = nullptr;
};

} // namespace kx::reports
