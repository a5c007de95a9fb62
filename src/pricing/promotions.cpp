/*
 * Checks what users type for promotion definitions and item specials, and reads and writes the
 * rows of both. Checks report a refused entry as an EntryProblem and leave the database alone; the
 * writers expect input that has passed them. A special's terms go through checkPromoSetup, whose
 * PromoSetup is then handed to addMarkdown and markdownSummary, both of which pass it on to the
 * items module in its own form.
 */
#include "pricing/promotions.h"

#include "common/money.h"
#include "common/text.h"
#include "platform/convert.h"
#include "platform/error.h"
#include "platform/interaction.h"
#include "db/row_values.h"

#include <cmath>

namespace kx::pricing
{

namespace
{

const QString kSpecials = QStringLiteral("Inventory_Specials");

EntryProblem invalidEntry(const char* text, const char* title, const char* focus)
{
    return {QString::fromLatin1(text), QString::fromLatin1(title), QString::fromLatin1(focus)};
}

} // namespace

// ---- Promotion definitions

const std::vector<PromoColumn>& promotionDefinitionColumns()
{
    // Built once on the first call, so the returned reference stays valid for the rest of the
    // program.
    static const std::vector<PromoColumn> columns{
        {QStringLiteral("Promo Number"), QStringLiteral("Promo_Number"), CellKind::Whole},
        {QStringLiteral("Promotion Description"), QStringLiteral("Promo_Description"), CellKind::Text}};
    return columns;
}

// Returns the first problem found, or nullopt when both texts will do. A blank and a non-numeric
// number share their message and differ only in the title.
std::optional<EntryProblem> checkNewPromotion(const QString& number, const QString& description)
{
    const QString n = common::trimBlanks(number);
    if (n.isEmpty()) return invalidEntry("Please enter a promotion number", "Invalid Entry", "Text3");
    if (!value::isNumeric(n))
        return invalidEntry("Please enter a promotion number", "Invalid Entry - Non Numeric Data", "Text3");
    if (common::trimBlanks(description).isEmpty())
        return invalidEntry("Please enter a promotion description", "Invalid Entry", "Text4");
    return std::nullopt;
}

void addPromotionDefinition(db::Database& db, const QString& number, const QString& description)
{
    // Relies on checkNewPromotion having found the text numeric; the number is trimmed here again
    // because the caller passes it as typed.
    const std::int32_t n = value::toLong(QVariant(common::trimBlanks(number)));
    db::Transaction tx(db);
    // The unique index refuses a second row of the number; an older table without it is held to the
    // same rule here.
    if (db.first(QStringLiteral("SELECT 1 FROM Promotion_Definitions WHERE Promo_Number = :n"),
                 {{QStringLiteral(":n"), n}}))
        refuseDuplicateKey();
    // The look-up above and this insert share one transaction, and a refusal leaves by exception
    // before the commit.
    db.insert(QStringLiteral("Promotion_Definitions"),
              {{QStringLiteral("Promo_Number"), n},
               {QStringLiteral("Promo_Description"), common::trimBlanks(description)}});
    tx.commit();
}

// The returned text is what the cell should hold, even when there is a problem: 31 typed
// characters give the first 30 plus the message, with no box to focus. Exactly 30 pass unchanged,
// and blanks count because nothing is trimmed.
DescriptionCell promotionDescriptionCell(const QString& typed)
{
    if (typed.size() <= 30) return {typed, std::nullopt};
    return {typed.left(30),
            invalidEntry("Description is too long - Set to 30 characters.", "Invalid Entry", "")};
}

std::vector<TrackingPromotion> trackingPromotions(db::Database& db)
{
    std::vector<TrackingPromotion> out;
    for (const db::Row& r : db.rows(QStringLiteral("SELECT Promo_Number, Promo_Description FROM "
                                                   "Promotion_Definitions ORDER BY Promo_Description, "
                                                   "Promo_Number"))) {
        // The number closes the text, which keeps promotions with equal descriptions apart:
        // "Spring Sale " with number 12 reads "Spring Sale: 12". Sorting uses the stored
        // description, before its blanks are trimmed.
        const std::int32_t n = rowValue::whole(r, QStringLiteral("Promo_Number"));
        out.push_back({n, common::trimBlanks(rowValue::text(r, QStringLiteral("Promo_Description"))) +
                              QStringLiteral(": ") + QString::number(n)});
    }
    return out;
}

// trackingPromotions does not include this entry, so a list has to add it itself, paired with
// number 0.
QString noTrackingPromotion()
{
    return QStringLiteral("Select Promotion (for tracking)");
}

// ---- The terms of a special

std::variant<PromoSetup, EntryProblem> checkPromoSetup(const PromoSetupEntry& e, const QDate& today)
{
    // The first failing check decides the answer, so the order of these tests is the order in
    // which a user meets the messages.
    const auto start = value::toDate(e.startDate.trimmed());
    if (!start) return invalidEntry("Invalid Starting Date", "Invalid data", "Text2");
    const auto end = value::toDate(e.endDate.trimmed());
    if (!end) return invalidEntry("Invalid Ending Date", "Invalid data", "Text3");
    // An ending date equal to today is accepted; only an earlier one is refused.
    if (*end < today) return invalidEntry("Ending Date < Today's Date", "Invalid data", "Text3");
    const auto price = value::toNumber(e.price);
    if (!price) return invalidEntry("Invalid Price Entry", "Non-numeric data", "Text1");
    const auto quantity = value::toNumber(e.quantity);
    // With unlimited set, the quantity box may hold anything, since its content is ignored.
    if (!e.unlimited && !quantity) return invalidEntry("Invalid Quantity Entry", "Non-numeric data", "Text4");
    PromoSetup s;
    s.startDate = *start;
    s.endDate = *end;
    // The sign is dropped after rounding, so "-2.50" gives 2.50; whether the price is taken off
    // the list price is told by subtractP, not by a minus sign.
    s.spPrice = std::fabs(common::roundCents(*price));
    s.subtractP = e.subtract;
    s.unlimitedQ = e.unlimited;
    // `quantity` may be empty when unlimited is set, so it is read only in the other case, where
    // the check above has proved it holds a number.
    s.spQty = e.unlimited ? 0 : value::toLong(*quantity);
    s.spMess = common::trimBlanks(e.message);
    s.spPromo = e.promotion;
    return s;
}

// ---- Item specials

const std::vector<PromoColumn>& itemSpecialColumns()
{
    // Captions and fields do not always match: "Promo Number" is kept in Promo_Money. Each kind
    // decides how typed text is converted, so it has to suit the field it stands beside.
    static const std::vector<PromoColumn> columns{
        {QStringLiteral("Item Number"), QStringLiteral("Item_Number"), CellKind::Whole},
        {QStringLiteral("Starting Date"), QStringLiteral("Start_Date"), CellKind::Date},
        {QStringLiteral("Ending Date"), QStringLiteral("End_Date"), CellKind::Date},
        {QStringLiteral("Price per Unit"), QStringLiteral("Price"), CellKind::Money},
        {QStringLiteral("Limit on # of Units"), QStringLiteral("Units_Limit"), CellKind::Whole},
        {QStringLiteral("Unlimited Quantities?"), QStringLiteral("Unlimited"), CellKind::YesNo},
        {QStringLiteral("Subtract Price from List?"), QStringLiteral("Subtract_From_List"), CellKind::YesNo},
        {QStringLiteral("Promo Number"), QStringLiteral("Promo_Money"), CellKind::Whole},
        {QStringLiteral("Message (28 Char Max)"), QStringLiteral("Special_Message"), CellKind::Text},
        {QStringLiteral("Image Name"), QStringLiteral("ImageName"), CellKind::Text}};
    return columns;
}

std::vector<db::Row> itemSpecials(db::Database& db, std::int32_t item)
{
    // Special_ID is not among the columns; promoGridRows adds it as the key, which a caller needs
    // to address a single row.
    return promoGridRows(db, kSpecials, QStringLiteral("Special_ID"), itemSpecialColumns(),
                         QStringLiteral("Item_Number = :item"), {{QStringLiteral(":item"), item}},
                         QStringLiteral("Special_ID"));
}

bool hasItemSpecial(db::Database& db, std::int32_t item)
{
    return db
        .first(QStringLiteral("SELECT 1 FROM Inventory_Specials WHERE Item_Number = :item"),
               {{QStringLiteral(":item"), item}})
        .has_value();
}

QString deleteSpecialQuestion(const QDate& endDate, const QDate& today)
{
    const QString sure = QStringLiteral("Are you sure that you want to delete this promotion?");
    // The last day still counts as current: a special ending June 30 gets the extra line on June
    // 30 but not on July 1. An invalid date gets the plain question.
    if (endDate.isValid() && endDate >= today)
        return QStringLiteral("This promotion is still a current promotion.\r\n") + sure;
    return sure;
}

// Removes all specials of the item in one statement, whatever their dates; deleting chosen rows by
// key is the work of deletePromoRows.
void deleteItemSpecials(db::Database& db, std::int32_t item)
{
    db.execute(QStringLiteral("DELETE FROM Inventory_Specials WHERE Item_Number = :item"),
               {{QStringLiteral(":item"), item}});
}

std::optional<std::int32_t> promoNumberOfCell(const QString& typed)
{
    const auto n = value::toNumber(typed);
    if (!n) return std::nullopt;
    return value::toLong(*n);
}

items::MarkdownTerms markdownTerms(const PromoSetup& setup)
{
    // The values are matched by position, so their order must follow the members of
    // items::MarkdownTerms. Swapping the two dates or the two flags would still compile.
    return items::MarkdownTerms{setup.startDate,  setup.endDate, setup.spPrice, setup.subtractP,
                                setup.unlimitedQ, setup.spQty,   setup.spMess,  setup.spPromo};
}

std::vector<MarkdownOutcome> addMarkdown(db::Database& db, Interaction& ui,
                                         const std::vector<std::int32_t>& items, const PromoSetup& setup)
{
    // The outcomes come straight from the item writer, which also asks its questions through `ui`.
    return items::writeMarkdowns(db, ui, items, markdownTerms(setup));
}

QString markdownSummary(const PromoSetup& setup, int count)
{
    return items::markdownSummary(markdownTerms(setup), count);
}

} // namespace kx::pricing
