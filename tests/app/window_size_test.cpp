#include "app/ui/MainMenu.h"
#include "common/ui/window_registry.h"
#include "support/builders.h"
#include "support/screenshots.h"
#include "support/test_world.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QApplication>
#include <QDialog>
#include <QMap>

#include <algorithm>
#include <vector>

namespace kx {
namespace {

// The smallest screen a workstation runs on: every window, also once a button has grown it, fits.
constexpr int kScreenWidth = 1280;
constexpr int kScreenHeight = 800;

// Windows that grow when a button or menu entry of theirs is used: the window and what is used, in
// turn (a list takes its first entry).
const struct {
    const char* window;
    std::vector<const char*> steps;
} kGrowing[] = {
    // Unlocked, "Set Other Options", "Extra Settings".
    {"frmOptions", {"mnuCheckLocked", "Command3", "mnuExtra"}},
    // A state, "Edit Tax Rates", the two other areas.
    {"taxCodesNew", {"Combo1", "Command1", "mnuEditDesc", "mnuNYS"}},
};

// Uses the window's control of that name; answers its caption, empty when the window has none or it
// is disabled.
QString use(QWidget& window, const char* name)
{
    const QString n = QString::fromLatin1(name);
    if (auto* b = window.findChild<QAbstractButton*>(n); b && b->isEnabled()) {
        b->click();
        return b->text();
    }
    if (auto* a = window.findChild<QAction*>(n); a && a->isEnabled()) {
        a->trigger();
        return a->text();
    }
    if (auto* list = window.findChild<QComboBox*>(n); list && list->count() > 1) {
        list->setCurrentIndex(1);
        return list->currentText();
    }
    return {};
}

// Every window a registered entry shows, by name, with the largest room it takes on the screen.
struct Measured {
    QMap<QString, QSize> sizes;

    QSize show(QWidget& window)
    {
        window.show();
        QApplication::processEvents();
        return window.frameGeometry().size().expandedTo(window.size());
    }
    void keep(const QString& name, QSize size)
    {
        QSize& kept = sizes[name];
        kept = kept.expandedTo(size);
    }
    void measure(QWidget& window)
    {
        const QString name = window.objectName().isEmpty() ? window.windowTitle() : window.objectName();
        const QSize opened = show(window);
        keep(name, opened);
        test::saveShot(window, name);
        for (const auto& g : kGrowing) {
            if (name != QLatin1String(g.window)) continue;
            // A window opens in the middle of the screen and grows to the right and downwards: what it
            // takes from the screen's top left corner.
            const QSize corner(std::max(0, (kScreenWidth - opened.width()) / 2),
                               std::max(0, (kScreenHeight - opened.height()) / 2));
            for (const char* step : g.steps) {
                const QString used = use(window, step);
                EXPECT_FALSE(used.isEmpty()) << g.window << " " << step;
                keep(name + QStringLiteral(" after ") + used, show(window) + corner);
                test::saveShot(window, name + QStringLiteral("_") + QString::fromLatin1(step));
            }
        }
    }
};

TEST(WindowSizes, EveryRegisteredWindowFitsA1280By800Screen)
{
    test::TestWorld w;
    // A customer and an item, so the receivables and item screens have a record to open on.
    test::addCustomer(w.main(), 1, QStringLiteral("Corner Market"));
    test::addItem(w.main(), 100, QStringLiteral("Peppermint Rolls"));
    const common::WindowRegistry* registry = nullptr;
    app::MainMenu mainWindow(*w.session, w.root(), nullptr,
                             [&registry](common::WindowRegistry& r) { registry = &r; });
    ASSERT_NE(registry, nullptr);

    Measured measured;
    measured.measure(mainWindow);
    w.ui.watchDialogs([&measured](QObject& dialog) {
        if (auto* window = qobject_cast<QWidget*>(&dialog)) {
            measured.measure(*window);
            window->hide();
        }
    });
    QStringList entries = registry->handlers().keys();
    std::sort(entries.begin(), entries.end());
    for (const QString& entry : entries) {
        try {
            registry->handler(entry)(&mainWindow, *w.session);
        } catch (const std::exception&) {
            // A window that cannot open on a new data folder: the windows it showed first are measured.
        }
        // Windows shown without a modal loop.
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top != &mainWindow && top->isVisible() && top->isWindow()) {
                measured.measure(*top);
                top->close();
            }
    }

    for (const char* expected : {"frmOptions", "taxCodesNew", "InvMaint", "AcctRec"})
        EXPECT_TRUE(measured.sizes.contains(QString::fromLatin1(expected))) << expected;
    EXPECT_GT(measured.sizes.size(), 100);
    for (auto it = measured.sizes.cbegin(); it != measured.sizes.cend(); ++it) {
        EXPECT_LE(it.value().width(), kScreenWidth) << it.key().toStdString();
        EXPECT_LE(it.value().height(), kScreenHeight) << it.key().toStdString();
    }
}

} // namespace
} // namespace kx
