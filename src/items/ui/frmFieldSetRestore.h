#pragma once

#include "items/field_dup_rollback.h"
#include "session/session.h"

#include <QDateTime>
#include <QDialog>
#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;

namespace kx::items
{

// "Field Duplication - Roll Back / Restore": lists the roll-back sets of one kind, shows one, and
// writes it back.
class frmFieldSetRestore : public QDialog
{
    Q_OBJECT
public:
    struct Input {
        QString fromWhere;                    // "P" prices, "M" miscellaneous, "C" customers
        db::RecordLock* openerHold = nullptr; // the opener's hold on its table, let go before a restore
        std::function<QDateTime()> clock = [] { return QDateTime::currentDateTime(); };
    };
    static void run(Session& session, QWidget* parent, Input input);

    frmFieldSetRestore(Session& session, Input input, QWidget* parent = nullptr);

    QComboBox* Combo1 = nullptr;
    QPushButton *Command1 = nullptr, *Command2 = nullptr, *Command3 = nullptr;
    QTableWidget* DBGrid1 = nullptr;
    QLabel* Label1 = nullptr;

private:
    void fillStamps();
    void resetData();
    void refreshData();
    void restore();

    Session& m_session;
    Input m_input;
    RollbackKind m_kind;
};

} // namespace kx::items
