#pragma once
// POST /archery/android/game: registration ({"act":1}) and login ({"act":2,"uid":"..."}).
// Both answer with the user ID and a fresh sync token, which the game's heartbeat echoes.
#include "server/ApiReply.h"
#include <string>

namespace qf::server {

class Store;

class AccountEndpoint {
public:
    explicit AccountEndpoint(Store& store) : store_(store) {}
    // Throws StoreError when the store fails.
    ApiReply Handle(const std::string& body);

private:
    ApiReply Register();
    ApiReply Login(const std::string& uid);

    Store& store_;
};

}  // namespace qf::server
