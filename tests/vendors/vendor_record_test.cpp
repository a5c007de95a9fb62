/*
 * Checks the vendor rules below the windows: numbers offered and refused, lookup, deletion, the
 * stored FTP password, the output folder, tax lists, cross-reference rows and programs. Each test
 * builds its own test::TestWorld, calls functions of the vendors or common namespace on it, and
 * then looks at the return value, at the messages collected in w.ui, or at the table itself
 * through plain SQL. Messages pile up in w.ui until clear() is called, so a test that counts them
 * clears between steps. An answer to a question has to be queued with w.ui.answer() before the
 * call that asks it.
 */
#include "common/stored_secret.h"
#include "support/builders.h"
#include "support/test_world.h"
#include "vendors/vendor_ftp.h"
#include "vendors/vendor_record.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <map>
#include <memory>

#include <gtest/gtest.h>

namespace kx
{
namespace
{

using vendors::VendorAddResult;

// The name is derived from the number, so vendor 12 is "VENDOR 12"; the cross-reference test
// counts on that when it checks the vendor name shown.
void addVendors(test::TestWorld& w, std::initializer_list<int> numbers)
{
    for (const int n : numbers)
        test::addVendor(w.main(), n, QStringLiteral("VENDOR %1").arg(n));
}

TEST(VendorAdd, SuggestsTheFirstTenFreeNumbersAboveTheStart)
{
    // The start itself is not offered: 5 gives 6 first. Taken numbers are stepped over, so from 0
    // with 1, 2, 3 and 10 in use the list jumps from 9 to 11 and ends at 14. Near the top the list
    // is simply shorter: from 999995 four numbers are left up to 999999. A negative start counts
    // from 1, which with 1 and 2 taken gives 3.
    const struct {
        std::vector<int> vendors;
        long start;
        std::vector<long> expected;
    } cases[] = {
        {{1, 2, 3, 10}, 0, {4, 5, 6, 7, 8, 9, 11, 12, 13, 14}},
        {{1, 2, 3, 10}, 5, {6, 7, 8, 9, 11, 12, 13, 14, 15, 16}},
        {{1, 2, 3, 10}, 999995, {999996, 999997, 999998, 999999}},
        {{}, 20, {21, 22, 23, 24, 25, 26, 27, 28, 29, 30}},
        {{1, 2}, -5, {3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
    };
    for (const auto& c : cases) {
        // A new world for each case, because the cases reuse the same numbers: a 3 or a 10 left
        // from an earlier case would be missing from the 3 to 12 expected in the last one.
        test::TestWorld w;
        for (const int n : c.vendors)
            test::addVendor(w.main(), n, QStringLiteral("V"));
        EXPECT_EQ(vendors::freeVendorNumbers(w.main(), c.start), c.expected) << c.start;
    }
}

TEST(VendorAdd, RefusesLongAndNonNumericEntriesAndTakenNumbers)
{
    const QString duplicate =
        QStringLiteral("This number has already been assigned.\r\nPlease use a different number.");
    // The length is judged before the digits: "abcdefgh" has eight characters and gets the length
    // message, while the shorter "12a" gets the numeric one. Zero and "1.5" share the numeric
    // message too, since the entry must be a whole number from 1 to 999999.
    const struct {
        const char* entry;
        QString text;
        QString title;
        VendorAddResult::Kind kind;
    } cases[] = {
        {"1234567", QStringLiteral("A vendor number must be 6 digits or less."),
         QStringLiteral("Vendor Number Exceeds Max Length"), VendorAddResult::Refused},
        {"abcdefgh", QStringLiteral("A vendor number must be 6 digits or less."),
         QStringLiteral("Vendor Number Exceeds Max Length"), VendorAddResult::Refused},
        {"12a", QStringLiteral("A vendor number must be a number from 1 to 999999."),
         QStringLiteral("Non-Numeric Vendor Number"), VendorAddResult::Refused},
        {"0", QStringLiteral("A vendor number must be a number from 1 to 999999."),
         QStringLiteral("Non-Numeric Vendor Number"), VendorAddResult::Refused},
        {"1.5", QStringLiteral("A vendor number must be a number from 1 to 999999."),
         QStringLiteral("Non-Numeric Vendor Number"), VendorAddResult::Refused},
        {"12", duplicate, QStringLiteral("Duplicate Vendor Number"), VendorAddResult::Duplicate},
    };
    // One world serves all the cases here, since a refused entry must leave the table as it was;
    // the count at the end of the test relies on that.
    test::TestWorld w;
    addVendors(w, {12});
    for (const auto& c : cases) {
        // Without this the count of one message below would fail from the second case on.
        w.ui.clear();
        const VendorAddResult r = vendors::addVendor(w.ui, w.main(), QString::fromLatin1(c.entry), false);
        EXPECT_EQ(r.kind, c.kind) << c.entry;
        ASSERT_EQ(w.ui.messages().size(), 1u) << c.entry;
        EXPECT_EQ(w.ui.messages()[0].text, c.text) << c.entry;
        EXPECT_EQ(w.ui.messages()[0].title, c.title) << c.entry;
        // A duplicate still carries the number, so that the caller can go to the vendor that has
        // it; a plain refusal has no vendor to check.
        if (c.kind == VendorAddResult::Duplicate) { EXPECT_EQ(r.vendor, 12); }
    }
    // Just the vendor 12 added at the start: none of the six entries wrote a row.
    EXPECT_EQ(w.main().scalar(QStringLiteral("SELECT COUNT(*) FROM Vendor")).toInt(), 1);
}

TEST(VendorAdd, AddsTheRowWithEmptyTextsAndTheBondedMarkUnderTwoLocationStock)
{
    test::TestWorld w;
    // The two passes use different numbers because they share a world and the second would
    // otherwise be a duplicate. The number 123456 also shows that six digits are still accepted.
    for (const bool twoLocations : {false, true}) {
        const long number = twoLocations ? 123456 : 7;
        const VendorAddResult r = vendors::addVendor(w.ui, w.main(), QString::number(number), twoLocations);
        EXPECT_EQ(r.kind, VendorAddResult::Added);
        EXPECT_EQ(r.vendor, number);
        const auto row = w.main().first(QStringLiteral("SELECT * FROM Vendor WHERE Primary_Vendor = :v"),
                                        {{QStringLiteral(":v"), static_cast<qlonglong>(number)}});
        ASSERT_TRUE(row);
        // These texts must be empty strings and not NULL. Both checks are needed, since a NULL
        // also turns into an empty QString and the comparison alone would let it through.
        for (const char* f : {"V_Zip", "QB_Name", "V_FEIN", "V_TID", "V_Status"}) {
            EXPECT_FALSE(row->isNull(QString::fromLatin1(f))) << f;
            EXPECT_EQ(row->value(QString::fromLatin1(f)).toString(), QString()) << f;
        }
        if (twoLocations)
            EXPECT_EQ(row->value(QStringLiteral("V_Broker")).toString(), QStringLiteral("BONDED"));
        else
            EXPECT_TRUE(row->isNull(QStringLiteral("V_Broker")));
        // In contrast to the texts above, the description is left NULL until somebody enters a
        // name.
        EXPECT_TRUE(row->isNull(QStringLiteral("V_Description")));
        EXPECT_EQ(row->value(QStringLiteral("V_Lead_TimeDays")).toInt(), 0);
    }
    // An add that succeeds is silent, in both passes.
    EXPECT_TRUE(w.ui.messages().empty());
}

TEST(VendorAdd, ANumberTakenMeanwhileGivesTheDuplicateMessage)
{
    KX_SKIP_ON_SERVER("the other workstation's insert is played by an SQLite trigger");
    test::TestWorld w;
    // Another workstation adds vendor 77 just before this one writes it.
    w.main().execute(
        QStringLiteral("CREATE TRIGGER kx_race BEFORE INSERT ON Vendor WHEN NEW.Primary_Vendor = 77 "
                       "AND NEW.V_Broker IS NULL BEGIN INSERT INTO Vendor (Primary_Vendor, V_Broker) "
                       "VALUES (77, 'OTHER'); END"));
    // At the time of the call 77 is still free; the other row arrives while the INSERT runs, so
    // the result has to come from the failed write. The trigger asks for a NULL V_Broker, which an
    // add without two locations leaves. Its own insert sets 'OTHER' and so does not meet that
    // condition again.
    const VendorAddResult r = vendors::addVendor(w.ui, w.main(), QStringLiteral("77"), false);
    EXPECT_EQ(r.kind, VendorAddResult::Duplicate);
    EXPECT_EQ(r.vendor, 77);
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Duplicate Vendor Number"));
}

TEST(VendorLookup, FindsByNumberElseByBrokerCodeAsTyped)
{
    // Vendor 30 carries the broker code "12" on purpose, to clash with the number of vendor 12.
    test::TestWorld w;
    test::addVendor(w.main(), 12, QStringLiteral("TWELVE"));
    test::addVendor(w.main(), 30, QStringLiteral("BROKER TWELVE"),
                    {{QStringLiteral("V_Broker"), QStringLiteral("12")}});
    test::addVendor(w.main(), 40, QStringLiteral("BONDED STOCK"),
                    {{QStringLiteral("V_Broker"), QStringLiteral("BONDED")}});
    test::addVendor(w.main(), 50, QStringLiteral("NEIL"),
                    {{QStringLiteral("V_Broker"), QStringLiteral("O'NEIL")}});
    // The number wins over the code: "12" gives vendor 12, not vendor 30. An entry that matches no
    // number is compared with V_Broker exactly, so the leading space in " BONDED" finds nothing.
    // Quotes are part of the text looked for: "O'NEIL" finds vendor 50, and the entry that begins
    // with a quote is just an unknown code.
    const struct {
        const char* entry;
        std::optional<long> found;
    } cases[] = {{"BONDED", 40},           {"12", 12},
                 {"O'NEIL", 50},           {"' OR 1=1 --", std::nullopt},
                 {"99", std::nullopt},     {"12.5", std::nullopt},
                 {" BONDED", std::nullopt}};
    for (const auto& c : cases)
        EXPECT_EQ(vendors::findVendorByEntry(w.main(), QString::fromLatin1(c.entry)), c.found) << c.entry;
}

TEST(VendorScreen, GroupVendorConfirmation)
{
    test::TestWorld w;
    test::addVendor(w.main(), 12, QStringLiteral("ACME SUPPLY"));
    const QString confirm = QStringLiteral("Group Vendor Confirm");
    // Zero means that no group vendor was chosen and has its own text, whereas an empty entry
    // counts as non-numeric and is not read as zero. A number without a vendor, such as 77, is
    // told apart from both. The confirmed text has two spaces between number and name.
    const struct {
        const char* entry;
        QString text;
        QString title;
    } cases[] = {
        {"0", QStringLiteral("Group Vendor Not Set"), confirm},
        {"12a", QStringLiteral("Invalid Group Vendor"), QStringLiteral("Non-numeric Entry")},
        {"", QStringLiteral("Invalid Group Vendor"), QStringLiteral("Non-numeric Entry")},
        {"77", QStringLiteral("Group Vendor Not Found"), confirm},
        {"12", QStringLiteral("Group Vendor: 12  ACME SUPPLY"), QStringLiteral("Group Vendor Confirmed")},
    };
    for (const auto& c : cases) {
        const vendors::Notice n = vendors::groupVendorNotice(w.main(), QString::fromLatin1(c.entry));
        EXPECT_EQ(n.text, c.text) << c.entry;
        EXPECT_EQ(n.title, c.title) << c.entry;
    }
}

TEST(VendorDelete, RefusedWhileAnOpenPurchaseOrderNamesTheVendor)
{
    test::TestWorld w;
    addVendors(w, {12, 13});
    // Two orders rather than one, so that the number in the message is seen to be a real count.
    for (const int po : {1, 2})
        w.main().insert(QStringLiteral("PO_Header"),
                        {{QStringLiteral("PO_Number"), po}, {QStringLiteral("Primary_Vendor"), 12}});
    // The open orders are looked at before the question is asked: the one message is the refusal,
    // and no confirmation comes with it.
    EXPECT_FALSE(vendors::deleteVendor(w.ui, w.main(), 12));
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(w.ui.messages()[0].text,
              QStringLiteral("This vendor cannot be deleted: 2 open purchase order(s) are for it."));
    EXPECT_TRUE(vendors::vendorExists(w.main(), 12));

    // Otherwise the question, No on Enter; only Yes deletes.
    w.ui.clear();
    // No answer is queued, so the question falls back to its default of No and the vendor stays.
    EXPECT_FALSE(vendors::deleteVendor(w.ui, w.main(), 13));
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(w.ui.messages()[0].text, QStringLiteral("Are you sure that you want to delete this vendor ?"));
    EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Confirm Vendor Delete"));
    EXPECT_EQ(w.ui.messages()[0].defaultAnswer, Answer::No);
    EXPECT_TRUE(vendors::vendorExists(w.main(), 13));
    // Queued first, because deleteVendor asks and acts within the one call.
    w.ui.answer(Answer::Yes);
    EXPECT_TRUE(vendors::deleteVendor(w.ui, w.main(), 13));
    EXPECT_FALSE(vendors::vendorExists(w.main(), 13));
}

TEST(VendorRecord, TheFtpPasswordIsStoredSealedAndALegacyClearOneIsSealedAtTheNextSave)
{
    test::TestWorld w;
    test::addVendor(w.main(), 12, QStringLiteral("ACME"),
                    {{QStringLiteral("FTP_Password"), QStringLiteral("old-clear")}});
    // Reads the column with plain SQL to see what the table really holds; loadVendor would hand
    // back the password already opened.
    auto stored = [&] {
        return w.main()
            .scalar(QStringLiteral("SELECT FTP_Password FROM Vendor WHERE Primary_Vendor = 12"))
            .toString();
    };
    // The older clear value still opens and is sealed at the next save, whatever else changed.
    auto row = vendors::loadVendor(*w.session, 12);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->value(QStringLiteral("FTP_Password")).toString(), QStringLiteral("old-clear"));
    // The value saved equals the value loaded, yet the column must change: a password still stored
    // in clear is rewritten even though nobody edited it.
    vendors::saveVendor(*w.session, 12, {{QStringLiteral("FTP_Password"), QStringLiteral("old-clear")}});
    EXPECT_TRUE(common::isSealedSecret(stored()));
    EXPECT_FALSE(stored().contains(QStringLiteral("old-clear")));

    // A new one is stored sealed, opens to what was typed, and an unchanged one is left as stored.
    vendors::saveVendor(*w.session, 12, {{QStringLiteral("FTP_Password"), QStringLiteral("s3cret")}});
    // Kept for the comparison at the end of the test, after a save that repeats the password.
    const QString sealed = stored();
    EXPECT_NE(sealed, QStringLiteral("s3cret"));
    EXPECT_EQ(common::openSecret(w.dataFolder(), sealed), QStringLiteral("s3cret"));
    EXPECT_EQ(vendors::loadVendor(*w.session, 12)->value(QStringLiteral("FTP_Password")).toString(),
              QStringLiteral("s3cret"));
    vendors::saveVendor(*w.session, 12,
                        {{QStringLiteral("FTP_Password"), QStringLiteral("s3cret")},
                         {QStringLiteral("V_Description"), QStringLiteral("ACME 2")}});
    // Sealing the same text twice gives two different results, so an identical string shows that
    // the save recognised the password as unchanged and did not seal it again, although the
    // description changed in the same call.
    EXPECT_EQ(stored(), sealed);
}

// A PO output folder must stay inside the data folder once ".." and symbolic links are resolved.
TEST(VendorFtp, APoOutputFolderThatLeavesTheDataFolderIsRefused)
{
    test::TestWorld w;
    const QString data = w.dataFolder();
    ASSERT_TRUE(QDir().mkpath(w.root() + QStringLiteral("elsewhere")));
    // Two links inside the data folder, one for each outcome: "out" leads to a folder beside the
    // data folder, "in" leads to PO within it. Names alone would not tell them apart; the link has
    // to be followed.
    ASSERT_TRUE(QFile::link(w.root() + QStringLiteral("elsewhere"), data + QStringLiteral("out")));
    ASSERT_TRUE(QDir().mkpath(data + QStringLiteral("PO")));
    ASSERT_TRUE(QFile::link(data + QStringLiteral("PO"), data + QStringLiteral("in")));
    const struct {
        const char* folder;
        bool refused;
    } cases[] = {
        {"", false},   {"PO", false},    {" PO\\ ", false},    {"new/PO", false},     {"PO/../PO2", false},
        {"in", false}, {"/PO", false},   {"../escaped", true}, {"..\\escaped", true}, {"PO/../../x", true},
        {"out", true}, {"out/PO", true}, {"..", true},
    };
    for (const auto& c : cases) {
        // The refusal quotes the entry without its outer spaces but otherwise as typed, so
        // "..\escaped" keeps its backslash in the message.
        const auto refusal = vendors::outputFolderRefusal(data, QString::fromLatin1(c.folder));
        EXPECT_EQ(refusal.has_value(), c.refused) << c.folder;
        if (refusal) {
            EXPECT_TRUE(
                refusal->startsWith(QStringLiteral("The PO output folder \"%1\" lies outside the data "
                                                   "folder %2")
                                        .arg(QString::fromLatin1(c.folder).trimmed(), data)))
                << refusal->toStdString();
        }
    }
    // Where it is typed: the vendor row keeps the folder it had.
    test::addVendor(w.main(), 12, QStringLiteral("ACME"),
                    {{QStringLiteral("V_PO_OutputFolder"), QStringLiteral("PO")}});
    // The check comes before the write: saveVendor throws, and the column read afterwards still
    // holds PO.
    EXPECT_THROW(vendors::saveVendor(*w.session, 12,
                                     {{QStringLiteral("V_PO_OutputFolder"), QStringLiteral("../escaped")}}),
                 Error);
    EXPECT_EQ(w.main()
                  .scalar(QStringLiteral("SELECT V_PO_OutputFolder FROM Vendor WHERE Primary_Vendor = 12"))
                  .toString(),
              QStringLiteral("PO"));
}

TEST(StoredSecret, SealedWithTheInstallationsOwnKey)
{
    test::TestWorld w;
    // kestrix-init gave the new data folder its key (a server's worlds start with an empty folder).
    if (!test::onServer()) { EXPECT_TRUE(QFileInfo::exists(w.dataFolder() + common::secretKeyFileName())); }
    // The second world stands for another installation, with a data folder and a key of its own.
    test::TestWorld other;
    const QString sealed = common::sealSecret(w.dataFolder(), QStringLiteral("pässword"));
    EXPECT_NE(common::sealSecret(w.dataFolder(), QStringLiteral("pässword")),
              sealed); // a fresh nonce each time
    // The umlaut shows that text beyond ASCII comes back unchanged from sealing and opening.
    EXPECT_EQ(common::openSecret(w.dataFolder(), sealed), QStringLiteral("pässword"));
    // An empty password is not sealed but stays empty, so a vendor without one needs no key to be
    // read.
    EXPECT_EQ(common::sealSecret(w.dataFolder(), QString()), QString());
    // Another installation's key does not open it, and the failure does not show the value.
    QFile::remove(other.dataFolder() + common::secretKeyFileName());
    // The old key file was removed first, so the folder ends up with a newly made key whether or
    // not it had one before; on a server it starts out empty.
    common::makeSecretKey(other.dataFolder());
    try {
        // Opening has to throw. Should it return, ADD_FAILURE reports that, as otherwise the test
        // would pass without having checked anything.
        common::openSecret(other.dataFolder(), sealed);
        ADD_FAILURE() << "opened with another key";
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), err::DatabaseGeneric);
        EXPECT_FALSE(e.description().contains(QStringLiteral("pässword")));
    }
    // The key is a file of the data folder, not a row of the main database.
    EXPECT_TRUE(QFileInfo::exists(w.dataFolder() + common::secretKeyFileName()));
}

TEST(VendorTaxCodes, ListsCarryTheirCodesAndTheExpandedModelKeepsOnlyCountiesOfTheState)
{
    test::TestWorld w;
    // Rows that a new database already holds are cleared, so that the list sizes and positions
    // below are exact.
    for (const char* table : {"TaxRates", "TaxRates_County"})
        w.main().execute(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(table)));
    for (const int code : {1, 5, 9})
        w.main().insert(QStringLiteral("TaxRates"),
                        {{QStringLiteral("TaxCode"), code},
                         {QStringLiteral("TaxDescription"), QStringLiteral("STATE %1").arg(code)}});
    w.main().insert(QStringLiteral("TaxRates_County"),
                    {{QStringLiteral("TaxCode"), 3},
                     {QStringLiteral("TaxDescription"), QStringLiteral("NORTH")},
                     {QStringLiteral("StateTaxCode"), 5}});
    // Four entries for three rates, because "000: No State Tax" is put in front. Position and code
    // therefore differ: code 9 stands at position 3, which is what entryOfCode returns. Codes are
    // shown with three digits.
    const common::CodeList states = vendors::vendorStateTaxes(w.main());
    ASSERT_EQ(states.size(), 4u);
    EXPECT_EQ(states[0].text, QStringLiteral("000: No State Tax"));
    EXPECT_EQ(states[3].text, QStringLiteral("009: STATE 9"));
    EXPECT_EQ(states[3].code, 9);
    EXPECT_EQ(common::entryOfCode(states, 9), 3);

    // Asks for the county list under tax model 2, the model in which a county is offered only with
    // its own state. NORTH, code 3, belongs to state 5.
    const auto counties = [&](long state) {
        return vendors::vendorLocalTaxes(w.main(), common::LocalTax::County, 2, state);
    };
    // shownTaxCode keeps a code that the list contains and otherwise gives 0: county 3 stays 3
    // under state 5 but becomes 0 under state 9, where just the "none" entry is left.
    EXPECT_EQ(vendors::shownTaxCode(counties(5), 3), 3);
    EXPECT_EQ(vendors::shownTaxCode(counties(9), 3), 0);
    EXPECT_EQ(counties(9).front().text, QStringLiteral("000: No County Tax"));
    // Under model 0 there is no local tax to choose: the list is the single entry "N/A", and a
    // stored code such as 4 is shown as 0.
    const auto legacy = vendors::vendorLocalTaxes(w.main(), common::LocalTax::City, 0, 5);
    ASSERT_EQ(legacy.size(), 1u);
    EXPECT_EQ(legacy[0].text, QStringLiteral("N/A"));
    EXPECT_EQ(vendors::shownTaxCode(legacy, 4), 0);
}

TEST(VendorXref, TheEarlierRowWinsAndARowWithoutItsVendorIsHiddenButStillUsed)
{
    test::TestWorld w;
    addVendors(w, {12});
    // The values are row id, item, vendor, the vendor's item number, pack, cost and vendor name.
    // The id is given as 0 because addXrefRow assigns the real one and returns it.
    const vendors::XrefRow first{0, 500, 12, QStringLiteral("A-1"), 12, 1.25, {}};
    const vendors::XrefRow second{0, 500, 12, QStringLiteral("B-2"), 24, 2.5, {}};
    const vendors::XrefRow orphan{0, 500, 99, QStringLiteral("X-9"), 6, 3.0, {}};
    const long firstId = vendors::addXrefRow(w.main(), first);
    vendors::addXrefRow(w.main(), second);
    vendors::addXrefRow(w.main(), orphan);
    // Two rows match item 500 and vendor 12; the one added first must be taken, with its pack of
    // 12 and cost of 1.25, and not the later one with 24 and 2.5.
    const auto taken = vendors::vendorXref(w.main(), 500, 12);
    ASSERT_TRUE(taken);
    EXPECT_EQ(taken->id, firstId);
    EXPECT_EQ(taken->vendorItem, QStringLiteral("A-1"));
    EXPECT_EQ(taken->pack, 12);
    EXPECT_DOUBLE_EQ(taken->cost, 1.25);
    // Vendor 99 has no row in Vendor, yet its line is still found here; the list for the item
    // below leaves it out and shows two of the three.
    ASSERT_TRUE(vendors::vendorXref(w.main(), 500, 99));

    const auto shown = vendors::itemXrefRows(w.main(), 500);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].vendorItem, QStringLiteral("A-1"));
    EXPECT_EQ(shown[0].vendorName, QStringLiteral("VENDOR 12"));
    EXPECT_EQ(shown[1].vendorItem, QStringLiteral("B-2"));

    // Deleting a row takes only that row; the vendor stays.
    vendors::deleteXrefRow(w.main(), firstId);
    // With the first row gone the later row for the same item and vendor takes its place.
    EXPECT_EQ(vendors::vendorXref(w.main(), 500, 12)->vendorItem, QStringLiteral("B-2"));
    EXPECT_TRUE(vendors::vendorExists(w.main(), 12));
}

TEST(VendorPrograms, TheFourBuiltInProgramsAreNotListed)
{
    test::TestWorld w;
    w.main().execute(QStringLiteral("DELETE FROM Diskette_Programs"));
    const struct {
        const char* id;
        const char* description;
    } rows[] = {{"PM", "PHILIP"}, {"US", "UST"},    {"AC", "ALTRIA"},
                {"P2", "SECOND"}, {"SM", "SMOKES"}, {"ZZ", "ALPHA"}};
    // All six are saved, and PM, US, AC and P2 are left out when listing. The other two come back
    // by description: ZZ "ALPHA" stands before SM "SMOKES", the reverse of their codes.
    for (const auto& r : rows)
        vendors::saveProgram(w.main(), {0, QString::fromLatin1(r.id), QString::fromLatin1(r.description),
                                        QStringLiteral("77")});
    const auto kept = vendors::keptPrograms(w.main());
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[0].description, QStringLiteral("ALPHA"));
    EXPECT_EQ(kept[1].id, QStringLiteral("SM"));
    EXPECT_EQ(kept[1].number, QStringLiteral("77"));
}

TEST(VendorKeys, TwoWorkstationsAddingAtOnceEachGetTheirOwnRow)
{
    // The key returned is the row the grid goes on to edit: it must be the one this workstation added,
    // also when the other adds a line of the same item and vendor, or a program of the same name.
    const struct {
        const char* kind;
        // Both queries call the key k and the written text t, so that one comparison serves both
        // kinds.
        const char* sql;
    } cases[] = {
        {"xref", "SELECT Xref_ID AS k, Vendor_Item AS t FROM Inventory_Xref"},
        {"program", "SELECT Program_Key AS k, ID_Number AS t FROM Diskette_Programs WHERE Program_ID = 'XX'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        test::TestWorld w;
        std::vector<std::unique_ptr<QProcess>> procs;
        for (const char* prefix : {"A", "B"}) {
            // Both helpers are started before either is waited for, since they must overlap. They
            // are separate processes, each adding 300 rows to the same database file, with the
            // prefix A or B to tell whose row is whose.
            procs.push_back(std::make_unique<QProcess>());
            procs.back()->start(test::helperProgram(),
                                {QStringLiteral("add-rows"), w.mainDbPath(), QString::fromLatin1(c.kind),
                                 QStringLiteral("300"), QString::fromLatin1(prefix)});
        }
        std::map<long long, QString> given;
        for (auto& p : procs) {
            ASSERT_TRUE(p->waitForFinished(120000));
            ASSERT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
            // A helper prints one line for each row, the key it was given, a space and the text it
            // wrote; the empty piece after the last line break is skipped.
            for (const QByteArray& l : p->readAllStandardOutput().split('\n'))
                if (!l.isEmpty())
                    given[l.split(' ').value(0).toLongLong()] = QString::fromLatin1(l.split(' ').value(1));
        }
        // A key handed to both helpers would occupy one map entry, so fewer than 600 entries means
        // that a key was given out twice.
        ASSERT_EQ(given.size(), 600u);
        // Counts the rows whose text is not the one written by the helper that was told this key.
        // A key that no helper reported gives an empty text from the map and so counts as well.
        int crossed = 0;
        const auto rows = w.main().rows(QString::fromLatin1(c.sql));
        for (const db::Row& r : rows)
            if (given[r.value(QStringLiteral("k")).toLongLong()] != r.value(QStringLiteral("t")).toString())
                ++crossed;
        EXPECT_EQ(rows.size(), 600u);
        EXPECT_EQ(crossed, 0);
    }
}

TEST(VendorInfo, ShowsTheVendorOrNothing)
{
    test::TestWorld w;
    test::addVendor(w.main(), 12, QStringLiteral("ACME"),
                    {{QStringLiteral("V_Phone"), QStringLiteral("555-1234")}});
    const vendors::VendorInfo found = vendors::vendorInfo(w.main(), 12);
    EXPECT_EQ(found.number, QStringLiteral("12"));
    EXPECT_EQ(found.name, QStringLiteral("ACME"));
    EXPECT_EQ(found.phone, QStringLiteral("555-1234"));
    // An unknown vendor is no error: the fields come back empty, and the number asked for is not
    // echoed.
    const vendors::VendorInfo missing = vendors::vendorInfo(w.main(), 99);
    EXPECT_TRUE(missing.number.isEmpty() && missing.name.isEmpty());
}

} // namespace
} // namespace kx
