#pragma once

#include "session/session.h"

#include <QDialog>

class QGroupBox;
class QLineEdit;
class QPushButton;

namespace kx::items
{

// "Extended Item Message for: ": the longer message of one item, which order lines copy.
class InvMessageX : public QDialog
{
    Q_OBJECT
public:
    struct Input {
        std::int32_t itemNum = 0;
        QString ItemDesc;
    };
    InvMessageX(Session& session, Input input, QWidget* parent = nullptr);

    QGroupBox* Frame1 = nullptr;
    QLineEdit* Text1 = nullptr;
    QPushButton *cmdAdd = nullptr, *cmdDelete = nullptr, *cmdSave = nullptr, *cmdExit = nullptr;

protected:
    void done(int result) override;

private:
    void refresh();
    void add();
    void save();
    void remove();

    Session& m_session;
    Input m_input;
    bool m_hasRow = false;
};

} // namespace kx::items
