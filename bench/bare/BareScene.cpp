/*
 * Draws the benchmark scene into a memory surface through SDL's software renderer, without a real
 * window. open must succeed before frame is called: it creates the surface and renderer, loads the
 * textures and presets in the order of the layout's name tables, and places the emitters. Each
 * frame then moves the clock and the emitters on by one fixed step and redraws everything. Sprites
 * keep no state, since their pose is worked out afresh from the clock, while particles live in
 * their emitter from frame to frame. The finished picture stays in the surface, from which savePng
 * writes it.
 */
#include "bench/bare/BareScene.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "bench/BenchLayout.h"

namespace bench {
namespace {

// The camera shows 10 world units over 720 pixels, so one unit is 72 pixels.
constexpr float kPixelsPerUnit = kScreenHeight / (2 * kCameraHalfHeight);
constexpr float kPi = 3.14159265f;

float screenX(float x) {
    return kScreenWidth / 2.0f + x * kPixelsPerUnit;
}
// World y grows upwards and screen y downwards, hence the minus: y = 5 gives 360 - 5 * 72 = 0, the
// top edge.
float screenY(float y) {
    return kScreenHeight / 2.0f - y * kPixelsPerUnit;
}

// A missing key leaves out untouched, so the defaults in Preset stand. A value that is not a
// number throws, which loadPreset turns into its error.
void readRange(const nlohmann::json& doc, const char* key, float out[2]) {
    if (!doc.contains(key))
        return;
    out[0] = doc[key][0].get<float>();
    out[1] = doc[key][1].get<float>();
}

// Drops the first character and reads the rest as hexadecimal: "#ff8000" becomes 0xff8000. Text
// that is no number throws, and loadPreset catches it.
unsigned parseHexColor(const std::string& text) {
    return static_cast<unsigned>(std::stoul(text.substr(1), nullptr, 16));
}

}  // namespace

// Frees in the reverse order of creation: textures belong to the renderer, and the renderer draws
// into the surface. The null checks cover an open that stopped half way.
BareScene::~BareScene() {
    for (auto& t : pictures_)
        SDL_DestroyTexture(t.texture);
    for (auto& p : presets_)
        SDL_DestroyTexture(p.picture.texture);
    if (renderer_)
        SDL_DestroyRenderer(renderer_);
    if (surface_)
        SDL_FreeSurface(surface_);
    IMG_Quit();
    SDL_Quit();
}

bool BareScene::open(const std::string& assetsDir, std::string* error) {
    // The dummy driver needs no display. SDL reads the hint while it initialises, so it has to be
    // set first.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        *error = SDL_GetError();
        return false;
    }
    IMG_Init(IMG_INIT_PNG);
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, kScreenWidth, kScreenHeight, 32,
                                              SDL_PIXELFORMAT_ARGB8888);
    renderer_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
    // Covers both failures, since a missing surface leaves the renderer null as well.
    if (!renderer_) {
        *error = SDL_GetError();
        return false;
    }
    // Kept in the order of kSpriteNames, because SpritePlan::picture indexes this vector directly.
    // The presets below follow kEffectNames for the same reason.
    for (auto name : kSpriteNames) {
        Texture t;
        if (!loadTexture(assetsDir + "/art/" + std::string(name) + ".png", t, error))
            return false;
        pictures_.push_back(t);
    }
    for (auto name : kEffectNames) {
        Preset p;
        if (!loadPreset(assetsDir, std::string(name), p, error))
            return false;
        presets_.push_back(std::move(p));
    }
    for (int i = 0; i < kEffectCount; ++i) {
        const EffectPlan plan = effectPlan(i);
        // runTime and carry start at 0, which makes the first advanceEmitter fire the burst.
        emitters_.push_back({plan.preset, plan.x, plan.y});
    }
    return true;
}

bool BareScene::loadTexture(const std::string& file, Texture& out, std::string* error) {
    SDL_Surface* s = IMG_Load(file.c_str());
    if (!s) {
        *error = file + ": " + IMG_GetError();
        return false;
    }
    // The size is copied before the surface is freed, and the surface is freed before the texture
    // is checked, so both outcomes release it.
    out.texture = SDL_CreateTextureFromSurface(renderer_, s);
    out.w = s->w;
    out.h = s->h;
    SDL_FreeSurface(s);
    if (!out.texture) {
        *error = file + ": " + SDL_GetError();
        return false;
    }
    // Blending lets the picture's transparent pixels and the fading alpha set in draw take effect.
    SDL_SetTextureBlendMode(out.texture, SDL_BLENDMODE_BLEND);
    return true;
}

bool BareScene::loadPreset(const std::string& assetsDir, const std::string& name, Preset& p,
                           std::string* error) {
    const std::string file = assetsDir + "/" + name + ".json";
    std::ifstream in(file);
    if (!in) {
        *error = file + ": cannot read";
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    // Only "sprite" is required; at throws without it, while the other keys fall back to defaults.
    // Parse and type errors end in the catch below and are reported with the file's name.
    try {
        const auto doc = nlohmann::json::parse(text.str());
        if (!loadTexture(assetsDir + "/art/" + doc.at("sprite").get<std::string>() + ".png",
                         p.picture, error))
            return false;
        p.duration = doc.value("duration", 1.0f);
        p.burst = doc.value("burst", 0);
        p.rate = doc.value("rate", 0.0f);
        readRange(doc, "lifetime", p.lifetime);
        readRange(doc, "speed", p.speed);
        readRange(doc, "angle", p.angle);
        readRange(doc, "size", p.size);
        readRange(doc, "spin", p.spin);
        p.gravity = doc.value("gravity", 0.0f);
        p.endSize = doc.value("endSize", 1.0f);
        p.spawnRadius = doc.value("spawnRadius", 0.0f);
        p.fadeOut = doc.value("fadeOut", true);
        for (const auto& c : doc.value("colors", nlohmann::json::array()))
            p.colors.push_back(parseHexColor(c.get<std::string>()));
    } catch (const std::exception& e) {
        *error = file + ": " + e.what();
        return false;
    }
    // emit takes a remainder by the number of colours, so the list must not be empty. White leaves
    // the picture's own colours unchanged.
    if (p.colors.empty())
        p.colors.push_back(0xffffff);
    return true;
}

void BareScene::emit(Emitter& e, const Preset& p, int count) {
    std::uniform_real_distribution<float> unit(0, 1);
    // Picks evenly between the two ends: for {2, 6} a draw of 0.25 gives 3.
    auto in = [&](const float r[2]) { return r[0] + (r[1] - r[0]) * unit(random_); };
    for (int i = 0; i < count; ++i) {
        const float dir = in(p.angle) * kPi / 180;
        const float speed = in(p.speed);
        const float spawnAngle = unit(random_) * 2 * kPi;
        // The square root spreads the particles evenly over the disc instead of crowding its
        // centre: a draw of 0.25 lands at half the radius, which encloses a quarter of the area.
        const float spawnDist = p.spawnRadius * std::sqrt(unit(random_));
        Particle q{};
        q.x = e.x + std::cos(spawnAngle) * spawnDist;
        q.y = e.y + std::sin(spawnAngle) * spawnDist;
        q.vx = std::cos(dir) * speed;
        q.vy = std::sin(dir) * speed;
        q.life = in(p.lifetime);
        q.size = in(p.size);
        q.spin = in(p.spin);
        // The remainder keeps the index in range should the float product round up to size().
        q.color =
            p.colors[static_cast<std::size_t>(unit(random_) * p.colors.size()) % p.colors.size()];
        e.particles.push_back(q);
    }
}

void BareScene::advanceEmitter(Emitter& e, float dt) {
    const Preset& p = presets_[static_cast<std::size_t>(e.preset)];
    // A runTime of 0 marks the start of a play, either the first or one begun by the reset below.
    if (e.runTime == 0)
        emit(e, p, p.burst);
    e.runTime += dt;
    // The fraction of a particle is carried over: a rate of 15 adds 0.25 per frame at 60 frames a
    // second, so about every fourth frame emits one.
    e.carry += p.rate * dt;
    const int due = static_cast<int>(e.carry);
    e.carry -= static_cast<float>(due);
    emit(e, p, due);
    if (e.runTime >= p.duration) {  // looping: the next play starts with its burst
        e.runTime = 0;
        e.carry = 0;
    }
    // Compacts the vector in place: survivors move forward in their old order, kept never
    // overtakes the particle being read, and resize cuts off the rest.
    std::size_t kept = 0;
    for (Particle& q : e.particles) {
        q.age += dt;
        if (q.age >= q.life)
            continue;
        // Gravity is added to the upward speed, so a negative value pulls down. The speed changes
        // before the position, so the new speed already counts in this step.
        q.vy += p.gravity * dt;
        q.x += q.vx * dt;
        q.y += q.vy * dt;
        q.angle += q.spin * dt;
        e.particles[kept++] = q;
    }
    e.particles.resize(kept);
}

void BareScene::frame() {
    time_ += kFrameSeconds;
    for (Emitter& e : emitters_)
        advanceEmitter(e, kFrameSeconds);
    draw();
}

void BareScene::draw() {
    SDL_SetRenderDrawColor(renderer_, static_cast<Uint8>(kBackground[0] * 255),
                           static_cast<Uint8>(kBackground[1] * 255),
                           static_cast<Uint8>(kBackground[2] * 255), 255);
    SDL_RenderClear(renderer_);
    for (int i = 0; i < kSpriteCount; ++i) {
        // The plan is seeded from i alone, so computing it again each frame gives the same path.
        const SpritePlan s = spritePlan(i);
        const Texture& t = pictures_[static_cast<std::size_t>(s.picture)];
        const float move = yoyoProgress(time_, s.moveSeconds);
        const float x = s.x + (s.toX - s.x) * move;
        const float y = s.y + (s.toY - s.y) * move;
        const float degrees = s.turnDegrees * yoyoProgress(time_, s.turnSeconds);
        // A picture 216 pixels wide at scale 0.5 is 216 / 108 * 0.5 = 1 unit, or 72 pixels, wide.
        const float w = t.w / kSpritePixelsPerUnit * s.scale * kPixelsPerUnit;
        const float h = t.h / kSpritePixelsPerUnit * s.scale * kPixelsPerUnit;
        const SDL_FRect dst{screenX(x) - w / 2, screenY(y) - h / 2, w, h};
        // World angles turn anticlockwise, the screen's clockwise.
        SDL_RenderCopyExF(renderer_, t.texture, nullptr, &dst, -degrees, nullptr, SDL_FLIP_NONE);
    }
    for (const Emitter& e : emitters_) {
        const Preset& p = presets_[static_cast<std::size_t>(e.preset)];
        for (const Particle& q : e.particles) {
            const float f = q.age / q.life;
            // The size runs in a straight line from q.size to q.size * endSize: with endSize 0.5,
            // half way through its life a particle has 0.75 of its size.
            const float size = q.size * (1 + (p.endSize - 1) * f) * kPixelsPerUnit;
            const float h =
                size * static_cast<float>(p.picture.h) / static_cast<float>(p.picture.w);
            // Colour and alpha belong to the texture, which all particles of a preset share, so
            // they are set again before each copy.
            SDL_SetTextureColorMod(p.picture.texture, (q.color >> 16) & 0xff, (q.color >> 8) & 0xff,
                                   q.color & 0xff);
            SDL_SetTextureAlphaMod(p.picture.texture,
                                   static_cast<Uint8>(255 * (p.fadeOut ? 1 - f : 1)));
            const SDL_FRect dst{screenX(q.x) - size / 2, screenY(q.y) - h / 2, size, h};
            SDL_RenderCopyExF(renderer_, p.picture.texture, nullptr, &dst, -q.angle, nullptr,
                              SDL_FLIP_NONE);
        }
    }
    // Carries out the draw commands SDL may still hold back, so the surface has the whole frame.
    SDL_RenderPresent(renderer_);
}

int BareScene::particleCount() const {
    int n = 0;
    for (const Emitter& e : emitters_)
        n += static_cast<int>(e.particles.size());
    return n;
}

}  // namespace bench

namespace bench {

bool BareScene::savePng(const std::string& file) const {
    return surface_ && IMG_SavePNG(surface_, file.c_str()) == 0;
}

}  // namespace bench
