/*
 * Builds and presents paths of a mirror's result tree: MakeResultFolders creates the folders a
 * writer needs, ResultTreeProblem tells whether any file can be written at all, and
 * ShownResultPath and WithCause compose the writers' failure messages.
 */
#include "output/ResultFolder.h"

#include <QDir>
#include <QFileInfo>

#include "mirror/MirrorName.h"
#include "mirror/ResultPaths.h"
#include "platform/ProgramFolder.h"

QString MakeResultFolders(const QString& textpath, const QString& mirror,
                          const QStringList& levels) {
    QString folder = MirrorResultFolder(textpath, mirror);
    if (folder.isEmpty()) return QString();
    QDir dir;
    dir.mkdir(ResolvePath(SettingsFolder(textpath)));
    dir.mkdir(folder);
    for (const QString& level : levels) {
        // Each level is resolved under the one before, so levels {"A", "B"} make mirror/A and then
        // mirror/A/B, and the returned folder is mirror/A/B.
        folder = ResolvePath(folder, level);
        dir.mkdir(folder);
    }
    return folder;
}

QString ShownResultPath(const SaveJob& s, const QString& below, const QString& written) {
    QString shown =
        s.textpath + QLatin1Char('/') + s.test.mirror.WorkFile + QLatin1Char('/') + below;
    // Only the last component is swapped: below "SixTests/Test5.set" with a written
    // ".../TEST5.SET" shows ".../SixTests/TEST5.SET".
    if (!written.isEmpty())
        shown = shown.left(shown.lastIndexOf(QLatin1Char('/')) + 1) + QFileInfo(written).fileName();
    return shown;
}

QString ResultTreeProblem(const SaveJob& s) {
    if (s.textpath.isEmpty()) return QStringLiteral("no result folder is set");
    const QString problem = ProfileNameProblem(s.test.mirror.WorkFile);
    if (problem.isEmpty()) return problem;
    return QStringLiteral("the mirror name \"%1\" can't be a folder name: %2")
        .arg(s.test.mirror.WorkFile, problem);
}

QString WithCause(const QString& text, const QString& why) {
    return why.isEmpty() ? text : text + QStringLiteral("\r\n") + why;
}
