#pragma once
// A store that could not do what was asked: the database refused, broke off or is unreachable.
// Request handlers answer it with 503; the message names the database's own error text.
#include <stdexcept>
#include <string>

namespace qf::server {

class StoreError : public std::runtime_error {
public:
    explicit StoreError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace qf::server
