#include "engine/render/PictureDecoder.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/render/PictureRows.h"
#include "engine/render/Textures.h"

namespace engine {
namespace {

/// A picture's rows read from the top down with the last two kept, which is
/// all a smooth shrink samples at once; every row read is also measured for
/// see-through edges.
class RowWindow {
  public:
    RowWindow(PictureRows& rows, OpaqueEdges& edges)
        : rows_(rows), edges_(edges), slots_(2, std::vector<Uint32>(rows.width())) {}

    /// Row y, or null when the file fails before it. Rows are asked for in
    /// order, each at most one behind the last; valid until the next ask.
    const Uint32* row(int y) {
        while (read_ <= y) {
            Uint32* slot = slots_[read_ & 1].data();
            if (!rows_.next(slot))
                return nullptr;
            if (edges_.margin() >= 0)
                edges_.addRow(slot, read_);
            ++read_;
        }
        return slots_[y & 1].data();
    }

    /// Reads the rows no sample reached, while the edges still need them.
    bool finish() {
        while (read_ < rows_.height() && edges_.margin() >= 0)
            if (!row(read_))
                return false;
        return true;
    }

  private:
    PictureRows& rows_;
    OpaqueEdges& edges_;
    std::vector<std::vector<Uint32>> slots_;
    int read_ = 0;
};

/// Where output pixel i of n samples a source of m pixels: the two source
/// pixels and the second one's weight out of 256 (pixel centres aligned).
struct Tap {
    int first, second, weight;
};
std::vector<Tap> taps(int n, int m) {
    std::vector<Tap> out(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const double at = std::clamp((i + 0.5) * m / n - 0.5, 0.0, static_cast<double>(m - 1));
        const int first = static_cast<int>(at);
        out[i] = {first, std::min(first + 1, m - 1),
                  static_cast<int>(std::lround((at - first) * 256))};
    }
    return out;
}

Uint32 blend(Uint32 a, Uint32 b, int weight) {
    Uint32 out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const int ca = static_cast<int>((a >> shift) & 0xff),
                  cb = static_cast<int>((b >> shift) & 0xff);
        out |= static_cast<Uint32>((ca * (256 - weight) + cb * weight + 128) >> 8) << shift;
    }
    return out;
}

/// The picture scaled smoothly (bilinear) to w x h, as ARGB8888, from
/// `row(y)` (rows asked for in order); null when the surface cannot be made
/// or a row cannot be read.
template <class Rows>
SDL_Surface* shrunk(Rows&& row, int sourceW, int sourceH, int w, int h) {
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out)
        return nullptr;
    const std::vector<Tap> across = taps(w, sourceW), down = taps(h, sourceH);
    for (int y = 0; y < h; ++y) {
        const Tap& d = down[y];
        const Uint32* top = row(d.first);
        const Uint32* bottom = row(d.second);
        if (!top || !bottom) {
            SDL_FreeSurface(out);
            return nullptr;
        }
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) +
                                              static_cast<std::ptrdiff_t>(y) * out->pitch);
        for (int x = 0; x < w; ++x) {
            const Tap& a = across[x];
            row[x] = blend(blend(top[a.first], top[a.second], a.weight),
                           blend(bottom[a.first], bottom[a.second], a.weight), d.weight);
        }
    }
    return out;
}

/// Larger pictures are pictures of something: not worth scanning for one colour.
constexpr int kMostPlainPixels = 256 * 256;

/// Fills `out` from the picture's rows: at its size straight into its
/// pixels, or shrunk on the way with only two rows held.
void decodeRows(DecodedPicture& out, PictureRows& rows) {
    const int sourceW = rows.width(), sourceH = rows.height();
    const int w = std::max(1, static_cast<int>(std::lround(sourceW * out.scale)));
    const int h = std::max(1, static_cast<int>(std::lround(sourceH * out.scale)));
    if (out.scale >= 1 || static_cast<long long>(sourceW) * sourceH <= kMostPlainPixels) {
        SDL_Surface* whole = readAllRows(rows, out.error);
        if (!whole)
            return;
        // Measured on the full picture: the inset is in its pixels.
        out.opaqueInset = seeThroughMargin(whole);
        out.plain = plainColour(whole);
        if (out.scale >= 1) {
            out.pixels = whole;
            return;
        }
        out.pixels = shrunk(
            [whole](int y) {
                return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(whole->pixels) +
                                                       static_cast<std::ptrdiff_t>(y) *
                                                           whole->pitch);
            },
            sourceW, sourceH, w, h);
        if (!out.pixels)
            out.error = SDL_GetError();
        SDL_FreeSurface(whole);
        return;
    }
    OpaqueEdges edges(sourceW, sourceH);
    RowWindow window(rows, edges);
    out.pixels = shrunk([&window](int y) { return window.row(y); }, sourceW, sourceH, w, h);
    if (!out.pixels || !window.finish()) {
        out.error = rows.error().empty() ? SDL_GetError() : rows.error();
        if (out.pixels)
            SDL_FreeSurface(out.pixels);
        out.pixels = nullptr;
        return;
    }
    out.opaqueInset = edges.margin();
}

}  // namespace

DecodedPicture::DecodedPicture(DecodedPicture&& other) noexcept {
    *this = std::move(other);
}

DecodedPicture& DecodedPicture::operator=(DecodedPicture&& other) noexcept {
    if (this != &other) {
        if (pixels)
            SDL_FreeSurface(pixels);
        name = std::move(other.name);
        pixels = std::exchange(other.pixels, nullptr);
        scale = other.scale;
        opaqueInset = other.opaqueInset;
        plain = other.plain;
        error = std::move(other.error);
    }
    return *this;
}

DecodedPicture::~DecodedPicture() {
    if (pixels)
        SDL_FreeSurface(pixels);
}

DecodedPicture decodePicture(std::string name, SDL_RWops* rw, float scale) {
    DecodedPicture out;
    out.name = std::move(name);
    out.scale = decodedScale(scale);
    std::unique_ptr<PictureRows> rows = openPictureRows(rw, out.error);
    if (rows)
        decodeRows(out, *rows);
    if (rw)
        SDL_RWclose(rw);
    return out;
}

PictureDecoder::PictureDecoder() {
#ifndef __EMSCRIPTEN__
    // The image library starts its PNG reader on first use; started here,
    // before the thread, it is never started from two threads at once.
    IMG_Init(IMG_INIT_PNG);
    workers_ = std::clamp<std::size_t>(std::thread::hardware_concurrency() / 2, 1, 3);
    for (std::size_t i = 0; i < workers_; ++i)
        threads_.emplace_back([this] { work(); });
#endif
}

PictureDecoder::~PictureDecoder() {
    {
        std::lock_guard lock(mutex_);
        ending_ = true;
        for (Job& job : queued_)
            if (job.rw)
                SDL_RWclose(job.rw);
        queued_.clear();
    }
    wake_.notify_all();
#ifndef __EMSCRIPTEN__
    for (std::thread& t : threads_)
        t.join();
#endif
}

void PictureDecoder::submit(std::string name, SDL_RWops* rw, float scale) {
    {
        std::lock_guard lock(mutex_);
        queued_.push_back({std::move(name), rw, scale});
    }
    wake_.notify_one();
}

std::optional<DecodedPicture> PictureDecoder::next(bool wait) {
    std::unique_lock lock(mutex_);
#ifdef __EMSCRIPTEN__
    (void)wait;
    if (finished_.empty() && !queued_.empty()) {
        Job job = std::move(queued_.front());
        queued_.pop_front();
        lock.unlock();
        DecodedPicture picture = decodePicture(std::move(job.name), job.rw, job.scale);
        lock.lock();
        finished_.push_back(std::move(picture));
    }
#else
    if (wait)
        done_.wait(lock, [this] { return !finished_.empty() || (queued_.empty() && !decoding_); });
#endif
    if (finished_.empty())
        return std::nullopt;
    DecodedPicture picture = std::move(finished_.front());
    finished_.pop_front();
    lock.unlock();
    wake_.notify_one();  // room for the next one
    return picture;
}

std::size_t PictureDecoder::outstanding() const {
    std::lock_guard lock(mutex_);
    return queued_.size() + decoding_ + finished_.size();
}

void PictureDecoder::work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        // Only as many pictures ahead of their textures as there are threads: the
        // decoded pixels of a whole scene would otherwise sit in memory at once.
        wake_.wait(lock, [this] {
            return ending_ || (!queued_.empty() && finished_.size() + decoding_ < workers_);
        });
        if (ending_)
            return;
        Job job = std::move(queued_.front());
        queued_.pop_front();
        ++decoding_;
        lock.unlock();
        DecodedPicture picture = decodePicture(std::move(job.name), job.rw, job.scale);
        lock.lock();
        --decoding_;
        finished_.push_back(std::move(picture));
        done_.notify_all();
    }
}

}  // namespace engine
