#pragma once

#include "common/handheld/metrologic_files.h"
#include "db/db.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace kx::items
{

// UPC maintenance from the handheld: the upload pairs a scanned UPC with a keyed item number, and
// after a preview the chosen code field of each item takes the scanned UPC; or the upload holds
// scanned UPCs and each is listed with the item it finds.

// The code field an update writes: 0 `Upc_Number`, 1 `CaseUPC`, 2 `RetailUPC`.
enum class UpcKind { Primary = 0, Case = 1, Pack = 2 };
// "PRIMARY", "CASE", "PACK/RETAIL"
QString upcKindWord(UpcKind kind);

struct FoundItem {
    std::int32_t number = 0;
    QString description;
    int kind = 0;      // 0 primary UPC, 1 case UPC, 2 retail UPC (an alias's Status)
    QString aliasMark; // " ALT" when found through an additional UPC
};

enum class GetItemWay { ByUpc = 0, ByNumber = 1 };
// By number: the item of that number. By UPC, compared as numbers: the additional UPC first (its
// item, "N/A" as description when that item is gone), then the primary, case and retail UPC fields.
// Nothing when no item matches, or when the key is not a number.
std::optional<FoundItem> GetItem(db::Database& main, const QString& key, GetItemWay way);

struct UpcRunResult {
    QString text; // the lines for the status text, each ending CR LF, then the closing line
    int processed = 0;
    int notProcessed = 0;
};

struct UpcRunInput {
    std::vector<common::UploadLine> lines;
    int upcTrim = common::kUpcTrimNone;
    UpcKind kind = UpcKind::Primary;
};
// The question "Process Data" asks before the update, titled "UPC Update".
QString upcUpdateQuestion(UpcKind kind);
// The preview (update false) or the update run. A line whose UPC is not a number is reported
// ("Invalid UPC Number - Not Updated: ") and counted as not processed; its item keeps its UPC. The
// update writes every item in one transaction: a failure changes no item.
UpcRunResult processUPC(db::Database& main, const UpcRunInput& input, bool update);
// The listing of scanned UPCs with the item each finds, closing with "Confirmation Complete.  Items
// Not Found: ".
UpcRunResult confirmUPC(db::Database& main, const std::vector<common::UploadLine>& lines, int upcTrim);

} // namespace kx::items
