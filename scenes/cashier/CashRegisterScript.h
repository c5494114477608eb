// The checkout: the child drags the hand scanner over each price tag (every
// scan adds a random price to the total), then pays in the card-machine
// pop-up: the card goes into the slot, the PIN is typed on the number pad,
// and the receipt that comes out is taken. Then the celebration and the
// next button.
#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/content/Fields.h"
#include "flow/SceneController.h"

namespace scenes {

class CashRegisterScript : public flow::SceneController {
  public:
    inline static constexpr const char* kScannerName = "Scanner Machine";
    inline static constexpr const char* kCardName = "Card";
    /// The scanner and the card are carried over the card-machine pop-up.
    inline static constexpr const char* kPopUpDragLayer = "PopUpDrag_Layer";
    inline static constexpr const char* kPopUpLayer = "PopUp_Layer";
    /// The engine's own layer, where the scanner rests.
    inline static constexpr const char* kBuiltInLayer = "Default";
    /// Where the card sits once it touches the slot, before it slides in.
    inline static constexpr engine::Vec3 kCardInSlot{-0.02f, -3.62f, 0};

    // --- scanning ---
    std::vector<engine::ObjRef> tags;  ///< still to scan; entry i pairs with barindicators[i]
    std::vector<engine::ObjRef> barindicators;  ///< shown over the tags while the scanner is held
    engine::ObjRef scanner;                     ///< named "Scanner Machine"
    engine::ObjRef scannerCollider;             ///< the reading window, a child of the scanner
    engine::ObjRef scanLight;                   ///< lit for a second after each scan
    engine::ObjRef amountText;                  ///< the running total
    const engine::AudioClip* scannerSound = nullptr;
    /// What a scanned tag looks like, so a done tag never looks like one still to scan.
    const engine::Sprite* scannedTag = nullptr;

    // --- paying ---
    engine::ObjRef cardMachinePopUp;
    engine::ObjRef card;  ///< named "Card"
    engine::ObjRef cardSlot;
    engine::ObjRef slotIndicator;
    engine::ObjRef pinText, numText1, pinHintText, wrongText, showText;
    std::vector<engine::ObjRef> numberButtons;  ///< each calls buttonPressed with its own label
    std::string pinNumber = "1234";
    const engine::AudioClip* cardInsertSound = nullptr;

    // --- the receipt ---
    engine::ObjRef slip;
    engine::ObjRef slipIndicator;
    const engine::AudioClip* slipSound = nullptr;

    void start() override;
    void OnTouchBegin() override;
    void OnTouchMoved() override;
    void OnTouchEnded() override;
    /// The hand points at the scanner whenever scanning is what to do next.
    void update() override;
    /// The number pad: a digit, "Clear" or "Ok".
    void buttonPressed(std::string num);

    int total() const { return sum; }
    bool paying() const { return popUpOn; }

    static void bind(engine::Binder<CashRegisterScript>& b);

  private:
    void scan(int index);
    void dropCardInSlot();
    void takeReceipt();
    void resetEntry();
    void setPadInteractable(bool on);
    static void setText(const engine::ObjRef& o, const std::string& text);

    engine::Routine halt();
    engine::Routine halt1();
    engine::Routine halt2(int index);
    engine::Routine halt3();
    engine::Routine exit();

    engine::Vec3 prePosition;
    bool popUpOn = false;
    bool cardInserted = false;
    bool takeSlip = false;
    std::string number;  ///< the digits typed so far ("" for none)
    int numberCount = 0;
    int sum = 0;
};

}  // namespace scenes
