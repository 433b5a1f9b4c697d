#include "app/PictureFrame.h"

#include "sheet/PictureFile.h"

#include <QLabel>

namespace karvelo {

PictureFrame::PictureFrame(QWidget *parent)
    : QFrame(parent)
    , m_image(new QLabel(this))
{
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(1);
    m_image->setObjectName(QStringLiteral("Image"));
    m_image->setAlignment(Qt::AlignCenter);
    m_image->setGeometry(1, 1, 193, 124);
}

void PictureFrame::loadPicture(const QString &fileName)
{
    m_picture = readPicture(fileName);
    showPicture();
}

void PictureFrame::clearPicture()
{
    m_picture = QImage();
    showPicture();
}

void PictureFrame::showPicture()
{
    if (m_picture.isNull())
        m_image->clear();
    else
        m_image->setPixmap(QPixmap::fromImage(m_picture));
}

} // namespace karvelo
