/*
 * Turns the choices of the report window into what a report file needs: its name, a record
 * selection written as report formula text, one or two sort fields and a list of named formulas.
 * billReportPrint hands the choice to ordersPrint or billsPrint by mode, and both take the date
 * condition from rangeOn and the heading from rangeText. Report, sort and status arrive as
 * positions in the lists billReportLayout returns, so those lists and the branches here have to
 * keep the same order. Nothing is kept between calls, and the database is read only for category
 * names.
 */
#include "accounting/qb_bill_reports.h"

#include "accounting/qb_bills.h"
#include "common/text.h"
#include "platform/convert.h"
#include "platform/error.h"

namespace kx::accounting
{

namespace
{
// "yyyy,mm,dd" for the selection's Date(...).
QString selectionDate(const QString& text)
{
    // Both date boxes pass through here before rangeText shows them, so a heading never carries
    // text that is no date.
    const auto date = value::toDate(text);
    if (!date) throw Error(err::TypeMismatch, QStringLiteral("Type mismatch"));
    return date->toString(QStringLiteral("yyyy,MM,dd"));
}

// Both end days are included. March 1 to March 31, 2024 on a field F gives "F>= Date(2024,03,01)
// And F <= Date(2024,03,31)".
QString rangeOn(const QString& field, const BillReportChoice& choice)
{
    return field + QStringLiteral(">= Date(") + selectionDate(choice.startText) + QStringLiteral(") And ") +
           field + QStringLiteral(" <= Date(") + selectionDate(choice.endText) + QLatin1Char(')');
}

// The heading shows the dates as they were typed, without outer blanks, not in the form the
// selection uses.
QString rangeText(const BillReportChoice& choice)
{
    return QStringLiteral("Date Range: ") + common::trimBlanks(choice.startText) + QStringLiteral(" thru ") +
           common::trimBlanks(choice.endText);
}

QStringList emptySlots()
{
    // The list must hold all its entries before a slot is assigned, since indexing a QStringList
    // does not make it longer.
    QStringList list;
    for (int i = 0; i < kBillReportSlots; ++i)
        list << QString();
    return list;
}

BillReportPrint ordersPrint(const BillReportChoice& choice)
{
    BillReportPrint print;
    print.file = QStringLiteral("receiving_history_POQB.rpt");
    print.selection = rangeOn(QStringLiteral("{po_header_updated.posting_Date}"), choice);
    // A qb_reference of 0 marks an order without a posted bill: posting writes the reference and
    // the reset puts 0 back. Status 0 adds no condition, so both kinds print.
    if (choice.status == 1)
        print.selection += QStringLiteral(" and {po_header_updated.qb_reference} <> 0");
    else if (choice.status == 2)
        print.selection += QStringLiteral(" and {po_header_updated.qb_reference} = 0");
    const QString po = QStringLiteral("+{po_header_updated.po_number}");
    // Vendor order is the fallback for position 0 and for a position not in the list. Orders of
    // one date or one vendor follow by PO number; sorting by PO number needs no second field, so
    // sort1 stays empty.
    if (choice.sort == 1) {
        print.sort0 = QStringLiteral("+{po_header_updated.posting_Date}");
        print.sort1 = po;
    } else if (choice.sort == 2) {
        print.sort0 = po;
    } else {
        print.sort0 = QStringLiteral("+{vendor.v_Description}");
        print.sort1 = po;
    }
    print.formulas = emptySlots();
    print.formulas[0] = QStringLiteral("selectionText='") + rangeText(choice) + QLatin1Char('\'');
    return print;
}

BillReportPrint billsPrint(db::Database& main, const BillReportChoice& choice)
{
    BillReportPrint print;
    print.formulas = emptySlots();
    // Category 0 ("All Categories") and a number outside 1 to 12 both mean no single category. The
    // flag narrows the selection of all three bill reports further down, not only that of the
    // category totals.
    const bool oneCategory = choice.category >= 1 && choice.category <= kBillCategories;
    if (choice.report == 1) {
        print.file = QStringLiteral("QB_Bills.rpt");
    } else if (choice.report == 2) {
        print.file = QStringLiteral("QB_Bills_Compare.rpt");
        for (const db::Row& r : main.rows(QStringLiteral("SELECT Sales_Category, Category_Desc FROM "
                                                         "Sales_Categories ORDER BY Sales_Category"))) {
            const int c = value::toLong(r.value(QStringLiteral("Sales_Category")), 0);
            // The category number is used as the slot index, and slots 0, 13 and 14 belong to
            // other formulas, so other numbers are passed over. Category 3 named PRODUCE puts
            // Cat03='PRODUCE' into slot 3; a number without a row leaves its slot empty.
            if (c < 1 || c > kBillCategories) continue;
            print.formulas[c] = categoryField("Cat", c) + QStringLiteral("='") +
                                common::sqlQuote(r.value(QStringLiteral("Category_Desc"))) +
                                QLatin1Char('\'');
        }
    } else if (oneCategory) {
        print.file = QStringLiteral("QB_Bills_Cat.rpt");
        // The category number goes in bare, as a number, while its description is quoted text and
        // therefore passes through sqlQuote.
        print.formulas[13] = QStringLiteral("selectCat=") + QString::number(choice.category);
        print.formulas[14] =
            QStringLiteral("selectCatDesc='") + common::sqlQuote(choice.categoryEntry) + QLatin1Char('\'');
    } else {
        print.file = QStringLiteral("QB_Bills_CatAll.rpt");
    }
    print.selection = rangeOn(QStringLiteral("{qb_invoices.QB_InvoiceDate}"), choice);
    // Conditions and heading words are both indexed by the status option, so the two arrays must
    // stay in the order Pending, Posted, All. All adds no condition.
    static const char* const statusConditions[] = {" and Not {qb_invoices.QB_Posted}",
                                                   " and {qb_invoices.QB_Posted}", ""};
    static const char* const statusWords[] = {" PENDING ", " POSTED ", " ALL "};
    // A status outside 0 to 2 counts as All, which also keeps the index within both arrays.
    const int status = choice.status >= 0 && choice.status <= 2 ? choice.status : 2;
    print.selection += QString::fromLatin1(statusConditions[status]);
    QString categoryTag;
    if (oneCategory) {
        // Keeps the bills with an amount in the chosen category. Category 7 adds the condition
        // {qb_invoices.Purchases07} <> 0 and puts " Cat=07" at the end of the heading.
        print.selection +=
            QStringLiteral(" and {qb_invoices.") + purchasesField(choice.category) + QStringLiteral("} <> 0");
        categoryTag = QStringLiteral(" Cat=") + common::zeroPadLeft(choice.category, 2);
    }
    QString sortTag;
    const QString po = QStringLiteral("+{qb_invoices.po_number}");
    // Each case sets the sort fields together with the words that name them in the heading; change
    // them together. PO order also serves a position beyond the list and leaves sort1 empty.
    switch (choice.sort) {
    case 0:
        print.sort0 = QStringLiteral("+{qb_invoices.QB_VendorName}");
        print.sort1 = QStringLiteral("+{qb_invoices.QB_InvoiceDate}");
        sortTag = QStringLiteral(" (Vendor Sort) ");
        break;
    case 1:
        print.sort0 = QStringLiteral("+{qb_invoices.QB_InvoiceDate}");
        print.sort1 = po;
        sortTag = QStringLiteral(" (Invoice Date Sort) ");
        break;
    case 2:
        print.sort0 = QStringLiteral("+{qb_invoices.Posting_Date}");
        print.sort1 = po;
        sortTag = QStringLiteral(" (QB Post Date Sort) ");
        break;
    default:
        print.sort0 = po;
        sortTag = QStringLiteral(" (PO Sort) ");
        break;
    }
    // Slot 0 is the heading line. Pending bills by vendor for category 7 read "Date Range:
    // 3/1/2024 thru 3/31/2024  PENDING  (Vendor Sort)  Cat=07"; the doubled blanks come from the
    // padding of the pieces.
    print.formulas[0] = QStringLiteral("selectionText='") + rangeText(choice) + QLatin1Char(' ') +
                        QString::fromLatin1(statusWords[status]) + sortTag + categoryTag + QLatin1Char('\'');
    return print;
}
} // namespace

BillReportMode billReportMode(const QString& fromWhere)
{
    return fromWhere == QLatin1String("PO") ? BillReportMode::PurchaseOrders : BillReportMode::Bills;
}

// The same position can mean different things in the two modes: sort 2 is the PO number for
// purchase orders but the QB posting date for bills, and status 1 is "QB Bills Only" in one and
// "Posted" in the other. A new entry in the middle of a list shifts the numbers ordersPrint or
// billsPrint tests.
BillReportLayout billReportLayout(BillReportMode mode)
{
    const QString none = QStringLiteral("Select A Report");
    if (mode == BillReportMode::PurchaseOrders)
        return {QStringLiteral("Updated PO - QB Bills"),
                QStringLiteral("PO Posting Date"),
                {none, QStringLiteral("Updated PO: QB Bills")},
                {QStringLiteral("Sort by Vendor"), QStringLiteral("Sort by PO Posting Date"),
                 QStringLiteral("Sort by PO Number")},
                {QStringLiteral("Show All"), QStringLiteral("QB Bills Only"), QStringLiteral("QB No Bills")}};
    return {QStringLiteral("QB Bills"),
            QStringLiteral("QB Invoice Date"),
            {none, QStringLiteral("QB Bills - Listing"), QStringLiteral("QB Bills - PO Compare"),
             QStringLiteral("QB Bills - Category Totals")},
            {QStringLiteral("Sort by Vendor"), QStringLiteral("Sort by Invoice Date"),
             QStringLiteral("Sort by QB Posting Date"), QStringLiteral("Sort by PO Number")},
            {QStringLiteral("Pending"), QStringLiteral("Posted"), QStringLiteral("All")}};
}

std::vector<std::pair<int, QString>> billReportCategories(db::Database& main)
{
    std::vector<std::pair<int, QString>> entries{{0, QStringLiteral("All Categories")}};
    for (const db::Row& r :
         main.rows(QStringLiteral("SELECT Sales_Category, Category_Desc FROM Sales_Categories "
                                  "ORDER BY Sales_Category"))) {
        // The number travels beside the text, so a gap in the category numbers does not matter: a
        // choice is known by its number and not by its place in the list.
        const QVariant category = r.value(QStringLiteral("Sales_Category"));
        entries.emplace_back(value::toLong(category, 0),
                             common::zeroPadLeft(category, 2) + QStringLiteral(": ") +
                                 value::toText(r.value(QStringLiteral("Category_Desc"))));
    }
    return entries;
}

QString billReportSelectTitle(BillReportMode mode)
{
    return mode == BillReportMode::PurchaseOrders ? QStringLiteral("PO/QB Report Select")
                                                  : QStringLiteral("QB Bills Report Select");
}

std::optional<BillReportPrint> billReportPrint(db::Database& main, BillReportMode mode,
                                               const BillReportChoice& choice)
{
    // Position 0 is the "Select A Report" entry. Returning here comes before the dates are read,
    // so a bad date raises no error while no report is chosen.
    if (choice.report <= 0) return std::nullopt;
    return mode == BillReportMode::PurchaseOrders ? ordersPrint(choice) : billsPrint(main, choice);
}

} // namespace kx::accounting
