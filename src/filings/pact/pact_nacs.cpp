/*
 * Cleans database texts for comma-separated output, maps item codes to NACS categories and looks
 * up posted invoice totals for the retail filings. A NacsTable is filled once by load and then
 * only read by clearNACS. InvoiceTotals keeps a map shared by load and getInvoice: load fills it
 * for a period, and getInvoice goes to the database only for what the map and that period cannot
 * answer.
 */
#include "filings/pact/pact_nacs.h"

#include "common/text.h"
#include "platform/convert.h"
#include "platform/files.h"
#include "platform/interaction.h"
#include "db/row_values.h"

#include <QLocale>

namespace kx::filings::pact
{

namespace
{

QString nacsWithout(const QVariant& value, QStringView removed)
{
    if (value.isNull()) return {};
    QString kept;
    for (const QChar c : value.toString())
        if (!removed.contains(c)) kept += c;
    return kept;
}

} // namespace

QString removeChar(const QVariant& value)
{
    return nacsWithout(value, u",'");
}

QString removeDash(const QVariant& value)
{
    return nacsWithout(value, u"-() ");
}

NacsTable NacsTable::load(const QString& dataFolder)
{
    NacsTable table;
    const auto path = files::findFile(dataFolder, QStringLiteral("nacs.txt"));
    if (!path) return table;
    const QStringList items = files::commaItems(files::readText(*path, dataFolder));
    for (const QString& item : items) {
        // Slots 1 to 300 are filled: the increment below runs before the store, so slot 0 stays
        // empty and a 301st item would fall outside the array.
        if (table.m_size == 300) break;
        const QString t = common::trimBlanks(item);
        NacsCategory& e = table.m_entries[static_cast<std::size_t>(++table.m_size)];
        e.id = t.left(6);
        // Position 6 is the separator and is skipped. An item of seven characters or fewer gets an
        // empty name.
        e.name = t.mid(7);
    }
    return table;
}

NacsCategory NacsTable::clearNACS(const QVariant& itemCode, const QString& littleCigarNACS) const
{
    NacsCategory c{QStringLiteral("220000"), QStringLiteral("General Merchandise")};
    const QString code = itemCode.isNull() ? QString() : itemCode.toString();
    // Blank codes leave here, before the comparison below, so a blank code cannot match an empty
    // littleCigarNACS.
    if (common::trimBlanks(code).isEmpty()) return c;
    if (code == littleCigarNACS) return {QStringLiteral("220000"), QStringLiteral("Little Cigars")};
    // The first entry with the code wins when nacs.txt lists it twice.
    for (int i = 1; i <= m_size; ++i)
        if (m_entries[static_cast<std::size_t>(i)].id == code) return m_entries[static_cast<std::size_t>(i)];
    return c;
}

InvoiceTotals::InvoiceTotals(db::Database& main)
    : m_db(main),
      m_find(main, QStringLiteral("SELECT Invoice_Total FROM Invoices_Updated WHERE Invoice_Number = :n "
                                  "AND Invoice_Date >= :day AND Invoice_Date < :next"))
{
}

void InvoiceTotals::load(const Period& period)
{
    db::Statement q(m_db, QStringLiteral("SELECT Invoice_Number, Invoice_Date, Invoice_Total FROM "
                                         "Invoices_Updated WHERE Invoice_Date >= :from AND Invoice_Date < "
                                         ":until"));
    q.bind(periodParams(period));
    q.exec();
    while (q.next()) {
        const QDate day = storedDate(q.value(QStringLiteral("Invoice_Date")));
        if (!day.isValid()) continue;
        // The first row of a number and day stands, as a look-up by them would find.
        m_found.emplace(std::pair{rowValue::whole(q.value(QStringLiteral("Invoice_Number"))), day},
                        rowValue::money(q.value(QStringLiteral("Invoice_Total"))));
    }
    // Set only after the last row is in: from then on getInvoice takes a missing key within the
    // period as a zero total without a query.
    m_loaded = period;
}

Currency InvoiceTotals::getInvoice(int number, const QDate& date)
{
    const auto key = std::pair{number, date};
    if (const auto it = m_found.find(key); it != m_found.end()) return it->second;
    // The period's invoices were all read: one not among them has no total.
    if (m_loaded && date.isValid() && date >= m_loaded->start && date <= m_loaded->end) return Currency();
    // The range runs from the day to the next one, so a stored date with a time of day still
    // belongs to its day.
    m_find.bind(QStringLiteral(":n"), number)
        .bind(QStringLiteral(":day"), date.toString(Qt::ISODate))
        .bind(QStringLiteral(":next"), date.addDays(1).toString(Qt::ISODate));
    m_find.exec();
    const Currency total =
        m_find.next() ? rowValue::money(m_find.value(QStringLiteral("Invoice_Total"))) : Currency();
    m_find.finish();
    // A zero for a missing invoice is kept too, so the same key is not queried again.
    m_found.emplace(key, total);
    return total;
}

SplitZip splitZip(const QString& cleanedZip)
{
    if (cleanedZip.size() < 5) return {};
    // "37201123" gives "37201" and "0123"; "37201" alone gives "0000", which the next step clears.
    SplitZip z{cleanedZip.left(5), common::zeroPadLeft(cleanedZip.mid(5), 4).left(4)};
    if (z.zip4 == QLatin1String("0000")) z.zip4.clear();
    return z;
}

bool retailDateBoxLeft(Interaction& ui, const QString& text, bool starting)
{
    if (value::toDate(text)) return true;
    ui.message(starting ? QStringLiteral("Please enter a valid starting date.")
                        : QStringLiteral("Please enter a valid ending date."),
               QStringLiteral("Invalid Date"));
    return false;
}

QString longDate(const QDate& date)
{
    // The locale is fixed, so the names of day and month do not follow the machine's language.
    return QLocale(QLocale::English, QLocale::UnitedStates)
        .toString(date, QStringLiteral("dddd, MMMM d, yyyy"));
}

} // namespace kx::filings::pact
