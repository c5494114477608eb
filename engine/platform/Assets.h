// The one loader every asset goes through: files under the assets folder,
// sprites, clips, fonts, animation clips and particle presets, each loaded
// once and cached by name.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/render/PictureDecoder.h"
#include "engine/render/Sprite.h"

struct SDL_Renderer;
struct SDL_RWops;
struct SDL_Surface;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace engine {

struct AnimationClip;   // engine/render/AnimationClip.h
struct ParticlePreset;  // engine/render/ParticlePreset.h

class Assets {
  public:
    explicit Assets(std::string root);
    ~Assets();

    const std::string& root() const { return root_; }
    /// Reads a file below the assets folder; nothing for a missing file or a
    /// path that climbs out of it.
    std::optional<std::string> readFile(const std::string& relativePath) const;
    bool exists(const std::string& relativePath) const;
    /// Whether the assets folder holds this file, from a listing of the
    /// folder made once (for questions asked by the hundred).
    bool listed(const std::string& relativePath) const;

    /// Textures are made once a renderer exists; sizes are known without one.
    /// Changing the renderer lets go of every texture made for the old one.
    void setRenderer(SDL_Renderer* r);
    /// Loaded clips carry sound data only while audio is open; clips loaded
    /// before it opened get theirs now (except those let go), and lose it
    /// when it closes.
    void setAudioOpen(bool open);
    /// How many screen pixels a world unit takes now. Where that is fewer
    /// than the art's, pictures are decoded smaller (never larger); when it
    /// grows, those decoded smaller are let go to decode again at the new size.
    void setDrawScale(float screenPixelsPerUnit);
    /// Texture pixels per picture pixel for a screen showing this many pixels a unit.
    static float textureScaleFor(float screenPixelsPerUnit);
    /// Texture pixels per picture pixel for pictures decoded now (at most 1).
    float drawScale() const { return drawScale_; }

    /// "chef/body" -> art/chef/body.png. Null (and one error line) when missing.
    /// Only the file's header is read: the size is known at once, the pixels
    /// are decoded when the sprite is first drawn.
    const Sprite* sprite(const std::string& name);
    /// The sprite's texture, decoded from its file and made on the first ask
    /// and kept. Null without a renderer, or when the picture cannot be
    /// decoded (reported once).
    SDL_Texture* texture(const Sprite& s);
    /// The sprite's pixels as 32-bit ARGB, decoded on the first ask and kept
    /// until its picture is let go (for pictures the CPU works on, such as
    /// masks). Null when the picture cannot be decoded. Works without a
    /// renderer. Below 1, `scale` decodes them smaller, as a texture is
    /// (textureScaleFor); asked at another scale, they are decoded again.
    const SDL_Surface* pixels(const Sprite& s, float scale = 1);
    /// Whether the sprite's pixels at this scale have been decoded (or
    /// tried) and are held.
    bool pixelsTried(const Sprite& s, float scale = 1) const;
    /// Queues the sprite's picture to be decoded ahead of its first draw (the
    /// loading screen prepares the next scene's pictures this way). Pictures
    /// are decoded off the frame where there are threads; their textures are
    /// made by decodePrepared. `screenPixelsPerUnit` is the scale the picture
    /// will be shown at (0: the one drawn at now).
    void prepare(const std::string& spriteName, float screenPixelsPerUnit = 0);
    /// Queues a sound to be decoded ahead of the scene that plays it (one a
    /// frame, by decodePrepared); nothing for one loaded already, unless its
    /// sound was let go.
    void prepareClip(const std::string& clipName);
    /// Decodes the next prepared sound, then makes textures of pictures
    /// decoded so far, a band of rows at a time, until `budgetSeconds` of
    /// real time are spent; returns how many prepared pictures still wait.
    std::size_t decodePrepared(double budgetSeconds);
    /// Decodes every prepared sound, and waits for every prepared picture
    /// and makes its texture (before a first frame, where nothing is shown yet).
    void finishPrepared();
    std::size_t picturesWaiting() const { return awaited_.size(); }
    std::size_t clipsWaiting() const { return clipsAwaited_.size(); }
    /// Lets go of the decoded picture (texture and pixels) of every sprite
    /// not named in `keep`; each is decoded again when next asked for.
    /// Returns how many were let go.
    int releasePicturesExcept(const std::set<std::string>& keep);
    /// The sprite's picture is decoded and held now.
    bool pictureHeld(const std::string& spriteName) const;
    /// Pictures decoded and held now (as a texture, pixels or both), and
    /// the bytes of those textures and pixels (4 per pixel).
    int picturesHeld() const;
    long long pictureBytesHeld() const;
    /// Pictures decoded (or tried) from files so far: each one once per
    /// renderer, and a file that is not a PNG once more for its size.
    int decodedPictures() const { return decoded_; }
    /// Sounds decoded from files so far, each decode again counted (music
    /// is streamed, not decoded).
    int decodedSounds() const { return decodedSounds_; }
    /// "ui/click" -> sounds/ui/click.ogg. Null (and one error line) when
    /// missing. The clip stays at its address for the life of the cache; a
    /// clip whose sound was let go is decoded again when asked for.
    const AudioClip* clip(const std::string& name);
    /// Lets go of the decoded sound of every clip not named in `keep`, except
    /// those sounding now (freed at a later call once silent) and streamed
    /// ones. Each clip stays; its sound is decoded again when it is next
    /// asked for, prepared or played (`reloadSound`). Returns how many were let go.
    int releaseSoundsExcept(const std::set<std::string>& keep);
    /// Decodes again the sound of a clip that was let go, if audio is open;
    /// true when the clip now has sound data.
    bool reloadSound(const std::string& clipName);
    /// The clip's sound is decoded and held now.
    bool soundHeld(const std::string& clipName) const;
    /// Sounds decoded and held now, and the bytes of their samples.
    int soundsHeld() const;
    long long soundBytesHeld() const;
    /// "breathe" -> animations/breathe.json. Null (and an error line naming
    /// the file and the fault) when missing or malformed.
    const AnimationClip* animation(const std::string& name);
    /// "effects/sparkle" -> effects/sparkle.json. Null as for animations.
    const ParticlePreset* particlePreset(const std::string& name);
    /// "fonts/main" -> fonts/main.ttf at a pixel size. Null when missing.
    TTF_Font* font(const std::string& name, int pixelSize);

    /// A plain white texture for rectangles and lines.
    const Sprite* white();

  private:
    /// The one place content files are opened (paths checked to stay below the root).
    SDL_RWops* open(const std::string& relativePath) const;
    void decodePicture(Sprite& s);
    /// A picture decoded ahead: the texture it becomes is made band by band.
    struct Upload;
    void beginUpload(DecodedPicture picture);
    /// Copies the next band of rows; true when the texture is complete.
    bool uploadBand();
    void finishUpload();
    void dropUpload();
    /// Takes decoded pictures and makes their textures until the budget is
    /// spent; with `wait`, waits for pictures still being decoded.
    void advancePrepared(double budgetSeconds, bool wait);
    /// Loads the next prepared sound; false when none waits.
    bool loadNextPreparedClip();
    void loadChunk(AudioClip& clip);
    void freeSound(AudioClip& clip);
    /// Some mixer channel plays the clip's sound now.
    bool sounding(const AudioClip& clip) const;

    std::string root_;
    SDL_Renderer* renderer_ = nullptr;
    bool audioOpen_ = false;
    float drawScale_ = 1;
    int decoded_ = 0;
    int decodedSounds_ = 0;
    std::map<std::string, std::unique_ptr<Sprite>> sprites_;
    struct HeldPixels {
        SDL_Surface* surface = nullptr;  ///< null: tried and failed
        float scale = 1;                 ///< as asked for
    };
    std::map<const Sprite*, HeldPixels> pixels_;
    std::map<std::string, std::unique_ptr<AudioClip>> clips_;
    std::map<std::string, std::unique_ptr<AnimationClip>> animations_;
    std::map<std::string, std::unique_ptr<ParticlePreset>> presets_;
    std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
    std::unique_ptr<Sprite> white_;
    std::unique_ptr<PictureDecoder> decoder_;  ///< made on the first picture prepared
    std::unique_ptr<Upload> upload_;
    std::set<std::string> awaited_;       ///< prepared, and still wanted when decoded
    std::set<std::string> clipsAwaited_;  ///< sounds prepared and not loaded yet
    std::set<std::string> soundsLetGo_;   ///< clips whose sound was let go: loaded when wanted
    /// The assets folder's files, listed on the first ask.
    mutable std::optional<std::set<std::string>> listing_;
};

}  // namespace engine
