#pragma once

#include "common/ui/window_registry.h"
#include "stock/count_grid.h"
#include "stock/individual_entry.h"
#include "stock/ui/WandInv.h"

#include <QDialog>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <variant>

class QAction;
class QCheckBox;
class QFormLayout;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QTableWidgetItem;
class QVBoxLayout;

namespace kx
{
class Interaction;
class Session;
}

namespace kx::stock
{

// What "Options for Inventory Adjustments" answers: the count grid for a selection, the handheld
// count import, or the individual entries.
struct OpenCountGrid {
    CountOptions options;
};
struct OpenCountImport {
    CountImportOptions options;
    bool dolphin = false;
};
struct OpenIndividualEntries {
    EntryOptions options;
};
using CountOptionsChoice = std::variant<OpenCountGrid, OpenCountImport, OpenIndividualEntries>;

struct CountOptionsInput {
    bool unitGridAvailable = false; // the grid in full and broken units is there to open
    // The Metrologic receive ("INVADJ"): true when a count file came; empty while it is not there.
    std::function<bool()> receiveMetrologic;
};

class I_QAdjOpt : public QDialog
{
    Q_OBJECT
public:
    I_QAdjOpt(Session& session, const CountOptionsInput& input, QWidget* parent = nullptr);
    const std::optional<CountOptionsChoice>& choice() const { return m_choice; }

    QLineEdit* txtDate = nullptr;
    QLineEdit* txtReference = nullptr;
    QLineEdit* txtFrom = nullptr;
    QLineEdit* txtTo = nullptr;
    QComboBox* cboVendor = nullptr;   // item data: the vendor number; none for "All Vendors"
    QComboBox* cboCategory = nullptr; // item data: the code; none for the all-entry
    QComboBox* cboClass = nullptr;
    QLineEdit* txtDescription = nullptr;
    QRadioButton* optOnHand = nullptr;
    QRadioButton* optCounted = nullptr;
    QRadioButton* optView = nullptr;
    QComboBox* cboDisplay = nullptr;
    QComboBox* cboSort = nullptr;
    QCheckBox* chkInactive = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdWand = nullptr;
    QPushButton* cmdIndividual = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::optional<QDate> checkedDate();
    CountMode mode() const;
    void ok();
    void wand();
    void individual();

    Session& m_session;
    CountOptionsInput m_input;
    std::optional<CountOptionsChoice> m_choice;
};

// What the two count grids share of posting and leaving. The posting asks first, lets check() stop it,
// disables both buttons while post() runs, rebuilds after a run that went through and tells how many
// items were updated (or the failure, which changed nothing).
struct CountPosting {
    std::function<bool()> check; // false: stop before anything changes
    std::function<int()> post;
    std::function<void()> rebuild;
};
void runCountPosting(Interaction& ui, QPushButton* process, QPushButton* cancel, const CountPosting& posting);
// Whether the grid may close: entries not yet posted ask first.
bool countGridMayClose(Interaction& ui, const std::function<bool()>& hasEntries);

// "Quick Inventory Adjustments": the selected items in the workstation's work table, a quantity typed
// per item, posted together.
class I_QAdjust2 : public QDialog
{
    Q_OBJECT
public:
    I_QAdjust2(Session& session, const CountOptions& options, const common::WindowRegistry* registry,
               QWidget* parent = nullptr);
    ~I_QAdjust2() override;

    enum Column {
        ColItem,
        ColVendorItem,
        ColUpc,
        ColDescription,
        ColSize,
        ColCaseCount,
        ColCounted,
        ColOnHand,
        ColPending,
        ColQty,
        ColSection,
        ColLocation,
        ColumnCount
    };

    QLabel* lblHeading = nullptr;
    QLabel* lblDate = nullptr;
    QLabel* lblReference = nullptr;
    QTableWidget* DBGrid1 = nullptr;
    QGroupBox* fraUnits = nullptr; // "Enter Quantities As:"
    QRadioButton* optUnits = nullptr;
    QRadioButton* optCases = nullptr;
    QPushButton* cmdProcess = nullptr;
    QPushButton* cmdCancel = nullptr;
    QAction* mnuMainMenu = nullptr;
    QAction* mnuZero = nullptr;
    QAction* mnuTransfer = nullptr;
    QAction* mnuSubtotal = nullptr;
    QAction* mnuException = nullptr;
    QAction* mnuValuation = nullptr;
    QAction* mnuOunces = nullptr;
    QAction* mnuSpotCheck = nullptr;
    QAction* mnuLastQuarter = nullptr;
    QAction* mnuShelf = nullptr;
    QAction* mnuRollback = nullptr;
    QAction* mnuStatus = nullptr;

    const CountOptions& options() const { return m_options; }

protected:
    void reject() override; // the close box leaves as Cancel does

private:
    void rebuild();
    void showRows();
    void cellChanged(QTableWidgetItem* item);
    void process();
    void leave();
    void zero();
    void transfer();
    void subtotal();
    void inventoryStatus();

    Session& m_session;
    CountOptions m_options;
    const common::WindowRegistry* m_registry;
    std::unique_ptr<db::Database> m_work;
    std::vector<CountRow> m_rows;
    bool m_loading = false;
};

// What the zeroing and the transfer share: the vendor and sort-number range with their lookups, a
// status line and OK and Cancel; leaving a range box keeps it readable.
class CountRangeWindow : public QDialog
{
    Q_OBJECT
public:
    QLineEdit* Text2 = nullptr;              // vendor
    QLineEdit* Text3 = nullptr;              // starting sort number
    QLineEdit* Text4 = nullptr;              // ending sort number
    std::array<QPushButton*, 3> cmdLookup{}; // vendor, starting, ending
    QLabel* lblStatus = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

protected:
    CountRangeWindow(Session& session, QWidget* parent) : QDialog(parent), m_session(session) {}
    // Adds the range rows to the form, then the status line and the buttons under it.
    void layOutRange(QVBoxLayout* outer, QFormLayout* form, const common::WindowRegistry* registry,
                     const QString& source);
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showStatus(const QString& text);
    // Runs a job with the five buttons off and the status line told what it does; after it the
    // buttons are as they were and the status line hidden. False when the job failed (already shown).
    bool runWithButtonsOff(const std::function<void(const std::function<void(const QString&)>&)>& job);
    virtual void ok() = 0;

    Session& m_session;
};

// "Set Inventory Levels to Zero" over a range of items.
class zeroInv : public CountRangeWindow
{
    Q_OBJECT
public:
    zeroInv(Session& session, bool onHand, bool counted, const common::WindowRegistry* registry,
            QWidget* parent = nullptr);

    QCheckBox* Check1 = nullptr; // "Counted Inventory Levels"
    QCheckBox* Check2 = nullptr; // "On-Hand Inventory Levels"
    QComboBox* Combo1 = nullptr; // categories; item data the code
    QLineEdit* Text5 = nullptr;  // section
    QLineEdit* Text6 = nullptr;  // location

private:
    void ok() override;
};

// "Transfer Counted to On-hand Inventory" over a range of items, dated as the count grid is.
class xferInv : public CountRangeWindow
{
    Q_OBJECT
public:
    xferInv(Session& session, const QDate& date, const QString& reference,
            const common::WindowRegistry* registry, QWidget* parent = nullptr);

    QCheckBox* Check1 = nullptr; // "Only update where counted quantity is greater than zero"

private:
    void ok() override;

    QDate m_date;
    QString m_reference;
};

// "Inventory Main Menu": the count options and the raw wand import.
class InvMain : public QDialog
{
    Q_OBJECT
public:
    InvMain(Session& session, std::function<void(QWidget*)> countOptions,
            std::function<void(QWidget*)> wandImport, QWidget* parent = nullptr);
    QPushButton* Command1 = nullptr; // "Quick Inventory Adjustment"
    QPushButton* Command2 = nullptr; // "&Wand Inventory Import"
    QPushButton* Command3 = nullptr; // "&Return to Main Menu"
    QAction* mnuExit = nullptr;
};

} // namespace kx::stock
