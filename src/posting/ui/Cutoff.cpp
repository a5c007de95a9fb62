/*
 * Asks which invoice register to print and turns the answers into a RegisterSelection. The
 * constructor builds the widgets and presets them from the session's settings; OK copies their
 * state into a RegisterForm, which chooseRegister combines with the opener's selection. The window
 * closes as accepted only when that gives a result, so an unusable date keeps it open with the
 * entries intact. choose() wraps the whole exchange and is what the registered window entry calls
 * too.
 */
#include "posting/ui/Cutoff.h"

#include "common/ui/dialog_support.h"
#include "platform/format.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kx::posting
{

Cutoff::Cutoff(Session& session, const RegisterSelection& opener, QWidget* parent)
    : QDialog(parent), m_session(session), m_opener(opener)
{
    setObjectName(QStringLiteral("Cutoff"));
    setWindowTitle(QStringLiteral("Invoice Register"));
    auto* outer = new QVBoxLayout(this);
    auto* bar = new QMenuBar(this);
    QMenu* options = bar->addMenu(QStringLiteral("Options"));
    mnuUpdated = named(options->addAction(QStringLiteral("Run for Updated Invoices")), "mnuUpdated");
    mnuUpdated->setCheckable(true);
    outer->setMenuBar(bar);

    Label1 = named(new QLabel(QStringLiteral("Invoice Date:"), this), "Label1");
    Text3 = named(new QLineEdit(value::formatDate(QDate::currentDate(), QStringLiteral("mm/dd/yyyy")), this),
                  "Text3");
    auto* dateRow = new QHBoxLayout;
    dateRow->addWidget(Label1);
    dateRow->addWidget(Text3);
    outer->addLayout(dateRow);
    Option1 = named(new QRadioButton(QStringLiteral("Register by Salesman"), this), "Option1");
    Option2 = named(new QRadioButton(QStringLiteral("Register by Invoice Number"), this), "Option2");
    Option4 = named(new QRadioButton(QStringLiteral("Register by Order Number"), this), "Option4");
    Option3 = named(new QRadioButton(QStringLiteral("Custom Invoice Register"), this), "Option3");
    // The radio buttons share this dialog as parent, so Qt keeps them exclusive: checking Option1
    // or Option3 further down clears this default without any extra code.
    Option2->setChecked(true);
    Option3->hide();
    Check3 = named(new QCheckBox(QStringLiteral("All Dates to Cutoff"), this), "Check3");
    Check3->setChecked(true);
    for (QWidget* w : std::initializer_list<QWidget*>{Option1, Option2, Option4, Option3, Check3})
        outer->addWidget(w);
    Label2 = named(new QLabel(this), "Label2");
    Label2->hide();
    Label4 =
        named(new QLabel(QStringLiteral("Run from 'Updated Invoices' using cutoff date"), this), "Label4");
    Label4->hide();
    outer->addWidget(Label2);
    outer->addWidget(Label4);

    Frame2 = named(new QGroupBox(QStringLiteral("POS Register Detail"), this), "Frame2");
    auto* grid = new QGridLayout(Frame2);
    Combo1 = named(new QComboBox(Frame2), "Combo1");
    Label5 = named(new QLabel(QStringLiteral("Lane Number: "), Frame2), "Label5");
    Combo2 = named(new QComboBox(Frame2), "Combo2");
    Label3 = named(new QLabel(QStringLiteral("User Number: "), Frame2), "Label3");
    Combo3 = named(new QComboBox(Frame2), "Combo3");
    Check2 = named(new QCheckBox(QStringLiteral("All Dates to Cutoff"), Frame2), "Check2");
    grid->addWidget(Combo1, 0, 0, 1, 2);
    grid->addWidget(Label5, 1, 0);
    grid->addWidget(Combo2, 1, 1);
    grid->addWidget(Label3, 2, 0);
    grid->addWidget(Combo3, 2, 1);
    grid->addWidget(Check2, 3, 0, 1, 2);
    // Stays hidden, with its three combo boxes empty, unless alternate registers are configured
    // below. okClicked reads these widgets in either case.
    Frame2->hide();
    outer->addWidget(Frame2);

    Command1 = named(new QPushButton(QStringLiteral("O&K"), this), "Command1");
    Command2 = named(new QPushButton(QStringLiteral("&Cancel"), this), "Command2");
    outer->addLayout(common::buttonRow({Command1, Command2}));

    const Settings& s = session.settings;
    // "All" is put in ahead of the lanes and the users, so index 0 means no restriction and the
    // first real lane or user has index 1. With lanes 3 and 5, picking 5 gives laneIndex 2 and
    // lane "5".
    if (s.alternateRegisters != 0) {
        Combo1->addItems(alternateRegisterNames());
        Combo1->setCurrentIndex(0);
        Frame2->show();
        Combo2->addItem(QStringLiteral("All"));
        Combo2->addItems(registerLanes(session.mainDb(), session.interaction()));
        Combo2->setCurrentIndex(0);
        Combo3->addItem(QStringLiteral("All"));
        Combo3->addItems(registerUsers(session.mainDb(), session.interaction()));
        Combo3->setCurrentIndex(0);
    }
    // The configured report presets the choice: SALESMAN.RPT in upper or lower case selects the
    // salesman register, any other name brings up the custom option with that name beside it, and
    // an empty setting leaves the invoice number register selected.
    if (s.invoiceRegisterReport.toUpper() == QLatin1String("SALESMAN.RPT")) {
        Option1->setChecked(true);
    } else if (!s.invoiceRegisterReport.isEmpty()) {
        Option3->show();
        Option3->setChecked(true);
        Label2->setText(QStringLiteral("Custom Register: ") + s.invoiceRegisterReport);
        Label2->show();
    }

    // Label4 follows the menu tick, so the user sees that the cutoff date will be applied to
    // updated invoices.
    connect(mnuUpdated, &QAction::toggled, Label4, &QWidget::setVisible);
    connect(Command1, &QPushButton::clicked, this, [this] { okClicked(); });
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
}

// Gathers the form afresh on each click, so a corrected date is picked up on the next try.
// m_result is overwritten each time and is empty after a refused date.
void Cutoff::okClicked()
{
    RegisterForm form;
    form.dateText = Text3->text();
    form.bySalesman = Option1->isChecked();
    form.custom = Option3->isChecked();
    form.byOrderNumber = Option4->isChecked();
    form.allDatesToCutoff = Check3->isChecked();
    form.fromUpdated = mnuUpdated->isChecked();
    // An empty combo box reports index -1. It is turned into 0 here for the register, while
    // laneIndex and userIndex pass the -1 on, with empty texts, when no alternate registers are
    // configured.
    form.alternate = Combo1->count() > 0 ? Combo1->currentIndex() : 0;
    form.alternateAllDates = Check2->isChecked();
    form.lane = Combo2->currentText();
    form.laneIndex = Combo2->currentIndex();
    form.user = Combo3->currentText();
    form.userIndex = Combo3->currentIndex();
    m_result = chooseRegister(m_opener, form);
    if (!m_result) {
        m_session.interaction().message(QStringLiteral("Please enter a valid date."),
                                        QStringLiteral("Invalid Date"));
        return;
    }
    accept();
}

// Cancel is recognised by the dialog code, before result() is looked at. The window lives on the
// stack, so the selection is returned as a copy.
std::optional<RegisterSelection> Cutoff::choose(Session& session, const RegisterSelection& opener,
                                                QWidget* parent)
{
    Cutoff window(session, opener, parent);
    if (session.interaction().exec(window) != QDialog::Accepted) return std::nullopt;
    return window.result();
}

void registerCutoff(common::WindowRegistry& registry)
{
    // The register printing asks for the choice itself; opened by name, the window only shows it.
    registry.add(QStringLiteral("Cutoff"), [](QWidget* parent, Session& session) {
        // Starts from an empty selection and drops the answer, so opening the window by name
        // prints nothing.
        Cutoff::choose(session, RegisterSelection{}, parent);
        return common::AfterWindow::Nothing;
    });
}

} // namespace kx::posting
