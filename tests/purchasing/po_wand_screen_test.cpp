#include "common/ui/handheld_windows.h"
#include "platform/files.h"
#include "po_fixture.h"
#include "purchasing/ui/frmPOConfirm.h"
#include "purchasing/ui/frmPOEntry.h"

#include <QAction>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>

namespace kx
{
namespace
{

using namespace purchasing;

// A Metrologic workstation whose receive screen writes the PO file and tells what it was opened for.
struct WandScreenWorld : test::POWorld {
    // The screen finds its receive dialog through this registry, which lets the test put its own
    // in place of the real one.
    common::WindowRegistry registry;
    QStringList upload;
    QString openedFor;
    WandScreenWorld()
    {
        // The handheld type is set for this workstation, and the dialog registered below under
        // receiveMetro is the one the screen then opens.
        session->settings.workstationHandheldType = QStringLiteral("METROLOGIC");
        test::addVendor(main(), 34, QStringLiteral("BAKER BROS"));
        test::addItem(
            main(), 100, QStringLiteral("COLA"),
            {{QStringLiteral("CaseCount"), 12}, {QStringLiteral("CaseUPC"), QStringLiteral("2222222222")}});
        // Takes the place of a wand transfer: it notes the purpose passed in, writes the upload to
        // the path the screen reads, and returns true as a finished transfer.
        registry.addDialog<QString, bool>(QStringLiteral("receiveMetro"),
                                          [this](QWidget*, Session&, const QString& fromWhere) {
                                              openedFor = fromWhere;
                                              files::writeLinesAsNamed(path(), upload);
                                              return std::optional(true);
                                          });
    }
    QString path() const { return programFolder() + QStringLiteral("MWINPUTPO.TXT"); }
    // The next dialog of the kind: `body` reads it and presses its button.
    template <typename Dialog> void next(std::function<void(Dialog&)> body)
    {
        ui.onDialog([body = std::move(body)](QObject& d) {
            auto* dialog = dynamic_cast<Dialog*>(&d);
            EXPECT_NE(dialog, nullptr) << d.objectName().toStdString();
            if (dialog) body(*dialog);
            return 1;
        });
    }
    double recd()
    {
        // Reads a single value, which is enough because the test stores one line for PO 500.
        return main().scalar(QStringLiteral("SELECT Recd FROM PO_Detail WHERE PO_Number = 500")).toDouble();
    }
};

TEST(WandPOScreen, CreatePOFromWandVerifiesThenMakesThePOsAndClearsTheScreen)
{
    WandScreenWorld w;
    // Two blocks for vendors 12 and 34, each with item 100. The point after the second quantity is
    // part of what the wand sends.
    w.upload = {"Begin Data",   "Top of order", "12",  "100", "2",
                "Top of order", "34",           "100", "3.",  "End of Data"};
    frmPOEntry screen(*w.session, &w.registry);
    QString log;
    w.next<common::WandOrderInput>([&](common::WandOrderInput& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Create PO From Wand"));
        log = d.Text1->toPlainText();
        // The text has to be copied before this click, which lets the dialog finish.
        d.Command2->click();
    });
    screen.entry(QStringLiteral("mnuReceive"))->trigger();
    EXPECT_EQ(w.openedFor, QStringLiteral("PO"));
    // The line breaks are single here because the text is read back from the edit control; the
    // verification log itself uses carriage return and line feed.
    EXPECT_EQ(log, QStringLiteral("000012 : ACME SUPPLY\nNo Warnings - Total Items: 1\n\n"
                                  "000034 : BAKER BROS\nNo Warnings - Total Items: 1\n\n"));
    EXPECT_EQ(w.ui.messages().back().text, QStringLiteral("Total POs Created: 2"));
    EXPECT_EQ(w.count("PO_Header"), 2);
    EXPECT_FALSE(QFile::exists(w.path()));
    // After the run the screen holds no order and is out of its create mode, so the next action
    // does not start from the POs just made.
    EXPECT_EQ(screen.state().currentOrder, 0);
    EXPECT_FALSE(screen.state().wandCreate);
}

TEST(WandPOScreen, ReceiveToExistingPOCountsConfirmsAndAsksBeforeCountingAgain)
{
    WandScreenWorld w;
    w.addPO(500, poReleased);
    w.addLine(500, 1, 100,
              {{QStringLiteral("Quantity_Ordered"), 2},
               {QStringLiteral("Pack"), 12},
               {QStringLiteral("Description"), QStringLiteral("COLA")}});
    w.upload = {"Begin Data", "Top of order", "12", "2222222222", "1", "2222222222", "1", "End of Data"};
    frmPOEntry screen(*w.session, &w.registry);
    screen.state().currentOrder = 500;
    QString exceptions;
    // One pass through both dialogs: the verification is accepted, then the confirmation is either
    // processed or left by Exit. The handlers are queued in that order.
    const auto receive = [&](bool process) {
        w.next<common::WandOrderInput>([](common::WandOrderInput& d) { d.Command2->click(); });
        w.next<frmPOConfirm>([&](frmPOConfirm& d) {
            exceptions = d.Text1->toPlainText();
            (process ? d.Command2 : d.Command1)->click();
        });
        screen.mnuVerifyPO_Click();
    };
    w.ui.answer(Answer::Yes);
    receive(true);
    EXPECT_EQ(w.openedFor, QStringLiteral("POVERIFY"));
    EXPECT_EQ(exceptions, QStringLiteral("No exceptions were found.\n\n-- End of Exceptions --"));
    EXPECT_EQ(w.recd(), 2);
    EXPECT_EQ(w.ui.messages().back().title, QStringLiteral("Verify / Receive PO From Wand"));
    // Unlike the create path, receiving keeps the upload, which is why the same file can be
    // counted twice.
    EXPECT_TRUE(QFile::exists(w.path()));

    // The same upload again, the earlier counts kept: they double, and Exit receives nothing.
    w.ui.clear();
    w.ui.answer(Answer::No);
    // The counts kept from the first pass are 2 and the same scans add 2 more, so the list shows 4
    // against 2 ordered. No pack is shown, as both packs are 12.
    receive(false);
    EXPECT_EQ(w.ui.messages().front().text,
              QStringLiteral("Existing confirmation entries were found. OK to set to zero ?"));
    // The default is No, so pressing Enter does not wipe the earlier counts.
    EXPECT_EQ(w.ui.messages().front().defaultAnswer, Answer::No);
    EXPECT_EQ(exceptions,
              QStringLiteral("Line: 1 Item: 100 COLA Ordered=2 Recd=4\n\n-- End of Exceptions --"));
    // Recd still holds 2 from the first pass: the new count of 4 was listed but never applied.
    EXPECT_EQ(w.recd(), 2);
}

} // namespace
} // namespace kx
