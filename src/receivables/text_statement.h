#pragma once

#include "platform/currency.h"
#include "db/db.h"
#include "platform/print/text_document.h"
#include "receivables/statement_run.h"

#include <QDate>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

namespace kx::receivables
{

// Which customers get a text statement and what goes on it.
struct TextStatementSelection {
    std::optional<std::int32_t> customer;    // one customer (and a chain account's own statement)
    std::optional<std::int32_t> salesperson; // the chosen salesperson's number
    CodeChoice code;
    QDate statementDate;
    bool suppressApplied = false;
};

// The amount mask of the statements: 1,234.50 and a blank; (500.00) for a negative amount.
QString statementAmount(Currency amount);

// Fixed-column statements, one text document per customer with entries up to the statement date:
// header, one line per entry with its open balance and days past due, "Continued ..." at each page
// break, and the ageing summary on the last page. The days past due count from today.
class TextStatements
{
public:
    static constexpr int pageLines = 42;

    TextStatements(db::Database& db, const QDate& today);
    // Where each finished statement goes.
    std::function<void(const print::TextDocument&)> output;

    // Prints every selected customer's statement; the number printed.
    int print(const TextStatementSelection& selection);

private:
    struct Customer;

    db::Database& m_db;
    QDate m_today;
    std::optional<db::Row> m_distributor;
};

} // namespace kx::receivables
