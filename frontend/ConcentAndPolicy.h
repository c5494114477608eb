// The consent and privacy panels: a grown-up accepts or declines
// personalised advertising once; the answer is stored for good.
#pragma once

#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"

namespace frontend {

class ConcentAndPolicy : public engine::Behaviour {
  public:
    /// Settings key: 1 consent to personalised advertising, 0 declined.
    static constexpr const char* kConsentSetKey = "ConsentSet";

    engine::ObjRef consentPanel;  ///< asks for consent, with accept and decline buttons
    engine::ObjRef privacyPanel;  ///< the privacy policy, with an okay button

    void start() override;

    void Accept();
    void Decline();
    void ShowPrivacy();
    void PrivacyOkay();

    static void bind(engine::Binder<ConcentAndPolicy>& b);

  private:
    void answer(int consent);
};

}  // namespace frontend
