/*
 * Loads the distributor's details and the manufacturer program list at start-up and turns them
 * into what the main window shows. readDistributor fills the settings and also hands back the raw
 * column values, which showDistributor later formats into captions of the menu state.
 * fillProgramList has to run before selectProgram, because the saved index is checked against the
 * list as it stands then.
 */
#include "app/distributor.h"

#include "platform/convert.h"
#include "common/text.h"
#include "platform/files.h"

namespace kx::app {

namespace {
QString blankIfEmpty(const QVariant& v) { return common::blankIfEmpty(v).toString(); }
QString textOrEmpty(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }
} // namespace

// The settings get text put through blankIfEmpty, while the returned row keeps the values as
// stored, nulls included, so that showDistributor can apply its own rules to them.
DistributorRow readDistributor(Session& session, db::Database& main)
{
    const auto found = main.first(QStringLiteral("SELECT * FROM Distributor"));
    if (!found) throw Error(err::NoCurrentRecord, QStringLiteral("No current record."));
    const db::Row& r = *found;
    Settings& s = session.settings;
    s.distributorName = blankIfEmpty(r.value(QStringLiteral("D_Name")));
    s.distributorAddress = blankIfEmpty(r.value(QStringLiteral("D_Addr1")));
    s.distributorCity = blankIfEmpty(r.value(QStringLiteral("D_City")));
    s.distributorState = blankIfEmpty(r.value(QStringLiteral("D_State")));
    s.distributorZip = blankIfEmpty(r.value(QStringLiteral("D_Zip")));
    const QString footer = textOrEmpty(r.value(QStringLiteral("footer_message"))).trimmed();
    // Needs distributorName set above: a footer that is null, empty or only spaces falls back to
    // the name.
    s.footerMessage = footer.isEmpty() ? s.distributorName : footer;
    return DistributorRow{r.value(QStringLiteral("D_Name")),  r.value(QStringLiteral("D_Addr1")),
                          r.value(QStringLiteral("D_Addr2")), r.value(QStringLiteral("D_City")),
                          r.value(QStringLiteral("D_State")), r.value(QStringLiteral("D_Zip")),
                          r.value(QStringLiteral("D_Phone")), r.value(QStringLiteral("D_Logo"))};
}

void fillProgramList(db::Database& main, MenuState& menu)
{
    // Emptied first, so that a second call does not double the entries.
    menu.programs.clear();
    for (const char* fixed : {"Cigarettes: RAZEZEZU", "RAZEZEZU: COMBINED FILE", "RAZEZEZU: COMBINED 'TOB'",
                              "RAZEZEZU: A.D.A.M.S."})
        menu.programs.push_back({QString::fromLatin1(fixed), 1});
    for (const db::Row& r : main.rows(QStringLiteral("SELECT Program_ID, Program_Desc FROM Diskette_Programs "
                                                     "ORDER BY Program_Desc"))) {
        const QVariant id = r.value(QStringLiteral("Program_ID"));
        // Rows without an ID and the program "P2" are left out of the list.
        if (id.isNull() || id.toString() == QLatin1String("P2")) continue;
        const QString text = value::requireText(r.value(QStringLiteral("Program_Desc")));
        // The number stored with each entry later picks the window in manufacturerFileWindow: 0
        // for an ordinary program, 1 for these two spellings, 2 for the closing entry. Another
        // spelling, such as all lower case, counts as ordinary.
        const bool razezezu = text.contains(QLatin1String("Razezezu"), Qt::CaseSensitive) ||
                              text.contains(QLatin1String("RAZEZEZU"), Qt::CaseSensitive);
        menu.programs.push_back({text, razezezu ? 1 : 0});
    }
    menu.programs.push_back({QStringLiteral("INFOMETRICS"), 2});
}

void selectProgram(const Settings& s, MenuState& menu)
{
    // With six entries last is 5: a saved 5 is kept, a saved 6 falls back to 0, and -1 stays
    // "nothing selected". An empty list gives last = -1 and so no selection.
    const int last = static_cast<int>(menu.programs.size()) - 1;
    const std::int32_t wanted = s.manufacturerProgramIndex;
    if (wanted == -1) menu.programIndex = -1;
    // Values below -1 would name no entry and stop start-up at every workstation; they take the first.
    else if (wanted != 0 && wanted > 0 && wanted <= last) menu.programIndex = wanted;
    else menu.programIndex = last >= 0 ? 0 : -1;
}

QString formatPhone(const QVariant& phone)
{
    const QString p = phone.isNull() ? QString() : phone.toString();
    if (p.size() < 10) return QStringLiteral(" ");
    // "5551234567" becomes "(555) 123-4567". Characters are counted, not digits.
    return QStringLiteral("(%1) %2-%3").arg(p.left(3), p.mid(3, 3), p.right(4));
}

void showDistributor(const Settings& s, const DistributorRow& row, MenuState& menu)
{
    const QString logo = textOrEmpty(row.logo);
    if (!logo.isEmpty()) {
        // Image1 carries a file path rather than text, and is set only when the logo file is
        // found.
        if (const auto path = files::findFile(s.dataFolder, logo)) menu.captions.insert(QStringLiteral("Image1"), *path);
    }
    // Only null turns into a space here; a stored empty string stays empty.
    auto orBlank = [](const QVariant& v) { return v.isNull() ? QStringLiteral(" ") : v.toString(); };
    const QString name = orBlank(row.name);
    const QString cityLine =
        textOrEmpty(row.city) + QStringLiteral("  ") + textOrEmpty(row.state) + QStringLiteral("  ") + textOrEmpty(row.zip);
    menu.captions.insert(QStringLiteral("Label6"), name);
    menu.captions.insert(QStringLiteral("Text1"), name);
    menu.captions.insert(QStringLiteral("Label7"), orBlank(row.addr1));
    menu.captions.insert(QStringLiteral("Label8"), orBlank(row.addr2));
    menu.captions.insert(QStringLiteral("Label9"), cityLine);
    menu.captions.insert(QStringLiteral("Label10"), formatPhone(row.phone));
}

} // namespace kx::app
