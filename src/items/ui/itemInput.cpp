#include "items/ui/itemInput.h"

#include "platform/ui/named.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace kx::items
{

itemInput::itemInput(Session& session, QWidget* parent)
    : QDialog(parent), m_session(session), m_list(itemsByDescription(session.mainDb(), QString()))
{
    setObjectName(QStringLiteral("itemInput"));
    auto* layout = new QVBoxLayout(this);
    Frame1 = named(new QGroupBox(QStringLiteral("Description:"), this), "Frame1");
    auto* f1 = new QVBoxLayout(Frame1);
    Text1 = named(new QLineEdit(Frame1), "Text1");
    f1->addWidget(Text1);
    f1->addWidget(new QLabel(QStringLiteral("Press ESC to cancel"), Frame1));
    Frame2 = named(new QGroupBox(QStringLiteral("Select:"), this), "Frame2");
    auto* f2 = new QVBoxLayout(Frame2);
    Text2 = named(new QLineEdit(Frame2), "Text2");
    f2->addWidget(Text2);
    f2->addWidget(new QLabel(QStringLiteral("Press ENTER for more - ESC to Cancel"), Frame2));
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("F-Key"), this), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("Description"), this), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Item"), this), 0, 3);
    grid->addWidget(new QLabel(QStringLiteral("Promotion "), this), 0, 4);
    for (int i = 0; i < FKeyList::kRows; ++i) {
        Row& r = rows[static_cast<std::size_t>(i)];
        const QString n = QString::number(i + 1);
        r.number =
            named(new QLabel(QStringLiteral("%1").arg(i + 1, 2, 10, QLatin1Char('0')), this), "Label" + n);
        r.desc = named(new QLineEdit(this), "desc" + n);
        r.size = named(new QLineEdit(this), "size" + n);
        r.item = named(new QLineEdit(this), "item" + n);
        r.promo = named(new QLineEdit(this), "promo" + n);
        grid->addWidget(r.number, i + 1, 0);
        grid->addWidget(r.desc, i + 1, 1);
        grid->addWidget(r.size, i + 1, 2);
        grid->addWidget(r.item, i + 1, 3);
        grid->addWidget(r.promo, i + 1, 4);
        for (QLineEdit* e : {r.desc, r.size, r.item, r.promo}) {
            e->setReadOnly(true);
            e->setFocusPolicy(Qt::NoFocus);
        }
    }
    layout->addWidget(Frame1);
    layout->addWidget(Frame2);
    layout->addLayout(grid);
    activate();
}

std::optional<std::int32_t> itemInput::choose()
{
    m_chosen.reset();
    activate();
    m_session.interaction().exec(*this);
    return m_chosen;
}

void itemInput::activate()
{
    Frame2->hide();
    Frame1->show();
    selectMode = false;
    clear12();
    Text1->setFocus();
}

void itemInput::clear12()
{
    for (Row& r : rows) {
        for (QLineEdit* e : {r.desc, r.size, r.item, r.promo}) {
            e->clear();
            e->show();
        }
        r.number->show();
    }
}

void itemInput::load12()
{
    const auto& shown = m_list.fill();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        Row& r = rows[i];
        const bool on = i < shown.size();
        for (QLineEdit* e : {r.desc, r.size, r.item, r.promo})
            e->setVisible(on);
        r.number->setVisible(on);
        if (!on) continue;
        const ItemEntry& e = shown[i];
        r.desc->setText(e.description.isEmpty() ? QStringLiteral(" ") : e.description);
        r.size->setText(e.size);
        r.item->setText(QString::number(e.number));
        r.promo->setText(e.promotion);
    }
}

void itemInput::enterPressed()
{
    Interaction& ui = m_session.interaction();
    if (!selectMode) {
        Frame1->hide();
        strSelect = Text1->text().trimmed();
        Text2->clear();
        Frame2->show();
        selectMode = true;
        if (const auto notice = m_list.position(strSelect)) ui.message(notice->text, notice->title);
        load12();
        Text2->setFocus();
        return;
    }
    const auto selection = FKeyList::parseSelection(Text2->text());
    if (selection.refusal) {
        ui.message(selection.refusal->text, selection.refusal->title);
        Text2->clear();
        return;
    }
    if (!selection.row) {
        load12();
        return;
    }
    getItem(*selection.row);
}

void itemInput::getItem(int row)
{
    const auto choice = m_list.choose(row);
    if (choice.refusal) {
        m_session.interaction().message(choice.refusal->text, choice.refusal->title);
        return;
    }
    m_chosen = choice.item;
    accept();
}

void itemInput::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // Enter is taken here and never reaches a box.
        enterPressed();
        return;
    }
    if (key >= Qt::Key_F1 && key <= Qt::Key_F12) {
        if (selectMode) getItem(key - Qt::Key_F1 + 1);
        return;
    }
    if (key == Qt::Key_Escape) {
        reject();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace kx::items
