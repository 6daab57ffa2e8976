#include "audio/audioprogram.h"

#include "audio/audioserver.h"

#include <cerrno>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace kalvon {

namespace {

constexpr int kBrokenStream = 3;

// Writes the whole frame; false when the other end is gone.
bool sendAll(int socket, BytesView frame)
{
    while (!frame.empty()) {
        const ssize_t sent = ::send(socket, frame.data(), frame.size(), MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR)
            continue;
        if (sent <= 0)
            return false;
        frame.remove_prefix(size_t(sent));
    }
    return true;
}

} // namespace

int runAudioProgram(int socket)
{
    bool connected = true;
    const AudioServer::Reply reply = [socket, &connected](const audiowire::FromAudio& message) {
        if (connected)
            connected = sendAll(socket, audiowire::encode(message));
    };
    // The first reply, before any request is read: the protocol this program speaks.
    reply(audiowire::Hello{});
    AudioServer server(reply);
    audiowire::FrameReader<audiowire::ToAudio> requests;
    int wait = -1;
    char buffer[65536];
    while (connected) {
        pollfd readable{ socket, POLLIN, 0 };
        const int ready = ::poll(&readable, 1, wait);
        if (ready < 0 && errno != EINTR)
            return kBrokenStream;
        if (ready > 0) {
            const ssize_t got = ::read(socket, buffer, sizeof buffer);
            if (got < 0 && (errno == EINTR || errno == EAGAIN))
                continue;
            if (got <= 0)
                return 0;
            requests.feed(BytesView(buffer, size_t(got)));
            while (std::optional<audiowire::ToAudio> request = requests.next()) {
                if (!server.handle(*request))
                    return 0;
            }
            if (requests.broken())
                return kBrokenStream;
        }
        wait = server.look();
    }
    return 0;
}

} // namespace kalvon
