/*
 * Describes, deletes and writes the files of the ePick folder and builds the texts that control
 * its history reports. Order file names are read by fixed character positions rather than split at
 * their dots, so they depend on the widths the export gives each field. The functions share no
 * state and can be called in any order.
 */
#include "picking/epick_admin.h"

#include "platform/convert.h"
#include "db/db.h"
#include "platform/error.h"
#include "platform/files.h"
#include "db/row_values.h"

#include <QFile>

namespace kx::picking
{

namespace
{

// "R12__" becomes "R12". A field made of nothing but fill comes back unchanged, so that something
// is still shown.
QString withoutTrailingFill(const QString& field)
{
    QString t = field;
    while (t.endsWith(QLatin1Char('_')))
        t.chop(1);
    return t.isEmpty() ? field : t;
}

// The fields of an order file name by position.
struct NameFields {
    // One separator is skipped between the fields: route at 0, stop at 6, customer at 11, lines at
    // 22, order at 27, year, month and day from 34, and the cigarette mark at 43. A name that is
    // too short gives empty fields instead of an error, and the stop passes through a number, so
    // "0012" shows as 12 and a missing one as 0.
    QString route, stop, customer, lines, order, year, month, day, cigarettes;
    explicit NameFields(const QString& n)
        : route(withoutTrailingFill(n.mid(0, 5))), stop(QString::number(n.mid(6, 4).toInt())),
          customer(withoutTrailingFill(n.mid(11, 10))), lines(n.mid(22, 4)), order(n.mid(27, 6)),
          year(n.mid(34, 4)), month(n.mid(38, 2)), day(n.mid(40, 2)), cigarettes(n.mid(43, 1))
    {
    }
};

} // namespace

QString ePickListPattern(int option)
{
    switch (option) {
    case 0:
        return QStringLiteral("*.OR*");
    case 1:
        return QStringLiteral("*.PND");
    case 2:
        return QStringLiteral("*.RTN");
    default:
        return QStringLiteral("*.*");
    }
}

QStringList ePickFileDetails(db::Database& main, const QString& name)
{
    const QString ending = name.right(3);
    // The capitalised copy serves the first three endings only; PND, OR1 and ORD are compared as
    // they are written.
    const QString upper = ending.toUpper();
    if (upper == QLatin1String("IDX")) return {QStringLiteral("UPC / ITEM INDEX FILE"), {}, {}};
    if (upper == QLatin1String("DAT")) return {QStringLiteral("USER / CATEGORY DEFINITION FILE"), {}, {}};
    if (upper == QLatin1String("EXE")) return {QStringLiteral("Latest Version Update File"), {}, {}};
    // Any other ending is read as an order name too, return files included; the cigarette note is
    // added for OR1 and ORD alone.
    if (ending != QLatin1String("PND")) {
        const NameFields f(name);
        QString note;
        if (ending == QLatin1String("OR1"))
            note = QStringLiteral(" *CIGARETTES*");
        else if (ending == QLatin1String("ORD") && f.cigarettes == QLatin1String("1"))
            note = QStringLiteral(" *CIGARETTES COMPLETE*");
        return {QStringLiteral("Order: ") + f.order + QStringLiteral(" Customer: ") + f.customer,
                QStringLiteral("Date ") + f.month + QLatin1Char('/') + f.day + QLatin1Char('/') + f.year +
                    QStringLiteral("  Lines: ") + f.lines,
                QStringLiteral("Route: ") + f.route + QStringLiteral(" Stop:") + f.stop + QLatin1Char(' ') +
                    note};
    }
    // A name in progress has ten characters in front of the usual order name: the user number
    // stands at 4 to 8, and the order fields start at 10. "00042" looks up user 42 and shows as
    // 42; text that is not numeric skips the query and leaves "N/A".
    const QString user = name.mid(4, 5);
    QString userName = QStringLiteral("N/A");
    if (value::isNumeric(user)) {
        if (const auto u = main.first(QStringLiteral("SELECT UserName FROM Users WHERE UserNumber = :u"),
                                      {{QStringLiteral(":u"), value::toDouble(user)}}))
            userName = rowValue::text(*u, QStringLiteral("UserName"));
    }
    const NameFields f(name.mid(10));
    return {QStringLiteral("Order: ") + f.order + QStringLiteral("  Customer: ") + f.customer,
            QStringLiteral("Date: ") + f.month + QLatin1Char('/') + f.day + QLatin1Char('/') + f.year +
                QStringLiteral("  Lines: ") + f.lines,
            QStringLiteral("Route: ") + f.route + QStringLiteral("  Stop:") + f.stop +
                QStringLiteral("  USER: ") + QString::number(user.toInt()) + QLatin1Char(' ') + userName};
}

void deleteEPickFile(const QString& path)
{
    // A file that is missing or locked ends in an error here, before its index is touched.
    if (!QFile::remove(path))
        throw Error(err::PathFileAccess, QStringLiteral("Path/File access error: ") + path);
    if (path.endsWith(QLatin1String("RTN"))) return;
    // The last three characters are swapped, so "x.ORD" leads to "x.IDX". Having no index is not
    // an error.
    const QString index = path.left(path.size() - 3) + QStringLiteral("IDX");
    if (QFile::exists(index)) QFile::remove(index);
}

void writeEPickDefinitionFiles(db::Database& main, const QString& ePickPath, const QString& ePickSettings)
{
    const QString folder = files::withSlash(ePickPath);
    QStringList categories;
    for (const db::Row& r :
         main.rows(QStringLiteral("SELECT Category_Desc FROM Sales_Categories ORDER BY Sales_Category")))
        categories << rowValue::text(r, QStringLiteral("Category_Desc"));
    // The settings follow the last category, so their line number depends on how many categories
    // there are.
    categories << QStringLiteral("Settings: ") +
                      (ePickSettings.isEmpty() ? QStringLiteral("0") : ePickSettings);
    files::writeLines(folder + QStringLiteral("scats.dat"), categories, files::Access::Default, folder);

    // The devices check the third field at their sign-on: the user's device PIN (set in the users
    // window), never the sign-on password. The devices' account reads the file through the group.
    QStringList users;
    // Fields are told apart by position, so a new one must not be put before the PIN.
    for (const db::Row& r : main.rows(QStringLiteral("SELECT * FROM Users ORDER BY UserNumber")))
        users << rowValue::text(r, QStringLiteral("UserID")) + QLatin1Char('~') +
                     rowValue::text(r, QStringLiteral("UserName")) + QLatin1Char('~') +
                     rowValue::text(r, QStringLiteral("Device_PIN")) + QLatin1Char('~') +
                     rowValue::asText(r, QStringLiteral("UserNumber"));
    files::writeLines(folder + QStringLiteral("eu.dat"), users, files::Access::OwnerAndGroup, folder);
}

} // namespace kx::picking

namespace kx::picking
{

QString ePickHistorySelection(const QDate& start, const QDate& end, long user)
{
    const QString f = QStringLiteral("yyyy,MM,dd");
    QString s = QStringLiteral("{ePick_Orders.Pick_Date}>= Date(") + start.toString(f) +
                QStringLiteral(") And {ePick_Orders.Pick_Date}<= Date(") + end.toString(f) + QLatin1Char(')');
    // Both dates are included in the range. User 7 adds a condition for number 7, while -1 adds
    // none and keeps the rows of all users.
    if (user != -1) s += QStringLiteral(" And {ePick_Orders.User_Number}= ") + QString::number(user);
    return s;
}

QString ePickHistoryFormula(bool summary)
{
    return summary ? QStringLiteral("summary=1") : QStringLiteral("summary=0");
}

} // namespace kx::picking
