#pragma once

#include "items/field_set.h"
#include "session/session.h"

#include <QDialog>
#include <array>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace kx::items
{

// "Field Duplication Criteria": the twelve values a grid copies into its current row. "O&K" checks
// them and hides the dialog, which keeps them while the grid that owns it is open.
class frmFieldSet : public QDialog
{
    Q_OBJECT
public:
    explicit frmFieldSet(Session& session, QWidget* parent = nullptr);

    FieldCriteria criteria() const;
    void reset();

    std::array<QCheckBox*, fieldCriteriaCount> Check1{};
    std::array<QLineEdit*, fieldCriteriaCount> Text1{};
    QPushButton *Command1 = nullptr, *Command3 = nullptr;

private:
    void show(const FieldCriteria& criteria);
    void ok();

    Session& m_session;
};

} // namespace kx::items
