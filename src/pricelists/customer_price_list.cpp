/*
 * Prices the inventory for one customer, stores the result in the cplist work table and prints it
 * through a report. runCustomerPriceList drives the stages: PriceListRun::load gathers the
 * customer, its pricing context and its exclusions, rows filters and prices the selected items,
 * writePriceList stores them, and priceListReport picks the layout and its formulas. Exclusions,
 * subclasses and component lists are read up front, so the item loop tests them in memory. The run
 * key ties the stages together, since the rows are written under it and the report selects by it.
 */
#include "pricelists/customer_price_list.h"

#include "common/money.h"
#include "common/text.h"
#include "common/work_database.h"
#include "data/catalogue.h"
#include "platform/convert.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/format.h"
#include "platform/interaction.h"
#include "reportengine/report.h"
#include "db/row_values.h"
#include "session/session.h"
#include "session/settings.h"

#include <QRegularExpression>
#include <cerrno>
#include <cmath>
#include <signal.h>

namespace kx::pricelists
{

using namespace kx::pricing;

namespace rv = rowValue;

// The column names are repeated by hand in writePriceList and in the report's sort and selection
// formulas, so a renamed column must change in all of them. The index on Run_Key serves the
// deletes and the report selection, which filter on it.
db::TableDef cplistTable()
{
    using data::indexOn;
    using data::textField;
    using data::typedField;
    using db::FieldType;
    const auto money = [](const char* name) { return typedField(name, FieldType::Currency, 0); };
    return db::TableDef{QStringLiteral("cplist"),
                        {textField("Run_Key", 80),
                         typedField("c_number", FieldType::Long, 0),
                         typedField("item_number", FieldType::Long, 0),
                         textField("upc_number", 15),
                         textField("description", 50),
                         typedField("pack", FieldType::Double, 0),
                         textField("size", 10),
                         money("price"),
                         money("P1"),
                         money("P2"),
                         money("P3"),
                         money("P4"),
                         money("P5"),
                         money("P6"),
                         money("Taxes"),
                         money("retail"),
                         typedField("retailPct", FieldType::Double, 0),
                         money("OffInvoice_Amount"),
                         typedField("CaseCount", FieldType::Double, 0),
                         typedField("Sequence", FieldType::Long, 0),
                         textField("Promotion", 30)},
                        {indexOn("Run_Key", "Run_Key")}};
}

QString priceListRunKey(const Settings& settings)
{
    return common::workstationRunKey(settings);
}

// Replaces the last cent digit through a ten-digit code whose position d holds the new digit for
// d. With the code 5555599999, 1.23 becomes 1.25 and 1.27 becomes 1.29. The other digits stay, so
// nothing carries over. A zero retail, or a code that is not exactly ten digits, leaves the amount
// as it is.
Currency customerRetailRounding(Currency retail, const QString& code)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]{10}$"));
    if (retail == Currency() || !digits.match(code).hasMatch()) return retail;
    QString t = value::formatNumber(std::abs(retail.toDouble()), QStringLiteral(".00"));
    // The format ends in two decimals, so the last character is the cent digit; digitValue gives
    // -1 for a character that is not a digit.
    const int d = t.back().digitValue();
    if (d < 0) return retail;
    t.chop(1);
    t += code.at(d);
    return value::toCurrency(QVariant(t));
}

// Marks the size of an item whose price was raised to the minimum. The cut to seven leaves room
// for the asterisk within eight characters: 100 COUNT becomes 100 COU*. Other sizes pass through
// untrimmed.
QString listedSize(const QString& size, bool raisedToMinimum)
{
    return raisedToMinimum ? size.trimmed().left(7) + QLatin1Char('*') : size;
}

double retailProfitPercent(Currency wsRetail, Currency wsPrice, double pack, bool printCost,
                           std::int32_t retailMode)
{
    // Mode 1 takes the retail as it stands, other modes multiply it by the pack. A retail of 1.50
    // with a pack of 12 gives a basis of 18.00, and a price of 13.50 then yields 100 * 4.50 /
    // 18.00 = 25 percent.
    const double basis =
        retailMode == 1 ? wsRetail.toDouble() : value::toCurrency(wsRetail.toDouble() * pack).toDouble();
    if (basis == 0) return 0;
    const double price = wsPrice.toDouble();
    if (!printCost) return common::roundCents(100 * (basis - price) / basis);
    // With cost printing the percentage is taken of the price: a price of 20.00 and a wsRetail of
    // 15.00 give 25. The pack plays no part here, but a zero basis has already returned 0 above.
    return price != 0 ? common::roundCents((price - wsRetail.toDouble()) / price * 100) : 0;
}

QString priceListHeader(std::int32_t customer, const QString& name, bool packUPC,
                        const std::optional<std::pair<QDate, QDate>>& purchasedBetween)
{
    // The header later goes between single quotes in the custText formula, where an apostrophe
    // from the name would end the text early.
    QString header = QStringLiteral("Prepared for: %1  %2").arg(customer).arg(common::stripApostrophes(name));
    if (packUPC) header += QStringLiteral(" (w/Pack UPC)");
    if (purchasedBetween)
        header += QStringLiteral("  Items Purchased: %1 to %2")
                      .arg(purchasedBetween->first.toString(QStringLiteral("MM/dd/yyyy")),
                           purchasedBetween->second.toString(QStringLiteral("MM/dd/yyyy")));
    return header;
}

// Works in two steps: the options choose a file and its formulas, then a report name given in the
// options may replace the file. Formula slots have fixed meanings: 0 to 7 are set for every
// layout, 8 and 9 for the no-show form, and 10 for the plain list.
PriceListReport priceListReport(const CustomerListOptions& o, bool noShow, std::int32_t customer,
                                const QString& header, const QString& distributor)
{
    PriceListReport r;
    const auto flag = [](const char* name, bool on) {
        return QString::fromLatin1(name) + (on ? QStringLiteral("=1") : QStringLiteral("=0"));
    };
    // The no-show form takes precedence over cost printing, and costOption affects the file only
    // when cost is printed.
    if (noShow) {
        r.file = QStringLiteral("cplist_noshow.rpt");
    } else if (o.printCost) {
        r.file = o.costOption == 2   ? QStringLiteral("cplist_cost3.rpt")
                 : o.costOption == 1 ? QStringLiteral("cplist_cost2.rpt")
                                     : QStringLiteral("cplist_cost.rpt");
    } else {
        r.file = QStringLiteral("cplist.rpt");
        QString wording = o.includeTax
                              ? QStringLiteral("Price Includes Cigarette, Tobacco and Other Taxes")
                              : QStringLiteral("Price Does Not Include Cigarette, Tobacco and Other Taxes");
        if (o.includePrepaidTax) wording += QStringLiteral(" (Price Includes NYS Prepaid Sales Tax)");
        r.formulas[10] = QStringLiteral("includeText='%1'").arg(wording);
    }
    r.formulas[0] = QStringLiteral("custText='%1'").arg(header);
    r.formulas[1] = QStringLiteral("distText='%1'").arg(common::stripApostrophes(distributor));
    r.formulas[2] = flag("printUpc", o.printUPC);
    r.formulas[3] = flag("printCcount", o.printCaseCount);
    r.formulas[4] = flag("printRetail", o.printRetail);
    r.formulas[5] = flag("printPct", o.printPct);
    r.formulas[6] = flag("printPrice", o.printPrice);
    r.formulas[7] = flag("includeTax", o.includeTax);
    if (noShow) {
        r.sortField = QStringLiteral("+{cplist.description}");
        r.formulas[8] = QStringLiteral("custNumber=%1").arg(customer);
        r.formulas[9] = QStringLiteral("reportHeader='%1'").arg(o.noShowHeader);
    } else {
        r.sortField = QStringLiteral("+{cplist.sequence}");
    }
    // A named report replaces the chosen file but keeps the formulas and the sort field. If its
    // name starts with LABEL in any letter case, the formulas are blanked as well.
    const bool label = o.reportName.startsWith(QStringLiteral("LABEL"), Qt::CaseInsensitive);
    if (!o.reportName.isEmpty()) {
        if (label) r.formulas.fill(QString());
        r.file = o.reportName;
    }
    // Names starting with LABELCP get no margin here, so the run leaves the report's margin alone.
    // Other labels get 0; lists get 1440 twips, one inch, with the left margin option and 360, a
    // quarter inch, without it.
    if (!o.reportName.startsWith(QStringLiteral("LABELCP"), Qt::CaseInsensitive))
        r.leftMarginTwips = label ? 0 : o.leftMargin ? 1440 : 360;
    return r;
}

// Reads the customer's state and status and leaves the decision to the overload that takes the
// pricing option. A customer not on file gives false without reaching it.
bool offersPrepaidTax(db::Database& db, const Settings& settings, std::int32_t customer)
{
    const std::optional<db::Row> c =
        db.first(QStringLiteral("SELECT C_State, C_Status FROM Customer WHERE C_Number = :c"),
                 {{QStringLiteral(":c"), customer}});
    return c && offersPrepaidTax(settings.settingsPricingOption, rv::text(*c, QStringLiteral("C_State")),
                                 rv::text(*c, QStringLiteral("C_Status")));
}

QString priceListWarning()
{
    return QStringLiteral("Please note:  This report should only be run from\rone workstation at a time.");
}

QString priceListTitle(bool noShow)
{
    return noShow ? QStringLiteral("Customer NO SHOW Order Form") : QStringLiteral("Customer Price List");
}

namespace
{

// Takes the first column of each row, so the query must select the wanted number first; repeated
// numbers fall together in the set.
QSet<std::int32_t> numbersOf(db::Database& db, const QString& sql, const db::Params& params)
{
    QSet<std::int32_t> out;
    for (const db::Row& r : db.rows(sql, params))
        out.insert(rv::whole(r.values().front()));
    return out;
}

// Both load, when it fills the subclass map, and subclassValues, when it looks one up, go through
// this key, so codes that differ only in case or outer blanks match.
QString subclassKey(const QString& code)
{
    return code.trimmed().toUpper();
}

// The item query: every field of the item with its expanded prices and its promotion.
QString itemQuery(const QString& condition)
{
    QString levels;
    for (int level = 10; level <= 19; ++level)
        levels += QStringLiteral(", Inventory_ExpandPrice.Price%1").arg(level);
    // The left join keeps an item that has no expanded prices, with those levels null. MIN reduces
    // several promotions to one text, so they do not repeat the item. Both places are filled by
    // one arg call, so a percent sign in the condition is not taken for a place marker.
    return QStringLiteral("SELECT Inventory.*%1, (SELECT MIN(p.Promotion) FROM Inventory_Promotion p "
                          "WHERE p.Item_Number = Inventory.Item_Number) AS Promotion_Text "
                          "FROM Inventory LEFT JOIN Inventory_ExpandPrice "
                          "ON Inventory.Item_Number = Inventory_ExpandPrice.Item_Number%2 ORDER BY Sequence")
        .arg(levels, condition);
}

} // namespace

// Gathers what listed, subclassValues and row need for every item. Without the customer's row or
// its pricing context there is no run. The date is handed in once, so all allowance cut-offs of a
// run are judged against the same day.
std::optional<PriceListRun> PriceListRun::load(db::Database& db, const Settings& settings,
                                               std::int32_t customer, const CustomerListOptions& options,
                                               bool noShow, QDate today)
{
    const std::optional<db::Row> c = db.first(QStringLiteral("SELECT * FROM Customer WHERE C_Number = :c"),
                                              {{QStringLiteral(":c"), customer}});
    std::optional<PriceListContext> ctx = loadPriceListContext(db, settings, customer);
    if (!c || !ctx) return std::nullopt;
    PriceListRun run(settings, options);
    run.m_noShow = noShow;
    run.m_today = today;
    run.m_customer = customer;
    run.m_ctx = std::move(*ctx);
    run.m_priceOptions = {options.includeTax, options.includePrepaidTax, options.printCost,
                          options.ignoreAdjustment};
    run.m_name = rv::text(*c, QStringLiteral("C_Name"));
    // An empty state or ZIP code compares as empty text.
    run.m_state = common::blankIfEmpty(c->value(QStringLiteral("C_State"))).toString().trimmed();
    run.m_zip = common::blankIfEmpty(c->value(QStringLiteral("C_Zip"))).toString().trimmed();
    run.m_categories = rv::text(*c, QStringLiteral("category_exclusion"));
    run.m_retailRounding = rv::text(*c, QStringLiteral("C_RetailRounding"));
    run.m_class = rv::whole(*c, QStringLiteral("C_Class"));

    // Without a date range m_purchased stays unset, which listed takes as no restriction. An empty
    // set is different: it means that nothing was bought in the range, and every item is dropped.
    if (options.purchasedBetween) {
        QString sql =
            QStringLiteral("SELECT DISTINCT Item_Number FROM Item_Tracking WHERE Invoice_Date >= :from "
                           "AND Invoice_Date < :after AND (C_Number = :c");
        if (options.pricingAccounts)
            sql +=
                QStringLiteral(" OR C_Number IN (SELECT C_Number FROM Customer WHERE C_PricingAccount = :a)");
        // The bracket keeps the OR for the pricing accounts inside the date range; without it,
        // their purchases of any date would count.
        sql += QLatin1Char(')');
        // The end is the day after the range, compared with less-than, so an entry that carries a
        // time on the last day still counts: a range to 31 March reads everything before 1 April.
        db::Params p = {{QStringLiteral(":from"), options.purchasedBetween->first},
                        {QStringLiteral(":after"), options.purchasedBetween->second.addDays(1)},
                        {QStringLiteral(":c"), customer}};
        if (options.pricingAccounts) p.emplace_back(QStringLiteral(":a"), customer);
        run.m_purchased = numbersOf(db, sql, p);
    }
    run.m_vendorsExcluded =
        numbersOf(db, QStringLiteral("SELECT Primary_Vendor FROM Cust_vendorExclusions WHERE C_Number = :c"),
                  {{QStringLiteral(":c"), customer}});
    run.m_itemsExcludedByState =
        numbersOf(db, QStringLiteral("SELECT Item_Number FROM Inventory_ExcludeState WHERE C_State = :s"),
                  {{QStringLiteral(":s"), run.m_state}});
    run.m_itemsExcludedByZip =
        numbersOf(db, QStringLiteral("SELECT Item_Number FROM Inventory_ExcludeZip WHERE C_Zip = :z"),
                  {{QStringLiteral(":z"), run.m_zip}});
    run.m_classesExcluded =
        numbersOf(db, QStringLiteral("SELECT Price_Class FROM Price_Classes_ExcludeState WHERE C_State = :s"),
                  {{QStringLiteral(":s"), run.m_state}});
    for (const db::Row& r : db.rows(QStringLiteral("SELECT * FROM Inventory_SubClass"))) {
        const QString key = subclassKey(rv::text(r, QStringLiteral("Price_Subclass")));
        // When several rows fold to the same key, the first one read is kept.
        if (!run.m_subclasses.contains(key)) run.m_subclasses.insert(key, r);
    }
    // An item can have several components, so the container holds more than one value per item
    // number. Components not marked for pricing are not loaded and add nothing to a shipper's sum.
    for (const db::Row& r : db.rows(QStringLiteral("SELECT Item_Number, Component_Number, Quantity FROM "
                                                   "Inventory_Components WHERE Use_In_Pricing <> 0")))
        run.m_components.insert(
            rv::whole(r, QStringLiteral("Item_Number")),
            {rv::whole(r, QStringLiteral("Component_Number")), rv::number(r, QStringLiteral("Quantity"))});
    return run;
}

// The tests run in turn and the first failure drops the item. row calls this before pricing, so an
// excluded item costs no price calculation.
bool PriceListRun::listed(const db::Row& item) const
{
    const std::int32_t number = rv::whole(item, QStringLiteral("Item_Number"));
    if (m_purchased && !m_purchased->contains(number)) return false;
    if (rv::flag(item, QStringLiteral("I_Inactive")) && !m_options.printInactive) return false;
    if (!rv::flag(item, QStringLiteral("PriceBook_Include"))) return false;
    // The category string names the categories the customer may buy, whatever taxableCategories says.
    const std::int32_t category = rv::whole(item, QStringLiteral("Sales_Category"));
    // Categories count from 1 and characters from 0. With the string 1101, category 3 reads 0 and
    // is dropped, while 1, 2 and 4 pass. Category 5 lies beyond the string and passes too, so an
    // empty string excludes no category.
    if (category >= 1 && category <= m_categories.size() && m_categories.at(category - 1) != QLatin1Char('1'))
        return false;
    if (m_vendorsExcluded.contains(rv::whole(item, QStringLiteral("Primary_Vendor")))) return false;
    if (m_itemsExcludedByState.contains(number) || m_itemsExcludedByZip.contains(number)) return false;
    return !m_classesExcluded.contains(rv::whole(item, QStringLiteral("Price_Class")));
}

void PriceListRun::subclassValues(const db::Row& item, CplistRow& row, double percent) const
{
    const auto found = m_subclasses.constFind(subclassKey(rv::text(item, QStringLiteral("Price_Subclass"))));
    const db::Row* sub = found == m_subclasses.constEnd() ? nullptr : &*found;
    // The no-show form uses the retailPct column for the subclass's Discount00, or 0 without a
    // subclass, and gets no allowance.
    if (m_noShow) {
        row.retailPct = sub ? rv::money(*sub, QStringLiteral("Discount00")).toDouble() : 0;
        return;
    }
    row.retailPct = percent;
    if (!sub || !m_options.subclassAllowances) return;
    const QDate cutoff = rv::date(*sub, QStringLiteral("Cutoff_Date"));
    // The allowance still applies on the cut-off day itself, and without an end when UnlimitedFlag
    // is set. A missing date without that flag gives none.
    if (!(cutoff.isValid() && cutoff >= m_today) && !rv::flag(*sub, QStringLiteral("UnlimitedFlag"))) return;
    Currency allowance = rv::money(*sub, QStringLiteral("Discount00"));
    // Classes 1 to 9 have their own columns, which win only when not zero. With a Discount00 of
    // 2.00, a customer of class 3 gets 1.50 if Discount03 is 1.50, but 2.00 if it is zero.
    if (m_class >= 1 && m_class <= 9) {
        const Currency own = rv::money(*sub, QStringLiteral("Discount0%1").arg(m_class));
        if (own != Currency()) allowance = own;
    }
    row.OffInvoice_Amount = allowance;
}

// Turns one inventory row into a list row, or nothing when the item is not listed. The price
// result p is altered along the way, so the steps below depend on their order.
std::optional<CplistRow> PriceListRun::row(db::Database& db, const db::Row& r) const
{
    if (!listed(r)) return std::nullopt;
    const Settings& s = *m_settings;
    const CustomerListOptions& o = m_options;
    const ListItem item = ListItem::fromRow(r);
    ListPrice p;
    if (rv::whole(r, QStringLiteral("Cig_Promo_Code")) != 3) {
        p = getPrice(m_ctx, m_priceOptions, s, item);
    } else {
        // A multi-flavour shipper: the sum of its priced components; the other results are the last
        // component's. Without a component priced every price value is 0.
        const auto parts = m_components.values(item.price.Item_Number);
        if (!parts.isEmpty()) {
            Currency sum;
            // values() gives the last inserted first: take them in the order they were read.
            for (auto it = parts.crbegin(); it != parts.crend(); ++it) {
                const std::optional<ListItem> component = loadListItem(db, it->first);
                if (!component) continue;
                p = getPrice(m_ctx, m_priceOptions, s, *component);
                // Each component is rounded to cents before it is added, so the sum equals the
                // rounded parts: 3 at 4.25 and 2 at 1.10 give 12.75 + 2.20 = 14.95. A component
                // that cannot be loaded is skipped.
                sum += value::toCurrency(common::roundCents(it->second * p.wsPrice.toDouble()));
            }
            p.wsPrice = sum;
            // The retail comes from the shipper's own record and replaces the one left by the last
            // component.
            p.wsRetail = item.price.retail[1];
        }
    }

    const double pack = rv::number(r, QStringLiteral("Pack"));
    // Taken before cost option 2 overwrites wsRetail and wsPrice; computed later, it would compare
    // the tax figures instead.
    const double percent =
        retailProfitPercent(p.wsRetail, p.wsPrice, pack, o.printCost, s.priceListRetailMode);
    // This option reuses two columns: the item's tax cost travels on as the retail and its tax
    // price as the price.
    if (o.costOption == 2) {
        p.wsRetail = value::toCurrency(common::roundCents(p.itemTaxCost));
        p.wsPrice = value::toCurrency(common::roundCents(p.itemTaxPrice));
    }

    CplistRow row;
    row.c_number = m_customer;
    row.item_number = item.price.Item_Number;
    const QString upc = rv::text(r, o.packUPC ? QStringLiteral("RetailUPC") : QStringLiteral("Upc_Number"));
    // The code is cut to twelve characters, then zero-filled to twelve for RetailUPC or ten for
    // Upc_Number, so 12345678 from the latter is listed as 0012345678.
    row.upc_number = common::zeroPadLeft(upc.left(12), o.packUPC ? 12 : 10);
    row.description = rv::text(r, QStringLiteral("Description"));
    row.pack = pack;
    row.size = listedSize(rv::text(r, QStringLiteral("Size")), p.utMinimumApplied);
    row.price = p.wsPrice;
    bool percentTaxes = false;
    // Levels count from 1 while row.P counts from 0, so level 1 goes to P[0], the P1 column. A
    // level without a price counts as 0 before its tax is added.
    for (std::size_t n = 1; n <= 6; ++n) {
        percentTaxes = percentTaxes || p.pTaxT[n] != Currency();
        row.P[n - 1] = value::toCurrency(item.price.priceField(static_cast<int>(n)).value_or(0)) + p.pTaxT[n];
    }
    const double caseCount = rv::number(r, QStringLiteral("CaseCount"));
    // Has to follow the loop, which would otherwise overwrite it. The sixth level then carries the
    // whole case: a wsCasePrice of 3.50 with a CaseCount of 12 gives 42.00.
    if (s.priceListCasePrice) row.P[5] = value::toCurrency(p.wsCasePrice.toDouble() * caseCount);
    // One nonzero level tax is enough to blank this column, because the P columns already include
    // those taxes and would otherwise show them a second time.
    row.Taxes = percentTaxes ? Currency() : p.totalTaxes;
    Currency retail = p.wsRetail;
    // The rounding changes only the listed retail; the percentage was worked out from the
    // unrounded one.
    if (s.customerRetailRounding != 0) retail = customerRetailRounding(retail, m_retailRounding);
    row.retail = retail;
    subclassValues(r, row, percent);
    row.CaseCount = caseCount;
    row.Sequence = rv::whole(r, QStringLiteral("Sequence"));
    // Thirty characters is the width of the Promotion field in cplistTable.
    row.Promotion = rv::text(r, QStringLiteral("Promotion_Text")).left(30);
    return row;
}

// Two kinds of empty result are kept apart: nothing when the selection matched no item, and an
// empty vector when items matched but all were dropped. runCustomerPriceList reports missing items
// for the first and goes on to print for the second.
std::optional<std::vector<CplistRow>> PriceListRun::rows(db::Database& db) const
{
    // Inactive items are read with the rest and left out by the list's own test.
    ItemSelection selection = m_options.items;
    selection.includeInactive = true;
    const ItemCondition condition = itemSelectionCondition(selection);
    // Items are priced as they are stepped through, so row may query the same database for a
    // shipper's components while this statement is still open.
    db::Statement items(db, itemQuery(condition.sql));
    items.bind(condition.params);
    items.exec();
    bool any = false;
    std::vector<CplistRow> out;
    while (items.next()) {
        any = true;
        if (auto r = row(db, items.row())) out.push_back(std::move(*r));
    }
    if (!any) return std::nullopt;
    return out;
}

// Removes rows left by ended processes that share this key's prefix. The prefix runs to the last
// slash and the process number follows it: for the own key host/812, the key host/640 is deleted
// if no process 640 exists. Keys with another prefix are not examined, since a process number can
// be tested only on its own machine. A key without a slash ends the call at once.
void deleteEndedPriceListRuns(db::Database& db, const QString& runKey)
{
    const qsizetype cut = runKey.lastIndexOf(QLatin1Char('/'));
    if (cut < 0) return;
    const QString prefix = runKey.left(cut + 1);
    const std::vector<db::Row> keys =
        db.rows(QStringLiteral("SELECT DISTINCT Run_Key FROM cplist "
                               "WHERE SUBSTR(Run_Key, 1, :n) = :prefix AND Run_Key <> :own"),
                {{QStringLiteral(":n"), int(prefix.size())},
                 {QStringLiteral(":prefix"), prefix},
                 {QStringLiteral(":own"), runKey}});
    QStringList ended;
    for (const db::Row& row : keys) {
        const QString key = row.value(QStringLiteral("Run_Key")).toString();
        bool ok = false;
        const qint64 pid = key.mid(prefix.size()).toLongLong(&ok);
        // Signal 0 sends nothing and only tests for the process. Any outcome other than ESRCH,
        // such as EPERM for another user's process, means that it exists, so its rows stay. The
        // test for a positive number matters because kill takes 0 and negative numbers as process
        // groups.
        if (ok && pid > 0 && ::kill(pid_t(pid), 0) == -1 && errno == ESRCH) ended << key;
    }
    for (const QString& key : ended)
        db.execute(QStringLiteral("DELETE FROM cplist WHERE Run_Key = :k"), {{QStringLiteral(":k"), key}});
}

void writePriceList(db::Database& db, const QString& runKey, const std::vector<CplistRow>& rows)
{
    // The names must stand in the order in which the values are added below: eight up to price,
    // the six P levels, then seven from Taxes to Promotion, 21 in all.
    static const QStringList fields = {
        QStringLiteral("Run_Key"),    QStringLiteral("c_number"),    QStringLiteral("item_number"),
        QStringLiteral("upc_number"), QStringLiteral("description"), QStringLiteral("pack"),
        QStringLiteral("size"),       QStringLiteral("price"),       QStringLiteral("P1"),
        QStringLiteral("P2"),         QStringLiteral("P3"),          QStringLiteral("P4"),
        QStringLiteral("P5"),         QStringLiteral("P6"),          QStringLiteral("Taxes"),
        QStringLiteral("retail"),     QStringLiteral("retailPct"),   QStringLiteral("OffInvoice_Amount"),
        QStringLiteral("CaseCount"),  QStringLiteral("Sequence"),    QStringLiteral("Promotion")};
    std::vector<QVariantList> values;
    values.reserve(rows.size());
    for (const CplistRow& r : rows) {
        QVariantList v = {runKey,        r.c_number, r.item_number, r.upc_number,
                          r.description, r.pack,     r.size,        r.price.toDouble()};
        for (const Currency& p : r.P)
            v << p.toDouble();
        v << r.Taxes.toDouble() << r.retail.toDouble() << r.retailPct << r.OffInvoice_Amount.toDouble()
          << r.CaseCount << r.Sequence << r.Promotion;
        values.push_back(std::move(v));
    }
    // The delete and the insert share one transaction, and the commit is reached only when both
    // have succeeded, so the old rows are not given up for a half-written list.
    db::Transaction t(db);
    db.execute(QStringLiteral("DELETE FROM cplist WHERE Run_Key = :k"), {{QStringLiteral(":k"), runKey}});
    // With no rows the delete still takes effect, which clears the key's previous list when a run
    // finds nothing.
    if (!values.empty()) db.insertMany(QStringLiteral("cplist"), fields, values);
    t.commit();
}

namespace
{

// The state's alternative minimum-price rate, asked before anything is written.
void askMinimumRate(db::Database& db, Interaction& ui, PriceListContext& ctx)
{
    if (ctx.codes.TaxCode == 0) return;
    const std::optional<db::Row> state = db.first(
        QStringLiteral("SELECT CostOfBusiness_WS, CostOfBusiness_RET FROM TaxRates WHERE TaxCode = :t"),
        {{QStringLiteral(":t"), ctx.codes.TaxCode}});
    if (!state) return;
    const double ws = rv::number(*state, QStringLiteral("CostOfBusiness_WS"));
    const double ret = rv::number(*state, QStringLiteral("CostOfBusiness_RET"));
    // A zero alternative leaves nothing to choose, so no question is asked and the context keeps
    // the rate it was loaded with. The same holds for a tax code of 0 or one without a TaxRates
    // row.
    if (ret == 0) return;
    const QString title = QStringLiteral("Minimum Cigarette Calculation");
    if (ui.message(QStringLiteral("Use Minimum Cigarette Calculation Rate: %1% (Default) ?")
                       .arg(value::numberText(ws)),
                   title, Buttons::YesNo) == Answer::Yes) {
        ui.message(QStringLiteral("Using DEFAULT Minimum Cigarette Calculation Rate: %1% ")
                       .arg(value::numberText(ws)),
                   title);
        // Either answer changes the run's own context, which row later passes to getPrice, so the
        // question must come before the rows are calculated.
        ctx.unfairTrade.costOfBusiness = ws;
    } else {
        ui.message(
            QStringLiteral("Using ALT Minimum Cigarette Calculation Rate: %1% ").arg(value::numberText(ret)),
            title);
        ctx.unfairTrade.costOfBusiness = ret;
    }
}

} // namespace

// Takes the user from the warning to the printed list. An Error from the work inside the try block
// is shown and becomes Failed; exceptions of other types pass to the caller.
PriceListOutcome runCustomerPriceList(Session& session, const PriceListRunRequest& request,
                                      const std::function<std::optional<CustomerListOptions>()>& askOptions,
                                      report::ReportControl& report)
{
    Interaction& ui = session.interaction();
    ui.message(priceListWarning(), priceListTitle(request.noShow), Buttons::Ok, Icon::Exclamation);
    const std::optional<CustomerListOptions> options = askOptions();
    // Cancelling returns before this function has asked for the database, so the rows of an
    // earlier list stay as they were.
    if (!options) return PriceListOutcome::Cancelled;
    try {
        db::Database& db = session.mainDb();
        const Settings& settings = session.settings;
        std::optional<PriceListRun> run = PriceListRun::load(db, settings, request.customer, *options,
                                                             request.noShow, QDate::currentDate());
        // Thrown as an Error so that a missing customer reaches the user through the same message
        // as other failures.
        if (!run) throw Error(err::NoCurrentRecord, QStringLiteral("No current record."));
        askMinimumRate(db, ui, run->context());
        ui.progress(QStringLiteral("Please wait ... this may take a minute.\nCalculating prices and creating "
                                   "records."),
                    0, 0);
        std::optional<std::vector<CplistRow>> rows;
        // The progress display has to close on both paths and before the next message. The rethrow
        // lets the outer handler deal with an Error.
        try {
            rows = run->rows(db);
        } catch (...) {
            ui.progressDone();
            throw;
        }
        ui.progressDone();
        // Called even when nothing matched, so that the key does not keep the rows of an earlier
        // list.
        writePriceList(db, request.runKey, rows.value_or(std::vector<CplistRow>{}));
        if (!rows) {
            ui.message(QStringLiteral("No items were found in that range"), QStringLiteral("No Items Found"));
            return PriceListOutcome::NoItems;
        }

        const std::optional<db::Row> d = db.first(QStringLiteral("SELECT D_Name FROM Distributor"));
        const QString distributor = d ? rv::text(*d, QStringLiteral("D_Name")) : QString();
        const PriceListReport layout =
            priceListReport(*options, request.noShow, request.customer,
                            priceListHeader(request.customer, run->customerName(), options->packUPC,
                                            options->purchasedBetween),
                            distributor);
        const QString file = files::withSlash(settings.dataFolder) + layout.file;
        report.setReportFileName(file);
        for (int i = 0; i < 11; ++i)
            report.setFormula(i, layout.formulas[static_cast<std::size_t>(i)]);
        report.setSortField(0, layout.sortField);
        // Skipped when priceListReport set no margin.
        if (layout.leftMarginTwips) report.setLeftMargin(*layout.leftMarginTwips);
        // The list prints this workstation's rows alone.
        report.setSelectionFormula(QStringLiteral("{cplist.Run_Key} = '%1'").arg(request.runKey));
        if (settings.reportNameDisplay)
            ui.message(QStringLiteral("Report Name: ") + file, QStringLiteral("Print"));
        report.run();
        return PriceListOutcome::Printed;
    } catch (const Error& e) {
        // The rows may already be committed when a report failure arrives here; they then stay
        // under the key until the next write replaces them.
        ui.message(e.description(), QStringLiteral("Error: ") + QString::number(e.number()));
        return PriceListOutcome::Failed;
    }
}

} // namespace kx::pricelists
