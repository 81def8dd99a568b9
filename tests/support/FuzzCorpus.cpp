/*
 * Collects every readable file under the source tree's fuzz corpus folder, subfolders included, as
 * its path and its whole contents.
 */
#include "tests/support/FuzzCorpus.h"

#include <QDirIterator>
#include <QFile>

std::vector<CorpusText> fuzzCorpusTexts()
{
    std::vector<CorpusText> texts;
    QDirIterator files(QStringLiteral(QUOTERA_SOURCE_DIR "/fuzz/corpus"), QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        // A file that cannot be opened is skipped without any test failure.
        if (file.open(QIODevice::ReadOnly))
            texts.push_back({file.fileName().toStdString(), file.readAll().toStdString()});
    }
    return texts;
}
