// The record selection's lists and what its OK hands back in each mode.
#include "reports/quick_select.h"

#include "db/db.h"
#include "db/row_values.h"

#include <QDate>

namespace kx::reports
{

namespace
{
// The width is a minimum: 7 at width 3 gives "007", and 12345 stays whole. A null value reads as 0
// and shows as zeros.
QString zeroPadded(const QVariant& v, int width)
{
    return QStringLiteral("%1").arg(v.toLongLong(), width, 10, QLatin1Char('0'));
}

// A null or unreadable field gives 0, which counts as a real code here, not as the "all" entry.
long codeIn(const db::Row& r, const char* field)
{
    return static_cast<long>(r.value(QString::fromLatin1(field)).toLongLong());
}

// A chosen entry stands for its own code; the "all" entry for the whole range.
ItemRanges rangesOf(const QuickSelectChoice& c, bool vendor)
{
    // Codes from 0 up are real, so the tests are >= 0 and the "all" entry's -1 leaves the defaults
    // of ItemRanges in place. Category 5 sets both selCat1 and selCat2 to 5.
    ItemRanges r;
    if (c.category >= 0) r.selCat1 = r.selCat2 = c.category;
    if (c.priceClass >= 0) r.selClass1 = r.selClass2 = c.priceClass;
    // The purchase-order mode passes false, and a vendor chosen there does not reach its ranges.
    if (vendor && c.vendor >= 0) r.selVendor = c.vendor;
    return r;
}

// A pattern of blanks or a lone star is all items.
std::optional<QString> descriptionOf(const QuickSelectChoice& c)
{
    // The pattern is handed on without its outer blanks, but a star inside a longer pattern stays:
    // " choc* " gives "choc*".
    const QString t = c.description.trimmed();
    if (t.isEmpty() || t == QLatin1String("*")) return std::nullopt;
    return t;
}

// One matching format is enough. "3/7/2024" passes, while "02/30/2024" fails because there is no
// such day. The text is only tested; the caller keeps it as typed.
bool isDate(const QString& text)
{
    const QString t = text.trimmed();
    for (const char* f : {"M/d/yyyy", "MM/dd/yyyy", "M/d/yy", "yyyy-MM-dd"})
        if (QDate::fromString(t, QString::fromLatin1(f)).isValid()) return true;
    return false;
}
} // namespace

// The comparison is case-sensitive, so "orders" is not Orders. An unknown name ends up as
// InvMaint, without an error.
QuickSelectMode quickSelectMode(const QString& fromWhere)
{
    const struct {
        const char* name;
        QuickSelectMode mode;
    } modes[] = {{"Orders", QuickSelectMode::Orders}, {"OrderSummary", QuickSelectMode::OrderSummary},
                 {"authorized", QuickSelectMode::Authorized}, {"PO", QuickSelectMode::PO},
                 {"QEXPANDED", QuickSelectMode::QExpanded}, {"MSA", QuickSelectMode::MSA},
                 {"QMU", QuickSelectMode::QMU}};
    for (const auto& m : modes)
        if (fromWhere == QLatin1String(m.name)) return m.mode;
    return QuickSelectMode::InvMaint;
}

// Each list starts with its "all" entry under code -1, since 0 may be a real code; rangesOf and
// quickSelection depend on that sign. Categories and classes show the number first, as in "05 :
// Candy".
QuickSelectLists loadQuickSelectLists(db::Database& db)
{
    QuickSelectLists l;
    l.categories = {{QStringLiteral("All Sales Categories"), -1}};
    for (const db::Row& r :
         db.rows(QStringLiteral("SELECT Sales_Category, Category_Desc FROM Sales_Categories ORDER BY Sales_Category")))
        l.categories.push_back({zeroPadded(r.value(QStringLiteral("Sales_Category")), 2) + QStringLiteral(" : ") +
                                    rowValue::asText(r, "Category_Desc").trimmed(),
                                codeIn(r, "Sales_Category")});
    l.classes = {{QStringLiteral("All Price Classes"), -1}};
    for (const db::Row& r : db.rows(QStringLiteral("SELECT Price_Class, Class_Desc FROM Price_Classes ORDER BY Price_Class")))
        l.classes.push_back({zeroPadded(r.value(QStringLiteral("Price_Class")), 3) + QStringLiteral(" : ") +
                                 rowValue::asText(r, "Class_Desc").trimmed(),
                             codeIn(r, "Price_Class")});
    l.vendors = {{QStringLiteral("All Vendors"), -1}};
    // Vendors are sorted and shown by description with the number behind it, as in "Acme :
    // 000042"; the code is kept apart, so nothing has to be read back out of the text.
    for (const db::Row& r : db.rows(QStringLiteral("SELECT Primary_Vendor, V_Description FROM Vendor ORDER BY V_Description")))
        l.vendors.push_back({rowValue::asText(r, "V_Description").trimmed() + QStringLiteral(" : ") +
                                 zeroPadded(r.value(QStringLiteral("Primary_Vendor")), 6),
                             codeIn(r, "Primary_Vendor")});
    // Salesmen also show the name first, yet they are ordered by number.
    l.salesmen = {{QStringLiteral("All Salesmen"), -1}};
    for (const db::Row& r : db.rows(QStringLiteral("SELECT S_Number, S_Desc FROM Salesman ORDER BY S_Number")))
        l.salesmen.push_back({rowValue::asText(r, "S_Desc").trimmed() + QStringLiteral(" : ") +
                                  zeroPadded(r.value(QStringLiteral("S_Number")), 5),
                              codeIn(r, "S_Number")});
    return l;
}

std::optional<PriceClassFormulas> priceClassFormulas(db::Database& db, long priceClass)
{
    const auto row = db.first(QStringLiteral("SELECT Formula_Price, Formula_Price2, Formula_Price3, Formula_Price4, "
                                             "Formula_UnitPrice, Formula_Retail, Formula_Base, Formula_Net "
                                             "FROM Price_Classes WHERE Price_Class = :class"),
                              {{QStringLiteral(":class"), static_cast<qlonglong>(priceClass)}});
    if (!row) return std::nullopt;
    const auto text = [&](const char* f) { return rowValue::asText(*row, QString::fromLatin1(f)); };
    // The texts go in by position, so their order has to stay that of the struct's members.
    return PriceClassFormulas{text("Formula_Price"),     text("Formula_Price2"), text("Formula_Price3"),
                              text("Formula_Price4"),    text("Formula_UnitPrice"), text("Formula_Retail"),
                              text("Formula_Base"),      text("Formula_Net")};
}

// Each mode fills its own type of selection, and the caller finds the matching one in the result.
// The database is read in the InvMaint case alone, for the formulas of a chosen price class.
QuickSelection quickSelection(QuickSelectMode mode, const QuickSelectChoice& c, db::Database& db)
{
    switch (mode) {
    case QuickSelectMode::Orders: {
        OrdersSelection s;
        s.includeInactiveItems = c.includeInactive;
        // Without customer history these fields keep their defaults, and historySince is not
        // looked at.
        if (c.customerHistory) {
            s.historyFlag = c.onlyWithHistory;
            s.formChoose = 1;
            s.selectDate = QStringLiteral("ALL");
            // A text that is not a date is treated like "All History": selectDate stays "ALL" and
            // no error is raised.
            if (c.historySince != QLatin1String("All History") && isDate(c.historySince)) s.selectDate = c.historySince;
        }
        s.ranges = rangesOf(c, true);
        // Here "no pattern" is written as a star, whereas the item list modes pass an empty
        // optional.
        s.selDesc = descriptionOf(c).value_or(QStringLiteral("*"));
        return s;
    }
    case QuickSelectMode::OrderSummary: {
        OrderSummarySelection s;
        // Despite its name, the flag carries the choice between detail (true) and summary (false).
        s.selectionAccepted = !c.summary;
        s.tempFlag = c.nonInvoicedOnly;
        if (c.category >= 0) s.tempCat = c.category;
        if (c.priceClass >= 0) s.tempClass = c.priceClass;
        if (c.salesman >= 0) s.tempSman = c.salesman;
        return s;
    }
    case QuickSelectMode::PO: {
        PoSelection s;
        s.includeGroupVendors = c.includeGroupVendors;
        s.includeInactiveItems = c.includeInactivePO;
        s.ranges = rangesOf(c, false);
        s.sortOption = c.sortBy;
        s.vendorItemOption = c.itemSelect;
        return s;
    }
    case QuickSelectMode::QExpanded:
        // A description pattern is not passed on in this mode, even when one was typed.
        return ItemListSelection{rangesOf(c, true), std::nullopt};
    case QuickSelectMode::Authorized:
    case QuickSelectMode::MSA:
    case QuickSelectMode::QMU:
        return ItemListSelection{rangesOf(c, true), descriptionOf(c)};
    // Leaves the switch for the code below it, which serves this mode.
    case QuickSelectMode::InvMaint: break;
    }
    InvMaintSelection s{{rangesOf(c, true), descriptionOf(c)}, {}};
    // A chosen class without a row in Price_Classes gives empty formulas, the same as when no
    // class is chosen.
    if (c.priceClass >= 0) s.formulas = priceClassFormulas(db, c.priceClass).value_or(PriceClassFormulas{});
    return s;
}

} // namespace kx::reports
