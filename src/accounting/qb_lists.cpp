/*
 * Copies the accounts or vendors of QuickBooks into a text file and reads the account names back
 * from it. loadList runs the request made by listQueryRequest, whose callback collects lines in a
 * ListAnswer while the channel checks the answer; the file is written only after the run has ended
 * well. accountListEntries works from the file alone and needs no channel.
 */
#include "accounting/qb_lists.h"

#include "platform/error.h"
#include "platform/files.h"

#include <QDomElement>

namespace kx::accounting
{

namespace
{
QString childText(const QDomElement& record, const char* tag)
{
    return record.firstChildElement(QString::fromLatin1(tag)).text();
}

bool holdsLineBreak(const QString& text)
{
    return text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n'));
}

// Accepts CR LF and plain LF line ends. Only one empty piece at the end is dropped; empty lines
// further up stay in the list.
QStringList fileLines(const QString& path, const QString& dataFolder)
{
    QString text = files::readText(path, dataFolder);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList lines = text.split(QLatin1Char('\n'));
    // The last line's CR LF ends it; it starts no further, empty line.
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
}
} // namespace

QString listFileName(QbList list)
{
    return list == QbList::Accounts ? QStringLiteral("GL_List.txt") : QStringLiteral("Vendor_List.txt");
}

QString listFilePath(const QString& dataFolder, QbList list)
{
    const QString name = listFileName(list);
    // An existing file is written under the name it was found by, so a different letter case does
    // not lead to a second file.
    return files::findFile(dataFolder, name).value_or(files::withSlash(dataFolder) + name);
}

QbRequest listQueryRequest(QbList list, ListAnswer& answer)
{
    const bool accounts = list == QbList::Accounts;
    const QString query = accounts ? QStringLiteral("AccountQueryRq") : QStringLiteral("VendorQueryRq");
    QbRequest request;
    request.responseElement = accounts ? QStringLiteral("AccountQueryRs") : QStringLiteral("VendorQueryRs");
    request.body = [query](common::XMLBuilder& xml) {
        openRequestQB(xml, query);
        xml.AddEndAggregate(query);
    };
    // The callback writes into the caller's answer by reference, so the answer must live until the
    // request has run.
    request.onAccepted = [accounts, &answer](const QDomElement& response) {
        const QString tag = accounts ? QStringLiteral("AccountRet") : QStringLiteral("VendorRet");
        for (QDomElement r = response.firstChildElement(tag); !r.isNull(); r = r.nextSiblingElement(tag)) {
            // A record without its name gets no line: it never inherits the previous record's.
            const QString name = childText(r, accounts ? "FullName" : "Name");
            const QString type = accounts ? childText(r, "AccountType") : QString();
            // The file holds one record a line, so a break inside a name or type would split the
            // record in two. The test comes before the nameless record is skipped, so a broken
            // type counts there too.
            if (holdsLineBreak(name) || holdsLineBreak(type)) answer.unusable = true;
            if (name.trimmed().isEmpty()) continue;
            answer.lines << (accounts ? name + QLatin1Char('~') + type : name);
        }
    };
    return request;
}

bool loadList(QbChannel& channel, const QString& dataFolder, QbList list)
{
    ListAnswer answer;
    // Lines may already have been collected when a later part of the answer is refused; they are
    // dropped with the local answer.
    if (channel.run(listQueryRequest(list, answer)) != QbOutcome::Accepted || answer.unusable) return false;
    files::writeLines(listFilePath(dataFolder, list), answer.lines, files::Access::Default, dataFolder);
    return true;
}

QStringList accountListEntries(const QString& dataFolder)
{
    const auto path = files::findFile(dataFolder, listFileName(QbList::Accounts));
    if (!path) return {};
    QStringList entries;
    try {
        // A line "Utilities:Gas~Expense" gives the entry "Utilities:Gas".
        for (const QString& line : fileLines(*path, dataFolder))
            entries << line.section(QLatin1Char('~'), 0, 0);
    } catch (const Error&) {
        return {};
    }
    return entries;
}

} // namespace kx::accounting
