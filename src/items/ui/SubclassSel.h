#pragma once

#include "common/lookup_requests.h"
#include "session/session.h"

#include <QDialog>
#include <array>

class QCheckBox;
class QComboBox;
class QPushButton;

namespace kx::items
{

// "Subclass Selection": kept by the item-tracking screen for as long as it is open; "&OK" only hides
// it, so its choices stay for the next showing and for the report the screen builds.
class SubclassSel : public QDialog, public common::SubclassOptions
{
    Q_OBJECT
public:
    SubclassSel(Session& session, QWidget* parent = nullptr);
    common::SubclassChoice subclassChoice() const override;
    void resetMe();

    QComboBox* Combo1 = nullptr;
    std::array<QCheckBox*, 10> Check1{};
    QPushButton *Command1 = nullptr, *Command2 = nullptr;
};

} // namespace kx::items
