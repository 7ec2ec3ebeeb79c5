// JPEG decoding through libjpeg; errors return through setjmp, past C frames only.
#include <csetjmp>
#include <cstdio>
#include <jpeglib.h>
#include <jerror.h>
#include "kit/image/ImageBuffer.h"
#include "kit/image/Raster.h"

namespace kit {
namespace {

struct ErrorTrap {
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
};

void OnError(j_common_ptr info) { std::longjmp(reinterpret_cast<ErrorTrap*>(info->err)->jump, 1); }
// A premature end of data is a warning to libjpeg; a truncated file is refused here.
void OnMessage(j_common_ptr info, int level) {
    if (level < 0 && info->err->msg_code == JWRN_JPEG_EOF) OnError(info);
}
void OnOutput(j_common_ptr) {}
// Called between the rows of every scan while a progressive picture is read in.
void OnProgress(j_common_ptr info) {
    if (reinterpret_cast<j_decompress_ptr>(info)->input_scan_number > kMaxJpegScans) OnError(info);
}

}  // namespace

Image DecodeJPEG(std::string_view data, int64 maxPixels) {
    if (data.size() < 4) return Image();
    ImageBuffer b;
    std::vector<JSAMPLE> row;
    jpeg_decompress_struct jpg{};
    ErrorTrap trap;
    jpeg_progress_mgr progress{};
    progress.progress_monitor = OnProgress;
    jpg.err = jpeg_std_error(&trap.mgr);
    trap.mgr.error_exit = OnError;
    trap.mgr.emit_message = OnMessage;
    trap.mgr.output_message = OnOutput;
    if (setjmp(trap.jump)) {
        jpeg_destroy_decompress(&jpg);
        return Image();
    }
    jpeg_create_decompress(&jpg);
    jpg.progress = &progress;
    jpeg_mem_src(&jpg, reinterpret_cast<const unsigned char*>(data.data()), static_cast<unsigned long>(data.size()));
    if (jpeg_read_header(&jpg, TRUE) != JPEG_HEADER_OK || !IsImageSizeAllowed(jpg.image_width, jpg.image_height, maxPixels)) {
        jpeg_destroy_decompress(&jpg);
        return Image();
    }
    bool cmyk = jpg.jpeg_color_space == JCS_CMYK || jpg.jpeg_color_space == JCS_YCCK;
    jpg.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGRA;
    jpeg_start_decompress(&jpg);
    b.Create(int(jpg.output_width), int(jpg.output_height));
    if (cmyk) row.resize(size_t(jpg.output_width) * 4);
    while (jpg.output_scanline < jpg.output_height) {
        RGBA* line = b[int(jpg.output_scanline)];
        JSAMPROW target = cmyk ? row.data() : reinterpret_cast<JSAMPROW>(line);
        jpeg_read_scanlines(&jpg, &target, 1);
        if (cmyk) {
            // Stored inverted, as Adobe writes it.
            for (JDIMENSION x = 0; x < jpg.output_width; x++) {
                const JSAMPLE* s = &row[size_t(x) * 4];
                int k = s[3];
                line[x] = RGBA{JSAMPLE(s[2] * k / 255), JSAMPLE(s[1] * k / 255), JSAMPLE(s[0] * k / 255), 255};
            }
        }
    }
    jpeg_finish_decompress(&jpg);
    jpeg_destroy_decompress(&jpg);
    return Image(b);
}

}  // namespace kit
