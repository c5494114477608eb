// The parents' gate: every way out of the game (rating, the website, the
// store page) asks it first. It shows a row of numbers written as words and
// a keypad of numerals: a reading grown-up taps them in a few seconds, a
// small child cannot read them. Closing it, or too many wrong answers,
// returns to where the child was; the game stands still while it is up.
//
//     ParentsGate::ask([] { engine::Engine::get().device().openURL(page); });
//
/// A scene carries it as the "parents_gate" prefab; a scene without one gets
/// one built from that prefab on the first ask.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/content/Fields.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Text.h"
#include "flow/RunState.h"

namespace frontend {

class ParentsGate : public engine::Behaviour {
  public:
    static constexpr const char* kPrefab = "parents_gate";

    /// Set by the automation protocol's `gate` command: every gate opens as if
    /// passed, so outside scripts can test what lies behind it. Off by default.
    static inline bool& autopass = flow::runState().frontEnd.gateAutopass;

    engine::ObjRef dim;    ///< full-screen layer that catches touches while the gate is up
    engine::ObjRef panel;  ///< the card with the question and the keypad
    engine::Ref<engine::Text> question;  ///< the numbers to tap, in words
    std::vector<engine::ObjRef> dots;    ///< one per number: filled as they are tapped
    const engine::Sprite* dotEmpty = nullptr;
    const engine::Sprite* dotFull = nullptr;
    engine::Ref<engine::AudioSource> audioSource;  ///< none: the scene's sound hub plays
    const engine::AudioClip* openSound = nullptr;
    const engine::AudioClip* keySound = nullptr;
    const engine::AudioClip* wrongSound = nullptr;
    const engine::AudioClip* passSound = nullptr;
    int digits = 4;  ///< numbers to tap (one dot each)
    int tries = 3;   ///< wrong answers after which the gate closes itself
    /// Real seconds after those wrong answers during which no gate opens, so
    /// a child tapping away cannot try again and again.
    float lockSeconds = 30;

    /// Runs `onPassed` once a grown-up has passed the scene's gate; nothing
    /// when the gate is closed instead, or while it is locked.
    static void ask(std::function<void()> onPassed);
    /// The gate of the active scene, if any.
    static ParentsGate* current();

    ~ParentsGate() override;
    void awake() override;
    void start() override;
    void update() override;

    bool isOpen() const { return opened_; }
    /// Too many wrong answers: no gate opens until then (real seconds of the run).
    static inline double& lockedUntil = flow::runState().frontEnd.gateLockedUntil;
    void open(std::function<void()> onPassed);

    /// Keypad key with its digit.
    void Key(int digit);
    /// The cross (and the back key): back to where the child was.
    void Close();

    static void bind(engine::Binder<ParentsGate>& b);

  private:
    /// Restores the time scale from before the gate opened, unless it was changed meanwhile.
    void liftPause();
    void newQuestion();
    void showDots();
    void play(const engine::AudioClip* clip);
    /// Hides the gate and gives the game its time back.
    void hide();

    bool opened_ = false;
    std::string answer_;   ///< the digits to tap
    std::string entered_;  ///< the digits tapped so far
    int wrong_ = 0;
    bool backKeyDown_ = false;
    float timeScaleBefore_ = 1;
    std::function<void()> onPassed_;
};

/// The automation protocol's `gate` command.
nlohmann::json answerGateCommand(const nlohmann::json& args);

}  // namespace frontend
