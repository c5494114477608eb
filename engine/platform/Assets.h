// The one loader every asset goes through: files under the assets folder,
// sprites, clips, fonts, animation clips and particle presets, each loaded
// once and cached by name.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/render/Sprite.h"

struct SDL_Renderer;
typedef struct _TTF_Font TTF_Font;

namespace engine {

struct AnimationClip;
struct ParticlePreset;

class Assets {
  public:
    explicit Assets(std::string root);
    ~Assets();

    const std::string& root() const { return root_; }
    /// Reads a file below the assets folder; nothing for a missing file or a
    /// path that climbs out of it.
    std::optional<std::string> readFile(const std::string& relativePath) const;
    bool exists(const std::string& relativePath) const;

    /// Textures are made once a renderer exists; sizes are known without one.
    void setRenderer(SDL_Renderer* r) { renderer_ = r; }
    /// Loaded clips carry sound data only once audio is open.
    void setAudioOpen(bool open) { audioOpen_ = open; }

    /// "chef/body" -> art/chef/body.png. Null (and one error line) when missing.
    const Sprite* sprite(const std::string& name);
    /// "ui/click" -> sounds/ui/click.ogg.
    const AudioClip* clip(const std::string& name);
    /// "breathe" -> animations/breathe.json.
    const AnimationClip* animation(const std::string& name);
    /// "effects/sparkle" -> effects/sparkle.json.
    const ParticlePreset* particlePreset(const std::string& name);
    /// "fonts/main" at a pixel size.
    TTF_Font* font(const std::string& name, int pixelSize);

    /// A plain white texture for rectangles and lines.
    const Sprite* white();

  private:
    std::string root_;
    SDL_Renderer* renderer_ = nullptr;
    bool audioOpen_ = false;
    std::map<std::string, std::unique_ptr<Sprite>> sprites_;
    std::map<std::string, std::unique_ptr<AudioClip>> clips_;
    std::map<std::string, std::unique_ptr<AnimationClip>> animations_;
    std::map<std::string, std::unique_ptr<ParticlePreset>> presets_;
    std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
};

}  // namespace engine
