/*
 * Drives the support windows through their own widgets and checks what reaches the settings, the
 * database and the screen. The first test enters a password in the support window and then tries
 * to edit a protected row in the options window; the override flag passes from one to the other
 * through the settings of the shared session. The other two open the trouble window with and
 * without a start-up error number in those settings.
 */
#include "admin/installation_secrets.h"
#include "admin/troubleshooting.h"
#include "admin/ui/frmOptions.h"
#include "admin/ui/frmTrouble.h"
#include "admin/ui/supportUtil.h"
#include "app/ui/MainMenu.h"
#include "support/test_world.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace kx
{
namespace
{

TEST(SupportUtilWindow, OverridesOpenTheVersionRowOnlyWithThePassword)
{
    const struct {
        const char* password;
        bool editable;
    } cases[] = {{"%qert", true}, {"", false}, {"WRONG", false}};
    // Each case gets a fresh world, so a flag or a version stored by one case can't help the next
    // one pass.
    for (const auto& c : cases) {
        test::TestWorld w;
        const QString version = w.main()
                                    .scalar(QStringLiteral("SELECT Option_Value FROM Options_Other"
                                                           " WHERE ID_Number = 9999"))
                                    .toString();
        admin::loadInstallationSecrets(w.session->settings, w.main());
        admin::supportUtil support(*w.session);
        support.Combo1->setCurrentText(QStringLiteral("Enable Support Overrides"));
        support.txtPassword->setText(QString::fromLatin1(c.password));
        QTest::mouseClick(support.Command1, Qt::LeftButton);
        EXPECT_EQ(w.session->settings.supportOverrides, c.editable) << c.password;

        admin::frmOptions options(*w.session);
        options.show();
        options.mnuCheckLocked->trigger();
        QTest::mouseClick(options.Command3, Qt::LeftButton);
        // The row is looked up by its number in column 0, so its place in the list doesn't matter.
        // Setting an item's text ignores the item's edit flags but still sends the table's change
        // signal, so the window's own handling has to turn the value down.
        for (int r = 0; r < options.DBGrid1->rowCount(); ++r)
            if (options.DBGrid1->item(r, 0)->text() == QLatin1String("9999"))
                options.DBGrid1->item(r, 2)->setText(QStringLiteral("1.0"));
        // Read from the table and not from the grid, whose cell could show 1.0 without its being
        // stored.
        const QString stored = w.main()
                                   .scalar(QStringLiteral("SELECT Option_Value FROM Options_Other"
                                                          " WHERE ID_Number = 9999"))
                                   .toString();
        EXPECT_EQ(stored, c.editable ? QStringLiteral("1.0") : version) << c.password;
    }
}

TEST(TroubleWindow, OpensOnTheStartUpErrorFromTheHelpMenu)
{
    test::TestWorld w;
    // The database goes before the menu is built; by the time the menu stands, the settings must
    // hold 3024.
    w.removeMainDatabase();
    app::MainMenu menu(*w.session, w.root());
    ASSERT_EQ(w.session->settings.startupErrorNumber.toInt(), 3024);
    QString chosen, shown;
    // The texts are copied while the dialog is open, because it may be gone once trigger()
    // returns. The cast to a reference throws if another kind of dialog opens.
    w.ui.onDialog([&](QObject& d) {
        auto& trouble = dynamic_cast<admin::frmTrouble&>(d);
        chosen = trouble.Combo1->currentText();
        shown = trouble.Label2->text();
        return 0;
    });
    menu.entry(QStringLiteral("mnuTrouble"))->trigger();
    EXPECT_EQ(chosen, QStringLiteral("3024"));
    EXPECT_TRUE(shown.startsWith(QStringLiteral("ERROR 3024\r\n\r\nThe Data Path (folder): '") +
                                 w.session->settings.dataFolder + QStringLiteral("' is a valid path")));
    EXPECT_EQ(shown, admin::troubleText(3024, w.session->settings.dataFolder));
}

TEST(TroubleWindow, AfterANormalStartNothingIsChosen)
{
    test::TestWorld w;
    w.session->settings.startupErrorNumber = 0;
    admin::frmTrouble trouble(*w.session);
    EXPECT_EQ(trouble.Combo1->currentIndex(), 0);
    EXPECT_TRUE(trouble.Label2->text().isEmpty());
    // The number is only chosen here; the text is checked after the button has been clicked.
    trouble.Combo1->setCurrentText(QStringLiteral("76"));
    QTest::mouseClick(trouble.Command2, Qt::LeftButton);
    EXPECT_EQ(trouble.Label2->text(), QStringLiteral("ERROR 76\r\n\r\nUndefined Error."));
}

} // namespace
} // namespace kx
