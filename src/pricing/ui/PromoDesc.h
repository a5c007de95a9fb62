#pragma once

#include "items/item_pricing.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace kx
{
class Session;
}

namespace kx::pricing
{

// "Cigarette Promotion": the promotion type of the item the item screen shows, with its description,
// manufacturer code and component flag. OK writes the promotion row and the components at once and
// answers what the item screen shows and saves with the item; Cancel answers nothing.
class PromoDesc : public QDialog
{
    Q_OBJECT
public:
    static std::optional<items::PromoDescResult> run(QWidget* parent, Session& session,
                                                     const items::PromoDescInput& input);

    PromoDesc(Session& session, items::PromoDescInput input, QWidget* parent = nullptr);
    const std::optional<items::PromoDescResult>& result() const { return m_result; }

    QComboBox* cboPromoCode = nullptr;
    QLineEdit *Text1 = nullptr, *Text2 = nullptr;
    QGroupBox* Frame2 = nullptr;
    QCheckBox* Check1 = nullptr;
    QPushButton *cmdOK = nullptr, *cmdCancel = nullptr;

private:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void typeChosen();
    void copyDescription();
    void ok();

    Session& m_session;
    items::PromoDescInput m_input;
    std::optional<items::PromoDescResult> m_result;
};

} // namespace kx::pricing
