#pragma once
// The profile store's answers to the server clients (ProfileServices): SaveManager's user ID,
// debug proxy and the numbers of an event line.
#include "game/services/ProfileServices.h"

namespace qf {

class DataProfileServices : public ProfileServices {
public:
    bool IsLoaded() override;
    std::string Uid() override;
    void SaveUid(const std::string& uid) override;
    std::string DebugProxyAddress() override;
    EventColumns Columns() override;
};

}  // namespace qf
