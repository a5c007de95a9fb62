/*
 * Opening settles which player program to use and remembers the file; playing then starts that
 * program anew for each sound.
 */
#include "platform/sound.h"

#include "platform/error.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace kx
{

void SoundDevice::open(const QString& fileName)
{
    QString program;
    if (!m_player.isEmpty()) {
        const QFileInfo given(m_player);
        // An absolute path must itself be executable; any other name is looked up on the search
        // path.
        program = given.isAbsolute() ? (given.isExecutable() ? m_player : QString())
                                     : QStandardPaths::findExecutable(m_player);
    } else {
        for (const QString& candidate : defaultPlayers()) {
            program = QStandardPaths::findExecutable(candidate);
            if (!program.isEmpty()) break;
        }
    }
    // Thrown before either field changes, so a device opened earlier keeps its player and file.
    if (program.isEmpty())
        throw Error(err::FileNotFoundBasic,
                    QStringLiteral("No program to play sounds was found (%1).")
                        .arg((m_player.isEmpty() ? defaultPlayers() : QStringList{m_player})
                                 .join(QStringLiteral(", "))));
    m_program = program;
    m_fileName = fileName;
}

void SoundDevice::play() const
{
    // Checked at each play, so a file that appears after opening is heard.
    if (m_program.isEmpty() || !QFileInfo(m_fileName).isFile()) return;
    // The file name goes to the player as one argument; no shell ever sees it.
    QProcess::startDetached(m_program, {m_fileName});
}

} // namespace kx
