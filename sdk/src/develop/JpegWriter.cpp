#include "develop/JpegWriter.h"

#include <csetjmp>
#include <cstdio>
#include <jpeglib.h>

namespace dc120 {

bool JpegSettingFor(int qualitySetting, JpegSetting &out)
{
    switch (qualitySetting) {
    case 0: out = {95, true}; return true;
    case 1: out = {85, false}; return true;
    case 2: out = {70, false}; return true;
    default: return false;
    }
}

namespace {
struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
};
} // namespace

// libjpeg reports errors through longjmp; every call into it is guarded by
// a setjmp in a function that holds no object with a destructor.
struct JpegWriter::State {
    jpeg_compress_struct cinfo{};
    ErrorManager error{};
    jpeg_destination_mgr dest{};
    uint8_t *out = nullptr;
    size_t capacity = 0;
    bool overflow = false;
    bool created = false;
    bool failed = false;
    size_t length = 0;
    // Where output goes once the caller's buffer is full: compression runs
    // to its end and the caller learns the buffer was too small.
    uint8_t scratch[4096];
};

namespace {

void OnError(j_common_ptr cinfo)
{
    auto *error = reinterpret_cast<ErrorManager *>(cinfo->err);
    std::longjmp(error->jump, 1);
}

void OnMessage(j_common_ptr) {}

} // namespace

JpegWriter::JpegWriter(uint8_t *out, size_t capacity) : state_(std::make_unique<State>())
{
    state_->out = out;
    state_->capacity = capacity;
}

JpegWriter::~JpegWriter()
{
    if (state_->created) jpeg_destroy_compress(&state_->cinfo);
}

bool JpegWriter::overflowed() const { return state_->overflow; }
size_t JpegWriter::length() const { return state_->length; }


bool JpegWriter::begin(int width, int height, const JpegSetting &setting, const std::vector<uint8_t> &exifPayload)
{
    State *s = state_.get();
    if (width <= 0 || height <= 0 || width > JPEG_MAX_DIMENSION || height > JPEG_MAX_DIMENSION) return false;
    if (exifPayload.size() > 65533) return false;
    s->cinfo.err = jpeg_std_error(&s->error.base);
    s->error.base.error_exit = OnError;
    s->error.base.output_message = OnMessage;
    if (setjmp(s->error.jump)) {
        s->failed = true;
        return false;
    }
    jpeg_create_compress(&s->cinfo);
    s->created = true;
    s->cinfo.client_data = s;
    s->dest.init_destination = [](j_compress_ptr cinfo) {
        auto *st = static_cast<State *>(cinfo->client_data);
        cinfo->dest->next_output_byte = st->out;
        cinfo->dest->free_in_buffer = st->capacity;
        if (st->capacity == 0) {
            st->overflow = true;
            cinfo->dest->next_output_byte = st->scratch;
            cinfo->dest->free_in_buffer = sizeof st->scratch;
        }
    };
    s->dest.empty_output_buffer = [](j_compress_ptr cinfo) -> boolean {
        auto *st = static_cast<State *>(cinfo->client_data);
        st->overflow = true;
        cinfo->dest->next_output_byte = st->scratch;
        cinfo->dest->free_in_buffer = sizeof st->scratch;
        return TRUE;
    };
    s->dest.term_destination = [](j_compress_ptr cinfo) {
        auto *st = static_cast<State *>(cinfo->client_data);
        if (!st->overflow) st->length = st->capacity - cinfo->dest->free_in_buffer;
    };
    s->cinfo.dest = &s->dest;
    s->cinfo.image_width = JDIMENSION(width);
    s->cinfo.image_height = JDIMENSION(height);
    s->cinfo.input_components = 3;
    s->cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&s->cinfo);
    jpeg_set_quality(&s->cinfo, setting.quality, TRUE);
    // Chroma components: full resolution, or halved both ways.
    const int h = setting.fullChroma ? 1 : 2;
    s->cinfo.comp_info[0].h_samp_factor = h;
    s->cinfo.comp_info[0].v_samp_factor = h;
    s->cinfo.dct_method = JDCT_ISLOW;
    s->cinfo.write_JFIF_header = FALSE; // EXIF takes the JFIF segment's place
    jpeg_start_compress(&s->cinfo, TRUE);
    if (!exifPayload.empty())
        jpeg_write_marker(&s->cinfo, JPEG_APP0 + 1, exifPayload.data(), unsigned(exifPayload.size()));
    return true;
}

bool JpegWriter::writeRows(const Rgb8Image &image, int rowBegin, int rowEnd)
{
    State *s = state_.get();
    if (s->failed || !s->created) return false;
    if (setjmp(s->error.jump)) {
        s->failed = true;
        return false;
    }
    for (int y = rowBegin; y < rowEnd; ++y) {
        JSAMPROW row = const_cast<JSAMPROW>(image.row(y));
        jpeg_write_scanlines(&s->cinfo, &row, 1);
    }
    return true;
}

bool JpegWriter::finish()
{
    State *s = state_.get();
    if (s->failed || !s->created) return false;
    if (setjmp(s->error.jump)) {
        s->failed = true;
        return false;
    }
    jpeg_finish_compress(&s->cinfo);
    return !s->overflow;
}

} // namespace dc120
