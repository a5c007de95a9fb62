/*
 * Prints one order's invoice as fixed-width text, building the whole document in memory before
 * handing it to the output function. printCustomInvoice drives the print: it resets the state,
 * applies the layout, reads the records, prints the first header, then calls the detail, balance
 * and footer parts that have been set. Those parts share the state, the sources and the carry
 * through the printer. Paging rests on lineNumber, which is counted separately from the lines
 * printed, so code that prints lines must also keep the count. A full page goes through
 * printCustomContinue and then printCustomHeader, in that order.
 */
#include "textinvoice/text_invoice.h"

#include "common/text.h"
#include "orders/order_balance.h"
#include "orders/order_context.h"
#include "orders/order_screen_config.h"
#include "platform/error.h"
#include "platform/format.h"
#include "platform/interaction.h"
#include "platform/print/print.h"
#include "db/row_values.h"
#include "session/session.h"

namespace kx::textinvoice
{

namespace
{

// The widest line of the layouts (layout 14) fits across the sheet.
constexpr int kTextInvoiceColumns = 137;

QString blanks(int n)
{
    return QString(n, QLatin1Char(' '));
}

QString textOf(const QVariant& v)
{
    return v.isNull() ? QString() : value::toText(v);
}

QString field(const db::Row& row, const char* name)
{
    return textOf(row.value(QString::fromLatin1(name)));
}

// A null or invalid date gives empty text and not blanks of the mask's width, so whatever follows
// it on the line moves left.
QString dateText(const QVariant& v, const QString& mask)
{
    if (v.isNull()) return {};
    const auto date = value::toDate(v);
    return date && date->isValid() ? value::formatDate(*date, mask) : QString();
}

// "City, ST Zip" in 30 characters.
QString cityLine(const QString& city, const QString& state, const QString& zip)
{
    // Only the city is trimmed. "Albany", "NY" and "12207" make "Albany, NY 12207", 16 characters,
    // padded with 14 blanks; a longer line loses its end, so the zip goes first.
    const QString line = common::trimBlanks(city) + QStringLiteral(", ") + state + QLatin1Char(' ') + zip;
    return common::padRight(line.left(30), 30);
}

QString reprintMark()
{
    return QStringLiteral("           *** REPRINT ***");
}

// Turns a missing row into an error that ends the print, for records the invoice cannot do
// without. The row is moved out of the by-value argument.
db::Row needRow(std::optional<db::Row> row, const QString& what)
{
    if (!row) throw Error(err::NoCurrentRecord, QStringLiteral("No current record: ") + what);
    return std::move(*row);
}

} // namespace

// openSources accepts an order whose invoice has no row; the failure comes here, when the first
// field is asked for.
QVariant TextInvoiceSources::invoice(const QString& field) const
{
    if (!rIvce) throw Error(err::NoCurrentRecord, QStringLiteral("No current record: Invoices"));
    return rIvce->value(field);
}

// The session, config, order and carry are held by reference and must outlive the printer. The
// default output captures this printer, so a copy would still send through the one it was copied
// from.
TextInvoicePrinter::TextInvoicePrinter(Session& session, const orders::OrderScreenConfig& config,
                                       const orders::OrderContext& order, TextInvoiceCarry& carry)
    : invoiceWebAddress(session.settings.invoiceWebAddress),
      invoicePhoneText(session.settings.invoicePhoneText), m_session(session), m_config(config),
      m_order(order), m_carry(carry)
{
    output = [this](const print::TextDocument& doc, const QString& device) {
        print::printPages(m_session.printers(), doc, device, 1, m_session.settings.dataFolder);
    };
}

void TextInvoicePrinter::printLine(const QString& text)
{
    m_doc.printLine(text);
}

void TextInvoicePrinter::printCustomInvoice(int& layout)
{
    const Settings& s = m_session.settings;
    TextInvoiceState& st = m_state;
    // A fresh state keeps the page number, category group and totals of an earlier print out of
    // this one. What has to survive between prints belongs in m_carry.
    st = TextInvoiceState{};
    // customInvoiceCopies is option 5059, the left margin of these layouts.
    st.MY_MARGIN = invoiceMargin(s.customInvoiceCopies);
    m_doc = print::TextDocument(QStringLiteral("Invoice ") + QString::number(m_order.order.currentOrder));
    m_doc.fitColumns(kTextInvoiceColumns);

    // The workstation's invoice printer by its position; a position the list does not have keeps the
    // current printer.
    const QStringList devices = m_session.printers().deviceNames();
    m_device = s.invoicePrinterIndex >= 0 && s.invoicePrinterIndex < devices.size()
                   ? devices.at(s.invoicePrinterIndex)
                   : QString();

    db::Database& db = m_session.mainDb();
    // Cleared here as well as at the end, because a print that ended in an error never reached the
    // release below.
    m_sources = TextInvoiceSources{};
    m_sources.rDist =
        needRow(db.first(QStringLiteral("SELECT * FROM Distributor")), QStringLiteral("Distributor"));
    m_sources.rHead =
        needRow(db.first(QStringLiteral("SELECT * FROM Order_Header WHERE Order_Number = :order"),
                         {{QStringLiteral(":order"), m_order.order.currentOrder}}),
                QStringLiteral("Order_Header"));
    // The layout comes before openSources, whose detail query depends on the layout's source.
    // Distributor and Order_Header are already read by then, and the invoice lookup needs the
    // latter.
    applyLayout(layout);
    // The caller's variable is overwritten with the base layout, so a caller that still needs the
    // number it asked for must keep its own copy.
    layout = st.layout.base;
    openSources();

    st.pageNumber = 0;
    const receivables::ReceivableBalance balance =
        receivableBalance ? receivableBalance() : orders::orderReceivableBalance(db, m_order, today);
    st.myTotalBalance = balance.myTotalBalance;
    st.myTotalBalancePastDue = balance.myTotalBalancePastDue;
    const int base = st.layout.base;
    printCustomHeader(base);
    // Set before the detail part runs, since needLines and printCustomContinue measure the page
    // against it. A layout without a value leaves the carried one in force.
    if (st.layout.DETAIL_LINES) m_carry.DETAIL_LINES = *st.layout.DETAIL_LINES;
    if (st.layout.pageBuffer) st.pageBuffer.fill(QString());

    if (parts.detail) parts.detail(*this, base);
    // In a two-column layout the detail part's text may still sit in the buffer; it is printed
    // here so that the balance and footer come below it.
    if (st.layout.pageBuffer) printCustomPage();
    if (parts.balance) parts.balance(*this, base);
    if (st.layout.categoryTotal) categoryTotalLine();
    if (st.invoice_xtras3 == 7 && st.lineNumber > m_carry.DETAIL_LINES - 10) {
        printCustomContinue(base);
        printCustomHeader(base);
    }
    if (parts.footer) parts.footer(*this, base);

    output(m_doc, m_device);
    // From here sources() is empty, so categoryTotalText and anything else that reads the invoice
    // row works only during a print.
    m_sources = TextInvoiceSources{};
    storeCopy();
}

// Looks up the layout and spreads its options over the state. The carry is touched only where the
// layout asks for it, so running totals and custom lines otherwise pass from one print to the
// next.
void TextInvoicePrinter::applyLayout(int layout)
{
    TextInvoiceState& st = m_state;
    st.layout = textInvoiceLayout(layout);
    st.invoice_xtras = st.layout.invoice_xtras;
    st.invoice_xtras2 = st.layout.invoice_xtras2;
    st.invoice_xtras3 = st.layout.invoice_xtras3;
    // Flags 19 to 27 map to elements 0 to 8, so flag 22 sets element 3, which layoutFlag(22) reads
    // back. Other flags set nothing.
    if (st.layout.flag >= 19 && st.layout.flag <= 27) st.layoutVersion[st.layout.flag - 19] = true;
    st.printBalanceOnInvoice = m_session.settings.printBalanceOnInvoice || st.layout.balanceOn;
    if (st.layout.zeroRunningTotals)
        m_carry.Telxon_TotalRetail = m_carry.Telxon_TotalPrice = m_carry.Telxon_TotalRefPrice = 0;
    if (st.layout.customLines)
        if (const auto lines = readCustomInvoiceLines(m_session.settings.dataFolder))
            m_carry.customInvoiceLines = *lines;
}

// Reads the remaining records once for the whole print. The invoice is found through the
// Invoice_Number of rHead, so rHead must be loaded first; a missing invoice or bill-to record is
// left empty and is no error here.
void TextInvoicePrinter::openSources()
{
    db::Database& db = m_session.mainDb();
    m_sources.rDet = db.rows(detailSourceSql(m_state.layout.source, m_order.order.overrideInvoiceSort),
                             {{QStringLiteral(":order"), m_order.order.currentOrder}});
    m_sources.rIvce =
        db.first(QStringLiteral("SELECT * FROM Invoices WHERE Invoice_Number = :invoice"),
                 {{QStringLiteral(":invoice"), m_sources.rHead.value(QStringLiteral("Invoice_Number"))}});
    m_sources.rCigTotals = db.rows(QStringLiteral("SELECT * FROM CigTotals ORDER BY Cig_Number"));
    m_sources.rstCustBillTo = customers::loadBillTo(db, m_order.order.currentCustomer);
}

bool TextInvoicePrinter::needLines(int n)
{
    if (m_state.lineNumber + n < m_carry.DETAIL_LINES) return false;
    printCustomContinue(m_state.layout.base);
    printCustomHeader(m_state.layout.base);
    return true;
}

void TextInvoicePrinter::categoryTotalLine()
{
    TextInvoiceState& st = m_state;
    // Nothing to total when no category group was printed; a category without a sales field fails.
    if (st.prevCat == -1) return;
    // The text is built before the page check, so a category out of range or a missing invoice row
    // throws before a page is continued.
    const QString total = categoryTotalText(st.prevCat);
    if (!needLines(3)) st.lineNumber += 3;
    printLine(QStringLiteral(" "));
    printLine(total);
    printLine(QStringLiteral(" "));
}

QString TextInvoicePrinter::categoryTotalText(int category) const
{
    if (category < 0 || category > 12)
        throw Error(err::SubscriptOutOfRange, QStringLiteral("Subscript out of range"));
    // The number is padded to two digits to form the field name: category 3 reads Sales03 and
    // category 12 reads Sales12.
    const QVariant sales =
        m_sources.invoice(QStringLiteral("Sales%1").arg(category, 2, 10, QLatin1Char('0')));
    return QStringLiteral("                 Category Total: ") + m_config.categoryDescriptions[category] +
           blanks(4) + value::formatNumber(rowValue::number(sales), QStringLiteral("$.00"));
}

// Runs after the document has gone to the output, so the prompt appears once the store copy has
// been sent. It concerns house charges under the POS pricing option, matched in any letter case,
// and is skipped for layout 23 or when POS_HouseChargeReceipt2 is set.
void TextInvoicePrinter::storeCopy()
{
    const auto& totals = m_order.totals;
    if (m_config.pricingOption.toUpper() == QLatin1String("POS") && totals.POS_HouseCharge &&
        !totals.POS_HouseChargeReceipt2 && !m_state.layoutFlag(23))
        m_session.interaction().message(QStringLiteral("Please tear Store Copy ... press Enter to continue"),
                                        QStringLiteral("STORE COPY"), Buttons::Ok);
}

// Pads the customer texts to fixed widths so that the headers can line up columns by adding
// blanks. It runs before each header and throws when the order has no customer; header4 and
// header5 rely on that when they dereference the customer without a check of their own.
void TextInvoicePrinter::prepareHeaderValues()
{
    TextInvoiceState& st = m_state;
    const db::Row customer = needRow(m_order.customer(), QStringLiteral("Customer"));
    const int layout = st.layout.layout;
    HeaderValues& h = st.header;
    h.custNameText = common::padRight(customer.value(QStringLiteral("C_Name")), 30);
    st.headerCoName = common::padRight(customer.value(QStringLiteral("C_CoName")), 30);
    st.headerAddress = common::padRight(customer.value(QStringLiteral("C_Address")), 30);
    st.headerCityLine =
        cityLine(field(customer, "C_City"), field(customer, "C_State"), field(customer, "C_Zip"));
    // A bill-to record with a blank name borrows the customer's name but keeps its own company,
    // address and city, even when they are blank. Without a record, all four lines come from the
    // customer.
    if (const auto& bill = m_sources.rstCustBillTo) {
        h.billNameText =
            common::trimBlanks(bill->name).isEmpty() ? h.custNameText : common::padRight(bill->name, 30);
        h.billCoNameText = common::padRight(bill->coName, 30);
        h.billAddressText = common::padRight(bill->address, 30);
        h.billCityText = cityLine(bill->city, bill->state, bill->zip);
    } else {
        h.billNameText = h.custNameText;
        h.billCoNameText = st.headerCoName;
        h.billAddressText = st.headerAddress;
        h.billCityText = st.headerCityLine;
    }
    h.cigLicenseText = common::padRight(customer.value(QStringLiteral("C_CigtLicenseNumber")), 20);
    h.salesTaxText = common::padRight(customer.value(QStringLiteral("C_SalesTaxNumber")), 20);
    h.otherLicenseText = common::padRight(customer.value(QStringLiteral("C_OtherLicenseNumber")), 20);
    const QVariant phone = customer.value(QStringLiteral("C_Phone"));
    // Outside layout 16 the field is meant to be 20 wide either way: the 7 characters of "Phone: "
    // plus 13 for the number, or 20 blanks, so the columns after it stay put.
    if (layout == 16)
        h.phoneText = common::padRight(phone, 15);
    else if (!common::trimBlanks(textOf(phone)).isEmpty())
        h.phoneText = QStringLiteral("Phone: ") + common::padRight(phone, 13);
    else
        h.phoneText = blanks(20);
    h.extraIndent = layout == 12 ? blanks(12) : QString();
    h.ruleSegment = QString(20, st.invoice_xtras == 9 ? QLatin1Char('=') : QLatin1Char('-'));
}

// Starts a page: moves to a fresh sheet when the current one has print on it, counts the page,
// rebuilds the header values and prints the block of the base layout.
void TextInvoicePrinter::printCustomHeader(int baseLayout)
{
    TextInvoiceState& st = m_state;
    // Base layout 5's continued mark asks for no new sheet: the next page's header starts one.
    if (st.pageNumber > 0 && !m_doc.sheetEmpty()) m_doc.newPage();
    // These totals run over the whole invoice, so they are zeroed on the first page only; a
    // continued page must not lose them.
    if (st.pageNumber == 0) {
        st.POS_TotalSavings = 0;
        st.POS_TotalSavingsRef = 0;
        st.NYS_PrepaidInvoiceTotal = Currency();
    }
    ++st.pageNumber;
    // The header methods in the switch print without counting, so the count stays at 1 unless the
    // layout gives its own headerLines below. Adding a line to a header therefore means checking
    // that figure too.
    st.lineNumber = 1;
    prepareHeaderValues();

    switch (baseLayout) {
    case 4:
        header4();
        break;
    case 6:
        header6();
        break;
    case 5:
        header5();
        break;
    case 7:
        header7();
        break;
    case 11:
        header11();
        break;
    default:
        if (parts.standardHeader) parts.standardHeader(*this, baseLayout);
        break;
    }
    if (st.layout.headerLines) st.lineNumber = *st.layout.headerLines;
}

// Prints a narrow header, most lines cut or padded to 40 characters. Blank distributor and
// customer lines are dropped, so its height varies with the data.
void TextInvoicePrinter::header4()
{
    const TextInvoiceState& st = m_state;
    const HeaderValues& h = st.header;
    const db::Row& dist = m_sources.rDist;
    const db::Row customer = *m_order.customer();
    const bool full = st.invoice_xtras == 1; // layouts 9 and 22
    const bool layout22 = st.layoutFlag(22);
    const auto padded40 = [](const QString& text) { return common::padRight(text, 40); };
    // In the full form a reprint is marked twice, below the distributor lines and again at the end
    // of the customer block.
    const auto reprint = [&] {
        if (!full || !reprintOnly) return;
        printLine(QStringLiteral(" "));
        printLine(reprintMark());
    };

    printLine(QStringLiteral(" "));
    printLine(padded40(field(dist, "Header_Line01").left(40)));
    printLine(padded40(field(dist, "Header_Line02").left(40)));
    if (full) {
        for (int i = 3; i <= 7; ++i) {
            const QString t =
                common::trimBlanks(textOf(dist.value(QStringLiteral("Header_Line0%1").arg(i)))).left(40);
            if (!t.isEmpty()) printLine(padded40(t));
        }
    }
    reprint();
    printLine();
    const QString invoiceLine =
        dateText(m_sources.invoice(QStringLiteral("Invoice_Date")), QStringLiteral("mm-dd-yyyy")) +
        QStringLiteral(" : ") + textOf(m_sources.invoice(QStringLiteral("Invoice_Number"))) +
        QStringLiteral(" Order: ") + QString::number(m_order.order.currentOrder);
    if (layout22) {
        // The clock is read once so that the printed date and time belong to the same moment, even
        // around midnight.
        const QDateTime now = clock();
        printLine(QStringLiteral("Invoice: ") + invoiceLine);
        printLine(QStringLiteral("Date Printed: ") +
                  value::formatDate(now.date(), QStringLiteral("mm-dd-yyyy")) + blanks(3) +
                  value::formatTime(now.time(), QStringLiteral("hh:mm:ss AMPM")));
    } else {
        printLine(invoiceLine);
    }
    printLine();
    if (layout22) printLine(padded40(QStringLiteral(" Customer: ") + field(customer, "C_Password")));
    if (full) {
        printLine(padded40(QStringLiteral(" Acct #: ") + field(customer, "C_Number")));
        printLine(h.custNameText);
        for (const QString* line : {&st.headerCoName, &st.headerAddress, &st.headerCityLine})
            if (!common::trimBlanks(*line).isEmpty()) printLine(*line);
        printLine(QStringLiteral(" "));
        if (layout22) {
            printLine(padded40(QStringLiteral(" Cashier: ") + m_session.settings.signedOnUserName));
        } else {
            printLine(padded40(QStringLiteral(" Resale #: ") + h.salesTaxText));
            printLine(padded40(QStringLiteral(" A.B.C. #: ") + h.cigLicenseText));
            printLine(padded40(QStringLiteral(" Liquor #: ") + h.otherLicenseText));
            printLine(padded40(QStringLiteral(" Salesman: ") +
                               common::trimBlanks(field(m_sources.rHead, "S_Name"))));
        }
        reprint();
    }
    printLine();
}

// Always prints ten lines, blank ones included, so the detail starts at the same height on each
// page. The page mark follows 7 + 30 + 57 = 94 characters, which holds only while the city line is
// exactly 30 wide.
void TextInvoicePrinter::header6()
{
    const TextInvoiceState& st = m_state;
    printLine(blanks(83) +
              dateText(m_sources.invoice(QStringLiteral("Invoice_Date")), QStringLiteral("mm-dd-yy")) +
              identifierField(m_sources.invoice(QStringLiteral("Invoice_Number")), 6));
    for (int i = 0; i < 3; ++i)
        printLine(QStringLiteral(" "));
    printLine(blanks(7) + st.header.custNameText);
    printLine(blanks(7) + st.headerCoName);
    printLine(blanks(7) + st.headerAddress);
    printLine(blanks(7) + st.headerCityLine + blanks(57) + QStringLiteral("PAGE ") +
              QString::number(st.pageNumber));
    for (int i = 0; i < 2; ++i)
        printLine(QStringLiteral(" "));
}

// Prints 21 lines on every page. Fields are placed by counted blanks, so changing one width moves
// everything to its right.
void TextInvoicePrinter::header5()
{
    const TextInvoiceState& st = m_state;
    const db::Row& head = m_sources.rHead;
    const db::Row customer = *m_order.customer();
    const auto blankLines = [this](int n) {
        for (int i = 0; i < n; ++i)
            printLine(QStringLiteral(" "));
    };
    blankLines(5);
    printLine(blanks(85) + identifierField(m_sources.invoice(QStringLiteral("Invoice_Number")), 6) +
              blanks(2) +
              dateText(m_sources.invoice(QStringLiteral("Invoice_Date")), QStringLiteral("mm-dd-yy")) +
              blanks(4) + QString::number(st.pageNumber));
    blankLines(4);
    printLine(blanks(10) + st.header.custNameText);
    printLine(blanks(10) + st.headerCoName);
    printLine(blanks(10) + st.headerAddress);
    printLine(blanks(10) + st.headerCityLine);
    const QString message = field(m_sources.rDist, "Header_Message");
    // One line is printed whether or not there is a message, which keeps the lines below at their
    // height. The message is cut to 60, ending at column 110 at most.
    if (common::trimBlanks(message).isEmpty())
        printLine(QStringLiteral(" "));
    else
        printLine(blanks(50) + message.left(60));
    blankLines(3);
    // The order number is not padded, so each extra digit moves the rest of this line one column
    // right. Truck and stop are cut to 3 and 4 characters.
    printLine(QStringLiteral(" O# ") + QString::number(m_order.order.currentOrder) + blanks(4) +
              leftJustified(field(head, "C_Truck").left(3), 3) + blanks(2) +
              leftJustified(field(head, "C_Stop").left(4), 4) + blanks(4) +
              leftJustified(customer.value(QStringLiteral("C_Terms")), 12) + blanks(8) +
              leftJustified(customer.value(QStringLiteral("C_Phone")), 12) + blanks(6) +
              leftJustified(head.value(QStringLiteral("S_Name")), 20) + blanks(18) +
              identifierField(head.value(QStringLiteral("C_Number")), 6));
    blankLines(2);
}

void TextInvoicePrinter::header7()
{
    const TextInvoiceState& st = m_state;
    const HeaderValues& h = st.header;
    printLine(QStringLiteral(" "));
    // The blanks add up to 27 + 8 + 22 + 18 = 75, which puts the license number directly above the
    // sales tax number on the next line.
    printLine(blanks(27) + QStringLiteral("Sold to:") + blanks(22) + blanks(18) + h.cigLicenseText);
    printLine(blanks(75) + h.salesTaxText);
    printLine(blanks(27) + h.custNameText);
    printLine(blanks(27) + st.headerCoName + QStringLiteral(" Invoice Number: ") +
              identifierField(m_sources.invoice(QStringLiteral("Invoice_Number")), 6));
    printLine(blanks(27) + st.headerAddress + QStringLiteral(" Invoice Date:   ") +
              dateText(m_sources.invoice(QStringLiteral("Invoice_Date")), QStringLiteral("mm-dd-yy")));
    printLine(blanks(27) + st.headerCityLine + QStringLiteral(" Page Number:    ") +
              QString::number(st.pageNumber));
    for (int i = 0; i < 3; ++i)
        printLine(QStringLiteral(" "));
}

// Prints 13 lines on every page: two down to the invoice number, two blank, four for the customer
// and five blank.
void TextInvoicePrinter::header11()
{
    const TextInvoiceState& st = m_state;
    printLine(QStringLiteral(" "));
    printLine(blanks(67) + identifierField(m_sources.invoice(QStringLiteral("Invoice_Number")), 6) +
              blanks(3) +
              dateText(m_sources.invoice(QStringLiteral("Invoice_Date")), QStringLiteral("mm-dd-yy")) +
              blanks(3) + QString::number(st.pageNumber));
    for (int i = 0; i < 2; ++i)
        printLine(QStringLiteral(" "));
    printLine(blanks(7) + st.header.custNameText + blanks(7));
    printLine(blanks(7) + st.headerCoName + blanks(7));
    printLine(blanks(7) + st.headerAddress);
    printLine(blanks(7) + st.headerCityLine);
    for (int i = 0; i < 5; ++i)
        printLine(QStringLiteral(" "));
}

// Does not reset lineNumber or print the next header. A caller must follow it with
// printCustomHeader, as needLines does, or the count stays at the bottom of the old page.
void TextInvoicePrinter::printCustomContinue(int baseLayout)
{
    TextInvoiceState& st = m_state;
    const auto blankLines = [this](int n) {
        for (int i = 0; i < n; ++i)
            printLine(QStringLiteral(" "));
    };
    const QString rule20 = QString(20, QLatin1Char('-'));
    const QString rules = rule20.repeated(4);
    // Base layout 3 feeds a fixed distance whatever was counted: with DETAIL_LINES at 60 it is
    // always 60 - 53 = 7 lines.
    if (baseLayout == 3) st.lineNumber = 53;
    if (st.lineNumber < m_carry.DETAIL_LINES) blankLines(m_carry.DETAIL_LINES - st.lineNumber);

    bool newSheet = true;
    if (baseLayout == 6) {
        printLine(blanks(90) + QStringLiteral("   CONTINUED"));
    } else if (baseLayout == 7) {
        blankLines(4);
        printLine(blanks(81) + QStringLiteral("CONTINUED"));
    } else if (baseLayout == 5) {
        blankLines(9);
        printLine(blanks(90) + QStringLiteral("       CONTINUED"));
        blankLines(4);
        newSheet = false;
    } else {
        // For the remaining base layouts invoice_xtras picks the mark. Value 8 prints just a blank
        // line with no text, and 11 to 14 begin at the layout's left margin, which the others
        // ignore.
        switch (st.invoice_xtras) {
        case 2:
            printLine(rules + QString(14, QLatin1Char('-')));
            blankLines(1);
            printLine(blanks(60) + QStringLiteral("                   Continued ...  "));
            break;
        case 4:
            blankLines(3);
            printLine(blanks(90) + QStringLiteral("Continued ...  "));
            break;
        case 6:
            blankLines(5);
            printLine(blanks(60) + QStringLiteral("     Continued"));
            break;
        case 8:
            blankLines(1);
            break;
        case 10:
            printLine(rules);
            blankLines(2);
            printLine(blanks(60) + QStringLiteral("     Continued ...  "));
            break;
        case 11:
        case 12:
            printLine(st.MY_MARGIN + blanks(10) + QStringLiteral("** CONTINUED NEXT PAGE **"));
            break;
        case 13:
            blankLines(2);
            printLine(st.MY_MARGIN + blanks(34) +
                      common::padRight(QStringLiteral("PAGE ") + QString::number(st.pageNumber), 10) +
                      blanks(20) + QStringLiteral(" * CONTINUED *"));
            break;
        case 14:
            blankLines(2);
            printLine(st.MY_MARGIN + blanks(34) + blanks(20) + QStringLiteral(" * CONTINUED *"));
            break;
        default:
            printLine(rules);
            blankLines(1);
            printLine(blanks(60) + QStringLiteral("     Continued ...  "));
            break;
        }
    }
    if (newSheet) m_doc.newPage();
}

// Joins slot r with slot r + 38, so row 1 is slots 1 and 39 and row 38 is slots 38 and 76; slot 0
// is not used. The left text is not padded here, so whoever fills it must give it the full column
// width or the right column moves left. All 38 rows are printed even when empty, and lineNumber is
// left alone.
void TextInvoicePrinter::printCustomPage()
{
    std::array<QString, 77>& buffer = m_state.pageBuffer;
    for (int r = 1; r <= 38; ++r)
        printLine(buffer[r] + buffer[r + 38]);
    // Emptied so that a shorter next page does not repeat rows of this one.
    for (int i = 1; i <= 76; ++i)
        buffer[i].clear();
}

} // namespace kx::textinvoice
