/*
 * Declares a modal item picker, run either in one call through the static pick() or by showing the
 * dialog and then reading chosen().
 */
#pragma once

#include "purchasing/po_item_entry.h"
#include "session/session.h"

#include <QDialog>
#include <optional>
#include <vector>

class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace kx::purchasing
{

// "Item Selection": the items an entry of the PO screen matched; the one chosen, nothing after Cancel.
class POLookupItem : public QDialog
{
    Q_OBJECT
public:
    static std::optional<long> pick(Session& session, const std::vector<PickerRow>& rows,
                                    QWidget* parent = nullptr);

    // Takes the rows by value and moves them into the dialog.
    POLookupItem(Session& session, std::vector<PickerRow> rows, QWidget* parent = nullptr);
    std::optional<long> chosen() const { return m_chosen; }

    QListWidget* DBList1 = nullptr;
    QLabel *Label5 = nullptr, *Label2 = nullptr, *Label3 = nullptr, *Label6 = nullptr, *Label1 = nullptr;
    QLineEdit* Text1 = nullptr;
    QFrame* Shape1 = nullptr;
    QPushButton *Command1 = nullptr, *Command2 = nullptr;

private:
    void showItemDetails();
    void returnSelection();

    Session& m_session;
    // Parallel to DBList1: list row i shows m_rows[i], so neither may be reordered alone.
    std::vector<PickerRow> m_rows;
    // Stays empty until a row is accepted.
    std::optional<long> m_chosen;
};

} // namespace kx::purchasing
