#pragma once

#include <QByteArray>
#include <QImage>

// Decodes a colour or grey JPEG straight into a 32-bit picture (Format_RGB32), the format the
// raster engine draws. Qt's own reader decodes into 24-bit lines and widens every line
// afterwards, about a quarter of the whole decode; the picture loader decodes every picture a
// screen shows, so it takes this path and keeps Qt's reader for everything else.
// Called on the loader's decoding threads; keeps no state between calls.
namespace PXJpegDecoder {

// True when `data` starts like a JPEG file (the start-of-image marker).
bool looksLikeJpeg(const QByteArray &data);

// Decodes `data` into `image`, which must be a Format_RGB32 picture of the file's size (kept
// memory may be handed in). Returns false, leaving the lines written so far, for a file it
// does not take (CMYK or other colour spaces, another size) or a broken one: the caller then
// decodes the file with Qt's reader.
bool decodeInto(const QByteArray &data, QImage &image);

} // namespace PXJpegDecoder
