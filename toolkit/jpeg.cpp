// JPEG reading and writing with libjpeg, whose errors come back here as failures: the library's
// own handler would end the program.
#include "toolkit/jpeg.h"

#include "base/bounded_read.h"
#include "base/file_replace.h"

// clang-format off
#include <cstdio>
#include <jpeglib.h>
#include <jerror.h>
// clang-format on

#include <algorithm>
#include <csetjmp>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

namespace quonder {
namespace {

// libjpeg reports errors and warnings here. An error, or a warning that means the pixels are
// damaged, jumps back to the call that started the work, with the library's message kept.
struct ErrorHandler {
    jpeg_error_mgr pub; // first member: libjpeg sees only this part
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void Fail(j_common_ptr c) {
    auto* handler = reinterpret_cast<ErrorHandler*>(c->err);
    c->err->format_message(c, handler->message);
    std::longjmp(handler->jump, 1);
}

// Warnings that leave the picture whole: stray bytes between markers, a newer JFIF revision. Every other
// warning (a file cut short, corrupt data) means that part of the picture would be made up, so it fails the
// read.
bool Harmless(int code) {
    return code == JWRN_EXTRANEOUS_DATA || code == JWRN_JFIF_MAJOR;
}

void OnMessage(j_common_ptr c, int level) {
    if (level < 0 && !Harmless(c->err->msg_code)) Fail(c);
}

void Silent(j_common_ptr) {}

void InstallHandler(ErrorHandler& handler) {
    jpeg_std_error(&handler.pub);
    handler.pub.error_exit = Fail;
    handler.pub.emit_message = OnMessage;
    handler.pub.output_message = Silent;
    handler.message[0] = '\0';
}

// Files larger than this cannot hold a picture that ReadJpeg accepts, unless they are mostly junk.
constexpr std::size_t MaxJpegFileBytes = 64 * 1024 * 1024;

std::optional<Surface> Refuse(std::string* error, const std::string& path, const std::string& why) {
    if (error) *error = path + ": " + why;
    return std::nullopt;
}

// Converts one row of CMYK samples. Adobe's files (the usual kind) store the inks inverted.
void CmykRow(const JSAMPLE* in, Color* out, int width, bool inverted) {
    for (int x = 0; x < width; ++x, in += 4) {
        int c = in[0], m = in[1], y = in[2], k = in[3];
        if (!inverted) c = 255 - c, m = 255 - m, y = 255 - y, k = 255 - k;
        out[x] = Rgb(c * k / 255, m * k / 255, y * k / 255);
    }
}

void RgbRow(const JSAMPLE* in, Color* out, int width) {
    for (int x = 0; x < width; ++x, in += 3)
        out[x] = Rgb(in[0], in[1], in[2]);
}

// Compresses the surface into `bytes`; false if libjpeg fails.
bool Compress(const Surface& s, int quality, std::vector<unsigned char>& bytes) {
    std::vector<JSAMPLE> line(static_cast<std::size_t>(s.width) * 3);
    ErrorHandler handler;
    jpeg_compress_struct cinfo{};
    // libjpeg's memory destination starts in `bytes`, which is usually large enough. When it is
    // not, the library moves the output to a buffer of its own, which is ours to free afterwards.
    bytes.resize(static_cast<std::size_t>(s.width) * static_cast<std::size_t>(s.height) + 16384);
    unsigned char* out = bytes.data();
    unsigned long outSize = bytes.size();

    // Every C++ object above lives across the jump; none is created between here and a libjpeg
    // call, so a jump back skips no destructor.
    InstallHandler(handler);
    cinfo.err = &handler.pub;
    if (setjmp(handler.jump)) {
        jpeg_destroy_compress(&cinfo);
        return false;
    }
    jpeg_create_compress(&cinfo);
    jpeg_mem_dest(&cinfo, &out, &outSize);
    cinfo.image_width = static_cast<JDIMENSION>(s.width);
    cinfo.image_height = static_cast<JDIMENSION>(s.height);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, std::clamp(quality, 1, 100), TRUE);
    // Full colour resolution: the pictures are small, and halving the colour would smear the
    // colour edges of every outline.
    cinfo.comp_info[0].h_samp_factor = 1;
    cinfo.comp_info[0].v_samp_factor = 1;
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        const Color* px = s.row(static_cast<int>(cinfo.next_scanline));
        for (int x = 0; x < s.width; ++x) {
            line[3 * x] = static_cast<JSAMPLE>(RedOf(px[x]));
            line[3 * x + 1] = static_cast<JSAMPLE>(GreenOf(px[x]));
            line[3 * x + 2] = static_cast<JSAMPLE>(BlueOf(px[x]));
        }
        JSAMPROW row = line.data();
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    if (out == bytes.data()) {
        bytes.resize(outSize);
    } else {
        bytes.assign(out, out + outSize);
        std::free(out);
    }
    return true;
}

} // namespace

std::optional<Surface> ReadJpeg(const std::string& path, std::string* error) {
    FileCalls calls;
    const FileRead read = ReadRegularFile(calls, path, MaxJpegFileBytes, OverLimit::Refuse);
    switch (read.outcome) {
    case FileRead::Whole:
        break;
    case FileRead::Missing:
    case FileRead::CannotOpen:
        return Refuse(error, path, std::strerror(read.error));
    case FileRead::NotRegular:
        return Refuse(error, path, "cannot be read: not a regular file");
    case FileRead::TooLarge:
        return Refuse(error, path, "the file is too large for a picture");
    case FileRead::CannotRead:
        return Refuse(error, path, std::string("cannot be read: ") + std::strerror(read.error));
    }
    const auto* data = reinterpret_cast<const unsigned char*>(read.bytes.data());
    const std::size_t size = read.bytes.size();
    if (size == 0) return Refuse(error, path, "the file is empty");
    if (size < 3 || data[0] != 0xFF || data[1] != 0xD8 || data[2] != 0xFF)
        return Refuse(error, path, "not a JPEG picture");

    Surface picture;
    std::vector<JSAMPLE> line;
    ErrorHandler handler;
    jpeg_decompress_struct cinfo{};

    // Every C++ object above lives across the jump; none is created between here and a libjpeg
    // call, so a jump back skips no destructor.
    InstallHandler(handler);
    cinfo.err = &handler.pub;
    if (setjmp(handler.jump)) {
        jpeg_destroy_decompress(&cinfo);
        return Refuse(error, path, std::string("damaged JPEG picture (") + handler.message + ")");
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, data, static_cast<unsigned long>(size));
    jpeg_read_header(&cinfo, TRUE);

    const int64_t width = cinfo.image_width, height = cinfo.image_height;
    if (width > MaxJpegSide || height > MaxJpegSide || width * height > MaxJpegPixels) {
        jpeg_destroy_decompress(&cinfo);
        return Refuse(error, path,
                      "the picture is too large (" + std::to_string(width) + " by " + std::to_string(height) +
                          " pixels)");
    }
    bool cmyk = false;
    switch (cinfo.jpeg_color_space) {
    case JCS_GRAYSCALE:
    case JCS_YCbCr:
    case JCS_RGB:
        cinfo.out_color_space = JCS_RGB;
        break;
    case JCS_CMYK:
    case JCS_YCCK:
        cinfo.out_color_space = JCS_CMYK;
        cmyk = true;
        break;
    default:
        jpeg_destroy_decompress(&cinfo);
        return Refuse(error, path, "the picture's colour format is not supported");
    }

    jpeg_start_decompress(&cinfo);
    picture = Surface::ForOverwrite(static_cast<int>(cinfo.output_width), static_cast<int>(cinfo.output_height));
    line.resize(static_cast<std::size_t>(cinfo.output_width) * cinfo.output_components);
    const bool inverted = cinfo.saw_Adobe_marker;
    while (cinfo.output_scanline < cinfo.output_height) {
        const int y = static_cast<int>(cinfo.output_scanline);
        JSAMPROW row = line.data();
        if (jpeg_read_scanlines(&cinfo, &row, 1) != 1) { // cannot happen with a source in memory
            jpeg_destroy_decompress(&cinfo);
            return Refuse(error, path, "the picture could not be decoded");
        }
        if (cmyk)
            CmykRow(line.data(), picture.row(y), picture.width, inverted);
        else
            RgbRow(line.data(), picture.row(y), picture.width);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return picture;
}

bool WriteJpeg(const Surface& s, const std::string& path, int quality) {
    if (s.empty() || !WellFormed(s)) return false;
    std::vector<unsigned char> bytes;
    if (!Compress(s, quality, bytes)) return false;

    // Written beside the target and renamed over it, so a failed write never spoils an old file.
    return ReplaceFile(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

} // namespace quonder
