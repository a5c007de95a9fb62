/*
 * Runs three promotion dialogs: the list of promotion definitions, the entry of a special's terms,
 * and the special of one item. The two grid screens share one pattern: reload() reads the rows
 * into a PromoGrid, a typed cell comes back through cellEdited(), and the grid stores it at once
 * or restores the old text. promoSetup writes nothing to the database; it returns checked terms,
 * which InvPromo passes on to addMarkdown. Database calls run inside trapErrors, and the grids are
 * read again after additions and deletions so that they follow the stored rows.
 */
#include "pricing/ui/promotion_windows.h"

#include "common/ui/dialog_support.h"
#include "items/ui/promo_lookup.h"
#include "platform/ui/escape_key.h"
#include "platform/convert.h"
#include "platform/format.h"
#include "platform/ui/trap_errors.h"
#include "pricing/ui/promo_grid.h"
#include "session/session.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTextEdit>
#include <QVBoxLayout>

namespace kx::pricing
{

using common::named;

// ---- PromoDef

PromoDef::PromoDef(Session& session, QWidget* parent) : QDialog(parent), m_session(session)
{
    setObjectName(QStringLiteral("PromoDef"));
    setWindowTitle(QStringLiteral("Item Promotion / Trade Show Definitions"));
    DBGrid1 = named(new QTableWidget, "DBGrid1");
    m_grid = new PromoGrid(DBGrid1, promotionDefinitionColumns());
    // The callback is set before the first reload(); filling does not trigger it, because
    // PromoGrid ignores changes it makes itself.
    m_grid->edited = [this](int row, int column, const QString& typed) { cellEdited(row, column, typed); };
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    // The rows are read again after a deletion attempt, whether it succeeded or not.
    m_grid->deleteOnKey(session, QStringLiteral("Promotion_Definitions"), QStringLiteral("Promo_Number"),
                        [this] { reload(); });
    Text3 = promoBox("Text3", 6);
    Text4 = promoBox("Text4", 30);
    Command3 = named(new QPushButton(QStringLiteral("Add")), "Command3");
    Command1 = named(new QPushButton(QStringLiteral("&Exit")), "Command1");
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Promo Number:"), Text3);
    form->addRow(QStringLiteral("Description:"), Text4);
    auto* top = new QVBoxLayout(this);
    top->addWidget(DBGrid1);
    top->addLayout(form);
    top->addLayout(common::buttonRow({Command3, Command1}));
    connect(Command3, &QPushButton::clicked, this, &PromoDef::add);
    connect(Command1, &QPushButton::clicked, this,
            [this] { exitAskingWhileUnsaved(*this, m_session.interaction()); });
    // What the add line holds is stored only by its button: Escape asks before it drops it.
    askEscapeWhileUnsaved(*this, m_session.interaction(), {Text3, Text4});
    resize(520, 420);
    reload();
}

// Rows are sorted by description and then by number, so equal descriptions keep a fixed order.
// When the read fails, `rows` stays empty and the grid is cleared.
void PromoDef::reload()
{
    std::vector<db::Row> rows;
    trapErrors(m_session.interaction(), [&] {
        rows = promoGridRows(m_session.mainDb(), QStringLiteral("Promotion_Definitions"),
                             QStringLiteral("Promo_Number"), promotionDefinitionColumns(), {}, {},
                             QStringLiteral("Promo_Description, Promo_Number"));
    });
    m_grid->fill(rows);
}

void PromoDef::add()
{
    // The entry is checked before the database is touched; a refusal keeps both boxes as typed and
    // moves the focus to the one named by the problem.
    if (const auto problem = checkNewPromotion(Text3->text(), Text4->text())) {
        tellEntryProblem(m_session, this, *problem);
        return;
    }
    const bool added = trapErrors(
        m_session.interaction(),
        [&] { addPromotionDefinition(m_session.mainDb(), Text3->text(), Text4->text()); },
        [&](const Error& e) {
            // A number already in use gets its own message in place of the general error box,
            // which still shows the other errors.
            if (e.number() == err::DuplicateKey)
                m_session.interaction().message(QStringLiteral("Promotion Number Must Be Unique"),
                                                QStringLiteral("Duplicate Promotion Number"), Buttons::Ok);
            else
                showErrorBox(m_session.interaction(), e);
        });
    if (!added) return;
    // The boxes are emptied only after a successful insert, so a refused number can be corrected
    // without typing the description again.
    Text3->clear();
    Text4->clear();
    reload();
}

// Stores one typed cell of a definition. A new number also changes the key by which the row is
// found, so that case needs a further step after the write.
void PromoDef::cellEdited(int row, int column, const QString& typed)
{
    const PromoColumn& c = m_grid->column(column);
    QString text = typed;
    if (c.field == QLatin1String("Promo_Description")) {
        const DescriptionCell cell = promotionDescriptionCell(typed);
        // A problem with the description is told but does not stop the edit: the text returned by
        // promotionDescriptionCell is what gets stored.
        if (cell.problem)
            m_session.interaction().message(cell.problem->text, cell.problem->title, Buttons::Ok);
        text = cell.text;
    }
    // The key lives in the item's data and not in its text, so it is still the old number even
    // when the number itself was just typed over. That is how the write finds the row.
    const QVariant key = m_grid->key(row);
    const bool stored = m_grid->store(m_session.interaction(), row, column, text, [&] {
        storePromoCell(m_session.mainDb(), QStringLiteral("Promotion_Definitions"),
                       QStringLiteral("Promo_Number"), key, c, text);
    });
    // If 12 is changed to 15, the write looks for 12 and the key then becomes 15. Without this,
    // the next edit of the same row would still look for 12. A failed write leaves the key alone,
    // as the stored row has not changed.
    if (stored && c.field == QLatin1String("Promo_Number")) m_grid->setKey(row, promoCellValue(c.kind, text));
}

// ---- promoSetup

std::optional<PromoSetup> promoSetup::ask(Session& session, const Input& input, QWidget* parent)
{
    // The dialog lives on the stack for the length of the call. The result() read here is the
    // class's own optional, which hides QDialog's integer result code, so the outcome depends on
    // whether ok() filled m_result and not on how the window was closed.
    promoSetup dialog(session, input, parent);
    session.interaction().exec(dialog);
    return dialog.result();
}

promoSetup::promoSetup(Session& session, const Input& input, QWidget* parent)
    : QDialog(parent), m_session(session), m_input(input)
{
    setObjectName(QStringLiteral("promoSetup"));
    setWindowTitle(QStringLiteral("Promotion Setup"));
    // Both dates start as today, so terms confirmed without touching them begin and end on the
    // same day.
    const QString today = value::formatDate(QDate::currentDate(), QStringLiteral("mm/dd/yyyy"));
    Text2 = promoBox("Text2", 10);
    Text2->setText(today);
    Text3 = promoBox("Text3", 10);
    Text3->setText(today);
    Text1 = promoBox("Text1", 8);
    Check1 = named(new QCheckBox(QStringLiteral("Subtract price from list")), "Check1");
    Check1->setChecked(input.subtract);
    Text4 = promoBox("Text4", 8);
    Check4 = named(new QCheckBox(QStringLiteral("Unlimited Quantities")), "Check4");
    Check4->setChecked(true);
    Text5 = promoBox("Text5", kSpecialMessageLength);
    Combo5 = named(new QComboBox, "Combo5");
    Label6 = named(new QLabel(QStringLiteral("Promo Number:")), "Label6");
    // The list and its label must exist before this call, which fills the one and shows or hides
    // both.
    fillTrackingPromotions(session, Combo5, Label6);
    Command1 = named(new QPushButton(QStringLiteral("&OK")), "Command1");
    Command2 = named(new QPushButton(QStringLiteral("&Cancel")), "Command2");
    Command1->setDefault(true);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Starting Date:"), Text2);
    form->addRow(QStringLiteral("Ending Date:"), Text3);
    form->addRow(QStringLiteral("Special Price:"), Text1);
    form->addRow(QString(), Check1);
    form->addRow(QStringLiteral("Quantity Limit:"), Text4);
    form->addRow(QString(), Check4);
    form->addRow(QStringLiteral("Message:"), Text5);
    form->addRow(Label6, Combo5);
    auto* top = new QVBoxLayout(this);
    top->addLayout(form);
    top->addLayout(common::buttonRow({Command1, Command2}));
    // The activated signal comes from the operator's choice and not from setCurrentIndex in code,
    // so opening the dialog does not fill in the message.
    connect(Combo5, &QComboBox::activated, this, &promoSetup::promotionChosen);
    connect(Command1, &QPushButton::clicked, this, &promoSetup::ok);
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
}

void promoSetup::promotionChosen(int index)
{
    // The promotion's text is offered as the message only when the box is blank, so a message
    // already typed is kept. Index 0 is the placeholder and gives no text.
    if (index > 0 && Text5->text().trimmed().isEmpty())
        Text5->setText(Combo5->itemText(index).left(kSpecialMessageLength));
}

// Collects the boxes, has them checked and asks for confirmation. A refused entry leaves the
// dialog open for correction, while answering No to the question closes it without a result.
void promoSetup::ok()
{
    PromoSetupEntry entry;
    entry.startDate = Text2->text();
    entry.endDate = Text3->text();
    entry.price = Text1->text();
    entry.subtract = Check1->isChecked();
    entry.quantity = Text4->text();
    entry.unlimited = Check4->isChecked();
    entry.message = Text5->text();
    // Index 0, or -1 for no selection, becomes promotion number 0.
    entry.promotion = Combo5->currentIndex() > 0 ? Combo5->currentData().toInt() : 0;
    const auto checked = checkPromoSetup(entry, QDate::currentDate());
    // The check returns either a problem or the finished terms; past this branch the variant holds
    // a PromoSetup, which makes the std::get below valid.
    if (const auto* problem = std::get_if<EntryProblem>(&checked)) {
        tellEntryProblem(m_session, this, *problem);
        return;
    }
    Interaction& ui = m_session.interaction();
    const QString title = QStringLiteral("Create Promotion");
    if (ui.message(QStringLiteral("Are you sure ?"), title, Buttons::YesNo) == Answer::Yes) {
        // The result is set on this path alone and before accept() ends the dialog, so the caller
        // gets an empty optional after No, Cancel or closing the window.
        m_result = std::get<PromoSetup>(checked);
        accept();
        return;
    }
    ui.message(QStringLiteral("Operation cancelled by operator"), title, Buttons::Ok);
    reject();
}

// ---- InvPromo

InvPromo::InvPromo(Session& session, Input input, QWidget* parent)
    : QDialog(parent), m_session(session), m_input(std::move(input))
{
    // `input` has already been moved into m_input, so the code below must read m_input.
    setObjectName(QStringLiteral("InvPromo"));
    // The title is composed once, when the screen opens.
    setWindowTitle(QStringLiteral("Promotional Pricing for: ") + QString::number(m_input.itemNum) +
                   QLatin1Char(' ') + m_input.ItemDesc + QLatin1Char(' ') + m_input.ItemSize);
    Text1 = named(new QTextEdit, "Text1");
    Text1->setReadOnly(true);
    Text1->setPlainText(QStringLiteral(
        "To set Yes/No fields:   0 = No   1 = Yes\r\n\r\nTo give to selected customers, set customer "
        "subclass "
        "level (1 thru 9) and\r\nand make first 2 characters of the Promotion Message: '=<subclass "
        "level>'\r\nExample: '=2 November Promotion'"));
    Text1->setMaximumHeight(110);
    DBGrid1 = named(new QTableWidget, "DBGrid1");
    m_grid = new PromoGrid(DBGrid1, itemSpecialColumns());
    m_grid->edited = [this](int row, int column, const QString& typed) { cellEdited(row, column, typed); };
    // Column 0 is hidden but not removed: its items still carry the row keys, and it still counts
    // in column numbers such as the 2 used in deleteSpecial().
    DBGrid1->setColumnHidden(0, true);
    // The grid's own deletion: the buttons follow the rows.
    m_grid->deleteOnKey(session, QStringLiteral("Inventory_Specials"), QStringLiteral("Special_ID"),
                        [this] { reload(); });
    cmdAddNew = named(new QPushButton(QStringLiteral("&Add New Promotion")), "cmdAddNew");
    cmdDelete = named(new QPushButton(QStringLiteral("&Delete Promotion")), "cmdDelete");
    cmdOK = named(new QPushButton(QStringLiteral("Save / Refresh")), "cmdOK");
    Command1 = named(new QPushButton(QStringLiteral("Exit")), "Command1");
    auto* bar = named(new QMenuBar(this), "menuBar");
    QMenu* options = bar->addMenu(QStringLiteral("Options"));
    options->setObjectName(QStringLiteral("mnuOptions"));
    mnuView = named(options->addAction(QStringLiteral("View Promo Definitions")), "mnuView");

    auto* top = new QVBoxLayout(this);
    top->setMenuBar(bar);
    top->addWidget(Text1);
    top->addWidget(DBGrid1);
    top->addLayout(common::buttonRow({cmdAddNew, cmdDelete, cmdOK, Command1}));
    connect(cmdAddNew, &QPushButton::clicked, this, &InvPromo::addNew);
    connect(cmdDelete, &QPushButton::clicked, this, &InvPromo::deleteSpecial);
    // Despite its caption, the button just reads the rows again; cells are stored one by one as
    // they are edited.
    connect(cmdOK, &QPushButton::clicked, this, &InvPromo::reload);
    connect(Command1, &QPushButton::clicked, this, &QDialog::accept);
    connect(mnuView, &QAction::triggered, this,
            [this] { items::promo_lookup::run(m_session, this, {QStringLiteral("INVPROMO")}); });
    resize(900, 360);
    reload();
}

void InvPromo::reload()
{
    std::vector<db::Row> rows;
    trapErrors(m_session.interaction(), [&] { rows = itemSpecials(m_session.mainDb(), m_input.itemNum); });
    m_grid->fill(rows);
    // The buttons follow the rows: an item has one special at most.
    cmdAddNew->setEnabled(rows.empty());
    cmdDelete->setEnabled(!rows.empty());
}

void InvPromo::addNew()
{
    const auto setup = promoSetup::ask(
        m_session, {QStringLiteral("INVPROMO"), m_session.settings.promoSubtractDefault}, this);
    // Without confirmed terms nothing is written and the grid stays as it is.
    if (!setup) return;
    // addMarkdown takes a list of items; here it holds this one item. The reload below runs after
    // a failure too, so the grid and buttons show what is stored.
    trapErrors(m_session.interaction(),
               [&] { addMarkdown(m_session.mainDb(), m_session.interaction(), {m_input.itemNum}, *setup); });
    reload();
    DBGrid1->setFocus();
}

// Deletes the item's special after a question worded from its end date. The row serves only to
// find that date; the deletion itself goes by item number and not by the row's key.
void InvPromo::deleteSpecial()
{
    // With no rows there would be no cell for shown() to read.
    if (DBGrid1->rowCount() == 0) return;
    // The current row is -1 when no cell is current; it is raised to 0, so the first row is used.
    const int row = std::max(DBGrid1->currentRow(), 0);
    // The date comes from the remembered text, so an entry still being typed has no effect on the
    // question. Text that is no date becomes a null QDate, which is passed on as such.
    const QDate end = value::toDate(m_grid->shown(row, 2)).value_or(QDate());
    if (m_session.interaction().message(deleteSpecialQuestion(end, QDate::currentDate()),
                                        QStringLiteral("Confirm Delete"), Buttons::YesNo, Icon::None,
                                        Answer::No) != Answer::Yes)
        return;
    trapErrors(m_session.interaction(), [&] { deleteItemSpecials(m_session.mainDb(), m_input.itemNum); });
    reload();
}

// Stores one typed cell of the special. The promotion number column is recognised by its caption
// and has its text checked first; text in the other columns goes to the write as typed.
void InvPromo::cellEdited(int row, int column, const QString& typed)
{
    const PromoColumn& c = m_grid->column(column);
    QString text = typed;
    if (c.caption == QLatin1String("Promo Number")) {
        const auto number = promoNumberOfCell(typed);
        if (!number) {
            m_session.interaction().message(QStringLiteral("Non-numeric Entry."),
                                            QStringLiteral("Invalid Entry"), Buttons::Ok);
            // Nothing has been written at this point, so putting back the remembered text makes
            // the cell agree with the database again.
            m_grid->restore(row, column);
            return;
        }
        // The write and the cell both receive the plain decimal form of the parsed number, not the
        // characters typed.
        text = QString::number(*number);
    }
    // A failed write is handled inside store(), which tells the error and restores the cell, so
    // the returned flag is not needed here.
    m_grid->store(m_session.interaction(), row, column, text, [&] {
        storePromoCell(m_session.mainDb(), QStringLiteral("Inventory_Specials"), QStringLiteral("Special_ID"),
                       m_grid->key(row), c, text);
    });
}

} // namespace kx::pricing
