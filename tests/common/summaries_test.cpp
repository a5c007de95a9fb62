/*
 * Checks the helpers behind the summary windows: laying out a manufacturer summary for print,
 * copying a run's files to a target folder, reading the diskette drive from the settings, building
 * text documents, choosing the printer and loading pictures. The file tests work in temporary
 * folders that are removed when the test ends. Failures are compared as error numbers obtained
 * through errorOf, so a target that is not ready can be told from a file that is missing.
 */
#include "common/summaries.h"

#include "common_test.h"
#include "support/test_world.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>

namespace kx::common
{
namespace
{

// ASSERT_TRUE leaves only this function when the open fails; the calling test is marked as failed
// but runs on.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// A file that cannot be opened reads as empty, so comparing it with the expected contents fails
// without a separate check.
QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(Summaries, ManufacturerSummaryPrintsItsGroupsInOrder)
{
    ManufacturerSummary s;
    s.title = QStringLiteral("Frito Lay data summary for:  01/01/2024 - 01/07/2024");
    // Each text carries its own index, which makes the print order visible: 0 to 3, then 6 to 8,
    // then 4, then 5, with an empty line between the groups.
    for (int i = 0; i < 9; ++i)
        s.lines[static_cast<size_t>(i)] = QStringLiteral("Line %1").arg(i);
    // The time is passed in, so the run date and time lines can be compared exactly.
    const QDateTime now(QDate(2024, 1, 8), QTime(14, 5, 9));
    EXPECT_EQ(
        manufacturerSummaryLines(s, now),
        (QStringList{s.title, "", "Line 0", "Line 1", "Line 2", "Line 3", "", "Line 6", "Line 7", "Line 8",
                     "", "Line 4", "", "Line 5", "", "Run Date: 01/08/2024", "Run Time: 14:05:09"}));

    // Lines a run does not use are left out, and so is the empty line of a group with none in use.
    s.lines = {
        QStringLiteral("Total Customers: 4"), {}, QStringLiteral("Total Units: 9"), {}, {}, {}, {}, {}, {}};
    EXPECT_EQ(manufacturerSummaryLines(s, now),
              (QStringList{s.title, "", "Total Customers: 4", "Total Units: 9", "", "Run Date: 01/08/2024",
                           "Run Time: 14:05:09"}));
}

// The run's files stay in the data folder after the copy.
TEST(Summaries, CopiesTheRunFilesToTheTargetAndKeepsThem)
{
    // A run of two files (customers "C", sales "S") copies each under its own name, whatever the
    // program; a run of one file copies it under its short name.
    const struct {
        const char* program;
        bool twoFiles;
        QStringList onDrive;
    } cases[] = {
        {"Frito Lay", true, {QStringLiteral("20040110.FLC"), QStringLiteral("20040110.FLS")}},
        {"Kellogg", true, {QStringLiteral("20040110.FLC"), QStringLiteral("20040110.FLS")}},
        {"Frito Lay", false, {QStringLiteral("20040110.FL")}},
        {"Altria", false, {QStringLiteral("20040110.FL")}},
    };
    for (const auto& c : cases) {
        QTemporaryDir root;
        const QString data = root.filePath(QStringLiteral("data/"));
        const QString media = root.filePath(QStringLiteral("media/"));
        QDir().mkpath(data);
        QDir().mkpath(media + QStringLiteral("A"));
        // An empty second file name marks a run of one file. That file lies in the data folder
        // under the same name as the short name, which is the name expected on the target.
        ManufacturerFiles files{data + (c.twoFiles ? QStringLiteral("20040110.FLC") : QStringLiteral("20040110.FL")),
                                QStringLiteral("20040110.FL"),
                                c.twoFiles ? data + QStringLiteral("20040110.FLS") : QString(),
                                QString::fromLatin1(c.program)};
        writeFile(files.fileName, "customers");
        if (c.twoFiles) writeFile(files.fileName2, "sales");
        // A file of the same name already on the diskette is replaced.
        writeFile(media + QStringLiteral("A/") + c.onDrive[0], "old");

        copyManufacturerFiles(files, media + QStringLiteral("A/"), data);

        // entryList sorts by name, so the .FLC file comes before the .FLS file as in onDrive.
        // Comparing the whole list also shows that nothing else was written to the target.
        EXPECT_EQ(QDir(media + QStringLiteral("A")).entryList(QDir::Files), c.onDrive) << c.program;
        // Finding "customers" rather than "old" proves that the existing file was overwritten.
        EXPECT_EQ(readFile(media + QStringLiteral("A/") + c.onDrive[0]), QByteArray("customers"))
            << c.program;
        if (c.twoFiles) {
            EXPECT_EQ(readFile(media + QStringLiteral("A/") + c.onDrive[1]), QByteArray("sales")) << c.program;
        }
        EXPECT_TRUE(QFile::exists(files.fileName)) << c.program;
        if (c.twoFiles) { EXPECT_TRUE(QFile::exists(files.fileName2)) << c.program; }
    }
}

TEST(Summaries, ACopyWithoutItsTargetOrItsFileFails)
{
    QTemporaryDir root;
    // The media folder is only named here and not created, so the first two copies find no target;
    // it is made later for the third.
    const QString media = root.filePath(QStringLiteral("media/"));
    ManufacturerFiles files{root.filePath(QStringLiteral("PM.txt")), QStringLiteral("PM.txt"),
                            root.filePath(QStringLiteral("missing.txt")), QStringLiteral("Frito Lay")};
    writeFile(files.fileName, "x");

    // No medium in the drive: its folder is not there.
    EXPECT_EQ(errorOf([&] { copyManufacturerFiles(files, media + QStringLiteral("A/"), root.path()); }),
              errDiskNotReady);
    // An empty target path must give the same error as a folder that does not exist.
    EXPECT_EQ(errorOf([&] { copyManufacturerFiles(files, QString(), root.path()); }), errDiskNotReady);
    EXPECT_TRUE(QFile::exists(files.fileName));

    // The second file is missing: the first was copied but stays in the data folder.
    QDir().mkpath(media + QStringLiteral("A"));
    const int number =
        errorOf([&] { copyManufacturerFiles(files, media + QStringLiteral("A/"), root.path()); });
    EXPECT_NE(number, 0);
    // With the target in place, the missing source must give a different number, since the summary
    // window shows another message for a target that is not ready.
    EXPECT_NE(number, errDiskNotReady);
    EXPECT_TRUE(QFile::exists(files.fileName));
}

TEST(Summaries, DisketteDriveFromTheSettingsRow)
{
    test::TestWorld w;
    // Without a drive letter (or its field) the drive reads as none, and the copy fails with its own message.
    EXPECT_EQ(readDisketteDrive(w.main()), QString());
    // The field is added only when the Settings table lacks it. The names are compared without
    // regard to case, so a field spelled differently is not added a second time.
    const auto fields = w.main().fields(QStringLiteral("Settings"));
    if (std::none_of(fields.begin(), fields.end(), [](const db::FieldDef& f) {
            return f.name.compare(QLatin1String("DisketteDrive"), Qt::CaseInsensitive) == 0;
        }))
        w.main().addField(QStringLiteral("Settings"),
                          db::FieldDef{QStringLiteral("DisketteDrive"), db::FieldType::Text, 1, {}, false});
    w.main().execute(QStringLiteral("UPDATE Settings SET DisketteDrive = :d"),
                     {{QStringLiteral(":d"), QStringLiteral("B")}});
    EXPECT_EQ(readDisketteDrive(w.main()), QStringLiteral("B"));
}

TEST(Summaries, TextDocumentsPrintOneLinePerTextLine)
{
    // The text is split at CR LF pairs, and the empty line between the two warnings is kept as a
    // line of its own.
    const auto doc = textDocument(QStringLiteral("warnings"),
                                  QStringLiteral("123 - Item Not Found\r\n\r\nV9 - Item Not Found"),
                                  QStringLiteral("Arial"), 12);
    EXPECT_EQ(doc.pageLines(0), (QStringList{"123 - Item Not Found", "", "V9 - Item Not Found"}));
    EXPECT_EQ(doc.fontFamily(), QStringLiteral("Arial"));
    EXPECT_EQ(doc.fontSize(), 12);
    // The text can also be given as a ready list of lines, with the font left to its defaults.
    EXPECT_EQ(textDocument(QStringLiteral("x"), QStringList{"a", "b"}).pageLines(0), (QStringList{"a", "b"}));
}

TEST(Summaries, SummaryPrinterIsTheWorkstationDefaultWhileInstalled)
{
    // The catalogue has a default of its own, Office Laser, but summaryPrinter must not fall back
    // to it: a name that is not installed, or an empty one, gives an empty string.
    const FixedPrinterCatalog printers({QStringLiteral("Front Counter"), QStringLiteral("Office Laser")},
                                       QStringLiteral("Office Laser"));
    EXPECT_EQ(summaryPrinter(printers, QStringLiteral("Front Counter")), QStringLiteral("Front Counter"));
    EXPECT_EQ(summaryPrinter(printers, QStringLiteral("Gone")), QString());
    EXPECT_EQ(summaryPrinter(printers, QString()), QString());
}

TEST(Summaries, PicturesLoadByNameWithoutRegardToCase)
{
    QTemporaryDir root;
    QDir().mkpath(root.filePath(QStringLiteral("IMG")));
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::red);
    // The picture is saved with the extension in upper case and asked for in lower case below, so
    // on a case-sensitive file system an exact path would not find it.
    ASSERT_TRUE(picture.save(root.filePath(QStringLiteral("IMG/1234.JPG")), "JPG"));
    // This file exists but holds no image data, so it must be reported as an invalid picture and
    // not as a missing file.
    writeFile(root.filePath(QStringLiteral("IMG/99.jpg")), "not a picture");

    EXPECT_EQ(loadPicture(root.filePath(QStringLiteral("IMG/1234.jpg")), root.path()).size(), QSize(40, 30));
    EXPECT_EQ(errorOf([&] { loadPicture(root.filePath(QStringLiteral("IMG/5.jpg")), root.path()); }),
              err::FileNotFoundBasic);
    EXPECT_EQ(errorOf([&] { loadPicture(root.filePath(QStringLiteral("IMG/99.jpg")), root.path()); }),
              errInvalidPicture);
}

} // namespace
} // namespace kx::common
