#pragma once

#include <QDialog>

class QGroupBox;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace kx
{
class Session;
}

namespace kx::filings
{

// "MI Tax Reporting - Evaluate File": the totals of a Michigan return file by schedule. The opener
// sets fromWhere ("CREATE" after a run, which totals the new file at once), the folder and the pattern
// of the file list, then shows it.
class MI_Eval : public QDialog
{
    Q_OBJECT
public:
    explicit MI_Eval(Session& session, QWidget* parent = nullptr);

    QString fromWhere;
    // Lists the files of the folder that match the pattern.
    void setFiles(const QString& folder, const QString& pattern);
    // When the window comes up: selects the first file and, after a run, totals it.
    void activate();

    QGroupBox* Frame1 = nullptr;
    QGroupBox* Frame2 = nullptr;
    QListWidget* File1 = nullptr;
    QPlainTextEdit* Text1 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void evalFile();

    Session& m_session;
    QString m_folder;
    bool m_activated = false;
};

} // namespace kx::filings
