/*
 * Follows printing from laid-out text or raw bytes to where it lands. printPages and printRaw
 * choose by printer name: the PDF printer keeps a file and returns its path, a known printer gets
 * a job in the catalog and returns an empty string, and an unknown name throws. The remaining
 * tests cover page breaking, handing bytes to the queue program through spoolRaw, and the file
 * names pdfPrinterFile gives out, also to processes running side by side.
 */
#include "platform/print/print.h"

#include "platform/error.h"
#include "platform/files.h"
#include "platform/print/text_document.h"
#include "report_fixture.h"
#include "support/test_world.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSet>

namespace kx::print {
namespace {

// Turns a thrown Error into its number so it can be compared in one line; 0 means nothing was
// thrown. Exceptions of other types pass through and fail the test.
int failure(const std::function<void()>& f)
{
    try {
        f();
    } catch (const Error& e) {
        return e.number();
    }
    return 0;
}

// A file that cannot be opened reads as empty, so a comparison with expected bytes fails instead
// of crashing.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(TextDocument, BreaksPagesByItselfAndWhereTheCallerSays)
{
    TextDocument doc(QStringLiteral("Pick List 5"));
    doc.setLinesPerPage(66);
    for (int i = 1; i <= 70; ++i)
        doc.printLine(QStringLiteral("line %1").arg(i));
    EXPECT_EQ(doc.pageCount(), 2);
    EXPECT_EQ(doc.pageLines(0).size(), 66);
    EXPECT_EQ(doc.pageLines(1).first(), QStringLiteral("line 67"));
    doc.newPage();
    doc.setBold(true);
    doc.printLine(QStringLiteral("TOTALS"));
    doc.newPage(); // a break after the last line starts no page
    EXPECT_EQ(doc.pageCount(), 3);
    EXPECT_EQ(doc.pageLines(2), QStringList{QStringLiteral("TOTALS")});

    TextDocument small;
    small.printLine(QStringLiteral("Café"));
    small.newPage();
    small.printLine();
    small.printLine(QStringLiteral("end"));
    // Each line ends in CR LF and a form feed stands between pages. The empty printLine adds a
    // bare CR LF, which is why one follows the form feed directly.
    EXPECT_EQ(small.plainText(), QStringLiteral("Café\r\n\f\r\nend\r\n"));
    QTemporaryDir dir;
    small.writeTextFile(dir.path() + QStringLiteral("/doc.txt"));
    // The file holds one byte for each character: é is the single byte E9, where UTF-8 would write
    // two.
    EXPECT_EQ(readAll(dir.path() + QStringLiteral("/doc.txt")), QByteArray("Caf\xe9\r\n\f\r\nend\r\n"));

    // Default line height: 1.2 times the font; a bigger font puts fewer lines on a page.
    TextDocument big;
    big.setFont(QStringLiteral("Courier New"), 20);
    for (int i = 0; i < 60; ++i)
        big.printLine(QStringLiteral("x"));
    // 20 points times 1.2 is a 24 point line; 756 / 24 is 31.5, and the half line does not count.
    EXPECT_EQ(big.pageLines(0).size(), 31); // (792 - 36) / 24
}

TEST(TextDocument, CountsItsSheetsAndSizesItsFontToAWidthInColumns)
{
    TextDocument doc;
    EXPECT_EQ(doc.sheetNumber(), 1);
    EXPECT_TRUE(doc.sheetEmpty());
    doc.printLine(QStringLiteral("one"));
    EXPECT_FALSE(doc.sheetEmpty());
    doc.newPage();
    // The sheet number moves on at the break itself, before anything is printed on the new sheet,
    // whereas pageCount leaves out a page still empty at the end.
    EXPECT_EQ(doc.sheetNumber(), 2);
    EXPECT_TRUE(doc.sheetEmpty());

    // Letter, 18 points each side: 576 points for 137 columns of 0.6 em.
    doc.fitColumns(137);
    // 137 columns of 0.6 em make 82.2 em, so the size is about 7.007 points. The tight tolerance
    // requires it to stay unrounded.
    EXPECT_NEAR(doc.fontSize(), 576.0 / (137 * 0.6), 1e-9);
}

TEST(TextDocument, PrintsInFixedPitchToThePdfPrinterANamedPrinterOrNoneThatIsMissing)
{
    test::TestWorld w;
    TextDocument doc(QStringLiteral("Invoice 123"));
    doc.setBold(true);
    // The columns are counted by hand: DESCRIPTION and the W's start at column 10, QTY at 35, and
    // the right-aligned quantity 10 at 36, hence the + 1 below.
    doc.printLine(QStringLiteral("ITEM      DESCRIPTION              QTY"));
    doc.setBold(false);
    doc.printLine(QStringLiteral("000123    COLA 12PK                 10"));
    doc.printLine(QStringLiteral("004567    WWWWWWWWWW                 2"));

    const QString file = printPages(w.printers, doc, PrinterCatalog::pdfPrinterName(), 1, w.dataFolder());
    // absolutePath has no slash at its end while dataFolder does, so one is added before
    // comparing.
    EXPECT_EQ(QFileInfo(file).absolutePath() + QLatin1Char('/'), w.dataFolder() + QStringLiteral("PDF/"));
    EXPECT_TRUE(QFileInfo(file).fileName().startsWith(QStringLiteral("Invoice_123_")));
    const QStringList lines = test::pdfText(file).split(QLatin1Char('\n'));
    // Gives the column of a word counted from the first visible character of its line, so the page
    // margin drops out; -1 if no line holds the word.
    const auto at = [&](const QString& word) -> qsizetype {
        for (const QString& l : lines)
            if (l.contains(word))
                return l.indexOf(word) - l.indexOf(QRegularExpression(QStringLiteral("\\S")));
        return -1;
    };
    // Fixed pitch: the columns line up however wide the letters are.
    EXPECT_EQ(at(QStringLiteral("QTY")) + 1, at(QStringLiteral("10")));
    EXPECT_EQ(at(QStringLiteral("DESCRIPTION")), at(QStringLiteral("WWWWWWWWWW")));

    // Three copies go out as one job, and its page count stays that of a single copy.
    EXPECT_EQ(printPages(w.printers, doc, QStringLiteral("Front Counter"), 3, w.dataFolder()), QString());
    ASSERT_EQ(w.printers.jobs().size(), 1u);
    EXPECT_EQ(w.printers.jobs()[0].deviceName, QStringLiteral("Front Counter"));
    EXPECT_EQ(w.printers.jobs()[0].copies, 3);
    EXPECT_EQ(w.printers.jobs()[0].pages, 1);

    // Printer names match by exact letter case: "Front counter" is not "Front Counter". The
    // refused call must leave the job list as it was.
    EXPECT_EQ(
        failure([&] { printPages(w.printers, doc, QStringLiteral("Front counter"), 1, w.dataFolder()); }),
        err::NoPrinter);
    EXPECT_EQ(w.printers.jobs().size(), 1u);
}

TEST(RawPrinting, BytesPassUnchangedToTheQueueOrThePdfFolder)
{
    test::TestWorld w;
    static const char raw[] = "\x1b@N\r\nA50,0,0,4,1,1,N,\"O'NEIL\"\r\nP1\r\n\x00\xff";
    // sizeof less one drops only the terminator the compiler adds. A length found by searching for
    // the first zero byte would lose the \x00 and the \xff at the end.
    const QByteArray codes(raw, sizeof raw - 1);
    EXPECT_EQ(printRaw(w.printers, codes, QStringLiteral("Warehouse Label"), w.dataFolder(),
                       QStringLiteral("labels")),
              QString());
    ASSERT_EQ(w.printers.jobs().size(), 1u);
    EXPECT_EQ(w.printers.jobs()[0].kind, QStringLiteral("raw"));
    EXPECT_EQ(w.printers.jobs()[0].bytes, codes);

    const QString kept = printRaw(w.printers, codes, PrinterCatalog::pdfPrinterName(), w.dataFolder(),
                                  QStringLiteral("labels"));
    // Raw codes are not a PDF, so the file kept in place of a print has its own ending and holds
    // the same bytes.
    EXPECT_TRUE(kept.endsWith(QStringLiteral(".prn")));
    EXPECT_EQ(readAll(kept), codes);

    EXPECT_EQ(failure([&] {
                  printRaw(w.printers, codes, QStringLiteral("Nowhere"), w.dataFolder(), QStringLiteral("x"));
              }),
              err::NoPrinter);
}

TEST(RawPrinting, TheQueueProgramGetsItsArgumentsAsAListAndTheBytesOnItsInput)
{
    QTemporaryDir dir;
    const QString script = dir.path() + QStringLiteral("/lp");
    {
        // The script stands in for the queue program: it writes its arguments one to a line into
        // "args", its input into "data", and fails for a queue named "Broken". The inner block
        // closes the file before spoolRaw starts it, since a program still open for writing cannot
        // be run.
        QFile f(script);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done > \"$(dirname \"$0\")/args\"\n"
                "cat > \"$(dirname \"$0\")/data\"\n"
                "[ \"$2\" = \"Broken\" ] && { echo 'lp: printer is stopped' >&2; exit 1; }\nexit 0\n");
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    static const char raw[] = "^XA^FDO'Neil $(reboot)^FS^XZ\x00";
    const QByteArray codes(raw, sizeof raw - 1);
    // The name is full of characters a shell would act on. It must arrive as one argument, so it
    // appears on a single line of "args".
    const QString queue = QStringLiteral("Label Printer; rm -rf \"$HOME\"");
    spoolRaw(codes, queue, script);
    EXPECT_EQ(QString::fromUtf8(readAll(dir.path() + QStringLiteral("/args"))),
              QStringLiteral("-d\n") + queue + QStringLiteral("\n-o\nraw\n"));
    EXPECT_EQ(readAll(dir.path() + QStringLiteral("/data")), codes);

    try {
        spoolRaw(codes, QStringLiteral("Broken"), script);
        ADD_FAILURE() << "a refused job passed";
    } catch (const Error& e) {
        // A nonzero exit becomes a PrinterError that carries what the program wrote to its error
        // output.
        EXPECT_EQ(e.number(), err::PrinterError);
        EXPECT_TRUE(e.description().contains(QStringLiteral("printer is stopped")));
    }
    // A program that cannot be started gives the same error number as one that refuses the job.
    EXPECT_EQ(failure([&] { spoolRaw(codes, queue, dir.path() + QStringLiteral("/no-such-program")); }),
              err::PrinterError);
}

TEST(PdfPrinter, NamesFilesFromTheDocumentAndTimeWithoutOverwriting)
{
    QTemporaryDir dir;
    // A fixed time lets the whole name be compared: 14:25:01 becomes 142501. The slash in the
    // title turns into an underscore, while the parentheses stay.
    const QDateTime when(QDate(2024, 3, 16), QTime(14, 25, 1));
    const QString first = pdfPrinterFile(dir.path(), QStringLiteral("label(5160)/MULTI"), when);
    EXPECT_EQ(first, dir.path() + QStringLiteral("/PDF/label(5160)_MULTI_20240316_142501.pdf"));
    // Opening for writing creates the empty file, so the same title and second must now yield a
    // name ending in _2.
    QFile(first).open(QIODevice::WriteOnly);
    EXPECT_EQ(pdfPrinterFile(dir.path(), QStringLiteral("label(5160)/MULTI"), when),
              dir.path() + QStringLiteral("/PDF/label(5160)_MULTI_20240316_142501_2.pdf"));
}

TEST(PdfPrinter, WorkstationsPrintingInTheSameSecondNeverShareAFile)
{
    QTemporaryDir dir;
    std::vector<std::unique_ptr<QProcess>> procs;
    // Both processes are started before either is waited for, so their requests for names can
    // overlap.
    for (int i = 0; i < 2; ++i) {
        procs.push_back(std::make_unique<QProcess>());
        procs.back()->start(test::helperProgram(),
                            {QStringLiteral("pdf-names"), dir.path(), QStringLiteral("25")});
    }
    QSet<QString> names;
    for (auto& p : procs) {
        ASSERT_TRUE(p->waitForFinished(60000));
        ASSERT_EQ(p->exitCode(), 0);
        for (const QByteArray& line : p->readAllStandardOutput().split('\n'))
            if (!line.isEmpty()) names.insert(QString::fromLocal8Bit(line));
    }
    // The set merges equal names, so 50 means that 2 times 25 names were all different.
    EXPECT_EQ(names.size(), 50);
    EXPECT_TRUE(names.contains(dir.path() + QStringLiteral("/PDF/c_list_20240316_142501_2.pdf")));
    EXPECT_EQ(QDir(dir.path() + QStringLiteral("/PDF")).entryList(QDir::Files).size(), 50); // each one held
}

} // namespace
} // namespace kx::print
