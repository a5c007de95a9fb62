/*
 * Turns the choices of the register window into the selection the invoice register prints from,
 * and fills the window's lane and user lists from Order_Header. chooseRegister works on a copy of
 * the opener's selection and reads no database, while both list functions share one grouped query
 * that reports its own failures in a box.
 */
#include "posting/register_selection.h"

#include "platform/convert.h"
#include "platform/error.h"

namespace kx::posting
{

namespace
{

constexpr int errInvalidUseOfNull = 94;

QStringList groupedValues(db::Database& db, Interaction& ui, const QString& field, const QString& title)
{
    QStringList out;
    try {
        const auto rows = db.rows(QStringLiteral("SELECT %1 FROM Order_Header WHERE Invoice_Number <> 0 "
                                                 "GROUP BY %1 ORDER BY %1")
                                      .arg(field));
        for (const db::Row& r : rows) {
            const QVariant v = r.value(field);
            // Thrown inside the try so that the catch shows it as "94 Invalid use of Null"; the
            // values gathered before it are still returned.
            if (v.isNull()) throw Error(errInvalidUseOfNull, QStringLiteral("Invalid use of Null"));
            out << value::toText(v);
        }
    } catch (const Error& e) {
        ui.message(QStringLiteral("%1 %2").arg(e.number()).arg(e.description()), title);
    }
    return out;
}

} // namespace

QStringList alternateRegisterNames()
{
    return {QStringLiteral("Select Alternate Register"),
            QStringLiteral("Invoice Register - POS (User Totals)"),
            QStringLiteral("Invoice Register - POS (Lane Totals)"),
            QStringLiteral("Invoice Register - A/R Only"),
            QStringLiteral("Invoice Register - Cash Only"),
            QStringLiteral("Invoice Register - Export to File")};
}

std::optional<RegisterSelection> chooseRegister(const RegisterSelection& opener, const RegisterForm& form)
{
    if (!value::toDate(form.dateText)) return std::nullopt;
    RegisterSelection s = opener;
    s.tempStr = form.dateText;
    // bySalesman wins over custom, and custom leaves register_type as the opener had it.
    if (form.bySalesman)
        s.register_type = 0;
    else if (form.custom)
        s.customRegister = true;
    else
        s.register_type = form.byOrderNumber ? 2 : 1;
    s.register_from_updated = form.fromUpdated;
    // Must follow the choice above, since it replaces register_type: by order number with
    // alternate 3, not all dates, gives type 11 instead of 2. Index 0 of either list becomes -1.
    if (form.alternate > 0) {
        s.register_select = form.alternate;
        s.register_type = form.alternateAllDates ? 10 : 11;
        s.register_userselect = form.userIndex == 0 ? -1 : value::toLong(form.user, 0);
        s.register_laneselect = form.laneIndex == 0 ? -1 : value::toLong(form.lane, 0);
    }
    // Only sets the flag, so a true from the opener stays.
    if (!form.allDatesToCutoff) s.register_usedate = true;
    return s;
}

QStringList registerLanes(db::Database& db, Interaction& ui)
{
    return groupedValues(db, ui, QStringLiteral("Workstation_ID"), QStringLiteral("Load Lane"));
}

QStringList registerUsers(db::Database& db, Interaction& ui)
{
    return groupedValues(db, ui, QStringLiteral("OrderCheckedBy_ID"), QStringLiteral("Load Users"));
}

} // namespace kx::posting
