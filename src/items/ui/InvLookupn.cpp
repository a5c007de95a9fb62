/*
 * Asks for a number and the kind of number it is, and answers with the item that numericLookup
 * finds. The radio buttons are the only record of the kind: lookupBy() reads them, setLookupBy()
 * sets them and optionChanged() keeps the two labels in line. okClicked() closes the dialog only
 * when the search reports neither a refusal nor a miss, and run() then reads m_found.
 */
#include "items/ui/InvLookupn.h"

#include "platform/ui/named.h"
#include "platform/ui/trap_errors.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace kx::items
{

std::optional<std::int32_t> InvLookupn::run(Session& session, QWidget* parent)
{
    InvLookupn dialog(session, parent);
    if (session.interaction().exec(dialog) != QDialog::Accepted) return std::nullopt;
    return dialog.found();
}

InvLookupn::InvLookupn(Session& session, QWidget* parent) : QDialog(parent), m_session(session)
{
    setObjectName(QStringLiteral("InvLookupn"));
    setWindowTitle(QStringLiteral("Inventory Lookup"));
    auto* layout = new QVBoxLayout(this);
    Frame1 = named(new QGroupBox(QStringLiteral("Lookup Inventory Item by"), this), "Frame1");
    auto* options = new QVBoxLayout(Frame1);
    Option1 = named(new QRadioButton(QStringLiteral("Item Number"), Frame1), "Option1");
    Option2 = named(new QRadioButton(QStringLiteral("UPC Number"), Frame1), "Option2");
    Option3 = named(new QRadioButton(QStringLiteral("ALT Number"), Frame1), "Option3");
    Option4 = named(new QRadioButton(QStringLiteral("Vendor Item Number"), Frame1), "Option4");
    for (QRadioButton* o : {Option1, Option2, Option3, Option4}) {
        options->addWidget(o);
        // One change of choice fires toggled twice, for the button going off and the one coming
        // on; the test lets only the second through.
        connect(o, &QRadioButton::toggled, this, [this](bool on) {
            if (on) optionChanged();
        });
    }
    // With ALT numbers switched off the user cannot reach this choice.
    Option3->setVisible(session.settings.altItemNumbers);
    Label1 = named(new QLabel(this), "Label1");
    Label2 = named(new QLabel(this), "Label2");
    txtInput = named(new QLineEdit(this), "txtInput");
    cmdOK = named(new QPushButton(QStringLiteral("O&K"), this), "cmdOK");
    cmdCancel = named(new QPushButton(QStringLiteral("&Cancel"), this), "cmdCancel");
    cmdOK->setDefault(true);
    layout->addWidget(Frame1);
    layout->addWidget(Label1);
    layout->addWidget(Label2);
    layout->addWidget(txtInput);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    layout->addLayout(buttons);
    connect(cmdOK, &QPushButton::clicked, this, &InvLookupn::okClicked);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    // A QShortcut works for the whole window by default, so Ctrl+M presses OK wherever in the
    // dialog the focus is, though its parent is the text box.
    auto* ctrlM = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_M), txtInput);
    connect(ctrlM, &QShortcut::activated, cmdOK, &QPushButton::click);
    // Checked only now because toggled runs optionChanged(), which writes to both labels and
    // focuses txtInput; all three must exist by then.
    Option1->setChecked(true);
    // The settings choose the starting kind only when ALT numbers are in use; otherwise it stays
    // on the item number.
    if (session.settings.altItemNumbers) setLookupBy(initialLookupBy(session.settings));
}

LookupBy InvLookupn::lookupBy() const
{
    if (Option2->isChecked()) return LookupBy::Upc;
    if (Option3->isChecked()) return LookupBy::Alt;
    if (Option4->isChecked()) return LookupBy::VendorItem;
    // Option1 is not tested: with none of the other three checked, the item number is what
    // remains.
    return LookupBy::ItemNumber;
}

void InvLookupn::setLookupBy(LookupBy by)
{
    QRadioButton* o = by == LookupBy::Upc          ? Option2
                      : by == LookupBy::Alt        ? Option3
                      : by == LookupBy::VendorItem ? Option4
                                                   : Option1;
    o->setChecked(true);
    // setChecked on a button that is already checked sends no toggled signal, so the labels are
    // refreshed here in any case.
    optionChanged();
}

void InvLookupn::optionChanged()
{
    struct Labels {
        const char* first;
        const char* second;
    };
    const Labels l = lookupBy() == LookupBy::Upc          ? Labels{"Please Enter a", "UPC Number"}
                     : lookupBy() == LookupBy::Alt        ? Labels{"Please Enter", "ALT Number"}
                     : lookupBy() == LookupBy::VendorItem ? Labels{"Please Enter", "Vendor Item #"}
                                                          : Labels{"Please Enter an", "Item Number"};
    Label1->setText(QString::fromLatin1(l.first));
    Label2->setText(QString::fromLatin1(l.second));
    txtInput->setFocus();
}

void InvLookupn::okClicked()
{
    Interaction& ui = m_session.interaction();
    // An error thrown by the search is reported by trapErrors before accept() is reached, so the
    // dialog stays open with the entry in it.
    trapErrors(ui, [&] {
        const NumericLookupResult r =
            numericLookup(m_session.mainDb(), m_session.settings, lookupBy(), txtInput->text());
        if (r.refusal) {
            ui.message(r.refusal->text, r.refusal->title);
            return;
        }
        // Information does not end the search: it is told first, and then either the miss is
        // reported or the item is taken.
        if (r.information) ui.message(r.information->text, r.information->title);
        if (r.notFound) {
            ui.message(r.notFound->text, r.notFound->title);
            return;
        }
        // Stored before accept(), since run() reads it as soon as exec returns.
        m_found = r.item;
        accept();
    });
}

} // namespace kx::items
