/*
 * Runs the four conversion steps of the OTP dialog, each started by its own button and confirmed
 * by the user before any data changes. The constructor builds the widgets and ties each step to
 * its button through trapErrors. A step then asks, shows its progress in the label, calls the
 * conversion functions on the main database and reports the end. The work runs in the click
 * handler itself, so the window does not react until the step returns. The session is held by
 * reference and must outlive the dialog.
 */
#include "taxes/ui/OTP_Convert.h"

#include "common/ui/dialog_support.h"
#include "platform/ui/named.h"
#include "platform/ui/trap_errors.h"
#include "session/session.h"
#include "taxes/otp_conversion.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kx::taxes
{

OTP_Convert::OTP_Convert(Session& session, QWidget* parent) : QDialog(parent), m_session(session)
{
    setObjectName(QStringLiteral("OTP_Convert"));
    setWindowTitle(QStringLiteral("OTP Conversion"));
    auto* outer = new QVBoxLayout(this);
    Frame1 = named(new QGroupBox(this), "Frame1");
    auto* steps = new QVBoxLayout(Frame1);
    Command1 = named(new QPushButton(QStringLiteral("Set Item Tracking OTP Values"), Frame1), "Command1");
    Command2 = named(new QPushButton(QStringLiteral("Delete Unused OTP Types"), Frame1), "Command2");
    Command3 = named(new QPushButton(QStringLiteral("Delete Unused Tax Codes"), Frame1), "Command3");
    Command4 = named(new QPushButton(QStringLiteral("Add New OTP Tax Records"), Frame1), "Command4");
    for (QPushButton* b : {Command1, Command2, Command3, Command4}) {
        // Qt makes push buttons in a dialog auto-default, which would let Enter start a step; this
        // turns that off.
        b->setAutoDefault(false);
        steps->addWidget(b);
    }
    outer->addWidget(Frame1);
    Label1 = named(new QLabel(this), "Label1");
    Label1->setMinimumWidth(360);
    outer->addWidget(Label1);
    Command5 = named(new QPushButton(QStringLiteral("Exit"), this), "Command5");
    Command5->setAutoDefault(false);
    outer->addLayout(common::buttonRow({Command5}));

    // The step is captured by value as a member function pointer, since the lambda runs long after
    // this parameter is gone. Connecting through this one helper gives every step the same error
    // handling.
    const auto step = [this](QPushButton* button, void (OTP_Convert::*body)()) {
        connect(button, &QPushButton::clicked, this,
                [this, body] { trapErrors(m_session.interaction(), [this, body] { (this->*body)(); }); });
    };
    step(Command1, &OTP_Convert::setItemTracking);
    step(Command2, &OTP_Convert::deleteTypes);
    step(Command3, &OTP_Convert::deleteCodes);
    step(Command4, &OTP_Convert::addRecords);
    connect(Command5, &QPushButton::clicked, this, &QDialog::accept);
}

bool OTP_Convert::ask(const QString& question, const QString& title)
{
    // A step changes data wholesale: No is the answer Enter gives.
    return m_session.interaction().message(question, title, Buttons::YesNo, Icon::Question, Answer::No) ==
           Answer::Yes;
}

// setText only schedules a paint, and the event loop does not run while a step is working. The
// direct repaint is what makes the text visible before the work starts.
void OTP_Convert::status(const QString& text)
{
    Label1->setText(text);
    Label1->repaint();
}

void OTP_Convert::done(const QString& text)
{
    m_session.interaction().message(text, QString(), Buttons::Ok);
}

void OTP_Convert::setItemTracking()
{
    if (!ask(QStringLiteral("OK to set new OTP_Level from TaxInfo values (Item_Tracking) ?"),
             QStringLiteral("Set Legacy OTP")))
        return;
    status(QStringLiteral("Processing Item Tracking (may take awhile)  "));
    setOTPLegacyValues(m_session.mainDb());
    done();
}

// A No to the first question ends the step; a No to a single type just leaves that type out. If
// none is chosen nothing is deleted, yet the closing message still appears.
void OTP_Convert::deleteTypes()
{
    if (!ask(QStringLiteral("OK to delete OTP Types (not in use) ?"), QStringLiteral("Delete OTP Types")))
        return;
    status(QStringLiteral("Processing OTP Types (may take awhile)  "));
    // Every type is asked about first; the chosen ones go together afterwards.
    std::vector<int> chosen;
    for (const OtpTypeEntry& type : unusedOtpTypes(m_session.mainDb()))
        if (ask(deleteOtpTypeQuestion(type), QStringLiteral("Delete OTP Type")))
            chosen.push_back(type.number);
    if (!chosen.empty()) deleteOtpTypes(m_session.mainDb(), chosen);
    done();
}

void OTP_Convert::deleteCodes()
{
    if (!ask(QStringLiteral("OK to delete Tax Codes (County/City) ?"), QStringLiteral("Delete Tax Codes")))
        return;
    // The conversion reports its progress through this callback, and status paints each text at
    // once.
    otpDeleteTaxCodes(m_session.mainDb(), [this](const QString& text) { status(text); });
    done();
}

// Codes without a state block the whole step: each is named in its own message, a summary follows,
// and the step ends before the question is asked, with nothing added.
void OTP_Convert::addRecords()
{
    const std::vector<StatelessCode> stateless = codesWithoutState(m_session.mainDb());
    for (const StatelessCode& code : stateless)
        m_session.interaction().message(QStringLiteral("Cannot proceed. State code = 0"), code.title,
                                        Buttons::Ok);
    if (!stateless.empty()) {
        m_session.interaction().message(QStringLiteral("Cannot proceed. State codes = 0"),
                                        QStringLiteral("New Tax Records"), Buttons::Ok);
        return;
    }
    if (!ask(QStringLiteral("OK to add Tax Rates ?"), QStringLiteral("New Tax Records"))) return;
    // The call is evaluated once, before the first message, so all adding has finished by the time
    // the user sees what already existed.
    for (const QString& existing : addNewOtpTaxRecords(m_session.mainDb()))
        m_session.interaction().message(existing, QString(), Buttons::Ok);
    done(QStringLiteral("done"));
}

} // namespace kx::taxes
