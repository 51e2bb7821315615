/*
 * Runs SQL on one PostgreSQL connection. The constructor connects, sends the database's warnings
 * to the log and sets UTF8; it either leaves a working connection or throws StoreError with
 * nothing left open. Execute, Query and BeginWrite go through Run, which prepares a statement the
 * first time it sees its SQL text, sends the parameters as text and copies the result into rows.
 * Prepared names exist only within their own session, so statements_ is valid for this conn_
 * alone.
 */
#include "server/PostgresConnection.h"
#include "server/ServerLog.h"
#include "server/StoreError.h"
#include <libpq-fe.h>
#include <memory>

namespace qf::server {
namespace {

struct ResultCloser {
    void operator()(PGresult* result) const { PQclear(result); }
};
using Result = std::unique_ptr<PGresult, ResultCloser>;

// libpq ends its messages with a newline, which is cut off so that the text fits into a larger
// one. A null connection means that PQconnectdb could not even allocate its object.
std::string ErrorText(PGconn* conn) {
    std::string text = conn ? PQerrorMessage(conn) : "out of memory";
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    return text;
}

}  // namespace

PostgresConnection::PostgresConnection(const std::string& url) {
    conn_ = PQconnectdb(url.c_str());
    if (!conn_ || PQstatus(conn_) != CONNECTION_OK) {
        // The text is copied before PQfinish frees the connection that owns the message. The
        // destructor does not run when a constructor throws, so the connection has to be closed
        // here.
        const std::string why = ErrorText(conn_);
        PQfinish(conn_);
        conn_ = nullptr;
        throw StoreError("cannot connect to PostgreSQL: " + why);
    }
    // The database's warnings go to the server's log; its notices ("already exists, skipping")
    // are not sent at all.
    PQsetNoticeProcessor(
        conn_,
        [](void*, const char* message) {
            std::string text = message;
            while (!text.empty() && text.back() == '\n') text.pop_back();
            ServerLog::Warning("PostgreSQL: " + text);
        },
        nullptr);
    PQclear(PQexec(conn_, "SET client_min_messages TO warning"));
    if (PQsetClientEncoding(conn_, "UTF8") != 0) {
        const std::string why = ErrorText(conn_);
        PQfinish(conn_);
        conn_ = nullptr;
        throw StoreError("PostgreSQL refused the UTF8 client encoding: " + why);
    }
}

PostgresConnection::~PostgresConnection() {
    if (conn_) PQfinish(conn_);
}

bool PostgresConnection::Usable() const { return conn_ && PQstatus(conn_) == CONNECTION_OK; }

SqlRows PostgresConnection::Run(const std::string& sql, const std::vector<SqlValue>& params, int64_t* changed) {
    if (!Usable()) throw StoreError("the PostgreSQL connection is lost");
    auto it = statements_.find(sql);
    if (it == statements_.end()) {
        // Names count up with the cache: after two statements the next is "qf2". Entries are never
        // removed, so no two statements share a name; a failed prepare adds no entry and leaves
        // its number for the next one.
        const std::string name = "qf" + std::to_string(statements_.size());
        Result prepared(PQprepare(conn_, name.c_str(), sql.c_str(), 0, nullptr));
        if (!prepared || PQresultStatus(prepared.get()) != PGRES_COMMAND_OK)
            throw StoreError("PostgreSQL cannot prepare a statement: " + ErrorText(conn_));
        it = statements_.emplace(sql, name).first;
    }
    // Integers travel in their decimal text form, like every other value.
    std::vector<std::string> texts(params.size());
    // These pointers lead into `texts`, which already has its full size, so the strings stay in
    // place until the call. A pointer left null is sent as SQL NULL, which differs from an empty
    // string.
    std::vector<const char*> values(params.size(), nullptr);
    std::vector<int> lengths(params.size(), 0);
    for (size_t i = 0; i < params.size(); ++i) {
        if (const auto* text = std::get_if<std::string>(&params[i])) texts[i] = *text;
        else if (const auto* number = std::get_if<int64_t>(&params[i])) texts[i] = std::to_string(*number);
        else continue;
        values[i] = texts[i].c_str();
        lengths[i] = static_cast<int>(texts[i].size());
    }
    Result result(PQexecPrepared(conn_, it->second.c_str(), static_cast<int>(params.size()), values.data(),
                                 lengths.data(), nullptr, 0));
    const ExecStatusType status = result ? PQresultStatus(result.get()) : PGRES_FATAL_ERROR;
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
        throw StoreError("PostgreSQL refused a statement: " + ErrorText(conn_));
    // PQcmdTuples gives an empty string for commands that count no rows, such as BEGIN, and that
    // becomes 0.
    if (changed) {
        const char* count = PQcmdTuples(result.get());
        *changed = (count && *count) ? std::stoll(count) : 0;
    }
    SqlRows rows;
    const int n = PQntuples(result.get());
    const int columns = PQnfields(result.get());
    rows.reserve(static_cast<size_t>(n));
    for (int r = 0; r < n; ++r) {
        SqlRow row;
        row.reserve(static_cast<size_t>(columns));
        for (int c = 0; c < columns; ++c) {
            if (PQgetisnull(result.get(), r, c)) row.emplace_back(std::nullopt);
            else row.emplace_back(std::string(PQgetvalue(result.get(), r, c),
                                              static_cast<size_t>(PQgetlength(result.get(), r, c))));
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

int64_t PostgresConnection::Execute(const std::string& sql, const std::vector<SqlValue>& params) {
    int64_t changed = 0;
    Run(sql, params, &changed);
    return changed;
}

SqlRows PostgresConnection::Query(const std::string& sql, const std::vector<SqlValue>& params) {
    return Run(sql, params, nullptr);
}

void PostgresConnection::BeginWrite() { Execute("BEGIN", {}); }

}  // namespace qf::server
