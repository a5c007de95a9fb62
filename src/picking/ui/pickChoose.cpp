#include "picking/ui/pickChoose.h"

#include "platform/format.h"
#include "platform/interaction.h"
#include "platform/ui/named.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kx::picking
{

namespace
{

QString todayText()
{
    return value::formatDate(QDate::currentDate(), QStringLiteral("mm/dd/yyyy"));
}

void setUp(QCheckBox* box, const PickCheck& check)
{
    box->setText(check.caption);
    box->setVisible(check.visible);
    box->setChecked(check.ticked);
}

} // namespace

pickChoose::pickChoose(Interaction& ui, db::Database& db, const PickChooseInput& input, QWidget* parent)
    : QDialog(parent), m_ui(ui), m_db(db), m_input(input)
{
    setObjectName(QStringLiteral("pickChoose"));
    setWindowTitle(input.title);
    auto* layout = new QVBoxLayout(this);
    Label1 = named(new QLabel(input.prompt, this), "Label1");
    Option1 = named(new QRadioButton(QStringLiteral("All Routes"), this), "Option1");
    Option2 = named(new QRadioButton(QStringLiteral("Select Route"), this), "Option2");
    Combo1 = named(new QComboBox(this), "Combo1");
    Combo1->addItems(pickChooseList(input));
    Check1 = named(new QCheckBox(this), "Check1");
    Check2 = named(new QCheckBox(this), "Check2");
    Check3 = named(new QCheckBox(this), "Check3");
    Frame2 = named(new QGroupBox(this), "Frame2");
    auto* cutoff = new QHBoxLayout(Frame2);
    cutoff->addWidget(named(new QLabel(QStringLiteral("Cutoff Date:"), Frame2), "Label2"));
    Text1 = named(new QLineEdit(todayText(), Frame2), "Text1");
    cutoff->addWidget(Text1);
    cmdOK = named(new QPushButton(QStringLiteral("O&K"), this), "cmdOK");
    cmdCancel = named(new QPushButton(QStringLiteral("&Cancel"), this), "cmdCancel");
    cmdOK->setDefault(true);
    for (QWidget* w :
         std::initializer_list<QWidget*>{Label1, Option1, Option2, Combo1, Check1, Check2, Check3, Frame2})
        layout->addWidget(w);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    layout->addLayout(buttons);

    setUp(Check1, input.check1);
    setUp(Check2, input.check2);
    setUp(Check3, input.check3);
    Frame2->setVisible(input.cutoffShown);
    Option1->setEnabled(input.allRoutesEnabled);
    Option2->setChecked(true);
    Combo1->setCurrentIndex(0);
    connect(Option1, &QRadioButton::toggled, this, [this](bool on) {
        if (!on) return;
        Combo1->setEnabled(false);
        Combo1->setCurrentIndex(-1);
    });
    connect(Option2, &QRadioButton::toggled, this, [this](bool on) {
        if (!on) return;
        Combo1->setEnabled(true);
        Combo1->setCurrentIndex(0);
    });
    if (input.allRoutes && input.allRoutesEnabled) Option1->setChecked(true);
    connect(cmdOK, &QPushButton::clicked, this, &pickChoose::ok);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void pickChoose::ok()
{
    PickChoice choice;
    choice.allRoutes = Option1->isChecked();
    choice.position = Combo1->currentIndex();
    choice.check1 = Check1->isChecked();
    choice.check2 = Check2->isChecked();
    choice.check3 = Check3->isChecked();
    choice.cutoff = Text1->text();
    auto answer = choosePick(m_db, m_input, choice);
    if (const auto* refusal = std::get_if<PickRefusal>(&answer)) {
        m_ui.message(refusal->text, refusal->title, Buttons::Ok);
        if (refusal->resetCutoff) {
            Text1->setText(todayText());
            Text1->setFocus();
        }
        return;
    }
    m_result = std::get<PickSelection>(std::move(answer));
    accept();
}

std::optional<PickSelection> pickChoose::ask(Interaction& ui, db::Database& db, const PickChooseInput& input,
                                             QWidget* parent)
{
    pickChoose dialog(ui, db, input, parent);
    ui.exec(dialog);
    return dialog.result();
}

} // namespace kx::picking
