#pragma once

#include "items/item_pickers.h"
#include "session/session.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace kx::items
{

// "Item Selection": the item picker of other windows. The opener puts the pattern into
// `alphaPattern` and names itself by `fromWhere` ("Authorized", "Substitutes", "Stamped",
// "prebooks", "routeTransfer"; any other value is the individual on-hand window).
class InvLookupItem : public QDialog
{
    Q_OBJECT
public:
    struct Input {
        QString fromWhere;
    };
    struct Result {
        std::int32_t itemNumber = 0; // lookupNumber / the opener's entry box
        QString strSub;              // "1234 | COLA 12OZ", for the substitute window
    };
    // The item chosen; nothing when the pattern matched nothing (after the "No records" box) or the
    // user cancelled. `lookupItemNumber` is set on every closing.
    static std::optional<Result> run(Session& session, QWidget* parent, const Input& input);
    // Whether the opener's entry box is emptied while the picker is open (its text is kept by the
    // opener): the pre-book, route-transfer and individual on-hand windows.
    static bool emptiesOpenerEntry(const QString& fromWhere);

    InvLookupItem(Session& session, Input input, QWidget* parent = nullptr);
    bool hasRows() const { return !m_items.empty(); }
    void activate();
    std::optional<Result> result() const { return m_result; }

    QListWidget* DBList1 = nullptr;
    QLabel *lblNumber = nullptr, *lblSize = nullptr, *lblRetail = nullptr, *lblPromotion = nullptr;
    QLineEdit* txtDescription = nullptr;
    QPushButton *cmdOK = nullptr, *cmdCancel = nullptr;
    bool listReady = false;

protected:
    void done(int r) override;

private:
    void showItemDetail();
    void returnItem();
    std::optional<std::size_t> selectedRow() const;

    Session& m_session;
    Input m_input;
    std::vector<ItemEntry> m_items;
    std::optional<Result> m_result;
};

} // namespace kx::items
