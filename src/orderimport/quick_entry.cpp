/*
 * Lets the user type quantities against a list of items and turns them into order lines.
 * fillQuickGrid copies the matching items from the main database into Inventory_Tmp in the work
 * database, QuickGridModel shows that table and writes each typed quantity back to its Qty2, and
 * processQuickQuantities reads Qty2 from the table, not from the model. The model keeps its own
 * copy of the rows, so load must follow each fill. Processing leaves the typed quantities in the
 * table; emptyQuickGrid or the next fill removes them. The QuickWindow value must be the same in
 * all steps, because it decides the columns, the filters and what CaseCount holds.
 */
#include "orderimport/quick_entry.h"

#include "common/text.h"
#include "items/item_pickers.h"
#include "orderimport/sale_exclusions.h"
#include "orders/item_entry.h"
#include "orders/order_context.h"
#include "orders/order_screen_config.h"
#include "db/row_values.h"
#include "session/settings.h"

namespace kx::orderimport
{

using namespace kx::orders;

namespace rv = kx::rowValue;

namespace
{

// Letters that quickQuantity splits off when one of them ends the typed text.
const QString kCodeLetters = QStringLiteral("DMPTCUFNO");

// Collects the pieces of a WHERE clause together with their named parameters, so that a condition
// and its value are added in one step. Conditions without a value go straight into parts.
struct Conditions {
    QStringList parts;
    db::Params params;
    void add(const QString& condition, const QString& name, const QVariant& value)
    {
        parts << condition;
        params.emplace_back(name, value);
    }
};

// The grid's columns: caption and work-table field. Ord_InputH shows the first five.
struct GridColumn {
    const char* caption;
    const char* field;
};
// The order must match the SELECT in QuickGridModel::load after its first two fields, since cells
// are found by position. Qty2 has to stay first: flags and setData treat column 0 as the one that
// can be edited. The last column reads CaseCount because fillQuickGrid puts the vendor number
// there for Ord_Input.
constexpr GridColumn kColumns[] = {
    {"Enter Qty  ", "Qty2"}, {"Description", "Description"},    {"Size", "Size"},
    {"Pack ", "Pack"},       {"On-Hand  ", "Inventory_Onhand"}, {"Vendor Item #", "Vendor_ItemNumberAlpha"},
    {"Vendor", "CaseCount"},
};
constexpr int kShownAfter = 2; // m_rows holds Item_Number and I_Inactive before the shown fields

int columnsOf(QuickWindow which)
{
    return which == QuickWindow::Ord_Input ? 7 : 5;
}

QString sortOf(QuickSort sort)
{
    // Each order ends in Item_Number, so items with equal descriptions keep a fixed place. The
    // Vendor sort uses CaseCount, which holds the vendor number only after a fill for Ord_Input.
    switch (sort) {
    case QuickSort::Sequence:
        return QStringLiteral("Sequence, Description, Item_Number");
    case QuickSort::Vendor:
        return QStringLiteral("CaseCount, Description, Item_Number");
    case QuickSort::Description:
        break;
    }
    return QStringLiteral("Description, Item_Number");
}

// Shared by the count and the processing, so both agree on which rows hold a quantity.
const QString kTyped = QStringLiteral("Qty2 IS NOT NULL AND Qty2 <> ''");

} // namespace

// Splits typed text into a quantity and its code letters. "12UT" gives text "12", dChar "U" and
// dChar2 "T"; "5C" gives "5", "C" and "5C", since a single letter leaves the last two typed
// characters in dChar2. With "3X" nothing is split off, as X is no code letter.
QuickQuantity quickQuantity(const QString& typed, const QString& pricingOption, bool checkAvailableQuantity,
                            QuickWindow which)
{
    QuickQuantity q;
    q.text = typed;
    const QString last2 = typed.right(2).toUpper();
    const QString last1 = typed.right(1).toUpper();
    // The pairs must be tested before the single letters: T, F and N are code letters too, so
    // "12UT" would otherwise lose only its T and leave "12U" as the quantity.
    if (last2 == QLatin1String("UT") || last2 == QLatin1String("UF") || last2 == QLatin1String("UN")) {
        q.text = typed.left(typed.size() - 2);
        q.dChar = QStringLiteral("U");
        q.dChar2 = last2.right(1);
    } else if (!last1.isEmpty() && kCodeLetters.contains(last1)) {
        q.text = typed.left(typed.size() - 1);
        q.dChar = last1;
        q.dChar2 = last2;
    }
    // This must come before the next test, which then also sees a P turned into U. For "4P" under
    // GEN in Ord_Input with the quantity check on, dChar ends up empty while dChar2 stays "4P".
    if (q.dChar == QLatin1String("P") && pricingOption == QLatin1String("GEN")) q.dChar = QStringLiteral("U");
    if (which == QuickWindow::Ord_Input && checkAvailableQuantity && q.dChar == QLatin1String("U"))
        q.dChar.clear();
    // Has no value when the remaining text is not a number; processQuickQuantities then tells the
    // user and goes on with zero.
    q.quantity = value::toNumber(q.text);
    return q;
}

QuickCustomer QuickCustomer::of(const std::optional<db::Row>& customer, std::int32_t number)
{
    QuickCustomer c;
    c.number = number;
    // Without a customer row only the number is set and the rest keeps its defaults.
    if (!customer) return c;
    const auto field = [&](const char* name) {
        const QString n = QString::fromLatin1(name);
        // A column missing from the row is treated like a null one, so rows from narrower queries
        // can be passed in.
        return customer->contains(n) ? customer->value(n) : QVariant();
    };
    c.authorizedOnly = !field("C_AuthorizedOnly").isNull() && value::toDouble(field("C_AuthorizedOnly")) != 0;
    c.pricingAccount = rv::whole(field("C_PricingAccount"));
    return c;
}

void emptyQuickGrid(db::Database& work)
{
    work.execute(QStringLiteral("DELETE FROM Inventory_Tmp"));
}

int fillQuickGrid(db::Database& main, db::Database& work, QuickWindow which,
                  const reports::OrdersSelection& selection, const QuickCustomer& customer)
{
    const reports::ItemRanges& r = selection.ranges;
    Conditions c;
    // Both ends of the class and category ranges are included.
    c.add(QStringLiteral("i.Price_Class >= :class1"), QStringLiteral(":class1"), qint32(r.selClass1));
    c.add(QStringLiteral("i.Price_Class <= :class2"), QStringLiteral(":class2"), qint32(r.selClass2));
    c.add(QStringLiteral("i.Sales_Category >= :cat1"), QStringLiteral(":cat1"), qint32(r.selCat1));
    c.add(QStringLiteral("i.Sales_Category <= :cat2"), QStringLiteral(":cat2"), qint32(r.selCat2));
    // -1 stands for all vendors and adds no condition.
    if (r.selVendor != -1)
        c.add(QStringLiteral("i.Primary_Vendor = :vendor"), QStringLiteral(":vendor"), qint32(r.selVendor));
    if (selection.selDesc != QLatin1String("*"))
        c.add(main.likeCondition(QStringLiteral("i.Description"), QStringLiteral(":desc")),
              QStringLiteral(":desc"),
              items::descriptionLikePattern(
                  QString(selection.selDesc).replace(QLatin1Char('\''), QStringLiteral("''"))));
    // COALESCE keeps items whose number is null; a bare comparison with null is not true and would
    // drop them.
    c.parts << QStringLiteral("COALESCE(i.Vendor_ItemNumber, 0) <> 99");
    if (!selection.includeInactiveItems) c.parts << QStringLiteral("COALESCE(i.I_Inactive, 0) = 0");
    // The authorized list is looked up under the pricing account when there is one: customer 310
    // with pricing account 25 gets the items of 25, with pricing account 0 those of 310.
    if (which == QuickWindow::Ord_Input && customer.authorizedOnly)
        c.add(QStringLiteral(
                  "i.Item_Number IN (SELECT Item_Number FROM Cust_Authorized WHERE C_Number = :account)"),
              QStringLiteral(":account"),
              customer.pricingAccount != 0 ? customer.pricingAccount : customer.number);
    if (which == QuickWindow::Ord_InputH && selection.historyFlag) {
        const QString since = selection.selectDate.value_or(QStringLiteral("ALL"));
        // "ALL", a missing date and one that cannot be read all leave the date empty, so the
        // customer's whole history counts.
        const std::optional<QDate> from = since == QLatin1String("ALL") ? std::nullopt : value::toDate(since);
        QString bought = QStringLiteral("i.Item_Number IN (SELECT Item_Number FROM Item_Tracking "
                                        "WHERE C_Number = :customer");
        if (from) {
            bought += QStringLiteral(" AND Invoice_Date >= :since");
            c.params.emplace_back(QStringLiteral(":since"), *from);
        }
        c.add(bought + QLatin1Char(')'), QStringLiteral(":customer"), customer.number);
    }
    // CaseCount does double duty: in Ord_Input it carries the vendor number for the Vendor column
    // and the vendor sort, otherwise the item's case count.
    const QString caseCount =
        which == QuickWindow::Ord_Input ? QStringLiteral("i.Primary_Vendor") : QStringLiteral("i.CaseCount");
    // Read before the transaction on the work table opens, so a failing query leaves the present
    // grid as it was.
    const std::vector<db::Row> rows = main.rows(
        QStringLiteral("SELECT i.Item_Number, i.Upc_Number, i.Description, i.Pack, i.Size, %1 AS CaseCount, "
                       "i.Sequence, i.Inventory_Onhand, i.Inventory_Counted, i.Vendor_ItemNumberAlpha, "
                       "i.I_Inactive FROM Inventory i WHERE ")
                .arg(caseCount) +
            c.parts.join(QStringLiteral(" AND ")),
        c.params);
    // Must name the columns in the order of the SELECT above, because the values are handed over
    // by position. Qty2 is not among them, so no earlier quantity carries over into the new rows.
    static const QStringList fields = {QStringLiteral("Item_Number"),
                                       QStringLiteral("Upc_Number"),
                                       QStringLiteral("Description"),
                                       QStringLiteral("Pack"),
                                       QStringLiteral("Size"),
                                       QStringLiteral("CaseCount"),
                                       QStringLiteral("Sequence"),
                                       QStringLiteral("Inventory_Onhand"),
                                       QStringLiteral("Inventory_Counted"),
                                       QStringLiteral("Vendor_ItemNumberAlpha"),
                                       QStringLiteral("I_Inactive")};
    std::vector<QVariantList> values;
    values.reserve(rows.size());
    for (const db::Row& row : rows) {
        QVariantList v = row.values();
        // I_Inactive has to remain the last selected column, since back() overwrites it with a
        // plain -1 or 0.
        v.back() = rv::flag(row, QStringLiteral("I_Inactive")) ? -1 : 0;
        values.push_back(std::move(v));
    }
    // Emptying and refilling are committed together, so the old rows and the new ones are
    // exchanged in one step.
    db::Transaction t(work);
    emptyQuickGrid(work);
    if (!values.empty()) work.insertMany(QStringLiteral("Inventory_Tmp"), fields, values);
    t.commit();
    return static_cast<int>(values.size());
}

int typedQuantityCount(db::Database& work)
{
    return rv::whole(work.scalar(QStringLiteral("SELECT COUNT(*) FROM Inventory_Tmp WHERE ") + kTyped));
}

std::vector<db::Row> quickItemHistory(db::Database& main, std::int32_t customer, std::int32_t item,
                                      const QString& selectDate)
{
    QString sql =
        QStringLiteral("SELECT Item_Number, Quantity_Shipped, Quantity_Ordered, Invoice_Date, "
                       "Invoice_Number, Price FROM Item_Tracking WHERE Item_Number = :i AND C_Number = :c");
    db::Params params = {{QStringLiteral(":i"), item}, {QStringLiteral(":c"), customer}};
    // A date that cannot be read sets no limit, the same as "ALL". Newest invoices come first, and
    // the invoice number orders those of one day.
    if (selectDate != QLatin1String("ALL")) {
        if (const auto from = value::toDate(selectDate)) {
            sql += QStringLiteral(" AND Invoice_Date >= :since");
            params.emplace_back(QStringLiteral(":since"), *from);
        }
    }
    return main.rows(sql + QStringLiteral(" ORDER BY Invoice_Date DESC, Invoice_Number DESC"), params);
}

QString inactiveItemCaption(std::int32_t item, const QString& description)
{
    return QStringLiteral("INACTIVE ITEM: ") + QString::number(item) + QStringLiteral("  ") + description;
}

// ---- The grid model

QuickGridModel::QuickGridModel(db::Database& work, Interaction& ui, QuickWindow which, QObject* parent)
    : QAbstractTableModel(parent), m_work(work), m_ui(ui), m_which(which)
{
}

void QuickGridModel::load(QuickSort sort)
{
    // The reset tells attached views to drop what they hold. Row numbers taken before a load are
    // no longer valid after it, as the sort may have moved the items.
    beginResetModel();
    m_rows.clear();
    // The field order is what itemAt, inactiveAt, descriptionAt and data count on: Item_Number at
    // 0, I_Inactive at 1, then the shown fields from kShownAfter.
    db::Statement s(m_work,
                    QStringLiteral("SELECT Item_Number, I_Inactive, Qty2, Description, Size, Pack, "
                                   "Inventory_Onhand, Vendor_ItemNumberAlpha, CaseCount FROM Inventory_Tmp "
                                   "ORDER BY ") +
                        sortOf(sort));
    s.exec();
    while (s.next())
        m_rows.push_back(s.row().values());
    endResetModel();
}

std::int32_t QuickGridModel::itemAt(int row) const
{
    return rv::whole(m_rows.at(row).at(0));
}

bool QuickGridModel::inactiveAt(int row) const
{
    // A null flag counts as active.
    const QVariant v = m_rows.at(row).at(1);
    return !v.isNull() && value::toDouble(v) != 0;
}

QString QuickGridModel::descriptionAt(int row) const
{
    // Position 3: the two hidden fields, then Qty2, then Description.
    return m_rows.at(row).at(kShownAfter + 1).toString();
}

int QuickGridModel::rowCount(const QModelIndex& parent) const
{
    // Cells have no children, so a valid parent must answer 0, as Qt expects of a table model.
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int QuickGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : columnsOf(m_which);
}

QVariant QuickGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)) return {};
    // Skips the hidden fields: column 0 reads position 2 (Qty2) and column 6 position 8
    // (CaseCount). Editing gets the same text as display, so the editor opens with the quantity
    // already typed.
    const QVariant v = m_rows.at(index.row()).at(kShownAfter + index.column());
    if (v.isNull()) return QString();
    return value::toText(v);
}

QVariant QuickGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole) return {};
    // Rows are numbered from 1 for the user, while the model counts from 0.
    if (orientation == Qt::Vertical) return section + 1;
    return section < columnsOf(m_which) ? QString::fromLatin1(kColumns[section].caption) : QVariant();
}

Qt::ItemFlags QuickGridModel::flags(const QModelIndex& index) const
{
    if (!index.isValid()) return Qt::NoItemFlags;
    const Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    return index.column() == 0 ? f | Qt::ItemIsEditable : f;
}

// Saves each edit to the work table at once, which is how processQuickQuantities and
// mayLeaveQuickGrid come to see it. The cached row changes only after the update succeeded, so on
// an error the grid goes on showing the earlier quantity.
bool QuickGridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || index.column() != 0 || role != Qt::EditRole) return false;
    // The field holds a quantity and up to two code letters with room to spare.
    const QString typed = value.toString().left(10);
    // A cleared cell is stored as null, so it no longer counts as a typed quantity.
    const QVariant stored = typed.isEmpty() ? QVariant() : QVariant(typed);
    try {
        m_work.execute(QStringLiteral("UPDATE Inventory_Tmp SET Qty2 = :q WHERE Item_Number = :i"),
                       {{QStringLiteral(":q"), stored}, {QStringLiteral(":i"), itemAt(index.row())}});
    } catch (const Error& e) {
        m_ui.message(e.description(), QStringLiteral("Error: %1").arg(e.number()), Buttons::Ok);
        return false;
    }
    m_rows[index.row()][kShownAfter] = stored;
    emit dataChanged(index, index);
    return true;
}

// ---- Processing

bool passesExclusions(db::Database& main, Interaction& ui, const Settings& settings, OrderLineTarget& target,
                      const db::Row& item, LineInputs& inputs)
{
    const OrderContext& context = target.context();
    const ExclusionCheck check =
        checkExclusions(main, item, context.customer(), context.order.currentCustomer,
                        context.order.invoiceDate, settings.taxableCategories);
    // Set whatever the verdict is, because the same inputs go on to addNewItem when the item
    // passes.
    inputs.Cust_Cat_Taxable = check.Cust_Cat_Taxable;
    if (check.refusal) ui.message(check.refusal->text, check.refusal->title, Buttons::Ok);
    return check.exclusionsOK();
}

int processQuickQuantities(db::Database& main, db::Database& work, Interaction& ui, const Settings& settings,
                           OrderLineTarget& target, QuickWindow which)
{
    // All typed rows are read up front, and the lines are added by description, whatever sort the
    // grid shows. Each row is handled on its own: one that is skipped does not stop the rest.
    const std::vector<db::Row> rows = work.rows(
        QStringLiteral("SELECT Item_Number, Qty2, I_Inactive, Description FROM Inventory_Tmp WHERE ") +
        kTyped + QStringLiteral(" ORDER BY Description, Item_Number"));
    SaleItems saleItems(main);
    int added = 0;
    for (const db::Row& row : rows) {
        const std::int32_t number = rv::whole(row, QStringLiteral("Item_Number"));
        const QString typed = rv::text(row, QStringLiteral("Qty2"));
        const QString description = rv::text(row, QStringLiteral("Description"));
        // Uses the flag copied when the grid was filled, and turns the item down before its
        // quantity is looked at.
        if (rv::flag(row, QStringLiteral("I_Inactive"))) {
            ui.message(QStringLiteral("WARNING: 'Inactive Item' Cannot Be Ordered.\r\n\r\n") +
                           QString::number(number) + QStringLiteral(" : ") +
                           common::blankIfEmpty(description).toString() + QStringLiteral("  Qty = ") + typed,
                       QStringLiteral("Inactive Item"), Buttons::Ok);
            continue;
        }
        const QuickQuantity q =
            quickQuantity(typed, target.config().pricingOption, settings.checkAvailableQuantity, which);
        // The item may have gone (or stopped being sold) since the grid was filled.
        const std::optional<db::Row> item = saleItems.wholeRow(number);
        if (!item) {
            ui.message(QStringLiteral("Item number: ") + QString::number(number) +
                           QStringLiteral(" not found."),
                       QStringLiteral("Quick Item Entry"), Buttons::Ok);
            continue;
        }
        // A bad quantity does not skip the item: "xy" brings this message, and the line is then
        // offered with quantity 0.
        if (!q.quantity)
            ui.message(QStringLiteral("Item: ") + description +
                           QStringLiteral("  - Invalid quantity set to zero"),
                       QStringLiteral("Invalid Entry"), Buttons::Ok);
        LineInputs inputs;
        inputs.dChar = q.dChar;
        inputs.dChar2 = q.dChar2;
        // passesExclusions has already told the reason when there is one, so nothing more is said
        // here.
        if (!passesExclusions(main, ui, settings, target, *item, inputs)) continue;
        // Counts only the lines the target really took, so the result can be lower than the number
        // of typed rows.
        if (target.addNewItem(*item, q.quantity.value_or(0), std::move(inputs)).added()) ++added;
        // Set once addNewItem has been called, whether or not it added a line; items skipped above
        // leave it alone.
        target.context().order.invoiceChanges = true;
    }
    return added;
}

bool mayLeaveQuickGrid(db::Database& work, Interaction& ui)
{
    // Nothing typed means nothing to lose, so no question is asked. Otherwise only a Yes gives
    // true.
    if (typedQuantityCount(work) == 0) return true;
    return ui.message(
               QStringLiteral("Quantities entered have not been updated. Are you sure that you want to "
                              "Cancel ?"),
               QStringLiteral("Quantities Entered"), Buttons::YesNo, Icon::None, Answer::No) == Answer::Yes;
}

} // namespace kx::orderimport
