#pragma once

#include "customers/customer_lookup.h"

#include <QDialog>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace kx
{
class Session;
}

namespace kx::customers
{

// "Customer Number Lookup": a typed customer number (with the password lookup on, also a lookup
// code or phone number). From the customer screen (`fromWhere` empty) it moves the screen to the
// customer found through `onFound`; for the pricing windows ("CP", "CC") it hands back the typed
// number in `cNum` without looking it up.
class C_Lookupn : public QDialog
{
    Q_OBJECT
public:
    C_Lookupn(Session& session, QString fromWhere, std::function<void(long)> onFound,
              QWidget* parent = nullptr);

    std::optional<long> cNum;

    QLabel* Label1 = nullptr;
    QLineEdit* Text1 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;

protected:
    C_Lookupn(Session& session, QWidget* parent, const QString& name);
    virtual void found(const EntryLookup& e);
    void okClicked();
    Session& m_session;

private:
    QString m_fromWhere;
    std::function<void(long)> m_onFound;
};

// The same entry for any caller: it answers with the customer found (nullopt after Cancel).
class C_LookupnGlobal : public C_Lookupn
{
    Q_OBJECT
public:
    explicit C_LookupnGlobal(Session& session, QWidget* parent = nullptr);
    std::optional<NameEntry> chosen;

protected:
    void found(const EntryLookup& e) override;
};

} // namespace kx::customers
