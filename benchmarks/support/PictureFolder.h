// Benchmark input: a temporary folder of many DC120 pictures made from the
// real samples beside the project.
#pragma once

#include <QTemporaryDir>
#include <memory>

// A folder of count pictures pic0000.kdc...: one copy of each DC120 sample
// (hidden names), then hard links to the copies (symbolic links where hard
// links fail), so the files are in the page cache after the first round.
// Null when the samples are absent.
std::unique_ptr<QTemporaryDir> MakePictureFolder(int count);
