/*
 * Turns three kinds of outside order data into remote order files: a web header and detail pair, a
 * comma-separated export keyed by telephone number, and a stream of tokens closed by "+". A
 * conversion reads its input whole, then writes header and detail lines through a
 * RemoteOrderWriter; the phone and token conversions look their customers up beforehand, while the
 * web pair takes the number its header gives. The result records the output as soon as the writer
 * has its file, but the inputs only after finish(), so an output without inputs means a conversion
 * that broke off. An Error thrown on the way is told to the operator and ends that input alone.
 * For a batch of token files, tokenFileCustomers can run first so that they share one customer
 * look-up.
 */
#include "orderimport/remote_converters.h"

#include "common/handheld/handheld_files.h"
#include "db/batch_rows.h"
#include "orderimport/imported_order.h"
#include "orderimport/remote_order_file.h"
#include "platform/convert.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/interaction.h"

#include <QFileInfo>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <set>

namespace kx::orderimport
{

namespace
{
const QString kWarningEnd = QStringLiteral("\r\n");

// An input's bytes as read, kept with the conversion so that the input is removed only while its name
// still holds them.
QByteArray inputBytes(const QString& path, const QString& root)
{
    // A missing input becomes an Error here, so the callers need no test of their own: their catch
    // tells it and returns a result whose inputs are empty.
    const std::optional<files::ReadFile> file = files::openToReadIfThere(path, root);
    if (!file) throw Error(err::FileNotFoundBasic, QStringLiteral("File not found: %1").arg(path));
    return file->readAll();
}

// The first `count` fields of a line, each ended by its terminator; a field no terminator ends is
// not there (empty).
QStringList terminatedFields(const QString& line, const QString& terminator, int count)
{
    // With "," and a count of 3, "555,12,4," gives "555", "12" and "4", while "555,12,4" gives
    // "555", "12" and an empty third field.
    QStringList fields;
    qsizetype from = 0;
    while (fields.size() < count) {
        const qsizetype end = line.indexOf(terminator, from);
        if (end < 0) break;
        fields << line.mid(from, end - from);
        from = end + terminator.size();
    }
    // Padding keeps the list at exactly `count` entries, which lets the callers index the fields
    // of a short or empty line without checking its size.
    while (fields.size() < count)
        fields << QString();
    return fields;
}

// Reads a number and rounds it to the nearest whole one, halves away from zero: 2.5 becomes 3. An
// empty text counts as 0 only where the caller asks for it.
std::int64_t wholeOrFail(const QString& text, bool emptyIsZero = false)
{
    const QString t = text.trimmed();
    if (t.isEmpty() && emptyIsZero) return 0;
    const auto n = value::toNumber(t);
    // Up to 9.0e15 a double still holds each whole number exactly (the limit is 2^53, about
    // 9.007e15), and the result fits the 64-bit return type.
    if (!n || std::abs(*n) > 9.0e15)
        throw Error(err::TypeMismatch, QStringLiteral("Type mismatch: '%1' is not a number").arg(text));
    return std::llround(*n);
}

// A conversion failure is told and ends that input's conversion; the batch goes on.
void tellFailure(Interaction& ui, const Error& e)
{
    ui.message(e.description(), QStringLiteral("Error %1").arg(e.number()), Buttons::Ok, Icon::Critical);
}

// A customer token has exactly six characters and begins with 9. The size is compared first, so an
// empty token is never indexed. A longer token beginning with 9 is not a customer and can be read
// as a detail.
bool isCustomerToken(const QString& token)
{
    return token.size() == 6 && token[0] == u'9';
}

// Accepts ASCII digits only. It is true for an empty text, so the callers rely on isCustomerToken
// having fixed the length at six; toInt then cannot overflow.
bool allDigits(const QString& token)
{
    return std::all_of(token.begin(), token.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// The customers the token files name: the numbers of those that exist.
std::set<std::int32_t> customersOfTokens(db::Database& db, const QStringList& texts)
{
    // The same customer may be listed repeatedly; the result set holds it once. The piece after
    // the last "+" is looked up as well, which does no harm, since the conversion acts only on
    // tokens that a "+" closes.
    std::vector<QVariant> numbers;
    for (const QString& text : texts)
        for (const QString& token : text.split(u'+'))
            if (isCustomerToken(token) && allDigits(token)) numbers.emplace_back(token.toInt());
    std::set<std::int32_t> found;
    db::forEachRowIn(
        db, QStringLiteral("SELECT C_Number FROM Customer WHERE C_Number IN (%1)"), numbers,
        [&](const db::Row& row) { found.insert(value::toLong(row.value(QStringLiteral("C_Number")), 0)); });
    return found;
}

// Line breaks separate nothing: a token may run across them.
QString tokenText(const QByteArray& bytes)
{
    return common::exchangeLines(bytes).join(QString());
}

// A token such as "9A0001" has the shape of a customer token but is no number; it gives nullopt,
// the same answer as for a customer that does not exist.
std::optional<std::int32_t> customerByNumber(const std::set<std::int32_t>& customers, const QString& token)
{
    if (!allDigits(token)) return std::nullopt;
    if (!customers.count(token.toInt())) return std::nullopt;
    return token.toInt();
}

// The customer of each telephone number the phone-keyed lines give, read together before the file is
// converted: the lowest customer number of those with the number, or none.
std::map<QString, QVariant> customersOfPhones(db::Database& db, const QStringList& lines)
{
    // phones and keys grow in step, one entry for each distinct number, because the query reports
    // its rows by their place in keys and that place is then used as the index into phones.
    QStringList phones;
    QSet<QString> seen;
    std::vector<QVariantList> keys;
    for (const QString& line : lines) {
        if (line.trimmed().isEmpty()) continue;
        const QString phone = terminatedFields(line, QStringLiteral(","), 3)[0].trimmed();
        if (phone.isEmpty() || seen.contains(phone)) continue;
        seen.insert(phone);
        phones << phone;
        keys.push_back({phone});
    }
    std::map<QString, QVariant> found;
    db::forEachRowOfKeys(db,
                         QStringLiteral("SELECT k.column1, c.C_Number FROM %1 AS k JOIN Customer c "
                                        "ON c.C_Phone = k.column2 ORDER BY c.C_Number"),
                         keys, [&](std::size_t place, const db::Row& row) {
                             // try_emplace keeps the first row of a number. With rows ordered by
                             // C_Number, customers 120 and 340 sharing a telephone number resolve
                             // to 120; an assignment would leave 340.
                             found.try_emplace(phones[qsizetype(place)],
                                               row.value(QStringLiteral("C_Number")));
                         });
    return found;
}
} // namespace

// A 15-character name "WEB00011234.TXT" first becomes "WEB00012234.TXT"; its last seven characters
// then give way to "ALL.TXT", which makes "WEB00012ALL.TXT". In a name of 8 to 14 characters the
// changed eighth character lies in the part cut off, so only the new ending shows.
QString webDetailFile(const QString& headerFile)
{
    QString name = headerFile;
    if (name.size() >= 8) name[7] = u'2';
    return name.left(name.size() - 7) + QStringLiteral("ALL.TXT");
}

// Takes the reference and customer from the second and third fields of the header file's first
// line, and the item and quantity from the third and fourth fields of each detail line. The
// details are collected as finished texts and written only once the last of them has passed.
RemoteConversion specialRewrite(Interaction& ui, const QString& remoteFolder, const QString& headerPath,
                                const QString& root, const QDateTime& stamp)
{
    RemoteConversion c;
    const QFileInfo header(headerPath);
    const QString detailPath = header.path() + u'/' + webDetailFile(header.fileName());
    const QString sep = QStringLiteral("|*|");
    std::unique_ptr<RemoteOrderWriter> out;
    try {
        const QByteArray headerBytes = inputBytes(headerPath, root);
        const QStringList headerLines = common::exchangeLines(headerBytes);
        const QStringList h = terminatedFields(headerLines.value(0), sep, 4);
        const QString reference = h[1];
        // An empty customer field, or one without its closing separator, gives customer 0; other
        // text that is no number fails the conversion. The item numbers below are read without
        // that allowance.
        const std::int64_t customer = wholeOrFail(h[2], true);
        // The whole detail file is read before anything is written, so a refused pair leaves no file.
        QStringList details;
        const QByteArray detailBytes = inputBytes(detailPath, root);
        const QStringList detailLines = common::exchangeLines(detailBytes);
        for (qsizetype n = 0; n < detailLines.size(); ++n) {
            const QString& line = detailLines[n];
            if (line.trimmed().isEmpty()) continue;
            const QStringList f = terminatedFields(line, sep, 4);
            const std::int64_t item = wholeOrFail(f[2]);
            // Both bounds keep the written item within six characters, the minus sign included:
            // 999999 and -99999 pass, 1000000 and -100000 refuse the pair.
            if (item > 999999 || item < -99999) {
                ui.message(QStringLiteral("Item number %1 of web order %2 has more than six digits.\r\n\r\n"
                                          "The order was not converted; its files stay in %3.")
                               .arg(item)
                               .arg(reference, header.path()),
                           QStringLiteral("Web Order Not Converted"), Buttons::Ok, Icon::Exclamation);
                return c;
            }
            const auto quantity = value::toNumber(f[3].trimmed());
            if (!quantity)
                throw Error(err::TypeMismatch, QStringLiteral("Type mismatch: '%1' is not a number").arg(f[3]));
            if (const auto refused = importQuantityRefusal(detailPath, static_cast<int>(n + 1),
                                                           QStringLiteral("Quantity"), f[3])) {
                ui.message(*refused + QStringLiteral("\r\n\r\nThe order was not converted; its files stay in ") +
                               header.path() + u'.',
                           QStringLiteral("Web Order Not Converted"), Buttons::Ok, Icon::Exclamation);
                return c;
            }
            // The quantity is rounded to four decimals: 1.23456 is scaled to 12345.6, rounded to
            // 12346 and written as 1.2346. For item 1001 the text is "1001~1.2346~ ~0~". It
            // already holds its separators, which is why it goes to the writer as a single field.
            details << QString::number(item) + u'~' + value::numberText(std::round(*quantity * 1e4) / 1e4) +
                           QStringLiteral("~ ~0~");
        }
        out = std::make_unique<RemoteOrderWriter>(
            remoteFolder, root, remoteFileStem(static_cast<std::int32_t>(customer), 0), stamp);
        // Recorded before the first line is written, so that a failure further on still leaves the
        // caller the path and identity of the partial file to remove.
        c.output = out->path();
        c.outputMade = out->made();
        out->header(QString::number(customer), QStringLiteral("WEB") + reference);
        for (const QString& d : details)
            out->detail({d});
        out->finish();
        // Set last, after finish() has returned: done() looks only at inputs, so filling them
        // earlier would make a failed conversion pass for a complete one.
        c.inputs = {headerPath, detailPath};
        c.inputBytes = {headerBytes, detailBytes};
    } catch (const Error& e) {
        tellFailure(ui, e);
    }
    return c;
}

// Writes an order header whenever the telephone number changes from one line to the next, and the
// lines after it become that customer's details. Lines are thus expected grouped by number; one
// that comes back later in the file starts another header.
RemoteConversion specialRewrite1(db::Database& db, Interaction& ui, const QString& remoteFolder,
                                 const QString& inputPath, const QString& root, const QDateTime& stamp)
{
    RemoteConversion c;
    try {
        const QByteArray bytes = inputBytes(inputPath, root);
        const QStringList lines = common::exchangeLines(bytes);
        // Looked up before the writer exists, so a failing query ends the conversion with no
        // output file made.
        const std::map<QString, QVariant> customers = customersOfPhones(db, lines);
        RemoteOrderWriter out(remoteFolder, root, remoteFileStem(30, 1), stamp);
        c.output = out.path();
        c.outputMade = out.made();
        bool customerFound = false;
        QString previous;
        QString shownPhone;
        for (qsizetype lineNumber = 1; lineNumber <= lines.size(); ++lineNumber) {
            const QString& line = lines[lineNumber - 1];
            if (line.trimmed().isEmpty()) continue;
            const QStringList f = terminatedFields(line, QStringLiteral(","), 3);
            const QString phone = f[0].trimmed();
            // A line with an empty phone field stays with the customer of the lines before it,
            // found or not.
            if (!phone.isEmpty() && phone != previous) {
                const auto row = customers.find(phone);
                customerFound = row != customers.end();
                shownPhone = phone;
                if (customerFound) {
                    out.header(value::toText(row->second), QStringLiteral("TXN"), phone);
                } else {
                    c.warnings << QStringLiteral("Customer: ") + phone + QStringLiteral(" was not found. ") + kWarningEnd;
                    ++c.customersNotFound;
                }
            }
            previous = phone;
            // Lines of an unknown customer are dropped without a warning of their own and are not
            // counted in linesSkipped; the one warning at the change of number stands for them.
            if (!customerFound) continue;
            const auto item = value::toNumber(f[1].trimmed());
            const auto quantity = value::toNumber(f[2].trimmed());
            // An item is rounded to a whole number, so 0.4 becomes item 0 and is skipped below, as
            // is text that is no number.
            const std::int64_t itemNumber = item ? std::llround(*item) : 0;
            const double qty = quantity.value_or(0);
            // A line without item or quantity would make a line of item 0 or quantity 0 on the order;
            // one beyond what a line carries is left out the same way, with its reason.
            if (quantity && itemNumber != 0) {
                // Asked only when the line has a numeric quantity and a real item; the remaining
                // cases fall through to the test for 0, so a skipped line gets one warning and is
                // counted once.
                if (const auto refused =
                        importQuantityRefusal(inputPath, static_cast<int>(lineNumber), QStringLiteral("Quantity"),
                                              f[2])) {
                    c.warnings << *refused + QStringLiteral(" The line was skipped. ") + kWarningEnd;
                    ++c.linesSkipped;
                    continue;
                }
            }
            if (itemNumber == 0 || qty == 0) {
                c.warnings << QStringLiteral("Customer: ") + shownPhone + QStringLiteral(" Item: ") + f[1].trimmed() +
                                  QStringLiteral(" Quantity: ") + f[2].trimmed() +
                                  QStringLiteral(" was skipped (item or quantity 0). ") + kWarningEnd;
                ++c.linesSkipped;
                continue;
            }
            out.detail({QString::number(itemNumber), value::numberText(qty), QStringLiteral(" "),
                        QStringLiteral("0"), QString()});
        }
        out.finish();
        c.inputs = {inputPath};
        c.inputBytes = {bytes};
    } catch (const Error& e) {
        tellFailure(ui, e);
    }
    return c;
}

std::set<std::int32_t> tokenFileCustomers(db::Database& db, const QStringList& inputPaths,
                                          const QString& root)
{
    QStringList texts;
    for (const QString& path : inputPaths) {
        try {
            texts << tokenText(inputBytes(path, root));
        } catch (const Error&) {
        }
    }
    return customersOfTokens(db, texts);
}

// Walks the text and acts on each token when its "+" arrives. In "900123+00123412+001235.3+" the
// first token opens an order for customer 900123, the second is item 001234 with quantity 12, and
// the third is item 001235 with quantity 3 and code "U". Other tokens of six characters or fewer
// are passed over, and so is text after the last "+".
RemoteConversion specialRewrite2(db::Database& db, Interaction& ui, const QString& remoteFolder,
                                 const QString& inputPath, const QString& root, const QDateTime& stamp,
                                 int sequence, const std::set<std::int32_t>* known)
{
    RemoteConversion c;
    try {
        const QByteArray bytes = inputBytes(inputPath, root);
        const QString text = tokenText(bytes);
        std::set<std::int32_t> own;
        if (!known) own = customersOfTokens(db, {text});
        // A set handed in is taken as complete: a customer missing from it counts as not found,
        // with no second look. `own` is declared outside the condition because this reference may
        // refer to it throughout the loop.
        const std::set<std::int32_t>& customers = known ? *known : own;
        RemoteOrderWriter out(remoteFolder, root, remoteFileStem(30, 1), stamp, sequence);
        c.output = out.path();
        c.outputMade = out.made();
        bool customerFound = false;
        QString token;
        for (const QChar ch : text) {
            if (ch != u'+') {
                token += ch;
                continue;
            }
            if (isCustomerToken(token)) {
                const auto customer = customerByNumber(customers, token);
                // An unknown customer also closes the order before it; otherwise the details that
                // follow would land on the previous customer's order.
                customerFound = customer.has_value();
                if (customer) {
                    out.header(QString::number(*customer), QStringLiteral("TXN"));
                } else {
                    c.warnings << QStringLiteral("Customer Number: ") + token + QStringLiteral(" was not found. ") +
                                      kWarningEnd;
                    ++c.customersNotFound;
                }
            } else if (token.size() > 6 && customerFound) {
                // The first six characters are the item and the rest is the quantity, passed on as
                // text. A leading "." is a marker for the code "U", not a decimal point, and is
                // removed.
                QString quantity = token.mid(6);
                const bool units = quantity.startsWith(u'.');
                if (units) quantity.remove(0, 1);
                out.detail({token.left(6), quantity, units ? QStringLiteral("U") : QStringLiteral(" "),
                            QStringLiteral("0"), QString()});
            }
            // Cleared after ignored tokens too, so that their characters do not run into the next
            // one.
            token.clear();
        }
        out.finish();
        c.inputs = {inputPath};
        c.inputBytes = {bytes};
    } catch (const Error& e) {
        tellFailure(ui, e);
    }
    return c;
}

} // namespace kx::orderimport
