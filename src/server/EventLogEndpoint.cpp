/*
 * Takes one event line from a request body to the store. ApiRequest checks the JSON, EventLine
 * splits the text, and a failure in either returns a 400 before the store is touched.
 */
#include "server/EventLogEndpoint.h"
#include "server/ApiRequest.h"
#include "server/EventLine.h"
#include "server/ServerClock.h"
#include "server/Store.h"
#include <limits>

namespace qf::server {

ApiReply EventLogEndpoint::Handle(const std::string& body) {
    ApiReply error;
    const auto request = ApiRequest::Parse(body, error);
    if (!request) return error;
    // The body size limit already bounds the line.
    const auto line = request->String("log", std::numeric_limits<size_t>::max(), error);
    if (!line) return error;
    size_t fields = 0;
    const auto parsed = EventLine::Parse(*line, fields);
    if (!parsed)
        return ApiReply::Error(400, "wrong_field_count",
                               "the line has " + std::to_string(fields) + " comma-separated fields; an event line has " +
                                   std::to_string(EventLine::kFieldCount));
    // The field values are stored unchecked. The time is the server's own, and a StoreError passes
    // through to the caller.
    store_.AddEvent(*parsed, ServerClock::NowMs());
    return ApiReply::Ok(R"({"stored":true})");
}

}  // namespace qf::server
