/*
 * Runs the menu's duel offer from the tap to the start of the match. OnClick loads the settings
 * into duel_, checks that a duel is possible and opens the message box; the box's callback brings
 * the choice to Answer, which charges the energy and asks GameManager to start. Because Answer
 * reads the same duel_, the price charged is the one that was offered. Update separately keeps the
 * button's visibility in step with the equipment panel.
 */
#include "game/menus/DuelEntry.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/audio/AudioManager.h"
#include "game/data/SaveManager.h"
#include "game/match/DialogBox.h"
#include "game/match/GameManager.h"
#include "game/match/UIManager.h"
#include "game/match/UIPVPFightPanel.h"
#include "game/match/UIWidgets.h"
#include "game/menus/UIEquipmentPanel.h"
#include "game/menus/UIMainMenuPanel.h"

namespace qf {

QF_REGISTER_COMPONENT(DuelEntry);

namespace {

// The singular is for exactly 1: "1 energy", but "0 energy points" and "5 energy points".
std::string Energy(int amount) { return std::to_string(amount) + (amount == 1 ? " energy" : " energy points"); }

// The avatar the main menu shows.
std::shared_ptr<Sprite> PlayerFace() {
    // Null when the menu, its face button, the ImgPlayerFace child or the Image is missing; Answer
    // then stores a null Face and still goes on.
    const UIMainMenuPanel* menu = UIMainMenuPanel::_inst.get();
    if (!menu || !menu->BtnChooseFace) return nullptr;
    Transform* face = menu->BtnChooseFace->transform()->Find("ImgPlayerFace");
    const Image* image = face ? face->gameObject()->GetComponent<Image>() : nullptr;
    return image ? image->sprite : nullptr;
}

}  // namespace

void DuelEntry::Start() {
    UIWidgets::Bind(BtnDuel, this, [this](GameObject*) { OnClick(); });
}

void DuelEntry::Update() {
    const UIEquipmentPanel* locker = UIEquipmentPanel::_inst.get();
    const bool show = !(locker && locker->gameObject()->activeInHierarchy());
    // Compared with activeSelf first, so SetActive is called on a change and not every frame.
    if (BtnDuel && BtnDuel->activeSelf() != show) BtnDuel->SetActive(show);
}

DialogBox* DuelEntry::MessageBox() {
    if (!UIManager::_inst) return nullptr;
    Transform* box = UIManager::_inst->transform()->Find("DialogBox");
    return box ? box->gameObject()->GetComponent<DialogBox>() : nullptr;
}

std::string DuelEntry::OfferText(const DuelSettings& duel) {
    // The cast drops any fraction of the duel's seconds, so the text shows a whole number.
    return "Duel " + duel.aiName + ", the AI archer!\n" + std::to_string(duel.arrows) + " arrows each, " +
           std::to_string(static_cast<int>(UIPVPFightPanel::kDuelSeconds)) + " seconds.\nEntry: " +
           Energy(duel.entryEnergy) + ".\nWin " + std::to_string(duel.winCoins) + " coins, draw " +
           std::to_string(duel.drawCoins) + ".";
}

void DuelEntry::OnClick() {
    AudioManager::PlayCue(AudioEnum::按钮音效1);
    duel_ = DuelSettings::Load();
    DialogBox* box = MessageBox();
    if (!box) {
        Log::Error("DuelEntry: there is no message box (UIManager/DialogBox) to offer the duel in");
        return;
    }
    // Settings without a field cannot start a duel, so this is checked before the energy: the
    // player is not told to find energy for a duel that is unavailable.
    if (!duel_.field) {
        box->SetDialogBox({"The duel is not available now.", "OK", "", nullptr});
        return;
    }
    const SaveManager* save = SaveManager::_inst.get();
    if (!save || save->playerData.NowHP() < duel_.entryEnergy) {
        box->SetDialogBox({"Not enough energy!\nA duel costs " + Energy(duel_.entryEnergy) + ".", "OK", "", nullptr});
        return;
    }
    // The box keeps the callback after this call returns; the Ref lets it notice that this
    // component is gone and do nothing.
    Ref<DuelEntry> self(this);
    box->SetDialogBox({OfferText(duel_), "START", "CANCEL", [self](int choice) {
                           if (self) self->Answer(choice);
                       }});
}

void DuelEntry::Answer(int choice) {
    if (choice != 1) return;
    SaveManager* save = SaveManager::_inst.get();
    GameManager* gm = GameManager::_inst.get();
    // Checked again because the energy may have changed while the box was open.
    if (!save || !gm || save->playerData.NowHP() < duel_.entryEnergy) return;
    gm->FighterDataPlayer1.Name = kPlayerName;
    gm->FighterDataPlayer1.Face = PlayerFace();
    // NowHP with an argument adds to the energy: an entry of 5 adds -5 here, and a failed start
    // adds 5 back below. The two amounts must stay equal.
    save->playerData.NowHP(-duel_.entryEnergy);
    UIManager* ui = UIManager::_inst.get();
    if (ui) UIWidgets::Show(ui->Ga_UIMainMenuPanel, false);
    if (gm->GameStart_PVP(duel_)) return;
    // No duel after all: the energy comes back and the menu stays.
    save->playerData.NowHP(duel_.entryEnergy);
    if (ui) UIWidgets::Show(ui->Ga_UIMainMenuPanel, true);
}

void DuelEntry::Reflect(FieldVisitor& v) {
    v.Field("BtnDuel", BtnDuel);
    v.Method("OnClick", this, &DuelEntry::OnClick);
    v.Method("Answer", this, &DuelEntry::Answer);
}

}  // namespace qf
