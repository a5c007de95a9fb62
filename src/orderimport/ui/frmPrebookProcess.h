#pragma once

#include "common/ui/window_registry.h"
#include "orderimport/prebook_entry.h"
#include "session/session.h"

#include <QDialog>
#include <optional>
#include <vector>

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace kx::orderimport
{

// "Create Orders From Prebooks": the pending pre-books marked for new orders, narrowed and sorted;
// the rows selected, in the order they were clicked, become new orders of the order screen.
class frmPrebookProcess : public QDialog
{
    Q_OBJECT
public:
    frmPrebookProcess(Session& session, const PrebookProcessInput& input, QWidget* parent = nullptr);

    // The orders the run created; nothing when it did not run.
    static std::optional<std::int32_t> run(Session& session, QWidget* parent,
                                           const PrebookProcessInput& input);

    void reloadData(); // Option1 to Option3, Command3
    void selectAll();  // Command4
    void clearAll();   // Command5
    void confirm();    // Command1

    QRadioButton *Option1 = nullptr, *Option2 = nullptr, *Option3 = nullptr;
    QComboBox *Combo4 = nullptr, *Combo5 = nullptr;
    QLineEdit *Text1 = nullptr, *Text2 = nullptr;
    QPushButton *Command1 = nullptr, *Command2 = nullptr, *Command3 = nullptr, *Command4 = nullptr,
                *Command5 = nullptr;
    QTableWidget* DBGrid1 = nullptr;

    std::optional<std::int32_t> ordersCreated;

private:
    void show(std::vector<db::Row> rows);
    void selectionChanged();

    Session& m_session;
    PrebookProcessInput m_input;
    std::vector<db::Row> m_rows;
    std::vector<int> m_clicked; // selected rows in the order they were selected
};

// The pre-book windows: "Pre-Book Maintenance" of the main menu ("mnuPreBook" opens frmPrebook) and the
// processing window the order screen opens ("frmPrebookProcess").
void registerPrebookWindows(common::WindowRegistry& registry);

} // namespace kx::orderimport
