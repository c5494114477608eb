/*
 * Runs a make-believe advertising network inside the engine. Game code holds small handles that
 * carry only an id, while the state behind them lives in the network's map and is looked up again
 * on each call. Calls on a handle change that state or queue an event; nothing is reported back on
 * the spot. The per-frame `update` answers loads that are due, ages the full-screen card and then
 * runs the handlers, while `onOverlay` draws whatever the state says is visible. While a card is
 * up, the network holds the game's time still and takes new touches through a filter on the input.
 */
#include "engine/ads/StandInAdNetwork.h"

#include <algorithm>
#include <stdexcept>

#include "engine/Engine.h"
#include "engine/automation/Driver.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneManager.h"

namespace engine::ads {
namespace {

// Not an owner: the constructor sets it and the destructor clears it. The handles reach the
// network through it, so null means their calls do nothing.
StandInAdNetwork* gCurrent = nullptr;
/// Ids are never reused, not even by the stand-in of a later engine.
int gNextAdId = 1;

/// An advertisement object of the stand-in: a handle by id, so it stays
/// harmless once its network is gone.
template <class Base>
class StandInAd : public Base {
  public:
    explicit StandInAd(int id) : id_(id) {}
    // Removing the record is also what drops pending notifications, since `deliver` skips ids it
    // can't find. It has to happen here because the record holds a raw pointer to this object.
    ~StandInAd() override {
        if (StandInAdNetwork* n = StandInAdNetwork::current())
            n->forget(id_);
    }
    // Without a network the request vanishes, and neither onLoaded nor onFailedToLoad follows.
    void load(const AdRequest& request) override {
        if (StandInAdNetwork* n = StandInAdNetwork::current())
            n->requestLoad(id_, request);
    }
    bool isLoaded() const override {
        StandInAdNetwork* n = StandInAdNetwork::current();
        const StandInAdNetwork::AdState* s = n ? n->state(id_) : nullptr;
        return s && s->loaded;
    }

  protected:
    // Look the state up afresh for each use instead of keeping the pointer: it dies with the
    // record in `forget`, or with the network.
    StandInAdNetwork::AdState* state() const {
        StandInAdNetwork* n = StandInAdNetwork::current();
        return n ? n->state(id_) : nullptr;
    }
    int id_;
};

class StandInBanner final : public StandInAd<BannerAd> {
  public:
    using StandInAd::StandInAd;
    // Only sets a flag that `drawnBanner` reads each time, so it may be called before the load has
    // answered; the banner then appears once it is loaded.
    void show() override {
        if (auto* s = state())
            s->shown = true;
    }
    void hide() override {
        if (auto* s = state())
            s->shown = false;
    }
};

// One template serves both full-screen kinds; the network tells them apart by the kind stored with
// the id. `this->` is needed because `id_` sits in a base that depends on the template parameter.
template <class Base>
class StandInFullScreen final : public StandInAd<Base> {
  public:
    using StandInAd<Base>::StandInAd;
    void show() override {
        if (StandInAdNetwork* n = StandInAdNetwork::current())
            n->showFullScreen(this->id_);
    }
};

}  // namespace

const char* kindName(AdKind kind) {
    switch (kind) {
        case AdKind::Banner:
            return "banner";
        case AdKind::Interstitial:
            return "interstitial";
        case AdKind::Rewarded:
            return "rewarded";
    }
    // Reached only by a value outside the enumeration.
    return "?";
}

namespace {

/// The automation protocol's `ads`: told how to behave, the network is made
/// now, so the next loads obey; otherwise its record (empty before any use).
nlohmann::json answerAutomation(const nlohmann::json& set) {
    // Null is a plain query. Anything else goes to `configure`, whose error text becomes an
    // exception.
    if (!set.is_null()) {
        StandInAdNetwork& network = StandInAdNetwork::get();
        const std::string why = network.configure(set);
        if (!why.empty())
            throw std::invalid_argument(why);
        return network.report();
    }
    // Uses `current`, not `get`, so that merely asking doesn't create the network.
    if (const StandInAdNetwork* network = StandInAdNetwork::current())
        return network->report();
    return nullptr;  // the driver answers an empty record
}

// Linked into a program, the stand-in network answers its drivers.
const bool kAnswersAutomation = [] {
    // Runs during static initialisation; the constant exists only to give this assignment a place
    // to happen.
    automation::Driver::defaultAdsHandler() = answerAutomation;
    return true;
}();

}  // namespace

AdSdk& sdk() {
    return StandInAdNetwork::get();
}

StandInAdNetwork* StandInAdNetwork::current() {
    return gCurrent;
}

StandInAdNetwork& StandInAdNetwork::get() {
    // Adding the behaviour runs the constructor, which sets `gCurrent`, so the dereference below
    // is valid. The host is kept across scene loads, otherwise the advertisements' records would
    // go with the scene.
    if (!gCurrent) {
        GameObject& host = Engine::get().world().create("AdNetwork");
        host.keepOnLoad = true;
        host.add<StandInAdNetwork>();
    }
    return *gCurrent;
}

// Needs a running engine. The filter captures `this`, so the destructor must take it off again.
StandInAdNetwork::StandInAdNetwork() {
    gCurrent = this;
    input_ = &Engine::get().input();
    time_ = &Engine::get().time();
    input_->overlayFilter = [this](Input& in) { filterPointer(in); };
}

// Undoes what outlives this object: the input filter, and the halted time in case a card was still
// up.
StandInAdNetwork::~StandInAdNetwork() {
    if (input_)
        input_->overlayFilter = nullptr;
    if (time_)
        time_->standStill = false;
    // A later instance may already have registered itself, and its pointer must stay.
    if (gCurrent == this)
        gCurrent = nullptr;
}

// --- what it records ---

bool StandInAdNetwork::bannerExists() const {
    return std::any_of(ads_.begin(), ads_.end(),
                       [](auto& kv) { return kv.second.kind == AdKind::Banner; });
}

// Ids only grow and the map is sorted by id, so the last match is the newest. With banners 4 and 7
// both loaded and shown, 7 is drawn; hide 7 and 4 comes back.
const StandInAdNetwork::AdState* StandInAdNetwork::drawnBanner() const {
    const AdState* newest = nullptr;
    for (auto& [id, s] : ads_)
        if (s.kind == AdKind::Banner && s.loaded && s.shown)
            newest = &s;
    return newest;
}

bool StandInAdNetwork::bannerVisible() const {
    return drawnBanner() != nullptr;
}

nlohmann::json StandInAdNetwork::report() const {
    nlohmann::json requests = nlohmann::json::array();
    for (const RequestRecord& r : requests_)
        requests.push_back({{"kind", kindName(r.kind)},
                            {"unit", r.unit},
                            {"keywords", r.request.keywords},
                            {"extras", r.request.extras},
                            {"frame", r.frame}});
    // Same rule as for banners: the highest id of the kind wins, here whether loaded or not.
    auto newest = [this](AdKind kind) -> nlohmann::json {
        const AdState* found = nullptr;
        for (auto& [id, s] : ads_)
            if (s.kind == kind)
                found = &s;
        if (!found)
            return {{"exists", false}, {"loaded", false}, {"unit", nullptr}};
        return {{"exists", true}, {"loaded", found->loaded}, {"unit", found->unit}};
    };
    return {{"initializeCalls", initializeCalls_},
            {"initialized", initialized_},
            {"banner", {{"exists", bannerExists()}, {"visible", bannerVisible()}}},
            {"interstitial", newest(AdKind::Interstitial)},
            {"rewarded", newest(AdKind::Rewarded)},
            {"card", card_ ? nlohmann::json(kindName(card_->kind)) : nlohmann::json(nullptr)},
            {"mediationConsent", mediationConsent_},
            {"interstitialShows", interstitialShows_},
            {"rewardedShows", rewardedShows_},
            {"requests", requests}};
}

// Works on a copy of the settings and only notes the scripted events, so a bad key leaves
// everything as it was. {"fill": false, "loadFrames": 0} returns an error and `fill` keeps its old
// value, whichever key is read first.
std::string StandInAdNetwork::configure(const nlohmann::json& set) {
    if (!set.is_object())
        return "set: expected an object {\"fill\": bool, \"loadFrames\": int, ...}";
    Config next = config;
    bool close = false;
    bool earn = false;
    bool leave = false;
    for (auto& [key, value] : set.items()) {
        if (key == "fill" || key == "showFails" || key == "close" || key == "earn" ||
            key == "leave") {
            if (!value.is_boolean())
                return "'" + key + "' must be true or false, not " + value.dump();
            const bool on = value.get<bool>();
            if (key == "fill")
                next.fill = on;
            else if (key == "showFails")
                next.showFails = on;
            else if (key == "close")
                close = on;
            else if (key == "leave")
                leave = on;
            else
                earn = on;
        } else if (key == "loadFrames") {
            // Read as long long before narrowing, so a number too big for an int is refused
            // instead of wrapping into the range. 30.0 is refused too, being a floating-point
            // value.
            if (!value.is_number_integer() || value.get<long long>() < 1 ||
                value.get<long long>() > 1000000)
                return "'loadFrames' must be a whole number from 1 to 1000000, not " + value.dump();
            next.loadFrames = value.get<int>();
        } else {
            return "unknown key '" + key + "' (fill, loadFrames, showFails, close, earn, leave)";
        }
    }
    // All keys have passed, and nothing after this returns an error. Leaving is handled before
    // closing, because once the card is gone `leaveApplication` would turn to the banner instead.
    config = next;
    // The reward comes first, so {"earn": true, "close": true} is a full watch.
    if (leave)
        leaveApplication();
    if (earn)
        earnReward();
    if (close)
        closeCard();
    return {};
}

// --- AdSdk ---

long long StandInAdNetwork::answerFrame() const {
    // With `loadFrames` 30, a call in frame 100 is answered in frame 130. `config` is public and
    // can be set without the check in `configure`, so the minimum of 1 is enforced here as well.
    return Engine::get().time().frame + std::max(1, config.loadFrames);
}

// Every call is counted and gets its own answer, even when the network is initialised already.
void StandInAdNetwork::initialize(std::function<void()> onComplete) {
    ++initializeCalls_;
    inits_.push_back({answerFrame(), std::move(onComplete)});
}

// `ad` is borrowed: the handle's destructor removes the record before the pointer goes stale. The
// new record has no answer frame, so `update` passes over it until a load is requested.
void StandInAdNetwork::registerAd(int id, AdKind kind, const std::string& unit, Ad* ad,
                                  AdPosition position) {
    AdState s;
    s.kind = kind;
    s.unit = unit;
    s.ad = ad;
    s.position = position;
    ads_[id] = s;
}

std::unique_ptr<BannerAd> StandInAdNetwork::createBanner(const std::string& unit,
                                                         AdPosition position) {
    const int id = gNextAdId++;
    auto ad = std::make_unique<StandInBanner>(id);
    registerAd(id, AdKind::Banner, unit, ad.get(), position);
    return ad;
}

std::unique_ptr<InterstitialAd> StandInAdNetwork::createInterstitial(const std::string& unit) {
    const int id = gNextAdId++;
    auto ad = std::make_unique<StandInFullScreen<InterstitialAd>>(id);
    // A full-screen card has no position; Top merely fills the parameter.
    registerAd(id, AdKind::Interstitial, unit, ad.get(), AdPosition::Top);
    return ad;
}

std::unique_ptr<RewardedAd> StandInAdNetwork::createRewarded(const std::string& unit) {
    const int id = gNextAdId++;
    auto ad = std::make_unique<StandInFullScreen<RewardedAd>>(id);
    registerAd(id, AdKind::Rewarded, unit, ad.get(), AdPosition::Top);
    return ad;
}

// --- used by the advertisement objects ---

StandInAdNetwork::AdState* StandInAdNetwork::state(int id) {
    auto it = ads_.find(id);
    return it == ads_.end() ? nullptr : &it->second;
}

// No Closed event is queued, as there is no listener left to hear it. Time must be released here,
// since `closeCard` will find no card.
void StandInAdNetwork::forget(int id) {
    ads_.erase(id);
    if (card_ && card_->id == id) {
        card_.reset();  // destroyed while covering the game: it simply goes
        time_->standStill = false;
    }
}

// A new request replaces the one before: a loaded advertisement counts as not loaded until the
// answer, and an unanswered load has its frame overwritten, so the two get a single answer.
// Whether it fills is settled now, so changing `fill` later doesn't affect loads under way.
void StandInAdNetwork::requestLoad(int id, const AdRequest& request) {
    AdState* s = state(id);
    if (!s)
        return;
    requests_.push_back({s->kind, s->unit, request, Engine::get().time().frame});
    preparePicture(s->kind);
    s->loaded = false;
    s->answerFrame = answerFrame();
    s->willFill = config.fill;
}

void StandInAdNetwork::preparePicture(AdKind kind) {
    if (kind == AdKind::Banner)
        pictures_.wantBanner();
    else
        pictures_.wantCard(kind == AdKind::Rewarded);
}

// Checks run from the advertisement itself to the state of the screen, and the first that fails
// decides the message. Only rewarded advertisements report a refusal; an interstitial just doesn't
// appear. A refusal at launch or behind another card leaves the advertisement loaded, so it can be
// shown later, unlike a failure forced by `showFails`.
void StandInAdNetwork::showFullScreen(int id) {
    AdState* s = state(id);
    if (!s)
        return;
    if (!s->loaded) {
        if (s->kind == AdKind::Rewarded)
            queue(id, Event::FailedToShow, "the advertisement is not loaded");
        return;
    }
    // Never at launch: only once the game has left the scene it opened with.
    if (Engine::get().scenes().loadsCompleted() < 2) {
        log::info("ads: no full-screen advertisement at launch");
        if (s->kind == AdKind::Rewarded)
            queue(id, Event::FailedToShow, "no full-screen advertisement at launch");
        return;
    }
    if (card_) {
        if (s->kind == AdKind::Rewarded)
            queue(id, Event::FailedToShow, "another advertisement is on screen");
        return;
    }
    if (config.showFails) {
        s->loaded = false;  // a real network drops an advertisement it could not show
        if (s->kind == AdKind::Rewarded)
            queue(id, Event::FailedToShow, "the advertisement could not be shown");
        return;
    }
    s->loaded = false;  // each advertisement shows once
    card_ = Card{id, s->kind};
    time_->standStill = true;  // the game under the card waits, as on a phone
    if (s->kind == AdKind::Rewarded)
        ++rewardedShows_;
    else
        ++interstitialShows_;
    queue(id, Event::Opening);
}

// Shared by the close button, the timer and the automation; a second call finds no card and does
// nothing, so Closed is queued once per card.
void StandInAdNetwork::closeCard() {
    if (!card_)
        return;
    // Copied out first, as the reset destroys the card.
    const int id = card_->id;
    card_.reset();
    time_->standStill = false;
    queue(id, Event::Closed);
}

// Once the time is reached `update` calls this every frame, and the flag keeps it to one reward.
// If a script earns it after 1 s, the timer adds nothing at 3 s.
void StandInAdNetwork::earnReward() {
    if (!card_ || card_->kind != AdKind::Rewarded || card_->rewardEarned)
        return;
    card_->rewardEarned = true;
    queue(card_->id, Event::EarnedReward);
}

void StandInAdNetwork::leaveApplication() {
    if (card_) {
        queue(card_->id, Event::LeftApplication);
        return;
    }
    // The state doesn't hold its own id, so the drawn banner is found by address to get the map's
    // key. With neither card nor visible banner, nothing is queued.
    for (auto& [id, s] : ads_)
        if (&s == drawnBanner()) {
            queue(id, Event::Opening);
            queue(id, Event::LeftApplication);
            queue(id, Event::Closed);
            return;
        }
}

// Worked out from the current screen size on each call, so the touch area follows a resize.
ScreenRect StandInAdNetwork::closeButtonRect() const {
    const Camera& cam = Engine::get().camera();
    return adLayout(cam.screenWidth(), cam.screenHeight()).close;
}

// --- frame loop ---

void StandInAdNetwork::queue(int id, Event event, std::string message) {
    events_.push_back({id, event, std::move(message)});
}

void StandInAdNetwork::deliver(const Pending& p) {
    // Looked up per event, because an earlier handler in the same batch may have destroyed this
    // advertisement.
    AdState* s = state(p.id);
    if (!s || !s->ad)
        return;
    // Copies: a handler may clear the listener or destroy the advertisement.
    const AdListener l = s->ad->listener;
    switch (p.event) {
        case Event::Loaded:
            if (l.onLoaded)
                l.onLoaded();
            break;
        case Event::FailedToLoad:
            if (l.onFailedToLoad)
                l.onFailedToLoad(p.message);
            break;
        case Event::Opening:
            if (l.onOpening)
                l.onOpening();
            break;
        case Event::Closed:
            if (l.onClosed)
                l.onClosed();
            break;
        case Event::FailedToShow:
            if (l.onFailedToShow)
                l.onFailedToShow(p.message);
            break;
        case Event::EarnedReward:
            if (l.onEarnedReward)
                l.onEarnedReward();
            break;
        case Event::LeftApplication:
            if (l.onLeftApplication)
                l.onLeftApplication();
            break;
    }
}

// State changes come first and handlers last, so handlers can call back into the network without
// disturbing the loops over its records.
void StandInAdNetwork::update() {
    const long long frame = Engine::get().time().frame;
    // The pictures of requested advertisements, one a frame, while they load.
    pictures_.makeWanted(Engine::get());

    // Loads and the initialisation answer once their frame has come.
    for (auto& [id, s] : ads_) {
        if (s.answerFrame < 0 || frame < s.answerFrame)
            continue;
        // Back to "none pending", so the load answers once.
        s.answerFrame = -1;
        s.loaded = s.willFill;
        if (s.willFill)
            queue(id, Event::Loaded);
        else
            queue(id, Event::FailedToLoad, "no fill");
    }
    // Callbacks are moved out rather than run here: one that calls `initialize` again would add to
    // `inits_` in the middle of this loop.
    std::vector<std::function<void()>> finished;
    for (auto it = inits_.begin(); it != inits_.end();) {
        if (frame >= it->answerFrame) {
            finished.push_back(std::move(it->onComplete));
            it = inits_.erase(it);
        } else {
            ++it;
        }
    }

    // The card counts real time: a paused game cannot keep it up.
    if (card_) {
        // Unscaled time, because the card itself has brought the game's time to a halt. The reward
        // is tested before the close, so one long frame from 2.9 s to 5.1 s still earns it and
        // reports it ahead of Closed.
        card_->realSeconds += Engine::get().time().unscaledDeltaTime;
        if (card_->realSeconds >= kRewardSeconds)
            earnReward();
        if (card_->realSeconds >= kCardSeconds)
            closeCard();
    }

    // Set before the callbacks run, so they already see the network as initialised.
    if (!finished.empty())
        initialized_ = true;
    // Takes the whole batch away first. Events that handlers queue, such as Opening from a show
    // inside onLoaded, wait for the next frame and can't upset the loop below.
    const std::vector<Pending> due = std::move(events_);
    // A moved-from vector has no guaranteed contents; this makes it surely empty.
    events_.clear();
    // Initialisation callbacks go before advertisement notifications due in the same frame.
    for (auto& fn : finished)
        if (fn)
            fn();
    for (const Pending& p : due)
        deliver(p);
}

void StandInAdNetwork::onOverlay() {
    Engine& e = Engine::get();
    // Made ahead while the advertisement loads; only one shown sooner than
    // that, or on a screen that changed size since, is drawn here.
    if (drawnBanner())
        if (const Sprite* s = pictures_.banner(e))
            e.renderer().overlay(s, Color{1, 1, 1, 1}, kBannerDepth, pictures_.bannerRect());
    // The dimming is tied to the card's picture: without one, the screen isn't darkened either. It
    // is submitted before the card at the same depth.
    if (card_)
        if (const Sprite* s = pictures_.card(e, card_->kind == AdKind::Rewarded)) {
            e.renderer().overlay(nullptr, AdPictures::dimming(), kCardDepth);
            e.renderer().overlay(s, Color{1, 1, 1, 1}, kCardDepth, pictures_.cardRect());
        }
}

void StandInAdNetwork::filterPointer(Input& input) {
    // Acts only on the frame a touch begins; that is where a touch is claimed for the card.
    if (!card_ || !input.pointerPressed())
        return;
    const ScreenRect r = closeButtonRect();
    const Vec2 p = input.pointerScreen();
    // Closing doesn't return early: the touch that hits the button is swallowed as well, so it
    // can't also press something in the game underneath.
    if (p.x >= r.x && p.x <= r.x + r.w && p.y >= r.y && p.y <= r.y + r.h)
        closeCard();
    // The card covers the game: a touch that begins on it, its hold and its
    // release are its own. A hold begun before the card came up stays the
    // game's, so a carried item is still let go.
    input.swallowPointer();
}

}  // namespace engine::ads
