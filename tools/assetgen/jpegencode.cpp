// Baseline JPEG encoding of the Winner picture through libjpeg.
// SPDX-License-Identifier: MIT
#include "jpegencode.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <jpeglib.h>

namespace zenkolky::assets {
namespace {

static_assert(kJpegMessageCapacity >= JMSG_LENGTH_MAX);

constexpr int kDotsPerInch = 72;
constexpr UINT8 kDensityUnitDpi = 1;
constexpr std::size_t kHeaderAllowance = 64 * 1024;

struct ErrorManager {
    jpeg_error_mgr base; // first, so the libjpeg pointer can be cast back
    std::jmp_buf jump;
    char *message;
};

void failWithMessage(j_common_ptr cinfo)
{
    auto *manager = reinterpret_cast<ErrorManager *>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, manager->message);
    std::longjmp(manager->jump, 1);
}

// libjpeg's warnings concern reading damaged files, which we never do here;
// keep them off stderr so the tool's output stays clean.
void ignoreMessage(j_common_ptr) {}

} // namespace

bool encodeJpegRgb(const JpegEncodeRequest *request, JpegEncodeResult *result)
{
    result->data = nullptr;
    result->size = 0;
    result->message[0] = '\0';
    if (!request->rgb) {
        std::strncpy(result->message, "no pixel data", kJpegMessageCapacity - 1);
        return false;
    }

    // A buffer large enough for any sane stream means jpeg_mem_dest never
    // reallocates, so on failure we know exactly what to free.
    const std::size_t capacity =
        (request->width > 0 && request->height > 0 ? std::size_t(request->width) * std::size_t(request->height) * 3
                                                   : 0) +
        kHeaderAllowance;
    unsigned char *buffer = static_cast<unsigned char *>(std::malloc(capacity));
    if (!buffer) {
        std::strncpy(result->message, "out of memory", kJpegMessageCapacity - 1);
        return false;
    }
    result->data = buffer;
    result->size = capacity;

    jpeg_compress_struct cinfo;
    ErrorManager errors;
    cinfo.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = failWithMessage;
    errors.base.output_message = ignoreMessage;
    errors.message = result->message;
    if (setjmp(errors.jump)) {
        jpeg_destroy_compress(&cinfo);
        if (result->data != buffer)
            std::free(result->data);
        std::free(buffer);
        result->data = nullptr;
        result->size = 0;
        return false;
    }

    jpeg_create_compress(&cinfo);
    jpeg_mem_dest(&cinfo, &result->data, &result->size);

    cinfo.image_width = JDIMENSION(request->width > 0 ? request->width : 0);
    cinfo.image_height = JDIMENSION(request->height > 0 ? request->height : 0);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, request->quality, TRUE);

    // The defaults already give 4:2:0 YCbCr with two quantisation tables;
    // state the rest of the stream's shape so a library default can't move it.
    cinfo.optimize_coding = FALSE;
    cinfo.arith_code = FALSE;
    cinfo.restart_interval = 0;
    cinfo.restart_in_rows = 0;
    cinfo.write_JFIF_header = TRUE;
    cinfo.JFIF_major_version = 1;
    cinfo.JFIF_minor_version = 1;
    cinfo.density_unit = kDensityUnitDpi;
    cinfo.X_density = kDotsPerInch;
    cinfo.Y_density = kDotsPerInch;
    cinfo.write_Adobe_marker = FALSE;
    cinfo.dct_method = JDCT_ISLOW;
    cinfo.comp_info[0].h_samp_factor = 2;
    cinfo.comp_info[0].v_samp_factor = 2;
    for (int c = 1; c < 3; ++c) {
        cinfo.comp_info[c].h_samp_factor = 1;
        cinfo.comp_info[c].v_samp_factor = 1;
    }

    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(request->rgb + std::size_t(cinfo.next_scanline) * request->stride);
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);

    if (result->data != buffer)
        std::free(buffer);
    return true;
}

std::optional<QByteArray> encodeJpeg(const QImage &image, int quality, QString *error)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    const JpegEncodeRequest request{rgb.constBits(), rgb.width(), rgb.height(), std::size_t(rgb.bytesPerLine()),
                                    quality};
    JpegEncodeResult result;
    if (!encodeJpegRgb(&request, &result)) {
        if (error)
            *error = QString::fromLocal8Bit(result.message);
        return std::nullopt;
    }
    QByteArray bytes(reinterpret_cast<const char *>(result.data), qsizetype(result.size));
    std::free(result.data);
    return bytes;
}

} // namespace zenkolky::assets
