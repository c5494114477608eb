/*
 * Loads pictures, sounds, animations, particle presets and fonts by name from one root folder and
 * caches them, failures included as nulls. A sprite starts with just its size. Its texture is made
 * at first draw or ahead of time: prepare hands the file to a decoding thread, advancePrepared
 * copies the result into a texture band by band, and finishUpload gives it to the sprite. Names in
 * awaited_ tie these steps together; a result whose name has left that set is discarded. The
 * release methods free pixels and decoded sound but keep the Sprite and AudioClip objects, so
 * pointers to those stay valid.
 */
#include "engine/platform/Assets.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/ArtScale.h"
#include "engine/render/AnimationClip.h"
#include "engine/render/ParticlePreset.h"
#include "engine/render/PngHeader.h"
#include "engine/render/Textures.h"

namespace engine {
namespace {

/// True for a relative path that stays below the folder it is read from:
/// no absolute paths, no drive letters, no ".." step, no empty name.
bool staysBelowRoot(const std::string& path) {
    // A NUL inside the name would end the C string handed to SDL early, so the path opened would
    // differ from the path checked.
    if (path.empty() || path.find('\0') != std::string::npos)
        return false;
    if (path[0] == '/' || path[0] == '\\')
        return false;
    if (path.size() >= 2 && path[1] == ':')
        return false;
    // Compares whole steps between separators of either kind: "a/../b" is refused although it
    // would end up below the root, while "a..b" passes.
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find_first_of("/\\", start);
        if (end == std::string::npos)
            end = path.size();
        if (path.compare(start, end - start, "..") == 0)
            return false;
        start = end + 1;
    }
    return true;
}

std::string spriteFile(const std::string& name) {
    return "art/" + name + ".png";
}

/// A grown screen lets pictures go only past this ratio, so small changes
/// (a camera easing its size) do not decode them again and again.
constexpr float kRegrowRatio = 1.05f;

// Decoded size over source size: a 200 pixel wide picture held 100 wide gives 0.5. A textureWidth
// of 0 stands for a full-size texture and gives 1.
float textureScaleOf(const Sprite& s) {
    return s.textureWidth > 0 && s.pixelWidth > 0
               ? static_cast<float>(s.textureWidth) / static_cast<float>(s.pixelWidth)
               : 1.0f;
}

// Length follows from the byte count in the open device's format: at 44100 Hz, two channels and 16
// bits, a second is 176400 bytes, so 352800 bytes last 2 seconds. Gives 0 when there is no chunk
// or the device is not open.
float chunkSeconds(const Mix_Chunk* chunk) {
    int freq = 0, channels = 0;
    Uint16 format = 0;
    if (!chunk || !Mix_QuerySpec(&freq, &format, &channels) || freq <= 0 || channels <= 0)
        return 0;
    const int bytes = SDL_AUDIO_BITSIZE(format) / 8;
    return bytes > 0 ? static_cast<float>(chunk->alen) / static_cast<float>(freq * channels * bytes)
                     : 0;
}

/// The sprite shows the decoded picture through `texture`: its size, if
/// decoded smaller, and what it learnt of the picture's pixels.
void showPicture(Sprite& s, const DecodedPicture& picture, SDL_Texture* texture) {
    s.texture = texture;
    s.textureWidth = picture.scale < 1 ? picture.pixels->w : 0;
    s.textureHeight = picture.scale < 1 ? picture.pixels->h : 0;
    s.opaqueInset = picture.opaqueInset;
    s.plain = picture.plain.has_value();
    s.plainArgb = picture.plain.value_or(0);
}

/// Rows of a prepared picture copied into its texture at a time: small
/// enough to stop close to the frame's budget.
constexpr int kUploadBandRows = 64;

}  // namespace

// The one picture being copied into its texture. The texture is not freed with this struct:
// finishUpload passes it to the sprite or destroys it, and dropUpload destroys it.
struct Assets::Upload {
    DecodedPicture picture;
    SDL_Texture* texture = nullptr;
    int rowsDone = 0;
};

Assets::Assets(std::string root) : root_(std::move(root)) {}

Assets::~Assets() {
    decoder_.reset();  // the thread ends before anything it could hand back goes
    dropUpload();
    for (auto& [sprite, held] : pixels_)
        if (held.surface)
            SDL_FreeSurface(held.surface);
    for (auto& [name, s] : sprites_)
        if (s && s->texture)
            destroyTexture(s->texture);
    if (white_ && white_->texture)
        destroyTexture(white_->texture);
    for (auto& [name, c] : clips_)
        if (c)
            freeSound(*c);
    // Fonts can be closed only while the font library is still running; after TTF_Quit they are
    // left alone.
    for (auto& [key, f] : fonts_)
        if (f && TTF_WasInit())
            TTF_CloseFont(f);
}

// Opens a file below the root for reading. Null means a refused path or a file that did not open;
// otherwise the stream has to be closed by whoever receives it.
SDL_RWops* Assets::open(const std::string& relativePath) const {
    if (!staysBelowRoot(relativePath)) {
        log::error("assets: refused the path \"" + relativePath + "\" (outside the assets folder)");
        return nullptr;
    }
    return SDL_RWFromFile((root_ + "/" + relativePath).c_str(), "rb");
}

std::optional<std::string> Assets::readFile(const std::string& relativePath) const {
    SDL_RWops* rw = open(relativePath);
    if (!rw)
        return std::nullopt;
    std::string text;
    const Sint64 size = SDL_RWsize(rw);
    // A stream of unknown size reports a negative number, so it is read in blocks until nothing
    // more comes. An empty file also goes that way and gives an empty string, not nullopt.
    if (size > 0) {
        text.resize(static_cast<std::size_t>(size));
        const std::size_t got = SDL_RWread(rw, text.data(), 1, text.size());
        // A short read leaves the text at the length that really arrived.
        text.resize(got);
    } else {
        char buf[4096];
        std::size_t got = 0;
        while ((got = SDL_RWread(rw, buf, 1, sizeof buf)) > 0)
            text.append(buf, got);
    }
    SDL_RWclose(rw);
    return text;
}

// Finds out by opening the file through SDL, just as open() does, but without an error line for a
// refused path.
bool Assets::exists(const std::string& relativePath) const {
    if (!staysBelowRoot(relativePath))
        return false;
    SDL_RWops* rw = SDL_RWFromFile((root_ + "/" + relativePath).c_str(), "rb");
    if (!rw)
        return false;
    SDL_RWclose(rw);
    return true;
}

bool Assets::listed(const std::string& relativePath) const {
    // The folder is walked once, at the first call, and the result kept: files added later are not
    // seen. Names are compared exactly, with forward slashes and upper and lower case as on disk,
    // even where the file system itself ignores case.
    if (!listing_) {
        listing_.emplace();
        std::error_code ec;
        const std::filesystem::path root(root_);
        for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
            if (it->is_regular_file(ec) || it->is_symlink(ec))
                listing_->insert(std::filesystem::relative(it->path(), root, ec).generic_string());
    }
    return listing_->count(relativePath) > 0;
}

void Assets::decodePicture(Sprite& s) {
    // Cleared before decoding, so a broken picture is reported once and not tried again at each
    // draw. setRenderer and releasePicturesExcept make it due again.
    s.pictureDue = false;
    ++decoded_;
    DecodedPicture picture = engine::decodePicture(s.name, open(spriteFile(s.name)), drawScale_);
    if (!picture.pixels) {
        log::error("sprite \"" + s.name + "\": cannot decode " + spriteFile(s.name) + ": " +
                   picture.error);
        return;
    }
    showPicture(s, picture, makeTexture(renderer_, picture.pixels));
}

float Assets::textureScaleFor(float screenPixelsPerUnit) {
    // With art at 108 pixels per unit, a screen showing 54 per unit gives 0.5; one showing 216 is
    // held at 1, since enlarging would add no detail.
    return std::min(1.0f, screenPixelsPerUnit / static_cast<float>(kArtPixelsPerUnit));
}

void Assets::setDrawScale(float screenPixelsPerUnit) {
    // Written as a negated test so that NaN is turned away along with zero and negative values.
    if (!(screenPixelsPerUnit > 0))
        return;
    const float scale = textureScaleFor(screenPixelsPerUnit);
    if (scale == drawScale_)
        return;
    drawScale_ = scale;
    for (auto& [name, s] : sprites_) {
        // Full-size textures (textureWidth 0) have nothing to gain from a larger scale, and
        // sprites without a texture use the new scale when they are decoded.
        if (!s || !s->texture || s->textureWidth <= 0)
            continue;
        // A texture held at 0.5 stays while the new scale is up to 0.525; at 0.6 it is dropped. A
        // smaller scale leaves existing textures as they are.
        if (scale > textureScaleOf(*s) * kRegrowRatio) {
            destroyTexture(s->texture);
            s->texture = nullptr;
            s->textureWidth = s->textureHeight = 0;
            s->pictureDue = true;  // decoded again at the new size when drawn
        }
    }
}

void Assets::setRenderer(SDL_Renderer* r) {
    if (r == renderer_)
        return;
    // Pictures on their way become textures of the old renderer: dropped,
    // they are decoded when first drawn.
    dropUpload();
    // The decoder may still deliver these pictures; beginUpload discards them because their names
    // are no longer awaited.
    awaited_.clear();
    for (auto& [name, s] : sprites_) {
        if (!s)
            continue;
        if (s->texture)
            destroyTexture(s->texture);
        s->texture = nullptr;
        s->textureWidth = s->textureHeight = 0;
        s->pictureDue = true;  // decoded again for the new renderer when drawn
    }
    if (white_ && white_->texture)
        destroyTexture(white_->texture);
    // The whole white sprite goes, not just its texture, so white() builds it afresh for the new
    // renderer. Pointers obtained from white() earlier end here.
    white_.reset();
    renderer_ = r;
}

// Reads just enough of the file to learn the picture's size, so layout can use a sprite before its
// pixels are decoded. The picture stays due until texture() or a finished upload supplies it.
const Sprite* Assets::sprite(const std::string& name) {
    if (auto it = sprites_.find(name); it != sprites_.end())
        return it->second.get();
    const std::string file = spriteFile(name);
    std::optional<PictureSize> size;
    if (SDL_RWops* rw = open(file)) {
        size = readPngSize(rw);
        // The header check has already consumed bytes, so the stream goes back to its start before
        // the image library looks at it.
        if (!size && SDL_RWseek(rw, 0, RW_SEEK_SET) == 0) {
            // Not a PNG after all: whatever else the image library reads,
            // decoded once for its size.
            ++decoded_;
            if (SDL_Surface* surface = IMG_Load_RW(rw, 0)) {
                size = PictureSize{surface->w, surface->h};
                SDL_FreeSurface(surface);
            }
        }
        SDL_RWclose(rw);
    }
    if (!size) {
        log::error("sprite \"" + name + "\": cannot load " + file + ": " + IMG_GetError());
        sprites_[name] = nullptr;  // reported once
        return nullptr;
    }
    auto s = std::make_unique<Sprite>();
    s->name = name;
    // The size in the file, whatever scale the texture is later decoded at.
    s->pixelWidth = size->width;
    s->pixelHeight = size->height;
    s->pixelsPerUnit = kArtPixelsPerUnit;
    s->pictureDue = true;
    // The Sprite lives on the heap, so this pointer survives the move into the map and later
    // growth of the map.
    const Sprite* out = s.get();
    sprites_[name] = std::move(s);
    return out;
}

SDL_Texture* Assets::texture(const Sprite& s) {
    if (s.texture || !s.pictureDue || !renderer_)
        return s.texture;
    // Only the cache's own sprites wait for their pictures.
    auto it = sprites_.find(s.name);
    // Compares addresses and not just names: a copy of a cached sprite, or another sprite with the
    // same name, gets null here.
    if (it == sprites_.end() || it->second.get() != &s)
        return nullptr;
    // Half uploaded already: the remaining bands are copied now, with no time budget, which spares
    // a second decode.
    if (upload_ && upload_->picture.name == s.name) {
        while (!uploadBand()) {
        }
        finishUpload();
        if (s.texture)
            return s.texture;
    }
    // A picture still with the decoding thread is decoded here as well, since the draw cannot
    // wait. When the thread's result arrives, beginUpload sees that the picture is no longer due
    // and drops it.
    decodePicture(*it->second);
    return s.texture;
}

// Keeps one surface per sprite, at the scale last asked for. Asking at another scale frees the
// earlier surface, so its pointer must not be used after that.
const SDL_Surface* Assets::pixels(const Sprite& s, float scale) {
    scale = decodedScale(scale);
    auto it = pixels_.find(&s);
    if (it != pixels_.end()) {
        if (it->second.scale == scale)
            return it->second.surface;
        if (it->second.surface)
            SDL_FreeSurface(it->second.surface);
        pixels_.erase(it);
    }
    ++decoded_;
    DecodedPicture picture = engine::decodePicture(s.name, open(spriteFile(s.name)), scale);
    if (!picture.pixels)
        log::error("sprite \"" + s.name + "\": cannot decode " + spriteFile(s.name) + ": " +
                   picture.error);
    // Takes the surface out of the picture, so that the cache owns it from here on and frees it.
    SDL_Surface* argb = std::exchange(picture.pixels, nullptr);
    // A failed decode is stored as a null surface with its scale, so the same request does not
    // decode again. pixelsTried tells such a failure from a picture not yet asked for.
    pixels_[&s] = {argb, scale};
    return argb;
}

bool Assets::pixelsTried(const Sprite& s, float scale) const {
    const auto it = pixels_.find(&s);
    return it != pixels_.end() && it->second.scale == decodedScale(scale);
}

// Does nothing for a picture that is already held, already on its way, or not due, so repeated
// calls for a name cost one decode. Without a renderer there is nothing to upload to.
void Assets::prepare(const std::string& spriteName, float screenPixelsPerUnit) {
    const Sprite* s = sprite(spriteName);
    if (!s || !s->pictureDue || s->texture || !renderer_ || awaited_.count(spriteName))
        return;
    SDL_RWops* rw = open(spriteFile(spriteName));
    if (!rw)
        return;
    if (!decoder_)
        decoder_ = std::make_unique<PictureDecoder>();
    ++decoded_;
    decoder_->submit(spriteName, rw,
                     screenPixelsPerUnit > 0 ? textureScaleFor(screenPixelsPerUnit) : drawScale_);
    awaited_.insert(spriteName);
}

void Assets::beginUpload(DecodedPicture picture) {
    const auto awaited = awaited_.find(picture.name);
    if (awaited == awaited_.end())
        return;  // let go while it was being decoded
    // Taken out first, so that each early return below leaves the name free to be prepared again.
    // It goes back in once an upload exists.
    awaited_.erase(awaited);
    auto it = sprites_.find(picture.name);
    Sprite* s = it != sprites_.end() ? it->second.get() : nullptr;
    // Drawn meanwhile, and decoded then.
    if (!s || !s->pictureDue || s->texture || !renderer_)
        return;
    if (!picture.pixels) {
        s->pictureDue = false;  // reported once, as on a first draw
        log::error("sprite \"" + s->name + "\": cannot decode " + spriteFile(s->name) + ": " +
                   picture.error);
        return;
    }
    // Created empty, as a static texture that uploadBand fills over several calls; the sprite does
    // not see it before it is complete.
    SDL_Texture* texture =
        SDL_CreateTexture(renderer_, picture.pixels->format->format, SDL_TEXTUREACCESS_STATIC,
                          picture.pixels->w, picture.pixels->h);
    if (!texture)
        return;  // decoded when first drawn instead
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    awaited_.insert(picture.name);  // waits until its texture is complete
    upload_ = std::make_unique<Upload>(Upload{std::move(picture), texture, 0});
}

// Copies the next rows and tells whether the picture is complete. A picture 150 rows high takes
// three calls of 64, 64 and 22 rows, and the third returns true. An upload must be under way.
bool Assets::uploadBand() {
    const SDL_Surface* pixels = upload_->picture.pixels;
    const int rows = std::min(kUploadBandRows, pixels->h - upload_->rowsDone);
    const SDL_Rect band{0, upload_->rowsDone, pixels->w, rows};
    SDL_UpdateTexture(upload_->texture, &band,
                      static_cast<const Uint8*>(pixels->pixels) +
                          static_cast<std::ptrdiff_t>(upload_->rowsDone) * pixels->pitch,
                      pixels->pitch);
    upload_->rowsDone += rows;
    return upload_->rowsDone >= pixels->h;
}

void Assets::finishUpload() {
    // Moved out first, so upload_ is empty again for the next picture; the decoded pixels last
    // until this function returns.
    std::unique_ptr<Upload> done = std::move(upload_);
    const DecodedPicture& picture = done->picture;
    awaited_.erase(picture.name);
    auto it = sprites_.find(picture.name);
    Sprite* s = it != sprites_.end() ? it->second.get() : nullptr;
    // The sprite got a texture by another way meanwhile; the finished one has no owner and is
    // destroyed.
    if (!s || s->texture) {
        destroyTexture(done->texture);
        return;
    }
    // From here the sprite holds the texture, and a draw finds it without decoding.
    s->pictureDue = false;
    showPicture(*s, picture, done->texture);
}

void Assets::dropUpload() {
    if (!upload_)
        return;
    // Forgetting the name lets prepare ask for the same picture again.
    awaited_.erase(upload_->picture.name);
    destroyTexture(upload_->texture);
    upload_.reset();
}

// Alternates between fetching a decoded picture and copying its bands until nothing is awaited or
// the budget is spent. With wait set, it blocks for the decoder's next picture instead of
// returning when none is ready.
void Assets::advancePrepared(double budgetSeconds, bool wait) {
    const Uint64 start = SDL_GetPerformanceCounter();
    const double perSecond = static_cast<double>(SDL_GetPerformanceFrequency());
    while (!awaited_.empty()) {
        if (!upload_) {
            std::optional<DecodedPicture> picture = decoder_ ? decoder_->next(wait) : std::nullopt;
            if (!picture) {
                // Names left over with no work outstanding would keep decodePrepared's count above
                // zero for good.
                if (!decoder_ || decoder_->outstanding() == 0)
                    awaited_.clear();  // nothing more will come
                return;
            }
            beginUpload(std::move(*picture));
            // beginUpload may have turned the picture down, so the loop looks at awaited_ and
            // upload_ afresh.
            continue;
        }
        if (uploadBand())
            finishUpload();
        // Checked after a band, so at least one band is copied per call even with a budget of
        // zero, and a running upload still moves forward.
        if (static_cast<double>(SDL_GetPerformanceCounter() - start) / perSecond >= budgetSeconds)
            return;
    }
}

void Assets::prepareClip(const std::string& name) {
    // Only notes the name; the loading happens in loadNextPreparedClip. A clip already known is
    // skipped unless its sound was let go.
    if (!clips_.count(name) || soundsLetGo_.count(name))
        clipsAwaited_.insert(name);
}

bool Assets::loadNextPreparedClip() {
    if (clipsAwaited_.empty())
        return false;
    // Copied, because erasing the entry destroys the string it holds.
    const std::string name = *clipsAwaited_.begin();
    clipsAwaited_.erase(clipsAwaited_.begin());
    // A clip that fails is logged and also counts as done, so finishPrepared's loop comes to an
    // end.
    clip(name);
    return true;
}

std::size_t Assets::decodePrepared(double budgetSeconds) {
    // One sound a frame, ahead of the pictures' bands: a short effect takes
    // a few milliseconds to decode, and the scene that plays it is built in
    // a single frame.
    loadNextPreparedClip();
    advancePrepared(budgetSeconds, false);
    // Counts pictures still on their way; sounds still waiting are not included.
    return awaited_.size();
}

void Assets::finishPrepared() {
    while (loadNextPreparedClip()) {
    }
    // With an infinite budget the elapsed time never reaches the limit, so this returns when no
    // awaited picture is left.
    advancePrepared(std::numeric_limits<double>::infinity(), true);
}

// Frees textures and surfaces of sprites not named in keep and returns how many sprites held
// either. The Sprite objects stay, but texture and surface pointers taken from them earlier are
// dead.
int Assets::releasePicturesExcept(const std::set<std::string>& keep) {
    // The running upload goes first, while its name is still in awaited_ and its texture can be
    // destroyed with it.
    if (upload_ && !keep.count(upload_->picture.name))
        dropUpload();
    for (auto it = awaited_.begin(); it != awaited_.end();)
        it = keep.count(*it) ? std::next(it) : awaited_.erase(it);
    int released = 0;
    for (auto& [name, s] : sprites_) {
        if (!s || keep.count(name))
            continue;
        auto pixels = pixels_.find(s.get());
        // Noted before anything is freed; a sprite with both a texture and a surface counts once.
        const bool held = s->texture || (pixels != pixels_.end() && pixels->second.surface);
        if (s->texture)
            destroyTexture(s->texture);
        s->texture = nullptr;
        s->textureWidth = s->textureHeight = 0;
        s->pictureDue = true;  // decoded again when next drawn
        if (pixels != pixels_.end()) {
            if (pixels->second.surface)
                SDL_FreeSurface(pixels->second.surface);
            pixels_.erase(pixels);  // a picture that failed is tried again too
        }
        released += held ? 1 : 0;
    }
    return released;
}

// Looks at the texture alone, while picturesHeld also counts sprites that have just a surface from
// pixels().
bool Assets::pictureHeld(const std::string& spriteName) const {
    auto it = sprites_.find(spriteName);
    return it != sprites_.end() && it->second && it->second->texture;
}

int Assets::picturesHeld() const {
    int n = 0;
    for (const auto& [name, s] : sprites_) {
        const auto pixels = pixels_.find(s.get());
        n += s && (s->texture || (pixels != pixels_.end() && pixels->second.surface)) ? 1 : 0;
    }
    return n;
}

// Counts 4 bytes a pixel at the decoded size: a 200 by 100 picture takes 80000 bytes in full and
// 20000 at half scale. The white sprite and an unfinished upload are not included.
long long Assets::pictureBytesHeld() const {
    long long bytes = 0;
    for (const auto& [name, s] : sprites_)
        if (s && s->texture)
            bytes += s->textureWidth > 0 ? 4LL * s->textureWidth * s->textureHeight
                                         : 4LL * s->pixelWidth * s->pixelHeight;
    for (const auto& [sprite, held] : pixels_)
        if (held.surface)
            bytes += 4LL * held.surface->w * held.surface->h;
    return bytes;
}

void Assets::loadChunk(AudioClip& clip) {
    // Does nothing when the sound is already there or audio is closed, so callers need not check.
    // setAudioOpen comes back for clips skipped while closed.
    if (clip.chunk || clip.stream || !audioOpen_)
        return;
    SDL_RWops* rw = open("sounds/" + clip.name + ".ogg");
    if (!rw)
        return;
    if (streamedClip(clip.name)) {
        clip.stream = Mix_LoadMUS_RW(rw, 1);  // the file stays open while it plays
        if (!clip.stream)
            log::error("clip \"" + clip.name + "\": " + Mix_GetError());
        const double seconds = clip.stream ? Mix_MusicDuration(clip.stream) : 0;
        // The mixer reports a negative duration when it cannot tell; that becomes 0, as does a
        // failed load.
        clip.length = seconds > 0 ? static_cast<float>(seconds) : 0;
        return;
    }
    // The 1 makes the mixer close the stream, also when decoding fails.
    clip.chunk = Mix_LoadWAV_RW(rw, 1);
    ++decodedSounds_;
    if (!clip.chunk)
        log::error("clip \"" + clip.name + "\": " + Mix_GetError());
    clip.length = chunkSeconds(clip.chunk);
}

void Assets::freeSound(AudioClip& clip) {
    if (clip.chunk)
        Mix_FreeChunk(clip.chunk);
    if (clip.stream)
        Mix_FreeMusic(clip.stream);
    // Cleared so that loadChunk can load the clip again; the length stays known.
    clip.chunk = nullptr;
    clip.stream = nullptr;
}

// Frees or reloads the sounds of known clips as audio closes or opens. Chunks are decoded into the
// device's format, so call this with true once the device is open and with false before it closes.
void Assets::setAudioOpen(bool open) {
    if (open == audioOpen_)
        return;
    audioOpen_ = open;
    for (auto& [name, c] : clips_) {
        if (!c)
            continue;
        if (!open)
            freeSound(*c);
        else if (!soundsLetGo_.count(name))
            loadChunk(*c);
    }
}

bool Assets::sounding(const AudioClip& clip) const {
    if (!audioOpen_ || !clip.chunk)
        return false;
    // An argument of -1 asks for the number of channels without changing it.
    const int channels = Mix_AllocateChannels(-1);
    for (int c = 0; c < channels; ++c)
        if (Mix_Playing(c) && Mix_GetChunk(c) == clip.chunk)
            return true;
    return false;
}

// Frees decoded sounds not named in keep and returns how many were freed. Streamed clips are
// passed over, and a clip still sounding is left unmarked, so a later call can let it go.
int Assets::releaseSoundsExcept(const std::set<std::string>& keep) {
    for (auto it = clipsAwaited_.begin(); it != clipsAwaited_.end();)
        it = keep.count(*it) ? std::next(it) : clipsAwaited_.erase(it);
    int released = 0;
    for (auto& [name, c] : clips_) {
        if (!c || keep.count(name) || streamedClip(name) || soundsLetGo_.count(name))
            continue;
        // A jingle that runs over the change of scene is not cut.
        if (sounding(*c))
            continue;
        if (c->chunk) {
            Mix_FreeChunk(c->chunk);
            c->chunk = nullptr;
            ++released;
        }
        // Marked even while audio is closed, so opening it does not load the clip.
        soundsLetGo_.insert(name);
    }
    return released;
}

bool Assets::reloadSound(const std::string& name) {
    auto it = clips_.find(name);
    if (it == clips_.end() || !it->second)
        return false;
    // With audio closed, loadChunk does nothing, but the mark is gone, so setAudioOpen loads the
    // clip when audio opens.
    if (soundsLetGo_.erase(name))
        loadChunk(*it->second);
    // Also false for a streamed clip, which has no chunk.
    return it->second->chunk != nullptr;
}

bool Assets::soundHeld(const std::string& name) const {
    auto it = clips_.find(name);
    return it != clips_.end() && it->second && it->second->chunk;
}

int Assets::soundsHeld() const {
    int n = 0;
    for (const auto& [name, c] : clips_)
        n += c && c->chunk ? 1 : 0;
    return n;
}

long long Assets::soundBytesHeld() const {
    long long bytes = 0;
    for (const auto& [name, c] : clips_)
        if (c && c->chunk)
            bytes += c->chunk->alen;
    return bytes;
}

// Null means that the file is missing. A clip whose decoding failed, or that was asked for while
// audio is closed, is returned without sound, so callers must expect an empty chunk and stream.
const AudioClip* Assets::clip(const std::string& name) {
    if (auto it = clips_.find(name); it != clips_.end()) {
        if (it->second && soundsLetGo_.count(name))
            reloadSound(name);  // wanted again
        return it->second.get();
    }
    const std::string file = "sounds/" + name + ".ogg";
    // Checked here because loadChunk does not open files while audio is closed; a wrong name is
    // reported either way.
    if (!exists(file)) {
        log::error("clip \"" + name + "\": no file " + file);
        clips_[name] = nullptr;
        return nullptr;
    }
    auto c = std::make_unique<AudioClip>();
    c->name = name;
    loadChunk(*c);
    const AudioClip* out = c.get();
    clips_[name] = std::move(c);
    return out;
}

namespace {

/// Reads and parses one content document; null with an error line naming the file.
template <class T, class Parse>
std::unique_ptr<T> loadDocument(const Assets& assets, const std::string& file, Parse parse) {
    auto text = assets.readFile(file);
    if (!text) {
        log::error(file + ": cannot read the file");
        return nullptr;
    }
    // Syntax errors from the JSON library and exceptions thrown by parse end up in the same catch,
    // so a bad document gives an error line and a null.
    try {
        return std::make_unique<T>(parse(nlohmann::json::parse(*text)));
    } catch (const std::exception& e) {
        log::error(file + ": " + e.what());
        return nullptr;
    }
}

}  // namespace

const AnimationClip* Assets::animation(const std::string& name) {
    if (auto it = animations_.find(name); it != animations_.end())
        return it->second.get();
    auto clip = loadDocument<AnimationClip>(
        *this, "animations/" + name + ".json", [this](const nlohmann::json& doc) {
            // Frames get their sprites through this cache, so they share the Sprite objects that
            // other users of the same names have.
            return parseAnimationClip(doc, [this](const std::string& s) { return sprite(s); });
        });
    if (clip)
        clip->name = name;
    const AnimationClip* out = clip.get();
    // A null is stored too, so a bad file is read and reported once.
    animations_[name] = std::move(clip);
    return out;
}

const ParticlePreset* Assets::particlePreset(const std::string& name) {
    if (auto it = presets_.find(name); it != presets_.end())
        return it->second.get();
    auto preset =
        loadDocument<ParticlePreset>(*this, name + ".json", [this](const nlohmann::json& doc) {
            return parseParticlePreset(doc, [this](const std::string& s) { return sprite(s); });
        });
    if (preset)
        preset->name = name;
    const ParticlePreset* out = preset.get();
    presets_[name] = std::move(preset);
    return out;
}

// Each pair of name and pixel size is a font of its own. Failures are remembered as null, so the
// font library has to be started before the first request for a font.
TTF_Font* Assets::font(const std::string& name, int pixelSize) {
    const auto key = std::make_pair(name, pixelSize);
    if (auto it = fonts_.find(key); it != fonts_.end())
        return it->second;
    TTF_Font* f = nullptr;
    if (!TTF_WasInit()) {
        log::error("font \"" + name + "\": the font library is not started");
    } else if (SDL_RWops* rw = open(name + ".ttf")) {
        // The 1 hands the stream to the font library, which keeps reading from it and closes it
        // with the font.
        f = TTF_OpenFontRW(rw, 1, pixelSize);
        if (!f)
            log::error("font \"" + name + "\": " + TTF_GetError());
    } else {
        log::error("font \"" + name + "\": no file " + name + ".ttf");
    }
    fonts_[key] = f;
    return f;
}

// A 4 by 4 plain white sprite, made on first use. Made without a renderer it has no texture until
// setRenderer drops it and a later call builds it again.
const Sprite* Assets::white() {
    if (white_)
        return white_.get();
    white_ = std::make_unique<Sprite>();
    white_->name = "white";
    white_->pixelWidth = white_->pixelHeight = 4;
    white_->plain = true;
    white_->plainArgb = 0xffffffffu;
    if (renderer_) {
        if (SDL_Surface* s =
                SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB8888)) {
            SDL_FillRect(s, nullptr, 0xffffffffu);
            white_->texture = makeTexture(renderer_, s);
            white_->opaqueInset = 0;
            SDL_FreeSurface(s);
        }
    }
    return white_.get();
}

}  // namespace engine
