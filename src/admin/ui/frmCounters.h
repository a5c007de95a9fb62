#pragma once

#include "admin/counter_editor.h"
#include "session/session.h"

#include <QDialog>
#include <array>

class QGroupBox;
class QLineEdit;
class QPushButton;

namespace kx::admin {

// "Increments / Counters": shows the last number of each document kind and sets them.
class frmCounters : public QDialog {
    Q_OBJECT
public:
    explicit frmCounters(Session& session, QWidget* parent = nullptr);

    QGroupBox* Frame1 = nullptr;
    std::array<QLineEdit*, 5> Text1{}; // objectNames Text1_0 to Text1_4
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;

private:
    Session& m_session;
    CounterBoxes m_boxes;
};

} // namespace kx::admin
