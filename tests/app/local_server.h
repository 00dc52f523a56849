// A small HTTP server on 127.0.0.1 for the network tests: routes are set on `server`, then
// start() listens on a free port until the object goes.
#pragma once

#include <QString>
#include <chrono>
#include <httplib.h>
#include <thread>

class local_server {
public:
    httplib::Server server;

    void start() {
        // One request per connection, so stopping never waits for an idle client.
        server.set_keep_alive_max_count(1);
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~local_server() {
        server.stop();
        if (thread.joinable())
            thread.join();
    }
    QString base() const { return QStringLiteral("http://127.0.0.1:%1").arg(port); }
    QString url(const char* path) const { return base() + QString::fromLatin1(path); }

    int port = 0;

private:
    std::thread thread;
};
