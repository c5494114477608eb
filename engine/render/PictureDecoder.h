// Pictures decoded away from the frame: a PNG becomes 32-bit ARGB pixels,
// shrunk to the screen's scale and measured (opaque edges, one colour), on
// threads of their own where there are threads, so a large backdrop never costs
// a frame more than its upload. Without threads (the browser build) each
// picture is decoded when its result is asked for, one per ask.
#pragma once

#include <SDL.h>

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace engine {

/// One decoded picture. Owns its pixels until taken.
struct DecodedPicture {
    std::string name;
    SDL_Surface* pixels = nullptr;  ///< ARGB8888; null when it could not be decoded
    float scale = 1;                ///< texture pixels per picture pixel
    int opaqueInset = -1;           ///< measured on the full picture
    std::optional<Uint32> plain;
    std::string error;  ///< why there are no pixels

    DecodedPicture() = default;
    DecodedPicture(DecodedPicture&& other) noexcept;
    DecodedPicture& operator=(DecodedPicture&& other) noexcept;
    DecodedPicture(const DecodedPicture&) = delete;
    DecodedPicture& operator=(const DecodedPicture&) = delete;
    ~DecodedPicture();
};

/// Decodes the picture read from `rw` (closed here) at `scale` (below
/// kFullSizeAbove it is shrunk smoothly as its rows are read, with no
/// full-size copy in between). Touches nothing shared: safe
/// on any thread.
DecodedPicture decodePicture(std::string name, SDL_RWops* rw, float scale);

/// Scales from which a picture is decoded at its full size: a hair under 1
/// would blur for nothing.
constexpr float kFullSizeAbove = 0.95f;

/// The scale a picture asked for at `scale` is decoded at.
inline float decodedScale(float scale) {
    return scale < kFullSizeAbove ? scale : 1.0f;
}

class PictureDecoder {
  public:
    PictureDecoder();
    ~PictureDecoder();
    PictureDecoder(const PictureDecoder&) = delete;
    PictureDecoder& operator=(const PictureDecoder&) = delete;

    /// Queues a picture; `rw` belongs to the decoder from now on.
    void submit(std::string name, SDL_RWops* rw, float scale);
    /// A finished picture, oldest first. With `wait`, blocks until one is
    /// finished while any is queued; nothing when none is queued or finished.
    std::optional<DecodedPicture> next(bool wait);
    /// Pictures queued or being decoded and not yet taken.
    std::size_t outstanding() const;

  private:
    struct Job {
        std::string name;
        SDL_RWops* rw = nullptr;
        float scale = 1;
    };
    void work();
    /// Threads that decode (a few, leaving cores to the frame), and so the
    /// pictures decoded or being decoded ahead of their textures at once.
    std::size_t workers_ = 1;

    mutable std::mutex mutex_;
    std::condition_variable wake_;  ///< a job was queued, or the decoder ends
    std::condition_variable done_;  ///< a picture was finished
    std::deque<Job> queued_;
    std::deque<DecodedPicture> finished_;
    std::size_t decoding_ = 0;
    bool ending_ = false;
#ifndef __EMSCRIPTEN__
    std::vector<std::thread> threads_;
#endif
};

}  // namespace engine
