#pragma once

#include "reports/order_summary_select.h"

#include <QDialog>
#include <optional>

class QCheckBox;
class QComboBox;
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

namespace kx::reports
{

// "Record Selection" of the order file item summary. It opens with the previous choice the order
// screen kept, answers a typed selection on OK and nothing on Cancel.
class QuickSelect2 : public QDialog
{
    Q_OBJECT
public:
    QuickSelect2(Interaction& ui, db::Database& db, const std::optional<SummarySelection>& previous,
                 QWidget* parent = nullptr);
    static std::optional<SummarySelection> ask(Interaction& ui, db::Database& db,
                                               const std::optional<SummarySelection>& previous,
                                               QWidget* parent = nullptr);
    const std::optional<SummarySelection>& result() const { return m_result; }

    QString fromWhere = QStringLiteral("OrderSummary");
    QLineEdit *Text1 = nullptr, *Text2 = nullptr;
    QCheckBox *Check1 = nullptr, *Check2 = nullptr, *Check3 = nullptr;
    QComboBox *Combo1 = nullptr, *Combo2 = nullptr, *Combo3 = nullptr, *Combo4 = nullptr, *Combo5 = nullptr;
    QRadioButton *Option1 = nullptr, *Option2 = nullptr;
    QPushButton *Command1 = nullptr, *Command2 = nullptr;

private:
    void ok();

    Interaction& m_ui;
    std::optional<SummarySelection> m_result;
};

} // namespace kx::reports
