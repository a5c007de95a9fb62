/*
 * Asks whether a line keeps its price, takes the last price or gets a typed one. ask() creates the
 * dialog, fills it from the input, runs it and returns the stored answer. OK and "Use Last Price"
 * both pass through okClicked(), so every answer is the checked text of Text1.
 */
#include "orders/ui/frmPricePromptOverride.h"

#include "platform/interaction.h"
#include "platform/ui/named.h"

#include <QAction>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace kx::orders
{

using namespace kx::pricing;
using namespace kx::receivables;
using namespace kx::taxes;

frmPricePromptOverride::frmPricePromptOverride(Interaction& ui, QWidget* parent) : QDialog(parent), m_ui(ui)
{
    setObjectName(QStringLiteral("frmPricePromptOverride"));
    setWindowTitle(QStringLiteral("Price Prompt / Override"));
    auto* outer = new QVBoxLayout(this);
    menuBar = new QMenuBar(this);
    outer->setMenuBar(menuBar);
    mnuOpt = menuBar->addMenu(QStringLiteral("Options"));
    mnuOpt->setObjectName(QStringLiteral("mnuOpt"));
    mnuLast = mnuOpt->addAction(QStringLiteral("Use Last Price"));
    mnuLast->setObjectName(QStringLiteral("mnuLast"));
    // The shortcuts belong to the menu actions, so they work wherever the focus is in the window,
    // and disabling the action also switches off its key.
    mnuLast->setShortcut(QKeySequence(Qt::Key_F1));
    mnuEditP = mnuOpt->addAction(QStringLiteral("Edit Price"));
    mnuEditP->setObjectName(QStringLiteral("mnuEditP"));
    mnuEditP->setShortcut(QKeySequence(Qt::Key_F3));

    auto* grid = new QGridLayout;
    const auto label = [this](const char* name, const char* text) {
        return named(new QLabel(QString::fromLatin1(text), this), name);
    };
    Text1 = named(new QLineEdit(this), "Text1");
    // Locked until editPrice() opens it, so a stray key cannot change the price shown.
    Text1->setReadOnly(true);
    Label3 = label("Label3", "0.00");
    Label5 = label("Label5", "Invoice: ");
    Label1 = label("Label1", "OK: Use This Price ");
    Label2 = label("Label2", "F1: Use Last Price");
    Label4 = label("Label4", "F3: Change Price");
    grid->addWidget(Text1, 0, 0);
    grid->addWidget(Label1, 0, 1);
    grid->addWidget(Label3, 1, 0);
    grid->addWidget(Label2, 1, 1);
    grid->addWidget(Label5, 2, 0);
    grid->addWidget(Label4, 2, 1);
    outer->addLayout(grid);
    auto* buttons = new QHBoxLayout;
    Command1 = named(new QPushButton(QStringLiteral("OK"), this), "Command1");
    Command2 = named(new QPushButton(QStringLiteral("Cancel"), this), "Command2");
    Command1->setDefault(true);
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    outer->addLayout(buttons);

    Text1->installEventFilter(this);
    connect(Command1, &QPushButton::clicked, this, &frmPricePromptOverride::okClicked);
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
    connect(mnuLast, &QAction::triggered, this, &frmPricePromptOverride::useLastPrice);
    connect(mnuEditP, &QAction::triggered, this, &frmPricePromptOverride::editPrice);
}

// The result of exec() is not needed: m_answer is set only just before accept(), so after Cancel
// it is still empty and the caller gets nullopt.
std::optional<double> frmPricePromptOverride::ask(Interaction& ui, const PricePromptInput& in,
                                                  QWidget* parent)
{
    frmPricePromptOverride dialog(ui, parent);
    dialog.fill(in);
    ui.exec(dialog);
    return dialog.answer();
}

void frmPricePromptOverride::fill(const PricePromptInput& in)
{
    const PricePromptTexts t = pricePromptTexts(in);
    // Drops any earlier answer, so that a dialog filled a second time and then cancelled does not
    // return the old price.
    m_answer.reset();
    Text1->setText(t.price);
    Label3->setText(t.lastPrice);
    Label5->setText(t.invoice);
    mnuLast->setEnabled(t.useLastEnabled);
}

void frmPricePromptOverride::editPrice()
{
    Text1->setReadOnly(false);
    // When the focus comes from another widget, the event filter selects the whole price, and the
    // first key typed replaces it.
    Text1->setFocus();
}

void frmPricePromptOverride::useLastPrice()
{
    // The disabled action already blocks the menu and F1; this check covers direct calls to the
    // public method.
    if (!mnuLast->isEnabled()) return;
    // The last price is copied as text and parsed like a typed one. If it is refused, the prompt
    // stays open with that text in the box.
    Text1->setText(Label3->text());
    okClicked();
}

void frmPricePromptOverride::okClicked()
{
    const auto price = pricePromptAnswer(Text1->text(), m_ui);
    if (!price) return; // refused: the prompt stays for a correct price
    m_answer = *price;
    accept();
}

bool frmPricePromptOverride::eventFilter(QObject* watched, QEvent* event)
{
    // The filter sees the event before the box does. The zero timer delays the selection until the
    // box has handled its focus event, which could otherwise undo it.
    if (watched == Text1 && event->type() == QEvent::FocusIn)
        QTimer::singleShot(0, Text1, &QLineEdit::selectAll);
    return QDialog::eventFilter(watched, event);
}

} // namespace kx::orders
