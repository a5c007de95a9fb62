#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace kx
{
class Session;
}

namespace kx::filings
{

// The 25 lines of the record-layout file.
QStringList massachusettsRecordLayout();

struct MassachusettsRequest {
    QString startText;
    QString endText;
    QString folder;
    QString prefix;
};

struct MassachusettsOutcome {
    bool written = false;
    QString lineItems;
    QString customers;
    QString recordLayout;
};

// "Create Files" of the Massachusetts window: the line-item, customer and record-layout files of the
// posted lines of the categories that option 100's code lists. A code that lists none, or an entry that
// is no category, refuses the run with a message; the files are written whole once everything is read.
MassachusettsOutcome runMassachusettsFiles(Session& session, const MassachusettsRequest& request,
                                           const std::function<void(const QString&)>& status = {});

} // namespace kx::filings
