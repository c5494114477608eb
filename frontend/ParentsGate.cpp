#include "frontend/ParentsGate.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <utility>

#include "engine/Engine.h"
#include "engine/content/SceneBuilder.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "flow/SoundManager.h"

namespace frontend {

using engine::setShown;
namespace {

constexpr std::array<const char*, 10> kWords = {"zero", "one", "two",   "three", "four",
                                                "five", "six", "seven", "eight", "nine"};

/// Every live gate, oldest first (a kept one and the scene's own may meet).
std::vector<ParentsGate*>& liveGates() {
    static std::vector<ParentsGate*> gates;
    return gates;
}

/// A gate for a scene that carries none: built from the prefab into the live scene.
ParentsGate* buildGate() {
    engine::Engine& e = engine::Engine::get();
    const std::string file = std::string("prefabs/") + ParentsGate::kPrefab + ".json";
    engine::content::SceneBuilder builder(e, file,
                                          engine::content::SceneBuilder::Lookup::LiveWorld);
    engine::GameObject* root = nullptr;
    try {
        root = builder.buildRoot({{"name", "ParentsGate"}, {"prefab", ParentsGate::kPrefab}},
                                 nullptr, "ui[ParentsGate]", true);
        builder.bindAll();
    } catch (const std::exception& ex) {
        builder.rollback();
        engine::log::error(std::string("parents' gate: cannot build it: ") + ex.what());
        return nullptr;
    }
    if (root->activeInHierarchy())
        e.awakeTree(*root);
    return root->get<ParentsGate>();
}

}  // namespace

ParentsGate* ParentsGate::current() {
    auto& gates = liveGates();
    // The newest first: that is the active scene's.
    for (auto it = gates.rbegin(); it != gates.rend(); ++it)
        if ((*it)->object().activeInHierarchy())
            return *it;
    return nullptr;
}

void ParentsGate::ask(std::function<void()> onPassed) {
    if (autopass) {
        engine::log::info("parents' gate passed (autopass)");
        if (onPassed)
            onPassed();
        return;
    }
    ParentsGate* gate = current();
    if (!gate)
        gate = buildGate();
    if (gate && engine::Engine::get().time().realTime < lockedUntil) {
        gate->play(gate->wrongSound);
        return;
    }
    if (!gate) {
        // Without a gate nothing leaves the game.
        return;
    }
    gate->open(std::move(onPassed));
}

ParentsGate::~ParentsGate() {
    auto& gates = liveGates();
    gates.erase(std::remove(gates.begin(), gates.end(), this), gates.end());
    if (opened_)
        liftPause();
}

void ParentsGate::liftPause() {
    // Only the gate's own pause is lifted: a pop-up under it that set the
    // time scale meanwhile (rate us, answered by the back key) has the last
    // word, or the game would stay stopped with nothing on screen.
    engine::Time& time = engine::Engine::get().time();
    if (time.timeScale == 0)
        time.timeScale = timeScaleBefore_;
}

void ParentsGate::awake() {
    liveGates().push_back(this);
}

void ParentsGate::start() {
    if (!opened_) {
        setShown(dim, false);
        setShown(panel, false);
    }
}

void ParentsGate::update() {
    // The back key is the gate's cross. It closes on release, so the held key
    // does not go on to open the exit pop-up underneath.
    const bool held = engine::Engine::get().input().keyHeld(engine::Key::Escape);
    if (opened_ && held)
        backKeyDown_ = true;
    else if (!held && std::exchange(backKeyDown_, false))
        Close();
}

void ParentsGate::open(std::function<void()> onPassed) {
    onPassed_ = std::move(onPassed);
    wrong_ = 0;
    newQuestion();
    if (!opened_) {
        engine::Time& time = engine::Engine::get().time();
        timeScaleBefore_ = time.timeScale;
        time.timeScale = 0;
    }
    opened_ = true;
    if (engine::GameObject* d = dim.get()) {
        d->setActive(true);
        if (auto* image = d->get<engine::Image>())
            image->raycastTarget = true;
    }
    setShown(panel, true);
    play(openSound);
}

void ParentsGate::newQuestion() {
    answer_.clear();
    entered_.clear();
    std::string words;
    for (int i = 0; i < std::max(1, digits); ++i) {
        // No digit twice in a row: "four four" is easy to miss when reading.
        int d = engine::Random::range(0, 10);
        while (!answer_.empty() && answer_.back() == static_cast<char>('0' + d))
            d = engine::Random::range(0, 10);
        answer_.push_back(static_cast<char>('0' + d));
        if (!words.empty())
            words += "  ";
        words += kWords[static_cast<std::size_t>(d)];
    }
    if (engine::Text* t = question.get())
        t->text = words;
    showDots();
}

void ParentsGate::showDots() {
    for (std::size_t i = 0; i < dots.size(); ++i)
        if (engine::GameObject* o = dots[i].get())
            if (auto* image = o->get<engine::Image>())
                image->sprite = i < entered_.size() ? dotFull : dotEmpty;
}

void ParentsGate::Key(int digit) {
    if (!opened_ || digit < 0 || digit > 9)
        return;
    entered_.push_back(static_cast<char>('0' + digit));
    showDots();
    if (entered_.size() < answer_.size()) {
        play(keySound);
        return;
    }
    // The whole answer is judged at once, so a guess learns nothing digit by digit.
    if (entered_ == answer_) {
        play(passSound);
        std::function<void()> passed = std::move(onPassed_);
        hide();
        if (passed)
            passed();
        return;
    }
    play(wrongSound);
    if (++wrong_ >= tries) {
        lockedUntil = engine::Engine::get().time().realTime + lockSeconds;
        Close();
        return;
    }
    newQuestion();
}

void ParentsGate::Close() {
    if (!opened_)
        return;
    onPassed_ = nullptr;
    hide();
}

void ParentsGate::hide() {
    opened_ = false;
    entered_.clear();
    if (engine::GameObject* d = dim.get()) {
        if (auto* image = d->get<engine::Image>())
            image->raycastTarget = false;
        d->setActive(false);
    }
    setShown(panel, false);
    liftPause();
}

void ParentsGate::play(const engine::AudioClip* clip) {
    if (!clip)
        return;
    // A UI element carries no audio source: the scene's sound hub plays, or
    // an authored source where a scene gives one.
    if (engine::AudioSource* source = audioSource.get())
        source->playOneShot(clip);
    else if (flow::SoundManager* hub = flow::SoundManager::instance)
        hub->PlayEffect(clip);
}

void ParentsGate::bind(engine::Binder<ParentsGate>& b) {
    b.staticField("autopass", &autopass);
    b.field("dim", &ParentsGate::dim);
    b.field("panel", &ParentsGate::panel);
    b.field("question", &ParentsGate::question);
    b.field("dots", &ParentsGate::dots);
    b.field("dotEmpty", &ParentsGate::dotEmpty);
    b.field("dotFull", &ParentsGate::dotFull);
    b.field("audioSource", &ParentsGate::audioSource);
    b.field("openSound", &ParentsGate::openSound);
    b.field("keySound", &ParentsGate::keySound);
    b.field("wrongSound", &ParentsGate::wrongSound);
    b.field("passSound", &ParentsGate::passSound);
    b.field("digits", &ParentsGate::digits);
    b.field("tries", &ParentsGate::tries);
    b.field("lockSeconds", &ParentsGate::lockSeconds);
    b.field("opened", &ParentsGate::opened_);
    b.operation("Key", &ParentsGate::Key);
    b.operation("Close", &ParentsGate::Close);
}

nlohmann::json answerGateCommand(const nlohmann::json& args) {
    if (args.contains("autopass")) {
        if (!args["autopass"].is_boolean())
            throw std::invalid_argument("argument 'autopass' must be true or false, not " +
                                        args["autopass"].dump());
        ParentsGate::autopass = args["autopass"].get<bool>();
    }
    const ParentsGate* gate = ParentsGate::current();
    return {{"autopass", ParentsGate::autopass}, {"open", gate && gate->isOpen()}};
}

}  // namespace frontend
