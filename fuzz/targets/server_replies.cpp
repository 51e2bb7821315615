// What the online clients read, by the first byte: a reply of the account endpoint, a reply of the
// ad-configuration endpoint, or the server settings file (server.json, read from a file as at a
// launch). A reply taken must hold what the clients rely on; one refused must say why.
#include "engine/assets/NullFieldContext.h"
#include "engine/core/FieldVisitor.h"
#include "game/services/AdConf.h"
#include "game/services/GameModel.h"
#include "game/services/ServerSettings.h"
#include "game/services/StatLine.h"
#include "support/FuzzWorld.h"
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <unistd.h>

namespace {

// The settings file of this process, in memory when the system has a shared-memory folder (a
// write to disk for every input would make most of the run wait), else in the temporary folder;
// removed when the process ends.
struct SettingsFile {
    static std::filesystem::path Folder() {
        std::error_code ec;
        return std::filesystem::is_directory("/dev/shm", ec) ? std::filesystem::path("/dev/shm")
                                                               : std::filesystem::temp_directory_path();
    }
    std::string path = (Folder() / ("quiverfall-fuzz-server-" + std::to_string(getpid()) + ".json")).string();
    ~SettingsFile() { std::remove(path.c_str()); }
};

const std::string& SettingsPath() {
    static const SettingsFile file;
    return file.path;
}

template <class T>
void WriteBack(T& value) {
    qf::Json out;
    qf::NullFieldContext ctx;
    qf::FieldVisitor writer = qf::FieldVisitor::Writer(out, ctx);
    value.Reflect(writer);
    (void)out.dump();
}

bool Fits(const std::string& text) {
    std::string fault;
    return qf::StatLine::FieldFits(text, fault);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace qf;
    fuzz::Init();
    if (size == 0) return 0;
    const std::string text(fuzz::Text(data + 1, size - 1));
    std::string why;
    switch (data[0] % 3) {
        case 0: {
            std::optional<GameModel> model = GameModel::FromReply(text, why);
            if (!model) {
                if (why.empty()) fuzz::Fail("an account reply refused without a reason");
                break;
            }
            if (model->act == 1 && model->uid.empty()) fuzz::Fail("a new user ID that is empty");
            if (!Fits(model->uid) || !Fits(model->sync)) fuzz::Fail("a user ID or token that does not fit an event line");
            WriteBack(*model);
            break;
        }
        case 1: {
            std::optional<AdConf> conf = AdConf::FromReply(text, why);
            if (!conf) {
                if (why.empty()) fuzz::Fail("an ad configuration refused without a reason");
                break;
            }
            WriteBack(*conf);
            break;
        }
        case 2: {
            {
                std::ofstream out(SettingsPath(), std::ios::binary | std::ios::trunc);
                out << text;
            }
            ServerSettings settings;
            settings.baseUrl = "http://127.0.0.1:8740";
            settings.gamePath = "/game";
            (void)ServerSettings::ReadFile(SettingsPath(), settings, false);
            const std::string& base = settings.baseUrl;
            if (!base.empty() && base.rfind("http://", 0) != 0 && base.rfind("https://", 0) != 0)
                fuzz::Fail("a base address that is neither http nor https");
            if (settings.gamePath.empty() || settings.gamePath.front() != '/') fuzz::Fail("a path that does not begin with /");
            (void)settings.Url(settings.gamePath);
            break;
        }
    }
    return 0;
}
