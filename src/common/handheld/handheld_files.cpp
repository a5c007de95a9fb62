/*
 * Reads, checks and writes the line-based order files exchanged with handheld scanners.
 * ExchangeLines finds where each line starts, ExchangeReader gives each trimmed line a role from
 * its place in the sequence, and readHandheldFile gathers those roles into orders with pairs of
 * code and quantity. verifyHandheldFile then goes over these orders with the caller's checks and
 * returns a log and a verdict, without changing them. Writing uses the same markers, so the
 * reader's states and handheldOrderLines must change together.
 */
#include "common/handheld/handheld_files.h"

#include "common/text.h"
#include "platform/error.h"
#include "platform/files.h"

#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <limits>

namespace kx::common
{

namespace
{
// The reader compares with this text exactly, letter case included, and the writer puts it last,
// so one constant keeps both in step.
const QString kEndOfData = QStringLiteral("End of Data");
} // namespace

QString handheldOrderFileName(const QString& fromWhere)
{
    // Only the exact text "PO" selects the purchase order file; any other opener gets the order
    // file.
    return QString::fromUtf16(fromWhere == QLatin1String("PO") ? kHandheldPoFile : kHandheldOrderFile);
}

QString handheldFilePath(const QString& programFolder, const QString& name)
{
    // A path comes back even when no such file is found, so a caller can use it to create the file
    // and must not take it as proof that one exists.
    return files::findFile(programFolder, name).value_or(files::withSlash(programFolder) + name);
}

QStringList exchangeLines(const QByteArray& bytes)
{
    const ExchangeLines lines(bytes);
    return lines.mid(0);
}

ExchangeLines::ExchangeLines(QByteArray bytes) : m_bytes(std::move(bytes))
{
    const char* data = m_bytes.constData();
    const qsizetype size = m_bytes.size();
    // Offsets are kept in 32 bits and the largest one stored is size + 1, so the size has to stay
    // below the 32-bit maximum.
    if (size >= qsizetype(std::numeric_limits<quint32>::max()))
        throw Error(err::Overflow,
                    QStringLiteral("A file of %1 bytes is too large to be read by lines.").arg(size));
    // Where each line starts, and after the last one where a line would start: past its line end, or
    // one past the file's end when the file ends without one.
    const auto lineEnd = [&](qsizetype& i) {
        // Steps `i` onto the "\n" of a "\r\n" pair so that the pair counts as one line end. A lone
        // "\r" or "\n" ends a line too.
        if (data[i] == '\r' && i + 1 < size && data[i + 1] == '\n') ++i;
        return data[i] == '\r' || data[i] == '\n';
    };
    // A first pass counts the line ends so that the offsets are reserved once; the extra place is
    // for the closing entry.
    qsizetype count = 1;
    for (qsizetype i = 0; i < size; ++i)
        count += lineEnd(i);
    m_starts.reserve(std::size_t(count + 1));
    m_starts.push_back(0);
    // For "A\r\nB" the starts are 0 and 3, and the closing entry is 5. For "A\r\n" they are 0 and
    // 3, where 3 is the size and already closes the only line. Empty bytes leave just the 0.
    for (qsizetype i = 0; i < size; ++i)
        if (lineEnd(i)) m_starts.push_back(quint32(i + 1));
    // A line end closing the file opens no line.
    if (m_starts.back() != size) m_starts.push_back(quint32(size + 1));
}

QString ExchangeLines::operator[](qsizetype i) const
{
    const qsizetype start = m_starts[std::size_t(i)];
    qsizetype end = qsizetype(m_starts[std::size_t(i + 1)]) - 1; // on the line's end, or the file's
    if (end < m_bytes.size() && end > start && m_bytes[end] == '\n' && m_bytes[end - 1] == '\r') --end;
    // The raw view copies nothing and is valid only while `m_bytes` lives, so it is converted to
    // text at once.
    return files::fromCp1252(QByteArray::fromRawData(m_bytes.constData() + start, end - start));
}

QStringList ExchangeLines::mid(qsizetype from) const
{
    QStringList out;
    // A `from` beyond the last line would make the difference negative; the result is then an
    // empty list.
    out.reserve(std::max<qsizetype>(0, size() - from));
    for (qsizetype i = from; i < size(); ++i)
        out << (*this)[i];
    return out;
}

QString dropLeadingMark(const QString& trimmed, std::initializer_list<char16_t> marks)
{
    // front() must not be called on an empty text, so this test comes first. At most one mark is
    // removed, even when several follow each other.
    if (trimmed.isEmpty()) return trimmed;
    for (char16_t m : marks)
        if (trimmed.front() == QChar(m)) return trimmed.mid(1);
    return trimmed;
}

bool isHandheldNumber(const QString& trimmed)
{
    // "12", "-3" and "12." pass; an empty text, ".5" and "1,000" do not.
    static const QRegularExpression number(QStringLiteral("^[+-]?[0-9]+(\\.[0-9]*)?$"));
    return number.match(trimmed).hasMatch();
}

QString orderFileCode(const QString& trimmed)
{
    // Blanks behind the mark were out of reach of the first trim, so the code is trimmed again
    // once the mark is gone.
    return trimBlanks(dropLeadingMark(trimmed, {kGroupSeparator, kMark129}));
}

QString scannerCut(const QString& code, int scannerOption)
{
    if (scannerOption != 10 || code.size() <= 10) return code;
    // With option 10, "012345678905" loses its last character and keeps the ten before it:
    // "1234567890". A code of ten characters or fewer stays whole.
    return code.left(code.size() - 1).right(10);
}

bool isOrderStart(const QString& trimmed)
{
    return trimmed.left(12).toUpper() == QLatin1String("TOP OF ORDER");
}

LineRole ExchangeReader::next(const QString& trimmed)
{
    // Tested before the state, so where blank lines are skipped a blank first line does not use up
    // the header.
    if (m_layout.skipBlankLines && trimmed.isEmpty()) return LineRole::Ignored;
    switch (m_state) {
    // The first line is passed over whatever it says, even if it looks like an order start or the
    // end marker.
    case State::Header:
        m_state = State::BeforeStart;
        return LineRole::Ignored;
    case State::Done:
        return LineRole::Ignored;
    default:
        break;
    }
    // The end marker and an order start are recognised before the state is used, so either can cut
    // an order short. An item still waiting for its quantity is then left without one.
    if (trimmed == kEndOfData) {
        m_state = State::Done;
        return LineRole::End;
    }
    if (m_layout.isStart(trimmed)) {
        m_state = State::Number;
        return LineRole::Start;
    }
    // With a layout that starts on "Top of order", the lines "Begin Data", "Top of order", "1001",
    // "555", "2" give Ignored, Start, Number, Item and Quantity. After that, items and quantities
    // alternate, so one lost line swaps the roles of those after it until the next start.
    switch (m_state) {
    case State::Number:
        m_state = State::Item;
        return LineRole::Number;
    case State::Item:
        m_state = State::Quantity;
        return LineRole::Item;
    case State::Quantity:
        m_state = State::Item;
        return LineRole::Quantity;
    default:
        return LineRole::Ignored;
    }
}

std::vector<HandheldOrder> readHandheldOrders(const QByteArray& bytes)
{
    return readHandheldFile(bytes).orders;
}

HandheldFile readHandheldFile(const QByteArray& bytes)
{
    HandheldFile file;
    std::vector<HandheldOrder>& orders = file.orders;
    ExchangeReader reader(kOrderFileLayout);
    const ExchangeLines lines(bytes);
    // Codes and quantities come again and again: one text serves every pair that reads the same, so a
    // large file's pairs do not each hold texts of their own.
    QSet<QString> texts;
    // insert() returns the entry already in the set when there is an equal one, and copies of a
    // QString share its data.
    const auto shared = [&texts](const QString& text) { return *texts.insert(text); };
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString trimmed = trimBlanks(lines[i]);
        const int lineNumber = static_cast<int>(i + 1);
        // back() relies on the reader's order of roles: Number and Item come only after a Start
        // has added an order, and Quantity only after an Item has added a pair.
        switch (reader.next(trimmed)) {
        case LineRole::Start:
            orders.push_back({});
            // Stricter than the start test: the trimmed line must match in full, letter case
            // included, to mark a cash order.
            orders.back().cash = trimmed == QLatin1String("Top of orderC");
            break;
        case LineRole::Number:
            orders.back().number = trimmed;
            break;
        case LineRole::Item:
            orders.back().pairs.push_back({shared(orderFileCode(trimmed)), {}, lineNumber, 0});
            break;
        case LineRole::Quantity:
            orders.back().pairs.back().quantity = shared(trimmed);
            orders.back().pairs.back().quantityLine = lineNumber;
            break;
        case LineRole::End:
            file.ended = true;
            break;
        case LineRole::Ignored:
            break;
        }
    }
    return file;
}

namespace
{
const QString kLineEnd = QStringLiteral("\r\n");

// The summary of one block, appended at the next block start and after the last line.
void blockSummary(QString& log, int errors, int warnings, int items)
{
    // Errors take precedence: a block with 1 error and 3 warnings logs only the error line,
    // without its counts.
    if (errors != 0)
        log += QStringLiteral("ERRORS DETECTED - Data Cannot Be Processed") + kLineEnd + kLineEnd;
    else if (warnings == 0)
        log += QStringLiteral("No Warnings - Total Items: %1").arg(items) + kLineEnd + kLineEnd;
    else
        log += QStringLiteral("Warnings: %1 Total Items: %2").arg(warnings).arg(items) + kLineEnd;
}
} // namespace

HandheldVerdict verifyHandheldFile(const std::vector<HandheldOrder>& blocks, const HandheldChecks& checks)
{
    QString log;
    const auto entry = [&log](const QString& text) { log += text + kLineEnd; };
    int fileErrors = 0, fileWarnings = 0;
    // Kept outside the block loop, so the first pair of a block can name the last item of the
    // block before it.
    QString previousItem;
    QString previousDesc = QStringLiteral("Beginning of Data / First Item");
    for (const HandheldOrder& block : blocks) {
        int errors = 0, warnings = 0, items = 0;
        // The check supplies both the log text and whether it is an error. This is the only source
        // of errors; item and quantity problems count as warnings.
        if (const auto numberEntry = checks.numberLine(block.number)) {
            entry(numberEntry->first);
            if (numberEntry->second) ++errors;
        }
        for (const HandheldPair& pair : block.pairs) {
            QString code = pair.code;
            QString desc;
            bool warned = false;
            if (!isHandheldNumber(code)) {
                entry(code + QStringLiteral(" * WARNING: Non-numeric Item Number*"));
                warned = true;
            } else if (const auto found = checks.item(code)) {
                desc = *found;
                ++items;
            } else {
                entry(code + QStringLiteral(" * WARNING: Item Number Not Found *"));
                warned = true;
            }
            // The quantity test below counts separately, so a pair with an unknown code and a
            // quantity of 0 adds two warnings.
            if (warned) ++warnings;
            // An item line at the very end of the file has no quantity line.
            if (pair.quantity.isNull()) continue;
            const QString& qty = pair.quantity;
            const bool numeric = isHandheldNumber(qty);
            // "0", "-0" and "0.00" are all zero, while "5x" is invalid. Only the log says so; the
            // pair keeps its text.
            if (!numeric || qty.toDouble() == 0) {
                entry(qty + (numeric ? QStringLiteral(" * WARNING: Quantity = 0 *")
                                     : QStringLiteral(" * WARNING: Invalid Quantity will be set to zero *")));
                ++warnings;
                entry(QStringLiteral("Item: ") + code + u' ' + desc);
                log += kLineEnd;
            }
            if (warned) {
                // Naming the item before it helps to find the place of a bad code in the scanned
                // sequence.
                entry(QStringLiteral("Qty: ") + qty + QStringLiteral(" - Previous item was ..."));
                entry(QStringLiteral("  ") + previousItem + u' ' + previousDesc);
                log += kLineEnd;
            }
            previousItem = code;
            previousDesc = desc;
        }
        fileErrors += errors;
        fileWarnings += warnings;
        blockSummary(log, errors, warnings, items);
    }
    HandheldVerdict v;
    v.log = log;
    // One error in any block rejects the whole file, while warnings alone do not.
    if (fileErrors != 0) {
        v.status =
            QStringLiteral("Data Cannot Be Processed.  Please correct errors on the wand and re-transmit.");
        v.canProcess = false;
    } else if (fileWarnings == 0) {
        v.status = QStringLiteral("Data Verified: No errors or warnings.");
    } else {
        v.status = QStringLiteral("Data Verified: No Serious Errors ... some warnings issued.");
    }
    return v;
}

QStringList handheldOrderLines(const QString& number, const std::vector<HandheldPair>& pairs)
{
    // "Begin Data" fills the header line that the reader passes over. Without it the order start
    // would be taken as the header and the order lost.
    QStringList lines{QStringLiteral("Begin Data"), QStringLiteral("Top of order"), number};
    for (const HandheldPair& p : pairs)
        lines << p.code << p.quantity;
    lines << kEndOfData;
    return lines;
}

void writeHandheldOrderFile(const QString& path, const QString& root, const QString& number,
                            const std::vector<HandheldPair>& pairs)
{
    files::writeLines(path, handheldOrderLines(number, pairs), files::Access::Default, root);
}

} // namespace kx::common
