#include "admin/ui/Distrib.h"
#include "admin/ui/frmOptions.h"
#include "admin/ui/users.h"
#include "customers/ui/Q_CustMaint.h"
#include "customers/ui/DeliveryTypes.h"
#include "customers/ui/Routes.h"
#include "customers/ui/frmCustAdd.h"
#include "items/ui/ItemAdd.h"
#include "items/ui/Q_InvMaint.h"
#include "items/ui/frmFieldSet2.h"
#include "orderimport/ui/frmPrebook.h"
#include "support/builders.h"
#include "support/keyboard.h"
#include "support/screenshots.h"
#include "support/test_world.h"
#include "vendors/ui/frmVendAdd.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest/QTest>

#include <functional>
#include <memory>

namespace kx
{
namespace
{

using Make = std::function<std::unique_ptr<QDialog>(test::TestWorld&)>;

template <class Window> Make make()
{
    return [](test::TestWorld& w) { return std::make_unique<Window>(*w.session); };
}

// The keys of one window, as its buttons table gives them.
struct KeyCase {
    const char* window;
    Make open;
    const char* enterPresses;  // the default button Enter presses in every box; none when no button answers
    const char* escapePresses; // the button Escape presses; none when Escape closes the window as cancel
    bool escapeCloses;         // with nothing typed
    // Alt+letter and the button it presses; none: a letter no button takes, which types nothing either.
    std::vector<std::pair<Qt::Key, const char*>> alt;
};

// Whether pressing `key` with `modifiers` where the window's focus is presses `button` once; the button's
// work is held back.
bool presses(QWidget& window, QPushButton& button, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QObject::disconnect(&button, &QPushButton::clicked, nullptr, nullptr);
    QSignalSpy pressed(&button, &QPushButton::clicked);
    QWidget* at = QApplication::focusWidget() && QApplication::focusWidget()->window() == &window
                      ? QApplication::focusWidget()
                      : &window;
    QTest::keyClick(at, key, modifiers);
    // A mnemonic presses its button as a click the user sees, which ends a moment later.
    if (pressed.isEmpty()) pressed.wait(1000);
    return pressed.count() == 1;
}

void showActive(QWidget& window)
{
    window.show();
    QApplication::setActiveWindow(&window);
    window.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
}

TEST(WindowKeys, EnterEscapeAndAltKeysOfEachWindowAreThoseOfItsButtons)
{
    const std::vector<KeyCase> cases = {
        {"Distrib", make<admin::Distrib>(), "Command1", nullptr, false, {{Qt::Key_O, "Command1"}}},
        {"frmOptions", make<admin::frmOptions>(), "Command1", nullptr, false, {{Qt::Key_O, "Command1"}}},
        {"ItemAdd", make<items::ItemAdd>(), "cmdOK", nullptr, true,
         {{Qt::Key_K, "cmdOK"}, {Qt::Key_C, "cmdCancel"}, {Qt::Key_R, "cmdRefresh"}}},
        {"frmCustAdd",
         [](test::TestWorld& w) { return std::make_unique<customers::frmCustAdd>(*w.session, 0); }, "Command1",
         nullptr, true, {}},
        {"frmVendAdd", make<vendors::frmVendAdd>(), "Command1", nullptr, true, {}},
        // The Esc key presses "Display Selections"; no button answers Enter.
        {"frmFieldSet2", make<items::frmFieldSet2>(), nullptr, "Command3", false, {{Qt::Key_K, "Command1"}}},
        {"Routes", make<customers::Routes>(), nullptr, nullptr, true,
         {{Qt::Key_E, "Command1"}, {Qt::Key_X, nullptr}}},
        {"users", make<admin::users>(), nullptr, nullptr, true, {}},
        {"Q_InvMaint", make<items::Q_InvMaint>(), nullptr, nullptr, true,
         {{Qt::Key_X, "cmdOK"}}},
        {"Q_CustMaint", make<customers::Q_CustMaint>(), nullptr, nullptr, true, {{Qt::Key_X, "cmdOK"}}},
        // "Refresh" beside the item box is the default button, "Clear" the cancel button.
        {"frmPrebook", make<orderimport::frmPrebook>(), "Command2", "Command4", false, {}},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.window);
        test::TestWorld w;
        test::addCustomer(w.main(), 5, QStringLiteral("ABLE"));
        test::addItem(w.main(), 7, QStringLiteral("COLA"));
        {
            const auto window = c.open(w);
            ASSERT_EQ(window->objectName(), QString::fromLatin1(c.window));
            test::saveShot(*window, QStringLiteral("keys-") + window->objectName());
            if (c.enterPresses) {
                window->show();
                auto* byDefault = window->findChild<QPushButton*>(QString::fromLatin1(c.enterPresses));
                ASSERT_NE(byDefault, nullptr);
                EXPECT_TRUE(byDefault->isDefault());
                EXPECT_EQ(test::boxesWhereEnterMisses(*window).join(QStringLiteral(", ")).toStdString(), "");
            }
        }
        {
            const auto window = c.open(w);
            showActive(*window);
            if (c.escapePresses) {
                auto* cancel = window->findChild<QPushButton*>(QString::fromLatin1(c.escapePresses));
                ASSERT_NE(cancel, nullptr);
                EXPECT_TRUE(presses(*window, *cancel, Qt::Key_Escape, Qt::NoModifier));
            } else {
                QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window.get(),
                                Qt::Key_Escape);
                EXPECT_EQ(!window->isVisible(), c.escapeCloses);
            }
        }
        for (const auto& [letter, name] : c.alt) {
            SCOPED_TRACE(name ? name : "(no button)");
            const auto window = c.open(w);
            showActive(*window);
            auto* box = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            if (!name) {
                // Into the first box, as a user starting to type there.
                box = window->findChild<QLineEdit*>();
                ASSERT_NE(box, nullptr);
                box->setFocus();
                QTest::keyClicks(box, QStringLiteral("7"));
            }
            // What the focused box shows before the key: Alt+letter types nothing into it.
            const QString before = box ? box->text() : QString();
            if (name) {
                auto* button = window->findChild<QPushButton*>(QString::fromLatin1(name));
                ASSERT_NE(button, nullptr);
                EXPECT_TRUE(presses(*window, *button, letter, Qt::AltModifier));
            } else {
                QTest::keyClick(box, letter, Qt::AltModifier);
                EXPECT_TRUE(window->isVisible());
            }
            if (box) { EXPECT_EQ(box->text(), before); }
        }
    }
}

// An add window given a number that exists, typed as a user types it over the offered one, refuses it:
// the box never completes the typed number into an offered one (1 into 10), so neither the first Enter
// nor a second one adds another number.
TEST(WindowKeys, AnAddWindowTypedAnExistingNumberRefusesItAndAddsNothing)
{
    const struct {
        const char* window;
        Make open;
        const char* box;
        const char* title;
        const char* table;
    } cases[] = {
        {"ItemAdd", make<items::ItemAdd>(), "cboAddItem", "Duplicate Item Number", "Inventory"},
        {"frmCustAdd",
         [](test::TestWorld& w) { return std::make_unique<customers::frmCustAdd>(*w.session, 0); }, "Combo1",
         "Duplicate Customer Number", "Customer"},
        {"frmVendAdd", make<vendors::frmVendAdd>(), "Combo1", "Duplicate Vendor Number", "Vendor"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window);
        test::TestWorld w;
        test::addCustomer(w.main(), 1, QStringLiteral("ABLE"));
        test::addItem(w.main(), 1, QStringLiteral("COLA"));
        test::addVendor(w.main(), 1, QStringLiteral("SUPPLY"));
        const QString count = QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromLatin1(c.table);
        const int before = w.main().scalar(count).toInt();
        const auto window = c.open(w);
        showActive(*window);
        auto* box = window->findChild<QComboBox*>(QString::fromLatin1(c.box));
        ASSERT_NE(box, nullptr);
        // The offered numbers start above the one on file, some of them beginning with its digit.
        EXPECT_NE(box->findText(QStringLiteral("10")), -1);
        box->setFocus();
        QTest::keyClick(box->lineEdit(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box->lineEdit(), QStringLiteral("1"));
        EXPECT_EQ(box->currentText(), QStringLiteral("1"));
        QTest::keyClick(box->lineEdit(), Qt::Key_Return);
        if (window->isVisible()) QTest::keyClick(box->lineEdit(), Qt::Key_Return);
        EXPECT_FALSE(w.ui.messages().empty());
        for (const auto& shown : w.ui.messages()) {
            EXPECT_EQ(shown.title, QString::fromLatin1(c.title));
            EXPECT_TRUE(shown.text.startsWith(QStringLiteral("This number has already been assigned.")));
        }
        EXPECT_EQ(w.main().scalar(count).toInt(), before);
    }
}

// "&Exit" of a set-up list whose add line holds a typed entry asks as Escape does: No keeps the window
// with the entry, Yes closes it.
TEST(WindowKeys, AltEWithATypedLineAsksBeforeClosingAsEscapeDoes)
{
    const struct {
        const char* window;
        Make open;
        const char* entry;
    } cases[] = {
        {"Routes", make<customers::Routes>(), "Text1"},
        {"DeliveryTypes", make<customers::DeliveryTypes>(), "Text3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window);
        test::TestWorld w;
        const auto window = c.open(w);
        showActive(*window);
        auto* box = window->findChild<QLineEdit*>(QString::fromLatin1(c.entry));
        ASSERT_NE(box, nullptr);
        box->setFocus();
        QTest::keyClicks(box, QStringLiteral("9"));
        for (const Answer answer : {Answer::No, Answer::Yes}) {
            w.ui.answer(answer);
            QTest::keyClick(box, Qt::Key_E, Qt::AltModifier);
            QTest::qWait(300); // a mnemonic's click ends a moment later
            EXPECT_EQ(window->isVisible(), answer == Answer::No);
        }
        ASSERT_EQ(w.ui.messages().size(), 2u);
        EXPECT_EQ(w.ui.messages()[0].text, QStringLiteral("Close without saving your changes ?"));
        EXPECT_EQ(box->text(), QStringLiteral("9"));
    }
}

} // namespace
} // namespace kx
