/*
 * Two dialogs work on open-stock promotions. PromoCode1 edits them in a grid: each edit is written
 * at once, then the rows are read again, so the grid follows the database. OpenPromo only picks
 * one from rows its caller supplies and doesn't touch the database; its result stays empty unless
 * OK sets it.
 */
#include "pricing/ui/open_promotion_windows.h"

#include "common/ui/dialog_support.h"
#include "platform/ui/trap_errors.h"
#include "pricing/ui/promo_grid.h"
#include "session/session.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kx::pricing
{

using common::named;

PromoCode1::PromoCode1(Session& session, QWidget* parent) : QDialog(parent), m_session(session)
{
    setObjectName(QStringLiteral("PromoCode1"));
    setWindowTitle(QStringLiteral("Open Stock Promotion Item Setup"));
    DBGrid1 = named(new QTableWidget, "DBGrid1");
    m_grid = new PromoGrid(DBGrid1, openPromotionColumns());
    m_grid->edited = [this](int row, int column, const QString& typed) { cellEdited(row, column, typed); };
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    // After a deletion the callback reads the rows again.
    m_grid->deleteOnKey(session, QStringLiteral("Inventory_OpenPromo"), QStringLiteral("OpenPromo_ID"),
                        [this] { reload(); });
    cmdOK = named(new QPushButton(QStringLiteral("&OK")), "cmdOK");
    auto* top = new QVBoxLayout(this);
    top->addWidget(DBGrid1);
    top->addLayout(common::buttonRow({cmdOK}));
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    resize(560, 380);
    reload();
}

void PromoCode1::reload()
{
    std::vector<db::Row> rows;
    trapErrors(m_session.interaction(), [&] { rows = openPromotionRows(m_session.mainDb()); });
    m_grid->fill(rows, true);
}

// Writes one typed cell, to the row's own record or to a new one.
void PromoCode1::cellEdited(int row, int column, const QString& typed)
{
    const PromoColumn& c = m_grid->column(column);
    // A row without a valid key has no record yet, so the first cell typed there creates it, and
    // the reload then brings its key.
    const QVariant key = m_grid->key(row);
    QString text = typed;
    trapErrors(m_session.interaction(), [&] {
        db::Database& db = m_session.mainDb();
        // The row's own ID goes along with the number, 0 for a new row. A blank number isn't
        // checked.
        if (column == kOpenPromoNumberColumn && !typed.trimmed().isEmpty() &&
            openPromotionNumberTaken(db, typed, key.isValid() ? key.toInt() : 0)) {
            const EntryProblem p = duplicateOpenPromotion();
            m_session.interaction().message(p.text, p.title, Buttons::Ok, Icon::Exclamation);
            // A refused number goes on to the store below as empty text.
            text.clear();
        }
        if (key.isValid())
            setOpenPromotionCell(db, key.toInt(), c, text);
        else
            addOpenPromotion(db, c, text);
    });
    // Runs after failures too, so text that wasn't stored disappears from the grid. The cell is
    // made current again afterwards, since fill has just redone the rows.
    reload();
    DBGrid1->setCurrentCell(row, column);
}

// The exec answer isn't needed: closing without OK leaves the result empty.
std::optional<OpenPromoChoice> OpenPromo::ask(Session& session, Input input, QWidget* parent)
{
    OpenPromo dialog(std::move(input), parent);
    session.interaction().exec(dialog);
    return dialog.result();
}

OpenPromo::OpenPromo(Input input, QWidget* parent) : QDialog(parent), m_input(std::move(input))
{
    setObjectName(QStringLiteral("OpenPromo"));
    setWindowTitle(QStringLiteral("Open Stock Promotion"));
    Combo2 = named(new QComboBox, "Combo2");
    // Reads m_input because input has already been moved from. OK later looks up the chosen text
    // in these same rows.
    Combo2->addItems(openPromotionEntries(m_input.rows));
    Command1 = named(new QPushButton(QStringLiteral("O&K")), "Command1");
    Command2 = named(new QPushButton(QStringLiteral("&Cancel")), "Command2");
    Command1->setDefault(true);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Promo Number:"), Combo2);
    auto* top = new QVBoxLayout(this);
    top->addLayout(form);
    top->addLayout(common::buttonRow({Command1, Command2}));
    connect(Command1, &QPushButton::clicked, this, [this] {
        m_result = openPromotionChoice(Combo2->currentText(), m_input.rows);
        accept();
    });
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
}

} // namespace kx::pricing
