#pragma once
// A URL opener that opens nothing and records every address handed to it, for tests and headless
// runs.
#include "engine/services/UrlOpener.h"
#include <vector>

namespace qf {

class UrlOpenerFake : public UrlOpener {
public:
    const std::vector<std::string>& opened() const { return opened_; }

protected:
    bool Open(const std::string& url) override {
        opened_.push_back(url);
        return true;
    }

private:
    std::vector<std::string> opened_;
};

}  // namespace qf
