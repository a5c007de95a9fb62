/*
 * Builds the conversion dialog and runs one conversion routine per button. Each of the four step
 * buttons hands a closure to step(), which runs it under trapErrors and shows the string it
 * returns. The two paths are read from their fields at each click, so an edit applies from the
 * next step on, and no path is kept anywhere else.
 */
#include "maintenance/ui/convertOldClient.h"

#include "common/ui/dialog_support.h"
#include "maintenance/import_conversion.h"
#include "platform/ui/trap_errors.h"
#include "session/session.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kx::maintenance
{

convertOldClient::convertOldClient(Session& session, QWidget* parent) : QDialog(parent), m_session(session)
{
    setObjectName(QStringLiteral("convertOldClient"));
    setWindowTitle(QStringLiteral("Convert Old Client Database"));
    // These paths only prefill the fields; the user can overwrite both before any step.
    const ConversionFiles files = defaultConversionFiles(session.settings.dataFolder);
    Label1 = named(new QLabel(QStringLiteral("&Source database (the old client's tables):"), this), "Label1");
    Text1 = named(new QLineEdit(files.source, this), "Text1");
    Label2 = named(new QLabel(QStringLiteral("&Target database (the main database's layout):"), this), "Label2");
    Text2 = named(new QLineEdit(files.target, this), "Text2");
    // The buddy makes the label's mnemonic work: Alt+S moves the focus to Text1, and Alt+T to
    // Text2.
    Label1->setBuddy(Text1);
    Label2->setBuddy(Text2);
    Command1 = named(new QPushButton(QStringLiteral("Strip &UPCs"), this), "Command1");
    Command2 = named(new QPushButton(QStringLiteral("&Assign Item Numbers"), this), "Command2");
    Command3 = named(new QPushButton(QStringLiteral("Import &Customers"), this), "Command3");
    Command4 = named(new QPushButton(QStringLiteral("Import &Items"), this), "Command4");
    Command5 = named(new QPushButton(QStringLiteral("E&xit"), this), "Command5");
    // Push buttons in a QDialog are auto-default unless told otherwise, so without this Enter in a
    // path field could start a conversion.
    for (QPushButton* b : {Command1, Command2, Command3, Command4, Command5})
        b->setAutoDefault(false);

    auto* paths = new QGridLayout;
    paths->addWidget(Label1, 0, 0);
    paths->addWidget(Text1, 1, 0);
    paths->addWidget(Label2, 2, 0);
    paths->addWidget(Text2, 3, 0);
    auto* top = new QVBoxLayout(this);
    top->addLayout(paths);
    top->addLayout(common::buttonRow({Command1, Command2, Command3, Command4}));
    top->addLayout(common::buttonRow({Command5}));
    resize(560, 200);

    // The click handlers copy these two lambdas, because the locals are gone once the constructor
    // returns. Spaces around a typed path are dropped.
    const auto source = [this] { return Text1->text().trimmed(); };
    const auto target = [this] { return Text2->text().trimmed(); };
    // The first two steps work on the source alone and show the number the routine returns, so a
    // result of 12 appears as "12". The two imports need both paths and show "done".
    connect(Command1, &QPushButton::clicked, this,
            [=, this] { step([=] { return QString::number(stripUPC(source())); }); });
    connect(Command2, &QPushButton::clicked, this,
            [=, this] { step([=] { return QString::number(numAssign(source())); }); });
    connect(Command3, &QPushButton::clicked, this, [=, this] {
        step([=] {
            importCust(source(), target());
            return QStringLiteral("done");
        });
    });
    connect(Command4, &QPushButton::clicked, this, [=, this] {
        step([=] {
            importInv(source(), target());
            return QStringLiteral("done");
        });
    });
    connect(Command5, &QPushButton::clicked, this, &QDialog::reject);
}

// The message appears only when trapErrors returns true, so a step that threw never shows an empty
// or half-made result.
void convertOldClient::step(const std::function<QString()>& body)
{
    QString said;
    if (trapErrors(m_session.interaction(), [&] { said = body(); }))
        m_session.interaction().message(said, programTitle());
}

} // namespace kx::maintenance
