#include "common/import_checks.h"
#include "platform/error.h"
#include "support/planted_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace kx::common
{
namespace
{

// A file saved as UTF-8 comes back in Windows-1252 with one column for each character its writer
// counted: a letter and a combining accent composed into one, a character beyond U+FFFF one "?"; a file
// without the mark comes back byte for byte.
TEST(ImportChecks, AUtf8FileGivesOneColumnForEachCharacter)
{
    const struct {
        const char* name;
        QString text;
        QByteArray cp1252;
    } cases[] = {
        {"composed already", QStringLiteral("Cr\u00E8me|"), QByteArray("Cr\xE8me|")},
        {"e and an acute accent", QStringLiteral("CAFe\u0301|"), QByteArray("CAF\xE9|")},
        {"an emoji", QStringLiteral("A\U0001F600B|"), QByteArray("A?B|")},
        {"two of them, then a letter with two marks", QStringLiteral("\U0001F600\U0001F37A a\u0308\u0304|"),
         QByteArray("?? ?|")},
        // No character of its own: the mark keeps its column.
        {"a mark that composes with nothing", QStringLiteral("q\u0301|"), QByteArray("q?|")},
        {"the euro sign", QStringLiteral("5\u20AC|"), QByteArray("5\x80|")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(withoutUtf8Mark(QByteArray("\xEF\xBB\xBF") + c.text.toUtf8()), c.cp1252);
    }
    const QByteArray plain("CAFe\xCC\x81|\xF0\x9F\x98\x80");
    EXPECT_EQ(withoutUtf8Mark(plain), plain);
}

TEST(ImportChecks, AValueMustFitItsFieldAndTheLine)
{
    const ImportPlace at{QStringLiteral("ORDERS.PO"), 7};
    const ImportField quantity = lineQuantityField(QStringLiteral("Quantity"));
    const struct {
        ImportField field;
        const char* written;
        double value;
        const char* refusal; // nullptr: it fits
    } cases[] = {
        {quantity, "99999999", 99999999, nullptr},
        {quantity, "-99999999", -99999999, nullptr},
        {quantity, "2.5", 2.5, nullptr},
        {quantity, "100000000", 100000000,
         "ORDERS.PO, line 7, Quantity \"100000000\": the field takes at most "
         "99,999,999 either way."},
        {quantity, " -99999999999 ", -99999999999.0,
         "ORDERS.PO, line 7, Quantity \"-99999999999\": the field takes at most 99,999,999 either way."},
        {quantity, "1E+20", 1e20,
         "ORDERS.PO, line 7, Quantity \"1E+20\": the field takes at most 99,999,999 either way."},
        {quantity, "inf", std::numeric_limits<double>::infinity(),
         "ORDERS.PO, line 7, Quantity \"inf\": no number the field can hold."},
        {typedImportField(QStringLiteral("Pack"), db::FieldType::Integer), "32767", 32767, nullptr},
        {typedImportField(QStringLiteral("Pack"), db::FieldType::Integer), "32768", 32768,
         "ORDERS.PO, line 7, Pack \"32768\": the field takes at most 32,767 either way."},
        {typedImportField(QStringLiteral("Pack"), db::FieldType::Long), "1.5", 1.5,
         "ORDERS.PO, line 7, Pack \"1.5\": the field takes whole numbers."},
        {typedImportField(QStringLiteral("Code"), db::FieldType::Byte), "-1", -1,
         "ORDERS.PO, line 7, Code \"-1\": the field takes 0 to 255."},
        {typedImportField(QStringLiteral("Weight"), db::FieldType::Double), "1E300", 1e300, nullptr},
    };
    for (const auto& c : cases) {
        const auto refusal = importValueRefusal(at, c.field, QString::fromLatin1(c.written), c.value);
        if (!c.refusal) {
            EXPECT_FALSE(refusal) << c.written << ": " << refusal->toStdString();
            continue;
        }
        ASSERT_TRUE(refusal) << c.written;
        EXPECT_EQ(*refusal, QString::fromLatin1(c.refusal)) << c.written;
    }
}

TEST(ImportChecks, ANulRefusesTheFileAndNamesItsLine)
{
    const struct {
        QByteArray bytes;
        int line; // 0: no refusal
    } cases[] = {
        {"one\r\ntwo\r\n", 0},
        {QByteArray("one\r\ntw\0o\r\n", 11), 2},
        {QByteArray("one\rtwo\rth\0ree", 14), 3},
        {QByteArray("one\ntwo\n\0", 9), 3},
        {QByteArray("\0", 1), 1},
    };
    for (const auto& c : cases) {
        const auto refusal = importTextRefusal(QStringLiteral("F.CSV"), c.bytes);
        if (c.line == 0) {
            EXPECT_FALSE(refusal);
            continue;
        }
        ASSERT_TRUE(refusal) << c.line;
        EXPECT_EQ(*refusal,
                  QStringLiteral("F.CSV, line %1: the file holds a NUL character, so it is damaged. "
                                 "Nothing was imported.")
                      .arg(c.line));
    }
}

// A text must fit its field and be whole; a row of a database file's table is named by table and row.
TEST(ImportChecks, ATextMustFitItsFieldAndATableRowIsNamedSo)
{
    const ImportPlace row{QStringLiteral("updatePrices.mdb"), 3, QStringLiteral("Customer")};
    const struct {
        QString written;
        int size;
        const char* refusal; // nullptr: it fits
    } cases[] = {
        {QStringLiteral("CORNER"), 6, nullptr},
        {QStringLiteral("CORNERS"), 6,
         "updatePrices.mdb, table Customer, row 3, C_Name \"CORNERS\": the field takes at most 6 "
         "characters."},
        {QString(300, QLatin1Char('A')), 0, nullptr},
        {QStringLiteral("A") + QChar(u'\0') + QStringLiteral("B"), 10,
         "updatePrices.mdb, table Customer, row 3, C_Name \"A B\": the text holds a NUL character, so it is "
         "damaged."},
    };
    for (const auto& c : cases) {
        const auto refusal = importTextValueRefusal(row, QStringLiteral("C_Name"), c.written, c.size);
        if (!c.refusal) {
            EXPECT_FALSE(refusal) << c.written.toStdString();
            continue;
        }
        ASSERT_TRUE(refusal) << c.written.toStdString();
        EXPECT_EQ(*refusal, QString::fromLatin1(c.refusal));
    }
    EXPECT_EQ(*importValueRefusal(row, typedImportField(QStringLiteral("Price1"), db::FieldType::Currency),
                                  QStringLiteral("4O"), std::nan("")),
              QStringLiteral(
                  "updatePrices.mdb, table Customer, row 3, Price1 \"4O\": no number the field can hold."));
}

// A file an importer reads must not lead out of the data folder, by a link of its own or of a folder
// on its way; a file of a folder elsewhere may be a link into its own folder or the data folder only.
TEST(ImportChecks, AFileOrFolderLeadingOutOfTheDataFolderIsRefused)
{
    QTemporaryDir root;
    const QString data = root.path() + QStringLiteral("/data/"), outside = root.path() + QStringLiteral("/outside/"),
                  remote = root.path() + QStringLiteral("/remote/");
    for (const QString& f : {data + QStringLiteral("import"), outside, remote})
        ASSERT_TRUE(QDir().mkpath(f));
    for (const QString& f : {outside + QStringLiteral("secret.txt"), data + QStringLiteral("counts.txt"),
                             remote + QStringLiteral("order.txt")}) {
        QFile file(f);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    ASSERT_TRUE(QFile::link(outside + QStringLiteral("secret.txt"), data + QStringLiteral("import/out.txt")));
    ASSERT_TRUE(QFile::link(data + QStringLiteral("counts.txt"), data + QStringLiteral("import/in.txt")));
    ASSERT_TRUE(QFile::link(outside, data + QStringLiteral("linked")));
    ASSERT_TRUE(QFile::link(outside + QStringLiteral("nowhere.txt"), data + QStringLiteral("import/dangling.txt")));
    ASSERT_TRUE(QFile::link(outside + QStringLiteral("secret.txt"), remote + QStringLiteral("out.txt")));
    ASSERT_TRUE(QFile::link(remote + QStringLiteral("order.txt"), remote + QStringLiteral("same.txt")));
    ASSERT_TRUE(QFile::link(data + QStringLiteral("counts.txt"), remote + QStringLiteral("data.txt")));
    const struct {
        QString path;
        bool refused;
    } cases[] = {
        {data + QStringLiteral("counts.txt"), false},
        {data + QStringLiteral("import/out.txt"), true},
        {data + QStringLiteral("import/in.txt"), false},
        {data + QStringLiteral("linked/secret.txt"), true},
        {data + QStringLiteral("import/dangling.txt"), true},
        {data + QStringLiteral("import/missing.txt"), false},
        {remote + QStringLiteral("order.txt"), false},
        {remote + QStringLiteral("out.txt"), true},
        {remote + QStringLiteral("same.txt"), false},
        {remote + QStringLiteral("data.txt"), false},
    };
    for (const auto& c : cases) {
        const auto refusal = importLinkRefusal(c.path, data);
        EXPECT_EQ(refusal.has_value(), c.refused) << c.path.toStdString();
        if (refusal) {
            EXPECT_TRUE(refusal->startsWith(QStringLiteral("File '%1' is a link to ").arg(QFileInfo(c.path).fileName())))
                << refusal->toStdString();
            EXPECT_TRUE(refusal->endsWith(QStringLiteral("outside the data folder. Nothing was imported.")));
        }
    }
}

// The file changes between the open and the read: grown past the bound (sparse, to 64 GiB, which no
// buffer of its size could hold) or cut short, the read is refused; grown within the bound it is read
// whole. A read never takes more than the bound and one byte, nor does the private copy.
TEST(ImportChecks, AFileThatChangesSizeWhileReadIsRefusedBeyondItsBoundOrCutShort)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("change.txt"));
    const struct {
        const char* what;
        qint64 resizedTo; // by the hook, once the file is open
        const char* refusal; // the message's start; nothing: read
    } cases[] = {
        {"grown past the bound", 64LL << 30,
         "change.txt is not a file to import: it holds 68,719,476,736 bytes, more than the 100"},
        {"grown within the bound", 60, nullptr},
        {"cut short", 8, "change.txt shrank while it was read, from 24 bytes to 8"},
        {"emptied", 0, "change.txt shrank while it was read, from 24 bytes to 0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("Line 1\r\nLine 2\r\nLine 3\r\n");
        f.close();
        setImportOpenedHook([&](const QString& at) {
            if (at == path) {
                ASSERT_TRUE(QFile::resize(path, c.resizedTo));
            }
        });
        const auto source = OpenedImport::openAnywhere(path, 100);
        setImportOpenedHook({});
        ASSERT_TRUE(source.isOpen());
        // Its read and its private copy alike; a refused copy leaves no file.
        const QString copy = dir.filePath(QStringLiteral("copy.txt"));
        if (!c.refusal) {
            EXPECT_EQ(source.readAll().size(), c.resizedTo);
            source.copyTo(copy);
            EXPECT_EQ(QFileInfo(copy).size(), c.resizedTo);
            QFile::remove(copy);
            continue;
        }
        for (const auto& step : {std::function<void()>([&] { source.readAll(); }),
                                 std::function<void()>([&] { source.copyTo(copy); })}) {
            try {
                step();
                ADD_FAILURE() << "read";
            } catch (const Error& e) {
                EXPECT_EQ(e.number(), 75);
                EXPECT_TRUE(e.description().startsWith(QString::fromLatin1(c.refusal)))
                    << e.description().toStdString();
            }
        }
        EXPECT_FALSE(QFileInfo::exists(copy));
    }
}

// A link to another account's private file exchanged in and out at an import file's name while it is
// opened over and over: the import reads its own file or refuses the link in words, and never reads,
// copies or locks what the link leads to; a pipe put there is refused at once.
TEST(ImportChecks, ALinkExchangedInIsNeverReadAndAPipeNeverWaitedOn)
{
    test::PlantedFolders f;
    const QString path = f.data + QStringLiteral("orders.txt");
    {
        QFile inside(path);
        ASSERT_TRUE(inside.open(QIODevice::WriteOnly));
        inside.write("A line\r\n");
    }
    ASSERT_TRUE(QFile::link(f.secret(), f.data + QStringLiteral("aside.txt")));
    int read = 0, refused = 0;
    QByteArray got;
    {
        test::Exchanger swapping(f.data, QStringLiteral("orders.txt"), QStringLiteral("aside.txt"));
        test::runBounded([&] {
            for (int round = 0; round < 3000; ++round) {
                const auto source = round % 3 == 2 ? OpenedImport::openToLock(path, f.data)
                                                   : OpenedImport::open(path, f.data);
                if (source.refusal()) {
                    ++refused;
                    EXPECT_TRUE(source.refusal()->contains(QStringLiteral("orders.txt")));
                } else if (source.isOpen()) {
                    ++read;
                    got += source.readAll();
                    if (round % 3 == 2) {
                        EXPECT_TRUE(source.tryLock());
                    }
                }
            }
        });
        EXPECT_GT(swapping.swaps(), 0);
    }
    EXPECT_GT(read, 0);
    f.expectOutsideUntouched(got);
    test::PlantedFolders p;
    p.plant(test::Planted::Fifo, {}, QStringLiteral("orders.txt"));
    test::runBounded(
        [&] {
            const auto source = OpenedImport::open(p.data + QStringLiteral("orders.txt"), p.data);
            ASSERT_TRUE(source.refusal());
            EXPECT_EQ(*source.refusal(),
                      QStringLiteral("orders.txt is not a file: it is a named pipe. Nothing "
                                     "was imported."));
        },
        p.data + QStringLiteral("orders.txt"));
}

} // namespace
} // namespace kx::common
