#pragma once

#include "orderimport/prebook_reports.h"
#include "db/db.h"
#include "platform/interaction.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

namespace kx
{
class Session;
}
namespace kx::data
{
class Catalogue;
}

namespace kx::orderimport
{

// Trade-show entries (`Trade_Show`): the items a show offers per vendor, with the show's price,
// discount, option, ship date, message and item group. TradeShow_Entry_ID is the row's own key, as one
// item may have several entries in the same show and vendor and a grid edit must reach one of them.
void addTradeShowTables(data::Catalogue& c);
// The work table `Trade_Show` of the workstation's work database (temp.mdb): a copy of one show's
// entries with the quantity typed for each. Same name as the main table, other layout.
db::TableDef tradeShowWorkTable();
// The work database with its trade-show table made when it is missing.
std::unique_ptr<db::Database> openTradeShowWork(Session& session);

// "Select Promotion / Trade Show", then ("All Promotions / Trade Shows" when asked), then each show.
QStringList tradeShowEntries(db::Database& db, bool withAll);
// The six-digit number at the end of a show or vendor entry of these lists.
std::int32_t numberOfEntry(const QString& entry);
// "All Sales Categories", then "02 : CANDY" and so on; "All Price Classes", then "001 : BULK" ...
QStringList salesCategoryEntries(db::Database& db);
QStringList priceClassEntries(db::Database& db);
// "N/A", "100: Discount is %", "200: Free Goods" with the option of each position.
QStringList tradeShowOptionEntries();
std::int32_t tradeShowOptionAt(int position);

// ---- Templates

// A cell of the template and show grids as shown: dates mm/dd/yyyy, the price as money.
QString tradeShowCellText(const db::Row& r, const QString& field);

// The entries of the show and vendor (0 = all) joined to their vendor's and item's names, in the
// template grid's order.
std::vector<db::Row> tradeShowTemplate(db::Database& db, std::int32_t show, std::int32_t vendor);
// The template grid's editable columns, saved by the entry's key.
void saveTradeShowCell(db::Database& db, const QVariant& entry, const QString& field, const QVariant& value);
void deleteTradeShowEntry(db::Database& db, const QVariant& entry);

struct TradeShowItemFilter {
    int priceClass = 0;    // list position, 0 = all
    int salesCategory = 0; // list position, 0 = all
    std::int32_t vendor = 0;
    QString description = QStringLiteral("*");
    QString item;
};
// Item_Number, Description, Pack, Size, CaseCount, Price1, Retail1 by description.
std::vector<db::Row> tradeShowItems(db::Database& db, const TradeShowItemFilter& f);

struct TradeShowOfferBoxes {
    QString price;
    QString discount;
    QString shipDate;
    QString message;
    QString itemGroup;
    int option = 0; // position in the option list
};
struct TradeShowOffer {
    double price = 0;
    double discount = 0;
    QDate shipDate;
    QString message;
    QString itemGroup;
    std::int32_t option = 0;
};
// The offer of the boxes, or the failure told (titled "Trade Show") with the box to go back to
// (0 ship date, 1 price, 2 discount).
std::variant<TradeShowOffer, int> verifyTradeShowOffer(Interaction& ui, const TradeShowOfferBoxes& boxes);

struct SelectedItem {
    std::int32_t item = 0;
    QString description;
};
// "Add Selected": each item written as an entry of the show and vendor, asking first whether an
// existing entry of the item is to be overwritten or a second one added (each write its own, as
// the questions come between them). Ends with caption + " : Records added = " and the count.
int addTradeShowItems(db::Database& db, Interaction& ui, std::int32_t show, std::int32_t vendor,
                      const TradeShowOffer& offer, const std::vector<SelectedItem>& items,
                      const QString& caption);

// The order form (needs one show) or the item list of the show and vendor (0 = all); the order form
// is option 228's definition when set.
ListReportRun tradeShowReportRun(bool orderForm, std::int32_t show, std::int32_t vendor,
                                 const QString& orderFormSetting);
void addTradeShowReports(data::Catalogue& c);

// ---- Show orders

// Empties the work table and copies the entries of the show (and vendor, 0 = all) into it; answers
// the count.
int loadTradeShowWork(db::Database& main, db::Database& work, std::int32_t show, std::int32_t vendor);
// "Vendor/Item Description" ... "Item Description".
QStringList tradeShowSorts();
std::vector<db::Row> tradeShowWorkRows(db::Database& work, int sort);
void setTradeShowQuantity(db::Database& work, const QVariant& entry, const QString& text);

struct ShowOrder {
    std::int32_t customer = 0;
    QString customerName;
    bool addAsNewOrder = true;
    bool promptAtOrder = true;
    bool overrideShipDate = false;
    QString overrideDate;
    QString caption;    // the grid frame's caption
    bool loaded = true; // the grid has been shown (a work table from an earlier use does not count)
    QDate today = QDate::currentDate();
};
// "Process Entries" after its checks and question: the typed quantities of the work table as pre-books
// of the customer (notices first, then every pre-book in one transaction). Answers the count added,
// nullopt when a check or the question stopped it.
std::optional<int> processTradeShowOrders(db::Database& main, db::Database& work, Interaction& ui,
                                          const std::optional<std::int32_t>& customer,
                                          const ShowOrder& order);

} // namespace kx::orderimport
