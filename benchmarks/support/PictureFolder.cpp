/*
 * Builds a temporary folder of count pictures. Each of the five samples is copied once under a
 * hidden .src- name, then pic0000.kdc, pic0001.kdc and so on are linked to those copies in turn.
 */
#include "benchmarks/support/PictureFolder.h"

#include <QFile>
#include <QStringList>
#include <unistd.h>

std::unique_ptr<QTemporaryDir> MakePictureFolder(int count)
{
    const QString samples = QStringLiteral(PICTARN_SAMPLES_DIR);
    const QStringList names{"DC120-flash-raw.kdc", "DC120-flash-high.kdc", "DC120-flash-medium.kdc",
                            "DC120-flash-low.kdc", "DC120_2.KDC"};
    auto dir = std::make_unique<QTemporaryDir>();
    QStringList sources;
    for (const QString &name : names) {
        const QString copy = dir->path() + QStringLiteral("/.src-") + name + QStringLiteral(".bin");
        // If any sample cannot be copied, null is returned and the folder is destroyed along with
        // whatever it already holds.
        if (!QFile::copy(samples + QLatin1Char('/') + name, copy)) return nullptr;
        sources << copy;
    }
    for (int i = 0; i < count; ++i) {
        // The links cycle through the copies: pic0007 gets 7 % 5 = 2, the medium-quality sample.
        const QString source = sources[i % sources.size()];
        const QString target = dir->path() + QStringLiteral("/pic%1.kdc").arg(i, 4, 10, QLatin1Char('0'));
        // A hard link is tried first; QFile::link, tried only if that fails, makes a symbolic
        // link.
        if (::link(QFile::encodeName(source).constData(), QFile::encodeName(target).constData()) != 0 &&
            !QFile::link(source, target))
            return nullptr;
    }
    return dir;
}
