#pragma once

#include "items/quick_grid_jobs.h"
#include "session/session.h"

#include <QDialog>
#include <optional>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace kx::items
{

// "Shelf Labels": whether to print only the labels of items a customer bought in a date range.
class labelPrompt : public QDialog
{
    Q_OBJECT
public:
    // Nothing when cancelled; the close box leaves no restriction, as an OK without the check.
    static std::optional<LabelRestriction> run(Session& session, QWidget* parent);

    labelPrompt(Session& session, QWidget* parent = nullptr);
    const std::optional<LabelRestriction>& result() const { return m_result; }

    QCheckBox* Check1 = nullptr;
    QLineEdit *Text1 = nullptr, *Text2 = nullptr, *Text3 = nullptr;
    QPushButton *Command1 = nullptr, *Command2 = nullptr;

private:
    void ok();

    Session& m_session;
    std::optional<LabelRestriction> m_result = LabelRestriction{};
};

} // namespace kx::items
