/*
 * Turns the blocks of a handheld scan file into new purchase orders, or into counts on the lines
 * of a PO that already exists. Both routes resolve a scanned code through wandCode and wandItem,
 * so a code finds the same item in verification, creation and receiving. Creation plans everything
 * in memory, then draws the PO numbers, then writes all POs in one transaction. Receiving keeps
 * its state in Compare_Qty and Compare_Option of PO_Detail: countWandScans adds to them,
 * wandExceptions compares them with the order and applyWandCounts copies them to Recd. They stay
 * on the lines until clearWandCounts resets them.
 */
#include "purchasing/po_wand.h"

#include "common/money.h"
#include "common/text.h"
#include "items/item_pickers.h"
#include "items/item_record.h"
#include "platform/convert.h"
#include "platform/interaction.h"
#include "db/row_values.h"
#include "purchasing/new_po.h"
#include "purchasing/po_lines.h"
#include "session/session.h"


namespace kx::purchasing
{

namespace
{
const QString kWandLineEnd = QStringLiteral("\r\n");

// The vendor a block's number line names: a whole number that is some vendor's.
std::optional<POVendor> wandVendor(db::Database& main, const QString& number)
{
    if (!common::isHandheldNumber(number)) return std::nullopt;
    const double n = number.toDouble();
    // The round trip through qint64 drops a fraction, so 12.5 becomes 12, differs and names no
    // vendor.
    if (n != double(qint64(n))) return std::nullopt;
    return loadPOVendor(main, long(n));
}

// The quantity of a quantity line and its delivery code: a trailing point, or a pack UPC under the
// handheld unit mode, counts units.
struct WandQuantity {
    double quantity = 0;
    QString dChar;
};
WandQuantity wandQuantity(const Settings& s, const QString& text, int upcType)
{
    WandQuantity q;
    if (!common::isHandheldNumber(text)) return q;
    if (text.endsWith(u'.') || (upcType == wandByPackUpc && s.poWandUnitMode == 1))
        q.dChar = QStringLiteral("U");
    q.quantity = common::roundCents(text.toDouble());
    return q;
}

// Holds what addNewItem needs for one line, so that the writing phase neither looks up the item
// again nor asks the user anything.
struct PlannedLine {
    long item = 0;
    double quantity = 0;
    PoLineInputs inputs;
};
struct PlannedPO {
    POVendor vendor;
    std::vector<PlannedLine> lines;
};
} // namespace

QString wandCode(const Settings& s, const QString& code)
{
    return code.size() > 6 ? common::scannerCut(code, s.scannerOption) : code;
}

std::optional<WandItem> wandItem(db::Database& main, const Settings& s, const QString& code)
{
    // From here on the cut code decides, both for the length test and for the search.
    const QString sought = wandCode(s, code);
    std::optional<std::int32_t> number;
    int upcType = wandByItemNumber;
    if (sought.size() > 6) {
        const std::pair<const char*, int> fields[] = {
            {"Upc_Number", wandByBoxUpc}, {"CaseUPC", wandByCaseUpc}, {"RetailUPC", wandByPackUpc}};
        // The order of the fields settles a UPC that stands in more than one of them: the box
        // field wins over the case field, and that over the pack field. The field that matched is
        // kept as upcType, which later decides units and pack size.
        for (const auto& [field, type] : fields)
            if ((number = items::itemByUpc(main, field, sought))) {
                upcType = type;
                break;
            }
    } else {
        // A fraction such as 12.5 fails the comparison and names no item. Unreadable text would
        // read as 0, which is why createPOsFromWand and countWandScans test the code with
        // isHandheldNumber before they call this.
        const double n = sought.toDouble();
        if (n == double(std::int32_t(n))) number = std::int32_t(n);
    }
    if (!number) return std::nullopt;
    auto row = items::loadItem(main, *number);
    if (!row) return std::nullopt;
    return WandItem{std::move(*row), upcType};
}

// Only supplies the lookups; common::verifyHandheldFile walks the blocks and forms the log, the
// status and the verdict. The lookups read the database and change nothing in it.
WandVerification verifyWandPO(db::Database& main, const Settings& s,
                              const std::vector<common::HandheldOrder>& blocks, WandRoute route)
{
    common::HandheldChecks checks;
    checks.numberLine = [&main, route](const QString& number) -> std::optional<std::pair<QString, bool>> {
        // A file that ends right after a block start has no vendor line.
        if (route == WandRoute::ReceiveToPO || number.isNull()) return std::nullopt;
        // The bool of the pair is true for a line that reports an error and false for a vendor
        // that was found. Vendor 42 is listed as "000042 : " and its name. A number with a
        // fraction passes this test but fails in wandVendor, so it is reported as not found, not
        // as non-numeric.
        if (!common::isHandheldNumber(number))
            return std::pair{number + QStringLiteral(" * ERROR: Non-Numeric Vendor Number *"), true};
        if (const auto v = wandVendor(main, number))
            return std::pair{common::zeroPadLeft(number, 6) + QStringLiteral(" : ") + v->name.trimmed(),
                             false};
        return std::pair{number + QStringLiteral(" * ERROR: Vendor Number Not Found *"), true};
    };
    // The code comes by reference and is overwritten with its cut form, so the caller sees the
    // code that was sought. Returning nothing means that no item was found.
    checks.item = [&main, &s](QString& code) -> std::optional<QString> {
        code = wandCode(s, code);
        const auto found = wandItem(main, s, code);
        if (!found) return std::nullopt;
        return rowValue::text(found->item, QStringLiteral("Description"));
    };
    const common::HandheldVerdict v = common::verifyHandheldFile(blocks, checks);
    return {v.log, v.status, v.canProcess};
}

void createPOHeader(db::Database& main, POScreenState& state, long number, long vendor,
                    const QString& invoiceNumber, const QDate& invoiceDate)
{
    addPOHeader(main, routePOHeader(state, number, vendor, invoiceNumber, invoiceDate));
    // Set only after the header is written, so a failed insert leaves the state on its former PO.
    // The lines depend on it: createPOsFromWand hands addNewItem the state, not the PO number.
    state.currentOrder = number;
}

// Builds the header without touching the database or the state. The status is set only for a wand
// PO; otherwise it keeps the default of POHeader.
POHeader routePOHeader(const POScreenState& state, long number, long vendor, const QString& invoiceNumber,
                       const QDate& invoiceDate)
{
    POHeader h;
    h.PO_Number = number;
    h.Primary_Vendor = vendor;
    h.Order_Date = QDate::currentDate();
    h.Invoice_Number = invoiceNumber;
    h.Invoice_Date = invoiceDate;
    if (state.wandCreate) h.PO_Status = poReleased;
    return h;
}

std::int32_t createPOsFromWand(Session& session, const files::FileRead& read,
                               const std::vector<common::HandheldOrder>& blocks)
{
    Interaction& ui = session.interaction();
    db::Database& main = session.mainDb();
    const Settings& s = session.settings;
    std::vector<PlannedPO> planned;
    for (const common::HandheldOrder& block : blocks) {
        const auto vendor = wandVendor(main, block.number);
        // One unknown vendor ends the whole run, not just its block. Nothing has been written and
        // no number drawn yet, so there is nothing to undo.
        if (!vendor) {
            ui.message(QStringLiteral("FATAL VENDOR ERROR: Vendor ") + block.number +
                           QStringLiteral(" not found. Data cannot be processed."),
                       QStringLiteral("Wand Order Error"), Buttons::Ok);
            return 0;
        }
        PlannedPO po{*vendor, {}};
        for (const common::HandheldPair& pair : block.pairs) {
            // A line is added at its quantity line only.
            if (pair.quantity.isNull() || !common::isHandheldNumber(pair.code)) continue;
            const auto found = wandItem(main, s, pair.code);
            if (!found) continue;
            // The line's own questions are asked now: no box may wait while the POs are written.
            if (!lineAllowed(ui, found->item)) continue;
            const WandQuantity q = wandQuantity(s, pair.quantity, found->upcType);
            PlannedLine line;
            line.item = rowValue::whole(found->item, QStringLiteral("Item_Number"));
            line.quantity = q.quantity;
            line.inputs.dChar = q.dChar;
            line.inputs.upcType = found->upcType;
            line.inputs.wandCreate = true;
            // Records that lineAllowed has already been passed for this line.
            line.inputs.checked = true;
            po.lines.push_back(std::move(line));
        }
        // The PO is kept even when none of its pairs gave a line, so such a block still takes a
        // number, gets a header and counts in the total.
        planned.push_back(std::move(po));
    }
    // Numbers are taken before the POs are written: a cancelled counter prompt makes none.
    std::vector<long> numbers;
    // numbers runs parallel to planned: numbers[i] belongs to planned[i], and the writing loop
    // relies on that.
    for (std::size_t i = 0; i < planned.size(); ++i) {
        const auto number = getPONumber(session);
        if (!number) return 0;
        numbers.push_back(*number);
    }
    {
        // The inner block closes the transaction before the outbox is applied and a message box
        // can open.
        db::Transaction t(main);
        for (std::size_t i = 0; i < planned.size(); ++i) {
            // A fresh state for each PO keeps the vendor, memo and current order of one from
            // reaching the next.
            POScreenState po;
            po.wandCreate = true;
            po.currentVendor = planned[i].vendor.number;
            po.Vendor_Memo = planned[i].vendor.comment;
            createPOHeader(main, po, numbers[i], po.currentVendor, QString(), QDate::currentDate());
            for (const PlannedLine& line : planned[i].lines)
                addNewItem(session, po, line.item, line.quantity, line.inputs);
        }
        // The file goes with the POs, only while its name still leads to the file read.
        main.deleteAfterCommit(read);
        t.commit();
    }
    // A file left where it was is told: nothing else keeps the next run from making its POs again.
    for (const auto& failure : main.applyOutbox())
        if (failure.file)
            ui.message(failure.error.description(), QStringLiteral("Create PO From Wand"), Buttons::Ok,
                       Icon::Exclamation);
    const auto made = std::int32_t(planned.size());
    ui.message(QStringLiteral("Total POs Created: %1").arg(made), QStringLiteral("Create PO From Wand"),
               Buttons::Ok);
    return made;
}

// Both fields are tested because a scan with quantity 0 leaves Compare_Qty at 0 but still stores a
// pack in Compare_Option.
bool hasWandCounts(db::Database& main, long po)
{
    return main
        .first(QStringLiteral("SELECT Line_Number FROM PO_Detail WHERE PO_Number = :po AND "
                              "(Compare_Qty <> 0 OR Compare_Option <> 0)"),
               {{QStringLiteral(":po"), qlonglong(po)}})
        .has_value();
}

// Needed before a fresh count, since countWandScans adds to what is there: a file with 5 of an
// item, counted twice, leaves 10.
void clearWandCounts(db::Database& main, long po)
{
    main.execute(
        QStringLiteral("UPDATE PO_Detail SET Compare_Qty = 0, Compare_Option = 0 WHERE PO_Number = :po"),
        {{QStringLiteral(":po"), qlonglong(po)}});
}

QString countWandScans(db::Database& main, const Settings& s, long po,
                       const std::vector<common::HandheldOrder>& blocks)
{
    QString entries;
    const auto entry = [&entries](const QString& text) { entries += text + kWandLineEnd; };
    const QString select = QStringLiteral("SELECT Line_Number, Pack FROM PO_Detail WHERE PO_Number = :po AND "
                                          "Item_Number = :i");
    const QString unitLine = QStringLiteral(" AND Delivery_Code = 'U'");
    // NULL needs its own test: in SQL, NULL <> 'U' is not true, so a line without a delivery code
    // would otherwise never match a case scan.
    const QString caseLine = QStringLiteral(" AND (Delivery_Code IS NULL OR Delivery_Code <> 'U')");
    db::Transaction t(main);
    for (const common::HandheldOrder& block : blocks)
        for (const common::HandheldPair& pair : block.pairs) {
            if (pair.quantity.isNull()) continue;
            QString code = pair.code;
            std::optional<WandItem> found;
            // A code that is no number is not looked up at all; it goes to the entries as it was
            // scanned.
            if (common::isHandheldNumber(code)) {
                code = wandCode(s, code);
                found = wandItem(main, s, code);
            }
            const QString& qtyText = pair.quantity;
            // A quantity that is no number counts as 0, while the entries show its original text.
            const double qty = common::isHandheldNumber(qtyText) ? common::roundCents(qtyText.toDouble()) : 0;
            if (!found) {
                entry(QStringLiteral("Item Not Found In DATABASE: ") + code + QStringLiteral(" Qty=") +
                      qtyText);
                continue;
            }
            const long item = rowValue::whole(found->item, QStringLiteral("Item_Number"));
            const QString desc = rowValue::text(found->item, QStringLiteral("Description"));
            const bool packScan = found->upcType == wandByPackUpc;
            QString sql = select;
            if (s.poWandUnitMode == 1) sql += packScan ? unitLine : caseLine;
            // In unit mode one item may stand on the PO both by units and by cases, and the scan
            // picks the matching line. If several lines still match, the lowest line number takes
            // the count.
            const auto line =
                main.first(sql + QStringLiteral(" ORDER BY Line_Number"),
                           {{QStringLiteral(":po"), qlonglong(po)}, {QStringLiteral(":i"), qlonglong(item)}});
            if (!line) {
                if (s.poWandUnitMode == 1 && packScan)
                    entry(QStringLiteral("Item (Pack UPC / 'U') Not Found In PO: ") + code + u' ' + desc +
                          QStringLiteral(" Qty=") + qtyText + QStringLiteral(" 'U'"));
                else
                    entry(QStringLiteral("Item Not Found In PO: ") + code + u' ' + desc +
                          QStringLiteral(" Qty=") + qtyText);
                continue;
            }
            // An item keyed by its number counts in the line's own pack.
            double pack = rowValue::number(*line, QStringLiteral("Pack"));
            if (found->upcType == wandByCaseUpc)
                pack = rowValue::number(found->item, QStringLiteral("CaseCount"));
            else if (found->upcType != wandByItemNumber)
                pack = 1;
            // The quantity adds up, while the pack is replaced by that of the latest scan. Two
            // case scans of 2 and 3 with a CaseCount of 12 leave Compare_Qty 5 and Compare_Option
            // 12.
            main.execute(
                QStringLiteral("UPDATE PO_Detail SET Compare_Qty = Compare_Qty + :q, Compare_Option = :o "
                               "WHERE PO_Number = :po AND Line_Number = :l"),
                {{QStringLiteral(":q"), qty},
                 {QStringLiteral(":o"), qlonglong(pack)},
                 {QStringLiteral(":po"), qlonglong(po)},
                 {QStringLiteral(":l"), qlonglong(rowValue::whole(*line, QStringLiteral("Line_Number")))}});
        }
    t.commit();
    return entries;
}

// Only reads, and returns an empty text when every line agrees. A line never counted is listed
// too: ordered 10 in pack 12, it shows Recd=0 and Recd Pack=0.
QString wandExceptions(db::Database& main, long po)
{
    QString text;
    for (const db::Row& r :
         main.rows(QStringLiteral("SELECT Line_Number, Item_Number, Description, Quantity_Ordered, Pack, "
                                  "Compare_Qty, Compare_Option FROM PO_Detail WHERE PO_Number = :po "
                                  "ORDER BY Line_Number"),
                   {{QStringLiteral(":po"), qlonglong(po)}})) {
        const auto number = [&r](const char* f) { return rowValue::number(r, QString::fromLatin1(f)); };
        const auto shown = [&number](const char* f) { return value::numberText(number(f)); };
        QString entry = QStringLiteral("Line: ") + shown("Line_Number") + QStringLiteral(" Item: ") +
                        shown("Item_Number") + u' ' + rowValue::text(r, QStringLiteral("Description"));
        const bool qtyDiffers = number("Compare_Qty") != number("Quantity_Ordered");
        const bool packDiffers = number("Compare_Option") != number("Pack");
        if (qtyDiffers)
            entry += QStringLiteral(" Ordered=") + shown("Quantity_Ordered") + QStringLiteral(" Recd=") +
                     shown("Compare_Qty");
        if (packDiffers) {
            if (qtyDiffers) entry += QStringLiteral(" | ");
            entry += QStringLiteral(" Pack=") + shown("Pack") + QStringLiteral(" Recd Pack=") +
                     shown("Compare_Option");
            // The received quantity is added only when it equals the order, because otherwise the
            // first part has shown it already. Ordered 5 in pack 12 and counted 5 in pack 1 gives
            // the packs and then Recd Qty=5.
            if (!qtyDiffers) entry += QStringLiteral(" Recd Qty=") + shown("Compare_Qty");
        }
        if (qtyDiffers || packDiffers) text += entry + kWandLineEnd;
    }
    return text;
}

int applyWandCounts(db::Database& main, long po)
{
    // A line never counted has nothing in another pack: it is received as 0.
    const QString inOwnPack =
        QStringLiteral("(Compare_Option = Pack OR (Compare_Qty = 0 AND Compare_Option = 0))");
    const db::Params key{{QStringLiteral(":po"), qlonglong(po)}};
    db::Transaction t(main);
    // Replaces Recd, it does not add to it. With Pack 12, a count of 5 under Compare_Option 12
    // makes Recd 5; under Compare_Option 1 the line is left alone.
    main.execute(QStringLiteral("UPDATE PO_Detail SET Recd = Compare_Qty WHERE PO_Number = :po AND ") +
                     inOwnPack,
                 key);
    // Uses the same condition negated. The update changes neither Pack nor the two count fields,
    // so the lines counted here are ones it passed over.
    const int left =
        main.scalar(QStringLiteral("SELECT COUNT(*) FROM PO_Detail WHERE PO_Number = :po AND NOT ") +
                        inOwnPack,
                    key)
            .toInt();
    t.commit();
    return left;
}

} // namespace kx::purchasing
