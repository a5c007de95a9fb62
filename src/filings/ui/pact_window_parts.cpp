#include "filings/ui/pact_window_parts.h"

#include "common/ui/dialog_support.h"

#include <QAction>
#include <QComboBox>
#include <QDate>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace kx::filings
{

StateWindowControls layOutStateWindow(QDialog& window, const QString& frameCaption,
                                      const QStringList& reportTypes, const QString& runCaption)
{
    StateWindowControls c;
    window.setWindowTitle(QStringLiteral("Special (Custom) Reports"));
    auto* bar = new QMenuBar(&window);
    c.mnuOpt = named(bar->addMenu(QStringLiteral("&Options")), "mnuOpt");
    c.mnuDetail = named(c.mnuOpt->addAction(QStringLiteral("Create &Detail Log")), "mnuDetail");

    c.Frame1 = named(new QGroupBox(frameCaption, &window), "Frame1");
    c.Label1 = named(new QLabel(QStringLiteral("Starting Date:"), c.Frame1), "Label1");
    c.Text1 = named(new QLineEdit(c.Frame1), "Text1");
    c.Label2 = named(new QLabel(QStringLiteral("Ending Date:"), c.Frame1), "Label2");
    c.Text2 = named(new QLineEdit(c.Frame1), "Text2");
    c.Label6 = named(new QLabel(QStringLiteral("Report Type:"), c.Frame1), "Label6");
    c.Combo1 = named(new QComboBox(c.Frame1), "Combo1");
    c.Combo1->addItems(reportTypes);
    c.Combo1->setCurrentIndex(0);
    c.Label5 = named(new QLabel(QStringLiteral("Status"), &window), "Label5");
    c.Label5->setMinimumWidth(360);
    c.Label5->hide();
    c.Command3 = named(new QPushButton(runCaption, &window), "Command3");
    c.Command2 = named(new QPushButton(QStringLiteral("E&xit"), &window), "Command2");
    c.Command3->setDefault(true);

    const QString today = QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy"));
    for (QLineEdit* box : {c.Text1, c.Text2}) {
        box->setText(today);
        box->setMaxLength(10);
    }

    c.grid = new QGridLayout(c.Frame1);
    c.grid->addWidget(c.Label1, 0, 0);
    c.grid->addWidget(c.Text1, 0, 1);
    c.grid->addWidget(c.Label2, 1, 0);
    c.grid->addWidget(c.Text2, 1, 1);
    c.grid->addWidget(c.Label6, 2, 0);
    c.grid->addWidget(c.Combo1, 2, 1);
    auto* layout = new QVBoxLayout(&window);
    layout->setMenuBar(bar);
    layout->addWidget(c.Frame1);
    layout->addWidget(c.Label5);
    layout->addLayout(common::buttonRow({c.Command3, c.Command2}));
    QObject::connect(c.Command2, &QPushButton::clicked, &window, &QDialog::accept);
    return c;
}

void StatusLabel::show(const QString& text)
{
    m_label->setText(text);
    if (!m_label->isVisible()) {
        m_label->show();
        m_label->window()->repaint();
        m_drawn.restart();
        return;
    }
    if (!m_drawn.isValid() || m_drawn.elapsed() > 100) {
        m_label->repaint();
        m_drawn.restart();
    }
}

void StatusFrame::open()
{
    m_frame->show();
    m_line->clear();
    m_frame->window()->repaint();
    m_drawn.restart();
}

void StatusFrame::close()
{
    m_line->clear();
    m_frame->hide();
}

void StatusFrame::show(const QString& text)
{
    m_line->setText(text);
    if (!m_drawn.isValid() || m_drawn.elapsed() > 100) {
        m_line->repaint();
        m_drawn.restart();
    }
}

std::optional<Period> takePeriod(Interaction& ui, QLineEdit* start, QLineEdit* end)
{
    const PeriodCheck check = checkPeriod(ui, start->text(), end->text());
    if (check.badBox == 1) start->setFocus();
    if (check.badBox == 2) end->setFocus();
    return check.period;
}

} // namespace kx::filings
