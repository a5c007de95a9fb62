/*
 * Builds one dialog that serves several openers, each of which sees a different set of frames. The
 * constructor creates all the controls, hides the parts that depend on the mode and fills the
 * lists. run() keeps the mode text in fromWhere, lets showFramesOf() reveal that mode's parts and
 * shows the window modally. ok() reads fromWhere again, passes the mode and the values gathered by
 * choice() to quickSelection() and keeps the typed answer in m_result, which run() hands back.
 */
#include "reports/ui/QuickSelect.h"

#include "platform/interaction.h"
#include "platform/ui/named.h"
#include "platform/ui/trap_errors.h"
#include "platform/ui/typed_entry.h"
#include "reports/ui/code_combo.h"
#include "session/session.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

namespace kx::reports
{

// Hidden controls are created and given their starting values like the visible ones, because
// choice() reads them whatever the mode is. A pointer left unset here would be followed there.
QuickSelect::QuickSelect(Session& session, QWidget* parent) : QDialog(parent), m_session(session)
{
    setObjectName(QStringLiteral("QuickSelect"));
    setWindowTitle(QStringLiteral("Record Selection"));
    auto* v = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    v->addLayout(g);
    int row = 0;
    Combo1 = named(new QComboBox(this), "Combo1");
    Combo2 = named(new QComboBox(this), "Combo2");
    g->addWidget(new QLabel(QStringLiteral("Sales Category ="), this), row, 0);
    g->addWidget(Combo1, row++, 1);
    g->addWidget(new QLabel(QStringLiteral("Price Class  ="), this), row, 0);
    g->addWidget(Combo2, row++, 1);
    // Each call appends its frame to the outer layout, so the order of the calls is the order from
    // top to bottom, not the number in the name. A frame starts hidden and takes no room until it
    // is shown.
    auto frame = [&](const char* name, const QString& title = {}) {
        auto* f = named(new QGroupBox(title, this), name);
        v->addWidget(f);
        f->hide();
        return f;
    };
    Frame3 = frame("Frame3");
    auto* f3 = new QHBoxLayout(Frame3);
    Combo3 = named(new QComboBox(Frame3), "Combo3");
    f3->addWidget(new QLabel(QStringLiteral("Vendor ="), Frame3));
    f3->addWidget(Combo3);
    Frame4 = frame("Frame4");
    auto* f4 = new QHBoxLayout(Frame4);
    Combo5 = named(new QComboBox(Frame4), "Combo5");
    f4->addWidget(new QLabel(QStringLiteral("Salesman ="), Frame4));
    f4->addWidget(Combo5);
    Label1_1 = named(new QLabel(QStringLiteral("Description  ="), this), "Label1_1");
    Text2 = named(new QLineEdit(QStringLiteral("*"), this), "Text2");
    Text2->setMaxLength(28);
    Label1_9 = named(new QLabel(QStringLiteral("* (All Items)"), this), "Label1_9");
    g->addWidget(Label1_1, row, 0);
    g->addWidget(Text2, row, 1);
    // The label, the box and the hint share one grid row, so only this last call moves the row on.
    g->addWidget(Label1_9, row++, 2);
    for (QWidget* w : std::initializer_list<QWidget*>{Label1_1, Text2, Label1_9})
        w->hide();
    Frame2 = frame("Frame2");
    auto* f2 = new QGridLayout(Frame2);
    Check6 = named(new QCheckBox(QStringLiteral("Include Inactive Items"), Frame2), "Check6");
    Check2 = named(new QCheckBox(QStringLiteral("Show Customer History"), Frame2), "Check2");
    Check3 = named(new QCheckBox(QStringLiteral("Only Display Items w/History"), Frame2), "Check3");
    Label2 = named(new QLabel(QStringLiteral("History Since:"), Frame2), "Label2");
    Combo4 = named(new QComboBox(Frame2), "Combo4");
    takeTypedText(*Combo4);
    f2->addWidget(Check6, 0, 0);
    f2->addWidget(Check2, 1, 0);
    f2->addWidget(Check3, 2, 0);
    f2->addWidget(Label2, 3, 0);
    f2->addWidget(Combo4, 3, 1);
    // These three matter only with customer history, so they stay hidden until Check2 is marked,
    // which starts unmarked.
    for (QWidget* w : std::initializer_list<QWidget*>{Check3, Label2, Combo4})
        w->hide();
    Frame5 = frame("Frame5", QStringLiteral("Sort By: "));
    auto* f5 = new QGridLayout(Frame5);
    Option3 = named(new QRadioButton(QStringLiteral("Sort #"), Frame5), "Option3");
    Option4 = named(new QRadioButton(QStringLiteral("Alphabetic"), Frame5), "Option4");
    Option5 = named(new QRadioButton(QStringLiteral("Vendor Item #"), Frame5), "Option5");
    Option3->setChecked(true);
    Label3 = named(new QLabel(QStringLiteral("Item Select:"), Frame5), "Label3");
    Combo6 = named(new QComboBox(Frame5), "Combo6");
    Combo6->addItems({QStringLiteral("Primary Items"), QStringLiteral("Alternate Items")});
    f5->addWidget(Option3, 0, 0);
    f5->addWidget(Option4, 0, 1);
    f5->addWidget(Option5, 0, 2);
    f5->addWidget(Label3, 1, 0);
    f5->addWidget(Combo6, 1, 1);
    Frame6 = frame("Frame6");
    auto* f6 = new QHBoxLayout(Frame6);
    Check4 = named(new QCheckBox(QStringLiteral("Include Group Vendor Items"), Frame6), "Check4");
    Check5 = named(new QCheckBox(QStringLiteral("Include Inactive Items"), Frame6), "Check5");
    f6->addWidget(Check4);
    f6->addWidget(Check5);
    Frame1 = frame("Frame1");
    auto* f1 = new QHBoxLayout(Frame1);
    Option1 = named(new QRadioButton(QStringLiteral("Detail"), Frame1), "Option1");
    Option2 = named(new QRadioButton(QStringLiteral("Summary"), Frame1), "Option2");
    Check1 = named(new QCheckBox(QStringLiteral("Non-Invoiced Orders Only"), Frame1), "Check1");
    Option1->setChecked(true);
    // Marked at the start; showFramesOf() takes the mark away again for OrderSummary.
    Check1->setChecked(true);
    f1->addWidget(Option1);
    f1->addWidget(Option2);
    f1->addWidget(Check1);
    Text1 = named(new QLineEdit(QStringLiteral("All"), this), "Text1");
    Text1->hide();
    Command1 = named(new QPushButton(QStringLiteral("&OK"), this), "Command1");
    Command1->setDefault(true);
    v->addWidget(Command1);

    // The lists are loaded in one call before the first box is filled. If that call throws, the
    // four boxes stay empty and codeOf() answers -1 for each of them.
    trapErrors(m_session.interaction(), [this] {
        const QuickSelectLists l = loadQuickSelectLists(m_session.mainDb());
        fillCodes(Combo1, l.categories);
        fillCodes(Combo2, l.classes);
        fillCodes(Combo3, l.vendors);
        fillCodes(Combo5, l.salesmen);
    });
    // The first entry is a date counted back from today: with quickSelectDays at 30 on 03/15/2024
    // it reads 02/14/2024. choice() passes on the text of the entry, so this format is part of
    // what quickSelection() receives.
    const int days = m_session.settings.quickSelectDays;
    Combo4->addItem(QDate::currentDate().addDays(-days).toString(QStringLiteral("MM/dd/yyyy")));
    Combo4->addItem(QStringLiteral("All History"));
    Combo4->setCurrentIndex(0);
    Combo6->setCurrentIndex(0);

    // Hiding the three controls does not reset them; they keep their values when Check2 is marked
    // again.
    connect(Check2, &QCheckBox::toggled, this, [this](bool on) {
        for (QWidget* w : std::initializer_list<QWidget*>{Check3, Label2, Combo4})
            w->setVisible(on);
    });
    connect(Command1, &QPushButton::clicked, this, &QuickSelect::ok);
}

// Apart from Frame1 this only reveals parts and hides nothing that an earlier call has shown, so
// the frames of two modes would add up on the same dialog.
void QuickSelect::showFramesOf(QuickSelectMode mode)
{
    const auto description = [this] {
        for (QWidget* w : std::initializer_list<QWidget*>{Text2, Label1_1, Label1_9})
            w->show();
    };
    switch (mode) {
    case QuickSelectMode::Orders:
        Frame2->show();
        Frame3->show();
        description();
        break;
    // This mode starts with Check1 unmarked, so nonInvoicedOnly is false here although the
    // constructor marks the box.
    case QuickSelectMode::OrderSummary:
        Frame4->show();
        Frame1->hide();
        Check1->setChecked(false);
        break;
    case QuickSelectMode::Authorized:
    case QuickSelectMode::MSA:
    case QuickSelectMode::QMU:
        Frame3->show();
        description();
        break;
    case QuickSelectMode::PO:
        Frame5->show();
        Frame6->show();
        break;
    case QuickSelectMode::QExpanded: Frame3->show(); break;
    // Only the sales category and price class lists remain, which sit outside the frames and are
    // visible in each mode.
    case QuickSelectMode::InvMaint: break;
    }
}

// fromWhere has to be set before the window is shown, because ok() derives the mode from it while
// exec() is still running. Closing the window without OK leaves m_result untouched, which is
// nullopt on a new dialog.
std::optional<QuickSelection> QuickSelect::run(const QString& mode)
{
    fromWhere = mode;
    showFramesOf(quickSelectMode(mode));
    m_session.interaction().exec(*this);
    return m_result;
}

// Takes the controls as they are, shown or hidden. In a mode without the description row, for
// example, the description is still the "*" the constructor put in, and the sort choice is still
// Option3's.
QuickSelectChoice QuickSelect::choice() const
{
    QuickSelectChoice c;
    c.category = codeOf(Combo1);
    c.priceClass = codeOf(Combo2);
    c.vendor = codeOf(Combo3);
    c.salesman = codeOf(Combo5);
    c.description = Text2->text();
    c.includeInactive = Check6->isChecked();
    c.customerHistory = Check2->isChecked();
    c.onlyWithHistory = Check3->isChecked();
    c.historySince = Combo4->currentText();
    // The number does not follow the order on the screen: Option3 gives 1, Option4 gives 2, and
    // Option5 gives 0 because neither test holds.
    c.sortBy = Option3->isChecked() ? 1 : Option4->isChecked() ? 2 : 0;
    // A box without a chosen entry has index -1, which is passed on as 0, the same as "Primary
    // Items".
    c.itemSelect = Combo6->currentIndex() < 0 ? 0 : Combo6->currentIndex();
    c.includeGroupVendors = Check4->isChecked();
    c.includeInactivePO = Check5->isChecked();
    c.summary = Option2->isChecked();
    c.nonInvoicedOnly = Check1->isChecked();
    return c;
}

// The window closes only after quickSelection() has returned. If it throws, accept() is not
// reached, so the dialog stays open with its entries and m_result keeps its former value.
void QuickSelect::ok()
{
    trapErrors(m_session.interaction(), [this] {
        m_result = quickSelection(quickSelectMode(fromWhere), choice(), m_session.mainDb());
        accept();
    });
}

} // namespace kx::reports
