#pragma once

#include "db/db.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <vector>

namespace kx
{
class Session;
}

namespace kx::filings
{

// The licences of the last Florida run that more than one customer number carries: listed once for
// each further customer number, in licence order. A customer without a licence shares no licence
// with anyone: an empty or blank licence is never listed.
QStringList floridaDuplicateLicences(db::Database& florida);

struct LicenceCustomer {
    int number = 0;
    QString text; // the number, two blanks, the name
};
// The customer numbers of one licence in the last run, each once, lowest first; none for a blank licence.
std::vector<LicenceCustomer> floridaLicenceCustomers(db::Database& florida, const QString& licence);

// The question before a combine and the message after it.
QString floridaCombineQuestion(const std::vector<LicenceCustomer>& customers, const QString& target);
QString floridaCombineDone(const std::vector<LicenceCustomer>& customers, const QString& target);
// The statement as the log writes it: "UPDATE item_tracking SET C_Number=1200 WHERE C_Number=1200 OR ...".
QString floridaCombineStatement(const std::vector<LicenceCustomer>& customers, int target);

// Moves every posted sales line of the customers to the target, in one transaction, then appends
// the log line (date, time and statement) to FLA_CombineSales.txt of the data folder. Returns the
// number of lines moved.
int combineFloridaSales(Session& session, const std::vector<LicenceCustomer>& customers, int target,
                        const QDateTime& now = QDateTime::currentDateTime());

} // namespace kx::filings
