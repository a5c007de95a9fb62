#include "receivables/clearing.h"

#include "db/batch_rows.h"
#include "db/deferred_writes.h"
#include "platform/convert.h"

#include <QSet>

#include <map>
#include <vector>

namespace kx::receivables
{

namespace
{

std::int32_t whole(const db::Row& r, const char* field)
{
    const QVariant v = r.value(QString::fromLatin1(field));
    return v.isNull() ? 0 : value::toLong(v, 0);
}

bool fullyApplied(const db::Row& r)
{
    const auto money = [&](const char* f) {
        const QVariant v = r.value(QString::fromLatin1(f));
        return v.isNull() ? Currency() : value::toCurrency(v);
    };
    return !r.isNull(QStringLiteral("Applied")) && money("Amount") == money("Applied");
}

// The invoices of numbers that are still open (in Invoices), read a few hundred to a statement: on a
// server a read for each entry would wait on the network every time.
QSet<std::int32_t> openInvoices(db::Database& main, const std::vector<QVariant>& numbers)
{
    QSet<std::int32_t> open;
    db::forEachRowIn(main, QStringLiteral("SELECT Invoice_Number FROM Invoices WHERE Invoice_Number IN (%1)"),
                     numbers, [&](const db::Row& r) { open.insert(whole(r, "Invoice_Number")); });
    return open;
}

// Entries to copy into the archive (after the commit) and delete here, sent together.
class Clearing
{
public:
    Clearing(db::Database& main, const QString& archivePath) : m_main(main), m_archivePath(archivePath) {}
    void clear(const db::Row& entry)
    {
        m_archived.push_back(entry);
        m_removed.remove(QStringLiteral("Cust_Receivables"), QStringLiteral("P_Number"),
                         entry.value(QStringLiteral("P_Number")));
    }
    void send()
    {
        m_main.sideInsertMany(m_archivePath, QStringLiteral("cust_receivables"), m_archived);
        m_removed.flush();
    }

private:
    db::Database& m_main;
    QString m_archivePath;
    std::vector<db::Row> m_archived;
    db::DeferredWrites m_removed{m_main};
};

} // namespace

ClearingResult clearAppliedEntries(db::Database& main, db::Database& archive, const QString& archivePath,
                                   std::int32_t customer, const QDate& purgeDate)
{
    ClearingResult result;
    {
        db::Transaction tx(main);
        const auto candidates =
            main.rows(QStringLiteral("SELECT * FROM Cust_Receivables WHERE C_Number = :c "
                                     "AND Applied = Amount AND AR_Date < :after "
                                     "ORDER BY AR_Date, P_Number"),
                      {{QStringLiteral(":c"), customer},
                       {QStringLiteral(":after"), purgeDate.addDays(1).toString(Qt::ISODate)}});
        result.found = static_cast<int>(candidates.size());
        // What holds an entry back is read for them all at once, before any is cleared: an entry cleared
        // here was fully applied, so it never held a payment back while it was there either.
        // A payment's applications are its own history rows, by its entry number, whatever customer the
        // rows name.
        std::vector<QVariant> payments, invoices;
        for (const db::Row& entry : candidates) {
            const QString type = entry.value(QStringLiteral("AR_Type")).toString().toUpper();
            if (type == QLatin1String("I") && whole(entry, "Invoice_Number") != 0)
                invoices.push_back(entry.value(QStringLiteral("Invoice_Number")));
            else if (type == QLatin1String("C"))
                payments.push_back(entry.value(QStringLiteral("P_Number")));
        }
        std::map<std::int32_t, std::vector<std::pair<std::int32_t, std::int32_t>>> applications;
        std::vector<QVariant> items;
        db::forEachRowIn(
            archive,
            QStringLiteral("SELECT P_Number, Applied_To_PNumber, Applied_To_Invoice FROM AR_Details "
                           "WHERE P_Number IN (%1)"),
            payments, [&](const db::Row& r) {
                const std::int32_t item = whole(r, "Applied_To_PNumber");
                const std::int32_t invoice = whole(r, "Applied_To_Invoice");
                applications[whole(r, "P_Number")].emplace_back(item, invoice);
                if (item != 0) items.push_back(item);
                if (invoice != 0) invoices.push_back(invoice);
            });
        // An item a payment went to holds it back while it is still there with something open.
        QSet<std::int32_t> openItems;
        db::forEachRowIn(
            main,
            QStringLiteral("SELECT P_Number, Amount, Applied FROM Cust_Receivables WHERE P_Number IN "
                           "(%1)"),
            items, [&](const db::Row& r) {
                if (!fullyApplied(r)) openItems.insert(whole(r, "P_Number"));
            });
        const QSet<std::int32_t> open = openInvoices(main, invoices);
        Clearing clearing(main, archivePath);
        for (const db::Row& entry : candidates) {
            const QString type = entry.value(QStringLiteral("AR_Type")).toString().toUpper();
            bool held = false;
            if (type == QLatin1String("I")) {
                held = open.contains(whole(entry, "Invoice_Number"));
            } else if (type == QLatin1String("C")) {
                for (const auto& [item, invoice] : applications[whole(entry, "P_Number")])
                    if ((item != 0 && openItems.contains(item)) || (invoice != 0 && open.contains(invoice))) {
                        held = true;
                        break;
                    }
            }
            if (held) continue;
            clearing.clear(entry);
            ++result.cleared;
        }
        clearing.send();
        tx.commit();
    }
    main.finishSideWrites(); // the work is not done while its archive rows wait
    return result;
}

int clearSelectedEntries(db::Database& main, const QString& archivePath,
                         const std::vector<std::int32_t>& pNumbers)
{
    int cleared = 0;
    {
        db::Transaction tx(main);
        // The entries and their invoices are read a few hundred to a statement, in the order chosen.
        std::vector<QVariant> keys(pNumbers.begin(), pNumbers.end());
        std::map<std::int32_t, db::Row> entries;
        db::forEachRowIn(main, QStringLiteral("SELECT * FROM Cust_Receivables WHERE P_Number IN (%1)"), keys,
                         [&](const db::Row& r) { entries.emplace(whole(r, "P_Number"), r); });
        std::vector<QVariant> invoices;
        for (const auto& [p, entry] : entries)
            if (whole(entry, "Invoice_Number") != 0)
                invoices.push_back(entry.value(QStringLiteral("Invoice_Number")));
        const QSet<std::int32_t> open = openInvoices(main, invoices);
        Clearing clearing(main, archivePath);
        QSet<std::int32_t> done; // an entry chosen twice is cleared once, as it was gone the second time
        for (const std::int32_t p : pNumbers) {
            const auto entry = entries.find(p);
            if (entry == entries.end() || done.contains(p) || !fullyApplied(entry->second) ||
                open.contains(whole(entry->second, "Invoice_Number")))
                continue;
            done.insert(p);
            clearing.clear(entry->second);
            ++cleared;
        }
        clearing.send();
        tx.commit();
    }
    main.finishSideWrites();
    return cleared;
}

} // namespace kx::receivables
