#pragma once

#include "session/session.h"
#include "vendors/vendor_record.h"

#include <QDialog>
#include <optional>

class QListWidget;

namespace kx::vendors
{

// "Vendor Selection": "number: name" by name, the first pre-selected. However it closes (double click,
// Enter, the close box) it answers the vendor selected; nothing only when there are no vendors.
class VendSel : public QDialog
{
    Q_OBJECT
public:
    static std::optional<long> run(Session& session, QWidget* parent);

    VendSel(Session& session, QWidget* parent = nullptr);
    std::optional<long> selected() const;

    QListWidget* DBList1 = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace kx::vendors
