#pragma once

#include "session/session.h"

#include <QDialog>
#include <optional>

class QListWidget;
class QPushButton;

namespace kx::items
{

// A list of codes read from a list file of the data folder; "OK" or a double-click answers with the
// selected entry's code, "Cancel" with nothing. The list is read again each time it is shown.
class CodeFileLookup : public QDialog
{
    Q_OBJECT
public:
    std::optional<QString> answer() const { return m_answer; }
    // Reads the list (an empty or missing file leaves it empty, with "OK" disabled) and shows it.
    std::optional<QString> choose();

    QListWidget* List1 = nullptr;
    QPushButton *Command1 = nullptr, *Command2 = nullptr;

protected:
    CodeFileLookup(Session& session, const QString& name, const QString& caption, const QString& fileName,
                   bool vendorMode, QWidget* parent);

private:
    void ok();

    Session& m_session;
    QString m_fileName;
    bool m_vendorMode;
    std::optional<QString> m_answer;
};

// "MSA Category Code Lookup" over "ac_categories.txt"; for the vendor screen ("vendor") the QuickBooks
// vendor names of "vendor_list.txt", answered whole.
class msaCatLookup : public CodeFileLookup
{
    Q_OBJECT
public:
    struct Input {
        QString fromWhere;
        QString caption; // the vendor screen's "QB Vendor Name Assignment"; empty keeps the own one
    };
    // msaCode (six characters) or qb_vendor; nothing when nothing was chosen.
    static std::optional<QString> run(Session& session, QWidget* parent, const Input& input);
    msaCatLookup(Session& session, const Input& input, QWidget* parent = nullptr);
};

// "NACS ID Lookup" over "nacs.txt": answers a six-character NACS code.
class nacsLookup : public CodeFileLookup
{
    Q_OBJECT
public:
    static std::optional<QString> run(Session& session, QWidget* parent);
    explicit nacsLookup(Session& session, QWidget* parent = nullptr);
};

} // namespace kx::items
