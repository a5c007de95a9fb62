#pragma once

#include "customers/customer_tax_codes.h"

#include <QDialog>

class QComboBox;
class QGroupBox;
class QPushButton;
class QTableWidget;
class QTableWidgetItem;

namespace kx
{
class Session;
}

namespace kx::customers
{

// "Set Customer Tax Codes Based On City/State": selects customers by their stored state and city,
// previews them, and gives them all one state, county and city tax code in one run.
class customerSet : public QDialog
{
    Q_OBJECT
public:
    explicit customerSet(Session& session, QWidget* parent = nullptr);

    QGroupBox *Frame1 = nullptr, *Frame2 = nullptr;
    QComboBox *Combo1 = nullptr, *Combo5 = nullptr, *Combo2 = nullptr, *Combo3 = nullptr, *Combo4 = nullptr;
    QTableWidget* DBGrid1 = nullptr;
    QPushButton *Command1 = nullptr, *Command2 = nullptr, *Command3 = nullptr;

    void refresh();
    void set();

private:
    void stateCodeChosen(int index);
    void cellEdited(QTableWidgetItem* item);
    void resetCombo();
    void runPreview();
    std::optional<QString> filter(QComboBox* list) const;

    Session& m_session;
    CodeList m_states, m_counties, m_cities;
    std::vector<long> m_preview;
    std::vector<QStringList> m_previewCells; // as shown, so that an edit stores only over what was shown
    bool m_filling = false;
};

} // namespace kx::customers
