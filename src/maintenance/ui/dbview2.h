#pragma once

#include "maintenance/database_view.h"

#include <QDialog>
#include <memory>
#include <optional>

class QAction;
class QCheckBox;
class QComboBox;
class QFileDialog;
class QGroupBox;
class QLabel;
class QListWidget;
class QMenuBar;
class QPlainTextEdit;
class QPushButton;
class QTableView;

namespace kx
{
class Interaction;
class Session;
}

namespace kx::maintenance
{

// "File Output Options": the delimiter, the column-name line and the special formatting, given in
// and handed back as one typed result (nothing on Cancel).
class dbViewOutputOptions : public QDialog
{
    Q_OBJECT
public:
    static std::optional<OutputOptions> ask(Interaction& ui, const OutputOptions& current, QWidget* parent = nullptr);
    explicit dbViewOutputOptions(const OutputOptions& current, QWidget* parent = nullptr);
    OutputOptions chosen() const;
    QComboBox* Combo3 = nullptr; // "Delimiter (for file save)"
    QCheckBox* Check1 = nullptr; // "Include Field Names in Output File"
    QComboBox* Combo1 = nullptr; // "Special Formatting:"
    QPushButton* Command1 = nullptr; // "OK"
    QPushButton* Command2 = nullptr; // "Cancel"
};

// "Database View".
class dbview2 : public QDialog
{
    Q_OBJECT
public:
    explicit dbview2(Session& session, QWidget* parent = nullptr);
    ~dbview2() override;

    QComboBox* Combo1 = nullptr; // tables
    QComboBox* Combo2 = nullptr; // fields
    QPlainTextEdit* Text1 = nullptr;
    QGroupBox* Frame2 = nullptr;
    QPushButton* Command5 = nullptr; // "SELECT"
    QPushButton* Command6 = nullptr; // "FROM"
    QPushButton* Command7 = nullptr; // "WHERE"
    QPushButton* Command8 = nullptr; // "ORDER BY"
    QPushButton* Command9 = nullptr; // "Add Table Name"
    QPushButton* Command4 = nullptr; // "Load Fields"
    QPushButton* Command10 = nullptr; // "Add Field Name"
    QPushButton* Command11 = nullptr; // ","
    QPushButton* Command1 = nullptr;  // "Execute SQL"
    QPushButton* Command2 = nullptr;  // "Cancel"
    QPushButton* Command12 = nullptr; // "Output Options"
    QGroupBox* Frame4 = nullptr;
    QListWidget* File1 = nullptr;
    QPushButton* Command3 = nullptr; // "Load"
    QLabel* Label1 = nullptr;        // "METROLOGIC LOOKUP"
    QGroupBox* Frame1 = nullptr;
    QLabel* Label2 = nullptr;
    QPushButton* cmdCancelQuery = nullptr; // "Cancel" in Frame1, while a query runs
    QLabel* lblResult = nullptr;           // what the grid shows when it is not the whole result
    QTableView* DBGrid1 = nullptr;
    QMenuBar* menu = nullptr;
    QAction* mnuFileSave = nullptr;
    QAction* mnuLoadSQL = nullptr;
    QAction* mnuSaveSQL = nullptr;
    QAction* mnuMet = nullptr;
    QAction* mnuSupport = nullptr;

    const OutputOptions& options() const { return m_options; }
    bool loadedFromFile() const { return m_loaded; }
    bool lookupMode() const { return m_lookup; }
    QueryResultModel* result() const { return m_model.get(); }

    bool queryRunning() const { return m_running; }

protected:
    void reject() override;

private:
    void append(const QString& text);
    // Asked while the engine works on the query: the window stays live, with its Cancel.
    bool keepWaiting();
    void endRunning();
    // The grid shows no result (a query stopped or failed): nothing is left to pass for its rows.
    void dropResult();
    void tellReading();
    void setQueryText(const QString& text);
    void execute();
    void exportResult();
    void showQueryFiles();
    void loadQuery();
    void saveQuery(bool lookup);
    void editMode();
    std::optional<QString> chooseFile(const QString& filter, bool save);

    Session& m_session;
    OutputOptions m_options;
    bool m_loaded = false;
    bool m_settingText = false;
    bool m_editing = false;
    bool m_lookup = false; // shown by Label1
    QString m_shownQuery;
    std::unique_ptr<QueryResultModel> m_model;
    bool m_running = false;
    bool m_cancelAsked = false;
    bool m_closeAsked = false;
    QList<QWidget*> m_disabled; // while the query runs
};

} // namespace kx::maintenance
