#pragma once

#include <QByteArray>
#include <QImage>

// Decodes a colour or grey JPEG straight into a 32-bit picture (Format_RGB32), the format the
// raster engine draws. Qt's own reader decodes into 24-bit lines and widens every line
// afterwards, about a quarter of the whole decode; the picture loader decodes every picture a
// screen shows, and the launch decodes the stored splash picture ahead of the window (decode
// spares it Qt's reader, whose image-format plugin the first JPEG would load), so both take this
// path and keep Qt's reader for everything else. Called on decoding threads of the pool and
// the loader; keeps no state between calls.
namespace PXJpegDecoder {

// True when `data` starts like a JPEG file (the start-of-image marker).
bool looksLikeJpeg(const QByteArray &data);

// Decodes `data` into `image`, which must be a Format_RGB32 picture of the file's size (kept
// memory may be handed in). Returns false, leaving the lines written so far, for a file it
// does not take (CMYK or other colour spaces, another size) or a broken one: the caller then
// decodes the file with Qt's reader.
bool decodeInto(const QByteArray &data, QImage &image);

// Decodes `data` into a new Format_RGB32 picture of the size its header gives, as QImage's own
// loading does (which leaves an Exif orientation unapplied). Null for a file decodeInto does not
// take or one larger than Qt's reader allows: the caller then uses Qt's reader.
QImage decode(const QByteArray &data);

} // namespace PXJpegDecoder
