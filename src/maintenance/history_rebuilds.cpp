#include "maintenance/history_rebuilds.h"

#include "common/money.h"
#include "db/batch_rows.h"
#include "db/db.h"
#include "db/deferred_writes.h"
#include "platform/convert.h"
#include "platform/currency.h"
#include "session/session.h"

#include <QSet>

#include <algorithm>
#include <array>
#include <limits>
#include <map>

namespace kx::maintenance
{

namespace
{

QString rebuildIso(const QDate& d)
{
    return d.toString(Qt::ISODate);
}

// A posted figure; one left empty counts as nothing rather than stopping the rebuild.
double figure(const QVariant& v)
{
    return v.isNull() ? 0.0 : value::toDouble(v);
}

QString fieldNumber(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// A tool's status label and the progress display, told of each key as the run reaches it.
class Progress
{
public:
    Progress(Session& session, const Status& status) : m_ui(session.interaction()), m_status(status) {}
    ~Progress() { m_ui.progressDone(); }
    Progress(const Progress&) = delete;
    Progress& operator=(const Progress&) = delete;
    void phase(const QString& text)
    {
        m_phase = text;
        show(text);
    }
    void key(const QString& text) { show(m_phase.isEmpty() ? text : m_phase + QLatin1Char(' ') + text); }

private:
    void show(const QString& text)
    {
        if (m_status) m_status(text);
        m_ui.progress(text, ++m_steps, 0);
    }
    Interaction& m_ui;
    const Status& m_status;
    QString m_phase;
    long long m_steps = 0;
};

// Per-category sums of one customer or salesperson; slot n is category n, slot 0 takes nothing.
struct CategoryTotals {
    std::array<Currency, 13> sales{};
    std::array<Currency, 13> cost{};
};

// The customer or salesperson phase: each key's invoices summed by category, then its history rows
// written in key order.
void categoryPhase(db::Database& db, Progress& progress, const QString& startIso, const char* keyField,
                   const char* historyTable)
{
    const QString key = QString::fromLatin1(keyField);
    QStringList fields;
    for (int n = 1; n <= 12; ++n)
        fields << QStringLiteral("Sales") + fieldNumber(n) << QStringLiteral("Cost") + fieldNumber(n);
    // Read in the table's own order and summed by key as they come: asked in key order, the engine
    // walks an index and fetches every invoice's page out of turn.
    db::Statement invoices(db, QStringLiteral("SELECT %1, %2 FROM Invoices_Updated WHERE Invoice_Date >= :d")
                                   .arg(key, fields.join(QStringLiteral(", "))));
    std::map<long long, CategoryTotals> totals;
    invoices.bind(QStringLiteral(":d"), startIso).exec();
    while (invoices.next()) {
        const db::Row r = invoices.row();
        CategoryTotals& t = totals[static_cast<long long>(figure(r.value(key)))];
        for (int n = 1; n <= 12; ++n) {
            t.sales[n] += Currency::fromVariant(r.value(QStringLiteral("Sales") + fieldNumber(n)));
            t.cost[n] += Currency::fromVariant(r.value(QStringLiteral("Cost") + fieldNumber(n)));
        }
    }
    // The rows were zeroed before this phase, so adding a key's sums sets them; the additions go a
    // few hundred rows to a statement rather than one statement a category.
    const QString table = QString::fromLatin1(historyTable);
    db::DeferredWrites writes(db);
    for (const auto& [k, t] : totals) {
        progress.key(QString::number(k));
        for (int n = 1; n <= 12; ++n) {
            // Nothing of the category: the row keeps the 0 it was given.
            if (t.sales[n].raw() == 0 && t.cost[n].raw() == 0) continue;
            const db::Row row{{key, k}, {QStringLiteral("Sales_Category"), n}};
            writes.add(table, row, QStringLiteral("Sales_YTD"), t.sales[n].toDouble());
            writes.add(table, row, QStringLiteral("Cost_YTD"), t.cost[n].toDouble());
        }
    }
    writes.flush();
}

// One item's year-to-date sums.
struct ItemTotals {
    Currency sales, cost;
    double units = 0, broken = 0;
};

// The year's lines a page at a time in the order of their key, each page after the last line of the
// one before: a server hands over a result whole, so the page bounds what the run holds on either
// engine, and the table is read in its own order rather than fetched out of turn through an index.
constexpr int kLinesPerPage = 10000;

} // namespace

std::optional<QDate> typedToolDate(Session& session, const QString& text)
{
    const auto date = value::toDate(text.trimmed());
    if (!date)
        session.interaction().message(QStringLiteral("Please enter a valid date."), invalidDateTitle());
    return date;
}

bool rebuildYtdHistory(Session& session, const QString& startText, const Status& status)
{
    const auto start = typedToolDate(session, startText);
    if (!start) return false;
    const QString startIso = rebuildIso(*start);
    db::Database& db = session.mainDb();
    Progress progress(session, status);
    {
        db::Transaction tx(db);
        db.execute(QStringLiteral(
            "UPDATE Inventory_History SET Sales_YTD = 0, Cost_YTD = 0, Units_Ytd = 0, Broken_Units_YTD = 0"));
        db.execute(QStringLiteral("UPDATE Salesman_Sales_History SET Sales_YTD = 0, Cost_YTD = 0"));
        db.execute(QStringLiteral("UPDATE Cust_Sales_History SET Sales_YTD = 0, Cost_YTD = 0"));

        progress.phase(QStringLiteral("Processing Customer YTD ..."));
        categoryPhase(db, progress, startIso, "C_Number", "Cust_Sales_History");
        progress.phase(QStringLiteral("Processing Salesperson YTD ..."));
        categoryPhase(db, progress, startIso, "S_Number", "Salesman_Sales_History");

        progress.phase(QStringLiteral("Processing Inventory YTD ..."));
        db::Statement lines(db,
                            QStringLiteral("SELECT Tracking_ID, Item_Number, Quantity_Shipped, Price, Cost, "
                                           "Delivery_Code FROM Item_Tracking WHERE Tracking_ID > :after "
                                           "AND Invoice_Date >= :d ORDER BY Tracking_ID LIMIT %1")
                                .arg(kLinesPerPage));
        std::map<long long, ItemTotals> items;
        qlonglong after = std::numeric_limits<qint32>::min(); // below every line: the key is a Long
        for (int read = kLinesPerPage; read == kLinesPerPage;) {
            lines.bind(QStringLiteral(":after"), after).bind(QStringLiteral(":d"), startIso).exec();
            for (read = 0; lines.next(); ++read) {
                const db::Row r = lines.row();
                after = r.value(QLatin1String("Tracking_ID")).toLongLong();
                ItemTotals& t = items[static_cast<long long>(figure(r.value(QLatin1String("Item_Number"))))];
                const double qty = figure(r.value(QLatin1String("Quantity_Shipped")));
                // Each line to the cent before it counts, as the invoice showed it.
                t.sales +=
                    Currency::fromDouble(common::roundCents(qty * figure(r.value(QLatin1String("Price")))));
                t.cost +=
                    Currency::fromDouble(common::roundCents(qty * figure(r.value(QLatin1String("Cost")))));
                if (r.value(QLatin1String("Delivery_Code")).toString() == QLatin1String("U"))
                    t.broken += qty;
                else
                    t.units += qty;
            }
        }
        std::vector<QVariantList> itemRows;
        itemRows.reserve(items.size());
        for (const auto& [item, t] : items) {
            progress.key(QString::number(item));
            itemRows.push_back({item, t.sales.toDouble(), t.cost.toDouble(), t.units, t.broken});
        }
        db.updateMany(QStringLiteral("Inventory_History"), QStringLiteral("Item_Number"),
                      {QStringLiteral("Sales_YTD"), QStringLiteral("Cost_YTD"), QStringLiteral("Units_Ytd"),
                       QStringLiteral("Broken_Units_YTD")},
                      itemRows);
        tx.commit();
    }
    session.interaction().message(QStringLiteral("done"), programTitle());
    return true;
}

std::array<WeekRange, 12> twelveWeeks(const QDate& currentWeekEnd)
{
    std::array<WeekRange, 12> out;
    QDate end = currentWeekEnd;
    for (WeekRange& w : out) {
        w = {end.addDays(-6), end};
        end = end.addDays(-7);
    }
    return out;
}

QString missingHistoryText(const QStringList& items)
{
    return QStringLiteral("Items without a history row (not rebuilt):\r\n") + items.join(QStringLiteral("\r\n"));
}

bool rebuildTwelveWeekHistory(Session& session, const std::array<TypedRange, 12>& ranges, const Status& status)
{
    std::array<WeekRange, 12> weeks;
    for (int i = 0; i < 12; ++i) {
        const auto start = typedToolDate(session, ranges[i].start);
        if (!start) return false;
        const auto end = typedToolDate(session, ranges[i].end);
        if (!end) return false;
        weeks[i] = {*start, *end};
    }
    db::Database& db = session.mainDb();
    std::map<long long, bool> missing; // items named in the closing list, in number order
    {
        Progress progress(session, status);
        db::Transaction tx(db);
        QStringList zero;
        for (int w = 12; w >= 1; --w)
            zero << QStringLiteral("Week%1 = 0").arg(fieldNumber(w));
        for (int w = 12; w >= 1; --w)
            zero << QStringLiteral("Units_Week%1 = 0").arg(fieldNumber(w));
        db.execute(QStringLiteral("UPDATE Inventory_History SET ") + zero.join(QStringLiteral(", ")));
        // A week's lines read in the table's own order: asked in item order, the engine walks the items'
        // index and fetches every line of the table out of turn, twelve times over. The week's items are
        // told to the progress display in item order once its lines are summed.
        db::Statement lines(
            db, QStringLiteral("SELECT Item_Number, Quantity_Shipped, Delivery_Code "
                               "FROM Item_Tracking WHERE Invoice_Date >= :s AND Invoice_Date < :after"));
        // Each item's twelve weeks, written together a few hundred items a statement: a week without
        // lines of the item sets the 0 it was just given.
        struct WeekSums {
            std::array<double, 24> t{}; // week n at 2n, its unit quantity at 2n + 1
            int lastWeek = -1;          // the last week that had lines of the item
        };
        std::map<long long, WeekSums> sums;
        std::vector<long long> soldInWeek;
        for (int i = 0; i < 12; ++i) {
            lines.bind(QStringLiteral(":s"), rebuildIso(weeks[i].start))
                .bind(QStringLiteral(":after"), rebuildIso(weeks[i].end.addDays(1)))
                .exec();
            soldInWeek.clear();
            while (lines.next()) {
                // The columns in the order selected.
                const db::Row row = lines.row();
                const QVariantList& r = row.values();
                const auto item = static_cast<long long>(figure(r[0]));
                WeekSums& s = sums.try_emplace(item).first->second;
                if (s.lastWeek != i) {
                    s.lastWeek = i;
                    soldInWeek.push_back(item);
                }
                const double qty = figure(r[1]);
                if (r[2].toString() == QLatin1String("U"))
                    s.t[2 * i + 1] += qty;
                else
                    s.t[2 * i] += qty;
            }
            std::sort(soldInWeek.begin(), soldInWeek.end());
            for (const long long item : soldInWeek)
                progress.key(QStringLiteral("Week %1 %2").arg(i).arg(item));
        }
        // An item sold without a history row is named; the key is the table's own, so one read of
        // them tells which.
        QSet<qlonglong> withHistory;
        {
            std::vector<QVariant> items;
            items.reserve(sums.size());
            for (const auto& entry : sums)
                items.emplace_back(qlonglong(entry.first));
            db::forEachRowIn(
                db, QStringLiteral("SELECT Item_Number FROM Inventory_History WHERE Item_Number IN (%1)"),
                items, [&](const db::Row& r) {
                    withHistory.insert(r.value(QLatin1String("Item_Number")).toLongLong());
                });
        }
        QStringList fields;
        for (int w = 1; w <= 12; ++w)
            fields << QStringLiteral("Week%1").arg(fieldNumber(w))
                   << QStringLiteral("Units_Week%1").arg(fieldNumber(w));
        std::vector<QVariantList> rows;
        rows.reserve(sums.size());
        for (const auto& [item, t] : sums) {
            if (!withHistory.contains(item)) {
                missing[item] = true;
                continue;
            }
            QVariantList row;
            row.reserve(25);
            row << item;
            for (const double v : t.t)
                row << v;
            rows.push_back(std::move(row));
        }
        db.updateMany(QStringLiteral("Inventory_History"), QStringLiteral("Item_Number"), fields, rows);
        tx.commit();
    }
    Interaction& ui = session.interaction();
    if (!missing.empty()) {
        QStringList items;
        for (const auto& m : missing)
            items << QString::number(m.first);
        ui.message(missingHistoryText(items), programTitle());
    }
    ui.message(QStringLiteral("Process Complete."), QStringLiteral("Rebuild 12W"));
    return true;
}

std::optional<int> buildInvoiceCosts(Session& session, const QString& fromText, const QString& thruText,
                                     const Status& status)
{
    const auto from = typedToolDate(session, fromText);
    if (!from) return std::nullopt;
    const auto thru = typedToolDate(session, thruText);
    if (!thru) return std::nullopt;
    db::Database& db = session.mainDb();
    int built = 0;
    {
        Progress progress(session, status);
        db::Transaction tx(db);
        const std::vector<db::Row> invoices =
            db.rows(QStringLiteral(
                        "SELECT u.Invoice_Number, u.Invoice_Date FROM Invoices_Updated u "
                        "LEFT JOIN Invoices_Costs c ON c.Invoice_Number = u.Invoice_Number "
                        "WHERE u.Invoice_Date >= :f AND u.Invoice_Date < :after AND c.Invoice_Number IS NULL "
                        "ORDER BY u.Invoice_Number"),
                    {{QStringLiteral(":f"), rebuildIso(*from)},
                     {QStringLiteral(":after"), rebuildIso(thru->addDays(1))}});
        QStringList fields{QStringLiteral("Invoice_Number"), QStringLiteral("Invoice_Date")};
        for (const char* kind : {"NetCost", "BaseCost", "AvgCost"})
            for (int n = 1; n <= 12; ++n)
                fields << QString::fromLatin1(kind) + fieldNumber(n);
        // Each invoice's lines of its own day, summed by category: net, base, average.
        using Sums = std::array<std::array<Currency, 13>, 3>;
        std::map<std::pair<qlonglong, qint64>, Sums> sumsOf; // by number and day
        std::vector<QVariant> numbers;
        numbers.reserve(invoices.size());
        for (const db::Row& inv : invoices) {
            const QVariant number = inv.value(QLatin1String("Invoice_Number"));
            const QDate day = value::toDate(inv.value(QLatin1String("Invoice_Date"))).value_or(QDate());
            sumsOf.try_emplace({number.toLongLong(), day.toJulianDay()});
            numbers.push_back(number);
        }
        const auto addLine = [](Sums& sums, const db::Row& r) {
            const int c = static_cast<int>(figure(r.value(QLatin1String("Sales_Cat"))));
            // A category the history has no place for counts nowhere.
            if (c < 1 || c > 12) return;
            const double qty = figure(r.value(QLatin1String("Quantity_Shipped")));
            int k = 0;
            for (const char* f : {"NetCost", "BaseCost", "AvgCost"})
                sums[k++][c] += Currency::fromNumber(qty * figure(r.value(QLatin1String(f))));
        };
        if (db.onServer()) {
            // The lines of a few hundred invoices a statement; a line dated on another day than its
            // invoice's counts for none, as when each invoice read the lines of its own day.
            db::forEachRowIn(
                db,
                QStringLiteral("SELECT Invoice_Number, Invoice_Date, Sales_Cat, Quantity_Shipped, NetCost, "
                               "BaseCost, AvgCost FROM Item_Tracking WHERE Invoice_Date >= ? AND "
                               "Invoice_Date < ? AND Invoice_Number IN (%1)"),
                numbers,
                [&](const db::Row& r) {
                    const QDate day = value::toDate(r.value(QLatin1String("Invoice_Date"))).value_or(QDate());
                    const auto it = sumsOf.find(
                        {r.value(QLatin1String("Invoice_Number")).toLongLong(), day.toJulianDay()});
                    if (it != sumsOf.end()) addLine(it->second, r);
                },
                {rebuildIso(*from), rebuildIso(thru->addDays(1))});
        } else {
            // SQLite, in the program's own process, takes a read an invoice through the index faster
            // than the same lines gathered by the hundred invoices and matched to their days here.
            db::Statement lines(db, QStringLiteral("SELECT Sales_Cat, Quantity_Shipped, NetCost, BaseCost, "
                                                   "AvgCost FROM Item_Tracking WHERE Invoice_Number = :n AND "
                                                   "Invoice_Date >= :d AND Invoice_Date < :after"));
            for (auto& [key, sums] : sumsOf) {
                const QDate day = QDate::fromJulianDay(key.second);
                lines.bind(QStringLiteral(":n"), key.first)
                    .bind(QStringLiteral(":d"), rebuildIso(day))
                    .bind(QStringLiteral(":after"), rebuildIso(day.addDays(1)))
                    .exec();
                while (lines.next())
                    addLine(sums, lines.row());
            }
        }
        std::vector<QVariantList> records;
        for (const db::Row& inv : invoices) {
            const QVariant number = inv.value(QLatin1String("Invoice_Number"));
            const QDate day = value::toDate(inv.value(QLatin1String("Invoice_Date"))).value_or(QDate());
            progress.key(number.toString());
            QVariantList record{number, rebuildIso(day)};
            for (const auto& s : sumsOf.at({number.toLongLong(), day.toJulianDay()}))
                for (int n = 1; n <= 12; ++n)
                    record << s[n].toDouble();
            records.push_back(std::move(record));
            ++built;
        }
        db.insertMany(QStringLiteral("Invoices_Costs"), fields, records);
        tx.commit();
    }
    session.interaction().message(QStringLiteral("Done %1").arg(built), programTitle());
    return built;
}

} // namespace kx::maintenance
