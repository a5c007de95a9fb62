#pragma once

#include "items/item_pickers.h"
#include "session/session.h"

#include <QDialog>
#include <array>

class QGroupBox;
class QLabel;
class QLineEdit;

namespace kx::items
{

// The order screen's F-key item list: a description to start from, then twelve rows at a time chosen
// by F1 to F12 or by their number. The order screen keeps it between uses (its list keeps its place)
// and enters the item it answers as if it had been typed.
class itemInput : public QDialog
{
    Q_OBJECT
public:
    itemInput(Session& session, QWidget* parent = nullptr);

    // Shows the list from its description step; the item chosen, nothing after Esc.
    std::optional<std::int32_t> choose();
    // The description step again, as each showing starts.
    void activate();

    QGroupBox *Frame1 = nullptr, *Frame2 = nullptr;
    QLineEdit *Text1 = nullptr, *Text2 = nullptr;
    struct Row {
        QLabel* number = nullptr;
        QLineEdit *desc = nullptr, *size = nullptr, *item = nullptr, *promo = nullptr;
    };
    std::array<Row, FKeyList::kRows> rows;
    bool selectMode = false;
    QString strSelect;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void enterPressed();
    void load12();
    void clear12();
    void getItem(int row);

    Session& m_session;
    FKeyList m_list;
    std::optional<std::int32_t> m_chosen;
};

} // namespace kx::items
