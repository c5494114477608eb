/*
 * Checks the next 24 bytes of a stream as the start of a PNG and takes the picture's size from
 * them, leaving the stream past what was read.
 */
#include "engine/render/PngHeader.h"

#include <SDL.h>

#include <cstdint>
#include <cstring>

namespace engine {
namespace {

constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr std::uint32_t kHeaderLength = 13;  // IHDR's data: sizes, depth, colour, methods
constexpr std::uint32_t kLargestSide = 0x7fffffffu;

// Widening each byte before the shift keeps a top byte of 0x80 or more out of an int's sign bit.
// Bytes 0, 0, 1, 0 give 256.
std::uint32_t bigEndian(const unsigned char* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
           std::uint32_t{p[3]};
}

}  // namespace

std::optional<PictureSize> readPngSize(SDL_RWops* rw) {
    // Signature (8), then the first chunk: length (4), type (4), width, height.
    unsigned char head[24];
    if (!rw || SDL_RWread(rw, head, 1, sizeof head) != sizeof head)
        return std::nullopt;
    if (std::memcmp(head, kSignature, sizeof kSignature) != 0 ||
        bigEndian(head + 8) != kHeaderLength || std::memcmp(head + 12, "IHDR", 4) != 0)
        return std::nullopt;
    const std::uint32_t w = bigEndian(head + 16), h = bigEndian(head + 20);
    // The upper bound makes the casts to int below lossless.
    if (w == 0 || h == 0 || w > kLargestSide || h > kLargestSide)
        return std::nullopt;
    return PictureSize{static_cast<int>(w), static_cast<int>(h)};
}

}  // namespace engine
