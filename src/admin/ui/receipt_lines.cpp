#include "admin/ui/receipt_lines.h"

#include "admin/receipt_lines.h"
#include "platform/ui/escape_key.h"
#include "platform/ui/named.h"
#include "platform/ui/trap_errors.h"
#include "session/session.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kx::admin
{

namespace
{
QTableWidget* linesGrid(QWidget* parent, const char* name)
{
    auto* grid = named(new QTableWidget(0, 2, parent), name);
    grid->setHorizontalHeaderLabels({QStringLiteral("Line"), QStringLiteral("Text")});
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->verticalHeader()->hide();
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return grid;
}

QGroupBox* part(QWidget* parent, const char* name, const QString& caption, QTableWidget*& grid,
                const char* gridName, QLineEdit*& text, const char* textName, QPushButton*& add,
                const char* addName, QPushButton*& refresh, const char* refreshName)
{
    auto* frame = named(new QGroupBox(caption, parent), name);
    auto* layout = new QVBoxLayout(frame);
    grid = linesGrid(frame, gridName);
    text = named(new QLineEdit(frame), textName);
    add = named(new QPushButton(QStringLiteral("Add Line"), frame), addName);
    refresh = named(new QPushButton(QStringLiteral("Refresh"), frame), refreshName);
    auto* row = new QHBoxLayout;
    row->addWidget(text, 1);
    row->addWidget(add);
    row->addWidget(refresh);
    layout->addWidget(grid);
    layout->addLayout(row);
    return frame;
}
} // namespace

receipt_lines::receipt_lines(Session& session, QWidget* parent) : QDialog(parent), m_session(session)
{
    setObjectName(QStringLiteral("receipt_lines"));
    setWindowTitle(QStringLiteral("Receipt Lines"));
    auto* outer = new QVBoxLayout(this);
    Frame1 = part(this, "Frame1", QStringLiteral("Header Lines"), DBGrid2, "DBGrid2", Text1, "Text1",
                  Command2, "Command2", Command3, "Command3");
    Frame2 = part(this, "Frame2", QStringLiteral("Footer Lines"), DBGrid1, "DBGrid1", Text2, "Text2",
                  Command5, "Command5", Command4, "Command4");
    Command1 = named(new QPushButton(QStringLiteral("OK"), this), "Command1");
    outer->addWidget(Frame1);
    outer->addWidget(Frame2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command1);
    outer->addLayout(buttons);

    connect(Command2, &QPushButton::clicked, this, [this] { add(true); });
    connect(Command3, &QPushButton::clicked, this, [this] { reload(true); });
    connect(Command5, &QPushButton::clicked, this, [this] { add(false); });
    connect(Command4, &QPushButton::clicked, this, [this] { reload(false); });
    connect(Command1, &QPushButton::clicked, this, &QDialog::accept);
    // What the add line holds is stored only by its button: Escape asks before it drops it.
    askEscapeWhileUnsaved(*this, m_session.interaction(), {Text1, Text2});
    reload(true);
    reload(false);
}

void receipt_lines::reload(bool header)
{
    trapErrors(m_session.interaction(), [&] {
        QTableWidget* grid = header ? DBGrid2 : DBGrid1;
        const std::vector<ReceiptLine> lines = receiptLines(m_session.mainDb(), header);
        grid->setRowCount(static_cast<int>(lines.size()));
        for (int i = 0; i < grid->rowCount(); ++i) {
            grid->setItem(i, 0, new QTableWidgetItem(QString::number(lines[i].lineNumber)));
            grid->setItem(i, 1, new QTableWidgetItem(lines[i].text));
        }
    });
}

void receipt_lines::add(bool header)
{
    QLineEdit* text = header ? Text1 : Text2;
    trapErrors(m_session.interaction(), [&] {
        addReceiptLine(m_session.mainDb(), text->text(), header);
        text->clear();
    });
    reload(header);
}

} // namespace kx::admin
