/*
 * Finds licences shared by several customer numbers in the work table customers_with_sales, and
 * moves the sales of such customers to one target number in Item_Tracking. The lookups read the
 * Florida database while the move writes to the main one, so a combine leaves the work table with
 * the old numbers. One customer list can serve the question, the update, the log line and the
 * closing message.
 */
#include "filings/florida/florida_combine.h"

#include "platform/files.h"
#include "db/row_values.h"
#include "session/session.h"

namespace kx::filings
{

namespace rv = rowValue;

QStringList floridaDuplicateLicences(db::Database& florida)
{
    QStringList out;
    QString previousLicence;
    int previousNumber = -1;
    // Sorting by licence and then number puts equal pairs next to each other, so comparing with
    // the previous row is enough. A licence with rows for customers 10, 10, 12 and 15 is listed
    // twice, at 12 and at 15.
    for (const db::Row& r :
         florida.rows(QStringLiteral("SELECT C_License, C_Number FROM customers_with_sales "
                                     "WHERE C_License IS NOT NULL "
                                     "ORDER BY C_License, C_Number"))) {
        const QString licence = rv::text(r, QStringLiteral("C_License"));
        const int number = rv::whole(r, QStringLiteral("C_Number"));
        // The -1 marks that no row has been read yet.
        if (previousNumber != -1 && number != previousNumber && licence == previousLicence &&
            !licence.trimmed().isEmpty())
            out << licence;
        previousLicence = licence;
        previousNumber = number;
    }
    return out;
}

std::vector<LicenceCustomer> floridaLicenceCustomers(db::Database& florida, const QString& licence)
{
    std::vector<LicenceCustomer> out;
    if (licence.trimmed().isEmpty()) return out;
    int previous = -1;
    for (const db::Row& r : florida.rows(QStringLiteral("SELECT C_Number, C_Name FROM customers_with_sales "
                                                        "WHERE C_License = :l ORDER BY C_Number"),
                                         {{QStringLiteral(":l"), licence}})) {
        const int number = rv::whole(r, QStringLiteral("C_Number"));
        // A customer can have several rows; they are adjacent in this order, and the first one
        // read supplies the name.
        if (number != previous)
            out.push_back({number, QString::number(number) + QStringLiteral("  ") +
                                       rv::text(r, QStringLiteral("C_Name"))});
        previous = number;
    }
    return out;
}

namespace
{
QString floridaEntryLines(const std::vector<LicenceCustomer>& customers)
{
    QString text;
    for (const LicenceCustomer& c : customers)
        text += c.text + QStringLiteral("\r\n");
    return text;
}
} // namespace

QString floridaCombineQuestion(const std::vector<LicenceCustomer>& customers, const QString& target)
{
    return QStringLiteral("Combine Customer Sales From: \r\n\r\n") + floridaEntryLines(customers) +
           QStringLiteral("\r\n\r\nto Customer:\r\n\r\n") + target;
}

QString floridaCombineDone(const std::vector<LicenceCustomer>& customers, const QString& target)
{
    return QStringLiteral("PROCESS COMPLETE - SALES WERE COMBINED for: \r\n\r\n") +
           floridaEntryLines(customers) + QStringLiteral("\r\n\r\nto Customer:\r\n\r\n") + target;
}

// Text for the log only; the update itself runs with bound parameters in combineFloridaSales. The
// list must not be empty, or the text would end at WHERE. Both statements have to select the same
// customers for the log to be true.
QString floridaCombineStatement(const std::vector<LicenceCustomer>& customers, int target)
{
    QString condition;
    for (const LicenceCustomer& c : customers)
        condition += (condition.isEmpty() ? QStringLiteral("C_Number=") : QStringLiteral(" OR C_Number=")) +
                     QString::number(c.number);
    return QStringLiteral("UPDATE item_tracking SET C_Number=%1 WHERE ").arg(target) + condition;
}

int combineFloridaSales(Session& session, const std::vector<LicenceCustomer>& customers, int target,
                        const QDateTime& now)
{
    // An empty list would produce "IN ()", which is not a valid condition.
    if (customers.empty()) return 0;
    db::Database& main = session.mainDb();
    db::Params params{{QStringLiteral(":target"), target}};
    QStringList marks;
    // Builds one placeholder per customer, so three customers give "IN (:c0, :c1, :c2)". The
    // target may be in the list too; its lines then keep their number.
    for (std::size_t i = 0; i < customers.size(); ++i) {
        const QString mark = QStringLiteral(":c%1").arg(i);
        marks << mark;
        params.emplace_back(mark, customers[i].number);
    }
    db::Transaction tx(main);
    const int moved =
        main.execute(QStringLiteral("UPDATE Item_Tracking SET C_Number = :target WHERE C_Number IN (%1)")
                         .arg(marks.join(QStringLiteral(", "))),
                     params);
    tx.commit();
    // Logged after the commit, so a move that failed with an exception leaves no line. The commit
    // already stands at this point, and a failure to write the log does not undo it.
    files::appendLines(files::withSlash(session.settings.dataFolder) + QStringLiteral("FLA_CombineSales.txt"),
                       {now.toString(QStringLiteral("MM-dd-yyyy|HH:mm:ss")) + QStringLiteral(" | ") +
                        floridaCombineStatement(customers, target)},
                       session.settings.dataFolder);
    return moved;
}

} // namespace kx::filings
