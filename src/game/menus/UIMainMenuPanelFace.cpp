// The main menu's avatar: the chooser with its five pictures and the picture file of avatar 5.
#include "engine/core/Log.h"
#include "engine/render/PictureDecoder.h"
#include "engine/render/PngEncoder.h"
#include "engine/render/Texture.h"
#include "engine/services/DataDirectory.h"
#include "engine/services/PicturePicker.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "game/audio/AudioManager.h"
#include "game/data/SaveManager.h"
#include "game/match/UIWidgets.h"
#include "game/menus/UIMainMenuPanel.h"
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace qf {
namespace {
constexpr int kPictures = 5;
// Avatar ids count from 1, so this picture sits at index 4 of BtnFaceList.
constexpr int kGalleryPicture = 5;
constexpr int kFaceWidth = 180, kFaceHeight = 215;  // the part of the picture the avatar shows
constexpr int kFaceSide = 256;

// Gives nullptr both for an unset button and for one without an Image, so callers check a single
// result.
Image* PictureImage(const Ref<Button>& button) {
    return button ? button->gameObject()->GetComponent<Image>() : nullptr;
}
}  // namespace

// ---- the chooser -------------------------------------------------------------------------------------

void UIMainMenuPanel::BtnClickFace(GameObject* button) {
    if (!button) return;
    if (button == UIWidgets::ObjectOf(BtnChooseFace)) {
        AudioManager::PlayCue(AudioEnum::按钮音效1);
        UIWidgets::Show(FacePanel, true);
        // Starts from the saved avatar, which drops a choice left over from a chooser closed
        // without OK.
        if (const SaveManager* save = SaveManager::_inst.get()) choosefaceId = save->playerData.Face;
        ShowFaceChoice();
    } else if (button == UIWidgets::ObjectOf(BtnFaceClose)) {
        AudioManager::PlayCue(AudioEnum::按钮音效3);
        UIWidgets::Show(FacePanel, false);
    } else if (button == UIWidgets::ObjectOf(BtnFaceOK)) {
        AudioManager::PlayCue(AudioEnum::按钮音效3);
        UIWidgets::Show(FacePanel, false);
        // The profile is written before InitFace runs, because InitFace reads Face from the
        // profile and not choosefaceId.
        if (SaveManager* save = SaveManager::_inst.get()) save->SetPlayerFace(choosefaceId);
        InitFace();
    }
}

void UIMainMenuPanel::BtnClickChooseFace(GameObject* ga) {
    if (!ga) return;
    const int id = UIWidgets::NumberOf(ga);
    if (id < 1 || id > kPictures) {
        Log::Error("UIMainMenuPanel: the picture button \"" + ga->name() + "\" is not numbered 1 to 5");
        return;
    }
    // Only the pending choice moves here; the profile keeps its avatar until OK is pressed.
    choosefaceId = id;
    ShowFaceChoice();
    if (id == kGalleryPicture) PicturePicker::Current().Open({"选择图片", "image/png"});
}

void UIMainMenuPanel::ShowFaceChoice() {
    // Marks are indexed from 0 and ids from 1: with choosefaceId 3 only the mark at index 2 shows.
    for (size_t i = 0; i < ImgFaceChoose.size(); ++i)
        UIWidgets::Show(ImgFaceChoose[i], static_cast<int>(i) + 1 == choosefaceId);
}

// Polls the picker and returns at once when nothing has arrived. A file picked through the file
// chooser is loaded even if the avatar chooser has been closed since; only a dropped file needs it
// showing.
void UIMainMenuPanel::TakePickedPicture() {
    std::optional<PickedPicture> picked = PicturePicker::Current().Poll();
    if (!picked) return;
    if (picked->dropped) {
        // A file dropped on the window is the fifth picture while the chooser shows.
        if (!UIWidgets::IsShowing(FacePanel)) {
            Log::Info("UIMainMenuPanel: a dropped picture is taken only while the avatar chooser shows");
            return;
        }
        choosefaceId = kGalleryPicture;
        ShowFaceChoice();
    }
    LoadGalleryPicture(picked->path);
}

// Copies the sprite of the chosen chooser button onto the avatar button, so the chooser's pictures
// are the one source of avatar images. Without a profile, avatar 1 is used.
void UIMainMenuPanel::InitFace() {
    const SaveManager* save = SaveManager::_inst.get();
    int f = save ? save->playerData.Face : 1;
    // The list size is checked too: with four buttons set, a saved 5 falls back to 1 instead of
    // indexing past the end.
    if (f < 1 || f > kPictures || static_cast<size_t>(f) > BtnFaceList.size()) {
        Log::Error("UIMainMenuPanel: avatar " + std::to_string(f) + " does not exist; picture 1 shows");
        f = 1;
    }
    if (f == kGalleryPicture) {
        // The file is decoded only while no texture is held; once loaded, later calls reuse
        // FaceTexture.
        if (!FaceTexture) {
            std::string error;
            FaceTexture = GetNativeFile(PathForFile(facePath), error);
            // An empty error means the file does not exist, which is normal before a picture is
            // chosen, so only a failed decode is logged.
            if (!FaceTexture && !error.empty()) Log::Error("UIMainMenuPanel: the avatar picture: " + error);
        }
        // Must come before the copy below, which takes whatever sprite the fifth button has at
        // that moment. If no texture loaded, the button's present sprite is used.
        if (FaceTexture) ShowFaceTexture();
    }
    // The fallback to 1 does not prove that a first button exists, so an empty list has to stop
    // here.
    if (!BtnChooseFace || BtnFaceList.empty()) return;
    Transform* face = BtnChooseFace->transform()->Find("ImgPlayerFace");
    Image* target = face ? face->gameObject()->GetComponent<Image>() : nullptr;
    const Image* picture = PictureImage(BtnFaceList[static_cast<size_t>(f) - 1]);
    if (target && picture) target->sprite = picture->sprite;
}

void UIMainMenuPanel::ShowFaceTexture() {
    if (!FaceTexture || BtnFaceList.size() < static_cast<size_t>(kGalleryPicture)) return;
    Image* fifth = PictureImage(BtnFaceList[kGalleryPicture - 1]);
    if (!fifth) return;
    // The avatar's part of the picture from its lower-left corner, no larger than the picture.
    const float w = static_cast<float>(std::min(kFaceWidth, FaceTexture->width()));
    // A texture of 256 by 192 gives a sprite of 180 by 192: the width is cut and the height is
    // already below 215. Without the minimum the rectangle would reach outside the texture.
    const float h = static_cast<float>(std::min(kFaceHeight, FaceTexture->height()));
    fifth->sprite = Sprite::Create(FaceTexture, Rect(0, 0, w, h), {0.5f, 0.5f});
}

// ---- the picture file --------------------------------------------------------------------------------

PictureLimits UIMainMenuPanel::FaceLimits() {
    PictureLimits limits;
    // Only the target side is set here; the other limits are the defaults of PictureLimits.
    limits.fitSide = kFaceSide;
    return limits;
}

void UIMainMenuPanel::LoadGalleryPicture(const std::string& path) {
    std::string error;
    std::shared_ptr<Texture> picture = PictureDecoder::DecodeFile(path, FaceLimits(), error);
    if (!picture) {
        Log::Error("Couldn't load texture from " + path + " (" + error + ")");
        return;
    }
    // Encoding comes before any member changes, so a picture that fails to decode or encode leaves
    // the old texture and file in use.
    const std::vector<uint8_t> png = PngEncoder::Encode(*picture);
    if (png.empty()) {
        Log::Error("UIMainMenuPanel: the picture from " + path + " cannot be stored; nothing changes");
        return;
    }
    FaceTexture = std::move(picture);
    ShowFaceTexture();
    SaveNativeFile(png, PathForFile(facePath));
    // The avatar itself changes only when the chooser's OK confirms picture 5.
    if (const SaveManager* save = SaveManager::_inst.get(); save && save->playerData.Face == kGalleryPicture)
        InitFace();
}

std::string UIMainMenuPanel::PathForFile(const std::string& filename) { return DataDirectory::File(filename); }

bool UIMainMenuPanel::SaveNativeFile(const std::vector<uint8_t>& bytes, const std::string& path) {
    // The partial file lies beside the target, so the rename stays within one directory and the
    // old file remains whole until the new one is complete.
    const std::string partial = path + ".partial";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        if (out) out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Writes are buffered, so a full disk may show only at the flush; testing the stream
        // before it would miss that.
        if (!out || !out.flush()) {
            Log::Error("UIMainMenuPanel: " + partial + " cannot be written; " + path + " stays as it was");
            std::error_code ignored;
            std::filesystem::remove(partial, ignored);
            return false;
        }
    }
    std::error_code ec;
    // Runs after the block above has closed the stream, since some systems refuse to rename an
    // open file. An existing target is replaced.
    std::filesystem::rename(partial, path, ec);
    if (ec) {
        Log::Error("UIMainMenuPanel: " + path + " cannot be replaced: " + ec.message());
        std::filesystem::remove(partial, ec);
        return false;
    }
    return true;
}

std::shared_ptr<Texture> UIMainMenuPanel::GetNativeFile(const std::string& path, std::string& error) {
    std::error_code ec;
    // The error_code overload does not throw; a path that cannot be examined is treated like a
    // missing file and leaves error untouched.
    if (!std::filesystem::exists(path, ec)) return nullptr;  // no picture chosen yet
    return PictureDecoder::DecodeFile(path, FaceLimits(), error);
}

}  // namespace qf
