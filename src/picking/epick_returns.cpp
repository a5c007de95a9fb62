/*
 * Applies an order's return file to its lines and header and builds the exceptions report. The two
 * verify functions look for the order's files by number and date, and verifyEPickReturn gives the
 * full path that processEPickReturn expects. That function reads the whole file, cuts its records
 * with splitEPickRecord and makes the changes in one transaction, with the log rows and the file's
 * deletion queued to follow the commit. A failure before the commit gives no report; one after it
 * is told, and the report is still returned.
 */
#include "picking/epick_returns.h"

#include "picking/epick_files.h"
#include "picking/epick_log.h"
#include "platform/convert.h"
#include "db/db.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/interaction.h"
#include "db/row_values.h"
#include "session/session.h"

#include <QFile>
#include <QRegularExpression>

namespace kx::picking
{

namespace
{

// A number of the return file; anything else fails as a type mismatch.
double returnedNumber(const QString& text)
{
    // In processEPickReturn the throw passes over the commit, so one unreadable number in a line
    // record gives up the whole file and not just that line.
    if (!value::isNumeric(text)) throw Error(err::TypeMismatch, QStringLiteral("Type mismatch"));
    return value::toDouble(text);
}

} // namespace

QStringList splitEPickRecord(const QString& record, int lastField)
{
    QStringList fields;
    QString gathered;
    for (const QChar c : record) {
        if (c != QLatin1Char('~')) {
            gathered += c;
            continue;
        }
        // A field is complete only at its "~": "A~B~C" gives "A" and "B", and the "C" left in
        // gathered is dropped.
        fields << gathered;
        gathered.clear();
        // Fields count from 0, so a lastField of 7 stops the cut once eight fields are held. A
        // shorter record gives a shorter list, which is why the callers read fields with value(),
        // empty when missing.
        if (fields.size() > lastField) break;
    }
    return fields;
}

int verifyEPickExisting(Interaction& ui, const QString& ePickPath, std::int32_t order, const QDate& orderDate)
{
    try {
        // One file of either ending is enough for 99, and the in-progress files are looked for
        // only when there is no return file.
        for (const char* ending : {"RTN", "PND"})
            if (!ePickOrderFiles(ePickPath, order, orderDate, QString::fromLatin1(ending)).isEmpty())
                return 99;
    } catch (const Error& e) {
        tellEPickError(ui, e, QStringLiteral("Verify Existing ePick File"));
    }
    return 0;
}

std::optional<QString> verifyEPickReturn(Interaction& ui, const QString& ePickPath, std::int32_t order,
                                         const QDate& orderDate, bool confirmationMode)
{
    QStringList found;
    try {
        found = ePickOrderFiles(ePickPath, order, orderDate, QStringLiteral("RTN"));
    } catch (const Error& e) {
        tellEPickError(ui, e, QStringLiteral("Verify ePick RTN File"));
        return std::nullopt;
    }
    // Confirmation mode is tested after the search, so a missing folder is told in that mode as
    // well, but the question is not asked.
    if (found.isEmpty() || confirmationMode) return std::nullopt;
    if (ui.message(QStringLiteral("Completed ePick file was found. OK to process ?"),
                   QStringLiteral("Process RTN File"), Buttons::OkCancel) != Answer::Ok)
        return std::nullopt;
    return files::withSlash(ePickPath) + found.first();
}

std::optional<QString> processEPickReturn(Session& session, const QString& returnFile, std::int32_t order)
{
    db::Database& db = session.mainDb();
    const QString crlf = QStringLiteral("\r\n");
    QString report;
    EPickTotals totals;
    // Kept apart from the errors caught below: a log failure is told at the end and does not take
    // the report away.
    std::optional<Error> logFailure;
    try {
        // Read, and deleted after the commit, through the one open: what goes is the file processed.
        const auto read = files::openToReadIfThere(returnFile, session.settings.ePickPath);
        if (!read) throw Error(err::FileNotFoundBasic, QStringLiteral("File not found: %1").arg(returnFile));
        QStringList records =
            files::fromCp1252(read->readAll()).split(QRegularExpression(QStringLiteral("\r?\n")));
        // The line end after the last record leaves an empty string behind the split, which the
        // loop would take for a line record without a number. Empty lines between records are
        // kept.
        while (!records.isEmpty() && records.last().isEmpty())
            records.removeLast();
        if (records.isEmpty()) throw Error(62, QStringLiteral("Input past end of file"));

        const db::Params o{{QStringLiteral(":o"), order}};
        db::Transaction t(db);
        const int orderLines = value::toLong(
            db.scalar(QStringLiteral("SELECT COUNT(*) FROM Order_Detail WHERE Order_Number = :o"), o));
        // Every line is cleared first, so a line that the file does not mention ends up
        // unconfirmed, even if it was confirmed before.
        db.execute(QStringLiteral("UPDATE Order_Detail SET Confirmed = 0 WHERE Order_Number = :o"), o);

        // The first record describes the customer and not a line, so the loop below starts at 1.
        const QStringList customer = splitEPickRecord(records.first(), 9);
        report = QStringLiteral("Order: ") + QString::number(order) + QStringLiteral("  Customer: ") +
                 customer.value(1) + QLatin1Char(' ') + customer.value(2) + crlf;
        int processed = 0;
        int exceptions = 0;
        int overrides = 0;
        for (qsizetype i = 1; i < records.size(); ++i) {
            const QString& r = records[i];
            // Total records are only set aside for the log and do not count as processed lines. If
            // a section has two, the later one replaces the earlier.
            if (r.startsWith(QLatin1String("TTL01"))) {
                totals.section1 = splitEPickRecord(r, 7);
                continue;
            }
            if (r.startsWith(QLatin1String("TTL02"))) {
                totals.section2 = splitEPickRecord(r, 7);
                continue;
            }
            const QStringList f = splitEPickRecord(r, 16);
            const double lineNumber = returnedNumber(f.value(1));
            const auto line = db.first(QStringLiteral("SELECT Quantity_Ordered FROM Order_Detail WHERE "
                                                      "Order_Number = :o AND Line_Number = :l"),
                                       {{QStringLiteral(":o"), order}, {QStringLiteral(":l"), lineNumber}});
            // An unknown line is reported but not counted as processed. With three order lines and
            // a file of two known lines and one unknown, the report also shows 3 order lines
            // against 2 processed.
            if (!line) {
                report += crlf + QStringLiteral("Line ") + f.value(1) + QStringLiteral(" Not Found. ") +
                          f.value(6) + QLatin1Char(' ') + f.value(7);
                continue;
            }
            const double picked = returnedNumber(f.value(14));
            const double ordered = rowValue::number(*line, QStringLiteral("Quantity_Ordered"));
            // Picking more than was ordered is an exception just as picking less is. With 12
            // ordered and 10 picked the difference is reported, and the line is still confirmed
            // below with 10 shipped.
            if (ordered != picked) {
                report += crlf + QStringLiteral("Line ") + f.value(1) + QLatin1Char(' ') + f.value(6) +
                          QLatin1Char(' ') + f.value(7) + QStringLiteral(" Order=") + value::toText(ordered) +
                          QStringLiteral(" Ship=") + value::toText(picked);
                ++exceptions;
            }
            // Anything but exactly "0" counts as an override, a missing field included.
            if (f.value(15) != QLatin1String("0")) ++overrides;
            db.update(QStringLiteral("Order_Detail"),
                      {{QStringLiteral("Order_Number"), order}, {QStringLiteral("Line_Number"), lineNumber}},
                      {{QStringLiteral("Quantity_Shipped"), picked}, {QStringLiteral("Confirmed"), -1}});
            ++processed;
        }
        report += crlf + QStringLiteral("Total Exceptions= ") + QString::number(exceptions) + crlf +
                  QStringLiteral("Total Overrides= ") + QString::number(overrides);
        // processed counts the records applied. A difference only adds this text to the report;
        // the header is confirmed all the same.
        if (processed != orderLines)
            report += crlf + QStringLiteral("*LINE DESCREPANCY*  Order Lines= ") +
                      QString::number(orderLines) + QStringLiteral(" Processed Lines= ") +
                      QString::number(processed);
        report += crlf + crlf + QStringLiteral("Processing Complete.");
        db.update(QStringLiteral("Order_Header"), {{QStringLiteral("Order_Number"), order}},
                  {{QStringLiteral("Confirmed"), -1}});
        // The log rows and the file's deletion go with the confirmation, so a stop anywhere leaves the
        // file to process again with nothing logged, or all of it done. The order stands confirmed
        // whatever becomes of the log: a log that cannot be written is told after the commit.
        if (session.settings.ePickLogReturns) {
            // This inner try keeps a log failure from reaching the outer catch, which would give
            // up the order's confirmation as well.
            try {
                const std::vector<db::Row> rows = ePickLogRows(db, order, totals, logFailure);
                db::Transaction logged(db);
                for (const db::Row& r : rows)
                    db.sideInsert(session.settings.dataFolder + ePickLogFileName(), QStringLiteral("ePick_Orders"), r);
                logged.commit();
            } catch (const Error& e) {
                logFailure = e;
            }
        }
        db.deleteAfterCommit(read->identity());
        t.commit();
    } catch (const Error& e) {
        tellEPickError(session.interaction(), e, QStringLiteral("ePick Processing"));
        return std::nullopt;
    }
    bool fileStays = false;
    // The queued work runs only now, after the commit, so nothing that fails here can undo the
    // order. Only failures marked as the file's are noted; log rows still waiting are asked for
    // next.
    for (const auto& failure : db.applyOutbox())
        fileStays = fileStays || failure.file;
    // Rows still waiting replace an earlier failure to read the totals, so at most one message
    // about the log is shown.
    if (const auto waiting = db.sideWritesWaiting(
            QStringLiteral("The order is confirmed, but its ePick log is not all in yet:")))
        logFailure = *waiting;
    if (logFailure) tellEPickError(session.interaction(), *logFailure, QStringLiteral("Write ePick LOG Entry"));
    if (fileStays) {
        tellEPickError(session.interaction(),
                       Error(err::PathFileAccess, QStringLiteral("Path/File access error: ") + returnFile),
                       QStringLiteral("ePick Processing"));
    }
    return report;
}

} // namespace kx::picking
