#pragma once

#include "customers/customer_lookup.h"
#include "customers/selection_lists.h"
#include "session/session.h"

#include <QDialog>
#include <optional>

class QListWidget;

namespace kx::customers
{

// Where a customer chosen in the selection list goes: the invoice reprint window's customer box, or
// both customer range boxes of a record-selection screen.
enum class CustSelTarget { RecordSelection, Reprint };
struct CustSelAnswer {
    CustSelTarget target = CustSelTarget::RecordSelection;
    QString number; // empty when no row was highlighted
};

// "Customer Selection": every customer by name. Double-click or Enter closes it; however it closes,
// it answers the highlighted customer's number. The customer file is held while it is open.
class CustSel : public QDialog
{
    Q_OBJECT
public:
    CustSel(Session& session, const std::vector<NameEntry>& customers, QWidget* parent = nullptr);

    // "reprint" (exactly) for the invoice reprint window; anything else for a record-selection screen.
    QString fromWhere;
    CustSelAnswer answer() const { return m_answer; }

    QListWidget* DBList1 = nullptr;

    void done(int result) override;

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    CustSelAnswer m_answer;
};

// "Class Selection": every price class as "7: Cigarettes". However it closes, it answers the
// highlighted class's number (empty when none), for both class range boxes of the record selection.
class ClassSel : public QDialog
{
    Q_OBJECT
public:
    explicit ClassSel(const std::vector<PriceClassEntry>& classes, QWidget* parent = nullptr);

    QString chosenClass() const { return m_chosen; }

    QListWidget* DBList1 = nullptr;

    void done(int result) override;

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    QString m_chosen;
};

// Opened through the window registry, the lists put their answer into the opener's boxes by name:
// "txtFromCust" and "txtToCust", "txtFromClass" and "txtToClass", "txtFromSales" and "txtToSales"
// (left as they are without a choice). The invoice reprint window opens the customer list itself and
// reads its answer.
void answerOpener(QWidget* opener, const QString& customerNumber);
void answerOpenerClass(QWidget* opener, const QString& classNumber);
void answerOpenerSalesperson(QWidget* opener, std::optional<int> salesperson);

} // namespace kx::customers
