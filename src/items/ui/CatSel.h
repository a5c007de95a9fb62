#pragma once

#include "items/code_pickers.h"
#include "session/session.h"

#include <QDialog>

class QListWidget;

namespace kx::items
{

// "Category Selection": the data-selection screen's sales category. However it closes it answers with
// the selected category, which the opener makes both ends of its range.
class CatSel : public QDialog
{
    Q_OBJECT
public:
    // Nothing only when there are no sales categories.
    static std::optional<QVariant> run(Session& session, QWidget* parent);

    CatSel(Session& session, QWidget* parent = nullptr);
    std::optional<QVariant> selected() const;

    QListWidget* DBList1 = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::vector<CodeChoice> m_choices;
};

} // namespace kx::items
