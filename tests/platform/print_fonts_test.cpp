/*
 * Checks which font a print name ends up as, at three depths: the name mapping alone, the font Qt
 * resolves on this machine, and the faces embedded in finished PDFs. The mapping test compares
 * plain strings and needs no fonts installed. The other two ask liberationInstalled first and skip
 * without the fonts, since Qt would then substitute another family. The last test prints real
 * files and reads their font lists back through pdfFonts.
 */
#include "platform/print/print_fonts.h"

#include "common/session_report.h"
#include "platform/print/print.h"
#include "reportengine/report.h"
#include "platform/print/text_document.h"
#include "report_fixture.h"
#include "support/test_world.h"

#include <QFontInfo>
#include <QProcess>

namespace kx::print
{
namespace
{

// The names of the fonts a PDF embeds, as poppler's pdffonts lists them (subset prefix left out).
QStringList pdfFonts(const QString& path)
{
    QProcess p;
    p.start(QStringLiteral("pdffonts"), {path});
    // A program that cannot be started also makes waitForFinished return false, so a machine
    // without pdffonts gets a named failure rather than a silently empty list.
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        ADD_FAILURE() << "pdffonts failed on " << path.toStdString();
        return {};
    }
    QStringList names;
    const QStringList lines = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'));
    // The first two lines of pdffonts output are the column titles and a rule, so the fonts start
    // at the third.
    for (const QString& line : lines.mid(2)) {
        QString name = line.section(QLatin1Char(' '), 0, 0);
        if (name.isEmpty()) continue;
        // A subset prefix is six letters and a plus: "ABCDEF+LiberationSans" has the plus at index
        // 6, and mid(7) leaves "LiberationSans".
        if (name.indexOf(QLatin1Char('+')) == 6) name = name.mid(7);
        if (!names.contains(name)) names << name;
    }
    // Sorted, so the result does not depend on the order of the fonts in the PDF. Expected lists
    // must therefore be written in sorted order and without duplicates.
    names.sort();
    return names;
}

bool liberationInstalled()
{
    // QFontInfo reports the family actually matched, not the one asked for. One family stands in
    // for the whole font package here.
    return QFontInfo(printFont(QStringLiteral("Helvetica"))).family() == QStringLiteral("Liberation Sans");
}

TEST(PrintFonts, EveryNamePrintsInOneOfTheThreeLiberationFamilies)
{
    // The fallback decides only for unknown or empty names. Several known names carry the opposite
    // fallback to prove it is ignored: "Verdana" with Mono still gives Sans. Letter case and extra
    // spaces do not matter either, as "  COURIER   NEW " shows.
    const struct {
        const char* name;
        FontKind fallback;
        const char* family;
    } cases[] = {
        {"Helvetica", FontKind::Sans, "Liberation Sans"},
        {"Arial", FontKind::Sans, "Liberation Sans"},
        {"MS Sans Serif", FontKind::Sans, "Liberation Sans"},
        {"Microsoft Sans Serif", FontKind::Mono, "Liberation Sans"},
        {"tahoma", FontKind::Sans, "Liberation Sans"},
        {"Verdana", FontKind::Mono, "Liberation Sans"},
        {"Arial Narrow", FontKind::Sans, "Liberation Sans"},
        {"Some Font Nobody Has", FontKind::Sans, "Liberation Sans"},
        {"", FontKind::Sans, "Liberation Sans"},
        {"Courier", FontKind::Sans, "Liberation Mono"},
        {"Courier New", FontKind::Sans, "Liberation Mono"},
        {"  COURIER   NEW ", FontKind::Sans, "Liberation Mono"},
        {"Lucida Console", FontKind::Sans, "Liberation Mono"},
        {"Terminal", FontKind::Sans, "Liberation Mono"},
        {"Lucida Sans Typewriter", FontKind::Sans, "Liberation Mono"},
        {"Some Font Nobody Has", FontKind::Mono, "Liberation Mono"},
        {"", FontKind::Mono, "Liberation Mono"},
        {"Times", FontKind::Sans, "Liberation Serif"},
        {"Times New Roman", FontKind::Mono, "Liberation Serif"},
        {"Garamond", FontKind::Sans, "Liberation Serif"},
        {"Georgia", FontKind::Sans, "Liberation Serif"},
        {"Book Antiqua", FontKind::Sans, "Liberation Serif"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(printFamily(QString::fromUtf8(c.name), c.fallback), QString::fromUtf8(c.family)) << c.name;
}

TEST(PrintFonts, TheFontResolvesToTheFamilyItselfWithoutSubstitution)
{
    if (!liberationInstalled()) GTEST_SKIP() << "fonts-liberation2 is not installed";
    for (const char* name : {"Helvetica", "Courier New", "Times New Roman", "Terminal"}) {
        const QFont font = printFont(QString::fromUtf8(name));
        EXPECT_EQ(QFontInfo(font).family(), printFamily(QString::fromUtf8(name))) << name;
        QFont bold = font;
        bold.setBold(true);
        // Asking for bold must not push Qt into another family, and the match must really be bold.
        EXPECT_EQ(QFontInfo(bold).family(), font.family()) << name;
        EXPECT_TRUE(QFontInfo(bold).bold()) << name;
    }
}

// Whatever else a workstation has installed, a report and a text document embed only Liberation
// faces, so their pages and their text come out alike everywhere.
TEST(PrintFonts, ReportsAndTextDocumentsEmbedOnlyTheLiberationFaces)
{
    if (!liberationInstalled()) GTEST_SKIP() << "fonts-liberation2 is not installed";
    test::TestWorld w;
    const struct {
        const char* font;
        QStringList embedded;
    } cases[] = {
        {"", {"LiberationSans", "LiberationSans-Bold"}},
        {"Font=Arial", {"LiberationSans", "LiberationSans-Bold"}},
        {"Font=Courier", {"LiberationMono", "LiberationMono-Bold"}},
        {"Font=Times New Roman", {"LiberationSerif", "LiberationSerif-Bold"}},
    };
    int n = 0;
    for (const auto& c : cases) {
        // A fresh number for each case keeps one case from reading the PDF of another: the first
        // writes fonts1.rpt and prints to fonts1.rpt.pdf.
        const QString file = QStringLiteral("fonts%1.rpt").arg(++n);
        w.touch(file, QStringLiteral("[Report]\nTitle=Options\nTable=Options_Other\n%1\n"
                                     "[Column]\nHeading=Option\nField={Options_Other.ID_Number}\n")
                          .arg(QString::fromUtf8(c.font)));
        report::ReportControl r = common::reportControl(*w.session);
        r.setReportFileName(w.dataFolder() + file);
        const QString pdf = w.root() + file + QStringLiteral(".pdf");
        r.setDestination(report::Destination::File);
        r.setPrintFileName(pdf);
        r.run();
        EXPECT_EQ(pdfFonts(pdf), c.embedded) << c.font;
    }

    // No font is set at first, so the first two lines show the default face, Liberation Mono, in
    // bold and regular. Bold is off again before Helvetica is chosen, which is why no
    // LiberationSans-Bold is expected.
    TextDocument doc(QStringLiteral("Invoice 9"));
    doc.setBold(true);
    doc.printLine(QStringLiteral("INVOICE"));
    doc.setBold(false);
    doc.printLine(QStringLiteral("000123    COLA 12PK                 10"));
    doc.setFont(QStringLiteral("Helvetica"), 10); // a layout's own choice of face is kept
    doc.printLine(QStringLiteral("Thank you"));
    const QString pdf = printPages(w.printers, doc, PrinterCatalog::pdfPrinterName(), 1, w.dataFolder());
    EXPECT_EQ(pdfFonts(pdf),
              (QStringList{QStringLiteral("LiberationMono"), QStringLiteral("LiberationMono-Bold"),
                           QStringLiteral("LiberationSans")}));
}

} // namespace
} // namespace kx::print
