#pragma once

#include "session/session.h"

#include <QDialog>
#include <optional>

class QLineEdit;
class QPushButton;

namespace kx::items
{

// "Item Number": asks for an item by its number, for the contract-pricing item list ("Contract
// Pricing" is the only `fromWhere` it answers).
class itemPrompt : public QDialog
{
    Q_OBJECT
public:
    struct Input {
        QString fromWhere;
    };
    // The number of an existing item (itemSelect); nothing after Cancel or for another opener.
    static std::optional<std::int32_t> run(Session& session, QWidget* parent, const Input& input);

    itemPrompt(Session& session, Input input, QWidget* parent = nullptr);
    std::optional<std::int32_t> itemSelect;

    QLineEdit* Text1 = nullptr;
    QPushButton *Command1 = nullptr, *Command2 = nullptr;

private:
    void okClicked();

    Session& m_session;
    Input m_input;
};

} // namespace kx::items
