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
        QString fromWhere; // "" prices, "EXP", "MU", "OTHER"
        QString caption;
        std::vector<db::Row> rows;
        bool displayOnly = false; // opened only to look: OK is disabled
    };
    // The screen that may go on (by fromWhere), when the user pressed OK.
    struct Accepted {
        QString fromWhere;
    };
    static std::optional<Accepted> run(Session& session, QWidget* parent, Input input);

    frmFieldSetDisplay(Input input, QWidget* parent = nullptr);
    std::optional<Accepted> accepted() const { return m_accepted; }

    QTableWidget* DBGrid1 = nullptr;
    QPushButton *Command1 = nullptr, *Command2 = nullptr;

private:
    QString m_fromWhere;
    std::optional<Accepted> m_accepted;
};

} // namespace kx::items
