#include "receivables/clearing.h"

#include "platform/convert.h"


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

bool invoiceOpen(db::Database& main, std::int32_t invoiceNumber)
{
    if (invoiceNumber == 0) return false;
    return main
        .first(QStringLiteral("SELECT Invoice_Number FROM Invoices WHERE Invoice_Number = :i"),
               {{QStringLiteral(":i"), invoiceNumber}})
        .has_value();
}

// Copies the entry into the archive (after the commit) and deletes it here.
void clear(db::Database& main, const QString& archivePath, const db::Row& entry)
{
    main.sideInsert(archivePath, QStringLiteral("cust_receivables"), entry);
    main.execute(QStringLiteral("DELETE FROM Cust_Receivables WHERE P_Number = :p"),
                 {{QStringLiteral(":p"), entry.value(QStringLiteral("P_Number"))}});
}

} // namespace

ClearingResult clearAppliedEntries(db::Database& main, db::Database& archive, const QString& archivePath,
                                   std::int32_t customer, const QDate& purgeDate)
{
    ClearingResult result;
    // A payment's applications are its own history rows, by its entry number, whatever customer the
    // rows name.
    db::Statement history(archive, QStringLiteral("SELECT Applied_To_PNumber, Applied_To_Invoice FROM AR_Details "
                                                  "WHERE P_Number = :p"));
    const auto applicationsOf = [&](std::int32_t payment) {
        std::vector<std::pair<std::int32_t, std::int32_t>> out;
        history.bind(QStringLiteral(":p"), payment).exec();
        while (history.next()) {
            const db::Row r = history.row();
            out.emplace_back(whole(r, "Applied_To_PNumber"), whole(r, "Applied_To_Invoice"));
        }
        return out;
    };
    {
        db::Transaction tx(main);
        const auto candidates =
            main.rows(QStringLiteral("SELECT * FROM Cust_Receivables WHERE C_Number = :c "
                                     "AND Applied = Amount AND AR_Date < :after "
                                     "ORDER BY AR_Date, P_Number"),
                      {{QStringLiteral(":c"), customer},
                       {QStringLiteral(":after"), purgeDate.addDays(1).toString(Qt::ISODate)}});
        result.found = static_cast<int>(candidates.size());
        // An item a payment went to holds it back while it is still there with something open.
        const auto itemOpen = [&](std::int32_t pNumber) {
            if (pNumber == 0) return false;
            const auto item =
                main.first(QStringLiteral("SELECT Amount, Applied FROM Cust_Receivables WHERE P_Number = :p"),
                           {{QStringLiteral(":p"), pNumber}});
            return item && !fullyApplied(*item);
        };
        for (const db::Row& entry : candidates) {
            const QString type = entry.value(QStringLiteral("AR_Type")).toString().toUpper();
            bool held = false;
            if (type == QLatin1String("I")) {
                held = invoiceOpen(main, whole(entry, "Invoice_Number"));
            } else if (type == QLatin1String("C")) {
                for (const auto& [item, invoice] : applicationsOf(whole(entry, "P_Number")))
                    if (itemOpen(item) || invoiceOpen(main, invoice)) {
                        held = true;
                        break;
                    }
            }
            if (held) continue;
            clear(main, archivePath, entry);
            ++result.cleared;
        }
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
        for (const std::int32_t p : pNumbers) {
            const auto entry =
                main.first(QStringLiteral("SELECT * FROM Cust_Receivables WHERE P_Number = :p"),
                           {{QStringLiteral(":p"), p}});
            if (!entry || !fullyApplied(*entry) || invoiceOpen(main, whole(*entry, "Invoice_Number")))
                continue;
            clear(main, archivePath, *entry);
            ++cleared;
        }
        tx.commit();
    }
    main.finishSideWrites();
    return cleared;
}

} // namespace kx::receivables
