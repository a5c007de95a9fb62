#pragma once

#include "items/field_dup.h"
#include "session/session.h"

#include <QDialog>
#include <optional>
#include <vector>

class QPushButton;
class QTableWidget;

namespace kx::items
{

// The selection display: the items a mass update is about to change. Only its OK lets a run go on.
class frmFieldSetDisplay : public QDialog
{
    Q_OBJECT
public:
    struct Input {
        DupScreen screen = DupScreen::Price; // the opener, which the OK lets go on
        QString caption;
        std::vector<db::Row> rows;
        bool displayOnly = false; // opened only to look: OK is disabled
    };
    // The screen that may go on, when the user pressed OK.
    struct Accepted {
        DupScreen screen;
    };
    static std::optional<Accepted> run(Session& session, QWidget* parent, Input input);

    frmFieldSetDisplay(Input input, QWidget* parent = nullptr);
    std::optional<Accepted> accepted() const { return m_accepted; }

    QTableWidget* DBGrid1 = nullptr;
    QPushButton *Command1 = nullptr, *Command2 = nullptr;

private:
    DupScreen m_screen;
    std::optional<Accepted> m_accepted;
};

} // namespace kx::items
