// The customer reports: what each report of the customer reports window prints from (its file), which
// rows (its selection formula) and with which named formulas, and the label work table that the
// multi-copy mailing labels read.
#include "customers/customer_reports.h"

#include "common/session_report.h"
#include "common/text.h"
#include "data/report_library.h"
#include "db/db.h"
#include "platform/files.h"
#include "platform/interaction.h"
#include "platform/print/printers.h"
#include "reportengine/report.h"
#include "session/session.h"

#include <QDate>
#include <QRegularExpression>

namespace kx::customers
{

using db::FieldType;
using db::TableDef;

namespace
{
// Turns text into a quoted formula value: O'Neil becomes 'O''Neil', and empty text becomes ''.
// Free text such as a route, a class of trade or a state goes through here, since a single
// apostrophe would end the value early.
QString q(const QString& text)
{
    // A value inside a formula's quotes: an apostrophe in it is doubled so the text stays one value.
    return QLatin1Char('\'') + QString(text).replace(QLatin1Char('\''), QStringLiteral("''")) +
           QLatin1Char('\'');
}

// The date as headings show it, 03/05/2024 for 5 March 2024. Conditions use ymd instead.
QString mdy(const QDate& d)
{
    return d.toString(QStringLiteral("MM/dd/yyyy"));
}

// The three arguments of a formula's Date(...): 5 March 2024 gives 2024,03,05. An invalid date
// gives empty text and would leave Date() without arguments, so checkSelection has to run before a
// formula is composed.
QString ymd(const QDate& d)
{
    return d.toString(QStringLiteral("yyyy,MM,dd"));
}

// 1 January 1900 as the start date stands for no lower limit; the last purchases heading then
// names the end date alone.
bool isEarliest(const QDate& from)
{
    return from == QDate(1900, 1, 1);
}

// Plain digits without group separators: 12345 stays 12345, as a comma would break the formula.
QString n(qint64 number)
{
    return QString::number(number);
}

// Keeps a customer when any of the five route fields equals the chosen route; the one arg call
// fills all five places. The parentheses hold the Or terms together against the And conditions
// around them. The text starts with " And ", so it can only follow another condition.
QString routeCondition(const RecordSelection& sel)
{
    if (sel.route.isEmpty()) return {};
    const QString r = q(sel.route);
    return QStringLiteral(" And ( {Customer.C_Truck}= %1 Or {Customer.C_Truck02}= %1 Or {Customer.C_Truck03}= %1"
                          " Or {Customer.C_Truck04}= %1 Or {Customer.C_Truck05}= %1 )")
        .arg(r);
}

// An empty class of trade means no limit. Like routeCondition, the text brings its own leading "
// And ".
QString tradeCondition(const RecordSelection& sel)
{
    if (sel.tradeClass.isEmpty()) return {};
    return QStringLiteral(" And {Customer.C_ClassOfTrade}= ") + q(sel.tradeClass);
}

// Only a selection from the newer screen can leave inactive items out; with newerScreen false the
// result is empty whatever includeInactiveItems holds.
QString inactiveItemsCondition(const RecordSelection& sel)
{
    return sel.newerScreen && !sel.includeInactiveItems ? QStringLiteral(" And Not {inventory.i_inactive} ")
                                                         : QString();
}

// Four ranges with both ends included: sort number, vendor, sales category and price class. The
// text has no leading "and", so it can open a formula, and callers append the rest behind it.
QString itemRanges(const RecordSelection& s)
{
    return QStringLiteral("{inventory.sequence}>=") + n(s.sortNumbers.from) +
           QStringLiteral(" and {inventory.sequence}<=") + n(s.sortNumbers.to) +
           QStringLiteral(" and {inventory.primary_vendor}>=") + n(s.vendors.from) +
           QStringLiteral(" and {inventory.primary_vendor}<=") + n(s.vendors.to) +
           QStringLiteral(" and {inventory.sales_category}>=") + n(s.categories.from) +
           QStringLiteral(" and {inventory.sales_category}<=") + n(s.categories.to) +
           QStringLiteral(" and {inventory.price_class}>=") + n(s.classes.from) +
           QStringLiteral(" and {inventory.price_class}<=") + n(s.classes.to);
}

// Both days count, so equal dates select the invoices of that one day. The leading " And " means
// it must follow another condition.
QString dateCondition(const RecordSelection& s)
{
    return QStringLiteral(" And {Item_Tracking.Invoice_Date}>= Date(") + ymd(s.fromDate) +
           QStringLiteral(") And {Item_Tracking.Invoice_Date}<= Date(") + ymd(s.toDate) + QLatin1Char(')');
}

// Opens a formula or follows an explicit " and ", as it has none of its own. Salesman 4 to 4
// selects that one salesman.
QString salesmanRange(const RecordSelection& s)
{
    return QStringLiteral("{customer.c_salesman}>=") + n(s.salesmen.from) +
           QStringLiteral(" and {customer.c_salesman}<=") + n(s.salesmen.to);
}

// A condition list joined by " and " only between conditions: a formula never starts with "and".
QString joined(const QString& formula, const QString& tail)
{
    // A formula with content takes the tail unchanged, because each condition of the tail already
    // starts with " and ".
    if (!formula.trimmed().isEmpty()) return formula + tail;
    static const QRegularExpression leadingAnd(QStringLiteral("^\\s*and\\s+"),
                                               QRegularExpression::CaseInsensitiveOption);
    // With nothing in front, the first "and" has to go: " and {customer.c_state}= 'TX'" becomes
    // "{customer.c_state}= 'TX'". The pattern is anchored at the start, so later ones stay. An
    // empty tail gives an empty selection.
    return QString(tail).remove(leadingAnd);
}

// Position -1 (no entry shown) and positions past the end both give the fallback, so the caller
// needs no range check of its own.
QString pick(const QStringList& files, int position, const QString& otherwise)
{
    return position >= 0 && position < files.size() ? files.at(position) : otherwise;
}

// Pads with a zero to two places: 3 gives 03, 12 stays 12.
QString twoDigits(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}
} // namespace

std::optional<QString> checkSelection(const RecordSelection& s)
{
    // The shared check comes first and its message wins; the dates are looked at only when it
    // finds nothing, so the user gets one message at a time.
    if (auto fault = reports::faultMessage(s)) return fault;
    for (const QDate* d : {&s.fromDate, &s.toDate})
        if (!d->isValid()) return QStringLiteral("Please enter dates as mm/dd/yyyy.");
    return std::nullopt;
}

// Status 2 selects inactive customers, 1 active ones, and any other value sets no condition.
// leadingAnd is false where this opens the formula, as in the route list, and true where it
// follows a range.
QString statusCondition(const RecordSelection& sel, bool leadingAnd)
{
    const QString lead = leadingAnd ? QStringLiteral(" and ") : QString();
    switch (sel.customerStatus) {
    case 2: return lead + QStringLiteral("{customer.c_inactive}= True");
    case 1: return lead + QStringLiteral("{customer.c_inactive}= False");
    default: return {};
    }
}

// Customer and salesman ranges, both ends included. It is never empty and has no leading "and", so
// reports that begin with it can append the other conditions directly.
QString rangeCondition(const RecordSelection& s)
{
    return QStringLiteral("{customer.c_number}>=") + n(s.customers.from) + QStringLiteral(" and {customer.c_number}<=") +
           n(s.customers.to) + QStringLiteral(" and ") + salesmanRange(s);
}

// State, tax code and the two further code fields, each starting with " and " so that any subset
// can be chained; joined removes the first one when needed. Empty text or All means every state.
// For the codes -1 means no filter, while 0 is a real value: it selects customers whose code is 0.
QString tailCondition(const RecordSelection& s)
{
    QString t;
    if (!s.state.isEmpty() && s.state != QLatin1String("All"))
        t += QStringLiteral(" and {customer.c_state}= ") + q(s.state);
    if (s.taxCodeFilter != -1) t += QStringLiteral(" and {customer.c_SalesTaxCode}= ") + QString::number(s.taxCodeFilter);
    if (s.field01Filter != -1) t += QStringLiteral(" and {customer.c_Field01}= ") + QString::number(s.field01Filter);
    if (s.field02Filter != -1) t += QStringLiteral(" and {customer.c_Field02}= ") + QString::number(s.field02Filter);
    return t;
}

// Only these three reports insist on a drop-down entry. For aging, order form and discount list
// composeCustomerReport has a fallback when the position is -1.
std::optional<QString> missingChoiceWarning(const ReportChoice& c)
{
    if (c.listPosition >= 0) return std::nullopt;
    switch (c.report) {
    case CustomerReport::Listing:
        return QStringLiteral("Please select a type of customer report using the dropdown list");
    case CustomerReport::Ranking:
        return QStringLiteral("Please select a type of ranking report using the dropdown list");
    case CustomerReport::Custom:
        return QStringLiteral("Please select a type of custom report using the dropdown list");
    default: return std::nullopt;
    }
}

// Each case sets the file, its part of the formula and its named formulas; the state and code
// conditions are added once after the switch. A case that must not get them has to return early,
// as the custom reports do. The positions of named formulas depend on the report: 6 is summary in
// the discount list and endYR in the last purchases report.
ComposedReport composeCustomerReport(const ReportChoice& c, const RecordSelection& s)
{
    ComposedReport r;
    // Makes positions 0 to 6 present even when the report sets none, so that printCustomerReport
    // hands each of them to the report control, empty if unused.
    for (int i = 0; i <= 6; ++i)
        r.formulas[i] = QString();
    QString f;
    switch (c.report) {
    case CustomerReport::Listing:
        // The drop-down position is the index into this list, so the order of the names is
        // significant: position 3 prints c_listsm.rpt. A new entry has to stand at the same place
        // in both.
        r.file = pick({"c_list.rpt", "c_listtx.rpt", "c_listdt.rpt", "c_listsm.rpt", "c_listnm.rpt",
                       "c_list_routealpha.rpt", "c_list_ClassOfTrade.rpt", "c_list_pricingAccounts.rpt",
                       "c_list_email.rpt", "c_list_catExclude.rpt", "c_list_taxjurisdiction.rpt",
                       "c_list_DeliveryServiceCharges.rpt"},
                      c.listPosition, QStringLiteral("c_list.rpt"));
        f = rangeCondition(s) + routeCondition(s) + tradeCondition(s) + statusCondition(s, true);
        break;
    case CustomerReport::Aging:
        // Outside the list the file set by the last button click is used, and aging.rpt only when
        // that is empty too.
        r.file = pick({"aging.rpt", "aging_over7.rpt", "aging_over1.rpt", "aging_over7_NoDays.rpt",
                       "aging_over7_Salesman.rpt"},
                      c.listPosition, c.fileAtClick.isEmpty() ? QStringLiteral("aging.rpt") : c.fileAtClick);
        f = rangeCondition(s);
        break;
    case CustomerReport::ContractPricing:
        r.file = c.checked ? QStringLiteral("c_authorized_item.rpt") : QStringLiteral("c_authorized.rpt");
        // The item ranges come first because they open the formula without an "and"; the salesman
        // range closes it.
        f = itemRanges(s) + QStringLiteral(" and {customer.c_number}>=") + n(s.customers.from) + QStringLiteral(" and ") +
            QStringLiteral("{customer.c_number}<=") + n(s.customers.to) + QStringLiteral(" and ") + salesmanRange(s);
        break;
    case CustomerReport::OrderForm: {
        f = itemRanges(s) + inactiveItemsCondition(s) + QStringLiteral(" And {inventory.pricebook_include} ");
        // No entry shown counts as the first form. It is normalised here because the salesman test
        // below uses the position as well.
        const int position = c.listPosition < 0 ? 0 : c.listPosition;
        r.file = pick({"i_wsheet_cust.rpt", "i_wsheet_cust1.rpt", "i_wsheet_cust2.rpt", "i_wsheet_cust3.rpt"},
                      position, QStringLiteral("i_wsheet_cust.rpt"));
        // The fourth form is narrowed to a salesman only when both ends name the same one: 4 to 4
        // adds {customer.c_salesman}=4.
        if (position == 3 && s.salesmen.from == s.salesmen.to) f += QStringLiteral(" and {customer.c_salesman}=") + n(s.salesmen.from);
        f += dateCondition(s) + routeCondition(s) + tradeCondition(s);
        if (s.customers.from != s.customers.to) {
            r.formulas[0] = QStringLiteral("custSelect='Prepared for Customer: ALL'");
        } else {
            // With one customer, such as 120 to 120, the tracking rows are limited to that number
            // and the heading names it.
            f += QStringLiteral(" and {item_tracking.c_number}=") + n(s.customers.from);
            r.formulas[0] = QStringLiteral("custSelect='Prepared for Customer: ") + n(s.customers.from) + QLatin1Char('\'');
        }
        break;
    }
    case CustomerReport::MailingLabels:
        // Several copies need the work table, and that needs the misc database. With three copies
        // wanted but no misc database the ordinary label report prints instead and no table is
        // filled.
        r.fillLabelTable = c.labelCount > 1 && c.miscDbPresent;
        r.file = r.fillLabelTable ? QStringLiteral("label(5160)MULTI.rpt") : QStringLiteral("label(5160).rpt");
        f = rangeCondition(s) + statusCondition(s, true);
        break;
    case CustomerReport::SalesSummary:
        r.file = c.listRowFile;
        f = rangeCondition(s) + QStringLiteral(" and {Cust_Sales_History.Sales_Category}>=") + n(s.categories.from) +
            QStringLiteral(" and {Cust_Sales_History.Sales_Category}<=") + n(s.categories.to);
        break;
    case CustomerReport::RouteList:
        r.file = c.customerRouteReport.isEmpty() ? QStringLiteral("c_list_route.rpt") : c.customerRouteReport;
        // No customer range stands in front here, so the status condition goes without "and" and
        // may be empty. joined then takes care of the first condition of the tail.
        f = statusCondition(s, false);
        // The chosen route reaches the report as the named formula routeSelect, for example
        // routeSelect='12', and not as a selection condition.
        r.formulas[0] = QStringLiteral("routeSelect=") + q(c.routeChoice);
        break;
    case CustomerReport::OpenItem:
        r.file = c.checked ? QStringLiteral("open_item.rpt") : QStringLiteral("open_itema.rpt");
        f = rangeCondition(s);
        break;
    case CustomerReport::DiscountList: {
        const int position = c.listPosition < 0 ? 0 : c.listPosition;
        r.file = position == 0 ? QStringLiteral("c_disc.rpt") : QStringLiteral("c_disc_PC.rpt");
        // Positions 1 and 2 print the same file and differ only in this switch, 0 or 1. For
        // c_disc.rpt it stays empty.
        r.formulas[6] = position == 1 ? QStringLiteral("summary=0")
                        : position == 2 ? QStringLiteral("summary=1")
                                        : QString();
        // Categories 1 to 12 take positions 7 to 18, directly below the label workstation formula
        // at 19, so a thirteenth would collide with it. Category 3 described as Candy becomes
        // cat03='03: Candy' at position 9. The description goes between bare quotes, hence
        // stripApostrophes.
        for (int cat = 1; cat <= 12; ++cat)
            r.formulas[6 + cat] = QStringLiteral("cat") + twoDigits(cat) + QStringLiteral("='") + twoDigits(cat) +
                                  QStringLiteral(": ") +
                                  common::stripApostrophes(c.categoryDescriptions.at(cat)) + QLatin1Char('\'');
        // A range keeps customers with a pricing account as well as those whose number lies in it.
        // The outer parentheses are needed: without them the salesman range would bind to the
        // number range alone. A single customer is selected by number only, with no salesman
        // limit.
        if (s.customers.from != s.customers.to)
            f = QStringLiteral("({customer.c_pricingaccount} <> 0 or ({customer.c_number}>=") + n(s.customers.from) +
                QStringLiteral(" and {customer.c_number}<=") + n(s.customers.to) + QStringLiteral(")) and ") +
                salesmanRange(s);
        else
            f = QStringLiteral("{customer.c_number}=") + n(s.customers.from);
        // loadPcat is inserted as it stands, so it must be a complete condition without a leading
        // "and". Otherwise the price class limits the rows only when both ends are equal, such as
        // 5 to 5.
        if (s.newerScreen && !s.loadPcat.isEmpty())
            f += QStringLiteral(" and ") + s.loadPcat;
        else if (s.classes.from == s.classes.to)
            f += QStringLiteral(" and {cust_pricing.price_class}>=") + n(s.classes.from) +
                 QStringLiteral(" and {cust_pricing.price_class}<=") + n(s.classes.to);
        break;
    }
    case CustomerReport::Ranking:
        r.file = c.listRowFile;
        f = salesmanRange(s);
        r.formulas[0] = s.salesmen.from != s.salesmen.to
                            ? QStringLiteral("selectionText='Salesman: All'")
                            : QStringLiteral("selectionText='Salesman: ") + n(s.salesmen.from) + QLatin1Char('\'');
        break;
    case CustomerReport::Custom:
        r.file = c.customFile;
        // Assigned directly and not through joined, because the range condition always gives the
        // formula a beginning.
        r.selection = rangeCondition(s) + routeCondition(s) + tradeCondition(s);
        return r; // the custom reports get no state or tax-code conditions
    case CustomerReport::LastPurchases: {
        // The route part of the heading with its own leading blanks, or empty text when no route
        // is chosen, so it can be appended unconditionally.
        const QString label = s.route.isEmpty() ? QString() : QStringLiteral("  Rte ") + s.route;
        f = salesmanRange(s) + statusCondition(s, true) + routeCondition(s);
        if (c.checked) {
            r.file = QStringLiteral("c_list_noPurchase.rpt");
            r.formulas[0] = QStringLiteral("cutoffDate=") + q(label);
            const QDate from = s.fromDate;
            const QDate to = s.toDate;
            // The checked variant gets its period as six numbers and not as a selection condition:
            // a start of 5 March 2024 gives startDA=5, startMO=3 and startYR=2024.
            r.formulas[1] = QStringLiteral("startDA=") + QString::number(from.day());
            r.formulas[2] = QStringLiteral("startMO=") + QString::number(from.month());
            r.formulas[3] = QStringLiteral("startYR=") + QString::number(from.year());
            r.formulas[4] = QStringLiteral("endDA=") + QString::number(to.day());
            r.formulas[5] = QStringLiteral("endMO=") + QString::number(to.month());
            r.formulas[6] = QStringLiteral("endYR=") + QString::number(to.year());
        } else {
            r.file = QStringLiteral("c_list_lastPurchase.rpt");
            f += dateCondition(s);
            // The heading follows the start date: 1 January 1900 to 31 March 2024 prints as
            // Cutoff: 03/31/2024, a later start as Date Range with both dates. The date condition
            // above applies in both cases.
            r.formulas[0] = !isEarliest(s.fromDate)
                                ? QStringLiteral("cutoffDate='Date Range: ") + mdy(s.fromDate) +
                                      QStringLiteral(" thru ") + mdy(s.toDate) + QLatin1Char(' ') + label +
                                      QLatin1Char('\'')
                                : QStringLiteral("cutoffDate='Cutoff: ") + mdy(s.toDate) + QLatin1Char(' ') +
                                      label + QLatin1Char('\'');
        }
        break;
    }
    }
    // The formula can still be empty here, in the route list without a status, so the tail must be
    // attached through joined.
    r.selection = joined(f, tailCondition(s));
    return r;
}

// ---- label work table

const db::TableDef& labelTableDef()
{
    // The customer fields the labels print, those the selection formula names, and the workstation.
    static const TableDef def{
        QStringLiteral("customer"),
        {data::typedField("C_Number", FieldType::Long), data::textField("C_Name", 50),
         data::textField("C_CoName", 40), data::textField("C_Address", 40), data::textField("C_City", 40),
         data::textField("C_State", 2), data::textField("C_Zip", 10), data::typedField("C_Inactive", FieldType::YesNo, 0),
         data::typedField("C_Salesman", FieldType::Integer, 0), data::typedField("C_SalesTaxCode", FieldType::Integer, 0),
         data::typedField("C_Field01", FieldType::Long, 0), data::typedField("C_Field02", FieldType::Long, 0),
         data::typedField("Workstation", FieldType::Long, 0)},
        {data::indexOn("Workstation", "Workstation")}};
    // Built once and returned by reference. loadLabelCustomers creates the table and chooses the
    // fields to copy from this one definition, so a field added here must also exist in Customer,
    // unless it is excluded there as Workstation is.
    return def;
}

// Copies all customers, whatever the selection; the report's selection formula narrows them at
// print time. That is why the table also carries the salesman, status and code fields, which no
// label needs to print.
void loadLabelCustomers(db::Database& main, db::Database& misc, int workstation, int copies)
{
    const TableDef& def = labelTableDef();
    if (!misc.hasTable(def.name) && !misc.tables().contains(def.name, Qt::CaseInsensitive)) {
        misc.createTable(def);
    } else {
        // A work table from before workstations were kept apart gains the fields it lacks.
        QStringList have;
        // Names are compared in lower case, so a field stored as C_NAME counts as present and is
        // not added a second time.
        for (const db::FieldDef& f : misc.fields(def.name))
            have << f.name.toLower();
        for (const db::FieldDef& f : def.fields)
            if (!have.contains(f.name.toLower())) misc.addField(def.name, f);
    }
    // Workstation belongs to the work table alone; asking the Customer table for it would make the
    // query fail. It is set on each row below.
    QStringList names;
    for (const db::FieldDef& f : def.fields)
        if (f.name != QLatin1String("Workstation")) names << f.name;
    const auto customers =
        main.rows(QStringLiteral("SELECT %1 FROM Customer ORDER BY C_Number").arg(names.join(QStringLiteral(", "))));
    // Removing the old rows and inserting the new ones belong to one transaction, and only this
    // workstation's rows are removed. The commit is reached only after the last insert succeeded.
    db::Transaction t(misc);
    misc.remove(def.name, db::Row{{QStringLiteral("Workstation"), workstation}});
    // The whole customer list is repeated per copy: 3 copies of 200 customers give 600 rows. With
    // 0 copies the workstation ends up with no rows.
    for (int copy = 0; copy < copies; ++copy)
        for (const db::Row& c : customers) {
            // A copy, because the source row is read again for the next round.
            db::Row row = c;
            row.set(QStringLiteral("Workstation"), workstation);
            misc.insert(def.name, row);
        }
    t.commit();
}

// Workstation 7 gives workstation=7. printCustomerReport sets it only when the label table was
// filled.
QString labelWorkstationFormula(int workstation)
{
    return QStringLiteral("workstation=") + QString::number(workstation);
}

// ---- report list and definitions

const std::vector<ReportListRow>& customerReportListRows()
{
    // The source of the seed rows in registerCustomerReportData. Sales summary and ranking print
    // the file of the chosen list row, so a name changed here changes what newly seeded rows
    // print.
    static const std::vector<ReportListRow> rows{
        {QStringLiteral("Customer Summary"), QStringLiteral("c_sales_summary.rpt"),
         QStringLiteral("Customer sales by sales category: month, quarter and year to date, and last year.")},
        {QStringLiteral("Customer Ranking by Sales MTD"), QStringLiteral("c_rank_sales_mtd.rpt"),
         QStringLiteral("Customers ranked by their sales this month.")},
        {QStringLiteral("Customer Ranking by Profit MTD"), QStringLiteral("c_rank_profit_mtd.rpt"),
         QStringLiteral("Customers ranked by their profit this month.")},
        {QStringLiteral("Customer Ranking by Sales YTD"), QStringLiteral("c_rank_sales_ytd.rpt"),
         QStringLiteral("Customers ranked by their sales this year.")},
        {QStringLiteral("Customer Ranking by Profit YTD"), QStringLiteral("c_rank_profit_ytd.rpt"),
         QStringLiteral("Customers ranked by their profit this year.")}};
    return rows;
}

namespace
{
// Report files that registerCustomerReportData enters in the catalogue. The spelling has to match
// the names composeCustomerReport picks. The last two, for equipment, are not chosen by that
// method.
const char* const kReportFiles[] = {
    "c_listtx.rpt", "c_listdt.rpt", "c_listsm.rpt", "c_listnm.rpt", "c_list_routealpha.rpt",
    "c_list_ClassOfTrade.rpt", "c_list_pricingAccounts.rpt", "c_list_email.rpt", "c_list_catExclude.rpt",
    "c_list_taxjurisdiction.rpt", "c_list_DeliveryServiceCharges.rpt", "aging.rpt", "aging_over7.rpt",
    "aging_over1.rpt", "aging_over7_NoDays.rpt", "aging_over7_Salesman.rpt", "c_authorized.rpt",
    "c_authorized_item.rpt", "i_wsheet_cust.rpt", "i_wsheet_cust1.rpt", "i_wsheet_cust2.rpt",
    "i_wsheet_cust3.rpt", "label(5160).rpt", "label(5160)MULTI.rpt", "c_sales_summary.rpt", "c_list_route.rpt",
    "open_item.rpt", "open_itema.rpt", "c_disc.rpt", "c_disc_PC.rpt", "c_rank_sales_mtd.rpt",
    "c_rank_profit_mtd.rpt", "c_rank_sales_ytd.rpt", "c_rank_profit_ytd.rpt", "c_list_lastPurchase.rpt",
    "c_list_noPurchase.rpt", "equipment.rpt", "equipmentStatus.rpt"};
}

void registerCustomerReportData(data::Catalogue& c)
{
    using data::indexOn;
    using data::textField;
    using data::typedField;
    // The report list: the fixed rows name their file and say what they print.
    c.addOrComplete(TableDef{QStringLiteral("report"),
                             {textField("Report_Name", 50), textField("Report_Title", 100),
                              typedField("Group_ID", FieldType::Long, 0), textField("File_Name", 255),
                              textField("Description", 255)},
                             {indexOn("Group_ID", "Group_ID")}});
    // Derived from customerReportListRows, so titles and files are kept in one place. Each row
    // gets group 0, and Report_Name is left unset.
    data::SeedRows rows{QStringLiteral("report"), {}};
    for (const ReportListRow& r : customerReportListRows())
        rows.rows.push_back(db::Row{{QStringLiteral("Report_Title"), r.title},
                                    {QStringLiteral("File_Name"), r.file},
                                    {QStringLiteral("Description"), r.description},
                                    {QStringLiteral("Group_ID"), 0}});
    c.mainSeeds.push_back(std::move(rows));
    for (const char* file : kReportFiles)
        c.reports.push_back(data::reportResource(QStringLiteral("customers"), QString::fromLatin1(file)));
}

// ---- the print step from the printer choice on

namespace
{
// Index -1 gives empty text, which printCustomerReport passes on as no device and no driver.
QString printerAt(const PrinterCatalog& printers, int index)
{
    const QStringList names = printers.deviceNames();
    // An index outside the installed printers prints on the workstation's default.
    return index >= 0 && index < names.size() ? names.at(index) : QString();
}
} // namespace

// Works in a fixed order: fill the label table, settle file and printer, set up the control, run.
// Errors of the first and last step are each shown to the user and end in false; nothing is
// printed when the table could not be filled.
bool printCustomerReport(Session& session, const ComposedReport& composed, int labelCount)
{
    const Settings& s = session.settings;
    Interaction& ui = session.interaction();
    QString file = files::withSlash(s.dataFolder) + composed.file;
    // Declared outside the try block because the report control is built on this database and it
    // has to stay open until the run is over.
    std::unique_ptr<db::Database> misc;
    try {
        if (composed.fillLabelTable) {
            misc = db::Database::open(s.miscDbPath);
            loadLabelCustomers(session.mainDb(), *misc, s.workstationId, labelCount);
        }
    } catch (const Error& e) {
        report::showPrintError(ui, e.number(), QLatin1Char(' ') + file);
        return false;
    }
    const common::ReportPrinting printing = common::dotMatrixChoice(session, file);
    // dotMatrixChoice may name another file, so the path is taken over from its result before the
    // control gets it.
    file = printing.file;
    const int printerIndex = printing.printerIndex;
    report::ReportControl control =
        misc ? common::reportControl(session, *misc) : common::reportControl(session);
    control.setWindowTitle(QStringLiteral("Customer Reports"));
    control.setSelectionFormula(composed.selection);
    // Hands over the positions the composer set, the empty ones included. The workstation formula
    // follows separately, as the composer does not know the workstation.
    for (const auto& [position, text] : composed.formulas)
        control.setFormula(position, text);
    if (composed.fillLabelTable)
        control.setFormula(labelWorkstationFormulaPosition, labelWorkstationFormula(s.workstationId));
    try {
        const QString device = printerAt(session.printers(), printerIndex);
        control.setPrinterName(device);
        // The driver is named only together with a device; both stay empty for the default
        // printer.
        control.setPrinterDriver(device.isEmpty() ? QString() : QStringLiteral("winspool"));
        control.setReportFileName(file);
        if (s.reportNameDisplay) ui.message(QStringLiteral("Report Name: ") + control.reportFileName(), QStringLiteral("Print"));
        control.run();
        return true;
    } catch (const Error& e) {
        // The control lives outside this try block so that the message can name the file it was
        // given.
        report::showPrintError(ui, e.number(), QLatin1Char(' ') + control.reportFileName());
        return false;
    }
}

} // namespace kx::customers
