#pragma once

#include "filings/newyork/newyork_sales_file.h"

#include <QDialog>
#include <array>

class QCheckBox;
class QComboBox;
class QFileSystemModel;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTreeView;
class QVBoxLayout;

namespace kx
{
class Session;
}

namespace kx::filings
{

// The file panel that the New York reports window and the Jenkins Act window share: the date range,
// the state tax code, the licence to report, the output folder and "Create File", which writes the
// New York cigarette sales file.
class NySalesFileWindow : public QDialog
{
    Q_OBJECT
public:
    NySalesFileWindow(Session& session, NySalesWindow which, QWidget* parent);

    // What "Create File" would ask for with the controls as they stand.
    NySalesFileRequest request() const;
    const NySalesFileOutcome& lastRun() const { return m_last; }

    QGroupBox* Frame1 = nullptr;
    QGroupBox* Frame2 = nullptr;
    QLabel* Label6 = nullptr;
    QLineEdit* Text1 = nullptr;
    QLabel* Label7 = nullptr;
    QLineEdit* Text2 = nullptr;
    std::array<QLabel*, 5> Label1{}; // Label1_0 "State Tax Code:" beside Combo4; the rest the report panel's
    QComboBox* Combo4 = nullptr;
    QLabel* Label2 = nullptr;
    QGroupBox* Frame3 = nullptr;
    QRadioButton* Option1 = nullptr;
    QRadioButton* Option2 = nullptr;
    QRadioButton* Option3 = nullptr;
    QCheckBox* Check1 = nullptr;
    QGroupBox* Frame4 = nullptr;
    QTreeView* Dir1 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label5 = nullptr;
    QPushButton* Command3 = nullptr;
    QPushButton* Command2 = nullptr;

protected:
    // The window's own panels go here, between the file panels and the buttons.
    QVBoxLayout* frameLayout() const { return m_frameLayout; }
    QWidget* filePanels() const { return m_filePanels; }
    QHBoxLayout* buttons() const { return m_buttons; }
    Session& m_session;

private:
    void createFile();

    NySalesWindow m_which;
    QFileSystemModel* m_dirs = nullptr;
    QVBoxLayout* m_frameLayout = nullptr;
    QWidget* m_filePanels = nullptr;
    QHBoxLayout* m_buttons = nullptr;
    NySalesFileOutcome m_last;

protected:
    QLineEdit* m_prefix = nullptr; // the Jenkins Act window's Text3
};

} // namespace kx::filings
