#pragma once

#include "taxes/tax_rules.h"

#include <QDialog>
#include <functional>
#include <vector>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTableWidgetItem;

namespace kx
{
class Session;
}

namespace kx::taxes
{

struct TaxRulesInput {
    RuleOwner owner;
    QString heading; // "COUNTY: 5 - EAST"
};

// "Extended Other Tax Rules" of one code: the rules of the OTP type of the last "Refresh", changed
// and deleted in the grid, added under that type.
class TaxRules : public QDialog
{
    Q_OBJECT
public:
    TaxRules(Session& session, const TaxRulesInput& input, QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;    // the heading
    QComboBox* Combo1 = nullptr; // "Other Tax Level:"
    QPushButton* cmdRefresh = nullptr;
    QGroupBox* Frame1 = nullptr; // "Rules"
    QTableWidget* DBGrid1 = nullptr;
    QLineEdit* Text1 = nullptr; // "Rule:"
    QPushButton* cmdAdd = nullptr;
    QPushButton* cmdExit = nullptr;

    int taxLevel() const { return m_taxLevel; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void trapped(const std::function<void()>& body);
    void refresh();
    void showRules();
    void add();
    void cellChanged(QTableWidgetItem* item);
    void deleteSelected();

    Session& m_session;
    TaxRulesInput m_input;
    int m_taxLevel = 0;
    std::vector<TaxRule> m_rules;
    bool m_loading = false;
};

} // namespace kx::taxes
