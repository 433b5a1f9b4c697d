#include "sheet/PictureFile.h"

#include "common/JpegData.h"
#include "common/KarveloError.h"
#include "common/RegularFile.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

namespace karvelo {

namespace {

QByteArray pictureFormat(const QString &fileName)
{
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg"))
        return "jpeg";
    if (suffix == QLatin1String("png"))
        return "png";
    return {};
}

// The reader's own words for data it cannot decode.
QString damagedFileMessage()
{
    return QImageReader::tr("Unable to read image data");
}

// The reader's own words for a file it cannot open.
QString missingFileMessage()
{
    return QImageReader::tr("File not found");
}

} // namespace

// The file is opened once, and only when it is a regular file, and its bytes decoded from
// memory: a named pipe or a device would keep the reader waiting.
QImage readPicture(const QString &fileName)
{
    QFile file;
    switch (openRegularFile(file, fileName)) {
    case RegularFileOpen::Opened:
        break;
    case RegularFileOpen::NotRegular:
        throw ImageError(notRegularFileMessage(fileName));
    case RegularFileOpen::Failed:
        throw ImageError(missingFileMessage());
    }
    QBuffer data;
    data.setData(file.readAll());
    if (file.error() != QFileDevice::NoError)
        throw ImageError(file.errorString());
    QImageReader reader(&data, pictureFormat(fileName));
    const QImage image = reader.read();
    if (image.isNull())
        throw ImageError(reader.errorString());
    // The reader may have found JPEG data by its content whatever the name says.
    if (data.data().startsWith("\xFF\xD8") && !jpegIsComplete(data.data()))
        throw ImageError(damagedFileMessage());
    return image;
}

} // namespace karvelo
