#pragma once

#include "picking/pick_selection.h"

#include <QDialog>
#include <optional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace kx
{
class Interaction;
namespace db
{
class Database;
}
} // namespace kx

namespace kx::picking
{

// The route choice of the pick lists and the route, order and collection manifests: the opener's
// input in, a typed selection out; nothing on Cancel.
class pickChoose : public QDialog
{
public:
    pickChoose(Interaction& ui, db::Database& db, const PickChooseInput& input, QWidget* parent = nullptr);

    static std::optional<PickSelection> ask(Interaction& ui, db::Database& db, const PickChooseInput& input,
                                            QWidget* parent = nullptr);
    const std::optional<PickSelection>& result() const { return m_result; }

    QLabel* Label1 = nullptr;
    QRadioButton* Option1 = nullptr; // "All Routes"
    QRadioButton* Option2 = nullptr; // "Select Route"
    QComboBox* Combo1 = nullptr;
    QCheckBox* Check1 = nullptr;
    QCheckBox* Check2 = nullptr;
    QCheckBox* Check3 = nullptr;
    QGroupBox* Frame2 = nullptr;
    QLineEdit* Text1 = nullptr; // the cut-off date
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

private:
    void ok();

    Interaction& m_ui;
    db::Database& m_db;
    PickChooseInput m_input;
    std::optional<PickSelection> m_result;
};

} // namespace kx::picking
