#pragma once

#include <QDialog>
#include <cstdint>

class QGroupBox;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QTextEdit;

namespace kx
{
class Session;
}

namespace kx::pricing
{

class PromoGrid;

// "Component Pricing for: ": the components of a shipper, edited in their grid, added from the items
// of the shipper's sales category and deleted after a question.
class CompPricing : public QDialog
{
    Q_OBJECT
public:
    struct Input {
        std::int32_t item = 0;
        QString description;
        std::int32_t category = 0;
    };
    CompPricing(Session& session, Input input, QWidget* parent = nullptr);

    QGroupBox *fraComp = nullptr, *fraInv = nullptr, *fraSort = nullptr;
    QTableWidget *gridComp = nullptr, *gridInv = nullptr;
    QTextEdit* Text1 = nullptr;
    QRadioButton *optNumber = nullptr, *optAlpha = nullptr;
    QPushButton *cmdDelete = nullptr, *cmdClear1 = nullptr, *cmdAddItems = nullptr, *cmdClear2 = nullptr,
                *cmdExit2 = nullptr;

private:
    void reloadComponents();
    void reloadCandidates();
    void addItems();
    void deleteSelected();
    void returnToInventory();
    void cellEdited(int row, int column, const QString& typed);

    Session& m_session;
    Input m_input;
    PromoGrid* m_components = nullptr;
    PromoGrid* m_candidates = nullptr;
};

} // namespace kx::pricing
