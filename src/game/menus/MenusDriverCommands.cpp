// The menus' driver command (see docs/driver.md): opens a pop-up made on demand as its opener does,
// making it from the UI root's template the first time.
//   {"cmd":"open","panel":"UILuckRewardPanel"}            the luck wheel (the stage map's luck button)
//   {"cmd":"open","panel":"UIGotBowPanel","type":2}       a bow gift (GotBowType 2, 3 or 110)
//   {"cmd":"open","panel":"UIUnLockPanel"}                the unlock notice
//   {"cmd":"open","panel":"UISubActivePanel"}             the daily supply (the stage map's supply button)
//   {"cmd":"open","panel":"UISignInPanel"}                today's sign-in, as the supply's close offers it
#include "engine/driver/Driver.h"
#include "engine/driver/DriverCommands.h"
#include "game/match/UIManager.h"
#include "game/menus/UIGotBowPanel.h"
#include "game/menus/UILuckRewardPanel.h"
#include "game/menus/UISignInPanel.h"
#include "game/menus/UISubActivePanel.h"
#include "game/menus/UIUnLockPanel.h"

namespace qf {
namespace {

Json Opened(const Component* panel) { return DriverReply::Ok({{"panel", panel->transform()->Path()}}); }

Json Open(const Json& command, Driver&) {
    const auto name = command.find("panel");
    const std::string panel = name != command.end() && name->is_string() ? name->get<std::string>() : "";
    if (panel == "UILuckRewardPanel") {
        UILuckRewardPanel* wheel = UILuckRewardPanel::GetOrCreate();
        if (!wheel) return DriverReply::Error("the UI root has no luck wheel template");
        wheel->OpenLuckRewardPanel();
        return Opened(wheel);
    }
    if (panel == "UIGotBowPanel") {
        GotBowType value{};
        std::string error;
        if (!command.contains("type") || !DriverArgs::Read(command, "type", value, error))
            return DriverReply::Error("\"type\" must be 2, 3 or 110");
        UIGotBowPanel* gift = UIGotBowPanel::GetOrCreate();
        if (!gift) return DriverReply::Error("the UI root has no bow gift template");
        gift->OpenGotBowPanel(value);
        return Opened(gift);
    }
    if (panel == "UIUnLockPanel") {
        UIUnLockPanel* notice = UIUnLockPanel::GetOrCreate();
        if (!notice) return DriverReply::Error("the UI root has no unlock notice template");
        notice->OpenUnLockPanel();
        return Opened(notice);
    }
    if (panel == "UISubActivePanel") {
        UISubActivePanel* supply = UISubActivePanel::GetOrCreate();
        if (!supply) return DriverReply::Error("the UI root has no daily supply template");
        supply->OpenSubActivePanel();
        return Opened(supply);
    }
    if (panel == "UISignInPanel") {
        // Through the UI root, which offers it only while today's reward is not taken.
        if (UIManager* root = UIManager::_inst.get()) root->ShowSignInPanel();
        if (!UISignInPanel::_inst) return DriverReply::Error("no sign-in is offered (today's reward is taken)");
        return Opened(UISignInPanel::_inst.get());
    }
    return DriverReply::Error(
        "\"panel\" must be UILuckRewardPanel, UIGotBowPanel, UIUnLockPanel, UISubActivePanel or UISignInPanel");
}

}  // namespace

QF_DRIVER_COMMAND("open", Open);

}  // namespace qf
