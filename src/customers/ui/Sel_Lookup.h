#pragma once

#include "customers/customer_lookup.h"
#include "session/session.h"

#include <QDialog>
#include <optional>

class QListWidget;

namespace kx::customers
{

// "Customer Lookup": customer names for a data selection. However it closes (double-click, Enter,
// Esc) it answers with the customer selected; the opener makes its salesperson and customer ranges
// single from it.
class Sel_Lookup : public QDialog
{
    Q_OBJECT
public:
    static std::optional<long> run(Session& session, QWidget* parent);

    explicit Sel_Lookup(Session& session, QWidget* parent = nullptr);
    std::optional<long> selected() const;

    QListWidget* DBList1 = nullptr;

protected:
    Sel_Lookup(Session& session, QWidget* parent, const QString& name);
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::vector<NameEntry> m_entries;
};

// The same list, answering nothing to anyone.
class Sel_Lookup2 : public Sel_Lookup
{
    Q_OBJECT
public:
    static void run(Session& session, QWidget* parent);
    explicit Sel_Lookup2(Session& session, QWidget* parent = nullptr);
};

} // namespace kx::customers
