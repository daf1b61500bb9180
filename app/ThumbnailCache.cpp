#include "app/ThumbnailCache.h"

#include "disk/FileNameBytes.h"
#include "disk/FileSystem.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QImageReader>
#include <QImageWriter>
#include <array>
#include <exception>
#include <sys/stat.h>

namespace thumbnailcache {

namespace {

const char kUriKey[] = "Thumb::URI";
const char kMTimeKey[] = "Thumb::MTime";

// Each missing folder of the cache made private to the user; an existing
// one is left as it is.
bool MakePrivateFolders(const QString &folder)
{
    const QByteArray bytes = FileNameBytes(folder);
    for (qsizetype at = 1; at <= bytes.size(); ++at) {
        if (at < bytes.size() && bytes[at] != '/') continue;
        const QByteArray part = bytes.left(at);
        if (::mkdir(part.constData(), 0700) != 0 && errno != EEXIST) return false;
    }
    struct stat info{};
    return ::stat(bytes.constData(), &info) == 0 && S_ISDIR(info.st_mode);
}

// The text chunks (tEXt) ahead of the pixels, without decoding them; a
// key stored compressed (zTXt, iTXt) is not found here.
QHash<QString, QString> PlainTextKeys(QIODevice &file)
{
    QHash<QString, QString> keys;
    if (file.read(8) != QByteArrayLiteral("\x89PNG\r\n\x1a\n")) return keys;
    for (;;) {
        const QByteArray head = file.read(8);
        if (head.size() != 8) break;
        const quint32 length = (quint32(uchar(head[0])) << 24) | (quint32(uchar(head[1])) << 16) |
                               (quint32(uchar(head[2])) << 8) | quint32(uchar(head[3]));
        const QByteArray type = head.mid(4, 4);
        if (type == "IDAT" || type == "IEND" || length > 65536) break;
        const QByteArray data = file.read(length);
        file.read(4); // CRC
        if (type != "tEXt" || data.size() != int(length)) continue;
        const int nul = data.indexOf('\0');
        if (nul > 0) keys.insert(QString::fromLatin1(data.left(nul)), QString::fromLatin1(data.mid(nul + 1)));
    }
    return keys;
}

uint32_t Crc32(const QByteArray &bytes)
{
    static const auto table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    uint32_t crc = 0xFFFFFFFFu;
    for (const char byte : bytes) crc = table[(crc ^ uchar(byte)) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

void AppendBigEndian(QByteArray &bytes, uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8) bytes.append(char((value >> shift) & 0xFF));
}

// A plain tEXt chunk, as the desktop's libraries write these keys (the
// toolkit would compress a long value, which readers must then inflate).
QByteArray TextChunk(const QByteArray &key, const QByteArray &value)
{
    const QByteArray body = QByteArrayLiteral("tEXt") + key + '\0' + value;
    QByteArray chunk;
    AppendBigEndian(chunk, uint32_t(body.size() - 4));
    chunk += body;
    AppendBigEndian(chunk, Crc32(body));
    return chunk;
}

} // namespace

bool IsCachedSize(int size) { return size == 128 || size == 256; }

QString Folder(int size)
{
    QString base = qEnvironmentVariable("XDG_CACHE_HOME");
    if (!QDir::isAbsolutePath(base)) base = QDir::homePath() + QStringLiteral("/.cache");
    return base + QStringLiteral("/thumbnails/") + (size == 256 ? QStringLiteral("large") : QStringLiteral("normal"));
}

QByteArray FileUri(const QString &path)
{
    // GLib's rule for a path in a URI: unreserved characters, the
    // sub-delimiters, ':', '@' and '/' stay, every other byte is escaped.
    return QByteArrayLiteral("file://") + FileNameBytes(path).toPercentEncoding("!$&'()*+,;=:@/");
}

QString CachePath(const QString &path, int size)
{
    const QByteArray md5 = QCryptographicHash::hash(FileUri(path), QCryptographicHash::Md5).toHex();
    return Folder(size) + QLatin1Char('/') + QString::fromLatin1(md5) + QStringLiteral(".png");
}

std::optional<int64_t> ModifiedTime(const QString &path)
{
    struct stat info{};
    if (::stat(FileNameBytes(path).constData(), &info) != 0) return std::nullopt;
    return int64_t(info.st_mtime);
}

QImage Read(const QString &path, int size, int64_t mtime, bool checkOnly)
{
    if (!IsCachedSize(size)) return {};
    QFile file(CachePath(path, size));
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QString uri = QString::fromLatin1(FileUri(path)), time = QString::number(mtime);
    const QHash<QString, QString> keys = PlainTextKeys(file);
    const bool plain = keys.contains(QLatin1String(kUriKey)) && keys.contains(QLatin1String(kMTimeKey));
    if (plain && (keys.value(QLatin1String(kUriKey)) != uri || keys.value(QLatin1String(kMTimeKey)) != time)) return {};
    if (plain && checkOnly) {
        QImage current(1, 1, QImage::Format_RGB32);
        current.fill(Qt::white);
        return current;
    }
    // Keys stored compressed are read with the pixels.
    file.seek(0);
    QImage image = QImageReader(&file, "png").read();
    if (!plain && (image.text(QLatin1String(kUriKey)) != uri || image.text(QLatin1String(kMTimeKey)) != time)) return {};
    return image;
}

bool Write(const QString &path, int size, int64_t mtime, const QImage &image)
{
    if (!IsCachedSize(size) || image.isNull()) return false;
    const QString folder = Folder(size);
    if (!MakePrivateFolders(folder)) return false;
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!QImageWriter(&buffer, "png").write(image)) return false;
    // The keys go right after the header chunk (signature 8, IHDR 25 bytes),
    // ahead of the pixels, where a reader finds them without decoding.
    constexpr qsizetype kAfterHeader = 8 + 25;
    if (png.size() < kAfterHeader || png.mid(12, 4) != "IHDR") return false;
    png.insert(kAfterHeader, TextChunk(kUriKey, FileUri(path)) + TextChunk(kMTimeKey, QByteArray::number(qlonglong(mtime))) +
                                 TextChunk("Software", "Pictarn"));
    try {
        disk::WriteOptions options;
        options.newFileMode = 0600;
        disk::WriteAtomically(FileNameBytes(CachePath(path, size)).toStdString(),
                              {std::span(reinterpret_cast<const uint8_t *>(png.constData()), size_t(png.size()))},
                              options);
    } catch (const std::exception &) {
        return false;
    }
    return true;
}

} // namespace thumbnailcache
