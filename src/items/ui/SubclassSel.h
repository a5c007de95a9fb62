#pragma once

#include "session/session.h"

#include <QDialog>
#include <array>
#include <optional>

class QCheckBox;
class QComboBox;
class QPushButton;

namespace kx::items
{

// "Subclass Selection": kept by the item-tracking screen for as long as it is open; "&OK" only hides
// it, so its choices stay for the next showing and for the report the screen builds.
class SubclassSel : public QDialog
{
    Q_OBJECT
public:
    struct Selection {
        std::optional<QString> subclass; // nothing for "All"
        std::array<bool, 10> levels{};   // customer subclass levels 0 to 9
    };

    SubclassSel(Session& session, QWidget* parent = nullptr);
    Selection selection() const;
    void resetMe();

    QComboBox* Combo1 = nullptr;
    std::array<QCheckBox*, 10> Check1{};
    QPushButton *Command1 = nullptr, *Command2 = nullptr;
};

} // namespace kx::items
