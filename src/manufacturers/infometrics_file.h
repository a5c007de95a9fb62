#pragma once

#include "manufacturers/extraction.h"
#include "db/db.h"

#include <QDate>
#include <QString>
#include <QVariant>

// The weekly INFOMETRICS file: fixed-width records of the distributor (DH), every item (PD) and its stock
// movement (IT), the one chain (CD), the stores (SD), the sales lines (ST) and a trailer (CT), written from
// the work tables as the INFOMETRICS extraction leaves them.
namespace kx::manufacturers
{

// One record of the file, field by field, by the layout's field codes: "A" (right-justified), "AL"
// (left-justified), "Z" (zeros after, "-" left out), "N" (zeros in front), "N-" (as given, a mask text
// whose sign takes the place of a leading zero). Texts are cut to their fields. A number never is: one
// that does not fit its field fails the run (6), naming the record, the field and the value.
class InfometricsRecord
{
public:
    // `type` is the record's two letters; `of` names the record in a failure ("item 4711").
    InfometricsRecord(const QString& type, QString of);

    // A value under its code; under "N" a value longer than the field fails.
    InfometricsRecord& appendField(const QVariant& value, int width, const QString& code, const char* field);
    // A number under a mask of zeros ("0000000.00"), put in its field by the code ("A", "AL" or "N-"). A
    // negative number takes its sign in place of the mask's first zero; one that still does not fit fails.
    InfometricsRecord& appendMasked(double value, const QString& mask, int width, const QString& code,
                                    const char* field);
    InfometricsRecord& appendText(const QString& text);
    InfometricsRecord& blanks(int width) { return appendText(QString(width, QLatin1Char(' '))); }

    const QString& str() const { return m_line; }

private:
    [[noreturn]] void tooWide(const char* field, const QString& value, int width) const;

    QString m_type;
    QString m_of;
    QString m_line;
};

// A number under a mask of zeros: rounded half away from zero to the mask's decimals, with at least the
// mask's digits before the point; "-" in front of a negative one.
QString maskText(double value, const QString& mask);

struct InfometricsFileRequest {
    QDate endDate;  // the week's last day (D_End_Date)
    QDate fileDate; // the day of the run (D_FileDate)
    bool resubmit = false;
    bool testData = false; // the file's name begins "TEST_"
    QString folder;        // infometricsPath, or the data folder when that is empty; ends with "/"
};

// The record counts and sums of the trailer.
struct InfometricsCounts {
    qint64 pd = 0;
    qint64 it = 0;
    qint64 cd = 0;
    qint64 sd = 0;
    qint64 st = 0;
    double units = 0;   // CT_TtlU
    double dollars = 0; // CT_TtlD
    double onHand = 0;  // CT_TtlOHU
    double received = 0;
    double onOrder = 0;
};

struct InfometricsFile {
    QString fileName;      // strFileName: the folder and the name
    QString shortFileName; // strShortFileName: "yyyymmdd.TXT"
    InfometricsCounts counts;
};

// Writes the file (under a temporary name, renamed when complete: a failure leaves no file and the
// file of an earlier run as it was). `status` gets the stages, `progress` the record counter.
// The folder is reached from `dataFolder`, where it lies unless a site set one elsewhere (that one is
// opened as named): a sub-folder of the data folder linked out of it is not written into.
InfometricsFile writeInfometrics(db::Database& main, const InfometricsFileRequest& request,
                                 const QString& dataFolder, const StatusText& status,
                                 const StatusText& progress);

} // namespace kx::manufacturers
