#pragma once

#include "customers/customer_lookup.h"

#include <QDialog>
#include <functional>

class QLabel;
class QListWidget;
class QPushButton;

namespace kx
{
class Session;
}

namespace kx::customers
{

// "Customer Name Lookup": a list of customer names. Opened by the customer screen, it moves the
// screen to each customer the user selects while browsing (`onSelect`); the last one stays current.
class C_Lookup : public QDialog
{
    Q_OBJECT
public:
    C_Lookup(Session& session, const std::vector<NameEntry>& entries, std::function<void(long)> onSelect,
             QWidget* parent = nullptr);

    // Selects the row of a customer without telling the opener (the customer on screen).
    void selectNumber(long number);
    std::optional<NameEntry> selectedEntry() const;

    QListWidget* DBList1 = nullptr;
    QLabel* Label1 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;

protected:
    C_Lookup(Session& session, const std::vector<NameEntry>& entries, QWidget* parent, const QString& name);
    virtual void take();

private:
    void build(const std::vector<NameEntry>& entries);
    std::vector<NameEntry> m_entries;
    std::function<void(long)> m_onSelect;
};

// The same list for any caller: it answers with the customer chosen (nullopt after Cancel).
class C_LookupGlobal : public C_Lookup
{
    Q_OBJECT
public:
    C_LookupGlobal(Session& session, const std::vector<NameEntry>& entries, QWidget* parent = nullptr);
    std::optional<NameEntry> chosen;

protected:
    void take() override;
};

} // namespace kx::customers
