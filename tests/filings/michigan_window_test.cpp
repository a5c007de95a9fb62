#include "michigan_world.h"

#include "filings/ui/michigan_windows.h"
#include "support/file_bytes.h"
#include "support/screenshots.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

namespace kx::filings::test
{
namespace
{

TEST(MichiganWindow, OpensWithTheFilerRowTodayAndTheCostBasis)
{
    MichiganWorld m;
    m.settings().miCostBasis = 1;
    frmSpecialReportsMI window(*m.w.session);
    EXPECT_EQ(window.objectName(), QStringLiteral("frmSpecialReportsMI"));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Special (Custom) Reports"));
    const QString today = QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy"));
    EXPECT_EQ(window.Text1->text(), today);
    EXPECT_EQ(window.Text2->text(), today);
    EXPECT_TRUE(window.Option2->isChecked());
    EXPECT_FALSE(window.Frame4->isEnabled());
    EXPECT_EQ(window.Text3->text(), QStringLiteral("1234567"));
    EXPECT_EQ(window.Text6->text(), QStringLiteral("100 Main St"));
    EXPECT_FALSE(window.Frame2->isEnabled());
    EXPECT_TRUE(window.Frame3->isHidden());
    EXPECT_EQ(window.Label8->text(), QStringLiteral("Original Return"));
    window.mnuAmend->trigger();
    EXPECT_EQ(window.Label8->text(), QStringLiteral("AMENDED RETURN"));
    window.mnuAmend->trigger();
    EXPECT_EQ(window.Label8->text(), QStringLiteral("Original Return"));
    kx::test::saveShot(window, QStringLiteral("frmSpecialReportsMI"));
}

TEST(MichiganWindow, ProcessWritesTheReturnAndKeepsTheEditedFilerRow)
{
    MichiganWorld m;
    m.cigaretteFixture();
    frmSpecialReportsMI window(*m.w.session);
    window.Text1->setText(QStringLiteral("01/01/2024"));
    window.Text2->setText(QStringLiteral("01/31/2024"));
    window.mnuEdit->trigger();
    ASSERT_TRUE(window.Frame2->isEnabled());
    window.Text7->setText(QStringLiteral("East Lansing"));
    m.ui().answer(Answer::Ok);
    m.ui().answer(Answer::Ok);
    QTest::mouseClick(window.Command3, Qt::LeftButton);
    EXPECT_EQ(m.ui().unscripted(), 0);
    EXPECT_FALSE(window.Frame3->isHidden());
    EXPECT_EQ(window.endDate, QDate(2024, 1, 31));
    const QStringList records = MichiganWorld::lines(m.returnPath());
    ASSERT_EQ(records.size(), 12);
    EXPECT_EQ(columns(records[0], 358, 377), QStringLiteral("East Lansing").leftJustified(20));
    window.Text8->setText(QStringLiteral("OH"));
    QTest::mouseClick(window.Command2, Qt::LeftButton);
    EXPECT_EQ(loadMichiganFiler(m.mi()).state, QStringLiteral("OH"));
    EXPECT_EQ(loadMichiganFiler(m.mi()).city, QStringLiteral("East Lansing"));
}

TEST(MichiganWindow, IsTheSpecialReportingWindowOfMichigan)
{
    common::WindowRegistry registry;
    registerMichiganWindows(registry);
    EXPECT_TRUE(registry.handler(QStringLiteral("frmSpecialReportsMI")));
}

} // namespace
} // namespace kx::filings::test
