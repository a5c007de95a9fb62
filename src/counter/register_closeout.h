#pragma once

#include "data/catalogue.h"
#include "platform/currency.h"
#include "db/db.h"
#include "platform/interaction.h"
#include "session/session.h"

#include <QAbstractTableModel>
#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <optional>
#include <set>
#include <vector>

namespace kx::counter
{

// The close-out database of the data folder: while it is there the main menu offers the register
// close-out. An installation gets it from kestrix-init on request.
inline QString registerCloseoutFileName()
{
    return QStringLiteral("registerCloseout.mdb");
}
inline QString cashSummaryReport()
{
    return QStringLiteral("POS_CashoutCash.rpt");
}
inline QString closeoutDetailReport()
{
    return QStringLiteral("POS_Closeout_Detail.rpt");
}
inline QString closeoutSummaryReport()
{
    return QStringLiteral("POS_Closeout_Summary.rpt");
}

// The close-out tables (made on request) and the three default report definitions over them.
void registerCounterData(data::Catalogue& c);

// The five payment types, in the order of a close-out's total rows.
const QStringList& closeoutPaymentTypes();

// ---- Selection and ID

constexpr std::int32_t kAllCloseout = -1; // all lanes, all users

struct CloseoutSelection {
    QDate date;
    std::int32_t lane = kAllCloseout;
    std::int32_t user = kAllCloseout;
};

// The workstation making the run (3 digits), the date, the lane and the user (5 digits each, 99999
// for all); numbers wider than their places make the ID longer, never cut.
QString closeoutId(std::int32_t workstation, const CloseoutSelection& selection);

// "All Lanes", then "01" to "20".
QStringList closeoutLaneEntries();
// The lane number of a lane entry; kAllCloseout for "All Lanes".
std::int32_t closeoutLane(const QString& laneEntry);

struct CloseoutUser {
    std::int32_t number = 0;
    QString entry; // trimmed name, " [", number, "]"
};
// Every user in the order of the user name.
std::vector<CloseoutUser> closeoutUsers(db::Database& main);

// ---- Process run

struct CloseoutRun {
    QString id;
    CloseoutSelection selection;
    bool recalculated = false;
};

// The "Process" command: the typed date checked ("Invalid Transaction Date", nullopt), the question
// whether a processed close-out is cleared and calculated again, then, unless it was answered No,
// the run in one transaction of the close-out database: the old rows of the ID go, the logged
// payments and counter sales of the day become the item rows and the five total rows.
std::optional<CloseoutRun> processCloseout(Interaction& ui, db::Database& main, db::Database& closeout,
                                           std::int32_t workstation, const QString& dateText,
                                           std::int32_t lane, std::int32_t user);

// The run itself, without question, in one transaction; clearPrevious takes the ID's rows away first.
void writeCloseout(db::Database& main, db::Database& closeout, const QString& id,
                   const CloseoutSelection& selection, bool clearPrevious);

// The counted (cash) or confirmed amount of one total row, as the calculators hand it back.
void setCountedAmount(db::Database& closeout, const QString& id, const QString& paymentType, Currency amount);

// ---- Grid

struct CloseoutTotal {
    QString paymentType;
    Currency drawer;
    Currency payments;
    Currency count;
    Currency total() const { return drawer + payments; }
    Currency overShort() const { return count - total(); }
};

// The total rows of one close-out as the grid shows them: "Payment Type", "Drawer", "Payments",
// "Total", "Count", "Over / Short". Only "Drawer" and "Count" take typing, which goes into the row at
// once; a failure to store it is told titled "Register Closeout" and the cell keeps what is stored.
class CloseoutTotalsModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    CloseoutTotalsModel(db::Database& closeout, Interaction& ui, QObject* parent = nullptr);

    void load(const QString& id, const CloseoutSelection& selection);
    void reload() { load(m_id, m_selection); }
    const CloseoutTotal& totalAt(int row) const { return m_rows.at(static_cast<size_t>(row)); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

private:
    db::Database& m_db;
    Interaction& m_ui;
    QString m_id;
    CloseoutSelection m_selection;
    std::vector<CloseoutTotal> m_rows;
};

// ---- Calculators

// What a calculator is opened with; it answers the total it saved, nothing when it was left without.
struct CalculatorInput {
    QString closeoutId;
    QDate closeoutDate;
    QString heading; // the cash summary's title: date, lane and user
    QString paymentType;
};

// The cash calculator's fourteen boxes, as typed.
constexpr int kCashBoxes = 14;
using CashBoxes = std::array<QString, kCashBoxes>;
// Captions and the value of one unit of each box.
const std::array<QString, kCashBoxes>& cashBoxCaptions();
const std::array<Currency, kCashBoxes>& denominationValues();

// Blank or non-numeric boxes count 0.
Currency cashTotal(const CashBoxes& boxes);
// The saved counts of a close-out; a count of 0 leaves its box blank.
CashBoxes savedCashCounts(db::Database& closeout, const QString& id);
// Replaces the close-out's fourteen "Cash" rows in one transaction.
void saveCashCounts(db::Database& closeout, const QString& id, const QDate& date, const CashBoxes& boxes);
// The seventeen formulas of the cash summary.
QStringList cashSummaryFormulas(const QString& heading, const CashBoxes& boxes);
// Prints them through the data folder's cash summary report; nothing is saved.
void printCashSummary(Session& session, const QString& heading, const CashBoxes& boxes);

struct CloseoutItem {
    QString reference;
    Currency amount;
    std::int32_t count = 0;
    bool confirmed = false;
};
std::vector<CloseoutItem> closeoutItems(db::Database& closeout, const QString& id,
                                        const QString& paymentType);
// The amount ("$##,###0.00" right-justified in 11, wider when it needs more), "  Reference: ", the
// reference's first 10 characters, and " (Rec'd On Account)" for one beginning "*".
QString itemEntryText(const CloseoutItem& item);
// Payments on account brought in as cash or by bank are listed but count in no total.
bool countsInTotals(const CloseoutItem& item);

struct ConfirmationTotals {
    Currency total;
    Currency confirmed;
};
ConfirmationTotals confirmationTotals(const std::vector<CloseoutItem>& items,
                                      const std::vector<bool>& marked);
// Writes every item's mark (by its Count) in one transaction; the confirmed total of the marked items
// that count.
Currency saveConfirmations(db::Database& closeout, const QString& id, const QString& paymentType,
                           const std::set<std::int32_t>& markedCounts);

// ---- Report and purge

// "Lane: " and the lane without leading zeros, or "Lane: ALL"; "User: " and the entry with its
// apostrophes doubled, or "User: ALL".
QString closeoutLaneText(const QString& laneEntry);
QString closeoutUserText(const QString& userEntry, bool allUsers);
// "Date : ", the date, two blanks, the lane text, three blanks, the user text.
QString closeoutHeading(const QDate& date, const QString& laneText, const QString& userText);

struct CloseoutReport {
    QString file;
    QString selection;
    QStringList formulas; // ten, those a summary does not send empty
};
// The report of a processed close-out; nullopt when it has no total rows.
std::optional<CloseoutReport> closeoutReport(db::Database& closeout, const QString& id,
                                             const QString& heading, bool detail);

// Runs it: the ten formulas emptied, the heading, the amounts of a detail report, the file and the
// selection; the file's name is shown first while the report-name display is on.
void printCloseoutReport(Session& session, const CloseoutReport& report);

// Every close-out dated on or before the cut-off, of every workstation, in one transaction.
void purgeCloseouts(db::Database& closeout, const QDate& cutoff);

} // namespace kx::counter
