/*
 * Feeds an editable grid of customers from the Customer table and writes edits back one cell at a
 * time. One static column table drives the SELECT list, the captions, the formats and the cell
 * checks, so a cell's column index is also the index of its value in the loaded row. An edit goes
 * through setData: checkQuickCell picks the value to store, saveCustomerChanges writes it, and the
 * row is then read again. Until load has run there are no rows to show.
 */
#include "customers/quick_customer_grid.h"

#include "customers/customer_record.h"
#include "platform/convert.h"
#include "platform/format.h"

namespace kx::customers
{

namespace
{
// The three formats must match the strings in the column table letter for letter. data, flags and
// setData choose their branch by comparing against them, and a mismatch would turn a checkbox
// column into plain text.
const QString kYesNo = QStringLiteral("Yes/No");
const QString kDate = QStringLiteral("mm/dd/yyyy");
const QString kCurrency = QStringLiteral("Currency");
const QString kInvalid = QStringLiteral("Invalid Entry");

// A tax code in the county or city table; 0 stands for no tax code and is always there.
bool taxCodeConfirm(db::Database& db, const QString& table, double code)
{
    if (code == 0) return true;
    // A fraction has to be turned away here, because the cast in the query would drop it: 12.5
    // would be looked up as 12 and could be found.
    if (code != static_cast<double>(static_cast<qlonglong>(code))) return false;
    // The table name is put into the SQL as text because a name cannot be bound; checkQuickCell
    // passes one of two fixed literals.
    return db
        .first(QStringLiteral("SELECT TaxCode FROM %1 WHERE TaxCode = :c").arg(table),
               {{QStringLiteral(":c"), static_cast<qlonglong>(code)}})
        .has_value();
}

// Pairs the message with the old value, so a refused entry still gives setData something to store.
CellCheck refused(const QVariant& old, const char* message)
{
    return {old, QString::fromLatin1(message)};
}
} // namespace

// Built on first use and kept for the whole run, so references to its elements stay valid; data
// and setData hold such references.
const std::vector<QuickColumn>& quickCustomerColumns()
{
    static const std::vector<QuickColumn> columns = [] {
        // The order is the grid's column order and the SELECT order at once. Number has to stay
        // first: numberAt, reread and setData take element 0 of a row as the customer number. A
        // caption that checkQuickCell tests must be changed in both places, or its check no longer
        // applies.
        const struct {
            const char *caption, *field, *format;
        } table[] = {{"Number", "C_Number", ""},
                     {"Name", "C_Name", ""},
                     {"c/o Name", "C_CoName", ""},
                     {"Address", "C_Address", ""},
                     {"City", "C_City", ""},
                     {"State", "C_State", ""},
                     {"Zip", "C_Zip", ""},
                     {"Salesman", "C_Salesman", ""},
                     {"Terms", "C_Terms", ""},
                     {"Due Days", "C_DaysTilDue", ""},
                     {"Phone", "C_Phone", ""},
                     {"Fax", "C_Fax", ""},
                     {"Finance CHG ", "C_Field05", "Yes/No"},
                     {"Sales Tax #", "C_SalesTaxNumber", ""},
                     {"Cigt License #", "C_CigtLicenseNumber", ""},
                     {"Other License #", "C_OtherLicenseNumber", ""},
                     {"FEIN / SSN", "C_FEIN", ""},
                     {"Statement Code", "C_StatementCode", ""},
                     {"Exp Sales Tax", "ExpDate_SalesTax", "mm/dd/yyyy"},
                     {"Exp Cigt Tax", "ExpDate_CigtTax", "mm/dd/yyyy"},
                     {"Route", "C_Truck", ""},
                     {"Stop", "C_Stop", ""},
                     {"Password / Alt Number", "C_Password", ""},
                     {"Sales Tax", "C_SalesTaxSelect", ""},
                     {"State Tax Code", "C_SalesTaxCode", ""},
                     {"County Tax Code", "C_Field01", ""},
                     {"City Tax Code", "C_Field02", ""},
                     {"Pricing Account", "C_PricingAccount", ""},
                     {"Delivery Charge", "Delivery_Charge", "Yes/No"},
                     {"Delivery Amount", "Delivery_Amount", "Currency"},
                     {"Service Charge", "Service_Charge", "Yes/No"},
                     {"Store ID", "C_StoreID", ""},
                     {"eInvoice", "C_Field03", ""}};
        std::vector<QuickColumn> out;
        for (const auto& c : table)
            out.push_back({QString::fromLatin1(c.caption), QString::fromLatin1(c.field),
                           QString::fromLatin1(c.format)});
        return out;
    }();
    return columns;
}

// Branches on the caption; whatever is not refused or shortened falls through to the last line,
// which returns the typed value with an empty message. Only the county and city codes need the
// database.
CellCheck checkQuickCell(db::Database& db, const QString& caption, const QVariant& typed, const QVariant& old)
{
    const QString text = typed.toString();
    // The limit is tested on the text as typed, and trimming happens only once it is exceeded.
    // With a limit of 40, a 38-character address followed by five spaces counts 43: the 38
    // characters are stored and the message still appears.
    auto lengthCheck = [&](int limit) -> CellCheck {
        if (text.size() <= limit) return {typed, {}};
        return {text.trimmed().left(limit),
                QStringLiteral("Length cannot exceed %1 characters.").arg(limit)};
    };
    if (caption == QLatin1String("State Tax Code")) {
        const auto n = value::toNumber(text);
        if (!n) return refused(old, "Non-numeric Entry.");
        if (*n < 0 || *n > 99) return refused(old, "Acceptable values: 0 to 99.");
    } else if (caption == QLatin1String("County Tax Code") || caption == QLatin1String("City Tax Code")) {
        // Only two captions reach this branch, so the first word is enough to pick both the table
        // and the message.
        const bool county = caption.startsWith(QLatin1String("County"));
        const auto n = value::toNumber(text);
        if (!n) return refused(old, "Non-numeric Entry.");
        if (!taxCodeConfirm(db, county ? QStringLiteral("TaxRates_County") : QStringLiteral("TaxRates_City"), *n))
            return refused(old, county ? "Undefined County Tax Code" : "Undefined City Tax Code");
    } else if (caption == QLatin1String("Name")) {
        return lengthCheck(50);
    } else if (caption == QLatin1String("c/o Name") || caption == QLatin1String("Address") ||
               caption == QLatin1String("City")) {
        return lengthCheck(40);
    } else if (caption == QLatin1String("Sales Tax")) {
        // Exact capitals: the order screen compares the letter as it is stored.
        if (text != QLatin1String("S") && text != QLatin1String("A") && text != QLatin1String("N"))
            return refused(old, "Acceptable values: S/A/N");
    }
    return {typed, {}};
}

QuickCustomerModel::QuickCustomerModel(db::Database& db, Interaction& ui, QObject* parent)
    : QAbstractTableModel(parent), m_db(db), m_ui(ui)
{
    // Joined once and shared by load and reread, so a reread row has its values in the same
    // positions as a loaded one.
    QStringList fields;
    for (const QuickColumn& c : quickCustomerColumns())
        fields << c.field;
    m_select = fields.join(QStringLiteral(", "));
}

// The filter brings its own trailing space because the SQL template puts ORDER BY directly after
// it; for all customers it is empty and the template's own space is enough.
void QuickCustomerModel::load(CustomerView view, const QString& sortFields)
{
    // An unset flag belongs to neither the active nor the inactive customers, as before.
    const QString filter = view == CustomerView::Active     ? QStringLiteral("WHERE C_Inactive = 0 ")
                           : view == CustomerView::Inactive ? QStringLiteral("WHERE C_Inactive <> 0 ")
                                                            : QString();
    // The sort fields come from the column table, never from what a user typed.
    const QString sql =
        QStringLiteral("SELECT %1 FROM Customer %2ORDER BY %3").arg(m_select, filter, sortFields);
    // The rows are gathered before the reset begins. Should the query throw, the grid keeps the
    // rows it had and no reset is left open.
    std::vector<QVariantList> rows;
    db::Statement s(m_db, sql);
    s.exec();
    while (s.next())
        rows.push_back(s.row().values());
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

// The row counts in the order of the last load; one outside the loaded rows makes the vector throw
// std::out_of_range.
long QuickCustomerModel::numberAt(int row) const
{
    return static_cast<long>(m_rows.at(row).at(0).toLongLong());
}

int QuickCustomerModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent asks for the children of a cell, and a table's cells have none.
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int QuickCustomerModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(quickCustomerColumns().size());
}

QVariant QuickCustomerModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid()) return {};
    const QuickColumn& c = quickCustomerColumns()[index.column()];
    const QVariant v = m_rows[index.row()][index.column()];
    // These columns answer only for the tick and its word. The edit role gets nothing, so setData
    // has an empty old value for them, which does no harm as none of their captions is checked.
    if (c.format == kYesNo) {
        // A value that yields no number counts as No; a nonzero one, be it 1 or -1, counts as Yes.
        const bool on = value::toNumber(v).value_or(0) != 0;
        if (role == Qt::CheckStateRole) return on ? Qt::Checked : Qt::Unchecked;
        if (role == Qt::DisplayRole) return on ? QStringLiteral("Yes") : QStringLiteral("No");
        return {};
    }
    if (role == Qt::DisplayRole) {
        if (v.isNull()) return QString();
        if (c.format == kDate) {
            // A stored text that cannot be read as a date is shown as it stands instead of as a
            // blank.
            const auto d = value::toDate(v);
            return d ? value::formatDate(*d, kDate) : v.toString();
        }
        if (!c.format.isEmpty()) return value::formatValue(v, c.format);
        return value::toText(v);
    }
    // The editor gets the value without the Currency format. This text is also the old value that
    // setData hands to the check.
    if (role == Qt::EditRole) {
        if (c.format == kDate) {
            const auto d = value::toDate(v);
            return d ? value::formatDate(*d, kDate) : value::toText(v);
        }
        return value::toText(v);
    }
    return {};
}

QVariant QuickCustomerModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole) return {};
    if (orientation == Qt::Vertical) return {};
    return quickCustomerColumns().at(section).caption;
}

Qt::ItemFlags QuickCustomerModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    if (index.column() == 0) return f; // the number
    // Checkbox columns are not marked editable, so they change through the check role and no text
    // editor opens on them.
    if (quickCustomerColumns()[index.column()].format == kYesNo) return f | Qt::ItemIsUserCheckable;
    return f | Qt::ItemIsEditable;
}

bool QuickCustomerModel::setData(const QModelIndex& index, const QVariant& typed, int role)
{
    // flags already keeps views from editing the number; this holds for direct callers too, since
    // the number is the key of the save.
    if (!index.isValid() || index.column() == 0) return false;
    const QuickColumn& c = quickCustomerColumns()[index.column()];
    QVariant edited;
    if (role == Qt::CheckStateRole && c.format == kYesNo)
        edited = typed.toInt() == Qt::Checked;
    else if (role == Qt::EditRole)
        edited = typed;
    else
        return false;

    QVariantList& row = m_rows[index.row()];
    const QVariant old = data(index, Qt::EditRole);
    const CellCheck check = checkQuickCell(m_db, c.caption, edited, old);
    if (!check.message.isEmpty()) m_ui.message(check.message, kInvalid, Buttons::Ok, Icon::None);
    QVariant toStore = check.value;
    // The currency column shows "$5.00"; what is typed back may carry the sign and separators.
    if (c.format == kCurrency) toStore = toStore.toString().remove(QLatin1Char('$')).remove(QLatin1Char(','));
    try {
        // The first row carries the customer number and the cell's value as last read, raw and not
        // as the edit role's text; the second carries the new value.
        saveCustomerChanges(m_db, db::Row{{QStringLiteral("C_Number"), row[0]}, {c.field, row[index.column()]}},
                            db::Row{{c.field, toStore}});
    } catch (const db::ChangedElsewhere& e) {
        // The row shows what is stored now, so the next entry starts from it.
        m_ui.message(
            e.told(QStringLiteral("this customer"), [&](const QString&) { return c.caption.trimmed(); }),
            db::ChangedElsewhere::title(), Buttons::Ok, Icon::None);
        // When the customer is gone there is nothing to read, and the grid keeps the last values
        // it had.
        if (!e.gone()) reread(index.row());
        emit dataChanged(this->index(index.row(), 0), this->index(index.row(), columnCount() - 1));
        return false;
    } catch (const Error& e) {
        // m_rows has not been touched at this point, so the cell goes on showing its earlier
        // value.
        m_ui.message(e.description(), QStringLiteral("Error: %1").arg(e.number()), Buttons::Ok, Icon::None);
        return false;
    }
    reread(index.row());
    // The whole row is announced because reread replaces all its values, not just the edited one.
    emit dataChanged(this->index(index.row(), 0), this->index(index.row(), columnCount() - 1));
    return true;
}

void QuickCustomerModel::reread(int row)
{
    const auto fresh =
        m_db.first(QStringLiteral("SELECT %1 FROM Customer WHERE C_Number = :n").arg(m_select),
                   {{QStringLiteral(":n"), m_rows[row][0]}});
    // If the customer is not found the old values stay, so data still has a full row to index.
    if (fresh) m_rows[row] = fresh->values();
}

} // namespace kx::customers
