/*
 * Shows the lines of one input screen as quantity boxes beside item descriptions and, on OK, hands
 * the quantities read from them to processInputScreen for the target order. The constructor has
 * build create every box and label first and then fills or hides them from the input's lines. Box,
 * label, input line and quantity share one index, so position i means the same line all the way
 * through.
 */
#include "orderimport/ui/InputScreen.h"

#include "platform/convert.h"
#include "platform/ui/named.h"
#include "platform/ui/trap_errors.h"
#include "session/session.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace kx::orderimport
{

namespace
{
constexpr int kColumnStarts[] = {0, 15, 30, kInputScreenLines};
}

InputScreen::InputScreen(Session& session, const InputScreenInput& input, QWidget* parent)
    : QDialog(parent), m_session(session), m_in(input)
{
    setObjectName(QStringLiteral("InputScreen"));
    setWindowTitle(QStringLiteral("Input Screen"));
    build();
    // getInputScreen: a line with a known item shows it with quantity 0; the others are hidden.
    for (int i = 0; i < kInputScreenLines; ++i) {
        const InputScreenLine& line = m_in.lines[static_cast<std::size_t>(i)];
        Qty[i]->setVisible(line.known);
        Itm[i]->setVisible(line.known);
        Itm[i]->setText(line.description);
        // A line that is not listed keeps an empty box. Command1_Click reads the text of hidden
        // boxes too.
        if (line.listed) Qty[i]->setText(QStringLiteral("0"));
    }
}

void InputScreen::build()
{
    auto* outer = new QVBoxLayout(this);
    auto* columns = new QHBoxLayout;
    for (int c = 0; c < 3; ++c) {
        auto* grid = new QGridLayout;
        grid->addWidget(new QLabel(QStringLiteral("Quantity"), this), 0, 0);
        grid->addWidget(new QLabel(QStringLiteral("Description"), this), 0, 1);
        for (int i = kColumnStarts[c]; i < kColumnStarts[c + 1]; ++i) {
            Qty[i] = named(new QLineEdit(this), QStringLiteral("Qty_%1").arg(i));
            Qty[i]->setFixedWidth(60);
            Qty[i]->installEventFilter(this);
            Itm[i] = named(new QLabel(this), QStringLiteral("Itm_%1").arg(i));
            Itm[i]->setMinimumWidth(200);
            // A hidden line keeps its place, so the others stay where the screen put them.
            for (QWidget* w : {static_cast<QWidget*>(Qty[i]), static_cast<QWidget*>(Itm[i])}) {
                QSizePolicy policy = w->sizePolicy();
                policy.setRetainSizeWhenHidden(true);
                w->setSizePolicy(policy);
            }
            const int row = i - kColumnStarts[c] + 1;
            grid->addWidget(Qty[i], row, 0);
            grid->addWidget(Itm[i], row, 1);
        }
        // The longest column ends at row 15, so row 16 is empty in each grid and takes the spare
        // height; the shorter third column thus stays level with the other two.
        grid->setRowStretch(16, 1);
        columns->addLayout(grid);
    }
    outer->addLayout(columns);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    Command1 = named(new QPushButton(QStringLiteral("OK"), this), "Command1");
    Command2 = named(new QPushButton(QStringLiteral("Cancel"), this), "Command2");
    Command1->setDefault(true);
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    outer->addLayout(buttons);
    // Each call places its second widget right after its first, so the chain has to be laid from
    // the front: down one column, on to the next, then OK and Cancel.
    for (int i = 1; i < kInputScreenLines; ++i)
        setTabOrder(Qty[i - 1], Qty[i]);
    setTabOrder(Qty[kInputScreenLines - 1], Command1);
    setTabOrder(Command1, Command2);
    connect(Command1, &QPushButton::clicked, this, &InputScreen::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
}

// The selection waits for the event loop because the box handles the focus change, and a mouse
// press that caused it, after this filter has run; selecting at once would be undone by the click
// placing the cursor.
bool InputScreen::eventFilter(QObject* watched, QEvent* event)
{
    // Qty_GotFocus: typing replaces the box's content, however the box was entered.
    if (event->type() == QEvent::FocusIn)
        if (auto* box = qobject_cast<QLineEdit*>(watched)) QTimer::singleShot(0, box, &QLineEdit::selectAll);
    return QDialog::eventFilter(watched, event);
}

void InputScreen::Command1_Click()
{
    std::array<std::optional<double>, kInputScreenLines> quantities;
    for (int i = 0; i < kInputScreenLines; ++i) {
        quantities[static_cast<std::size_t>(i)] = inputScreenQuantity(Qty[i]->text());
        // A box without a quantity goes on as an empty optional and keeps its text; the others are
        // rewritten as the number that was taken.
        if (const auto q = quantities[static_cast<std::size_t>(i)]) Qty[i]->setText(value::numberText(*q));
    }
    // m_added changes only when processInputScreen returns, so it stays 0 if that call throws. The
    // target must be set and must outlive the dialog, as m_in holds just a pointer to it.
    trapErrors(m_session.interaction(), [&] {
        m_added = processInputScreen(m_session.mainDb(), m_session.interaction(), m_session.settings,
                                     *m_in.target, m_in.lines, quantities);
    });
    accept();
}

} // namespace kx::orderimport
