/*
 * Asks for one vendor entry, looks it up and passes the number found to the follow function. An
 * entry without a match leaves the dialog open with the text still in its box, so the user can
 * correct it.
 */
#include "vendors/ui/V_Lookupn.h"

#include "platform/ui/named.h"
#include "platform/ui/trap_errors.h"
#include "vendors/vendor_record.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kx::vendors
{

V_Lookupn::V_Lookupn(Session& session, std::function<void(long)> follow, QWidget* parent)
    : QDialog(parent), m_session(session), m_follow(std::move(follow))
{
    setObjectName(QStringLiteral("V_Lookupn"));
    setWindowTitle(QStringLiteral("Vendor Number Lookup"));
    auto* layout = new QVBoxLayout(this);
    Label1 = named(new QLabel(QStringLiteral("Please enter a vendor number:"), this), "Label1");
    Text1 = named(new QLineEdit(this), "Text1");
    Command1 = named(new QPushButton(QStringLiteral("O&K"), this), "Command1");
    Command2 = named(new QPushButton(QStringLiteral("&Cancel"), this), "Command2");
    // As the default button it also answers the Enter key pressed in Text1.
    Command1->setDefault(true);
    layout->addWidget(Label1);
    layout->addWidget(Text1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    layout->addLayout(buttons);
    connect(Command1, &QPushButton::clicked, this, &V_Lookupn::ok);
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
}

void V_Lookupn::ok()
{
    trapErrors(m_session.interaction(), [this] {
        const auto found = findVendorByEntry(m_session.mainDb(), Text1->text());
        if (!found) {
            m_session.interaction().message(QStringLiteral("Vendor not found!"),
                                            QStringLiteral("Invalid Vendor #"), Buttons::Ok);
            return;
        }
        // The follow function runs while the dialog is still open. If it throws, accept is not
        // reached: trapErrors deals with the error and the dialog stays. An empty function is
        // skipped.
        if (m_follow) m_follow(*found);
        accept();
    });
}

} // namespace kx::vendors
