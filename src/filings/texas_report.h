#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <map>

namespace kx
{
class Session;
}

namespace kx::filings
{

// A line of TX_SETUP.TXT: the category's name and the unit word its quantities are counted in.
struct TexasCategory {
    QString name;
    QString unit;
};
// The reported categories by number (a later line replaces an earlier one of the same number). A line
// that cannot be read, a category outside 0 to 12 or a file without a category line throw kx::Error
// 13 naming the line; blank lines are passed over.
std::map<int, TexasCategory> readTexasSetup(const QString& text);

// The permit number: the last eight characters of the configured code when it begins with "TX".
QString texasPermit(const QString& code);

enum class TexasReport { Tobacco, Brand };

struct TexasRequest {
    QString startText;
    QString endText;
    TexasReport report = TexasReport::Tobacco;
    bool detailLog = false;
};

struct TexasOutcome {
    bool written = false;
    QString file;
    QString detailFile;
    QStringList skipped; // brand report lines not counted, for the message after the run
};

// "GO" of the Texas window: the date checks, "OK to proceed ?", the control file, then the tobacco
// report (one line per customer and category) or the NSM / SPM brand report (one line per brand family,
// with its detail log on request). The files are written whole, under temporary names, once
// everything is counted; a stopped run leaves none. `status` shows the customer or brand in hand.
TexasOutcome runTexasReport(Session& session, const TexasRequest& request,
                            const std::function<void(const QString&)>& status = {});

} // namespace kx::filings
