#pragma once

#include <QDialog>

class QAction;
class QLabel;
class QMenu;

namespace kx
{
class Interaction;
}

namespace kx::common
{

// Stops line entry with one warning until the user accepts it (F5) or backs out (Esc or F7).
class warningScreen : public QDialog
{
    Q_OBJECT
public:
    // `warningOverride`: true only when the user accepted with F5. `highlight` gives the warning the
    // light yellow background.
    static bool ask(Interaction& ui, const QString& text, bool highlight = false);

    explicit warningScreen(QWidget* parent = nullptr);
    void setHighlight(bool on);
    bool warningOverride() const { return m_override; }

    QLabel* Label1 = nullptr;
    QMenu* mnuOptions = nullptr;
    QAction* mnuAccept = nullptr;
    QAction* mnuCancel = nullptr;

private:
    bool m_override = false;
};

} // namespace kx::common
