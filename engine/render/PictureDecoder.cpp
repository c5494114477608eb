#include "engine/render/PictureDecoder.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/render/Textures.h"

namespace engine {
namespace {

/// The surface scaled smoothly by `scale` (below 1); null when it cannot be made.
SDL_Surface* shrunk(SDL_Surface* argb, float scale) {
    const int w = std::max(1, static_cast<int>(std::lround(argb->w * scale)));
    const int h = std::max(1, static_cast<int>(std::lround(argb->h * scale)));
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, argb->format->format);
    if (out && SDL_SoftStretchLinear(argb, nullptr, out, nullptr) != 0) {
        SDL_FreeSurface(out);
        out = nullptr;
    }
    return out;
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
    out.scale = scale < kFullSizeAbove ? scale : 1.0f;
    SDL_Surface* decoded = rw ? IMG_Load_RW(rw, 1) : nullptr;
    // One 32-bit layout for every picture, whatever the file held (squeezed
    // pictures come as palettes): the measures below read it, and a texture
    // is made from it without another conversion.
    SDL_Surface* argb =
        decoded ? SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    if (!argb) {
        out.error = rw ? IMG_GetError() : "cannot open the file";
        if (decoded)
            SDL_FreeSurface(decoded);
        return out;
    }
    SDL_FreeSurface(decoded);
    // Measured on the full picture: the inset is in its pixels.
    out.opaqueInset = seeThroughMargin(argb);
    out.plain = plainColour(argb);
    if (out.scale < 1) {
        out.pixels = shrunk(argb, out.scale);
        if (!out.pixels)
            out.error = SDL_GetError();
        SDL_FreeSurface(argb);
    } else {
        out.pixels = argb;
    }
    return out;
}

PictureDecoder::PictureDecoder() {
#ifndef __EMSCRIPTEN__
    // The image library starts its PNG reader on first use; started here,
    // before the thread, it is never started from two threads at once.
    IMG_Init(IMG_INIT_PNG);
    worker_ = std::thread([this] { work(); });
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
    if (worker_.joinable())
        worker_.join();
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
        // Only a picture or two ahead of the textures made from them: the
        // decoded pixels of a whole scene would otherwise sit in memory at once.
        wake_.wait(lock, [this] {
            return ending_ || (!queued_.empty() && finished_.size() < kFinishedAhead);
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
