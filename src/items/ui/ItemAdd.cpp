/*
 * Asks for the number of a new item and has the item created. On opening, and again on Refresh,
 * populateCombo() fills the drop-down with free numbers from a start number. ok() passes the box's
 * text to addNewItem() and turns the outcome into a message or into the result fields the opener
 * reads. A number that is too long or already taken leaves the window open for another try; the
 * other outcomes close it.
 */
#include "items/ui/ItemAdd.h"

#include "common/ui/dialog_support.h"
#include "items/ui/key_filter.h"
#include "platform/ui/trap_errors.h"
#include "platform/ui/typed_entry.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace kx::items
{

namespace
{
const QString title = QStringLiteral("Add New Item");
}

ItemAdd::ItemAdd(Session& session, QWidget* parent) : QDialog(parent), m_session(session)
{
    setObjectName(QStringLiteral("ItemAdd"));
    setWindowTitle(title);
    auto* outer = new QVBoxLayout(this);
    lblChoose =
        named(new QLabel(QStringLiteral("Choose an available Item number from the drop-down box (or enter an "
                                        "available number) and then click the OK button below."),
                         this),
              "lblChoose");
    lblChoose->setWordWrap(true);
    outer->addWidget(lblChoose);
    auto* grid = new QGridLayout;
    lblAvail =
        named(new QLabel(QStringLiteral("Show First 10 Available Numbers Greater Than:"), this), "lblAvail");
    txtNum = named(new QLineEdit(this), "txtNum");
    cmdRefresh = named(new QPushButton(QStringLiteral("&Refresh"), this), "cmdRefresh");
    cmdRefresh->setAutoDefault(false);
    lblNewItem = named(new QLabel(QStringLiteral("New Item Number:"), this), "lblNewItem");
    cboAddItem = named(new QComboBox(this), "cboAddItem");
    // This has to come before the lines below, since a combo box that is not editable has no line
    // edit and lineEdit() would return null.
    takeTypedText(*cboAddItem);
    // Typed keys are filtered; a pasted text that is not digits is refused by the box itself.
    cboAddItem->lineEdit()->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), cboAddItem));
    NumericKeys::install(cboAddItem->lineEdit());
    Label1 = named(new QLabel(QStringLiteral("MOD 10 Numbers Only"), this), "Label1");
    Label1->hide();
    grid->addWidget(lblAvail, 0, 0);
    grid->addWidget(txtNum, 0, 1);
    grid->addWidget(cmdRefresh, 0, 2);
    grid->addWidget(lblNewItem, 1, 0);
    grid->addWidget(cboAddItem, 1, 1);
    grid->addWidget(Label1, 1, 2);
    outer->addLayout(grid);
    cmdOK = named(new QPushButton(QStringLiteral("O&K"), this), "cmdOK");
    // Enter acts as OK. The other two buttons give up auto-default so that they do not take that
    // role over when they have the focus.
    cmdOK->setDefault(true);
    cmdCancel = named(new QPushButton(QStringLiteral("&Cancel"), this), "cmdCancel");
    cmdCancel->setAutoDefault(false);
    outer->addLayout(common::buttonRow({cmdOK, cmdCancel}));

    connect(cmdRefresh, &QPushButton::clicked, this, [this] {
        trapErrors(m_session.interaction(), [this] {
            // The text yields two values: what the box shows afterwards and the number the search
            // starts from.
            const RefreshStart start = refreshStart(txtNum->text());
            txtNum->setText(start.boxText);
            populateCombo(start.popStart);
        });
    });
    connect(cmdOK, &QPushButton::clicked, this, &ItemAdd::ok);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

    // The same setting is passed to freeItemNumbers(), so the label appears exactly when the
    // offered numbers are restricted.
    if (m_session.settings.mod10Only) Label1->show();
    // If either read fails, the drop-down stays empty and the selection step below is skipped, but
    // the user can still type a number.
    trapErrors(m_session.interaction(), [this] {
        const std::int32_t start = itemAddStartNumber(m_session.mainDb());
        txtNum->setText(QString::number(start));
        populateCombo(start);
    });
    // The window opens offering the first free number, selected so that typing replaces it.
    if (cboAddItem->count() > 0) {
        // populateCombo() leaves no entry chosen, so the first one is picked here. Refresh does
        // not do this and keeps the user's text.
        cboAddItem->setCurrentIndex(0);
        cboAddItem->lineEdit()->selectAll();
    }
    cboAddItem->setFocus();
}

// addFlag stays false on this way out. itemToShow can still hold a value, because an earlier OK on
// a taken number stores the existing item there.
void ItemAdd::reject()
{
    // Cancelled, by "&Cancel", Escape or the close box.
    m_session.settings.selectionAccepted = true;
    QDialog::reject();
}

void ItemAdd::populateCombo(std::int32_t popStart)
{
    // Saved first because clearing and refilling the list can replace the text in the box.
    const QString typed = cboAddItem->currentText();
    cboAddItem->clear();
    for (const std::int32_t n : freeItemNumbers(m_session.mainDb(), popStart, m_session.settings.mod10Only))
        cboAddItem->addItem(QString::number(n));
    // The box keeps what it held; no entry is chosen for the user.
    cboAddItem->setCurrentIndex(-1);
    // Has to be the last step: choosing index -1 empties the box, so text set earlier would be
    // lost.
    cboAddItem->setEditText(typed);
}

void ItemAdd::duplicate()
{
    m_session.interaction().message(
        QStringLiteral("This number has already been assigned.\r\nPlease use a different number.."),
        QStringLiteral("Duplicate Item Number"), Buttons::Ok, Icon::Exclamation);
}

void ItemAdd::ok()
{
    const QString entry = cboAddItem->currentText();
    ItemAddOutcome outcome;
    // The second handler replaces the usual error report with a box that shows just the error
    // number.
    const bool done = trapErrors(
        m_session.interaction(),
        [&] { outcome = addNewItem(m_session.mainDb(), m_session.settings, entry, QDate::currentDate()); },
        [this](const Error& e) {
            m_session.interaction().message(QStringLiteral("Undefined error: %1").arg(e.number()), title,
                                            Buttons::Ok, Icon::None);
        });
    // After a failure the outcome was never filled in, so it must not be read; the window stays
    // open.
    if (!done) return;
    switch (outcome.kind) {
    case ItemAddOutcome::TooLong:
        m_session.interaction().message(QStringLiteral("An item number must be 6 digits or less."),
                                        QStringLiteral("Item Number Exceeds Max Length"), Buttons::Ok,
                                        Icon::None);
        return;
    case ItemAddOutcome::Duplicate:
        // Stored although the window stays open, so the opener can go to the existing item even if
        // the user now cancels.
        itemToShow = outcome.itemNumber;
        duplicate();
        return;
    case ItemAddOutcome::Empty:
        // OK on an empty box closes the window as a success but leaves itemToShow as it was, so
        // the opener cannot take addFlag alone as proof of a new item.
        addFlag = true;
        break;
    case ItemAddOutcome::Created:
        addFlag = true;
        itemToShow = outcome.itemNumber;
        break;
    }
    // Only the Empty and Created outcomes get here, as the other two return above.
    accept();
}

} // namespace kx::items
