#include "admin/ui/form_permissions.h"
#include "users_fixture.h"

#include <QAction>
#include <QGroupBox>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace kx
{
namespace
{

// A screen as the applier meets it: menus, buttons, frames and permission flags by name.
struct Screen : QWidget {
    explicit Screen(const QString& name)
    {
        setObjectName(name);
        auto* layout = new QVBoxLayout(this);
        auto* bar = new QMenuBar(this);
        QMenu* edit = bar->addMenu(QStringLiteral("&Edit"));
        edit->menuAction()->setObjectName(QStringLiteral("mnuEdit"));
        edit->addAction(QStringLiteral("Key Customer Fields Locked"))
            ->setObjectName(QStringLiteral("mnuLockS"));
        layout->setMenuBar(bar);
        for (const char* frame : {"Frame1", "Frame3"}) {
            auto* f = new QGroupBox(this);
            f->setObjectName(QString::fromLatin1(frame));
            layout->addWidget(f);
        }
        auto* b = new QPushButton(QStringLiteral("Price &Adjustments"), this);
        b->setObjectName(QStringLiteral("Command9"));
        layout->addWidget(b);
        setProperty("allowAdd", true);
    }
    bool enabled(const char* name) const
    {
        if (auto* a = findChild<QAction*>(QString::fromLatin1(name))) return a->isEnabled();
        return findChild<QWidget*>(QString::fromLatin1(name))->isEnabled();
    }
};

struct PermissionWorld : test::TestWorld {
    PermissionWorld()
    {
        session->settings.securityOn = true;
        session->settings.signedOnSecurityLevel = 5;
        session->settings.signedOnUserNumber = 12;
    }
};

TEST(FormPermissionsWindow, TakesAwayWhatTheUsersRowsWithhold)
{
    PermissionWorld w;
    test::withhold(w, 12, QStringLiteral("CustMain"), QStringLiteral("Menu: Edit"));
    test::withhold(w, 12, QStringLiteral("CustMain"), QStringLiteral("Price Adjustments"));
    test::withhold(w, 12, QStringLiteral("CustMain"), QStringLiteral("Other: Key Field Access"));
    test::withhold(w, 12, QStringLiteral("InvMaint"), QStringLiteral("Other: General Information"));
    Screen screen(QStringLiteral("CustMain"));
    ASSERT_TRUE(admin::permissionsApply(w.session->settings));
    admin::setFormPermissions(*w.session, screen);
    EXPECT_TRUE(w.ui.messages().empty());
    EXPECT_FALSE(screen.enabled("mnuEdit"));
    EXPECT_FALSE(screen.enabled("Command9"));
    EXPECT_FALSE(screen.enabled("mnuLockS"));
    EXPECT_TRUE(screen.findChild<QAction*>(QStringLiteral("mnuLockS"))->isChecked());
    EXPECT_TRUE(screen.enabled("Frame1"));
}

TEST(FormPermissionsWindow, AMissingControlIsToldAndWhatWasTakenStays)
{
    PermissionWorld w;
    test::withhold(w, 12, QStringLiteral("AcctRec"), QStringLiteral("Other: Allow Add"));
    test::withhold(w, 12, QStringLiteral("AcctRec"), QStringLiteral("Other: Allow Delete"));
    Screen screen(QStringLiteral("AcctRec"));
    admin::setFormPermissions(*w.session, screen);
    EXPECT_FALSE(screen.property("allowAdd").toBool());
    ASSERT_EQ(w.ui.messages().size(), 1u); // the screen has no allowDelete flag
    EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Set Form Permissions"));
    EXPECT_TRUE(w.ui.messages()[0].text.contains(QStringLiteral("allowDelete")));
}

} // namespace
} // namespace kx
