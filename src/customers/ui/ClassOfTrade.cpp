/*
 * Shows the class-of-trade codes in a small grid dialog where codes can be added and descriptions
 * reworded. The grid is a copy of the database: it is filled on opening and again after a
 * successful add, while a changed description is written at once, row by row. Filling the grid
 * raises the same change signal as typing does, so one flag, shared by the fill, the length cut
 * and the signal handler, tells the program's changes from the user's.
 */
#include "customers/ui/ClassOfTrade.h"

#include "customers/category_flags.h"
#include "platform/ui/escape_key.h"
#include "platform/ui/named.h"
#include "platform/ui/trap_errors.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kx::customers
{

namespace
{
// The add box stops typing at this length, but a grid cell's editor does not, so
// descriptionChanged() checks it again. The message there spells the number out and has to change
// along with it.
constexpr int kDescriptionLimit = 30;
const QString kInvalid = QStringLiteral("Invalid Entry");
} // namespace

ClassOfTrade::ClassOfTrade(Session& session, QWidget* parent) : QDialog(parent), m_session(session)
{
    setObjectName(QStringLiteral("ClassOfTrade"));
    setWindowTitle(QStringLiteral("Class Of Trade "));
    auto* outer = new QVBoxLayout(this);
    Frame1 = named(new QGroupBox(this), "Frame1");
    auto* frame = new QVBoxLayout(Frame1);
    DBGrid1 = named(new QTableWidget(0, 2, Frame1), "DBGrid1");
    DBGrid1->setHorizontalHeaderLabels({QStringLiteral("Code"), QStringLiteral("Description")});
    DBGrid1->verticalHeader()->hide();
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    frame->addWidget(DBGrid1);
    outer->addWidget(Frame1);

    auto* entry = new QGridLayout;
    Text3 = named(new QLineEdit(this), "Text3");
    Text3->setMaxLength(3);
    Text4 = named(new QLineEdit(this), "Text4");
    Text4->setMaxLength(kDescriptionLimit);
    Command3 = named(new QPushButton(QStringLiteral("Add"), this), "Command3");
    Command1 = named(new QPushButton(QStringLiteral("&OK"), this), "Command1");
    entry->addWidget(new QLabel(QStringLiteral("Code"), this), 0, 0);
    entry->addWidget(Text3, 1, 0);
    entry->addWidget(new QLabel(QStringLiteral("Description:"), this), 0, 1);
    entry->addWidget(Text4, 1, 1);
    entry->addWidget(Command3, 1, 2);
    outer->addLayout(entry);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command1);
    outer->addLayout(buttons);
    resize(420, 380);

    connect(Command3, &QPushButton::clicked, this, [this] { add(); });
    // Closing stores nothing: a changed description went to the database when its cell was left.
    connect(Command1, &QPushButton::clicked, this, &QDialog::accept);
    // What the add line holds is stored only by its button: Escape asks before it drops it.
    askEscapeWhileUnsaved(*this, m_session.interaction(), {Text3, Text4});
    // Column 0 is left out because the code is the key under which a description is stored.
    connect(DBGrid1, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (!m_filling && item->column() == 1) descriptionChanged(item->row());
    });
    reread();
}

void ClassOfTrade::reread()
{
    // A failed read leaves this empty, and the grid is then emptied rather than left with old
    // rows.
    std::vector<TradeClass> classes;
    trapErrors(m_session.interaction(), [&] { classes = classesOfTrade(m_session.mainDb()); });
    m_filling = true;
    DBGrid1->setRowCount(static_cast<int>(classes.size()));
    for (int r = 0; r < static_cast<int>(classes.size()); ++r) {
        auto* code = new QTableWidgetItem(classes[r].code);
        code->setFlags(code->flags() & ~Qt::ItemIsEditable);
        DBGrid1->setItem(r, 0, code);
        DBGrid1->setItem(r, 1, new QTableWidgetItem(classes[r].description));
    }
    m_filling = false;
}

void ClassOfTrade::add()
{
    Interaction& ui = m_session.interaction();
    if (Text3->text().trimmed().isEmpty()) {
        ui.message(QStringLiteral("Please enter a Class of Trade Code"), kInvalid, Buttons::Ok, Icon::None);
        Text3->setFocus();
        return;
    }
    if (Text4->text().trimmed().isEmpty()) {
        ui.message(QStringLiteral("Please enter a Class of Trade Description"), kInvalid, Buttons::Ok,
                   Icon::None);
        Text4->setFocus();
        return;
    }
    // A code that exists fails with the database's own words; the boxes keep what was typed.
    if (!trapErrors(ui, [&] { addClassOfTrade(m_session.mainDb(), Text3->text(), Text4->text()); })) return;
    Text3->clear();
    Text4->clear();
    reread();
}

// Cuts an overlong description, then stores it under the code in the same row. With 35 characters
// typed, the message title reads "Invalid Entry: 35" and the first 30 are kept.
void ClassOfTrade::descriptionChanged(int row)
{
    QTableWidgetItem* item = DBGrid1->item(row, 1);
    QString text = item->text();
    if (text.size() > kDescriptionLimit) {
        m_session.interaction().message(QStringLiteral("Description Limit Is 30 Characters."),
                                        QStringLiteral("Invalid Entry: %1").arg(text.size()), Buttons::Ok,
                                        Icon::None);
        text = text.left(kDescriptionLimit);
        // Without the flag, setText() would raise itemChanged and enter this method a second time.
        m_filling = true;
        item->setText(text);
        m_filling = false;
    }
    const QString code = DBGrid1->item(row, 0)->text();
    trapErrors(m_session.interaction(), [&] { setClassOfTradeDescription(m_session.mainDb(), code, text); });
}

} // namespace kx::customers
