#pragma once

#include "app/option_catalogue.h"
#include "db/db.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <vector>

namespace kx::app
{

// An option row whose value could not be used: its settings kept the values they had.
struct OptionProblem {
    qint64 id = 0;
    QVariant value;
    QString reason; // the failure's description ("Overflow", "Invalid use of Null", ...)
};

// Start values of every setting the option rows feed. Settings a flag file decides are left as the
// flag-file test set them.
void assignOptionDefaults(Settings& s, const QDate& today = QDate::currentDate());

// Applies one option row by its catalogue entries; an id outside the catalogue changes nothing.
// Throws kx::Error when the value cannot be used (null text, a number outside its type, ...); the
// row's settings are then as they were.
void applyOptionRow(qint64 id, const QVariant& value, OptionContext& c);

// Reads every option row of the main database in one query, in ascending ID_Number, and applies
// each. A row whose value cannot be used keeps its settings and is returned, so one bad row does not
// stop the program at every workstation. A failure of the database itself is thrown.
std::vector<OptionProblem> loadOptionRows(db::Database& main, Settings& s, MenuState& menu,
                                          const QDate& today = QDate::currentDate());

// The one box that names the rows that could not be used, shown once start-up is over.
QString optionProblemsTitle();
QString optionProblemsText(const std::vector<OptionProblem>& problems);

} // namespace kx::app
