/*
 * Gathers the order screen's set-up from the settings row, small tables, option texts and files of
 * two folders into one configuration. The loader runs numbered steps, and many of them build on
 * earlier ones: step 10 reads the settings row that step 24 finishes with, and steps 10, 17 and 19
 * settle the pricing option that steps 23 to 25 test. Steps must therefore run in ascending order.
 * The parsers work on plain text and differ in strictness: those for files mostly skip a bad
 * field, while those for option texts throw.
 */
#include "orders/order_screen_config.h"

#include "admin/receipt_lines.h"
#include "platform/convert.h"
#include "platform/error.h"
#include "platform/files.h"
#include "session/session.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace kx::orders
{

namespace
{

// Field values that the option texts and files give as numbers.
std::optional<std::int32_t> wholeNumber(const QString& text)
{
    // Gives nullopt instead of an error, so that each caller decides whether a bad number is
    // skipped (parseTempItems) or thrown (requireWhole).
    if (!value::isNumeric(text)) return std::nullopt;
    return value::toLong(QVariant(text));
}

std::int32_t requireWhole(const QString& text, const QString& what)
{
    const auto n = wholeNumber(text);
    if (!n) throw Error(err::TypeMismatch, QStringLiteral("Type mismatch: \"%1\" in %2").arg(text, what));
    return *n;
}

Currency requireCurrency(const QString& text, const QString& what)
{
    if (!value::isNumeric(text))
        throw Error(err::TypeMismatch, QStringLiteral("Type mismatch: \"%1\" in %2").arg(text, what));
    return value::toCurrency(QVariant(text));
}

// The first file of the folder whose name is prefix*".inf" (any case): the part in between.
std::optional<QString> overrideName(const files::FolderNames& names, const QString& prefix)
{
    const QString& folder = names.folder();
    // The names alone are read (the folder holds hundreds of report files); the first in the order of
    // the names that is a file wins, as in a sorted listing of the folder's files.
    const QByteArray head = QFile::encodeName(prefix);
    QStringList matching;
    names.forEachName([&](QByteArrayView found) {
        // The bytes of the name are compared first; only a likely one is made into a name.
        if (found.size() < head.size() || found.first(head.size()).compare(head, Qt::CaseInsensitive) != 0 ||
            found.startsWith('.'))
            return true;
        const QString name = QFile::decodeName(found.toByteArray());
        // The 4 is the length of ".inf". The size test keeps prefix and ending from overlapping:
        // with the 16-character "invoiceoverride_" a name needs at least 20 characters, and
        // "invoiceoverride_ABC.inf" yields "ABC".
        if (name.size() >= prefix.size() + 4 && name.startsWith(prefix, Qt::CaseInsensitive) &&
            name.endsWith(QLatin1String(".inf"), Qt::CaseInsensitive))
            matching.push_back(name);
        return true;
    });
    // QString's order goes by character code, so upper case sorts before lower: of "..._B.inf" and
    // "..._a.inf" the first is taken.
    std::sort(matching.begin(), matching.end());
    const QDir dir(folder);
    // The disk is asked about one name at a time, in sorted order, and a folder with a fitting
    // name is passed over.
    for (const QString& name : matching)
        if (QFileInfo(dir, name).isFile()) return name.mid(prefix.size(), name.size() - prefix.size() - 4);
    return std::nullopt;
}

// A missing file gives nullopt, which callers tell apart from a file that is there but empty: step
// 42 turns copyText on for the latter.
std::optional<QString> fileText(const files::FolderNames& folder, const QString& name)
{
    const auto path = folder.findFile(name);
    if (!path) return std::nullopt;
    return files::readText(*path, folder.folder());
}

// A null field counts as false, and every value other than zero as true, -1 included.
bool truthy(const QVariant& v)
{
    return !v.isNull() && value::toDouble(v) != 0;
}

Currency money(const QVariant& v)
{
    return v.isNull() ? Currency() : value::toCurrency(v);
}

// A missing settings or tax row reads as empty text here and as a null value in field(), so the
// steps need no check of their own for a table without rows.
QString text(const std::optional<db::Row>& row, const char* field)
{
    return row ? row->value(QString::fromLatin1(field)).toString() : QString();
}
QVariant field(const std::optional<db::Row>& row, const char* name)
{
    return row ? row->value(QString::fromLatin1(name)) : QVariant();
}

} // namespace

QString parseMainMessage(const QString& text)
{
    // An empty first line is an empty first field.
    if (text.startsWith(QLatin1Char('\r')) || text.startsWith(QLatin1Char('\n'))) return QString();
    // value(0) gives an empty string when the text has no fields at all, where plain indexing
    // would fail.
    return files::commaItems(text).value(0).trimmed();
}

std::optional<std::pair<QString, QString>> parseCashDrawer(const QString& text)
{
    const QString first = parseMainMessage(text);
    const auto tilde = first.indexOf(QLatin1Char('~'));
    // Tested before the lengths, so a first field without "~" is a normal "nothing set" and not an
    // error.
    if (tilde < 0) return std::nullopt;
    const QString before = first.left(tilde);
    const QString after = first.mid(tilde + 1);
    if (before.size() < 9 || after.size() < 9)
        throw Error(err::InvalidArgument,
                    QStringLiteral("Invalid procedure call or argument: cashdrawer.inf \"%1\"").arg(first));
    // The nine characters are dropped without looking at what they say:
    // "fontname:Arial~drawtext:A" gives "Arial" and "A". A part of exactly nine characters gives
    // an empty string.
    return std::pair{before.mid(9), after.mid(9)};
}

void parseTempItems(const QString& text, OrderScreenConfig& config)
{
    for (const QString& raw : files::commaItems(text)) {
        const QString f = raw.trimmed();
        // Two digits of category leave one to six characters for the item number; shorter or
        // longer fields are skipped.
        if (f.size() < 3 || f.size() > 8) continue;
        const auto category = wholeNumber(f.left(2));
        const auto item = wholeNumber(f.mid(2));
        // "05123456" is category 5, item 123456. A field that does not fit is dropped without an
        // error, and the range test also keeps the index inside the 13-element array. When a
        // category comes twice, the later field wins.
        if (!category || !item || *category < 1 || *category > 12) continue;
        config.tempItemByCategory[*category] = *item;
    }
}

void parseRemoteOptions(const QString& text, OrderScreenConfig& config)
{
    // One recognised option: its text up to and including "=", the one letter that has an effect,
    // and that effect. Any other letter leaves the present value, so "ALLOWNOCHARGE=Y" changes
    // nothing while "ALLOWNOCHARGE=N" turns the default off.
    struct Key {
        QString key;
        QChar counts;
        std::function<void()> apply;
    };
    std::vector<Key> keys = {
        {QStringLiteral("ALLOWFREE="), QLatin1Char('Y'), [&] { config.remote_allowFree = true; }},
        {QStringLiteral("ALLOWNOCHARGE="), QLatin1Char('N'), [&] { config.remote_allowNoCharge = false; }},
        {QStringLiteral("USESALESMAN="), QLatin1Char('Y'), [&] { config.remote_use_sman = true; }},
        {QStringLiteral("OVERRIDEOTHERFIELDS="), QLatin1Char('Y'),
         [&] { config.remote_overrideOther = true; }},
        {QStringLiteral("HOSTONLYTAXABLE="), QLatin1Char('Y'), [&] { config.remote_hostOnlyTaxable = true; }},
    };
    // The keys run from "HOSTOVERRIDE02=" to "HOSTOVERRIDE12=", so categories 0 and 1 keep their
    // default. The category is captured by value because each entry must remember its own number
    // after the loop has moved on.
    for (int c = 2; c <= 12; ++c)
        keys.push_back({QStringLiteral("HOSTOVERRIDE%1=").arg(c, 2, 10, QLatin1Char('0')), QLatin1Char('N'),
                        [&config, c] { config.remoteHostOverride[c] = false; }});
    for (const QString& raw : files::commaItems(text)) {
        // Upper case here makes both keys and values match in any case.
        const QString f = raw.trimmed().toUpper();
        for (const Key& k : keys) {
            // A field that ends right after "=" is skipped, since the next line reads the
            // character behind the key. Only that one character is compared, so "ALLOWFREE=YES"
            // works like "ALLOWFREE=Y".
            if (f.size() <= k.key.size() || !f.startsWith(k.key)) continue;
            if (f[k.key.size()] == k.counts) k.apply();
        }
    }
}

void parseCopyTexts(const QString& text, OrderScreenConfig& config)
{
    QString* const targets[] = {&config.copyText1, &config.copyText2, &config.copyText3};
    for (const QString& raw : files::commaItems(text)) {
        const QString f = raw.trimmed();
        // "2:Office copy" sets copyText2 to "Office copy". A bare "2:" is too short and leaves
        // that text as it was.
        if (f.size() <= 2 || f[1] != QLatin1Char(':')) continue;
        // digitValue gives -1 for a character that is no digit, which the range test then rejects.
        const int n = f[0].digitValue();
        if (n >= 1 && n <= 3) *targets[n - 1] = f.mid(2);
    }
}

void parseCategoryList(const QString& text, std::array<std::int32_t, 13>& categories)
{
    QString collected;
    for (const QChar ch : text) {
        if (ch != QLatin1Char('.')) {
            collected += ch;
            continue;
        }
        // A number counts only once its "." is reached: "3.12." marks 3 and 12, but "3.12" marks 3
        // alone. In "3.99." category 3 is already marked when 99 throws, so the array may be
        // partly filled after an error.
        const std::int32_t c = requireWhole(collected, QStringLiteral("the category list \"%1\"").arg(text));
        if (c < 0 || c > 12)
            throw Error(err::SubscriptOutOfRange,
                        QStringLiteral("Subscript out of range: category %1 in \"%2\"").arg(c).arg(text));
        categories[c] = 1;
        collected.clear();
    }
}

void parseServiceChargeTiers(const QString& text, OrderScreenConfig& config)
{
    const QString what = QStringLiteral("the service-charge tiers \"%1\"").arg(text);
    int t = 0, k = 0;
    QString parts[3];
    for (const QChar ch : text) {
        // The colon closes a tier: "100,5,1:200,8,1:" fills tier 0 with limit 100, amount 5, flag
        // 1 and tier 1 with 200, 8, 1. Text after the last colon is never converted, so it cannot
        // raise an error.
        if (ch == QLatin1Char(':')) {
            config.serviceChargeLimit[t] = requireCurrency(parts[0], what);
            config.serviceChargeAmount[t] = requireCurrency(parts[1], what);
            config.serviceChargeActive[t] = requireWhole(parts[2], what);
            for (QString& p : parts)
                p.clear();
            k = 0;
            ++t;
        } else if (ch == QLatin1Char(',')) {
            ++k;
        } else {
            // The cap keeps the index inside the three parts however many commas a tier has.
            parts[std::min(k, 2)] += ch;
        }
        // Indexes 0 to 5 exist. After the sixth tier closes, t is 6 and reading must stop before a
        // seventh would write past the arrays.
        if (t > 5) break;
    }
}

OrderScreenConfig loadOrderScreenConfig(Session& session, const QString& currentFolder)
{
    OrderScreenConfigLoader loader(session, currentFolder);
    // Every number is run, including those for which runStep has no case and does nothing.
    for (int step = 1; step <= 48; ++step)
        loader.runStep(step);
    // The configuration is moved out, so the loader must not be read after this.
    return loader.take();
}

OrderScreenConfigLoader::OrderScreenConfigLoader(Session& session, QString currentFolder)
    : m_session(session), m_currentFolder(std::move(currentFolder))
{
}

const files::FolderNames& OrderScreenConfigLoader::namesOf(const QString& folder)
{
    // A folder already listed is reused, so the data and current folders share one listing when
    // their paths are the same text. An empty path is looked up as ".".
    for (const files::FolderNames& names : m_folderNames)
        if (files::withSlash(names.folder()) ==
            files::withSlash(folder.isEmpty() ? QStringLiteral(".") : folder))
            return names;
    // The reference stays good when another folder is added later because a std::list does not
    // move its elements; a vector could.
    return m_folderNames.emplace_back(folder);
}

void OrderScreenConfigLoader::runStep(int step)
{
    const Settings& s = m_session.settings;
    // These helpers are lambdas so that a folder is listed, or the database asked for, only by a
    // step that needs it.
    const auto data = [&]() -> const files::FolderNames& { return namesOf(s.dataFolder); };
    const auto current = [&]() -> const files::FolderNames& { return namesOf(m_currentFolder); };
    auto inData = [&](const char* name) { return data().fileExists(QString::fromLatin1(name)); };
    auto inCurrent = [&](const char* name) { return current().fileExists(QString::fromLatin1(name)); };
    auto db = [&]() -> db::Database& { return m_session.mainDb(); };
    OrderScreenConfig& c = m_config;
    const auto& settingsRow = m_settingsRow;
    // Worked out anew at each call from the option as the earlier steps left it, so it is
    // meaningful only after step 19. A change made within a step is not seen by that step.
    const bool pos = c.pricingOption.toUpper() == QLatin1String("POS");

    switch (step) {
    case 6:
        c.allowPayments = s.paymentsAllowed;
        break;
    case 10:
        // The row is kept in the loader because step 24 reads the rest of its fields. If the table
        // is empty, the texts taken from it are empty.
        m_settingsRow = db().first(QStringLiteral("SELECT * FROM Settings"));
        c.pricingOption = text(settingsRow, "Pricing_Option");
        if (c.pricingOption == QLatin1String("CTL")) c.pricingOption = QStringLiteral("OKL");
        c.invoiceReport = text(settingsRow, "Invoice_FileName");
        break;
    case 11:
        // Order of precedence: an override file in the current folder, then the workstation's
        // setting, then the report name that step 10 took from the settings row.
        if (const auto name = overrideName(current(), QStringLiteral("invoiceoverride_")))
            c.invoiceReport = *name;
        else if (!s.workstationInvoiceFormat.isEmpty())
            c.invoiceReport = s.workstationInvoiceFormat;
        break;
    case 12:
        // Opening the display's port is the device service's; here only whether there is one.
        c.poleDisplayOn = !s.workstationPoleDisplay.isEmpty() || inCurrent("poledisplay.inf");
        break;
    case 13:
        c.categoryTaxEnabled = inData("cattax_enabled.inf");
        break;
    case 14:
        c.licenseExpiryCheck = s.salesTaxLicenseCheck != 0 || s.cigLicenseCheck != 0 ||
                               s.otherLicenseCheck != 0 || inData("VerifyExpiration.inf");
        break;
    case 15:
        c.duplicateItemWarning = s.duplicateItemWarning || inData("ItemDupTest.inf");
        break;
    case 16:
        c.PL_LANDSCAPE = inData("Picklist_Landscape.inf");
        break;
    case 17:
        // Has the same precedence as the invoice report. It must come before step 19, so that an
        // "LP" or "PP" option given by a file or workstation is turned into "POS" as well.
        if (const auto name = overrideName(current(), QStringLiteral("pricingoptionoverride_")))
            c.pricingOption = *name;
        else if (!s.workstationPricingOption.isEmpty())
            c.pricingOption = s.workstationPricingOption;
        break;
    case 18:
        c.noAutoAdd = inCurrent("NoAutoAdd.inf");
        break;
    case 19: {
        const QString counterKind = c.pricingOption.left(2).toUpper();
        if (counterKind == QLatin1String("LP") || counterKind == QLatin1String("PP")) {
            // The full option is saved before it is overwritten: "LP2" ends as pricingOption2
            // "LP2" and pricingOption "POS". The test ignores case, but the saved text keeps its
            // spelling.
            c.pricingOption2 = c.pricingOption;
            c.pricingOption = QStringLiteral("POS");
        }
        break;
    }
    case 22:
        if (const auto msg = fileText(data(), QStringLiteral("msg.txt")))
            c.MAIN_MESSAGE = parseMainMessage(*msg);
        break;
    case 23:
        if (pos) {
            if (const auto drawer = fileText(data(), QStringLiteral("cashdrawer.inf")))
                if (const auto parts = parseCashDrawer(*drawer))
                    std::tie(c.cashDrawerFont, c.cashDrawerText) = *parts;
        }
        break;
    case 24: {
        c.pickReport = text(settingsRow, "Picklist_FileName");
        c.invoiceCopies = value::toLong(field(settingsRow, "Invoice_Copies"), 0);
        // The point-of-sale option outranks the row in this line and the next: bundling is off and
        // cash allowed whatever the fields hold.
        c.bundleFlag = !pos && truthy(field(settingsRow, "Bundle_Flag"));
        c.allowCash = pos || truthy(field(settingsRow, "Flag01"));
        c.cascadeFlag = truthy(field(settingsRow, "Cascade_Pricing"));
        const QString text01 = text(settingsRow, "Text01");
        // The two characters are separate switches, cost first and price second: "10" adds tax to
        // cost only. A text of any other length leaves both off.
        if (text01.size() == 2) {
            c.addTaxCost = text01.front() == QLatin1Char('1');
            c.addTaxPrice = text01.back() == QLatin1Char('1');
        }
        c.taxFreeState = truthy(field(settingsRow, "taxFreeGoods_State"));
        c.taxFreeCounty = truthy(field(settingsRow, "taxFreeGoods_County"));
        c.taxFreeCity = truthy(field(settingsRow, "taxFreeGoods_City"));
        c.batchInvoicing = truthy(field(settingsRow, "Batch_Invoicing"));
        // This is the last step to use the row. Running step 24 again without step 10 would find
        // no row and fill these fields with empty values.
        m_settingsRow.reset();
        break;
    }
    case 25: {
        // A database without New York rates (no row yet) has none to apply.
        const auto nys = db().first(QStringLiteral("SELECT * FROM NYS_SalesTax"));
        c.NYSDesc10 = text(nys, "Desc10");
        c.NYSDesc20 = text(nys, "Desc20");
        c.NYSDesc25 = text(nys, "Desc25");
        // The descriptions above are taken in any case. The rates keep their defaults when the
        // setting limits them to New York and the pricing option does not begin with "NY".
        if (!s.nyRatesOnlyForNy || c.pricingOption.left(2) == QLatin1String("NY")) {
            c.NYSRate10 = money(field(nys, "Tax10"));
            c.NYSRate20 = money(field(nys, "Tax20"));
            c.NYSRate25 = money(field(nys, "Tax25"));
        }
        break;
    }
    case 26: {
        const auto disclaimers = admin::disclaimerTexts(admin::receiptLines(db(), false));
        c.disclaim1 = disclaimers[0];
        c.disclaim2 = disclaimers[1];
        c.disclaim3 = disclaimers[2];
        break;
    }
    case 28:
        c.invoiceDate = s.defaultInvoiceDate;
        break;
    case 30:
        if (!s.categoryLabelText.isEmpty()) parseCategoryList(s.categoryLabelText, c.productLabelCategories);
        break;
    case 31:
        if (!s.serviceChargeSchedule.isEmpty()) {
            // A schedule that cannot be read is told once and leaves the screen without service charges.
            OrderScreenConfig tiers;
            try {
                // Parsed into a separate configuration and copied over only when the whole text
                // was read, so tiers before a bad one never reach the screen.
                parseServiceChargeTiers(s.serviceChargeSchedule, tiers);
                c.serviceChargeLimit = tiers.serviceChargeLimit;
                c.serviceChargeAmount = tiers.serviceChargeAmount;
                c.serviceChargeActive = tiers.serviceChargeActive;
            } catch (const Error& e) {
                // Only a bad number is forgiven; any other error still stops the load.
                if (e.number() != err::TypeMismatch) throw;
                // The text is copied before the setting is cleared, because s refers to the same
                // settings and the message quotes it. Clearing the session's value is what keeps
                // the message from coming again at the next load in this session.
                const QString text = s.serviceChargeSchedule;
                m_session.settings.serviceChargeSchedule.clear();
                m_session.interaction().message(
                    QStringLiteral("The service-charge schedule of option 5123, \"%1\", is not a list of "
                                   "amount,charge,active: entries with numbers in each place.\r\n\r\n"
                                   "Service charges are off until the option is corrected.")
                        .arg(text),
                    QStringLiteral("Service Charges"), Buttons::Ok, Icon::Exclamation);
            }
        }
        break;
    case 32:
        if (const auto items = fileText(data(), QStringLiteral("tmpitems.txt"))) parseTempItems(*items, c);
        break;
    case 33:
        for (const db::Row& r : db().rows(QStringLiteral("SELECT sales_category, category_desc, category_taxrate "
                                                         "FROM Sales_Categories ORDER BY sales_category"))) {
            const std::int32_t cat = value::toLong(r.value(QStringLiteral("sales_category")), 0);
            // Checked before the number is used as an index, as the arrays hold categories 0 to
            // 12. An outside number stops the load.
            if (cat < 0 || cat > 12)
                throw Error(err::SubscriptOutOfRange,
                            QStringLiteral("Subscript out of range: sales category %1").arg(cat));
            c.categoryTaxRate[cat] = value::toDouble(r.value(QStringLiteral("category_taxrate")));
            const QString desc = r.value(QStringLiteral("category_desc")).toString();
            // Only a category that has a row gets "MISC" for a blank description; one without a
            // row keeps an empty text and a rate of 0.
            c.categoryDescriptions[cat] = desc.trimmed().isEmpty() ? QStringLiteral("MISC") : desc;
        }
        break;
    case 34:
        // Slots 1 to 9 first get stand-by names such as "Format: 3", which stay wherever no report
        // title replaces them.
        for (int f = 1; f <= 9; ++f)
            c.invoiceFormatReports[f] = QStringLiteral("Format: %1").arg(f);
        if (s.fixedInvoiceFormat) {
            for (const db::Row& r :
                 db().rows(QStringLiteral("SELECT Report_Title FROM report WHERE Group_ID = 8 "
                                          "ORDER BY Report_Title"))) {
                const QString title = r.value(QStringLiteral("Report_Title")).toString();
                // The title's first digit picks the slot, and mid(2) drops it with the character
                // after it: "3 Wide" puts "Wide" in slot 3. The comparison admits plain digits
                // only, so the index is 0 to 9. Of several titles with the same digit, the last in
                // sorted order stays.
                if (!title.isEmpty() && title[0] >= QLatin1Char('0') && title[0] <= QLatin1Char('9'))
                    c.invoiceFormatReports[title[0].digitValue()] = title.mid(2);
            }
        }
        break;
    case 35:
        // Only whether the table has a row matters here; its values are not kept.
        c.Delivery_Break_Points = db().first(QStringLiteral("SELECT * FROM delivery_charge")).has_value();
        break;
    case 36:
        // With the option off the list is not even parsed, so a malformed one cannot stop the load
        // and all categories stay 0.
        if (s.categorySalesTaxEnabled) parseCategoryList(s.categorySalesTaxList, c.staxCategories);
        break;
    case 41:
        if (const auto remote = fileText(data(), QStringLiteral("remote_options.txt")))
            parseRemoteOptions(*remote, c);
        break;
    case 42:
        if (const auto copy = fileText(data(), QStringLiteral("invoice_copy_text.txt"))) {
            // The file's presence alone turns this on, even if none of its fields sets a text.
            c.copyText = true;
            parseCopyTexts(*copy, c);
        }
        break;
    // Numbers without a case are passed over, so a caller can run every step in turn without
    // knowing which ones have work here.
    default:
        break;
    }
}

} // namespace kx::orders
