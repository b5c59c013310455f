/*
 * Supplies the world in which ResMgr is tested: local servers, separate data, cache and shipped
 * folders, and helpers that step the world and look at the outcome. RawHttpServer answers on its
 * own thread with bytes given in advance, which allows replies that break their own promises.
 * ResMgrWorld::Make joins a manager to the folders, the server and the web client, and StepUntil
 * then drives it in real time while transfers run.
 */
#include "ResMgrFixture.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>

#include "platform/codec/Png.h"
#include "platform/engine/GameObject.h"
#include "platform/storage/AppFolders.h"

namespace sparvo::testing {

namespace {

// The port is left at 0, so the system picks a free one and getsockname reports which. Tests
// running side by side therefore do not compete for a fixed port.
int ListeningSocket(int& port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), size);
    ::listen(fd, 4);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
    port = ntohs(address.sin_port);
    return fd;
}

}  // namespace

RawHttpServer::RawHttpServer() {
    // The socket listens before the thread starts, so the port is known and an early connection
    // waits in the queue instead of being refused.
    fd_ = ListeningSocket(port_);
    thread_ = std::thread([this] { Serve(); });
}

RawHttpServer::~RawHttpServer() {
    ::shutdown(fd_, SHUT_RDWR);  // ends the accept
    // The socket is closed only after the thread has ended, so Serve never calls accept on a
    // descriptor that is closed or reused.
    thread_.join();
    ::close(fd_);
}

std::string RawHttpServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

// For a whole reply promisedBytes equals the body's size. A larger value makes a broken transfer:
// with 100 promised and 50 sent, the client sees the connection close too early.
std::string RawHttpServer::Ok(const std::string& body, size_t promisedBytes) {
    return "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\nContent-Length: " +
           std::to_string(promisedBytes) + "\r\nConnection: close\r\n\r\n" + body;
}

void RawHttpServer::Serve() {
    // Handles one connection at a time, with one reply each. The loop's last clause closes the
    // connection, which is also what ends a body shorter than promised, and a failing accept ends
    // the thread.
    for (int fd; (fd = ::accept(fd_, nullptr, nullptr)) >= 0; ::close(fd)) {
        std::string request;
        char chunk[4096];
        // A request may arrive in pieces, so reading goes on until the blank line that ends the
        // headers, or until the client closes or fails.
        while (request.find("\r\n\r\n") == std::string::npos) {
            const ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
            if (n <= 0) break;
            request.append(chunk, static_cast<size_t>(n));
        }
        // For "GET /a.txt HTTP/1.1" the first space is at 3, so from is 4, and the next space at
        // 10 gives the six characters "/a.txt". An empty request yields an empty path.
        const size_t from = request.find(' ') + 1;
        const std::string path = request.substr(from, request.find(' ', from) - from);
        auto it = replies_.find(path);
        const std::string reply =
            it != replies_.end()
                ? it->second
                : "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
        ::send(fd, reply.data(), reply.size(), MSG_NOSIGNAL);
    }
}

// The port was free a moment ago and nobody listens on it once the socket is closed, so a
// connection is refused at once without waiting for a timeout.
std::string ClosedPortUrl(const std::string& path) {
    int port = 0;
    ::close(ListeningSocket(port));
    return "http://127.0.0.1:" + std::to_string(port) + path;
}

// Every pixel gets the same four bytes, so a 2 by 3 image holds 24. An empty string means that
// encoding failed.
std::string PngOf(Color32 color, int w, int h) {
    Bitmap image;
    image.width = w;
    image.height = h;
    for (int i = 0; i < w * h; ++i)
        image.rgba.insert(image.rgba.end(), {color.r, color.g, color.b, color.a});
    auto bytes = Png::Encode(image);
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
}

ResMgrWorld::ResMgrWorld() {
    PlayerPrefs::Use(&prefs);
    web.Attach(hw.world());
}

ResMgrWorld::~ResMgrWorld() {
    // Runs while the world still exists, as members are destroyed after this body. The preferences
    // are unhooked for the same reason, before prefs goes away.
    web.Detach();
    PlayerPrefs::Use(nullptr);
}

ResMgr& ResMgrWorld::Make(const std::string& name) {
    ResMgr& made = hw.Spawn<ResMgr>(name);
    made.folders = AppFolders{data.path(), cache.path(), shipped.path()};
    made.urlPrefix = ResMgr::UrlPrefixFor(server.Url("/"));
    made.webClient = &web;
    // Short limits, so that a test with a stalled server ends quickly.
    made.thumbnailTimeoutSeconds = 0.5;
    made.documentTimeoutSeconds = 0.5;
    // Only the first manager becomes resMgr; later ones are reached through the returned
    // reference.
    if (!resMgr) resMgr = &made;
    return made;
}

RawImage& ResMgrWorld::Cell(const std::string& name) {
    return hw.Spawn<RawImage>(name);
}

// Measures real time, because transfers do not follow the world's steps; the short sleep gives
// them time to move on. The condition is asked once more at the end, so success in the very last
// step still counts, and done must bear being called repeatedly.
bool ResMgrWorld::StepUntil(const std::function<bool()>& done, double maxSeconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(maxSeconds);
    while (!done() && std::chrono::steady_clock::now() < end) {
        hw.Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(4));
    }
    return done();
}

void ResMgrWorld::StepWall(double seconds) {
    // The condition is never met, so the world is stepped for the full time.
    StepUntil([] { return false; }, seconds);
}

// Reads only the first pixel, which is enough for the one-color images of PngOf. All zeros stand
// for an element without a texture or pixels.
Color32 ResMgrWorld::Shown(const RawImage& element) {
    if (!element.texture || element.texture->pixels().empty()) return {0, 0, 0, 0};
    const auto& rgba = element.texture->pixels().rgba;
    return {rgba[0], rgba[1], rgba[2], rgba[3]};
}

void ResMgrWorld::WriteFile(const std::filesystem::path& file, const std::string& bytes) const {
    std::filesystem::create_directories(file.parent_path());
    // The temporary stream closes at the end of this statement, so the file is complete when the
    // call returns. Binary mode keeps the bytes unchanged.
    std::ofstream(file, std::ios::binary) << bytes;
}

// Lists one level without subfolders, and a folder not created yet counts as empty. Sorting is
// needed because directory iteration has no fixed order.
std::vector<std::string> ResMgrWorld::CacheEntries(const std::filesystem::path& under) const {
    std::vector<std::string> names;
    const std::filesystem::path folder = cache / under;
    if (!std::filesystem::is_directory(folder)) return names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (!entry.is_directory()) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> ResMgrWorld::ServerPaths() const {
    std::vector<std::string> paths;
    for (const auto& received : server.received()) paths.push_back(received.path);
    return paths;
}

}  // namespace sparvo::testing
