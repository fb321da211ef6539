#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QImage>

// A JPEG of w×h whose EXIF record says "turn 90° clockwise to show" (orientation 6).
inline QByteArray yon6Jpeg(int w, int h)
{
    QImage resim(w, h, QImage::Format_RGB32);
    resim.fill(Qt::white);
    for (int x = 0; x < w / 4; ++x)
        for (int y = 0; y < h; ++y)
            resim.setPixel(x, y, qRgb(255, 0, 0)); // a red band on the left
    QByteArray jpeg;
    QBuffer b(&jpeg);
    b.open(QIODevice::WriteOnly);
    resim.save(&b, "JPEG", 95);
    const QByteArray tiff = QByteArray::fromHex("4d4d002a00000008" // big-endian, first IFD at 8
                                                "0001" // one entry
                                                "011200030000000100060000" // Orientation SHORT 1 = 6
                                                "00000000"); // no next IFD
    const QByteArray exif = QByteArray("Exif\0\0", 6) + tiff;
    const quint16 uzunluk = quint16(exif.size() + 2);
    QByteArray app1 = QByteArray::fromHex("ffe1");
    app1.append(char(uzunluk >> 8)).append(char(uzunluk & 0xff)).append(exif);
    return jpeg.left(2) + app1 + jpeg.mid(2);
}
