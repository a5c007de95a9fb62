#pragma once

#include "common/ui/window_registry.h"
#include "session/session.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kx::admin
{

// "Support Utilities": the list of repair and diagnosis tools. What the window does not carry out
// itself it hands back through supportApp and supportPW, which the opener reads once it has closed.
class supportUtil : public QDialog
{
    Q_OBJECT
public:
    // `windows`: where the tool windows this window opens itself are found (none: they stay shut).
    explicit supportUtil(Session& session, const common::WindowRegistry* windows = nullptr,
                         QWidget* parent = nullptr);

    QString supportApp;
    QString supportPW;

    QComboBox* Combo1 = nullptr;
    QLineEdit* txtPassword = nullptr;
    QPushButton* Command1 = nullptr;
    QLineEdit* Text1 = nullptr;
    QLabel* Label5 = nullptr;
    QPushButton* Command4 = nullptr;
    QPushButton* Command2 = nullptr;
    QGroupBox* Frame2 = nullptr;
    QLineEdit* Text2 = nullptr;
    QLineEdit* Text3 = nullptr;
    QLineEdit* Text4 = nullptr;
    QLineEdit* Text5 = nullptr;
    QCheckBox* Check1 = nullptr;
    QCheckBox* Check2 = nullptr;
    QPushButton* Command3 = nullptr;
    QLabel* Label2 = nullptr;

private:
    void go();
    void process();
    void runReport();

    Session& m_session;
    const common::WindowRegistry* m_windows;
};

} // namespace kx::admin
