/*
 * Writes a comparison file for a range of dates and reports where it went. createFile() checks
 * both date boxes, hands the range to writeCompareFile() and shows the group being worked on in
 * Label3. The window stays open afterwards, so several ranges can be run one after the other.
 */
#include "reports/ui/compareIT.h"

#include "common/ui/dialog_support.h"
#include "platform/interaction.h"
#include "platform/ui/trap_errors.h"
#include "reports/tracking_compare.h"
#include "reports/tracking_selection.h"
#include "reports/ui/code_combo.h"

#include <QCoreApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kx::reports
{

using common::named;

compareIT::compareIT(Session& session, QWidget* parent) : QDialog(parent), m_session(session)
{
    setObjectName(QStringLiteral("compareIT"));
    setWindowTitle(QStringLiteral("Rebuild / Compare Item Tracking to Updated Invoice Total"));
    auto* outer = new QVBoxLayout(this);
    auto* frame = named(new QGroupBox(this), "Frame1");
    auto* form = new QFormLayout(frame);
    Text1 = named(new QLineEdit(todayText(), frame), "Text1");
    Text2 = named(new QLineEdit(todayText(), frame), "Text2");
    form->addRow(QStringLiteral("Starting Date"), Text1);
    form->addRow(QStringLiteral("Ending Date"), Text2);
    outer->addWidget(frame);
    Label3 = named(new QLabel(this), "Label3");
    outer->addWidget(Label3);
    Command1 = named(new QPushButton(QStringLiteral("Create File"), this), "Command1");
    Command2 = named(new QPushButton(QStringLiteral("Exit"), this), "Command2");
    outer->addLayout(common::buttonRow({Command1, Command2}));
    connect(Command1, &QPushButton::clicked, this, &compareIT::createFile);
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
}

QString compareIT::createFile()
{
    Interaction& ui = m_session.interaction();
    // Both boxes are checked before anything is written. If both are wrong, the cursor goes to the
    // starting date, since the ending date gets it only when the first one is valid.
    const auto from = dateBox(Text1->text()), to = dateBox(Text2->text());
    if (!from || !to) {
        ui.message(QStringLiteral("Please enter a valid date."), QStringLiteral("Invalid Date"));
        (from ? Text2 : Text1)->setFocus();
        return {};
    }
    const QString format = QStringLiteral("MM/dd/yyyy");
    QString path;
    // path is assigned only when writeCompareFile() returns. If it throws, path stays empty, the
    // success message is skipped and the caller gets the empty text.
    trapErrors(ui, [&] {
        path = writeCompareFile(m_session.mainDb(), m_session.settings.dataFolder, QDate::fromString(*from, format),
                                QDate::fromString(*to, format), now(), [this](const QString& group) {
                                    Label3->setText(group);
                                    // The write blocks the event loop, so Label3 would not repaint
                                    // without this call. User input is held back, because a click
                                    // on Command1 handled here would start a second run inside the
                                    // first.
                                    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
                                });
    });
    if (!path.isEmpty()) ui.message(QStringLiteral("Created compare file: ") + path, QString());
    return path;
}

} // namespace kx::reports
