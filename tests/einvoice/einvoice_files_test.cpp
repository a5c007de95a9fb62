/*
 * Checks how partner rows are added and changed and how e-invoice files are listed, described,
 * moved, copied and restored, against a real folder tree and database set up for each test.
 * EInvoiceFolders supplies partner 8101 with its group folder PARTNER below the e-invoice folder;
 * the tests put files there and then look at which folder holds them. Questions to the user are
 * answered in advance through w.ui, and the messages left there are checked afterwards. Bad input
 * comes back in one of three ways, depending on the call: a returned refusal, a thrown Error or a
 * message. The last two tests plant links, pipes and leftover work files, and run the calls that
 * could block on a pipe through runBounded.
 */
#include "common/stored_secret.h"
#include "einvoice/edi_partners.h"
#include "einvoice/einvoice_files.h"
#include "platform/error.h"
#include "platform/files.h"
#include "support/builders.h"
#include "support/einvoice_folders.h"
#include "support/kill_points.h"
#include "support/planted_files.h"
#include "support/test_world.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kx::einvoice
{
namespace
{

using test::EInvoiceFolders;

// addPartner answers in two ways that callers must tell apart: it returns a refusal with text and
// title when the number is blank or not numeric, and throws Error when the number is already
// taken. An empty result means the row was saved.
TEST(EdiPartners, AddTakesTheDefaultsAndRefusesBadOrTakenNumbers)
{
    test::TestWorld w;
    NewPartner p;
    // The spaces are part of the test: " 8101 " has to be stored as 8101, or the SELECT below
    // finds no row.
    p.number = QStringLiteral(" 8101 ");
    ASSERT_FALSE(addPartner(w.main(), p));
    const auto row = w.main().first(QStringLiteral("SELECT * FROM EDI810_Settings WHERE EDI_Number = 8101"));
    ASSERT_TRUE(row);
    const struct {
        const char* field;
        QVariant value;
    } expected[] = {{"IXSenderIDQ", "ZZ"}, {"IXRcvrIDQ", "ZZ"},  {"D_IDQ", "ZZ"},       {"GSCounter", 1},
                    {"ElementEnd", "*"},   {"SegmentEnd", "~"},  {"INV_UM", "CA"},      {"INV_PIDQ", "UK"},
                    {"TransCounter", 0},   {"GroupNo", 0},       {"EDI_Type", 0},       {"FTP_Host", ""},
                    {"FTP_User", ""},      {"FTP_Password", ""}, {"FTP_Directory", ""}, {"EDI_Group", ""}};
    // Both sides are compared as text, so the column's type does not matter: a stored 0 and an
    // expected 0 both read "0", and a field name that is not in the row would fail against the
    // non-empty values.
    for (const auto& e : expected)
        EXPECT_EQ(row->value(QString::fromLatin1(e.field)).toString(), e.value.toString()) << e.field;

    // p is unchanged, so this is the same number again. ADD_FAILURE does not throw, so a second
    // row that was wrongly accepted is reported and the test goes on.
    try {
        addPartner(w.main(), p);
        ADD_FAILURE() << "a second 8101 was added";
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), err::DuplicateKey);
    }
    // Both refusals share one text and differ in the title alone: three spaces count as no entry,
    // while 81A is an entry that is not a number.
    const struct {
        const char* number;
        const char* title;
    } refused[] = {{"   ", "Invalid Entry"}, {"81A", "Invalid Entry - Non Numeric Data"}};
    for (const auto& r : refused) {
        p.number = QString::fromLatin1(r.number);
        const auto refusal = addPartner(w.main(), p);
        ASSERT_TRUE(refusal) << r.number;
        EXPECT_EQ(refusal->text, QStringLiteral("Please enter a unique EDI number"));
        EXPECT_EQ(refusal->title, QString::fromLatin1(r.title));
    }
    // The thrown duplicate and both refusals must leave the table as it was, with the one row from
    // the first call.
    EXPECT_EQ(w.main().scalar(QStringLiteral("SELECT COUNT(*) FROM EDI810_Settings")).toInt(), 1);
}

// The group names the partner's folder and D_ID the interchange's file: neither may lead out of the
// e-invoice folder, whether the partner is added or a cell is changed.
TEST(EdiPartners, AGroupOrIdThatWouldLeaveTheEInvoiceFolderIsNotSaved)
{
    test::TestWorld w;
    // Brings the row of partner 8101 with group PARTNER, which setPartnerField changes below. The
    // partner to be added is 8102, so a refusal cannot come from a taken number.
    EInvoiceFolders edi(w);
    NewPartner p;
    p.number = QStringLiteral("8102");
    // The cases cover both separators, a bare .. and a .. at either end of a path. The values "
    // a/b " and " .. " have spaces around them, so a check for an exact .. before trimming would
    // miss the second.
    const struct {
        const char* field;
        const char* value;
    } cases[] = {{"EDI_Group", "../../escaped_group"},
                 {"EDI_Group", "..\\up"},
                 {"EDI_Group", " a/b "},
                 {"EDI_Group", " .. "},
                 {"D_ID", "../D77"},
                 {"D_ID", "D77/.."}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + c.value);
        // A fresh copy for each case keeps one bad field at a time; otherwise the group left by an
        // earlier case would cause the refusal of a later D_ID.
        NewPartner bad = p;
        (QLatin1String(c.field) == QLatin1String("EDI_Group") ? bad.group : bad.distributorId) =
            QString::fromLatin1(c.value);
        const auto refusal = addPartner(w.main(), bad);
        ASSERT_TRUE(refusal);
        EXPECT_EQ(refusal->title, QStringLiteral("Invalid Entry"));
        EXPECT_TRUE(
            refusal->text.contains(QStringLiteral("may not be . or .. nor hold /, \\ or a NUL character")));
        // The same value now goes in as a changed cell. This way in has no refusal to return, so
        // it must throw BadFileName.
        try {
            setPartnerField(*w.session, 8101, QString::fromLatin1(c.field), QString::fromLatin1(c.value));
            ADD_FAILURE() << "saved";
        } catch (const Error& e) {
            EXPECT_EQ(e.number(), err::BadFileName);
        }
    }
    // Still one row, and its group is still PARTNER: neither the adds nor the cell changes stored
    // anything before they were turned down.
    EXPECT_EQ(w.main().scalar(QStringLiteral("SELECT COUNT(*) FROM EDI810_Settings")).toInt(), 1);
    EXPECT_EQ(w.main().scalar(QStringLiteral("SELECT EDI_Group FROM EDI810_Settings")).toString(),
              QStringLiteral("PARTNER"));
    // Dots in a row inside a name lead nowhere.
    setPartnerField(*w.session, 8101, QStringLiteral("EDI_Group"), QStringLiteral("ACME..EAST"));
    setPartnerField(*w.session, 8101, QStringLiteral("D_ID"), QStringLiteral("Co.. Op"));
    setPartnerField(*w.session, 8101, QStringLiteral("EDI_Group"), QStringLiteral("NORTH 2"));
    // The same partner 8102 is accepted once its group and id are plain names, which shows that
    // the refusals above were about the values and not about the partner.
    p.group = QStringLiteral("SOUTH");
    p.distributorId = QStringLiteral("D.77");
    EXPECT_FALSE(addPartner(w.main(), p));
    EXPECT_EQ(w.main().scalar(QStringLiteral("SELECT COUNT(*) FROM EDI810_Settings")).toInt(), 2);
}

TEST(EdiPartners, PasswordsAreSealedAndAnOlderClearOneStillLogsIn)
{
    test::TestWorld w;
    EInvoiceFolders edi(w); // its row holds the password in clear, as an older database does
    // The lookup goes from a folder to the partner row whose group names it. A password stored in
    // clear must come back as it is and not be taken for a sealed one that fails to open.
    const auto clear = partnerFtpForFolder(*w.session, edi.partner);
    ASSERT_TRUE(clear);
    EXPECT_EQ(clear->password, QStringLiteral("Pw-81x3-secret"));

    // Changing the cell is what seals the password. The column is then read directly with SQL,
    // past the lookup that would open it, to see what is really stored.
    setPartnerField(*w.session, 8101, QStringLiteral("FTP_Password"), QStringLiteral("n3w-Secret"));
    const QString stored =
        w.main().scalar(QStringLiteral("SELECT FTP_Password FROM EDI810_Settings")).toString();
    EXPECT_NE(stored, QStringLiteral("n3w-Secret"));
    EXPECT_FALSE(stored.contains(QStringLiteral("n3w-Secret")));
    // The sealed text opens with the data folder it was sealed for, so a reader of the column
    // needs that folder as well as the database.
    EXPECT_EQ(common::openSecret(w.dataFolder(), stored), QStringLiteral("n3w-Secret"));
    EXPECT_EQ(partnerFtpForFolder(*w.session, edi.partner)->password, QStringLiteral("n3w-Secret"));

    // The folder itself and folders no row names have no FTP settings; names match in any case.
    EXPECT_FALSE(partnerFtpForFolder(*w.session, edi.root));
    // OTHER lies below the e-invoice folder, but no row has that group, so the result is empty.
    // The next line finds the row by a lower-case name without the closing slash.
    EXPECT_FALSE(partnerFtpForFolder(*w.session, edi.root + QStringLiteral("OTHER/")));
    EXPECT_TRUE(partnerFtpForFolder(*w.session, edi.root + QStringLiteral("partner")));
}

// The file name carries the customer and the invoice: 810_AB_202403051200_001234_000567.XEI is
// customer 1234, invoice 567. The entry text comes from the name and the customer's row, the
// status from the invoice tables, and the store from the N1 segments inside the file.
TEST(EInvoiceFiles, EntriesAndDetailsFollowTheNameTheInvoiceAndTheStore)
{
    test::TestWorld w;
    EInvoiceFolders edi(w);
    // The name is padded so that the entries prove it is trimmed. Store 4412 is what the store
    // found in each file is compared with.
    test::addCustomer(w.main(), 1234, QStringLiteral("  CORNER MARKET "),
                      {{QStringLiteral("C_StoreID"), QStringLiteral("4412")}});
    test::addInvoice(w.main(), 567, QDate(2024, 3, 5), {{QStringLiteral("Invoice_Total"), 12.50}});
    test::addInvoice(w.main(), 568, QDate(2024, 3, 5), {{QStringLiteral("Invoice_Total"), 0.50}});
    // Invoice 569 exists in Invoices_Updated and not among the current invoices, so its status
    // must read UPDATED INVOICE.
    w.main().insert(QStringLiteral("Invoices_Updated"), {{QStringLiteral("Invoice_Number"), 569},
                                                         {QStringLiteral("C_Number"), 1234},
                                                         {QStringLiteral("Invoice_Total"), 1234.5}});
    const struct {
        QString name;
        QByteArray text;
        const char* entry;
        const char* status;
        bool statusWarning;
        const char* storeInFile;
        bool storeWarning;
    } cases[] = {
        {"810_AB_202403051200_001234_000567.XEI", "ISA~N1*ST*STORE*ZZ*4411~N3*X~", "567 : CORNER MARKET",
         "Invoice 567  Amount: $12.50  CURRENT INVOICE", false, "Store ID in file 4411", true},
        {"810_AB_202403051200_001234_000568.XEI", "N1*ST*STORE*08*1~N1*DS*X*ZZ*4412~", "568 : CORNER MARKET",
         "Invoice 568  Amount: $.50  CURRENT INVOICE", false, "Store ID in file 4412", false},
        {"810_AB_202403051200_001234_000569.xei", "N1*ST*STORE*ZZ*4412", "569 : CORNER MARKET",
         "Invoice 569  Amount: $1234.50  UPDATED INVOICE", false, "Store ID in file 4412", false},
        {"810_AB_202403051200_001234_123456.XEI", "ISA*00~", "123456 : CORNER MARKET",
         "Invoice 123456  *INVOICE NOT FOUND*", true, "Store ID in file ", true},
        {"810_AB_202403051200_009999_000567.XEI", "ZZ*1~N1*ST",
         "567 : Customer Not Found or Invalid File Format", "Invoice 567  Amount: $12.50  CURRENT INVOICE",
         false, "Store ID in file ", false},
        {"ABCD.XEI", "", "N/A  : Customer Not Found or Invalid File Format",
         "Invoice N/A   *INVOICE NOT FOUND*", true, "Store ID in file ", false},
    };
    for (const auto& c : cases)
        EInvoiceFolders::write(edi.partner, c.name, c.text);
    // A file with another extension must not be listed; the size check below would count it.
    EInvoiceFolders::write(edi.partner, QStringLiteral("notes.txt"));
    const std::vector<EInvoiceFileEntry> entries = listEInvoiceFiles(w.main(), edi.partner, edi.root);
    ASSERT_EQ(entries.size(), std::size(cases));
    for (const auto& c : cases) {
        // Looked up by name, so that these checks do not depend on the order of the list; the
        // order has its own check at the end.
        const auto e = std::find_if(entries.begin(), entries.end(),
                                    [&](const EInvoiceFileEntry& x) { return x.fileName == c.name; });
        ASSERT_NE(e, entries.end()) << c.name.toStdString();
        EXPECT_EQ(e->text, QString::fromLatin1(c.entry));
        const EInvoiceFileInfo info = eInvoiceFileInfo(w.main(), edi.partner, *e, edi.root);
        EXPECT_EQ(info.status, QString::fromLatin1(c.status)) << c.name.toStdString();
        EXPECT_EQ(info.statusWarning, c.statusWarning) << c.name.toStdString();
        EXPECT_EQ(info.storeInFile, QString::fromLatin1(c.storeInFile)) << c.name.toStdString();
        EXPECT_EQ(info.storeWarning, c.storeWarning) << c.name.toStdString();
    }
    EXPECT_EQ(entries.back().fileName, QStringLiteral("ABCD.XEI")); // name order, digits first
}

// Purging deletes the originals, so it may be offered after a copy that worked and for the
// selected files alone. A target that is not there must end before the question.
TEST(EInvoiceFiles, CopyOffersThePurgeAndAMissingTargetPurgesNothing)
{
    test::TestWorld w;
    EInvoiceFolders edi(w);
    const QStringList names{EInvoiceFolders::name(1, 10), EInvoiceFolders::name(1, 11)};
    for (const QString& n : names)
        EInvoiceFolders::write(edi.partner, n);
    EInvoiceFolders::write(edi.partner, EInvoiceFolders::name(1, 12));

    // The first value is what the user is shown, the second is the folder written to. The message
    // must name the drive, not the folder.
    const CopyTarget missing{QStringLiteral("/media/usb0"), w.root() + QStringLiteral("no-medium/")};
    copyAndOfferPurge(w.ui, edi.partner, names, missing, w.dataFolder(), edi.root);
    // One message means that the purge question was not asked after the failed copy.
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(w.ui.messages()[0].text,
              QStringLiteral("Please put a diskette in drive /media/usb0 and try again."));
    EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("No Diskette Found"));
    EXPECT_TRUE(EInvoiceFolders::has(edi.partner, names[0]));

    w.ui.clear();
    // The answer has to be queued before the call, because the question is asked inside it. The
    // export folder is the last of the copy targets, which the checks on exportFolder below
    // confirm.
    w.ui.answer(Answer::Yes);
    const CopyTarget exportTarget = copyTargets(w.dataFolder()).back();
    copyAndOfferPurge(w.ui, edi.partner, names, exportTarget, w.dataFolder(), edi.root);
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(w.ui.messages()[0].text, QStringLiteral("Copy complete. OK to purge selected files ?"));
    EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Purge file"));
    // The default is No, so closing the question without thought does not choose to delete the
    // originals.
    EXPECT_EQ(w.ui.messages()[0].defaultAnswer, Answer::No);
    for (const QString& n : names) {
        EXPECT_TRUE(EInvoiceFolders::has(exportFolder(w.dataFolder()), n));
        EXPECT_FALSE(EInvoiceFolders::has(edi.partner, n));
    }
    // Invoice 12 lay in the same folder but was not selected, so a purge must leave it.
    EXPECT_TRUE(EInvoiceFolders::has(edi.partner, EInvoiceFolders::name(1, 12)));
}

TEST(EInvoiceFiles, NamesThatLeaveTheirFolderAreRefused)
{
    test::TestWorld w;
    EInvoiceFolders edi(w);
    // The file really exists one level above the partner folder, so "../outside.XEI" would find
    // something to move. The error must come from the name and not from a missing file.
    EInvoiceFolders::write(edi.root, QStringLiteral("outside.XEI"));
    for (const char* name : {"../outside.XEI", "..", "a/b.XEI", "a\\b.XEI", ""}) {
        try {
            moveIntoSent(edi.partner, QString::fromLatin1(name), edi.root);
            ADD_FAILURE() << name;
        } catch (const Error& e) {
            EXPECT_EQ(e.number(), 52) << name;
        }
    }
    EXPECT_TRUE(EInvoiceFolders::has(edi.root, QStringLiteral("outside.XEI")));
    // SENT is made by moveIntoSent when it is needed. That it is absent shows that the name was
    // checked before anything was created.
    EXPECT_FALSE(QDir(edi.partner + QStringLiteral("SENT")).exists());
}

// A restore is a copy, not a move: the file has to be in both folders afterwards, so that SENT
// keeps its record of what was sent.
TEST(EInvoiceFiles, RestoreAsksAndCopiesBackIntoThePartnerFolder)
{
    test::TestWorld w;
    EInvoiceFolders edi(w);
    const QString sent = edi.partner + QStringLiteral("SENT/");
    const QString name = EInvoiceFolders::name(1, 10);
    EInvoiceFolders::write(edi.partner, name);
    // Fills SENT through the real move, which also creates the folder; the two checks that follow
    // make sure the file has left the partner folder before it is restored.
    moveIntoSent(edi.partner, name, edi.root);
    ASSERT_TRUE(EInvoiceFolders::has(sent, name));
    ASSERT_FALSE(EInvoiceFolders::has(edi.partner, name));

    w.ui.answer(Answer::Yes);
    restoreFromSent(w.ui, sent, name, edi.partner, edi.root);
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(w.ui.messages()[0].text, QStringLiteral("Restore File: ") + sent + name +
                                           QStringLiteral("\r\n\r\nRestore to: ") + edi.partner);
    EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Restore File"));
    EXPECT_TRUE(EInvoiceFolders::has(edi.partner, name));
    EXPECT_TRUE(EInvoiceFolders::has(sent, name));
}

TEST(EInvoiceFiles, CopyForUploadFilesEachIntoSentAndTheCopyFolder)
{
    test::TestWorld w;
    EInvoiceFolders edi(w);
    const QString copy = w.root() + QStringLiteral("outbox/");
    // The copy folder must exist beforehand, since copyForUpload does not create one; the last
    // part of this test relies on that.
    QDir().mkpath(copy);
    const QStringList names{EInvoiceFolders::name(1, 10), EInvoiceFolders::name(1, 11)};
    for (const QString& n : names)
        EInvoiceFolders::write(edi.partner, n);
    // The result is the number of files that went through, here both, and a run without errors
    // shows no message.
    EXPECT_EQ(copyForUpload(w.ui, edi.partner, names, copy, edi.root), 2);
    EXPECT_TRUE(w.ui.messages().empty());
    for (const QString& n : names) {
        EXPECT_TRUE(EInvoiceFolders::has(copy, n));
        EXPECT_TRUE(EInvoiceFolders::has(edi.partner + QStringLiteral("SENT/"), n));
        EXPECT_FALSE(EInvoiceFolders::has(edi.partner, n));
    }
    // A copy folder that is not there: the file is told about and stays.
    EInvoiceFolders::write(edi.partner, names[0]);
    // Nothing is thrown here, unlike moveIntoSent with a bad name: the error becomes a message,
    // the count is 0, and the file must stay in the partner folder so that the upload can be tried
    // again.
    EXPECT_EQ(copyForUpload(w.ui, edi.partner, {names[0]}, w.root() + QStringLiteral("gone/"), edi.root), 0);
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Error: 76"));
    EXPECT_TRUE(EInvoiceFolders::has(edi.partner, names[0]));
}

// What another account of the group can put in a partner's folder at an e-invoice's name, at its SENT
// folder or in place of the partner folder itself: no site lists it, copies it out, moves it into SENT
// or to the upload folder, restores it, or waits on it; nothing outside is read, written or changed.
// The sites walk from the e-invoice folder as the window gives it to them.
TEST(EInvoiceFiles, NothingPlantedInAPartnerFolderIsListedCopiedOutOrWaitedOn)
{
    using test::Planted;
    test::TestWorld w;
    const QString name = EInvoiceFolders::name(1, 10);
    struct Place {
        QString folder;    // the folder shown
        QString root;      // the e-invoice folder
        QString elsewhere; // the upload folder, restore's partner folder, the medium
        QString planted;   // a folder linked out (SENT or the folder shown), "" for none
        // True when the folder shown is itself the planted link. With SENT linked out the two
        // paths differ, and with no linked folder planted is empty, so both give false.
        bool linked() const { return planted == folder; }
    };
    // Refusing with an Error and quietly doing nothing are both accepted, so this helper passes
    // either way and insists just on a description. What counts is checked afterwards, on the
    // bytes obtained and the folders outside.
    const auto refused = [](const std::function<void()>& call) {
        try {
            call();
        } catch (const Error& err) {
            EXPECT_FALSE(err.description().isEmpty());
        }
    };
    // Each call returns the bytes it managed to get hold of, or nothing where it has no output to
    // read. Those bytes go to expectOutsideUntouched together with the state of the folders.
    const struct {
        const char* site;
        std::function<QByteArray(const Place& at)> call;
    } sites[] = {
        {"folder list",
         [&](const Place& at) {
             // A folder offered is listed and its files read by name, as the window goes on to do.
             QByteArray got;
             for (const EInvoiceFolder& f : eInvoiceFolderList(at.root)) {
                 // Depth 0 is the e-invoice folder itself, where the planted name may lie. QFile
                 // would follow a link there, and the test's own reading would then look like a
                 // leak from the list.
                 if (f.depth == 0) continue;
                 EXPECT_NE(f.path, at.planted) << "a folder linked out was offered";
                 for (const QString& file : QDir(f.path).entryList(QDir::Files)) {
                     QFile read(f.path + file);
                     if (read.open(QIODevice::ReadOnly)) got += read.readAll();
                 }
             }
             return got;
         }},
        {"list",
         [&](const Place& at) {
             // Only the file of the folder itself, when there is one (SENT linked out).
             const bool own = !at.linked() && QFileInfo(at.folder + name).isFile() &&
                              !QFileInfo(at.folder + name).isSymLink();
             refused([&] {
                 for (const EInvoiceFileEntry& e : listEInvoiceFiles(w.main(), at.folder, at.root))
                     EXPECT_TRUE(own || e.fileName != name) << "listed";
             });
             return QByteArray();
         }},
        {"details",
         [&](const Place& at) {
             // The entry is made by hand, as if the name had been listed before something else
             // took its place, so the details must do their own check.
             EInvoiceFileEntry e;
             e.fileName = name;
             QByteArray got;
             refused([&] { got = eInvoiceFileInfo(w.main(), at.folder, e, at.root).storeInFile.toLatin1(); });
             return got;
         }},
        {"move into SENT",
         [&](const Place& at) {
             refused([&] { moveIntoSent(at.folder, name, at.root); });
             return QByteArray();
         }},
        {"copy for upload",
         [&](const Place& at) {
             // Not wrapped in refused: this call reports through messages, so an Error that got
             // out would fail the test. Reading the copy afterwards shows whether bytes from
             // outside reached the upload folder.
             copyForUpload(w.ui, at.folder, {name}, at.elsewhere, at.root);
             QFile copy(at.elsewhere + name);
             return copy.open(QIODevice::ReadOnly) ? copy.readAll() : QByteArray();
         }},
        {"restore from SENT",
         [&](const Place& at) {
             // Yes is needed to get past the question; with No nothing would be restored and the
             // check would prove nothing.
             w.ui.answer(Answer::Yes);
             refused([&] { restoreFromSent(w.ui, at.folder, name, at.elsewhere, at.root); });
             QFile copy(at.elsewhere + name);
             return copy.open(QIODevice::ReadOnly) ? copy.readAll() : QByteArray();
         }},
        {"copy to a medium",
         [&](const Place& at) {
             w.ui.answer(Answer::No);
             copyAndOfferPurge(w.ui, at.folder, {name},
                               CopyTarget{QStringLiteral("Export folder"), at.elsewhere}, w.dataFolder(),
                               at.root);
             QFile copy(at.elsewhere + name);
             return copy.open(QIODevice::ReadOnly) ? copy.readAll() : QByteArray();
         }},
    };
    // The first three are planted at the e-invoice's own name in the folder shown; the last two
    // replace a whole folder by a link. With seven sites this makes 35 rounds.
    const struct {
        Planted what;
        const char* sub; // where a folder is planted: SENT, or the partner folder itself
    } plantings[] = {{Planted::LinkOut, ""},
                     {Planted::Dangling, ""},
                     {Planted::Fifo, ""},
                     {Planted::FolderLinkOut, "SENT"},
                     {Planted::FolderLinkOut, "PARTNER"}};
    for (const auto& site : sites) {
        for (const auto& p : plantings) {
            const QString sub = QString::fromLatin1(p.sub);
            SCOPED_TRACE(std::string(site.site) + " x " + test::plantedName(p.what) + " " + p.sub);
            // New folders for each round, because a site may move or copy files and would change
            // what the next one meets.
            test::PlantedFolders f;
            f.plant(p.what, sub, name);
            // Gives the move a real file to work on, which would go out through the linked SENT if
            // the link were followed.
            if (sub == QStringLiteral("SENT")) EInvoiceFolders::write(f.data, name);
            const QString planted = sub.isEmpty() ? QString() : f.data + sub + QLatin1Char('/');
            // For PARTNER the folder shown is the link itself and the root stays the folder above
            // it. In the other rounds both are f.data.
            const Place at{sub == QStringLiteral("PARTNER") ? planted : f.data, f.data,
                           f.data + QStringLiteral("upload/"), planted};
            QDir().mkpath(at.elsewhere);
            QByteArray got;
            // Opening a pipe for reading can block until a writer comes, so the call runs with a
            // bound and a site that waits fails instead of hanging the whole run.
            test::runBounded([&] { got = site.call(at); }, f.data + name);
            f.expectOutsideUntouched(got);
            w.ui.clear();
        }
    }
}

// The window's folder list offers the e-invoice folder, its partner folders and theirs, a link among
// them only while it leads to a folder within the e-invoice folder; opening a folder to list it clears
// what killed writers left there, never a work file still being written.
TEST(EInvoiceFiles, TheFolderListOffersFoldersWithinAndAListingClearsDeadWorkFiles)
{
    test::TestWorld w;
    EInvoiceFolders edi(w);
    QDir().mkpath(edi.partner + QStringLiteral("SENT"));
    QDir().mkpath(edi.root + QStringLiteral("kept/ACME"));
    test::PlantedFolders f;
    // The five plants differ in where they lead: ACME to a folder within and so offered, OUT and
    // sent2 to a folder outside, GONE to nothing, and PIPE is no folder at all.
    ASSERT_TRUE(QFile::link(edi.root + QStringLiteral("kept/ACME"), edi.root + QStringLiteral("ACME")));
    ASSERT_TRUE(QFile::link(f.outside, edi.root + QStringLiteral("OUT")));
    ASSERT_TRUE(QFile::link(f.outside + QStringLiteral("gone"), edi.root + QStringLiteral("GONE")));
    ASSERT_TRUE(QFile::link(f.outside, edi.partner + QStringLiteral("sent2")));
    ASSERT_EQ(::mkfifo(QFile::encodeName(edi.root + QStringLiteral("PIPE")).constData(), 0660), 0);
    std::vector<EInvoiceFolder> listed;
    test::runBounded([&] { listed = eInvoiceFolderList(edi.root); }, edi.root + QStringLiteral("PIPE"));
    QStringList shown;
    // Each entry is written as its depth and its path below the root, so the root itself, with
    // nothing left of its path, becomes "0 ".
    for (const EInvoiceFolder& e : listed)
        shown << QString::number(e.depth) + QLatin1Char(' ') + e.path.mid(edi.root.size());
    // Every folder is followed by its own subfolders, and names sort without regard to case: kept
    // comes before PARTNER. The linked ACME appears under its own name as well as at kept/ACME.
    EXPECT_EQ(shown, (QStringList{QStringLiteral("0 "), QStringLiteral("1 ACME/"), QStringLiteral("1 kept/"),
                                  QStringLiteral("2 kept/ACME/"), QStringLiteral("1 PARTNER/"),
                                  QStringLiteral("2 PARTNER/SENT/")}));

    const QString file = EInvoiceFolders::name(1, 10);
    EInvoiceFolders::write(edi.partner, file);
    // The program's own work files (named from the final name and marked as its own): a writer killed
    // halfway, one still at work. A hidden file of the same shape that the partner's tool keeps is not
    // one of them and stays.
    const files::OpenFolder partner(edi.partner);
    // _exit ends the child without running destructors, so the work file stays behind as it would
    // after a kill. A normal return would let NewFile tidy up.
    ASSERT_EQ(test::runInChild([&] {
                  files::NewFile killed(partner, file);
                  killed.append("half");
                  ::_exit(0);
              }),
              0);
    // Names that start with a dot are left out of entryList unless QDir::Hidden is given, so the
    // work files would not show without it.
    const auto hiddenNames = [&] {
        return QDir(edi.partner)
            .entryList(QDir::Files | QDir::Hidden)
            .filter(QRegularExpression(QStringLiteral("^\\.")));
    };
    QStringList hidden = hiddenNames();
    ASSERT_EQ(hidden.size(), 1);
    const QString dead = hidden[0];
    // Of another file: a writer's own start clears the dead work files of its file.
    files::NewFile atWork(partner, EInvoiceFolders::name(1, 11));
    hidden = hiddenNames();
    // With the dead name taken out, the one left belongs to atWork. That writer stays open until
    // the test ends, so it is still at work during the listing.
    hidden.removeAll(dead);
    ASSERT_EQ(hidden.size(), 1);
    const QString live = hidden[0];
    const QString foreign = QLatin1Char('.') + file + QStringLiteral(".a1B2c3");
    EInvoiceFolders::write(edi.partner, foreign);
    const std::vector<EInvoiceFileEntry> entries = listEInvoiceFiles(w.main(), edi.partner, edi.root);
    // The listing shows the finished invoice alone, although three hidden files lay beside it when
    // it began.
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].fileName, file);
    EXPECT_FALSE(QFileInfo::exists(edi.partner + dead)) << "a dead work file stayed";
    EXPECT_TRUE(QFileInfo::exists(edi.partner + live)) << "a live writer's work file was taken";
    EXPECT_TRUE(QFileInfo::exists(edi.partner + foreign)) << "another program's hidden file was taken";
    f.expectOutsideUntouched();
}

} // namespace
} // namespace kx::einvoice
