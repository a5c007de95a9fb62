#pragma once

#include "common/ui/window_registry.h"
#include "posting/register_selection.h"

#include <QDialog>
#include <optional>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace kx::posting
{

// "Invoice Register": which register the order screen prints, for which date, from open or posted
// invoices, and with alternate registers configured, which point-of-sale register, lane and user.
class Cutoff : public QDialog
{
    Q_OBJECT
public:
    // The opener's selection with the choices written in; nullopt after Cancel.
    static std::optional<RegisterSelection> choose(Session& session, const RegisterSelection& opener,
                                                   QWidget* parent = nullptr);

    Cutoff(Session& session, const RegisterSelection& opener, QWidget* parent = nullptr);
    const std::optional<RegisterSelection>& result() const { return m_result; }

    QLabel* Label1 = nullptr;
    QLineEdit* Text3 = nullptr;
    QRadioButton* Option1 = nullptr;
    QRadioButton* Option2 = nullptr;
    QRadioButton* Option4 = nullptr;
    QRadioButton* Option3 = nullptr;
    QCheckBox* Check3 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label4 = nullptr;
    QGroupBox* Frame2 = nullptr;
    QComboBox* Combo1 = nullptr;
    QLabel* Label5 = nullptr;
    QComboBox* Combo2 = nullptr;
    QLabel* Label3 = nullptr;
    QComboBox* Combo3 = nullptr;
    QCheckBox* Check2 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QAction* mnuUpdated = nullptr;

private:
    void okClicked();

    Session& m_session;
    RegisterSelection m_opener;
    std::optional<RegisterSelection> m_result;
};

void registerCutoff(common::WindowRegistry& registry);

} // namespace kx::posting
