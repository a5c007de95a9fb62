#pragma once

#include "purchasing/po_recall.h"
#include "session/session.h"

#include <QDialog>
#include <optional>
#include <vector>

class QCheckBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace kx::purchasing
{

// "Purchase Order Recall": an open PO chosen from the list, in PO-number or vendor order; with
// confirmation only released POs, and the confirmation frame with its boxes.
class PORecall : public QDialog
{
    Q_OBJECT
public:
    // `boxes` ticks the confirmation frame; without it the frame stays hidden (a plain recall).
    PORecall(Session& session, std::optional<ConfirmBoxes> boxes, QWidget* parent = nullptr);
    // Shows the dialog; the PO and the choices, nothing after Cancel.
    std::optional<RecallChoice> choose();

    QListWidget* DBList1 = nullptr;
    QPushButton *Command1 = nullptr, *Command2 = nullptr, *Command3 = nullptr;
    QLabel *Label1 = nullptr, *Label2 = nullptr, *Label12 = nullptr, *Label7 = nullptr, *Label4 = nullptr,
           *Label9 = nullptr, *Label10 = nullptr;
    QGroupBox* Frame4 = nullptr;
    QCheckBox *Check1 = nullptr, *Check2 = nullptr, *Check3 = nullptr, *Check4 = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void loadPO(bool byVendor);
    void showPOInfo();
    void okClicked();

    Session& m_session;
    bool m_confirmation = false;
    bool m_sortByOrder = true;
    std::vector<RecallRow> m_rows;
    std::optional<RecallChoice> m_choice;
};

} // namespace kx::purchasing
