/*
 * Supplies the pieces that several dialogs are built from: a button row, printing with its error
 * box, the layout of the free-number window and the guard on telephone boxes. These are free
 * functions that keep no state here; what must outlive a call lives in the dialog's Qt objects or
 * in the lambdas connected to them. The free-number layout takes its foot from the button row and
 * connects Cancel alone, so the caller gets the controls back to wire the rest.
 */
#include "common/ui/dialog_support.h"

#include "common/text.h"
#include "platform/interaction.h"
#include "platform/print/print.h"
#include "platform/ui/typed_entry.h"
#include "reportengine/report.h"
#include "session/session.h"

#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>
#include <memory>

namespace kx::common
{

QHBoxLayout* buttonRow(std::initializer_list<QWidget*> buttons)
{
    // Made without a parent, so the caller has to add the row to a layout, which then owns it.
    auto* row = new QHBoxLayout;
    row->addStretch();
    for (QWidget* b : buttons)
        row->addWidget(b);
    return row;
}

bool printOrTell(Session& session, const PageSource& pages, const QString& deviceName)
{
    try {
        print::printPages(session.printers(), pages, deviceName, 1, session.settings.dataFolder);
        return true;
    } catch (const Error& e) {
        // Only an Error ends in the box; an exception of another type goes on to the caller.
        report::showPrintError(session.interaction(), e.number());
        return false;
    }
}

FreeNumberControls layOutFreeNumberDialog(QDialog& dialog, const QString& kind)
{
    FreeNumberControls c;
    QString title = kind;
    // Written in place, so `kind` must hold at least one character. "vendor" gives "New Vendor
    // Number:", while the hint below keeps the small letter.
    title[0] = title[0].toUpper();
    c.Label1 = named(new QLabel(QStringLiteral("New %1 Number:").arg(title), &dialog), "Label1");
    c.Combo1 = named(new QComboBox(&dialog), "Combo1");
    takeTypedText(*c.Combo1);
    c.Label2 =
        named(new QLabel(QStringLiteral("Choose an available %1 number from the drop-down box (or enter an "
                                        "available number) then click OK.")
                             .arg(kind),
                         &dialog),
              "Label2");
    c.Label2->setWordWrap(true);
    c.Label3 =
        named(new QLabel(QStringLiteral("Show First 10 Available Numbers Greater Than:"), &dialog), "Label3");
    c.Text1 = named(new QLineEdit(&dialog), "Text1");
    c.Command3 = named(new QPushButton(QStringLiteral("&Refresh"), &dialog), "Command3");
    c.Command1 = named(new QPushButton(QStringLiteral("&OK"), &dialog), "Command1");
    c.Command2 = named(new QPushButton(QStringLiteral("&Cancel"), &dialog), "Command2");
    // Enter in either box is OK; Refresh is pressed only by its own key or a click.
    c.Command1->setDefault(true);
    // Push buttons in a dialog are auto-default and take over Enter when they have the focus; with
    // that off, Enter stays with OK.
    c.Command2->setAutoDefault(false);
    c.Command3->setAutoDefault(false);
    auto* outer = new QVBoxLayout(&dialog);
    auto* grid = new QGridLayout;
    grid->addWidget(c.Label1, 0, 0);
    grid->addWidget(c.Combo1, 0, 1);
    grid->addWidget(c.Label2, 1, 0, 1, 3);
    grid->addWidget(c.Label3, 2, 0);
    grid->addWidget(c.Text1, 2, 1);
    grid->addWidget(c.Command3, 2, 2);
    outer->addLayout(grid);
    outer->addLayout(buttonRow({c.Command1, c.Command2}));
    QObject::connect(c.Command2, &QPushButton::clicked, &dialog, &QDialog::reject);
    return c;
}

void takePhoneNumbers(QLineEdit* box, int size, bool digitsOnly, Interaction& ui, const QString& name)
{
    // Room for the blanks, brackets and dashes a number is typed with; they go once it would not fit.
    box->setMaxLength(size + 12);
    // Shared by both handlers, which outlive this call: the newest text that fittedPhone leaves
    // unchanged.
    auto last = std::make_shared<QString>(box->text());
    // textChanged also fires for setText, so a number loaded by the dialog is remembered as well
    // as a typed one.
    QObject::connect(box, &QLineEdit::textChanged, box, [last, size, digitsOnly](const QString& text) {
        if (fittedPhone(text, size, digitsOnly) == text) *last = text;
    });
    // textEdited fires for the user's edits only, so the setText calls inside do not start this
    // handler again. `ui` is held by reference and must outlive the box.
    QObject::connect(
        box, &QLineEdit::textEdited, box, [box, size, digitsOnly, &ui, name, last](const QString& text) {
            if (const auto fitted = fittedPhone(text, size, digitsOnly)) {
                // setText moves the cursor to the end, so text that already fits is left alone.
                if (*fitted != text) box->setText(*fitted);
                return;
            }
            const QString before = *last;
            box->setText(before);
            ui.message(name + QStringLiteral(": enter at most %1 digits, such as 5185550142.").arg(size),
                       QStringLiteral("Invalid Entry"), Buttons::Ok);
        });
}

} // namespace kx::common
