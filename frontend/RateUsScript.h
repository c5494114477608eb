// The rate-us pop-up: asks the player to rate the game in the store, over a
// dimming layer that catches touches, with the game paused meanwhile. Where
// it is counter based it offers itself when its scene starts, then skips a
// number of scene starts after "later"; rating stops it for good.
#pragma once

#include <string>

#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"
#include "flow/RunState.h"

namespace frontend {

class RateUsScript : public engine::Behaviour {
  public:
    /// Settings key: 1 once the player chose to rate.
    static constexpr const char* kRatedKey = "IsWeRated";

    /// Scene starts still to skip; shared by every rate-us pop-up of the run.
    static inline int& iterationCounter = flow::runState().frontEnd.rateUsCounter;

    engine::ObjRef blackTexture;  ///< full-screen dimming image, catches touches while up
    engine::ObjRef rateUsPopUp;
    bool isCounterBased = false;  ///< offers itself when the scene starts
    std::string rateUsLink;       ///< the store identifier
    int afterHowMuchIteration = 4;

    void start() override;

    void ShowRateUsPopUp();
    void HideRateUs();
    void rateUsButton();
    void WillRateUsLaterButton();

    static void bind(engine::Binder<RateUsScript>& b);
};

}  // namespace frontend
