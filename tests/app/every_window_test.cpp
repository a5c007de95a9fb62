#include "app/ui/MainMenu.h"
#include "support/builders.h"
#include "support/screenshots.h"
#include "support/test_world.h"

#include <QAbstractButton>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>
#include <QtTest/QTest>

#include <functional>
#include <map>

namespace kx {
namespace {

// The letter a caption's "&" marks, lower case; none when it marks nothing.
QChar mnemonic(const QString& caption)
{
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != QLatin1Char('&')) continue;
        if (caption[i + 1] == QLatin1Char('&')) {
            ++i;
            continue;
        }
        return caption[i + 1].toLower();
    }
    return {};
}

// Every pair of captions of one key set that mark the same letter, as "window: 'a' / 'b'".
void noteClashes(const QString& where, const QStringList& captions, QStringList& clashes)
{
    std::map<QChar, QString> seen;
    const qsizetype before = clashes.size();
    for (const QString& c : captions) {
        const QChar m = mnemonic(c);
        if (m.isNull()) continue;
        const auto [it, added] = seen.emplace(m, c);
        if (!added) clashes << QStringLiteral("%1: '%2' / '%3'").arg(where, it->second, c);
    }
    if (clashes.size() == before) return;
    // The letters the set holds, so that a new one is chosen among the free ones.
    QString taken;
    for (const auto& [letter, caption] : seen)
        taken += letter;
    clashes.last() += QStringLiteral(" (taken: %1)").arg(taken);
}

// What Alt+letter reaches in a window: its buttons, check and option boxes, labels with a buddy and its
// menu bar's titles share one set; each menu's entries are a set of their own.
QStringList mnemonicClashes(QWidget& window)
{
    const QString name = window.objectName();
    QStringList clashes;
    QStringList keys;
    for (QAbstractButton* b : window.findChildren<QAbstractButton*>())
        if (b->isVisibleTo(&window) && b->window() == &window) keys << b->text();
    for (QLabel* l : window.findChildren<QLabel*>())
        if (l->buddy() && l->isVisibleTo(&window) && l->window() == &window) keys << l->text();
    std::function<void(QMenu*)> menu = [&](QMenu* m) {
        QStringList entries;
        for (QAction* a : m->actions()) {
            if (a->isSeparator() || !a->isVisible()) continue;
            entries << a->text();
            if (a->menu()) menu(a->menu());
        }
        noteClashes(name + QStringLiteral(" menu ") + m->title(), entries, clashes);
    };
    for (QMenuBar* bar : window.findChildren<QMenuBar*>()) {
        if (bar->window() != &window) continue;
        for (QAction* a : bar->actions()) {
            if (!a->isVisible()) continue;
            keys << a->text();
            if (a->menu()) menu(a->menu());
        }
    }
    noteClashes(name, keys, clashes);
    return clashes;
}

// Opens every window an area registered, on a new data folder, and hands each window the program shows
// to `inspect` (the first one shown by each registered entry, and the main window itself).
void forEveryWindow(const std::function<void(QWidget&, test::TestWorld&)>& inspect)
{
    test::TestWorld w;
    common::WindowRegistry* registry = nullptr;
    app::MainMenu main(*w.session, w.root(), nullptr, [&](common::WindowRegistry& r) { registry = &r; });
    ASSERT_NE(registry, nullptr);
    inspect(main, w);
    QStringList names = registry->handlers().keys();
    names.sort();
    int opened = 0;
    for (const QString& entry : names) {
        bool shown = false;
        w.ui.onDialog([&](QObject& d) {
            shown = true;
            if (auto* window = qobject_cast<QWidget*>(&d)) {
                ++opened;
                inspect(*window, w);
            }
            return 0;
        });
        try {
            registry->handler(entry)(&main, *w.session);
        } catch (const Error&) {
            // A window that cannot open on a new data folder has shown nothing to look at.
        }
        // An entry that showed nothing leaves its inspection for the next; take it back by showing it
        // a window of no interest.
        if (!shown) {
            QObject none;
            w.ui.exec(none);
        }
    }
    EXPECT_GT(opened, 100);
}

void forEveryWindow(const std::function<void(QWidget&)>& inspect)
{
    forEveryWindow([&](QWidget& window, test::TestWorld&) { inspect(window); });
}

TEST(EveryWindow, NoTwoControlsOrMenusShareAnAltKey)
{
    QStringList clashes;
    forEveryWindow([&](QWidget& window) { clashes << mnemonicClashes(window); });
    clashes.removeDuplicates();
    EXPECT_TRUE(clashes.isEmpty()) << clashes.join(QLatin1Char('\n')).toStdString();
}

// The main screens have no cancel button: Escape, wherever the focus is, closes none of them.
TEST(EveryWindow, EscapeClosesNoMainScreen)
{
    const QStringList screens{QStringLiteral("CustMain"),     QStringLiteral("InvMaint"),
                              QStringLiteral("frmOrderEntry"), QStringLiteral("VendMain"),
                              QStringLiteral("EquipMain"),     QStringLiteral("SalesmanForm"),
                              QStringLiteral("AcctRec"),       QStringLiteral("Distrib"),
                              QStringLiteral("frmOptions")};
    QStringList seen, closed;
    forEveryWindow([&](QWidget& window) {
        if (!screens.contains(window.objectName())) return;
        window.show();
        if (!window.isVisible()) return; // a screen that closed itself on a new data folder
        seen << window.objectName();
        QTest::keyClick(window.focusWidget() ? window.focusWidget() : &window, Qt::Key_Escape);
        QTest::keyClick(&window, Qt::Key_Escape);
        if (!window.isVisible()) closed << window.objectName();
        window.hide();
    });
    seen.removeDuplicates();
    EXPECT_GE(seen.size(), screens.size() - 2) << seen.join(QLatin1Char(' ')).toStdString();
    closed.removeDuplicates();
    EXPECT_TRUE(closed.isEmpty()) << closed.join(QLatin1Char(' ')).toStdString();
}

// Escape neither closes nor saves the screens that have no cancel button; the close box still stores
// the edit as it always did.
TEST(EveryWindow, EscapeLeavesTheMainScreensOpenAndTheirEditsUnsaved)
{
    const struct {
        const char* window;
        const char* box;   // a box typed into, none on the order screen with no order
        const char* query; // what the box stores
    } cases[] = {
        {"CustMain", "C_NAME", "SELECT C_Name FROM Customer WHERE C_Number = 5"},
        {"InvMaint", "Description", "SELECT Description FROM Inventory WHERE Item_Number = 7"},
        {"frmOrderEntry", nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window);
        test::TestWorld w;
        test::addCustomer(w.main(), 5, QStringLiteral("ABLE FOODS"));
        test::addItem(w.main(), 7, QStringLiteral("COLA"));
        common::WindowRegistry* registry = nullptr;
        app::MainMenu main(*w.session, w.root(), nullptr, [&](common::WindowRegistry& r) { registry = &r; });
        bool checked = false;
        w.ui.onDialog([&](QObject& d) {
            auto& window = dynamic_cast<QWidget&>(d);
            window.show();
            QLineEdit* box = c.box ? window.findChild<QLineEdit*>(QString::fromLatin1(c.box)) : nullptr;
            if (c.box) {
                EXPECT_NE(box, nullptr);
                if (!box) return 0;
                box->setFocus();
                box->selectAll();
                QTest::keyClicks(box, QStringLiteral("TYPED"));
            }
            QTest::keyClick(box ? static_cast<QWidget*>(box) : &window, Qt::Key_Escape);
            EXPECT_TRUE(window.isVisible());
            if (c.query) {
                EXPECT_EQ(box->text(), QStringLiteral("TYPED"));
                EXPECT_NE(w.main().scalar(QString::fromLatin1(c.query)).toString(), QStringLiteral("TYPED"));
            }
            window.close();
            EXPECT_FALSE(window.isVisible());
            if (c.query) {
                EXPECT_EQ(w.main().scalar(QString::fromLatin1(c.query)).toString(), QStringLiteral("TYPED"));
            }
            checked = true;
            return 0;
        });
        registry->handler(QString::fromLatin1(c.window))(&main, *w.session);
        EXPECT_TRUE(checked);
    }
}

// Whether a window has a button captioned Cancel, whose press Escape is.
bool hasCancelButton(QWidget& window)
{
    for (QAbstractButton* b : window.findChildren<QAbstractButton*>()) {
        QString caption = b->text();
        caption.remove(QLatin1Char('&'));
        if (b->window() == &window &&
            caption.trimmed().compare(QStringLiteral("Cancel"), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// The windows without a Cancel button that are not main screens close on Escape as on Cancel, asking
// nothing while nothing is typed; the set-up lists whose add line holds typed entries ask first, and
// "No" keeps the window and what was typed.
TEST(EveryWindow, EscapeClosesTheOtherWindowsAsCancelAndAsksWhileAnAddLineHoldsEntries)
{
    // Each set-up list with an add line, and a box of that line.
    const std::map<QString, QString> addLines{{QStringLiteral("DeliveryTypes"), QStringLiteral("Text3")},
                                              {QStringLiteral("ClassOfTrade"), QStringLiteral("Text3")},
                                              {QStringLiteral("otherTaxes"), QStringLiteral("Text1")},
                                              {QStringLiteral("EDI_Def"), QStringLiteral("Text1")},
                                              {QStringLiteral("receipt_lines"), QStringLiteral("Text2")},
                                              {QStringLiteral("frmSubclass"), QStringLiteral("Text4")},
                                              {QStringLiteral("ADJ_Defs"), QStringLiteral("Text3")},
                                              {QStringLiteral("PromoDef"), QStringLiteral("Text4")},
                                              {QStringLiteral("customReports"), QStringLiteral("Text1")},
                                              {QStringLiteral("Routes"), QStringLiteral("Text1")}};
    const QString question = QStringLiteral("Close without saving your changes ?");
    QStringList closedAsking, asked, kept;
    int closed = 0;
    forEveryWindow([&](QWidget& window, test::TestWorld& w) {
        if (!qobject_cast<QDialog*>(&window) || hasCancelButton(window)) return;
        window.show();
        if (!window.isVisible()) return;
        const qsizetype before = w.ui.transcript().size();
        QTest::keyClick(&window, Qt::Key_Escape);
        if (!window.isVisible()) {
            ++closed;
            for (qsizetype i = before; i < qsizetype(w.ui.transcript().size()); ++i)
                if (w.ui.transcript()[size_t(i)].text == question) closedAsking << window.objectName();
        }
        const auto line = addLines.find(window.objectName());
        if (line == addLines.end()) {
            window.hide();
            return;
        }
        window.show();
        auto* box = window.findChild<QLineEdit*>(line->second);
        ASSERT_NE(box, nullptr) << window.objectName().toStdString();
        box->setFocus();
        QTest::keyClicks(box, QStringLiteral("7"));
        test::saveShot(window, QStringLiteral("escape-") + window.objectName());
        w.ui.answer(Answer::No);
        QTest::keyClick(box, Qt::Key_Escape);
        if (!w.ui.transcript().empty() && w.ui.transcript().back().text == question &&
            w.ui.transcript().back().title == window.windowTitle())
            asked << window.objectName();
        if (window.isVisible() && box->text().endsWith(QLatin1Char('7'))) kept << window.objectName();
        w.ui.answer(Answer::Yes);
        QTest::keyClick(box, Qt::Key_Escape);
        EXPECT_FALSE(window.isVisible()) << window.objectName().toStdString();
        window.hide();
    });
    EXPECT_GT(closed, 80);
    closedAsking.removeDuplicates();
    EXPECT_TRUE(closedAsking.isEmpty()) << closedAsking.join(QLatin1Char(' ')).toStdString();
    asked.removeDuplicates();
    kept.removeDuplicates();
    asked.sort();
    kept.sort();
    QStringList all;
    for (const auto& [name, box] : addLines)
        all << name;
    all.sort();
    EXPECT_EQ(asked, all);
    EXPECT_EQ(kept, all);
}

} // namespace
} // namespace kx
