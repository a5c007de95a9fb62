/*
 * Describes the main window's controls and menu entries as plain data, so that access can be
 * decided without the window. The list is built once from the control table and the included entry
 * definitions, with a level tag looked up for each name. applyLevel records in the menu state what
 * a user level may not use; usable reads that state back together with the locks and the chain of
 * parents.
 */
#include "app/main_menu_elements.h"

namespace kx::app
{

namespace
{
const MenuEntryDef kEntries[] = {
#include "app/ui/main_menu_entries.inc"
};

struct Tagged {
    const char* name;
    int tag;
};
// Names must match the control and entry names exactly. A name not found here gets tag 0, so
// renaming Command3 only elsewhere would raise it from -2 to 0 and disable it for levels -2 and
// -1.
const Tagged kTags[] = {
    {"Frame1", -3},    {"Text1", -3},           {"Label4", -3},   {"Label5", -3},   {"Label6", -3},
    {"Label7", -3},    {"Label8", -3},          {"Label9", -3},   {"Label10", -3},  {"Shape2", -3},
    {"mnuFile", -3},   {"mnuFileExit", -3},     {"mnuHelp", -3},  {"mnuAbout", -3}, {"mnuTrouble", -3},
    {"Frame2", -2},    {"Command3", -2},        {"Command4", -2}, {"Command2", -1}, {"Shape1", 99},
    {"mnuConfig", 99}, {"mnuSetupOptions", 99}, {"mnuSetup", 99}, {"mnuUsers", 99}, {"mnuUtil", 99},
    {"mnutprint", 99},
};

int tagOf(const char* name)
{
    for (const Tagged& t : kTags)
        if (qstrcmp(t.name, name) == 0) return t.tag;
    return 0;
}

std::vector<MainMenuElement> build()
{
    struct Control {
        const char* name;
        ElementKind kind;
        const char* caption;
        const char* parent;
    };
    const Control controls[] = {
        {"Frame1", ElementKind::Frame, "Main Menu", ""},
        {"Command1", ElementKind::Button, "&Customers", "Frame1"},
        {"Command2", ElementKind::Button, "&Items", "Frame1"},
        {"Command3", ElementKind::Button, "&Purchase Orders", "Frame1"},
        {"Command4", ElementKind::Button, "&Order Entry", "Frame1"},
        {"Command5", ElementKind::Button, "&Accounts Receivable", "Frame1"},
        {"Command8", ElementKind::Button, "In&ventory Control", "Frame1"},
        {"Command9", ElementKind::Button, "C&learing/Update", "Frame1"},
        {"Frame3", ElementKind::Frame, "", "Frame1"},
        {"Label1", ElementKind::Control, "Program:", "Frame3"},
        {"Combo1", ElementKind::Control, "", "Frame3"},
        {"Command6", ElementKind::Button, "Generate Manufacturer File", "Frame3"},
        {"Frame4", ElementKind::Frame, "", "Frame1"},
        {"Label11", ElementKind::Control, "", "Frame4"},
        {"Frame2", ElementKind::Frame, "", ""},
        {"Label3", ElementKind::Control, "", "Frame2"},
        {"Image1", ElementKind::Control, "", ""},
        {"Text1", ElementKind::Control, "", ""},
        {"Label4", ElementKind::Control, "", ""},
        {"Label5", ElementKind::Control, "", ""},
        {"Label6", ElementKind::Control, "", ""},
        {"Label7", ElementKind::Control, "", ""},
        {"Label8", ElementKind::Control, "", ""},
        {"Label9", ElementKind::Control, "", ""},
        {"Label10", ElementKind::Control, "", ""},
        {"Shape1", ElementKind::Shape, "", ""},
        {"Shape2", ElementKind::Shape, "", ""},
        {"mnuFile", ElementKind::Menu, "&File", ""},
        {"mnuConfig", ElementKind::Menu, "&Edit", ""},
        {"mnuReports", ElementKind::Menu, "&Reports", ""},
        {"mnuSetup", ElementKind::Menu, "&Setup", ""},
        {"mnuUtil", ElementKind::Menu, "&Utilities", ""},
        {"mnuHelp", ElementKind::Menu, "&Help", ""},
    };
    std::vector<MainMenuElement> out;
    // Controls come before the entries, and mainMenuElement returns the first match, so a name
    // used in both would resolve to the control.
    for (const Control& c : controls)
        out.push_back({QString::fromLatin1(c.name), c.kind, QString::fromUtf8(c.caption),
                       QString::fromLatin1(c.parent), tagOf(c.name)});
    for (const MenuEntryDef& e : kEntries) {
        const QString name = QString::fromLatin1(e.name);
        // Disabled in the window's design; start-up enables them when their files are there.
        const bool design =
            name != QLatin1String("mnuCreatePrice") && name != QLatin1String("mnuUpdatePrice");
        out.push_back({name, ElementKind::Menu, QString::fromUtf8(e.caption), QString::fromLatin1(e.parent),
                       tagOf(e.name), design});
    }
    return out;
}
} // namespace

std::span<const MenuEntryDef> menuEntryDefs()
{
    return kEntries;
}

const std::vector<MainMenuElement>& mainMenuElements()
{
    // Built on the first call and kept until the program ends, so pointers handed out by
    // mainMenuElement stay valid.
    static const std::vector<MainMenuElement> elements = build();
    return elements;
}

// Returns null for an unknown name, which callers must check before use.
const MainMenuElement* mainMenuElement(const QString& name)
{
    for (const MainMenuElement& e : mainMenuElements())
        if (e.name == name) return &e;
    return nullptr;
}

// At level -1, elements tagged 0 or 99 are disabled, while those tagged -1, -2 or -3 are left
// alone. Since nothing is enabled again, applying a higher level afterwards to the same state does
// not undo a lower one.
void applyLevel(double level, MenuState& menu)
{
    for (const MainMenuElement& e : mainMenuElements())
        if (e.kind != ElementKind::Shape && e.tag > level) menu.enable(e.name, false);
}

bool usable(const MenuState& menu, const QString& name)
{
    const MainMenuElement* e = mainMenuElement(name);
    if (!e || e->kind == ElementKind::Shape) return false;
    if (!menu.isEnabled(name, e->designEnabled)) return false;
    // A single lock blocks every button, whatever names its list holds; the lists matter to menu
    // entries only.
    if (e->kind == ElementKind::Button && (menu.commandButtonsDisabled || !menu.locks.empty())) return false;
    if (e->kind == ElementKind::Menu)
        for (const QStringList& keep : menu.locks)
            if (!keep.contains(name)) return false;
    // The parent goes through the same tests, so under a lock a submenu entry is reachable only if
    // the menus above it are in the keep lists too. The recursion ends at an element with an empty
    // parent.
    return e->parent.isEmpty() || usable(menu, e->parent);
}

} // namespace kx::app
