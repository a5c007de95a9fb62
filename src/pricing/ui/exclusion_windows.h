#pragma once

#include <QDialog>
#include <cstdint>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableWidget;

namespace kx
{
class Session;
}

namespace kx::pricing
{

// The grid of an exclusion screen: the owner's rows, read again after every change; the Delete key
// removes the selected rows.
class ExclusionScreen : public QDialog
{
    Q_OBJECT
public:
    QTableWidget* DBGrid1 = nullptr;
    QLabel* Label1 = nullptr;
    QPushButton* Command1 = nullptr; // Exit
    QPushButton* Command2 = nullptr; // the addition

protected:
    ExclusionScreen(Session& session, const QString& caption, const QString& label, const QString& add,
                    QWidget* parent);
    bool eventFilter(QObject* watched, QEvent* e) override;
    virtual void reload() = 0;
    virtual void deleteRow(int row) = 0;
    // The state list: "Select a State", then the 51 states.
    static QComboBox* stateList();
    // A refused duplicate is said like this: text and title.
    void refuse(const QString& text, const QString& title);
    Session& m_session;
};

// "Item Exclusions - STATE": the states an item is not sold in, or the one state it is sold only in.
class itemExclusions_State : public ExclusionScreen
{
    Q_OBJECT
public:
    struct Input {
        std::int32_t item = 0; // 0: no item shown, nothing can be added
        QString description;
    };
    itemExclusions_State(Session& session, Input input, QWidget* parent = nullptr);

    QComboBox* Combo1 = nullptr;
    QCheckBox* Check1 = nullptr;

private:
    void reload() override;
    void deleteRow(int row) override;
    void addState();
    Input m_input;
};

// "Item Exclusions - ZIP CODE": the ZIP codes an item is not sold in.
class itemExclusions_Zip : public ExclusionScreen
{
    Q_OBJECT
public:
    using Input = itemExclusions_State::Input;
    itemExclusions_Zip(Session& session, Input input, QWidget* parent = nullptr);

    QLineEdit* Text1 = nullptr;

private:
    void reload() override;
    void deleteRow(int row) override;
    void addZip();
    Input m_input;
};

// "Vendor Exclusions": the vendors whose items a customer may not buy.
class vendor_exclusions : public ExclusionScreen
{
    Q_OBJECT
public:
    struct Input {
        std::int32_t customer = 0; // 0: no customer shown, nothing can be added
        QString name;
    };
    vendor_exclusions(Session& session, Input input, QWidget* parent = nullptr);

    QListWidget* DBList1 = nullptr;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void reload() override;
    void deleteRow(int row) override;
    void addVendor();
    Input m_input;
};

// "Price Class Exclusions - STATE": the states a price class is not sold in from its effective date on.
class PriceClassExclusions_State : public ExclusionScreen
{
    Q_OBJECT
public:
    struct Input {
        std::int32_t priceClass = 0;
        QString description;
    };
    PriceClassExclusions_State(Session& session, Input input, QWidget* parent = nullptr);

    QLabel* Label2 = nullptr;
    QComboBox* Combo1 = nullptr;

private:
    void reload() override;
    void deleteRow(int row) override;
    void addState();
    void dateChanged(int row, int column);
    Input m_input;
    bool m_filling = false;
};

} // namespace kx::pricing
