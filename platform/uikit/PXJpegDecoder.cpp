#include "platform/uikit/PXJpegDecoder.h"

#include <QImageReader>

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

namespace {

// libjpeg reports a fatal error by calling error_exit, which must not return: it jumps back
// to the decode, which then gives up.
struct PXJpegErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

[[noreturn]] void pxJpegErrorExit(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<PXJpegErrorManager *>(info->err)->jump, 1);
}

// Warnings (a truncated file's padding, extra bytes) are not errors: Qt's reader shows such
// files too.
void pxJpegOutputMessage(j_common_ptr) {}

// A decompressor whose fatal errors jump back to the decode and whose warnings are dropped.
void pxJpegCreateDecompress(jpeg_decompress_struct *info, PXJpegErrorManager *err)
{
    info->err = jpeg_std_error(&err->base);
    err->base.error_exit = pxJpegErrorExit;
    err->base.output_message = pxJpegOutputMessage;
    jpeg_create_decompress(info);
}

// Everything that runs between setjmp and a possible longjmp lives in this C-like function:
// no C++ object with a destructor is skipped by the jump.
bool pxJpegDecodeLines(jpeg_decompress_struct *info, PXJpegErrorManager *err, const unsigned char *bytes,
                       unsigned long size, unsigned char *pixels, qsizetype bytesPerLine, int width, int height)
{
    if (setjmp(err->jump)) {
        jpeg_abort_decompress(info);
        return false;
    }
    jpeg_mem_src(info, bytes, size);
    if (jpeg_read_header(info, TRUE) != JPEG_HEADER_OK)
        return false;
    if (info->jpeg_color_space != JCS_YCbCr && info->jpeg_color_space != JCS_GRAYSCALE &&
        info->jpeg_color_space != JCS_RGB)
        return false;
    // Little-endian 0xffRRGGBB is B, G, R, 0xff in memory; JPEG has no alpha, so libjpeg fills
    // the fourth byte with 0xff as Format_RGB32 requires.
    static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "the byte order of JCS_EXT_BGRA is 0xffRRGGBB little-endian");
    info->out_color_space = JCS_EXT_BGRA;
    jpeg_calc_output_dimensions(info);
    if (int(info->output_width) != width || int(info->output_height) != height)
        return false;
    jpeg_start_decompress(info);
    while (info->output_scanline < info->output_height) {
        JSAMPROW row = pixels + qsizetype(info->output_scanline) * bytesPerLine;
        jpeg_read_scanlines(info, &row, 1);
    }
    jpeg_finish_decompress(info);
    return true;
}

// The picture's size from its header. C-like for the same reason as pxJpegDecodeLines.
bool pxJpegReadSize(jpeg_decompress_struct *info, PXJpegErrorManager *err, const unsigned char *bytes,
                    unsigned long size, int *width, int *height)
{
    if (setjmp(err->jump))
        return false;
    jpeg_mem_src(info, bytes, size);
    if (jpeg_read_header(info, TRUE) != JPEG_HEADER_OK)
        return false;
    *width = int(info->image_width);
    *height = int(info->image_height);
    return true;
}

} // namespace

bool PXJpegDecoder::looksLikeJpeg(const QByteArray &data)
{
    return data.size() > 3 && uchar(data[0]) == 0xFF && uchar(data[1]) == 0xD8 && uchar(data[2]) == 0xFF;
}

bool PXJpegDecoder::decodeInto(const QByteArray &data, QImage &image)
{
    if (!looksLikeJpeg(data) || image.isNull() || image.format() != QImage::Format_RGB32)
        return false;
    jpeg_decompress_struct info{};
    PXJpegErrorManager err{};
    pxJpegCreateDecompress(&info, &err);
    const bool ok = pxJpegDecodeLines(&info, &err, reinterpret_cast<const unsigned char *>(data.constData()),
                                      static_cast<unsigned long>(data.size()), image.bits(), image.bytesPerLine(),
                                      image.width(), image.height());
    jpeg_destroy_decompress(&info);
    return ok;
}

QImage PXJpegDecoder::decode(const QByteArray &data)
{
    if (!looksLikeJpeg(data))
        return QImage();
    jpeg_decompress_struct info{};
    PXJpegErrorManager err{};
    pxJpegCreateDecompress(&info, &err);
    int width = 0, height = 0;
    const bool read = pxJpegReadSize(&info, &err, reinterpret_cast<const unsigned char *>(data.constData()),
                                     static_cast<unsigned long>(data.size()), &width, &height);
    jpeg_destroy_decompress(&info);
    constexpr qint64 kBytesPerPixel = 4;
    constexpr qint64 kMegabyte = 1024 * 1024;
    const qint64 limit = qint64(QImageReader::allocationLimit()) * kMegabyte;
    if (!read || width <= 0 || height <= 0 || (limit > 0 && qint64(width) * height * kBytesPerPixel > limit))
        return QImage();
    QImage image(width, height, QImage::Format_RGB32);
    if (image.isNull() || !decodeInto(data, image))
        return QImage();
    return image;
}
