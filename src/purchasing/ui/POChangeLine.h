#pragma once

#include "purchasing/po_receive.h"
#include "session/session.h"

#include <QDialog>
#include <array>

class QLabel;
class QLineEdit;
class QPushButton;

namespace kx::purchasing
{

// "Purchase Order Entry:  Change Line": the ordered quantity of an entered PO's line, or the received
// quantities of a released one, with its cost and message.
class POChangeLine : public QDialog
{
    Q_OBJECT
public:
    // The line as the boxes show it: item, size, description, price, then the editable boxes.
    struct Input {
        long po = 0;
        long line = 0;
        int receiveStat = 0;
        QString item, size, description, price;
        LineChangeBoxes boxes;
    };
    POChangeLine(Session& session, const Input& input, QWidget* parent = nullptr);
    // Shows the dialog; true when the line was saved.
    bool change();

    std::array<QLineEdit*, 10> Text1{};
    QLabel* Label1_3 = nullptr; // "Line Number:  " and the line
    QPushButton *Command1 = nullptr, *Command2 = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void okClicked();
    LineChangeBoxes boxes() const;

    Session& m_session;
    Input m_input;
    bool m_saved = false;
};

} // namespace kx::purchasing
