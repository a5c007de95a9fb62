/*
 * Builds each condition twice from the same selection, as text for the report's formula and as SQL
 * with named values. A TrackingConditions object collects both while the add functions run one
 * after another; their order becomes the order of the formula text, and some pieces bring their
 * own joining word, so they need a condition before them. The customer box is resolved on its own
 * into a CustomerGroup, which may read a stored list or the customer table and may end the run
 * with a message. At the end withConditions puts the WHERE into a statement and hands over its
 * values.
 */
#include "reports/tracking_conditions_p.h"

#include "common/report_formulas.h"
#include "platform/files.h"
#include "platform/interaction.h"

#include <QRegularExpression>

// A tracking selection as the report's formula and as the statement's conditions, side by side; the
// customer group it names; and the description its report heads the pages with.
namespace kx::reports
{

// The first condition stands bare and later ones are led by " And ", so callers pass plain formula
// text. The SQL side needs no such care, as where() joins its pieces.
void TrackingConditions::add(const QString& formula, const QString& sql, const std::vector<QVariant>& values)
{
    addRaw(m_formula.isEmpty() ? formula : QStringLiteral(" And ") + formula, sql, values);
}

// Appends the formula text just as it comes, for pieces that carry their own joining word. The SQL
// must not be empty, since where() would then join a blank term into the statement.
void TrackingConditions::addRaw(const QString& formulaText, const QString& sql,
                                const std::vector<QVariant>& values)
{
    m_formula += formulaText;
    m_sql << bound(sql, values);
}

// Each "?" of the condition becomes the name of the next value.
QString TrackingConditions::bound(QString sql, const std::vector<QVariant>& values)
{
    // Names are numbered by the count of values kept so far over all conditions, so they stay
    // unique in the whole statement: with two values stored, "a >= ? AND a < ?" becomes "a >= :v2
    // AND a < :v3".
    QString out;
    std::size_t next = 0;
    for (const QChar c : sql) {
        // A mark beyond the given values is copied as it stands.
        if (c != QLatin1Char('?') || next == values.size()) {
            out += c;
            continue;
        }
        const QString name = QStringLiteral(":v") + QString::number(m_values.size());
        m_values.emplace_back(name, values[next++]);
        out += name;
    }
    return out;
}

QString TrackingConditions::where() const
{
    // Without conditions the result is empty and the statement stays as it is. The pieces are
    // joined without brackets, so a condition with an OR inside would have to bring its own.
    return m_sql.isEmpty() ? QString() : QStringLiteral(" WHERE ") + m_sql.join(QStringLiteral(" AND "));
}

QString trackingFormulaDate(const QDate& date)
{
    // 31 January 2024 becomes Date(2024,01,31).
    return QStringLiteral("Date(") + date.toString(QStringLiteral("yyyy,MM,dd")) + QLatin1Char(')');
}

namespace
{

// "column IN (?, ?)" over the values, or a condition that holds for no row when there are none.
template <typename T>
std::pair<QString, std::vector<QVariant>> inList(const QString& column, const std::vector<T>& values)
{
    // Leaving the condition out would let every row through, and an empty IN () is not standard
    // SQL, so an empty list gets a comparison instead.
    if (values.empty()) return {column + QStringLiteral(" = -1"), {}};
    QStringList marks;
    std::vector<QVariant> bound;
    for (const T& v : values) {
        marks << QStringLiteral("?");
        bound.emplace_back(static_cast<qlonglong>(v));
    }
    return {column + QStringLiteral(" IN (") + marks.join(QStringLiteral(", ")) + QLatin1Char(')'), bound};
}

// The formula arrives ready-made while the SQL is built from the codes, so the caller must pass
// codes that name the same selection as the formula.
void addIn(TrackingConditions& c, const QString& formula, const QString& column, const std::vector<long>& codes)
{
    const auto [sql, values] = inList(column, codes);
    c.add(formula, sql, values);
}

// The codes a saved selection's condition names ("{inventory.sales_category}=3 OR ...").
std::vector<long> codesOfCondition(const QString& condition)
{
    // "{a}=3 OR {a}= 12" yields 3 and 12. A negative number is matched with its sign and then
    // dropped; a condition that names no code leaves the list empty, which inList turns into "=
    // -1".
    static const QRegularExpression number(QStringLiteral("=\\s*(-?\\d+)"));
    std::vector<long> codes;
    for (auto it = number.globalMatch(condition); it.hasNext();) {
        const long code = it.next().captured(1).toLong();
        if (code >= 0) codes.push_back(code);
    }
    return codes;
}

// A list of the item: a loaded saved selection, a multiple selection or one code.
void addItemList(TrackingConditions& c, const LoadedSelection& loaded, const CodeFilter& filter,
                 common::MultipleKind kind, const char* field, const char* column)
{
    const QString sqlColumn = QString::fromLatin1(column);
    // A loaded selection wins over the filter's mode. With nothing loaded and the mode All, no
    // branch applies and the column stays unrestricted.
    if (loaded.loaded()) {
        addIn(c, loaded.condition, sqlColumn, codesOfCondition(loaded.condition));
    } else if (filter.mode == CodeFilter::Mode::Multiple) {
        const MultipleCondition m = buildMultiple(kind, filter.codes);
        addIn(c, m.condition, sqlColumn, m.codes);
    } else if (filter.mode == CodeFilter::Mode::One) {
        c.add(QString::fromLatin1(field) + QString::number(filter.code), sqlColumn + QStringLiteral(" = ?"),
              {static_cast<qlonglong>(filter.code)});
    }
}

void addCode(TrackingConditions& c, long code, const char* field, const char* column)
{
    // No condition is written for allCode, so rows with a null in the column stay in as well.
    if (code == allCode) return;
    c.add(QString::fromLatin1(field) + QString::number(code), QString::fromLatin1(column) + QStringLiteral(" = ?"),
          {static_cast<qlonglong>(code)});
}

bool isAll(const QString& text)
{
    // Outer spaces and letter case do not matter: " all " counts too.
    return text.trimmed().compare(QLatin1String("ALL"), Qt::CaseInsensitive) == 0;
}

QString routeText(const TrackingSelection& s)
{
    switch (s.route) {
    case TrackingSelection::Route::NonZero: return QStringLiteral("All Non-Zero");
    case TrackingSelection::Route::One: return QString::number(s.routeNumber);
    case TrackingSelection::Route::All: break;
    }
    return QStringLiteral("All");
}

QString dateText(const QDate& d)
{
    return d.toString(QStringLiteral("MM/dd/yyyy"));
}

// A saved selection's display names its last code; the description takes its last three characters.
QString describedList(const QString& loadedDisplay, const CodeFilter& filter)
{
    // A display that ends in " 12'" gives "12'" and then 12.
    if (!loadedDisplay.isEmpty()) return loadedDisplay.right(3).remove(QLatin1Char('\''));
    switch (filter.mode) {
    case CodeFilter::Mode::One: return QString::number(filter.code);
    // Several codes are shown as the single number multipleCode, whichever codes they are.
    case CodeFilter::Mode::Multiple: return QString::number(multipleCode);
    case CodeFilter::Mode::All: break;
    }
    return QStringLiteral("All");
}

QString describedCode(long code)
{
    return code == allCode ? QStringLiteral("All") : QString::number(code);
}

// The part of a description after the vendor: the lists, the tax codes, route and delivery code.
QString describedFilters(const TrackingSelection& s)
{
    // The text starts with a space, so callers can put it straight behind their own part.
    QString d;
    d += QStringLiteral(" Cat=") + describedList(s.loadedCategories.display, s.categories);
    d += QStringLiteral(" Class=") + describedList(s.loadedClasses.display, s.priceClasses);
    d += QStringLiteral(" OTP=") + describedList(s.loadedTaxLevels.display, s.taxLevels);
    d += QStringLiteral(" Sman=") + (s.salesperson ? QString::number(*s.salesperson) : QStringLiteral("All"));
    d += QStringLiteral("  ST=") + describedCode(s.stateTaxCode) + QStringLiteral(" Cnty=") +
         describedCode(s.countyTaxCode) + QStringLiteral(" Cty=") + describedCode(s.cityTaxCode);
    d += QStringLiteral(" ID=") + routeText(s) + QStringLiteral("  CD=") +
         (s.deliveryCode.isEmpty() ? QStringLiteral("All") : s.deliveryCode);
    return d;
}

std::optional<CustomerGroup> storedListGroup(const TrackingServices& services, const TrackingSelection& s)
{
    const QString name = s.customers.trimmed();
    CustomerGroup g;
    g.all = false;
    // Drops the four characters of the ending, so "north.txt" is described as "north" unless the
    // list brings a label.
    g.text = name.left(name.size() - 4);
    const std::optional<QString> path = files::findFile(storedNumbersFolder(services.dataFolder), name);
    if (!path) {
        services.ui.message(QStringLiteral("Input File was not found."), QStringLiteral("File: ") + s.customers);
        // Returning nothing makes the caller stop, rather than go on with a group that names no
        // customers.
        return std::nullopt;
    }
    for (const QString& field : files::commaItems(files::readText(*path, services.dataFolder))) {
        // A field "TTLNorth" sets the label North, which also replaces the file name in the
        // description; of several such fields the last one stands. customerTrackingQuery picks a
        // different report when a label is present.
        if (field.startsWith(QLatin1String("TTL"))) {
            g.totalsLabel = field.mid(3);
            g.text = *g.totalsLabel;
            continue;
        }
        bool ok = false;
        // Fields that are not whole numbers are skipped, so a list can end up without numbers;
        // addCustomerGroup then asks for customer -1 instead of leaving the customers open.
        const qint64 number = field.trimmed().toLongLong(&ok);
        if (ok) g.numbers.push_back(number);
    }
    return g;
}

} // namespace

namespace detail
{

QString vendorText(const TrackingSelection& s)
{
    return s.vendor ? QString::number(*s.vendor) : QStringLiteral("All");
}

// The rows of the customer kind after the customer group: vendor, promotion, route, delivery code,
// item or sort range.
void addVendor(TrackingConditions& c, const TrackingSelection& s)
{
    if (s.vendor)
        c.add(QStringLiteral("{Inventory.Primary_Vendor}=") + QString::number(*s.vendor),
              QStringLiteral("Inventory.Primary_Vendor = ?"), {static_cast<qlonglong>(*s.vendor)});
}

void addPromotion(TrackingConditions& c, const TrackingSelection& s)
{
    if (s.promoNumber != 0)
        c.add(QStringLiteral("{Item_Tracking.Promo_Number}=") + QString::number(s.promoNumber),
              QStringLiteral("Item_Tracking.Promo_Number = ?"), {static_cast<qlonglong>(s.promoNumber)});
}

void addVendorAndPromotion(TrackingConditions& c, const TrackingSelection& s)
{
    addVendor(c, s);
    addPromotion(c, s);
}

void addSortRange(TrackingConditions& c, const TrackingSelection& s)
{
    // Both ends of the range count. The values stand in the order of the marks, because bound()
    // hands them out by position.
    c.add(QStringLiteral("{Inventory.Sequence}>=") + QString::number(s.fromSort) +
              QStringLiteral(" And {Inventory.Sequence}<=") + QString::number(s.toSort),
          QStringLiteral("Inventory.Sequence >= ? AND Inventory.Sequence <= ?"), {s.fromSort, s.toSort});
}

void addDeliveryCode(TrackingConditions& c, const TrackingSelection& s)
{
    if (!s.deliveryCode.isEmpty())
        c.add(QStringLiteral("{Item_Tracking.Delivery_Code}=") + common::quotedText(s.deliveryCode),
              QStringLiteral("Item_Tracking.Delivery_Code = ?"), {s.deliveryCode});
}

void addItemOrSortRange(TrackingConditions& c, const TrackingSelection& s)
{
    // Item number 0 means that no item was chosen. One of the two branches adds a condition in
    // either case, so the formula is not empty after this call.
    if (s.itemNumber != 0)
        c.add(QStringLiteral("{Item_Tracking.Item_Number}=") + QString::number(s.itemNumber),
              QStringLiteral("Item_Tracking.Item_Number = ?"), {s.itemNumber});
    else
        addSortRange(c, s);
}

void addLineConditions(TrackingConditions& c, const TrackingSelection& s)
{
    addVendorAndPromotion(c, s);
    // Route::All adds nothing. The non-zero test has no mark in its SQL and so passes no values.
    if (s.route == TrackingSelection::Route::NonZero)
        c.add(QStringLiteral("{Item_Tracking.WarehouseID} <> 0"), QStringLiteral("Item_Tracking.WarehouseID <> 0"));
    else if (s.route == TrackingSelection::Route::One)
        c.add(QStringLiteral("{Item_Tracking.WarehouseID}=") + QString::number(s.routeNumber),
              QStringLiteral("Item_Tracking.WarehouseID = ?"), {static_cast<qlonglong>(s.routeNumber)});
    addDeliveryCode(c, s);
    addItemOrSortRange(c, s);
}

// For 1 to 31 January the SQL asks for dates from 1 January and before 1 February, while the
// formula names the two days as chosen.
void addDates(TrackingConditions& c, const TrackingSelection& s)
{
    // The days run to before the day after the ending day, so a stored time of day still counts.
    c.add(QStringLiteral("{Item_Tracking.Invoice_Date}>= ") + trackingFormulaDate(s.fromDate) +
              QStringLiteral(" And {Item_Tracking.Invoice_Date}<= ") + trackingFormulaDate(s.toDate),
          QStringLiteral("Item_Tracking.Invoice_Date >= ? AND Item_Tracking.Invoice_Date < ?"),
          {s.fromDate, s.toDate.addDays(1)});
}

void addItemLists(TrackingConditions& c, const TrackingSelection& s)
{
    addItemList(c, s.loadedCategories, s.categories, common::MultipleKind::Categories,
                "{Inventory.Sales_Category}=", "Inventory.Sales_Category");
    addItemList(c, s.loadedClasses, s.priceClasses, common::MultipleKind::Classes, "{Inventory.Price_Class}=",
                "Inventory.Price_Class");
    addItemList(c, s.loadedTaxLevels, s.taxLevels, common::MultipleKind::TaxLevels, "{Inventory.I_field02}=",
                "Inventory.I_Field02");
}

void addSalesperson(TrackingConditions& c, const TrackingSelection& s)
{
    // An unset salesperson and the value allCode both leave the column open.
    if (s.salesperson) addCode(c, *s.salesperson, "{Customer.C_Salesman}=", "Customer.C_Salesman");
}

void addCustomerTaxAndTrade(TrackingConditions& c, const TrackingSelection& s)
{
    addCode(c, s.stateTaxCode, "{Customer.C_SalesTaxCode}=", "Customer.C_SalesTaxCode");
    addCode(c, s.countyTaxCode, "{Customer.C_Field01}=", "Customer.C_Field01");
    addCode(c, s.cityTaxCode, "{Customer.C_Field02}=", "Customer.C_Field02");
    // This text brings its own " And ", so a condition must already have been added; the query
    // functions add the dates first.
    if (!s.tradeClass.isEmpty())
        c.addRaw(QStringLiteral(" And {Customer.C_ClassOfTrade}=") + common::quotedText(s.tradeClass) +
                     QLatin1Char(' '),
                 QStringLiteral("Customer.C_ClassOfTrade = ?"), {s.tradeClass});
}

void addCustomerFields(TrackingConditions& c, const TrackingSelection& s)
{
    addSalesperson(c, s);
    addCustomerTaxAndTrade(c, s);
}

// The subclass report's conditions, as checkSubclass writes them into the formula.
void addSubclass(TrackingConditions& c, const SubclassChoice& choice, const SubclassCondition& formula)
{
    QStringList sql;
    std::vector<QVariant> values;
    if (!choice.allSubclasses) {
        sql << QStringLiteral("Inventory.Price_Subclass = ?");
        // The code is the part before the first colon: an entry "12: Snacks" binds the text 12.
        values.emplace_back(choice.entry.section(QLatin1Char(':'), 0, 0).trimmed());
    }
    std::vector<long> classes;
    // The position in the list is the class code, so ticks at places 2 and 5 give the classes 2
    // and 5.
    for (std::size_t n = 0; n < choice.classes.size(); ++n)
        if (choice.classes[n]) classes.push_back(static_cast<long>(n));
    // With every class ticked no condition is needed. With none ticked the list is empty and
    // inList supplies its "= -1" comparison, so the two cases stay apart.
    if (classes.size() != choice.classes.size()) {
        auto [in, bound] = inList(QStringLiteral("Customer.C_class"), classes);
        sql << in;
        // The values follow the marks, the subclass first and the classes after it.
        values.insert(values.end(), bound.begin(), bound.end());
    }
    // Neither choice restricts anything; returning here keeps an empty term out of the WHERE.
    if (sql.isEmpty()) return;
    c.addRaw(formula.recordSelect, sql.join(QStringLiteral(" AND ")), values);
}

// Takes group.text rather than the typed box, so a stored list is described by its name or its
// label. A promotion number takes the place of the sort range in the text, though the range still
// limits the rows when no item is chosen.
QString customerDescription(const TrackingSelection& s, const CustomerGroup& group)
{
    QString d = s.promoNumber != 0 ? QStringLiteral("PROMO: ") + QString::number(s.promoNumber)
                                   : QStringLiteral("Sort: ") + QString::number(s.fromSort) + QStringLiteral(" to ") +
                                         QString::number(s.toSort);
    d += customerLabelPrefix(s.customerKey) + group.text;
    d += QStringLiteral("  ") + dateText(s.fromDate) + QStringLiteral(" thru ") + dateText(s.toDate);
    d += QStringLiteral(" Vend=") + vendorText(s);
    return common::quotedFormula(QStringLiteral("selectionText"), d + describedFilters(s));
}

// The first one set leads the text: the item, then the promotion, then the sort range. With
// neither item nor promotion and sorts 100 to 200, it begins "Sort: 100 to 200".
QString itemDescription(const TrackingSelection& s)
{
    QString d, vendorLabel = QStringLiteral("  Vend=");
    if (s.itemNumber != 0) {
        d = QStringLiteral("Item: ") + QString::number(s.itemNumber);
        vendorLabel = QStringLiteral(" Vend=");
    } else if (s.promoNumber != 0) {
        d = QStringLiteral("PROMO: ") + QString::number(s.promoNumber);
    } else {
        d = QStringLiteral("Sort: ") + QString::number(s.fromSort) + QStringLiteral(" to ") + QString::number(s.toSort);
    }
    d += customerLabelPrefix(s.customerKey) + s.customers + QStringLiteral("    ") + dateText(s.fromDate) +
         QStringLiteral(" thru ") + dateText(s.toDate) + vendorLabel + vendorText(s);
    return common::quotedFormula(QStringLiteral("selectionText"), d + describedFilters(s));
}
// The vendor is not part of this text; vendorTrackingQuery writes it into a formula of its own for
// the salesman kind.
QString vendorDescription(const TrackingSelection& s)
{
    QString d = s.promoNumber != 0 ? QStringLiteral("PROMO: ") + QString::number(s.promoNumber)
                                   : QStringLiteral("Sort: ") + QString::number(s.fromSort) + QStringLiteral(" to ") +
                                         QString::number(s.toSort);
    d += customerLabelPrefix(s.customerKey) + s.customers + QStringLiteral("  ") + dateText(s.fromDate) +
         QStringLiteral(" thru ") + dateText(s.toDate);
    return common::quotedFormula(QStringLiteral("selectionText"), d + describedFilters(s));
}

// The result of a kind: its statement with the conditions' WHERE before the ORDER BY.
TrackingQueryResult withConditions(const QString& sql, const TrackingConditions& c, const TrackingFile& file)
{
    TrackingQueryResult r;
    r.recordSelect = c.formula();
    r.reportName = file.reportName;
    r.formulas = file.formulas;
    // The statement must contain " ORDER BY " with a space on both sides, as the WHERE is put in
    // at the first place it occurs. The clause begins with its own space and the cut keeps the one
    // before ORDER, so the words stay apart.
    const qsizetype order = sql.indexOf(QLatin1String(" ORDER BY "));
    r.sqlQuery = sql.left(order) + c.where() + sql.mid(order);
    r.sqlValues = c.values();
    return r;
}

} // namespace detail

std::optional<CustomerGroup> customerGroup(const TrackingServices& services, const TrackingSelection& s)
{
    const QString text = s.customers.trimmed();
    // Tested before the number, since a list's name would otherwise fail as a number and select
    // every customer.
    if (text.toUpper().endsWith(QLatin1String("TXT"))) return storedListGroup(services, s);
    CustomerGroup g;
    g.text = s.customers;
    if (isAll(text)) return g;
    g.all = false;
    bool ok = false;
    // An empty box is no number either, so it ends in the same branch as other unreadable text.
    const qint64 number = text.toLongLong(&ok);
    if (!ok) { // not a number: every customer, as the box would have been reset
        g.all = true;
        return g;
    }
    // plain makes addCustomerGroup write the single number's term without brackets.
    if (s.customerKey == CustomerKey::Number) {
        g.plain = true;
        g.numbers.push_back(number);
        return g;
    }
    // An account stands for the customers filed under it: their numbers are looked up here, and
    // from then on they are handled like those of a list.
    const QString column = s.customerKey == CustomerKey::PricingAccount ? QStringLiteral("C_PricingAccount")
                                                                        : QStringLiteral("C_StatementAccount");
    for (const db::Row& r : services.db().rows(QStringLiteral("SELECT C_Number FROM Customer WHERE ") + column +
                                                   QStringLiteral(" = :account ORDER BY C_Number"),
                                               {{QStringLiteral(":account"), number}}))
        g.numbers.push_back(r.value(QStringLiteral("C_Number")).toLongLong());
    if (g.numbers.empty()) {
        services.ui.message(QStringLiteral("No Customers Are Associated With Pricing Account: ") + text,
                            QStringLiteral("No Customer Found"));
        return std::nullopt;
    }
    return g;
}

void addCustomerGroup(TrackingConditions& c, const CustomerGroup& group)
{
    // A group marked all adds no condition, which is different from a group without numbers, for
    // which the condition below is still written.
    if (group.all) return;
    QStringList terms;
    // Customers 7 and 9 give two terms joined by " Or " in brackets, so that a following " And "
    // applies to the whole list; the SQL gets "IN (?, ?)" for the same numbers.
    for (const qint64 n : group.numbers)
        terms << QStringLiteral("{Item_Tracking.C_Number}=") + QString::number(n);
    const auto [sql, values] = inList(QStringLiteral("Item_Tracking.C_Number"), group.numbers);
    if (terms.isEmpty())
        c.add(QStringLiteral("{Item_Tracking.C_Number}=-1"), sql, values);
    else if (group.plain)
        c.add(terms.front(), sql, values);
    else
        c.add(QLatin1Char('(') + terms.join(QStringLiteral(" Or ")) + QLatin1Char(')'), sql, values);
}

} // namespace kx::reports
