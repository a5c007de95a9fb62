/*
 * Checks how the account and vendor lists are fetched from QuickBooks and written to text files,
 * and how the account file is read back as picker entries. A test queues answers in script,
 * loadList sends its request through channel and takes the next answer, and the resulting file is
 * compared byte for byte.
 */
#include "accounting/qb_lists.h"
#include "support/scripted_processor.h"
#include "support/test_world.h"

#include <QFile>

namespace kx::accounting
{
namespace
{

class QbListsTest : public ::testing::Test
{
protected:
    test::TestWorld w;
    std::shared_ptr<test::ProcessorScript> script = std::make_shared<test::ProcessorScript>();
    // Members are initialised in the order they are declared, and channel uses both w.ui and
    // script, so it has to come after them.
    QbChannel channel{w.ui, test::scriptedProcessors(script), {false, SendFailure::Silent}};

    QByteArray file(QbList list) const
    {
        QFile f(listFilePath(w.dataFolder(), list));
        // The marker text keeps a file that cannot be opened apart from one that is empty.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
};

TEST_F(QbListsTest, AccountsBecomeNameTildeTypeLines)
{
    // Three records give one line: a full name made of blanks and a missing full name are both
    // left out.
    script->answers.push_back(test::qbResponseWith(
        QStringLiteral("AccountQueryRs"),
        QStringLiteral("<AccountRet><ListID>1</ListID><FullName>Assets:Bank</FullName>"
                       "<AccountType>Bank</AccountType></AccountRet>"
                       "<AccountRet><ListID>2</ListID><FullName>  </FullName><AccountType>Income</AccountType>"
                       "</AccountRet>"
                       "<AccountRet><ListID>3</ListID><AccountType>Income</AccountType></AccountRet>")));
    EXPECT_TRUE(loadList(channel, w.dataFolder(), QbList::Accounts));
    EXPECT_EQ(file(QbList::Accounts), QByteArray("Assets:Bank~Bank\r\n"));
    EXPECT_EQ(accountListEntries(w.dataFolder()), QStringList{QStringLiteral("Assets:Bank")});
    EXPECT_TRUE(script->requests.value(0).contains(QStringLiteral("<AccountQueryRq requestID=\"1\" >")));
}

TEST_F(QbListsTest, VendorsAreOneLineEachCommasIncluded)
{
    script->answers.push_back(test::qbResponseWith(
        QStringLiteral("VendorQueryRs"),
        QStringLiteral("<VendorRet><Name>Smith, Jones &amp; Co</Name><CompanyName>S</CompanyName></VendorRet>"
                       "<VendorRet><Name> Acme </Name></VendorRet>")));
    EXPECT_TRUE(loadList(channel, w.dataFolder(), QbList::Vendors));
    // The entity arrives as a plain &, and the blanks around Acme are kept, so vendor names are
    // written as they were sent, without trimming.
    EXPECT_EQ(file(QbList::Vendors), QByteArray("Smith, Jones & Co\r\n Acme \r\n"));
}

TEST_F(QbListsTest, AFailedLoadLeavesThePreviousFile)
{
    w.touch(QStringLiteral("gl_list.txt"), QStringLiteral("Old:Account~Bank\r\n"));
    const QByteArray before = file(QbList::Accounts);
    const QString records = QStringLiteral("<AccountRet><FullName>New</FullName></AccountRet>");
    // The answers fail in four ways: an error status although a record comes with it, XML cut
    // short, a call that throws, and a name holding a line break, which would make two lines of
    // one entry.
    script->answers.push_back(test::qbResponseWith(QStringLiteral("AccountQueryRs"), records,
                                                   QStringLiteral("3100"), QStringLiteral("Error")));
    script->answers.push_back(QStringLiteral("<QBXML><AccountQueryRs"));
    script->answers.push_back(Error(qbxml::err::NoConnection, QStringLiteral("QuickBooks is closed")));
    script->answers.push_back(test::qbResponseWith(
        QStringLiteral("AccountQueryRs"), QStringLiteral("<AccountRet><FullName>Two&#10;Lines</FullName>"
                                                         "</AccountRet>")));
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        // Each turn uses up one queued answer, and the file must be unchanged after it, so a load
        // may not empty the file before its answer has proved good.
        EXPECT_FALSE(loadList(channel, w.dataFolder(), QbList::Accounts));
        EXPECT_EQ(file(QbList::Accounts), before);
    }
    EXPECT_EQ(accountListEntries(w.dataFolder()), QStringList{QStringLiteral("Old:Account")});
}

TEST_F(QbListsTest, PickerEntriesEndAtTheFirstTilde)
{
    // The first line gives Income:Sales and a line without a tilde is taken whole. The third
    // starts with its tilde and gives an empty entry, which is kept and not skipped.
    w.touch(QStringLiteral("GL_List.txt"),
            QStringLiteral("Income:Sales~Income~x\r\nNo tilde\r\n~Bank\r\n"));
    EXPECT_EQ(accountListEntries(w.dataFolder()),
              (QStringList{QStringLiteral("Income:Sales"), QStringLiteral("No tilde"), QString()}));
    // A missing file gives an empty list, not an error.
    QFile::remove(listFilePath(w.dataFolder(), QbList::Accounts));
    EXPECT_TRUE(accountListEntries(w.dataFolder()).isEmpty());
}

} // namespace
} // namespace kx::accounting
