/*
 * Reads one vendor's number, name, telephone and fax once, while the dialog is being built, and
 * shows them in read-only boxes.
 */
#include "vendors/ui/vendInfo.h"

#include "platform/ui/named.h"
#include "platform/ui/trap_errors.h"
#include "vendors/vendor_record.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kx::vendors
{

vendInfo::vendInfo(Session& session, long vendor, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("vendInfo"));
    setWindowTitle(QStringLiteral("Vendor Information"));
    auto* layout = new QVBoxLayout(this);
    Frame1 = named(new QGroupBox(this), "Frame1");
    auto* form = new QFormLayout(Frame1);
    const char* labels[] = {"Vendor #:", "Name:", "Phone Number:", "Fax Number:"};
    for (int i = 0; i < 4; ++i) {
        // The index ties three things together: the label, the object name (Text1_0 to Text1_3)
        // and the value put in below.
        Text1[static_cast<size_t>(i)] = named(new QLineEdit(Frame1), QStringLiteral("Text1_%1").arg(i));
        Text1[static_cast<size_t>(i)]->setReadOnly(true);
        form->addRow(QString::fromLatin1(labels[i]), Text1[static_cast<size_t>(i)]);
    }
    layout->addWidget(Frame1);
    Command1 = named(new QPushButton(QStringLiteral("&OK"), this), "Command1");
    layout->addWidget(Command1, 0, Qt::AlignRight);
    connect(Command1, &QPushButton::clicked, this, &QDialog::accept);
    trapErrors(session.interaction(), [&] {
        const VendorInfo info = vendorInfo(session.mainDb(), vendor);
        // Same order as the labels above: index 2, for example, is "Phone Number:" and info.phone.
        // An unknown vendor gives an empty VendorInfo, and a read that throws leaves the boxes
        // unfilled.
        const QString values[] = {info.number, info.name, info.phone, info.fax};
        for (size_t i = 0; i < 4; ++i)
            Text1[i]->setText(values[i]);
    });
}

} // namespace kx::vendors
