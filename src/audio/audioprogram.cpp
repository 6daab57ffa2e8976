#include "audio/audioprogram.h"

#include "audio/audioserver.h"

#include <cerrno>
#include <cstring>
#include <deque>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace kalvon {

namespace {

constexpr int kBrokenStream = 3;
// The descriptors one read takes at most: more than the game passes with one piece of its stream.
constexpr size_t kFilesPerRead = 16;
// Descriptors waiting for their frames: far more than the game sends ahead.
constexpr size_t kMaxFilesWaiting = 64;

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

// A music file passed with the stream: nothing for a descriptor of no regular file.
using PassedFile = std::optional<RegularFile>;

// What one read of the socket gave: bytes of the stream and the descriptors that came with them.
struct Arrival {
    ssize_t got = 0; // as ::recvmsg returns it
    bool filesCut = false; // descriptors were lost for want of room
};

Arrival receive(int socket, char* buffer, size_t size, std::deque<PassedFile>& files)
{
    iovec data{ buffer, size };
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int) * kFilesPerRead)];
    msghdr message{};
    message.msg_iov = &data;
    message.msg_iovlen = 1;
    message.msg_control = control;
    message.msg_controllen = sizeof control;
    Arrival arrival;
    arrival.got = ::recvmsg(socket, &message, MSG_CMSG_CLOEXEC);
    if (arrival.got < 0)
        return arrival;
    for (cmsghdr* header = CMSG_FIRSTHDR(&message); header; header = CMSG_NXTHDR(&message, header)) {
        if (header->cmsg_level != SOL_SOCKET || header->cmsg_type != SCM_RIGHTS)
            continue;
        const size_t count = (header->cmsg_len - CMSG_LEN(0)) / sizeof(int);
        for (size_t i = 0; i < count; ++i) {
            int fd = -1;
            std::memcpy(&fd, CMSG_DATA(header) + i * sizeof(int), sizeof(int));
            files.push_back(RegularFile::adopt(fd));
        }
    }
    arrival.filesCut = (message.msg_flags & MSG_CTRUNC) != 0;
    return arrival;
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
    // The music files passed with the stream, in the order of their LoadMusic frames.
    std::deque<PassedFile> files;
    int wait = -1;
    char buffer[65536];
    while (connected) {
        pollfd readable{ socket, POLLIN, 0 };
        const int ready = ::poll(&readable, 1, wait);
        if (ready < 0 && errno != EINTR)
            return kBrokenStream;
        if (ready > 0) {
            const Arrival arrival = receive(socket, buffer, sizeof buffer, files);
            if (arrival.got < 0 && (errno == EINTR || errno == EAGAIN))
                continue;
            if (arrival.got <= 0)
                return 0;
            // A frame whose file was lost could be given the next one's.
            if (arrival.filesCut || files.size() > kMaxFilesWaiting)
                return kBrokenStream;
            requests.feed(BytesView(buffer, size_t(arrival.got)));
            while (std::optional<audiowire::ToAudio> request = requests.next()) {
                PassedFile file;
                if (std::holds_alternative<audiowire::LoadMusic>(*request) && !files.empty()) {
                    file = std::move(files.front());
                    files.pop_front();
                }
                if (!server.handle(*request, std::move(file)))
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
