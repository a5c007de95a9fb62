#pragma once

#include "session/session.h"
#include "vendors/vendor_record.h"

#include <QDialog>

class QPushButton;
class QTableWidget;

namespace kx::vendors
{

// "Vendor Programs": the manufacturer programs the office keeps, by description, under the labels
// "Code", "Description" and "ID Number" (the grid has no headers of its own). A row is written as
// soon as one of its cells is changed; the last line adds one; the Delete key deletes the selected
// row. The four programs the system handles itself are never listed.
class VendorPrograms : public QDialog
{
    Q_OBJECT
public:
    VendorPrograms(Session& session, QWidget* parent = nullptr);

    enum Column { Code, Description, IdNumber };

    QTableWidget* DBGrid1 = nullptr;
    QPushButton* Command1 = nullptr;

    void reload();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void cellChanged(int row, int column);

    Session& m_session;
    std::vector<ProgramRow> m_rows;
    bool m_filling = false;
};

} // namespace kx::vendors
