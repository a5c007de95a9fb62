#pragma once

#include "reports/data_selection.h"

#include <QDialog>

namespace kx::reports
{

// A record-selection screen as its report window holds it: loaded with the window, shown on "Select
// Records", read at every print. Either screen answers the same typed selection, so no report knows
// which one ran.
class SelectionScreen : public QDialog
{
    Q_OBJECT
public:
    using QDialog::QDialog;
    virtual ReportSelection selection() const = 0;
};

} // namespace kx::reports
