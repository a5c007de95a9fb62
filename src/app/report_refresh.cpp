#include "app/report_refresh.h"

#include "app/workstation_init.h"
#include "data/init.h"
#include "data/report_library.h"
#include "platform/files.h"
#include "platform/interaction.h"
#include "session/session.h"

#include <QFile>

namespace kx::app {

namespace {
// The digest of the set of defaults last offered to this data folder.
QString offeredMarker(const QString& folder) { return folder + QStringLiteral("kx_reports_offered.txt"); }

QString namesText(const QStringList& names)
{
    constexpr int shown = 12;
    QString text = names.mid(0, shown).join(QStringLiteral(", "));
    if (names.size() > shown) text += QStringLiteral(" and %1 more").arg(names.size() - shown);
    return text;
}
} // namespace

int refreshReportDefinitions(Session& session, const QSet<QString>& earlier)
{
    const QString folder = files::withSlash(session.settings.dataFolder);
    const data::ReportRefresh found = data::reportRefresh(catalogue(), folder, earlier);
    int written = 0;
    if (!found.missing.isEmpty())
        for (const QString& name : data::installDefaultReports(catalogue(), folder)) {
            files::makeGroupOnly(folder + name, folder);
            ++written;
        }
    if (found.outdated.isEmpty()) return written;

    const QString digest = data::defaultsDigest(catalogue());
    // Read and written through the data folder held open: a link or a pipe at the marker's name is
    // neither read nor written through.
    try {
        if (const auto had = files::openToReadIfThere(offeredMarker(folder), folder))
            if (QString::fromLatin1(had->readAll()).trimmed() == digest) return written;
    } catch (const Error&) {
        // No marker of ours: written anew below.
    }
    // Marked before it is asked, so that another workstation starting meanwhile does not ask as well.
    try {
        files::replaceFile(offeredMarker(folder), digest.toLatin1(), files::Access::Default, folder);
    } catch (const Error&) {
        return written;
    }

    const QString text =
        QStringLiteral("This version of the program brings new layouts of %1 report(s) that this data folder "
                       "still holds as an earlier version installed them:\r\n\r\n%2\r\n\r\nReplace them with "
                       "the new layouts? Reports changed at this site are kept either way; this is asked once.")
            .arg(found.outdated.size())
            .arg(namesText(found.outdated));
    // Replacing files is the answer that cannot be taken back: Enter keeps them.
    if (session.interaction().message(text, QStringLiteral("New Report Layouts"), Buttons::YesNo, Icon::Question,
                                      Answer::No) != Answer::Yes)
        return written;
    data::replaceReports(catalogue(), folder, found.outdated);
    for (const QString& name : found.outdated)
        files::makeGroupOnly(folder + name, folder);
    return written + static_cast<int>(found.outdated.size());
}

} // namespace kx::app
