#pragma once
// What an operator reads about one day (UTC): how many players were active, which events
// arrived, how often each stage was begun and ended, and what was bought.
#include <cstdint>
#include <string>
#include <vector>

namespace qf::server {

struct DailyReport {
    struct Count {
        std::string name;
        int64_t count = 0;
    };
    struct StageCount {
        std::string stage;
        int64_t begun = 0;
        int64_t ended = 0;
    };

    std::string day;             // YYYY-MM-DD
    int64_t activeUsers = 0;     // distinct user IDs that logged in or sent an event
    int64_t newUsers = 0;        // registrations
    int64_t logins = 0;          // logins and registrations (each hands out a sync token)
    int64_t events = 0;          // event lines
    std::vector<Count> eventsByName;
    std::vector<StageCount> stages;      // "BeginGame" and "EndGame" lines by their section field
    std::vector<Count> purchasesByItem;  // "BuyEquip" lines by their equipment ID

    std::string ToText() const;
    std::string ToJson() const;
};

}  // namespace qf::server
