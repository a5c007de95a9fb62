#pragma once

#include "customers/category_flags.h"
#include "session/session.h"

#include <QDialog>
#include <optional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace kx::customers
{

// The customer's twelve sales-category flags: where it may buy ("Customer Category Exclusions") or,
// with the taxable-categories option, where its lines are taxable. It takes the customer screen's
// value and answers the value to put back (nothing when closed without OK).
class cust_exclusion : public QDialog
{
    Q_OBJECT
public:
    cust_exclusion(Session& session, const QString& flags, QWidget* parent = nullptr);

    std::optional<QString> chosen; // set by OK

    QLabel* Label1 = nullptr;
    QGroupBox* Frame1 = nullptr;
    std::array<QCheckBox*, kCategoryFlags> Check1{};
    QPushButton* Command1 = nullptr;

private:
    CategoryFlags checked() const;
    QString m_stored;
};

} // namespace kx::customers
