#pragma once

#include "session/session.h"

#include <QDialog>

class QTableWidget;
class QPushButton;

namespace kx::items
{

// "Substitute Items for: ": the items offered in place of one item. "Alpha Lookup" (F12) picks one
// through the item picker; deleting a row of the grid removes only that substitute row.
class InvSubstitutes : public QDialog
{
    Q_OBJECT
public:
    struct Input {
        std::int32_t item = 0;
        QString description;
    };
    InvSubstitutes(Session& session, Input input, QWidget* parent = nullptr);

    // The menu entry: alpha prompt, item picker, question, row.
    void alphaLookup();
    void refresh();

    QTableWidget* DBGrid1 = nullptr;
    QPushButton* cmdExit = nullptr;
    std::int32_t lookupNumber = -1;
    QString strSub;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void deleteSelected();

    Session& m_session;
    Input m_input;
};

} // namespace kx::items
