#pragma once

#include "items/code_pickers.h"
#include "session/session.h"

#include <QDialog>

class QListWidget;
class QPushButton;
class QRadioButton;

namespace kx::items
{

// "Sequence Selection": a sort number for the start or the end of the data-selection screen's range.
class SeqSel : public QDialog
{
    Q_OBJECT
public:
    struct Result {
        QVariant sequence;
        bool ending = false; // "Set Ending Sort #": the value goes to the last sort number of the range
    };
    static std::optional<Result> run(Session& session, QWidget* parent);

    SeqSel(Session& session, QWidget* parent = nullptr);
    std::optional<Result> selected() const;

    QListWidget* DBList1 = nullptr;
    QRadioButton *Option1 = nullptr, *Option2 = nullptr;
    QPushButton* Command1 = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::vector<CodeChoice> m_choices;
};

} // namespace kx::items
