/*
 * Builds the texts of the order screen's information displays: who handled an order, who is signed
 * on, the carriers, and how a line's price breaks down. The functions share no state and change
 * nothing; they turn rows, headers and settings into strings. User stamps are decoded first and
 * then named from the Users table.
 */
#include "orderscreen/order_information.h"

#include "platform/convert.h"
#include "platform/format.h"
#include "session/settings.h"

namespace kx::orderscreen
{

using namespace kx::orders;

QString userStampText(db::Database& db, const UserStamp& stamp)
{
    const auto user = db.first(QStringLiteral("SELECT UserNumber, UserName FROM Users WHERE UserNumber = :n"),
                               {{QStringLiteral(":n"), stamp.userNumber}});
    const QString number = QString::number(stamp.userNumber);
    // A number without a Users row still shows, as "12 : N/A" followed by the tag, so the stamp is
    // not lost when the user is gone.
    if (!user) return number + QStringLiteral(" : N/A  ") + stamp.tag;
    return number + QStringLiteral(" : ") + value::toText(user->value(QStringLiteral("UserName"))) +
           QStringLiteral("  ") + stamp.tag;
}

QString orderInformationText(db::Database& db, const OrderHeader& h)
{
    // Nobody picked or invoiced an order whose stamp is 0; the taker is always named.
    const auto stampText = [&db](std::int32_t stamp, StampField field, bool blankWhenZero) {
        // The zero test comes before decoding, so a blank stamp costs no query and leaves just its
        // heading.
        if (blankWhenZero && stamp == 0) return QString();
        return userStampText(db, decodeUserStamp(stamp, field));
    };
    const auto yesNo = [](bool flag) {
        // The format picks the word from a number, so the flag goes in as -1 for YES or 0 for NO.
        return value::formatNumber(flag ? -1.0 : 0.0, QStringLiteral("YES/NO"));
    };
    const QString overrideName = h.OC_Name.trimmed();
    // Empty entries become blank lines when joined. Without an override name the last two entries
    // are both empty, so the text ends in two line breaks.
    const QStringList lines = {
        QStringLiteral("Order Taken By: ") + stampText(h.OrderTakenBy_ID, StampField::TakenBy, false),
        QString(),
        QStringLiteral("Order Picklisted By: ") + stampText(h.OrderPickedBy_ID, StampField::PickedBy, true),
        QString(),
        QStringLiteral("Order Invoiced By: ") + stampText(h.OrderCheckedBy_ID, StampField::CheckedBy, true),
        QString(),
        QStringLiteral("Order Created On Workstation: ") + QString::number(h.Workstation_ID),
        QString(),
        QStringLiteral("PICKLIST = ") + yesNo(h.Picklist_Printed),
        QStringLiteral("CONFIRMED = ") + yesNo(h.Confirmed),
        QStringLiteral("LABELS = ") + yesNo(h.Labels_Printed),
        QString(),
        overrideName.isEmpty() ? QString() : QStringLiteral("Override = ") + overrideName,
    };
    return lines.join(QLatin1Char('\n'));
}

QString userInformationText(const Settings& s)
{
    return QStringLiteral("User ID: ") + s.signedOnUserId + QStringLiteral("\n\nUser Name: ") +
           s.signedOnUserName + QStringLiteral("\n\nUser Number: ") + QString::number(s.signedOnUserNumber) +
           QStringLiteral("\n\nWorkstation / Lane: ") + QString::number(s.workstationId);
}

QStringList carrierNames(db::Database& db)
{
    // The query names no sort order and does not drop duplicates, so callers get the names as the
    // database returns them.
    QStringList out;
    // The broker code is compared upper-cased on both engines; the text columns keep their case.
    for (const db::Row& r : db.rows(QStringLiteral("SELECT V_Description FROM Vendor WHERE UPPER(v_broker) = "
                                                   "'CARRIER'")))
        out << value::toText(r.value(QStringLiteral("V_Description")));
    return out;
}

std::array<QString, 5> lineDetailLines(const db::Row& line)
{
    const auto amount = [&line](const QString& field) {
        // A column the row lacks counts as zero, so a row with only some of the tax columns still
        // gives all five lines.
        return line.contains(field) ? value::toCurrency(line.value(field)) : Currency();
    };
    Currency stamp;
    for (const char* place : {"State", "County", "City"})
        stamp += amount(QStringLiteral("Cigarette_Tax_") + QLatin1String(place));
    Currency otp;
    // Sums 15 columns, from Other_Tax01_State to Other_Tax05_City.
    for (int level = 1; level <= 5; ++level)
        for (const char* place : {"State", "County", "City"})
            otp += amount(QStringLiteral("Other_Tax%1_").arg(level, 2, 10, QLatin1Char('0')) +
                          QLatin1String(place));
    const Currency price = amount(QStringLiteral("Price"));
    const Currency minimum = amount(QStringLiteral("FairTrade_Minimum"));
    const auto money = [](Currency c) { return value::formatNumber(c, QStringLiteral("$.00")); };
    // Price already includes both taxes, so the base is found by taking them off: 60.00 with 12.00
    // stamp and 3.00 other tax shows a base of 45.00 and a total of 60.00. A minimum of zero, or a
    // missing column, reads N/A.
    return {QStringLiteral("Base Price:  ") + money(price - stamp - otp),
            QStringLiteral("Stamp Tax:  ") + money(stamp), QStringLiteral("OTP Tax:  ") + money(otp),
            minimum == Currency() ? QStringLiteral("Fair Trade Minimum:  N/A")
                                  : QStringLiteral("Fair Trade Minimum:  ") + money(minimum),
            QStringLiteral("Total Price:  ") + money(price)};
}

} // namespace kx::orderscreen
