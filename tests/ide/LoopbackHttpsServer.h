// A tiny HTTPS server on 127.0.0.1 for the share upload's tests. Its certificate is made when
// the server starts (by the openssl command, for a host name of the test's choosing), so a
// client reaches it only with that certificate as its trust anchor. It answers every request
// with one canned status and body, one connection at a time, and records each request's bytes
// (head and body) as they arrived.
#pragma once

#include "tests/LoopbackListener.h"

#include <fcntl.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

class CLoopbackHttpsServer {
public:
    // The certificate and its key are written into the folder, which must exist.
    CLoopbackHttpsServer(const std::filesystem::path& folder, std::string hostName)
        : host(std::move(hostName)), certificate((folder / "cert.pem").string()), key((folder / "key.pem").string()) {
        signal(SIGPIPE, SIG_IGN);  // a client that hangs up early must not end the test
        MakeCertificate();
        context = SSL_CTX_new(TLS_server_method());
        EXPECT_EQ(SSL_CTX_use_certificate_chain_file(context, certificate.c_str()), 1) << "no certificate";
        EXPECT_EQ(SSL_CTX_use_PrivateKey_file(context, key.c_str(), SSL_FILETYPE_PEM), 1) << "no key";
        [[maybe_unused]] const int piped = pipe(stopPipe);
        thread = std::thread([this] { Serve(); });
    }

    ~CLoopbackHttpsServer() {
        [[maybe_unused]] auto written = write(stopPipe[1], "x", 1);
        thread.join();
        close(stopPipe[0]);
        close(stopPipe[1]);
        SSL_CTX_free(context);
    }

    // The answer to every later request.
    void Answer(int newStatus, std::string newBody) {
        std::lock_guard<std::mutex> hold(mutex);
        status = newStatus;
        body = std::move(newBody);
    }

    // Sends a client's connections for the host, on any port, here.
    std::string ConnectTo() const { return listener.ConnectTo(host); }
    const std::string& CaFile() const { return certificate; }

    std::vector<std::string> Requests() {
        std::lock_guard<std::mutex> hold(mutex);
        return requests;
    }

private:
    // A certificate authority of its own that is also the server's certificate.
    void MakeCertificate() {
        std::vector<std::string> arguments = {
            "openssl", "req",   "-x509", "-newkey",  "ec",          "-pkeyopt", "ec_paramgen_curve:prime256v1",
            "-nodes",  "-days", "1",     "-subj",    "/CN=" + host, "-addext",  "subjectAltName=DNS:" + host,
            "-keyout", key,     "-out",  certificate};
        std::vector<char*> argv;
        for (std::string& argument : arguments) argv.push_back(argument.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        pid_t pid = -1;
        const int spawned = posix_spawnp(&pid, "openssl", &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        ASSERT_EQ(spawned, 0) << "the openssl command is missing";
        int exit = 0;
        waitpid(pid, &exit, 0);
        ASSERT_TRUE(WIFEXITED(exit) && WEXITSTATUS(exit) == 0) << "openssl made no certificate";
    }

    void Serve() {
        for (;;) {
            pollfd entries[2] = {{listener.Fd(), POLLIN, 0}, {stopPipe[0], POLLIN, 0}};
            poll(entries, 2, -1);
            if (entries[1].revents) return;
            const int connection = accept4(listener.Fd(), nullptr, nullptr, SOCK_CLOEXEC);
            if (connection < 0) continue;
            // A client that stops sending cannot hold the server for long.
            const timeval limit{10, 0};
            setsockopt(connection, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
            SSL* tls = SSL_new(context);
            SSL_set_fd(tls, connection);
            if (SSL_accept(tls) == 1) Respond(tls);
            SSL_free(tls);
            close(connection);
        }
    }

    // Reads the head and as many body bytes as it announces, then sends the canned answer.
    void Respond(SSL* tls) {
        std::string request;
        std::size_t expected = std::string::npos;
        char buffer[16384];
        while (request.size() < expected) {
            const int got = SSL_read(tls, buffer, sizeof buffer);
            if (got <= 0) break;
            request.append(buffer, static_cast<std::size_t>(got));
            const std::size_t headEnd = request.find("\r\n\r\n");
            if (expected == std::string::npos && headEnd != std::string::npos)
                expected = headEnd + 4 + ContentLength(request.substr(0, headEnd));
        }
        std::string answer;
        {
            std::lock_guard<std::mutex> hold(mutex);
            requests.push_back(request);
            answer = "HTTP/1.1 " + std::to_string(status) +
                     " Canned\r\nContent-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" +
                     body;
        }
        SSL_write(tls, answer.data(), static_cast<int>(answer.size()));
        SSL_shutdown(tls);
    }

    static std::size_t ContentLength(std::string head) {
        std::transform(head.begin(), head.end(), head.begin(), [](unsigned char c) { return std::tolower(c); });
        const std::size_t at = head.find("\r\ncontent-length:");
        return at == std::string::npos ? 0 : std::stoul(head.substr(at + 17));
    }

    std::string host;
    std::string certificate;
    std::string key;
    SSL_CTX* context = nullptr;
    CLoopbackListener listener;
    int stopPipe[2] = {-1, -1};
    std::thread thread;
    std::mutex mutex;
    int status = 200;
    std::string body;
    std::vector<std::string> requests;
};
