#include "admin/secrets_upgrade.h"

#include "admin/installation_secrets.h"
#include "platform/files.h"

namespace kx::admin
{

namespace
{
const int kHouseChargeOption = 5100;
const QString kHouseChargeFile = QStringLiteral("1137.inf");

// The first item of the file's first line (up to a comma, quotes removed, trimmed).
QString firstItem(const files::ReadFile& file)
{
    const QString text = files::fromCp1252(file.readAll());
    return files::commaItems(text.section(QLatin1Char('\n'), 0, 0).remove(QLatin1Char('\r'))).value(0);
}
} // namespace

void carryOverHouseChargePassword(Settings& s, db::Database& main, const QString& dataFolder)
{
    const db::Params option{{QStringLiteral(":id"), kHouseChargeOption}};
    const QString optionText =
        main.scalar(QStringLiteral("SELECT Option_Value FROM Options_Other WHERE ID_Number = :id"), option)
            .toString()
            .trimmed();
    const auto name = files::findFile(dataFolder, kHouseChargeFile);
    // Read, and later removed, through the one open: what goes is the file whose word was taken.
    const auto file = name ? files::openToReadIfThere(*name, dataFolder) : std::nullopt;
    if (optionText.isEmpty() && !file) return;

    // The counter's password box takes as many characters as the option kept: a longer word from the
    // file is cut the same way, or it could never be typed.
    const int longest = secretMaxLength(Secret::HouseChargePassword);
    const QString code = (file && file->size() > 0 ? firstItem(*file) : optionText).left(longest);

    db::Transaction tx(main);
    // An empty word asked for no password: the code stays as it is.
    if (!code.isEmpty()) setInstallationSecret(s, main, Secret::HouseChargePassword, code);
    if (!optionText.isEmpty())
        main.execute(QStringLiteral("UPDATE Options_Other SET Option_Value = :empty WHERE ID_Number = :id"),
                     {{QStringLiteral(":empty"), QStringLiteral("")},
                      {QStringLiteral(":id"), kHouseChargeOption}});
    if (file) main.deleteAfterCommit(file->identity());
    tx.commit();
    // A file that cannot be removed now is found again at the next start, which carries the same word
    // over and tries once more.
    main.applyOutbox();
}

} // namespace kx::admin
