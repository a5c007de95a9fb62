/*
 * Reads the PACT definitions of a state from Distributor_Other and turns their text into lookup
 * lists. loadPactSelections gathers the elements by number, splits each into entries ended by ".",
 * and fills the reporting tax codes, the item lists and the tax-paid exceptions. It then words the
 * result as criteriaText. The first entry that breaks a limit ends the load with a refusal, which
 * a caller must test before using the rest. Afterwards matches and taxPaidException answer for
 * single items and customers.
 */
#include "filings/pact/other_tax_pact.h"

#include "platform/convert.h"
#include "db/db.h"

#include <QStringList>
#include <cmath>

namespace kx::filings
{

// One hit in any of the three tables is enough. A number outside a table's range is no match and
// is not used as an index.
bool PactItemList::matches(int category, int priceClass, int otpLevel) const
{
    return (category >= 0 && category <= 12 && categories[static_cast<std::size_t>(category)]) ||
           (otpLevel >= 0 && otpLevel <= 100 && otpLevels[static_cast<std::size_t>(otpLevel)]) ||
           (priceClass >= 0 && priceClass <= 999 && priceClasses[static_cast<std::size_t>(priceClass)]);
}

// A customer is an exception by tax code or by class of trade. Code 0 and empty entries are passed
// over, so a customer without a code or class does not match a blank entry. The stored classes
// were trimmed at loading, so just the customer's text is trimmed here.
bool PactSelections::taxPaidException(long taxCode, const QString& classOfTrade) const
{
    for (const long code : exceptionTaxCodes)
        if (code != 0 && code == taxCode) return true;
    const QString trimmed = classOfTrade.trimmed();
    for (const QString& c : exceptionClassesOfTrade)
        if (!c.isEmpty() && c.compare(trimmed, Qt::CaseInsensitive) == 0) return true;
    return false;
}

QString pactTitle(PactState state)
{
    return state == PactState::Tennessee ? QStringLiteral("TN PACT ACT") : QStringLiteral("SC PACT ACT");
}

namespace
{

// Indexed by element number, so the order matters; slot 0 is a filler.
const char* const kElementNames[] = {"",
                                     "01. Delivery Company Name",
                                     "02. Delivery Company Address",
                                     "03. Tax PD - Tax CD Exceptions",
                                     "04. Tax PD - C.O.T. Exceptions",
                                     "05. RYO Identifier",
                                     "06. SMOKELESS Identifier",
                                     "07. TAX CODES to Report",
                                     "08. CHEW Identifier"};

// The entries of a value: each ended by "."; what follows the last "." is no entry.
QStringList entries(const QString& value)
{
    // "12.15." gives 12 and 15, while "12.15" gives 12 alone. split returns at least one part even
    // for an empty text, so removeLast has something to remove and an empty element yields no
    // entries.
    QStringList out = value.split(QLatin1Char('.'));
    out.removeLast();
    return out;
}

QString refuse(int element, const QString& entry, const QString& why)
{
    // The three texts go in with a single arg call, so a "%1" typed into an entry is not taken for
    // a placeholder.
    return QStringLiteral("Element %1: the entry \"%2\" %3.")
        .arg(QString::fromLatin1(kElementNames[element]), entry, why);
}

// Element 05, 06 or 08 into a list; a refusal names the entry out of its bounds.
QString fillItems(PactItemList& list, const QString& value, int element)
{
    // "SC=3.PC=120.OT=7." marks category 3, price class 120 and type 7. Entries with another
    // prefix or without a number are passed over, but "SC=13." is refused as outside 0 to 12. The
    // raw text is kept so that the refusal quotes it as entered.
    for (const QString& raw : entries(value)) {
        const QString entry = raw.toUpper();
        if (entry.size() <= 3) continue;
        const QString prefix = entry.left(3);
        if (prefix != QLatin1String("PC=") && prefix != QLatin1String("SC=") &&
            prefix != QLatin1String("OT="))
            continue;
        const std::optional<double> number = value::toNumber(entry.mid(3));
        if (!number) continue;
        const double n = std::floor(*number);
        const int last = prefix == QLatin1String("PC=") ? 999 : prefix == QLatin1String("SC=") ? 12 : 100;
        if (n < 0 || n > last) return refuse(element, raw, QStringLiteral("is outside 0 to %1").arg(last));
        const auto i = static_cast<std::size_t>(n);
        if (prefix == QLatin1String("PC="))
            list.priceClasses[i] = true;
        else if (prefix == QLatin1String("SC="))
            list.categories[i] = true;
        else
            list.otpLevels[i] = true;
        // Cleared by the first accepted entry; createExcelFile and the criteria text use it to
        // tell an empty list.
        list.none = false;
    }
    return {};
}

void listBlock(QString& text, const QString& heading, const PactItemList& list)
{
    const QString end = QStringLiteral("\r\n");
    text += end + end + heading + end;
    for (int n = 1; n <= 12; ++n)
        if (list.categories[static_cast<std::size_t>(n)])
            text += QStringLiteral("Sales Category=%1").arg(n) + end;
    for (int n = 1; n <= 999; ++n)
        if (list.priceClasses[static_cast<std::size_t>(n)])
            text += QStringLiteral("Price Class=%1").arg(n) + end;
    for (int n = 1; n <= 100; ++n)
        if (list.otpLevels[static_cast<std::size_t>(n)]) text += QStringLiteral("OTP Levek=%1").arg(n) + end;
    if (list.none) text += QStringLiteral("... No Selections") + end;
}

} // namespace

PactSelections loadPactSelections(db::Database& db, PactState state,
                                  const std::map<long, QString>& stateTaxCodeText)
{
    PactSelections s;
    s.state = state;
    const bool sc = state == PactState::SouthCarolina;
    std::array<QString, 9> element;
    // The first two characters of Description must form the element number: "05" is read, "5." is
    // not. If two rows carry the same number, the one read later wins, and an element without a
    // row stays empty.
    for (const db::Row& r :
         db.rows(QStringLiteral("SELECT Description, Value FROM Distributor_Other WHERE ID = :id"),
                 {{QStringLiteral(":id"), sc ? 8 : 5}})) {
        bool ok = false;
        const QString key = value::toText(r.value(QStringLiteral("Description"))).left(2);
        const int n = key.toInt(&ok);
        if (ok && key.size() == 2 && n >= 1 && n <= 8)
            element[static_cast<std::size_t>(n)] = value::toText(r.value(QStringLiteral("Value"))).trimmed();
    }

    std::array<bool, 100> reported{};
    for (const QString& raw : entries(element[7])) {
        const QString entry = raw.trimmed();
        // At most nine digits are let through, so toInt cannot overflow before the test against
        // 99.
        bool ok = !entry.isEmpty() && entry.size() <= 9;
        for (const QChar c : entry)
            ok = ok && c >= u'0' && c <= u'9';
        ok = ok && entry.toInt() <= 99;
        // Stricter than the item lists: an empty or unreadable entry, as in "12..15.", refuses the
        // whole load.
        if (!ok) {
            s.refusal = refuse(7, raw, QStringLiteral("is not a tax code from 0 to 99"));
            return s;
        }
        s.reportingTaxCodes.push_back(entry.toInt());
        // A code entered twice is in the vector twice but appears once in the criteria text, which
        // is built from these flags.
        reported[static_cast<std::size_t>(entry.toInt())] = true;
    }
    for (const auto& [list, n] : {std::pair{&s.ryo, 5}, {&s.smokeless, 6}, {&s.chew, 8}}) {
        // For Tennessee the chew list stays empty, so nothing matches it and its element is not
        // checked.
        if (n == 8 && !sc) continue;
        s.refusal = fillItems(*list, element[static_cast<std::size_t>(n)], n);
        if (!s.refusal.isEmpty()) return s;
    }
    for (const QString& raw : entries(element[3])) {
        const std::optional<double> code = value::toNumber(raw);
        if (!code) continue;
        // Tested before the push, so 21 codes fit and the 22nd is refused. Entries that are no
        // number were skipped above and do not count.
        if (s.exceptionTaxCodes.size() == 21) {
            s.refusal = refuse(3, raw, QStringLiteral("is one more than the 21 codes it holds"));
            return s;
        }
        s.exceptionTaxCodes.push_back(value::toLong(*code));
    }
    for (const QString& raw : entries(element[4])) {
        // Here blank entries do count towards the 21, because they are stored and ignored later.
        if (s.exceptionClassesOfTrade.size() == 21) {
            s.refusal = refuse(4, raw, QStringLiteral("is one more than the 21 classes it holds"));
            return s;
        }
        s.exceptionClassesOfTrade.push_back(raw.trimmed());
    }

    const QString end = QStringLiteral("\r\n");
    QString& t = s.criteriaText;
    t = QStringLiteral("REPORTING TAX CODES:") + end;
    for (int n = 1; n <= 99; ++n)
        if (reported[static_cast<std::size_t>(n)]) {
            // A code without a list text leaves an empty line in the criteria.
            const auto it = stateTaxCodeText.find(n);
            t += (it == stateTaxCodeText.end() ? QString() : it->second) + end;
        }
    listBlock(t, QStringLiteral("REPORT AS RYO ITEMS:"), s.ryo);
    listBlock(t, QStringLiteral("REPORT AS SMOKELESS ITEMS:"), s.smokeless);
    if (sc) listBlock(t, QStringLiteral("REPORT AS CHEW ITEMS:"), s.chew);
    t += end + QStringLiteral("TAX PAID EXCEPTIONS (No Tax Collected):") + end;
    for (const long code : s.exceptionTaxCodes)
        if (code != 0) t += QStringLiteral("Tax Code=%1").arg(code) + end;
    for (const QString& c : s.exceptionClassesOfTrade)
        if (!c.isEmpty()) t += QStringLiteral("Class Of Trade=") + c + end;
    return s;
}

} // namespace kx::filings
