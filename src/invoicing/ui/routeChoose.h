#pragma once

#include "invoicing/batch_invoicing.h"

#include <QDialog>
#include <optional>

class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace kx
{
class Interaction;
struct Settings;
} // namespace kx

namespace kx::invoicing
{

// "Batch Invoice Route Selection": all routes or one, optionally an item section, and the two
// switches "Picklisted Orders Only" and "Confirmed Orders Only", which live in the process-wide
// settings until the program ends. Answers a typed selection; nothing on Cancel.
class routeChoose : public QDialog
{
public:
    routeChoose(Interaction& ui, Settings& settings, const RouteDialogInput& input,
                QWidget* parent = nullptr);

    static std::optional<RouteSelection> ask(Interaction& ui, Settings& settings,
                                             const RouteDialogInput& input, QWidget* parent = nullptr);
    const std::optional<RouteSelection>& result() const { return m_result; }

    QRadioButton* Option1 = nullptr; // "All Routes"
    QRadioButton* Option2 = nullptr; // "Select Route"
    QComboBox* Combo1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QGroupBox* Frame2 = nullptr;
    QLineEdit* Text1 = nullptr;
    QAction* mnuPicked = nullptr;
    QAction* mnuConfirmed = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

private:
    void ok();

    Interaction& m_ui;
    Settings& m_settings;
    std::optional<RouteSelection> m_result;
};

} // namespace kx::invoicing
