#pragma once

// What the import layouts share among themselves; the window sees only import_layouts.h.
#include "maintenance/import_layouts.h"

#include <QHash>
#include <QSet>
#include <map>

namespace kx
{
class Interaction;
}

namespace kx::maintenance
{

// A problem of one record: an error forbids the file, a warning lets the user go on.
struct Finding {
    QString text;
    bool error = false;
    bool damage = false; // a value no record may carry: the refusal's box names it
};

// The finding of a quantity no line can carry (a damaged file), naming file, line and field; nothing
// when it fits.
std::optional<Finding> quantityDamage(const ImportFile& file, qsizetype line, const QString& written,
                                      double value, const QString& field = QStringLiteral("Quantity"));
// The finding of a record the layout cannot have, naming file and line.
Finding recordDamage(const ImportFile& file, qsizetype line, const QString& why);
// Throws (13) the first damage finding of a process pass: the file changed since its check.
void refuseDamage(const std::vector<Finding>& findings);
// Whether the lines hold nothing but blanks.
bool blankLines(const QStringList& lines);

// Lists a check's findings and counts them.
void list(ImportRun& run, ImportCheck& check, const std::vector<Finding>& findings);

// The lines of a text file, without their line ends (CR LF, CR or LF; nothing after the last one).
QStringList linesOf(const QString& text);

// A whole number read from a field; nullopt when it is no number or too large for one.
std::optional<int> wholeNumber(const QString& text);

// A UPC as a whole number; nullopt when it is none.
std::optional<qint64> upcNumber(const QVariant& value);
// The items by UPC as a number, the first of each in number order.
QHash<qint64, int> itemsByUpc(db::Database& db);

QSet<int> customerNumbers(db::Database& db);
QSet<int> itemNumbers(db::Database& db);

// The questions and refusal of the sales layouts; dateLine is "\r\n\r\nDate: mm/dd/yyyy" or "".
ImportCheck salesQuestions(const QString& dateLine);
QString warningsQuestion();
// The questions of the stock layouts, with the total quantity the file lists; refusal says what is wrong.
ImportCheck stockQuestions(double total, const QString& refusal);

// The progress display of a pass over records, told about a hundred times whatever the count.
class RecordProgress
{
public:
    RecordProgress(Interaction& ui, QString text, long long total);
    ~RecordProgress();
    RecordProgress(const RecordProgress&) = delete;
    RecordProgress& operator=(const RecordProgress&) = delete;
    void done(long long count);

private:
    Interaction& m_ui;
    QString m_text;
    long long m_total;
    long long m_step;
};

// One item-tracking row of an imported sale.
struct Sale {
    int customer = 0;
    int item = 0;
    double quantity = 0;
    QDate date;
};

// The box that ends a process pass.
struct Done {
    QString text;
    QString title;
};

// A sales process pass: the message list starts again, `read` gives the rows to write (listing what it
// leaves out), and the rows, the log entry and the file's deletion go in one transaction; the totals
// are told after its commit.
// `done` gives the closing box from the rows written and their quantity (by default "Processing complete."
// with the totals, titled "Data Import Complete").
void processSales(ImportRun& run, const ImportFile& file, const QString& layout,
                  const std::function<std::vector<Sale>(db::Database&, std::vector<Finding>&)>& read,
                  const std::function<Done(long long, double)>& done = {});

// A stock process pass: every item's on-hand quantity (and with zeroQuarterly its quarter-ending
// one) goes to 0, then each listed item takes its quantity as both, in one transaction with the
// file's deletion. `read` gives the quantities and the total told afterwards.
struct StockCounts {
    std::map<int, double> quantities;
    double total = 0;
    std::optional<Done> done; // the closing box, when not "The import was successful. ..."
    bool offerWarnings = false; // after the commit, the findings are offered for viewing
};
void processStock(ImportRun& run, const ImportFile& file, bool zeroQuarterly,
                  const std::function<StockCounts(db::Database&, std::vector<Finding>&)>& read);

ImportCheck verifyVarrow(ImportRun& run, const ImportFile& file);
void processVarrow(ImportRun& run, const ImportFile& file);
ImportCheck verifyVarrowInventory(ImportRun& run, const ImportFile& file);
void processVarrowInventory(ImportRun& run, const ImportFile& file);
ImportCheck verifyEllsgate(ImportRun& run, const ImportFile& file);
void processEllsgate(ImportRun& run, const ImportFile& file);
ImportCheck verifyInventory(ImportRun& run, const ImportFile& file);
void processInventory(ImportRun& run, const ImportFile& file);
ImportCheck verifyInventoryDrennan(ImportRun& run, const ImportFile& file);
void processInventoryDrennan(ImportRun& run, const ImportFile& file);
ImportCheck verifyInventoryOakhurl(ImportRun& run, const ImportFile& file);
void processInventoryOakhurl(ImportRun& run, const ImportFile& file);
ImportCheck verifyQuenby(ImportRun& run, const ImportFile& file);
void processQuenby(ImportRun& run, const ImportFile& file);
ImportCheck verifyTarnwick(ImportRun& run, const ImportFile& file);
void processTarnwick(ImportRun& run, const ImportFile& file);
ImportCheck verifyInventoryTarnwick(ImportRun& run, const ImportFile& file);
void processInventoryTarnwick(ImportRun& run, const ImportFile& file);

} // namespace kx::maintenance
