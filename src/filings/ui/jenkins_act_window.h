#pragma once

#include "filings/ui/newyork_file_window.h"

class QLineEdit;

namespace kx::filings
{

// "Special (Custom) Reports" of a Jenkins Act filer: the New York file panel alone, always in the
// Jenkins Act layout, with the file prefix (the distributor's name up to its first blank) and
// tobacco totals by price class.
class frmSpecialReportsJENKINS : public NySalesFileWindow
{
    Q_OBJECT
public:
    explicit frmSpecialReportsJENKINS(Session& session, QWidget* parent = nullptr);

    QLineEdit* Text3 = nullptr;
};

} // namespace kx::filings
