#pragma once

#include "session/session.h"

#include <QDialog>

class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace kx::items
{

// "Add Additional UPCs": the further unit, case and pack codes of one item, which order entry also
// finds it by. Codes go straight into the table; nothing is handed back.
class upcAliasAdd : public QDialog
{
    Q_OBJECT
public:
    struct Input {
        std::int32_t itemNum = 0;
    };
    upcAliasAdd(Session& session, Input input, QWidget* parent = nullptr);

    void addNewUPC();
    void upcReset();
    void refresh();

    QGroupBox *Frame1 = nullptr, *Frame2 = nullptr;
    QTableWidget* DBGrid1 = nullptr;
    QRadioButton *Option1 = nullptr, *Option2 = nullptr, *Option3 = nullptr;
    QLineEdit* Text1 = nullptr;
    QPushButton *cmdAdd = nullptr, *cmdExit = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void addClicked();
    void deleteSelected();

    Session& m_session;
    Input m_input;
};

} // namespace kx::items
