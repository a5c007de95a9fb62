#include "admin/distributor_info.h"
#include "admin/ui/Distrib.h"
#include "admin/ui/DistribExtended.h"
#include "admin/ui/frmOptions.h"
#include "admin/ui/users.h"
#include "admin/ui/workstation.h"
#include "users_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace kx
{
namespace
{

// Another workstation that holds sole use of a database for a while.
struct SoleUse {
    test::TestWorld& w;
    QString path;
    std::unique_ptr<db::Database> held;

    void take()
    {
        w.session->closeMainDb();
        held = db::Database::open(path, db::OpenMode::Exclusive);
    }
    void release() { held.reset(); }
};
using Scenario = std::function<void(test::TestWorld&, SoleUse&)>;

// The user types into whatever the window lets him type into after the failure.
void typeEverywhere(QWidget& window)
{
    for (QLineEdit* e : window.findChildren<QLineEdit*>())
        if (e->isEnabled() && !e->isReadOnly()) e->setText(QStringLiteral("7"));
    for (QTableWidget* grid : window.findChildren<QTableWidget*>())
        if (grid->rowCount() > 0 && grid->item(0, grid->columnCount() - 1))
            grid->item(0, grid->columnCount() - 1)->setText(QStringLiteral("7"));
}

// The window opens while the other holds the database, which is free again before the user types and
// closes the window.
template <typename Window> Scenario openedWhileHeld(QPushButton* Window::*exit)
{
    return [exit](test::TestWorld& w, SoleUse& other) {
        other.take();
        Window window(*w.session);
        other.release();
        typeEverywhere(window);
        (window.*exit)->click();
    };
}

// The rows as text, one line each, so that a difference reads plainly.
std::vector<std::string> snapshot(db::Database& db, const QString& sql)
{
    std::vector<std::string> out;
    for (const db::Row& r : db.rows(sql)) {
        QStringList values;
        for (const QVariant& v : r.values())
            values << (v.isNull() ? QStringLiteral("<null>") : v.toString());
        out.push_back(values.join(QLatin1Char('|')).toStdString());
    }
    return out;
}

// A window whose data could not be read stores nothing when it closes: empty boxes are not the
// company's data.
TEST(WindowLoadFailure, NothingUnreadIsWrittenBack)
{
    const struct {
        const char* window;
        bool control; // the stored rows are in the workstation's control database
        const char* stored;
        const char* title;
        Scenario run;
    } cases[] = {
        {"Distrib", false, "SELECT * FROM Distributor", "Error: 3045",
         openedWhileHeld(&admin::Distrib::Command1)},
        {"frmOptions", false, "SELECT * FROM Settings", "Error: 3045",
         openedWhileHeld(&admin::frmOptions::Command1)},
        {"workstation", true, "SELECT * FROM LocalControl", "3045",
         openedWhileHeld(&admin::workstation::command1)},
        // The family chosen first loads; the second cannot, and its grid must not keep the first's rows.
        {"DistribExtended", false, "SELECT * FROM Distributor_Other ORDER BY ID, Description", "Error: 3045",
         [](test::TestWorld& w, SoleUse& other) {
             admin::DistribExtended window(*w.session);
             window.Combo1->setCurrentIndex(1);
             other.take();
             window.Combo1->setCurrentIndex(2);
             other.release();
             typeEverywhere(window);
             window.Command1->click();
         }},
        // The panel showed the customer screen; the item screen could not be read, and saving must not
        // store the customer screen's boxes under the item screen's name.
        {"users", false, "SELECT * FROM Users_Permissions", "Error: 3045",
         [](test::TestWorld& w, SoleUse& other) {
             admin::users window(*w.session);
             window.DBGrid1->selectRow(0);
             window.Command2->click();
             auto choose = [&](const QString& screen) {
                 window.Combo1->setCurrentIndex(window.Combo1->findText(screen));
                 emit window.Combo1->activated(window.Combo1->currentIndex());
             };
             choose(QStringLiteral("Customers"));
             other.take();
             choose(QStringLiteral("Items"));
             other.release();
             w.ui.answer(Answer::Yes);
             window.Command5->click();
             w.ui.answer(Answer::Yes);
             window.Command1->click();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window);
        test::TestWorld w;
        admin::openOtherFamily(w.main(), 1);
        admin::openOtherFamily(w.main(), 2);
        test::withhold(w, 1, QStringLiteral("InvMaint"), QStringLiteral("Menu: Edit")); // the first user
        w.session->settings.invoicePrinterName = QStringLiteral("Office Laser");
        auto stored = [&] {
            return c.control ? snapshot(*w.control(), QString::fromLatin1(c.stored))
                             : snapshot(w.main(), QString::fromLatin1(c.stored));
        };
        const auto before = stored();
        SoleUse other{w, c.control ? w.controlDbPath() : w.mainDbPath(), {}};
        c.run(w, other);
        EXPECT_EQ(stored(), before);
        EXPECT_EQ(w.session->settings.invoicePrinterName, QStringLiteral("Office Laser"));
        ASSERT_FALSE(w.ui.messages().empty());
        EXPECT_EQ(w.ui.messages()[0].title, QString::fromLatin1(c.title));
    }
}

} // namespace
} // namespace kx
