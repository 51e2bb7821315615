// HTTPS with a certificate authority made in the test: a client that trusts the CA verifies the
// server; one that does not is refused. Against both stores.
#include "support/RawConnection.h"
#include "support/ServerTest.h"
#include "support/TestCertificateAuthority.h"
#include <httplib.h>

namespace qf::test {
namespace {

// Each test gets a new fixture object, and so a new authority with its own files. Certificates
// from one test are of no use in another.
class HttpsTest : public ServerTest {
protected:
    void SetUp() override {
        // The base class goes first, since the files below are written into dir_.
        ServerTest::SetUp();
        // A failed ASSERT in the base SetUp only returns from that function, so without this check
        // the setup would go on after the failure.
        if (HasFatalFailure()) return;
        ASSERT_TRUE(ca_.ok());
        ASSERT_TRUE(ca_.WriteCertificate(dir_ / "ca.pem"));
        ASSERT_TRUE(ca_.IssueServerCertificate(dir_ / "server.pem", dir_ / "server.key"));
    }
    std::unique_ptr<ServerProcess> StartTls() const {
        return Start({"--tls-cert", dir_ / "server.pem", "--tls-key", dir_ / "server.key"});
    }
    // With trustTheCa false the client is pointed at other-ca.pem, which SetUp does not write; the
    // test must create it before it makes such a client.
    std::unique_ptr<httplib::SSLClient> Client(int port, bool trustTheCa) const {
        auto client = std::make_unique<httplib::SSLClient>("127.0.0.1", port);
        // Without verification the client would accept any certificate, and the test of the
        // untrusted client would prove nothing.
        client->enable_server_certificate_verification(true);
        // Trusting nothing but the given file: the test CA, or another CA.
        const std::string trusted = trustTheCa ? dir_ / "ca.pem" : dir_ / "other-ca.pem";
        client->set_ca_cert_path(trusted.c_str());
        client->set_connection_timeout(std::chrono::seconds(60));
        client->set_read_timeout(std::chrono::seconds(60));
        return client;
    }

    TestCertificateAuthority ca_;
};

TEST_P(HttpsTest, AClientThatTrustsTheCaRegistersAndPostsOverHttps) {
    auto server = StartTls();
    ASSERT_TRUE(server->started()) << server->Log();
    EXPECT_NE(server->Log().find("listening on https://127.0.0.1:"), std::string::npos) << server->Log();
    const auto client = Client(server->port(), true);
    const auto health = client->Get("/health");
    // The result is empty when no response came, so it must be checked before it is dereferenced.
    ASSERT_TRUE(health) << httplib::to_string(health.error());
    EXPECT_EQ(health->status, 200);
    const auto reg = client->Post("/archery/android/game", R"({"act":1})", "application/json");
    ASSERT_TRUE(reg) << httplib::to_string(reg.error());
    EXPECT_EQ(reg->status, 200);
    EXPECT_EQ(nlohmann::json::parse(reg->body)["act"], 1);
    EXPECT_EQ(Query("SELECT COUNT(*) FROM users")[0][0], "1");
}

TEST_P(HttpsTest, UntrustedClientsAndPlainHttpAreRefusedAndTheServerGoesOn) {
    auto server = StartTls();
    ASSERT_TRUE(server->started()) << server->Log();
    TestCertificateAuthority other;
    ASSERT_TRUE(other.WriteCertificate(dir_ / "other-ca.pem"));
    // The request would register a user if it got through, which the count of users further down
    // would show.
    const auto refused = Client(server->port(), false)->Post("/archery/android/game", R"({"act":1})", "application/json");
    EXPECT_FALSE(refused);
    // EXPECT_FALSE does not stop the test. The error says something only when there is no
    // response, hence the condition.
    if (!refused) {
        EXPECT_EQ(refused.error(), httplib::Error::SSLServerVerification);
    }

    RawConnection plain(server->port());
    // A complete, valid request with the right length of 9 bytes, so the missing TLS is the only
    // thing wrong with it.
    ASSERT_TRUE(plain.Send("POST /archery/android/game HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 9\r\n\r\n"
                           "{\"act\":1}"));
    EXPECT_EQ(plain.ReadReply().status, 0);
    EXPECT_TRUE(plain.WaitForClose());

    EXPECT_EQ(Query("SELECT COUNT(*) FROM users")[0][0], "0");
    // A client that trusts the CA still gets through after both failures, so neither has harmed
    // the listener.
    const auto health = Client(server->port(), true)->Get("/health");
    ASSERT_TRUE(health);
    EXPECT_EQ(health->status, 200);
}

TEST_P(HttpsTest, MissingOrMismatchedTlsFilesStopTheStart) {
    TestCertificateAuthority other;
    ASSERT_TRUE(other.IssueServerCertificate(dir_ / "other.pem", dir_ / "other.key"));
    // The cases are a file that does not exist, a certificate with another certificate's key, and
    // a key file given as the certificate.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases{
        {{"--tls-cert", dir_ / "missing.pem", "--tls-key", dir_ / "server.key"}, "cannot read the TLS file"},
        {{"--tls-cert", dir_ / "server.pem", "--tls-key", dir_ / "other.key"}, "cannot load the TLS certificate"},
        {{"--tls-cert", dir_ / "server.key", "--tls-key", dir_ / "server.key"}, "cannot load the TLS certificate"},
    };
    for (const auto& [args, message] : cases) {
        auto server = Start(args);
        EXPECT_FALSE(server->started());
        // The process must end by itself with code 1; it may not go on without TLS.
        EXPECT_EQ(server->Wait(), 1) << server->Log();
        EXPECT_NE(server->Log().find(message), std::string::npos) << server->Log();
    }
}

INSTANTIATE_TEST_SUITE_P(Stores, HttpsTest, BothStores(), StoreName);

}  // namespace
}  // namespace qf::test
