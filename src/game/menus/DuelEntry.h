#pragma once
// The main menu's Duel button (BtnDuel, below this holder): a duel against the AI archer (the duel
// panel and the AI are the match's). The button shows while the stage map does (it hides while the
// equipment panel covers the menu's content). A tap reads the duel's settings (DuelSettings) and says in the message box what the
// duel is, what it costs and what it pays; START spends the entry energy and starts the duel
// (GameManager::GameStart_PVP) with the player's avatar on fighter 1's card, CANCEL spends
// nothing. With too little energy the box says so and nothing is spent.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/data/DuelSettings.h"
#include <string>

namespace qf {

class DialogBox;

class DuelEntry : public Component {
    QF_COMPONENT(DuelEntry)
public:
    static inline const char* kPlayerName = "YOU";

    Ref<GameObject> BtnDuel;  // the button itself

    // The Duel button.
    void OnClick();
    // The message box's answer: 1 START, anything else no duel.
    void Answer(int choice);

    // The offer in the message box: the opponent, the arrows and time, the entry and the prizes.
    static std::string OfferText(const DuelSettings& duel);

    void Reflect(FieldVisitor& v) override;

protected:
    void Start() override;
    void Update() override;

private:
    static DialogBox* MessageBox();
    DuelSettings duel_;  // read at each tap
};

}  // namespace qf
