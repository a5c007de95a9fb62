#pragma once

#include <QString>
#include <QStringList>

namespace kx::filings
{

// The schedule codes a return file is totalled by, in the order the totals are shown.
const QStringList& michiganScheduleCodes();

// The totals of a return file by schedule: the sticks (positions 404-416) of the cigarette schedules,
// the cost (positions 391-403) of the others. `text` holds a line "CODE : total" for each schedule whose
// total is not zero, in schedule order; `undefined` the code of each line whose schedule is unknown, in
// file order. A line's amount that is blank or no number adds nothing.
struct MichiganEvaluation {
    QString text;
    QStringList undefined;
};
// The file is read through the folder held from `root`, the folder its listing was made from.
MichiganEvaluation evaluateMichiganFile(const QString& path, const QString& root);

// The files of a folder whose names match the pattern ("MITAX*.txt"), without regard to letter case,
// in name order.
QStringList michiganReturnFiles(const QString& folder, const QString& pattern);

} // namespace kx::filings
