#include "admin/secrets_upgrade.h"

#include "admin/installation_secrets.h"
#include "platform/files.h"

#include <QFileInfo>

namespace kx::admin
{

namespace
{
const int kHouseChargeOption = 5100;
const QString kHouseChargeFile = QStringLiteral("1137.inf");

// The first item of the file's first line (up to a comma, quotes removed, trimmed).
QString firstItem(const QString& path, const QString& dataFolder)
{
    const QString text = files::readText(path, dataFolder);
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
    const auto file = files::findFile(dataFolder, kHouseChargeFile);
    if (optionText.isEmpty() && !file) return;

    // The counter's password box takes as many characters as the option kept: a longer word from the
    // file is cut the same way, or it could never be typed.
    const int longest = secretMaxLength(Secret::HouseChargePassword);
    const QString code =
        (file && QFileInfo(*file).size() > 0 ? firstItem(*file, dataFolder) : optionText).left(longest);

    db::Transaction tx(main);
    // An empty word asked for no password: the code stays as it is.
    if (!code.isEmpty()) setInstallationSecret(s, main, Secret::HouseChargePassword, code);
    if (!optionText.isEmpty())
        main.execute(QStringLiteral("UPDATE Options_Other SET Option_Value = :empty WHERE ID_Number = :id"),
                     {{QStringLiteral(":empty"), QStringLiteral("")},
                      {QStringLiteral(":id"), kHouseChargeOption}});
    if (file) main.deleteAfterCommit(*file);
    tx.commit();
    // A file that cannot be removed now is found again at the next start, which carries the same word
    // over and tries once more.
    main.applyOutbox();
}

} // namespace kx::admin
