#pragma once

#include "admin/installation_secrets.h"
#include "platform/interaction.h"

#include <QDialog>
#include <optional>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace kx::admin
{

// "Installation Codes": a super administrator's new value for one of the installation's codes, typed
// twice. OK gives it back only when secretChangeRefusal has nothing against it; the opener stores it.
class InstallationCodes : public QDialog
{
    Q_OBJECT
public:
    struct Change {
        Secret which;
        QString code;
    };
    explicit InstallationCodes(Interaction& ui, QWidget* parent = nullptr);
    const std::optional<Change>& change() const { return m_change; }

    QComboBox* cboCode = nullptr;
    QLineEdit* txtCode = nullptr;
    QLineEdit* txtRepeat = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

private:
    Secret chosen() const;
    void ok();

    Interaction& m_ui;
    std::optional<Change> m_change;
};

} // namespace kx::admin
