/*
 * Works out what a register should hold for a date, lane and user, stores it under a close-out ID
 * and lets the clerk compare it with what was counted. processCloseout checks the date, builds the
 * ID and has writeCloseout fill Closeout_Totals and Closeout_SubTotals from the sales data. The
 * later steps find those rows by the ID: the grid model edits drawer and count amounts, the cash
 * calculator and the slip confirmation keep their entries among the sub-totals, and the reports
 * read the result. Code that sorts or adds up by payment type relies on the positions in
 * closeoutPaymentTypes.
 */
#include "counter/register_closeout.h"

#include "common/date_prompts.h"
#include "common/session_report.h"
#include "common/text.h"
#include "data/report_library.h"
#include "platform/convert.h"
#include "platform/format.h"

namespace kx::counter
{

using data::textField;
using data::typedField;
using db::FieldType;

namespace
{
// One row per payment type and close-out goes here; kItems holds the single slips and, under the
// type Cash, the cash calculator's boxes.
const QString kTotals = QStringLiteral("Closeout_Totals");
const QString kItems = QStringLiteral("Closeout_SubTotals");
// These names are stored in the tables and looked up again by typeIndex, so changing one would cut
// off the rows already written.
const QString kCash = QStringLiteral("Cash");
const QString kCheck = QStringLiteral("Check");
const QString kCredit = QStringLiteral("Credit Card");
const QString kOther = QStringLiteral("Other");
const QString kOnAccount = QStringLiteral("On Account");

// Both tables carry the same two indexes because rows are fetched and replaced by Closeout_ID but
// purged by Closeout_Date. An ID from closeoutId takes 21 characters with a three-digit
// workstation and five-digit lane and user, well within the 30.
std::vector<db::TableDef> closeoutTables()
{
    const auto id = [] { return textField("Closeout_ID", 30); };
    const auto date = [] { return typedField("Closeout_Date", FieldType::Date); };
    const auto money = [](const char* name) { return typedField(name, FieldType::Currency, 0); };
    return {
        {kTotals,
         {id(), date(), typedField("Workstation_ID", FieldType::Long, 0),
          typedField("User_Number", FieldType::Long, 0), textField("Payment_Type", 20), money("Tot_Drawer"),
          money("Tot_Payments"), money("Tot_Count")},
         {data::indexOn("Closeout_ID", "Closeout_ID"), data::indexOn("Closeout_Date", "Closeout_Date")}},
        {kItems,
         {id(), date(), textField("Payment_Type", 20), textField("Reference", 50),
          typedField("Confirmed", FieldType::YesNo, 0), money("Amount"),
          typedField("Count", FieldType::Long, 0)},
         {data::indexOn("Closeout_ID", "Closeout_ID"), data::indexOn("Closeout_Date", "Closeout_Date")}},
    };
}

// " AND <field> = :<name>" when the lane or user is chosen, so one text serves all four selections.
QString chosen(std::int32_t value, const char* field, const char* param)
{
    if (value == kAllCloseout) return {};
    return QStringLiteral(" AND ") + QString::fromLatin1(field) + QStringLiteral(" = ") +
           QString::fromLatin1(param);
}
void bindChosen(db::Params& p, std::int32_t value, const char* param)
{
    // Has to follow the same test as chosen, so that a parameter is bound exactly when its name
    // stands in the SQL text.
    if (value != kAllCloseout) p.emplace_back(QString::fromLatin1(param), value);
}

// The date, and the lane and user when chosen.
db::Params selectionParams(const CloseoutSelection& s)
{
    // Callers whose text also names :id add that parameter themselves.
    db::Params p{{QStringLiteral(":d"), s.date}};
    bindChosen(p, s.lane, ":l");
    bindChosen(p, s.user, ":u");
    return p;
}
// The total rows of a close-out as the grid reads them: by the selection and the ID.
QString totalsCondition(const CloseoutSelection& s)
{
    return QStringLiteral(" WHERE Closeout_Date = :d") + chosen(s.lane, "Workstation_ID", ":l") +
           chosen(s.user, "User_Number", ":u") + QStringLiteral(" AND Closeout_ID = :id");
}

// The fields of an item row, in the order the writers give them.
QStringList itemFields()
{
    // The rows built in writeCloseout and saveCashCounts list their values by position, so a
    // change of order here must be made in both.
    return {QStringLiteral("Closeout_ID"), QStringLiteral("Closeout_Date"), QStringLiteral("Payment_Type"),
            QStringLiteral("Reference"),   QStringLiteral("Confirmed"),     QStringLiteral("Amount"),
            QStringLiteral("Count")};
}

// Blanks around the name and its case do not matter. An unknown type gives -1, which callers must
// handle before using it as an index.
int typeIndex(const QString& type)
{
    const QStringList& types = closeoutPaymentTypes();
    for (int i = 0; i < types.size(); ++i)
        if (types[i].compare(type.trimmed(), Qt::CaseInsensitive) == 0) return i;
    return -1;
}
} // namespace

void registerCounterData(data::Catalogue& c)
{
    for (db::TableDef& t : closeoutTables())
        c.addSideTable(registerCloseoutFileName(), std::move(t), true);
    for (const QString& file : {cashSummaryReport(), closeoutDetailReport(), closeoutSummaryReport()})
        c.reports.push_back(data::reportResource(QStringLiteral("counter"), file));
}

// The position is the meaning: 0 cash, 1 check, 2 credit, 3 other, 4 on account. The totals array
// and lookup tables in writeCloseout and the slots in closeoutReport are built on this order.
const QStringList& closeoutPaymentTypes()
{
    static const QStringList types{kCash, kCheck, kCredit, kOther, kOnAccount};
    return types;
}

// Joins the workstation, the date as eight digits, the lane and the user. Workstation 2 closing
// lane 3 for all users gives 002, the date, 00003 and 99999. The workstation is the one running
// the close-out, so two workstations closing the same selection keep separate results.
QString closeoutId(std::int32_t workstation, const CloseoutSelection& s)
{
    const auto part = [](std::int32_t n) {
        return n == kAllCloseout ? QStringLiteral("99999") : common::zeroPadLeft(n, 5);
    };
    return common::zeroPadLeft(workstation, 3) + value::formatDate(s.date, QStringLiteral("yyyymmdd")) +
           part(s.lane) + part(s.user);
}

QStringList closeoutLaneEntries()
{
    QStringList lanes{QStringLiteral("All Lanes")};
    for (int lane = 1; lane <= 20; ++lane)
        lanes << common::zeroPadLeft(lane, 2);
    return lanes;
}

// The entry "All Lanes" is not a number and so becomes kAllCloseout, while "07" becomes 7.
std::int32_t closeoutLane(const QString& laneEntry)
{
    const auto n = value::toNumber(laneEntry);
    return n ? value::toLong(*n) : kAllCloseout;
}

std::vector<CloseoutUser> closeoutUsers(db::Database& main)
{
    std::vector<CloseoutUser> users;
    for (const db::Row& r :
         main.rows(QStringLiteral("SELECT UserNumber, Username FROM Users ORDER BY Username"))) {
        const std::int32_t number = value::toLong(r.value(QStringLiteral("UserNumber")), 0);
        // The number in brackets tells users with the same name apart, as in "Ann [12]".
        users.push_back({number, value::toText(r.value(QStringLiteral("Username"))).trimmed() +
                                     QStringLiteral(" [") + QString::number(number) + QStringLiteral("]")});
    }
    return users;
}

// An invalid date is the one case that returns nothing. When the user declines to recalculate, the
// run still comes back with its ID and recalculated false, so the stored figures can be shown.
std::optional<CloseoutRun> processCloseout(Interaction& ui, db::Database& main, db::Database& closeout,
                                           std::int32_t workstation, const QString& dateText,
                                           std::int32_t lane, std::int32_t user)
{
    const auto date = value::toDate(dateText);
    if (!date) {
        ui.message(QStringLiteral("Invalid Transaction Date"), QStringLiteral("Register Closeout"));
        return std::nullopt;
    }
    // Recalculated starts as true, so a selection without earlier rows is written without a
    // question.
    CloseoutRun run{{}, {*date, lane, user}, true};
    run.id = closeoutId(workstation, run.selection);
    db::Params p = selectionParams(run.selection);
    p.emplace_back(QStringLiteral(":id"), run.id);
    // Looking at the totals is enough, since writeCloseout stores five total rows even for a day
    // without payments.
    const bool processed =
        closeout
            .first(QStringLiteral("SELECT Closeout_ID FROM Closeout_Totals") + totalsCondition(run.selection),
                   p)
            .has_value();
    // Asked before the run's transaction opens: a box inside it would hold every other workstation.
    if (processed)
        run.recalculated = ui.message(QStringLiteral("Clear Previous Entries and Recalculate Totals ?"),
                                      QStringLiteral("Register Closeout"), Buttons::YesNo, Icon::Question,
                                      Answer::No) == Answer::Yes;
    if (run.recalculated) writeCloseout(main, closeout, run.id, run.selection, processed);
    return run;
}

// Reads both sources from the main database, adds them up in memory and then replaces the
// close-out in one transaction. Clearing goes by the ID across both tables, so a recalculation
// also drops the drawer and count amounts, the confirmations and the cash calculator's entries
// saved under it.
void writeCloseout(db::Database& main, db::Database& closeout, const QString& id, const CloseoutSelection& s,
                   bool clearPrevious)
{
    const db::Params p = selectionParams(s);
    // Payments come from the log, where the user is User_Number; the sales below take the user
    // from OrderTakenBy_ID. Both queries share the same parameters.
    const std::vector<db::Row> payments =
        main.rows(QStringLiteral("SELECT Media_Type, Amount, Reference, P_Number FROM POS_PaymentLog "
                                 "WHERE Control_Date = :d") +
                      chosen(s.lane, "Workstation_ID", ":l") + chosen(s.user, "User_Number", ":u") +
                      QStringLiteral(" ORDER BY Control_Time"),
                  p);
    // COALESCE is needed for the sum: one null tender would make the whole expression null and the
    // invoice would be left out.
    const std::vector<db::Row> sales = main.rows(
        QStringLiteral("SELECT h.POS_Cash, h.POS_Check, h.POS_Credit, h.POS_Other, h.POS_House, i.Reference "
                       "FROM Order_Header h INNER JOIN Invoices i ON i.Invoice_Number = h.Invoice_Number "
                       "WHERE h.Invoice_Number <> 0 AND i.Invoice_Date = :d AND COALESCE(h.POS_Cash, 0) + "
                       "COALESCE(h.POS_Check, 0) + COALESCE(h.POS_Credit, 0) + COALESCE(h.POS_Other, 0) + "
                       "COALESCE(h.POS_House, 0) <> 0") +
            chosen(s.lane, "h.Workstation_ID", ":l") + chosen(s.user, "h.OrderTakenBy_ID", ":u") +
            QStringLiteral(" ORDER BY h.Order_Number"),
        p);

    // Both arrays are indexed by payment type position.
    std::array<Currency, 5> totals{};
    std::array<std::int32_t, 5> counters{};
    std::vector<QVariantList> items;
    // Numbers the slips of each type from 1. With the ID and the type, that number is the key by
    // which saveConfirmations finds a row again, so it must stay unique within the type. The 0 is
    // the Confirmed field: new slips start unconfirmed.
    const auto item = [&](int type, const QVariant& reference, Currency amount) {
        items.push_back({id, s.date, closeoutPaymentTypes()[type], reference, 0, amount.toVariant(),
                         ++counters[static_cast<size_t>(type)]});
    };
    for (const db::Row& r : payments) {
        const Currency amount = Currency::fromVariant(r.value(QStringLiteral("Amount")));
        // Cash and bank payments on account are put among the checks, where the slips are kept.
        static constexpr int totalOf[] = {1, 0, 2, 3, -1};
        // Indexed by Media_Type, as is totalOf: one gives the total an amount adds to, the other
        // the type its slip is listed under. A payment of 20.00 with media 1 adds 20.00 to the
        // cash total but is listed among the checks; media 4 is listed there and adds to no total.
        static constexpr int itemOf[] = {1, 1, 2, 3, 1};
        const int media = value::toLong(r.value(QStringLiteral("Media_Type")), 0);
        // Keeps the index inside the two five-entry tables; a row with another media number is
        // passed over.
        if (media < 0 || media > 4) continue;
        if (totalOf[media] >= 0) totals[static_cast<size_t>(totalOf[media])] += amount;
        QString reference = value::toText(r.value(QStringLiteral("Reference")));
        // The mark is read back later. An empty reference becomes "*AR", which itemEntryText
        // labels as received on account, and "CASH" becomes "CASH*AR", which countsInTotals leaves
        // out.
        if (value::toLong(r.value(QStringLiteral("P_Number")), 0) != 0) reference += QStringLiteral("*AR");
        item(itemOf[media], reference, amount);
    }
    for (const db::Row& r : sales) {
        std::array<Currency, 5> tender{};
        // Same order as closeoutPaymentTypes, so t serves as the index for both.
        const char* fields[] = {"POS_Cash", "POS_Check", "POS_Credit", "POS_Other", "POS_House"};
        for (size_t t = 0; t < 5; ++t) {
            tender[t] = Currency::fromVariant(r.value(QString::fromLatin1(fields[t])));
            totals[t] += tender[t];
        }
        // One slip per invoice, however many media it was tendered in.
        for (int t = 1; t <= 3; ++t)
            if (tender[static_cast<size_t>(t)] != Currency()) {
                // The first of check, credit and other with an amount gets the slip. An invoice
                // with 30.00 by check and 20.00 by credit adds to both totals and gives one check
                // slip of 30.00. Cash and on-account tenders add to their totals without a slip.
                item(t, r.value(QStringLiteral("Reference")), tender[static_cast<size_t>(t)]);
                break;
            }
    }

    // Opened after the reading and adding up, so the close-out database is held just for the
    // deletes and inserts.
    db::Transaction tx(closeout);
    if (clearPrevious)
        for (const QString& table : {kTotals, kItems})
            closeout.execute(QStringLiteral("DELETE FROM ") + table +
                                 QStringLiteral(" WHERE Closeout_ID = :id"),
                             {{QStringLiteral(":id"), id}});
    closeout.insertMany(kItems, itemFields(), items);
    std::vector<QVariantList> rows;
    // Types without payments get a row of zeros too, because the later updates of drawer and count
    // change existing rows and add none. Both of those amounts start at 0. For all lanes or users
    // the row stores kAllCloseout itself.
    for (size_t t = 0; t < 5; ++t)
        rows.push_back({id, s.date, s.lane, s.user, closeoutPaymentTypes()[static_cast<int>(t)], 0,
                        totals[t].toVariant(), 0});
    closeout.insertMany(kTotals,
                        {QStringLiteral("Closeout_ID"), QStringLiteral("Closeout_Date"),
                         QStringLiteral("Workstation_ID"), QStringLiteral("User_Number"),
                         QStringLiteral("Payment_Type"), QStringLiteral("Tot_Drawer"),
                         QStringLiteral("Tot_Payments"), QStringLiteral("Tot_Count")},
                        rows);
    tx.commit();
}

// Changes the stored row alone; a loaded CloseoutTotalsModel shows the new count after its next
// load.
void setCountedAmount(db::Database& closeout, const QString& id, const QString& paymentType, Currency amount)
{
    closeout.execute(QStringLiteral("UPDATE Closeout_Totals SET Tot_Count = :c "
                                    "WHERE Closeout_ID = :id AND Payment_Type = :t"),
                     {{QStringLiteral(":c"), amount.toVariant()},
                      {QStringLiteral(":id"), id},
                      {QStringLiteral(":t"), paymentType}});
}

// ---- Grid

namespace
{
// The order must match the captions in headerData, and Columns stays last because it serves as the
// column count.
enum Column { TypeColumn, DrawerColumn, PaymentsColumn, TotalColumn, CountColumn, OverShortColumn, Columns };
}

CloseoutTotalsModel::CloseoutTotalsModel(db::Database& closeout, Interaction& ui, QObject* parent)
    : QAbstractTableModel(parent), m_db(closeout), m_ui(ui)
{
}

// The query runs before beginResetModel, so if it throws, the grid keeps its former rows and no
// reset is left half done. The ID is kept because setData needs it to find the stored row.
void CloseoutTotalsModel::load(const QString& id, const CloseoutSelection& s)
{
    db::Params p = selectionParams(s);
    p.emplace_back(QStringLiteral(":id"), id);
    const std::vector<db::Row> found = m_db.rows(
        QStringLiteral("SELECT Payment_Type, Tot_Drawer, Tot_Payments, Tot_Count FROM Closeout_Totals") +
            totalsCondition(s),
        p);
    beginResetModel();
    m_id = id;
    m_selection = s;
    m_rows.clear();
    for (const db::Row& r : found)
        m_rows.push_back({value::toText(r.value(QStringLiteral("Payment_Type"))),
                          Currency::fromVariant(r.value(QStringLiteral("Tot_Drawer"))),
                          Currency::fromVariant(r.value(QStringLiteral("Tot_Payments"))),
                          Currency::fromVariant(r.value(QStringLiteral("Tot_Count")))});
    // The rows in the order they were written, whichever order the engine gives them back in.
    std::stable_sort(m_rows.begin(), m_rows.end(), [](const CloseoutTotal& a, const CloseoutTotal& b) {
        // As unsigned, the -1 of an unknown type becomes the largest value, so such rows go to the
        // end, and the stable sort keeps them in the order they were read.
        return static_cast<unsigned>(typeIndex(a.paymentType)) <
               static_cast<unsigned>(typeIndex(b.paymentType));
    });
    endResetModel();
}

int CloseoutTotalsModel::rowCount(const QModelIndex& parent) const
{
    // A table has no child rows, so a valid parent gets 0, as Qt expects of a flat model.
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int CloseoutTotalsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : Columns;
}

QVariant CloseoutTotalsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)) return {};
    const CloseoutTotal& t = totalAt(index.row());
    Currency amount;
    switch (index.column()) {
    case TypeColumn:
        return t.paymentType;
    case DrawerColumn:
        amount = t.drawer;
        break;
    case PaymentsColumn:
        amount = t.payments;
        break;
    case TotalColumn:
        amount = t.total();
        break;
    case CountColumn:
        amount = t.count;
        break;
    // Over / Short is the one column left for this branch.
    default:
        amount = t.overShort();
    }
    // The editor receives the bare number, and the cell shows it formatted as currency.
    if (role == Qt::EditRole) return amount.toString();
    return value::formatNumber(amount, QStringLiteral("Currency"));
}

QVariant CloseoutTotalsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole) return {};
    // An empty text replaces the row numbers Qt would show by default.
    if (orientation == Qt::Vertical) return QString();
    static const char* const captions[] = {"Payment Type", "Drawer", "Payments",
                                           "Total",        "Count",  "Over / Short"};
    return section >= 0 && section < Columns ? QString::fromLatin1(captions[section]) : QVariant();
}

Qt::ItemFlags CloseoutTotalsModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    // The other amounts are computed or come from the payments, so the clerk can type in these two
    // alone. setData asks this method before it changes anything.
    if (index.column() == DrawerColumn || index.column() == CountColumn) f |= Qt::ItemIsEditable;
    return f;
}

// The text is parsed, then the database is updated, and the row in memory changes last. A failure
// at either step returns false with the grid still showing its former value.
bool CloseoutTotalsModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable)) return false;
    CloseoutTotal& t = m_rows.at(static_cast<size_t>(index.row()));
    // Dollar signs and thousands separators are dropped, so "$1,234.50" is read as 1234.50.
    const auto amount = Currency::parse(value.toString().remove(QLatin1Char('$')).remove(QLatin1Char(',')));
    if (!amount) {
        m_ui.message(QStringLiteral("13 Type mismatch"), QStringLiteral("Register Closeout"));
        return false;
    }
    const bool drawer = index.column() == DrawerColumn;
    try {
        m_db.execute(QStringLiteral("UPDATE Closeout_Totals SET ") +
                         (drawer ? QStringLiteral("Tot_Drawer") : QStringLiteral("Tot_Count")) +
                         QStringLiteral(" = :v WHERE Closeout_ID = :id AND Payment_Type = :t"),
                     {{QStringLiteral(":v"), amount->toVariant()},
                      {QStringLiteral(":id"), m_id},
                      {QStringLiteral(":t"), t.paymentType}});
    } catch (const Error& e) {
        m_ui.message(QString::number(e.number()) + QLatin1Char(' ') + e.description(),
                     QStringLiteral("Register Closeout"));
        return false;
    }
    (drawer ? t.drawer : t.count) = *amount;
    // The range reaches to Over / Short so that the computed cells of the row are redrawn along
    // with the edited one.
    emit dataChanged(this->index(index.row(), DrawerColumn), this->index(index.row(), OverShortColumn));
    return true;
}

// ---- Cash calculator

const std::array<QString, kCashBoxes>& cashBoxCaptions()
{
    // Captions, denominationValues, the saved box numbers and the report labels share these
    // positions, so a box cannot be moved in one place alone.
    static const std::array<QString, kCashBoxes> captions{
        QStringLiteral("100's:"),  QStringLiteral("50's:"), QStringLiteral("20's:"), QStringLiteral("10's:"),
        QStringLiteral("5's:"),    QStringLiteral("2's:"),  QStringLiteral("1's:"),  QStringLiteral(".50:"),
        QStringLiteral(".25:"),    QStringLiteral(".10:"),  QStringLiteral(".05:"),  QStringLiteral(".01:"),
        QStringLiteral("Rolled:"), QStringLiteral("Other:")};
    return captions;
}

const std::array<Currency, kCashBoxes>& denominationValues()
{
    // Raw values are ten-thousandths: 1000000 is 100.00 and 100 is 0.01. Rolled and Other have a
    // unit of 1.00, so an amount of money is typed there instead of a number of pieces.
    static const std::array<Currency, kCashBoxes> values{
        Currency::fromRaw(1000000), Currency::fromRaw(500000), Currency::fromRaw(200000),
        Currency::fromRaw(100000),  Currency::fromRaw(50000),  Currency::fromRaw(20000),
        Currency::fromRaw(10000),   Currency::fromRaw(5000),   Currency::fromRaw(2500),
        Currency::fromRaw(1000),    Currency::fromRaw(500),    Currency::fromRaw(100),
        Currency::fromRaw(10000),   Currency::fromRaw(10000)};
    return values;
}

namespace
{
Currency boxAmount(const QString& text)
{
    // An empty box or text that is not a number counts as zero instead of stopping the sum.
    return value::isNumeric(text) ? value::toCurrency(QVariant(text)) : Currency();
}
} // namespace

Currency cashTotal(const CashBoxes& boxes)
{
    Currency total;
    for (size_t i = 0; i < boxes.size(); ++i) {
        // Three in the 20's box give 30000 times 200000 divided by 10000, which is 600000 or
        // 60.00. Without the division the scale would be counted twice.
        const Currency pieces = boxAmount(boxes[i]);
        // Pieces times the unit, in ten-thousandths of both: exact as long as the count is.
        total += Currency::fromRaw(pieces.raw() * denominationValues()[i].raw() / Currency::Scale);
    }
    return total;
}

// The Reference of a cash row is its box number, so "02" fills the 20's box. Amount holds what was
// typed, a number of pieces for the denominations, and not their value.
CashBoxes savedCashCounts(db::Database& closeout, const QString& id)
{
    CashBoxes boxes;
    for (const db::Row& r : closeout.rows(QStringLiteral("SELECT Reference, Amount FROM Closeout_SubTotals "
                                                         "WHERE Closeout_ID = :id AND Payment_Type = :t "
                                                         "ORDER BY Reference"),
                                          {{QStringLiteral(":id"), id}, {QStringLiteral(":t"), kCash}})) {
        const Currency amount = Currency::fromVariant(r.value(QStringLiteral("Amount")));
        // Rows this program never writes (a reference that names no box) are left out.
        bool ok = false;
        const int box = value::toText(r.value(QStringLiteral("Reference"))).trimmed().toInt(&ok);
        // A stored zero leaves its box empty, as does a box without a row.
        if (!ok || box < 0 || box >= kCashBoxes || amount == Currency()) continue;
        boxes[static_cast<size_t>(box)] = value::numberText(amount.toDouble());
    }
    return boxes;
}

// Replaces the cash rows as a whole, with one row for each box, zeros included. The delete is
// limited to the type Cash, so the slips of the same close-out stay as they are.
void saveCashCounts(db::Database& closeout, const QString& id, const QDate& date, const CashBoxes& boxes)
{
    std::vector<QVariantList> rows;
    for (int i = 0; i < kCashBoxes; ++i)
        rows.push_back({id, date, kCash, common::zeroPadLeft(i, 2), 0,
                        boxAmount(boxes[static_cast<size_t>(i)]).toVariant(), i});
    db::Transaction tx(closeout);
    closeout.execute(
        QStringLiteral("DELETE FROM Closeout_SubTotals WHERE Closeout_ID = :id AND Payment_Type = :t"),
        {{QStringLiteral(":id"), id}, {QStringLiteral(":t"), kCash}});
    closeout.insertMany(kItems, itemFields(), rows);
    tx.commit();
}

// Fills the report lines l01 to l17: heading, twelve denominations as l02 to l13, rolled, other,
// an empty line and the total. The denomination lines show the number of pieces as entered, and
// the total shows their value.
QStringList cashSummaryFormulas(const QString& heading, const CashBoxes& boxes)
{
    static const char* const labels[] = {"100s - ", "50s - ", "20s - ", "10s - ", "5s - ",  "2s - ",
                                         "1s - ",   ".50 - ", ".25 - ", ".10 - ", ".05 - ", ".01 - "};
    const auto formula = [](int n, const QString& label, const QString& value) {
        // Line numbers are padded to two digits, so 2 gives l02, and the text is set between
        // single quotes. For that reason the heading below has its apostrophes removed first: one
        // inside would end the text early.
        return QStringLiteral("l%1='").arg(n, 2, 10, QLatin1Char('0')) + label + value + QLatin1Char('\'');
    };
    // An empty box stays blank on the report instead of printing as $0.00.
    const auto dollars = [&](const QString& box) {
        return value::isNumeric(box) ? value::formatNumber(boxAmount(box), QStringLiteral("$0.00"))
                                     : QString();
    };
    QStringList f{
        formula(1, QStringLiteral("POS Cashout CASH SUMMARY for "), common::stripApostrophes(heading))};
    for (int i = 0; i < 12; ++i)
        f << formula(i + 2, QString::fromLatin1(labels[i]), boxes[static_cast<size_t>(i)]);
    f << formula(14, QStringLiteral("Rolled - "), dollars(boxes[12]))
      << formula(15, QStringLiteral("Other - "), dollars(boxes[13])) << QStringLiteral("l16=''")
      << formula(17, QStringLiteral("TOTAL CASH: "),
                 value::formatNumber(cashTotal(boxes), QStringLiteral("$0.00")));
    return f;
}

void printCashSummary(Session& session, const QString& heading, const CashBoxes& boxes)
{
    report::ReportControl control = common::reportControl(session);
    const QStringList formulas = cashSummaryFormulas(heading, boxes);
    control.setReportFileName(session.settings.dataFolder + cashSummaryReport());
    // The position in the list is the formula number, so l01 is set as formula 0.
    for (int i = 0; i < formulas.size(); ++i)
        control.setFormula(i, formulas[i]);
    control.run();
}

// ---- Check confirmation

std::vector<CloseoutItem> closeoutItems(db::Database& closeout, const QString& id, const QString& paymentType)
{
    std::vector<CloseoutItem> items;
    // Confirmed is written as -1 or 0, and anything other than 0 is read as confirmed.
    for (const db::Row& r :
         closeout.rows(QStringLiteral("SELECT Reference, Amount, Count, Confirmed FROM Closeout_SubTotals "
                                      "WHERE Closeout_ID = :id AND Payment_Type = :t ORDER BY Reference"),
                       {{QStringLiteral(":id"), id}, {QStringLiteral(":t"), paymentType}}))
        items.push_back({value::toText(r.value(QStringLiteral("Reference"))),
                         Currency::fromVariant(r.value(QStringLiteral("Amount"))),
                         value::toLong(r.value(QStringLiteral("Count")), 0),
                         value::toLong(r.value(QStringLiteral("Confirmed")), 0) != 0});
    return items;
}

// Builds one line of the slip list. The amount is padded to 11 characters so the amounts line up,
// and the reference is cut to 10. The on-account note appears when the reference begins with the
// star, which means the payment had no reference text of its own.
QString itemEntryText(const CloseoutItem& item)
{
    const QString reference = item.reference.trimmed().left(10);
    QString text = common::padLeft(value::formatNumber(item.amount, QStringLiteral("$##,###0.00")), 11) +
                   QStringLiteral("  Reference: ") + reference;
    if (reference.startsWith(QLatin1Char('*'))) text += QStringLiteral(" (Rec'd On Account)");
    return text;
}

// On-account payments with these references are listed as slips but left out of the expected and
// the confirmed sum. A cash payment with media 1 shows why: writeCloseout has already put its
// money in the cash total while its slip stands among the checks. The rest of the reference and
// its case do not matter.
bool countsInTotals(const CloseoutItem& item)
{
    const QString reference = item.reference.trimmed().toUpper();
    return !reference.startsWith(QLatin1String("BANK*AR")) && !reference.startsWith(QLatin1String("CASH*AR"));
}

ConfirmationTotals confirmationTotals(const std::vector<CloseoutItem>& items, const std::vector<bool>& marked)
{
    ConfirmationTotals t;
    for (size_t i = 0; i < items.size(); ++i) {
        if (!countsInTotals(items[i])) continue;
        t.total += items[i].amount;
        // A mark list shorter than the items is allowed; items beyond its end count as not marked.
        if (i < marked.size() && marked[i]) t.confirmed += items[i].amount;
    }
    return t;
}

// Takes the Count numbers of the marked slips. Unmarked slips are written as well, so taking a
// mark away clears an earlier confirmation. The returned sum leaves out what countsInTotals
// refuses and is not stored here; setCountedAmount can record it as the count.
Currency saveConfirmations(db::Database& closeout, const QString& id, const QString& paymentType,
                           const std::set<std::int32_t>& markedCounts)
{
    Currency confirmed;
    db::Transaction tx(closeout);
    for (const CloseoutItem& item : closeoutItems(closeout, id, paymentType)) {
        const bool marked = markedCounts.count(item.count) != 0;
        if (marked && countsInTotals(item)) confirmed += item.amount;
        closeout.execute(QStringLiteral("UPDATE Closeout_SubTotals SET Confirmed = :c "
                                        "WHERE Closeout_ID = :id AND Payment_Type = :t AND Count = :n"),
                         {{QStringLiteral(":c"), marked ? -1 : 0},
                          {QStringLiteral(":id"), id},
                          {QStringLiteral(":t"), paymentType},
                          {QStringLiteral(":n"), item.count}});
    }
    tx.commit();
    return confirmed;
}

// ---- Report and purge

QString closeoutLaneText(const QString& laneEntry)
{
    const std::int32_t lane = closeoutLane(laneEntry);
    // The number is printed without its leading zero, so the entry "07" gives "Lane: 7".
    return QStringLiteral("Lane: ") + (lane == kAllCloseout ? QStringLiteral("ALL") : QString::number(lane));
}

QString closeoutUserText(const QString& userEntry, bool allUsers)
{
    return QStringLiteral("User: ") + (allUsers ? QStringLiteral("ALL") : common::sqlQuote(userEntry));
}

QString closeoutHeading(const QDate& date, const QString& laneText, const QString& userText)
{
    return QStringLiteral("Date : ") + common::promptDateText(date) + QStringLiteral("  ") + laneText +
           QStringLiteral("   ") + userText;
}

// Gives nothing when the ID has no total rows, so there is no report for a close-out that was
// never run. The detail report lists the amounts as formulas; the summary gets the heading alone.
std::optional<CloseoutReport> closeoutReport(db::Database& closeout, const QString& id,
                                             const QString& heading, bool detail)
{
    const std::vector<db::Row> rows =
        closeout.rows(QStringLiteral("SELECT Payment_Type, Tot_Drawer, Tot_Payments, Tot_Count "
                                     "FROM Closeout_Totals WHERE Closeout_ID = :id"),
                      {{QStringLiteral(":id"), id}});
    if (rows.empty()) return std::nullopt;
    // cash drawer and payments, then drawer and confirmed amount of the three slip types, then on account.
    std::array<Currency, 9> v{};
    for (const db::Row& r : rows) {
        const auto money = [&](const char* f) {
            return Currency::fromVariant(r.value(QString::fromLatin1(f)));
        };
        // A row with an unknown payment type gets -1, fits none of the branches below and adds
        // nothing.
        const int type = typeIndex(value::toText(r.value(QStringLiteral("Payment_Type"))));
        if (type == 0) {
            v[0] = money("Tot_Drawer");
            v[1] = money("Tot_Payments");
        } else if (type >= 1 && type <= 3) {
            // What the clerk confirmed of the slips, not what the run expected.
            v[2 * static_cast<size_t>(type)] = money("Tot_Drawer");
            // Slip types take two neighbouring slots: credit is type 2 and fills v[4] with its
            // drawer and v[5] with its count.
            v[2 * static_cast<size_t>(type) + 1] = money("Tot_Count");
        } else if (type == 4) {
            v[8] = money("Tot_Payments");
        }
    }
    CloseoutReport report;
    // There are ten places for either kind of report, and the summary leaves the last nine empty.
    report.formulas = QStringList(10, QString());
    report.formulas[0] = QStringLiteral("selectionText='") + heading + QLatin1Char('\'');
    if (detail) {
        // Same order as the slots of v; each amount goes one place further on, because place 0
        // holds the heading.
        static const char* const names[] = {"cash_drawer",    "cash_payments",  "check_drawer",
                                            "check_payments", "credit_drawer",  "credit_payments",
                                            "other_drawer",   "other_payments", "onAccount"};
        for (size_t i = 0; i < 9; ++i)
            report.formulas[static_cast<int>(i) + 1] =
                QString::fromLatin1(names[i]) + QLatin1Char('=') + value::numberText(v[i].toDouble());
        report.file = closeoutDetailReport();
        // Limits the report to the rows of this close-out, since the tables hold those of other
        // runs too.
        report.selection = QStringLiteral("{Closeout_Subtotals.Closeout_ID} ='") + id + QLatin1Char('\'');
    } else {
        report.file = closeoutSummaryReport();
        report.selection = QStringLiteral("{Closeout_Totals.Closeout_ID} ='") + id + QLatin1Char('\'');
    }
    return report;
}

void printCloseoutReport(Session& session, const CloseoutReport& r)
{
    report::ReportControl control = common::reportControl(session);
    for (int i = 0; i < 10; ++i)
        control.setFormula(i, QString());
    control.setFormula(0, r.formulas.value(0));
    // value() gives an empty text for a place the list does not have, so a shorter list is
    // accepted.
    for (int i = 1; i < 10; ++i)
        control.setFormula(i, r.formulas.value(i));
    const QString file = session.settings.dataFolder + r.file;
    control.setReportFileName(file);
    control.setSelectionFormula(r.selection);
    if (session.settings.reportNameDisplay)
        session.interaction().message(QStringLiteral("Report Name: ") + file, QStringLiteral("Print"));
    control.run();
}

// The cutoff day itself is deleted too, for all workstations, lanes and users. Both tables are
// cleared in one transaction so that totals and their slips go together.
void purgeCloseouts(db::Database& closeout, const QDate& cutoff)
{
    db::Transaction tx(closeout);
    for (const QString& table : {kTotals, kItems})
        closeout.execute(QStringLiteral("DELETE FROM ") + table +
                             QStringLiteral(" WHERE Closeout_Date <= :d"),
                         {{QStringLiteral(":d"), cutoff}});
    tx.commit();
}

} // namespace kx::counter
