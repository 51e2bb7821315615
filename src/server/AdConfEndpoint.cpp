/*
 * Answers a request with the stored ad configuration of its version, or with the error from
 * parsing when the body or version is unusable.
 */
#include "server/AdConfEndpoint.h"
#include "server/ApiRequest.h"
#include "server/Store.h"

namespace qf::server {

ApiReply AdConfEndpoint::Handle(const std::string& body) {
    ApiReply error;
    const auto request = ApiRequest::Parse(body, error);
    if (!request) return error;
    const auto version = request->String("version", kMaxVersionLength, error);
    if (!version) return error;
    const auto conf = store_.FindAdConf(*version);
    return ApiReply::Ok(conf ? conf->ToJson() : "{}");
}

}  // namespace qf::server
