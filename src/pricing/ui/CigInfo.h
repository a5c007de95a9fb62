#pragma once

#include <QDialog>
#include <cstdint>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace kx
{
class Session;
}

namespace kx::pricing
{

// "Cigarette Information for ": an item's cigarette fields and promotion description in one small
// window. OK writes them (the item screen shows the item afresh afterwards); Cancel writes nothing.
class CigInfo : public QDialog
{
    Q_OBJECT
public:
    CigInfo(Session& session, std::int32_t item, const QString& description, QWidget* parent = nullptr);

    QComboBox *cboCigTotal = nullptr, *cboPack = nullptr, *cboPremDisc = nullptr, *cboPromoCode = nullptr;
    QCheckBox* chkPmExclude = nullptr;
    QLineEdit *txtUpcRef = nullptr, *txtSticks = nullptr, *Text1 = nullptr;
    QPushButton *cmdOK = nullptr, *cmdCancel = nullptr;

private:
    void ok();

    Session& m_session;
    std::int32_t m_item;
    bool m_loaded = false; // a window stores only an item it has read
};

} // namespace kx::pricing
