// The self-signed HTTPS server of the certificate tests, over OpenSSL.
#include "tests/support/TlsStub.h"

#include <openssl/evp.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace polis::test {

// Serves HTTPS on a loopback port from one background thread. The constructor makes the key,
// certificate and context, opens the socket and only then starts the thread, which uses both.
// Clients are handled one at a time, and atomic counters let the test's thread tell connections
// from completed handshakes.
struct SelfSignedTlsServer::Tls {
    EVP_PKEY* key = nullptr;
    X509* cert = nullptr;
    SSL_CTX* ctx = nullptr;
    ~Tls() {
        SSL_CTX_free(ctx);
        X509_free(cert);
        EVP_PKEY_free(key);
    }
};

SelfSignedTlsServer::SelfSignedTlsServer() : tls_(std::make_unique<Tls>()) {
    tls_->key = EVP_EC_gen("P-256");
    tls_->cert = X509_new();
    // The field counts from zero: 2 means X.509 version 3.
    X509_set_version(tls_->cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(tls_->cert), 1);
    // Valid from a minute ago to an hour ahead, so the certificate is already in force at the
    // first handshake.
    X509_gmtime_adj(X509_getm_notBefore(tls_->cert), -60);
    X509_gmtime_adj(X509_getm_notAfter(tls_->cert), 3600);
    X509_set_pubkey(tls_->cert, tls_->key);
    X509_NAME* name = X509_get_subject_name(tls_->cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
    // Issuer equals subject, which makes it self-signed. Signing comes last because the signature
    // covers the fields set above.
    X509_set_issuer_name(tls_->cert, name);
    X509_sign(tls_->cert, tls_->key, EVP_sha256());
    tls_->ctx = SSL_CTX_new(TLS_server_method());
    SSL_CTX_use_certificate(tls_->ctx, tls_->cert);
    SSL_CTX_use_PrivateKey(tls_->ctx, tls_->key);

    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    // The port stays zero, so the system picks a free one, and getsockname reads it back.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::listen(fd_, 16);
    socklen_t len = sizeof addr;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    thread_ = std::thread([this] { serve(); });
}

SelfSignedTlsServer::~SelfSignedTlsServer() {
    // The thread sees the flag after its poll of at most 20 ms; it is joined before the socket
    // closes, so it never polls a closed descriptor.
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    if (fd_ >= 0) ::close(fd_);
}

std::string SelfSignedTlsServer::address() const {
    return "https://127.0.0.1:" + std::to_string(port_);
}

void SelfSignedTlsServer::serve() {
    while (!stop_) {
        pollfd p{fd_, POLLIN, 0};
        if (::poll(&p, 1, 20) <= 0) continue;
        const int client = ::accept(fd_, nullptr, nullptr);
        if (client < 0) continue;
        ++connections_;
        SSL* ssl = SSL_new(tls_->ctx);
        SSL_set_fd(ssl, client);
        // A client that refuses the certificate fails here: it counts as a connection but not as a
        // handshake.
        if (SSL_accept(ssl) > 0) {
            ++handshakes_;
            char buffer[4096];
            SSL_read(ssl, buffer, sizeof buffer);
            static const char answer[] =
                "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\n{}";
            // The array's closing zero byte is not sent.
            SSL_write(ssl, answer, sizeof answer - 1);
            SSL_shutdown(ssl);
        }
        SSL_free(ssl);
        ::close(client);
    }
}

}  // namespace polis::test
