#pragma once

#include "items/code_pickers.h"
#include "session/session.h"

#include <QDialog>

class QListWidget;
class QPushButton;

namespace kx::items
{

// "Item Promotion Lookup": the promotion definitions. The customer item promotions ("SPECIALXI")
// take the chosen number and description; the item specials ("INVPROMO") only look.
class promo_lookup : public QDialog
{
    Q_OBJECT
public:
    struct Input {
        QString fromWhere;
    };
    static std::optional<PromotionChoice> run(Session& session, QWidget* parent, const Input& input);

    promo_lookup(Session& session, Input input, QWidget* parent = nullptr);
    // Tells that there are no definitions (when there are none) and leaves "O&K" disabled.
    void activate();
    std::optional<PromotionChoice> answer() const { return m_answer; }

    QListWidget* List1 = nullptr;
    QPushButton *Command1 = nullptr, *Command2 = nullptr;

private:
    void setFields();

    Session& m_session;
    Input m_input;
    std::optional<PromotionChoice> m_answer;
};

} // namespace kx::items
