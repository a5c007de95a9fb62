/*
 * Clicks the buttons of two development windows that write sample invoice files, one an X12
 * interchange and one a file of fixed-width records, and compares the output byte for byte with
 * golden files. Checks on single elements and columns follow, so a failure shows which value
 * moved. Further tests call the sample builders directly with altered data, and the last one
 * checks that the support utilities reach both windows by entry and password.
 */
#include "admin/installation_secrets.h"
#include "admin/support_utilities.h"
#include "einvoice/data_service_sample.h"
#include "einvoice/ui/EdiTemplate.h"
#include "einvoice/ui/ediTemplate1.h"
#include "einvoice/ui/einvoice_windows.h"
#include "einvoice/x12_sample.h"
#include "platform/files.h"
#include "support/screenshots.h"
#include "support/test_world.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace kx::einvoice
{
namespace
{

// The one moment used for the interchange: it gives 2612170905 in the file name, 261217 and 0905
// in ISA, and 20261217 in GS.
const QDateTime kPressed(QDate(2026, 12, 17), QTime(9, 5));

// A file that cannot be opened gives an empty array, just as an empty file does.
QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The segment of the interchange that begins with `id` (the first one), without its terminator.
QStringList segment(const QString& text, const QString& id)
{
    // The id must equal the whole first element. It stays at index 0 of the result, so an index is
    // also the X12 element number: index 9 of ISA is ISA09.
    for (const QString& s : text.split(u'~'))
        if (s.section(u'*', 0, 0) == id) return s.split(u'*');
    return {};
}

TEST(EdiInvoiceTemplate, WritesTheSampleInterchangeIntoTheFolderField)
{
    test::TestWorld w;
    ediTemplate1 window(*w.session);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("EDI TEMPLATE FOR 810 INVOICE (for development)"));
    EXPECT_EQ(window.txtFolder->text(), w.dataFolder());
    EXPECT_EQ(window.Command1->text(), QStringLiteral("Command1"));
    test::saveShot(window, QStringLiteral("ediTemplate1"));
    const QString folder = w.root() + QStringLiteral("/samples");
    ASSERT_TRUE(QDir().mkpath(folder));
    window.txtFolder->setText(folder);
    // The clock is replaced before the click, because the click reads it for the file name and the
    // date and time elements.
    window.clock = [] { return kPressed; };
    window.Command1->click();

    const QString file = folder + QStringLiteral("/810_Quellfrost_2612170905.txt");
    EXPECT_TRUE(w.ui.messages().empty());
    EXPECT_EQ(window.eInvoiceFile, file);
    EXPECT_EQ(window.TransactionDate, kPressed);
    const QByteArray bytes = bytesOf(file);
    EXPECT_EQ(bytes, bytesOf(QStringLiteral(KX_EINVOICE_GOLDEN "810_sample.txt")));

    const QString t = QString::fromLatin1(bytes);
    EXPECT_TRUE(t.startsWith(QStringLiteral("ISA*00*          *00*          *ZZ*QUELLFROST     *08*")));
    EXPECT_TRUE(t.endsWith(u'~'));
    EXPECT_FALSE(t.contains(u'\r') || t.contains(u'\n'));
    // Control numbers come in pairs that must agree: ISA13 with IEA02, GS06 with GE02, ST02 with
    // SE02. SE01 counts the segments from ST to SE with both included, so adding a segment to the
    // sample changes the 12. TDS01 has two implied decimals, so 2450 means 24.50. An element past
    // the end of its segment reads as empty, so BIG05 may be either blank or absent.
    const struct {
        const char* segment;
        int element;
        const char* value;
    } elements[] = {
        {"ISA", 9, "261217"},    {"ISA", 10, "0905"},
        {"ISA", 11, "U"},        {"ISA", 13, "000000417"},
        {"IEA", 2, "000000417"}, {"GS", 4, "20261217"},
        {"GS", 6, "001"},        {"GE", 2, "001"},
        {"ST", 2, "0001"},       {"SE", 1, "12"},
        {"SE", 2, "0001"},       {"BIG", 5, ""},
        {"IT1", 4, "24.5000"},   {"IT1", 7, "00004112300157"},
        {"TDS", 1, "2450"},      {"N4", 1, "SPRINGFIELD"},
    };
    for (const auto& e : elements)
        EXPECT_EQ(segment(t, QString::fromLatin1(e.segment)).value(e.element), QString::fromLatin1(e.value))
            << e.segment << e.element;
    // The id and two address lines make three parts.
    EXPECT_EQ(segment(t, QStringLiteral("N3")).size(), 3);
}

TEST(EdiInvoiceTemplate, ABlankSecondAddressLineGivesAOneElementAddressSegment)
{
    // Spaces alone count as blank. The text checked runs on into N4, so a trailing * after the
    // street would fail.
    for (const char* blank : {"", "   "}) {
        Edi810Sample s;
        s.C_StoreAddr2 = QString::fromLatin1(blank);
        EXPECT_TRUE(edi810SampleText(s, kPressed).contains(QStringLiteral("~N3*415 ELM STREET~N4*SPRINGFIELD*")))
            << '"' << blank << '"';
    }
}

TEST(EdiInvoiceTemplate, AFolderThatCannotBeWrittenIsTold)
{
    test::TestWorld w;
    ediTemplate1 window(*w.session);
    // This folder is never created, so the file cannot be opened. The failure must reach the user
    // as a single message and not as an exception out of the click.
    window.txtFolder->setText(w.root() + QStringLiteral("/missing"));
    window.Command1->click();
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_TRUE(w.ui.messages()[0].title.startsWith(QStringLiteral("Error: ")));
}

TEST(DataServiceTemplate, WritesTheSampleFileWithARulerAboveEachRecord)
{
    test::TestWorld w;
    EdiTemplate window(*w.session);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("EdiTemplate"));
    EXPECT_EQ(window.Command1->text(), QStringLiteral("Output File"));
    EXPECT_EQ(window.txtFolder->text(), w.dataFolder());
    test::saveShot(window, QStringLiteral("EdiTemplate"));
    window.Command1->click();
    EXPECT_TRUE(w.ui.messages().empty());

    const QByteArray bytes = bytesOf(w.dataFolder() + QStringLiteral("Infotest.txt"));
    EXPECT_EQ(bytes, bytesOf(QStringLiteral(KX_EINVOICE_GOLDEN "data_service_sample.txt")));
    // Every line ends in CR LF, the last one too, so the split leaves one empty piece at the end.
    // Once it is removed, seven records of five lines each give 35.
    QStringList lines = QString::fromLatin1(bytes).split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.takeLast(), QString());
    ASSERT_EQ(lines.size(), 35);
    const struct {
        const char* type;
        int length;
        char lastLetter;
    } records[] = {{"DH", 287, 'x'}, {"PD", 233, 's'}, {"IT", 71, 'i'}, {"CD", 285, 'o'},
                   {"SD", 262, 't'}, {"ST", 59, 'h'},  {"CT", 99, 'l'}};
    for (int i = 0; i < 7; ++i) {
        const auto& r = records[i];
        const QString type = QString::fromLatin1(r.type);
        const QString record = lines[5 * i + 4];
        EXPECT_TRUE(record.startsWith(type) && record.endsWith(u'X')) << r.type;
        EXPECT_EQ(record.size(), r.length) << r.type;
        EXPECT_TRUE(lines[5 * i].startsWith(QStringLiteral("Ruler"))) << r.type;
        for (int ruler = 0; ruler < 3; ++ruler)
            EXPECT_EQ(lines[5 * i + ruler].size(), r.length) << r.type << ruler;
        const QString letters = lines[5 * i + 3];
        // The letters run as wide as the record, followed by three spaces and the record type. For
        // PD that makes 233 + 3 + 2 = 238 characters.
        EXPECT_EQ(letters, letters.left(r.length) + QStringLiteral("   ") + type) << r.type;
        EXPECT_EQ(letters[r.length - 1], QLatin1Char(r.lastLetter)) << r.type;
    }
    const QString pd = lines[9], it = lines[14], sd = lines[24], dh = lines[4];
    // Positions count from 0, so the first field starts at 2, right after the two letters of the
    // record type.
    EXPECT_EQ(pd.mid(2, 14), QStringLiteral("10425         "));
    EXPECT_EQ(pd.mid(16, 14), QStringLiteral("041230015700  "));
    EXPECT_EQ(pd.mid(148, 6), QString(6, u' ')) << "no category codes";
    // The first place of an amount is kept for the sign and stays blank when the amount is not
    // negative, so the digits do not shift.
    EXPECT_EQ(it.mid(36, 10), QStringLiteral(" 000310.80"));
    EXPECT_EQ(sd.mid(142, 9), QStringLiteral("610080000"));
    EXPECT_EQ(sd.mid(213, 4), QString(4, u' ')) << "store type 0";
    EXPECT_EQ(dh.mid(134, 9), QStringLiteral("611092314"));
}

TEST(DataServiceTemplate, CategoryCodesAndSignedAmountsKeepTheirColumns)
{
    DataServiceSample s;
    // The three codes take two columns each: 7 becomes "07", while an empty code and a 0 both
    // become two spaces. The record keeps its 233 characters.
    s.P_Cat = 7;
    s.P_SubCat = QString();
    s.P_Cat3 = 0;
    s.ST_Units = -2.5;
    s.ST_Dollars = -310.8;
    const QList<common::DataServiceRecord> records = dataServiceSampleRecords(s);
    const QString pd = records[1].text(), st = records[5].text();
    EXPECT_EQ(pd.mid(148, 6), QStringLiteral("07    "));
    EXPECT_EQ(pd.size(), 233);
    // The minus sign takes the place of the blank: 8 columns for -2.5 and 10 for -310.8 make the
    // 18 compared here.
    EXPECT_EQ(st.mid(32, 18), QStringLiteral("-0002.50-000310.80"));
    EXPECT_EQ(st.size(), 59);
}

TEST(DevelopmentTemplates, TheSupportUtilitiesOpenThemWithTheirPassword)
{
    test::TestWorld w;
    // supportDispatch decides from these settings, so the secrets are loaded into them before the
    // first call.
    admin::loadInstallationSecrets(w.session->settings, w.main());
    common::WindowRegistry registry;
    registerEInvoiceWindows(registry);
    // Follows the path of the support screen: supportGo turns the entry and password into an
    // application and a password, and supportDispatch turns those into an action. Any action but
    // opening a window gives an empty string, which is what a wrong password must lead to.
    const auto opened = [&](const char* entry, const char* password) {
        const admin::SupportGo go =
            admin::supportGo(*w.session, QString::fromLatin1(entry), QString::fromLatin1(password));
        const admin::SupportDispatch d =
            admin::supportDispatch(w.session->settings, go.supportApp, go.supportPW);
        return d.kind == admin::SupportDispatch::Kind::Window ? d.target : QString();
    };
    for (const auto& [entry, window] :
         {std::pair{"EDI 810 Invoice Template (development)", "ediTemplate1"},
          std::pair{"Data-Service File Template (development)", "EdiTemplate"}}) {
        EXPECT_EQ(opened(entry, "%qert"), QString::fromLatin1(window));
        EXPECT_EQ(opened(entry, "WRONG"), QString()) << entry;
        // Dispatch gives only a window's name. The name must also have a handler in the registry,
        // or there would be nothing to open under it.
        EXPECT_TRUE(registry.handlers().contains(QString::fromLatin1(window))) << window;
    }
}

} // namespace
} // namespace kx::einvoice
