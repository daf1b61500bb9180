// The KDC files of one folder, read from the system as bytes so that a file
// whose name is not valid UTF-8 is found too (its path keeps those bytes, see
// FileNameBytes.h). Names ending in ".kdc" in any case, hidden ones included;
// regular files and links to them only, never folders, devices or pipes
// (reading one could block). A folder that cannot be read has none, and
// error() says why.
#pragma once

#include <QString>
#include <optional>

class KdcFileScan {
public:
    // folder ends in "/".
    explicit KdcFileScan(const QString &folderWithSlash);
    ~KdcFileScan();
    KdcFileScan(const KdcFileScan &) = delete;
    KdcFileScan &operator=(const KdcFileScan &) = delete;

    // The next file's full path, in the folder's own order; nullopt at the end.
    std::optional<QString> next();

    // The system's error number when the folder could not be opened or its
    // reading broke off (the files found until then stay found); 0 otherwise.
    int error() const { return error_; }

private:
    QString folder_;
    QByteArray folderBytes_;
    void *stream_ = nullptr; // DIR *
    int error_ = 0;
};
