#include "engine/render/PictureDecoder.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/render/Textures.h"

namespace engine {
namespace {

/// A decoded picture's rows as ARGB8888, converted one at a time from
/// whatever it holds (a palette, another byte order), so a large picture
/// being shrunk never needs a full-size 32-bit copy.
class ArgbRows {
  public:
    explicit ArgbRows(SDL_Surface* s) : s_(s), scratch_(2, std::vector<Uint32>(s->w)) {
        if (const SDL_Palette* p = s->format->palette; p && s->format->BitsPerPixel == 8) {
            palette_.assign(256, 0xff000000u);
            for (int i = 0; i < p->ncolors && i < 256; ++i) {
                const SDL_Color c = p->colors[i];
                palette_[i] = Uint32{c.a} << 24 | Uint32{c.r} << 16 | Uint32{c.g} << 8 | c.b;
            }
        }
    }

    /// Row y; valid until two other rows have been asked for.
    const Uint32* row(int y) {
        for (int i = 0; i < 2; ++i)
            if (held_[i] == y)
                return scratch_[i].data();
        const int slot = next_;
        next_ ^= 1;
        held_[slot] = y;
        Uint32* out = scratch_[slot].data();
        const Uint8* in =
            static_cast<const Uint8*>(s_->pixels) + static_cast<std::ptrdiff_t>(y) * s_->pitch;
        if (!palette_.empty()) {
            for (int x = 0; x < s_->w; ++x)
                out[x] = palette_[in[x]];
        } else if (SDL_ConvertPixels(s_->w, 1, s_->format->format, in, s_->pitch,
                                     SDL_PIXELFORMAT_ARGB8888, out, s_->w * 4) != 0) {
            std::fill(out, out + s_->w, 0u);
        }
        return out;
    }

  private:
    SDL_Surface* s_;
    std::vector<std::vector<Uint32>> scratch_;
    std::vector<Uint32> palette_;
    int held_[2] = {-1, -1};
    int next_ = 0;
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

/// The picture scaled smoothly (bilinear) to w x h, as ARGB8888; null when
/// the surface cannot be made.
SDL_Surface* shrunk(ArgbRows& rows, int sourceW, int sourceH, int w, int h) {
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out)
        return nullptr;
    const std::vector<Tap> across = taps(w, sourceW), down = taps(h, sourceH);
    for (int y = 0; y < h; ++y) {
        const Tap& d = down[y];
        const Uint32* top = rows.row(d.first);
        const Uint32* bottom = rows.row(d.second);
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
    out.scale = scale < kFullSizeAbove ? scale : 1.0f;
    SDL_Surface* decoded = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!decoded) {
        out.error = rw ? IMG_GetError() : "cannot open the file";
        return out;
    }
    if (out.scale >= 1 || decoded->w * decoded->h <= kMostPlainPixels) {
        // One 32-bit layout for every picture, whatever the file held
        // (squeezed pictures come as palettes): the measures read it, and a
        // texture is made from it without another conversion.
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(decoded);
        if (!argb) {
            out.error = SDL_GetError();
            return out;
        }
        // Measured on the full picture: the inset is in its pixels.
        out.opaqueInset = seeThroughMargin(argb);
        out.plain = plainColour(argb);
        if (out.scale >= 1) {
            out.pixels = argb;
            return out;
        }
        decoded = argb;
    } else {
        ArgbRows rows(decoded);
        OpaqueEdges edges(decoded->w, decoded->h);
        for (int y = 0; y < decoded->h && edges.margin() >= 0; ++y)
            edges.addRow(rows.row(y), y);
        out.opaqueInset = edges.margin();
    }
    ArgbRows rows(decoded);
    const int w = std::max(1, static_cast<int>(std::lround(decoded->w * out.scale)));
    const int h = std::max(1, static_cast<int>(std::lround(decoded->h * out.scale)));
    out.pixels = shrunk(rows, decoded->w, decoded->h, w, h);
    if (!out.pixels)
        out.error = SDL_GetError();
    SDL_FreeSurface(decoded);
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
