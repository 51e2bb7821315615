#pragma once
// The main menu, the home screen around the stage map. It publishes itself in _inst and shows:
//   - the top bar, kept at the top of the screen whatever its shape: energy "now/full" with the
//     recovery countdown (empty when full), coins and diamonds;
//   - the settings box: music and sound switches that act at once, and "steady aim" (the aim
//     follows the finger without inertia; saved in the profile, off by default);
//   - the avatar and its chooser: four built-in pictures and a fifth from a picture file (the
//     picture picker: the system's file chooser, or a file dropped on the window while the chooser
//     shows). The picture is read with size limits, scaled so its larger side is 256 and kept as
//     "face.data" in the data directory; a bad or huge file is an error line and changes nothing;
//   - the bottom buttons between the stage map, the challenge map and the equipment panel; the
//     challenge map's and the equipment's buttons show only once the UI root has their panel's
//     template (or the panel exists);
//   - the daily gift, paid when its video has been watched, announced on the reward panel.
// The full-screen cover WhitePanel (an Image on the UI root) is hidden when the menu starts; the
// stage map's Play fades through it.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qf {

class Button;
class Sprite;
class Text;
class Texture;
struct PictureLimits;

class UIMainMenuPanel : public Component {
    QF_COMPONENT(UIMainMenuPanel)
public:
    static inline Ref<UIMainMenuPanel> _inst;

    std::string facePath = "face.data";  // the picture of avatar 5, in the data directory
    std::shared_ptr<Texture> FaceTexture;  // that picture once loaded
    int choosefaceId = 1;                  // the avatar picked in the chooser, 1 to 5

    Ref<GameObject> ImgContent;         // the content area (the equipment panel is made under it)
    Ref<GameObject> _UIChallengePanel;  // the stage map's object
    Ref<GameObject> ImgTop;             // the top bar
    Ref<Text> Txt_PlayerMoney, Txt_PlayerDiamond, Txt_PlayerHP, Txt_PlayerHPRecoveTime;
    Ref<GameObject> ImgBottom;
    Ref<GameObject> BtnGame, BtnEquipment;
    // The challenge map (UIChallengePanel); shown only once the UI root has its template.
    Ref<GameObject> BtnChallengeMap;
    Ref<Button> BtnSetting;
    Ref<GameObject> SettingPanel;
    Ref<Button> BtnMusic, BtnSound, BtnSteadyAim;
    Ref<GameObject> BtnMusicOpen, BtnSoundOpen, BtnSteadyAimOpen;  // the switches' "on" marks
    Ref<Button> BtnSettingClose;
    Ref<Button> BtnChooseFace;  // the avatar, with its picture in the child "ImgPlayerFace"
    Ref<GameObject> FacePanel;
    std::vector<Ref<Button>> BtnFaceList;      // the five pictures, named "1" to "5"
    std::vector<Ref<GameObject>> ImgFaceChoose;  // their selection marks
    Ref<Button> BtnFaceClose, BtnFaceOK;
    Ref<GameObject> WhitePanel;  // the full-screen cover (an Image) that stage starts fade through

    // Leaving the title: the stage map and the content area show, the game button stands out.
    void MainMenuStart();
    // The bottom buttons: the stage map, the challenge map or the equipment panel.
    void Bottom_BtnClick(GameObject* button);
    // Makes `button` the bottom button that stands out (the others at their own size).
    void StandOut(GameObject* button);
    void BtnClick_Setting(GameObject* button);
    // The avatar button and the chooser's close and OK buttons.
    void BtnClickFace(GameObject* button);
    // One of the chooser's pictures; the fifth asks the picture picker for a file.
    void BtnClickChooseFace(GameObject* ga);
    // The daily gift, paid once its rewarded video has been watched: 500 coins, today stored as the
    // day of the last gift, and the reward panel shows it.
    void GetNewDayGift();
    // Shows the chosen avatar (Face of the profile) on the avatar button.
    void InitFace();

    // Whether the equipment panel can be opened: its template is on the UI root or it exists.
    static bool EquipmentPanelAvailable();

    // ---- the picture of avatar 5 -----------------------------------------------------------------
    // The file `filename` in the data directory.
    static std::string PathForFile(const std::string& filename);
    // Writes `bytes` to `path` whole or not at all (a new file replaces the old one at the end);
    // false, with an error line, when it cannot.
    static bool SaveNativeFile(const std::vector<uint8_t>& bytes, const std::string& path);
    // The picture in `path` (PNG or JPEG within the limits below); nullptr when missing or bad.
    static std::shared_ptr<Texture> GetNativeFile(const std::string& path, std::string& error);
    // A picture file's limits: 16 MB, 8192 pixels a side, 24 million pixels; scaled to 256.
    static PictureLimits FaceLimits();
    // Reads a picture from outside the game for avatar 5: shown on the fifth picture and stored
    // as the face file. A picture that cannot be read changes nothing.
    void LoadGalleryPicture(const std::string& path);

    void Reflect(FieldVisitor& v) override;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void PlaceTopBar();
    void ShowTopBarValues();
    void ShowSwitchMarks();
    void ShowFaceChoice();
    void TakePickedPicture();
    void ShowEquipmentButton();
    void ShowChallengeButton();
    // The fifth picture's sprite cut from FaceTexture.
    void ShowFaceTexture();
    GameObject* EquipmentPanelObject() const;

    std::shared_ptr<Sprite> builtInFifth_;  // the fifth picture's own sprite
    int shownHP_ = INT32_MIN, shownBasicHP_ = INT32_MIN, shownMoney_ = INT32_MIN, shownDiamond_ = INT32_MIN;
    int equipmentButtonShown_ = -1;
    int challengeButtonShown_ = -1;
};

}  // namespace qf
