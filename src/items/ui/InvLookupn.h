#pragma once

#include "items/item_pickers.h"
#include "session/session.h"

#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace kx::items
{

// "Inventory Lookup" by item number, UPC, ALT number or vendor item number. It answers with the item
// found, which the item screen then shows; a failed search keeps the dialog open.
class InvLookupn : public QDialog
{
    Q_OBJECT
public:
    // The item found; nothing after Cancel or an empty entry.
    static std::optional<std::int32_t> run(Session& session, QWidget* parent);

    InvLookupn(Session& session, QWidget* parent = nullptr);
    LookupBy lookupBy() const;
    void setLookupBy(LookupBy by);
    std::optional<std::int32_t> found() const { return m_found; }

    QGroupBox* Frame1 = nullptr;
    QRadioButton *Option1 = nullptr, *Option2 = nullptr, *Option3 = nullptr, *Option4 = nullptr;
    QLabel *Label1 = nullptr, *Label2 = nullptr;
    QLineEdit* txtInput = nullptr;
    QPushButton *cmdOK = nullptr, *cmdCancel = nullptr;

private:
    void okClicked();
    void optionChanged();

    Session& m_session;
    std::optional<std::int32_t> m_found;
};

} // namespace kx::items
