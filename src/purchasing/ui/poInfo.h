#pragma once

#include "purchasing/po_info.h"
#include "session/session.h"

#include <QDialog>
#include <optional>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kx::purchasing
{

// "P.O. Information": the header data of the PO on screen that the grid does not show. It answers
// the header with the entries written into it once OK's checks pass; nothing after Cancel. The name
// line beside the bill-to box comes from the dialog's own look-up.
class poInfo : public QDialog
{
    Q_OBJECT
public:
    static std::optional<POHeader> edit(Session& session, const POHeader& header, QWidget* parent = nullptr);

    poInfo(Session& session, const POHeader& header, QWidget* parent = nullptr);
    const std::optional<POHeader>& result() const { return m_result; }

    QLineEdit *Text1 = nullptr, *Text2 = nullptr, *Text3 = nullptr, *Text4 = nullptr, *Text5 = nullptr,
              *Text6 = nullptr, *Text7 = nullptr, *Text8 = nullptr, *Text9 = nullptr, *Text10 = nullptr,
              *Text11 = nullptr, *Text12 = nullptr;
    QComboBox *Combo1 = nullptr, *Combo2 = nullptr;
    QLabel *Label5 = nullptr, *Label6 = nullptr, *Label12 = nullptr;
    QPushButton *Command1 = nullptr, *Command2 = nullptr;

private:
    void billToChanged();
    void okClicked();

    Session& m_session;
    POHeader m_header;
    std::optional<POHeader> m_result;
};

} // namespace kx::purchasing
