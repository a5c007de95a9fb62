#pragma once

#include "common/lookup_requests.h"

#include <QDialog>

class QGroupBox;
class QListWidget;
class QPushButton;

namespace kx
{
class Session;
}

namespace kx::reports
{

// "Multiple Selections": the codes of one kind with check boxes, those the opener holds checked. Each
// entry carries its code, so tables whose codes have gaps pair every box with its own code.
class frmSelect_MULTIPLE : public QDialog
{
    Q_OBJECT
public:
    frmSelect_MULTIPLE(Session& session, const common::MultipleSelectionRequest& request, QWidget* parent = nullptr);

    QGroupBox* Frame1 = nullptr;
    QListWidget* List1 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;

    // The codes whose boxes are checked.
    common::CodeSet checkedCodes() const;
};

// Shows the dialog; the checked codes after OK, nothing after Cancel.
std::optional<common::CodeSet> selectMultiple(QWidget* parent, Session& session,
                                              const common::MultipleSelectionRequest& request);

} // namespace kx::reports
