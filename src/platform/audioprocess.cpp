#include "platform/audioprocess.h"

#include "common/overloaded.h"

#include <QSocketNotifier>
#include <QTimer>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace kalvon {

namespace {

// The child's end of the socket is this descriptor in the child.
constexpr int kChildSocket = 3;
// What one turn of the event loop reads at most from the child, so a flood of replies or of
// log lines cannot keep the event loop from the window.
constexpr size_t kReadPerTurn = 256 * 1024;

void closeFd(int& fd)
{
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

void setNonBlocking(int fd)
{
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
}

// Reads what `fd` holds, at most kReadPerTurn, handing each piece to `take`. At the end of the
// stream `notifier` is turned off: nothing more comes (the child's end comes through its process
// descriptor).
template <typename Take> void readAvailable(int fd, QSocketNotifier* notifier, Take take)
{
    char buffer[65536];
    size_t taken = 0;
    while (fd >= 0 && taken < kReadPerTurn) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            if (got == 0 && notifier)
                notifier->setEnabled(false);
            return;
        }
        taken += size_t(got);
        take(BytesView(buffer, size_t(got)));
    }
}

// Sends `bytes`, with the descriptors of the first `files` files passed along (SCM_RIGHTS); what
// ::sendmsg returns.
ssize_t sendPiece(
    int socket, BytesView bytes, const std::deque<AudioProcess::UnsentFile>& unsent, size_t files)
{
    iovec data{ const_cast<char*>(bytes.data()), bytes.size() };
    msghdr message{};
    message.msg_iov = &data;
    message.msg_iovlen = 1;
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int) * AudioProcess::kFilesPerPiece)] = {};
    if (files > 0) {
        message.msg_control = control;
        message.msg_controllen = CMSG_SPACE(sizeof(int) * files);
        cmsghdr* header = CMSG_FIRSTHDR(&message);
        header->cmsg_level = SOL_SOCKET;
        header->cmsg_type = SCM_RIGHTS;
        header->cmsg_len = CMSG_LEN(sizeof(int) * files);
        for (size_t i = 0; i < files; ++i) {
            const int fd = unsent[i].file.descriptor();
            std::memcpy(CMSG_DATA(header) + i * sizeof(int), &fd, sizeof(int));
        }
    }
    return ::sendmsg(socket, &message, MSG_NOSIGNAL | MSG_DONTWAIT);
}

void writeToStandardError(BytesView text)
{
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fflush(stderr);
}

} // namespace

AudioProcess::AudioProcess(
    std::filesystem::path program, const Clock& clock, Dialogs& dialogs, QObject* parent)
    : QObject(parent)
    , m_program(std::move(program))
    , m_client(*this, m_opener, m_opener, clock, dialogs)
    , m_log(writeToStandardError)
    , m_heartbeat(std::make_unique<QTimer>())
{
    if (m_opener.wakeDescriptor() >= 0) {
        m_openedNotifier
            = std::make_unique<QSocketNotifier>(m_opener.wakeDescriptor(), QSocketNotifier::Read);
        connect(m_openedNotifier.get(), &QSocketNotifier::activated, this, [this] { takeOpened(); });
    }
    m_heartbeat->setInterval(int(AudioClient::kPingMs));
    connect(m_heartbeat.get(), &QTimer::timeout, this, [this] {
        // A box shown while handling replies holds the heartbeat too.
        if (!m_handling)
            m_client.tick();
    });
}

AudioProcess::~AudioProcess()
{
    if (m_pid > 0) {
        m_client.close();
        end();
    }
}

bool AudioProcess::start()
{
    closeChild();
    int pair[2] = { -1, -1 };
    int log[2] = { -1, -1 };
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair) != 0)
        return false;
    if (::pipe2(log, O_CLOEXEC) != 0) {
        ::close(pair[0]);
        ::close(pair[1]);
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, log[1], 1);
    posix_spawn_file_actions_adddup2(&actions, log[1], 2);
    posix_spawn_file_actions_adddup2(&actions, pair[1], kChildSocket);
    const std::string socketArgument = std::to_string(kChildSocket);
    const std::string parentArgument = std::to_string(::getpid());
    const std::string programArgument = m_program.string();
    char* const arguments[] = { const_cast<char*>(programArgument.c_str()),
        const_cast<char*>(socketArgument.c_str()), const_cast<char*>(parentArgument.c_str()), nullptr };
    pid_t pid = 0;
    const int spawned = ::posix_spawn(&pid, programArgument.c_str(), &actions, nullptr, arguments, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pair[1]);
    ::close(log[1]);
    if (spawned != 0) {
        ::close(pair[0]);
        ::close(log[0]);
        writeToStandardError("kalvon: cannot start the audio program " + programArgument + ": "
            + std::strerror(spawned) + "\n");
        return false;
    }
    m_pid = pid;
    m_socket = pair[0];
    m_logPipe = log[0];
    m_processFd = int(::syscall(SYS_pidfd_open, pid, 0));
    setNonBlocking(m_socket);
    setNonBlocking(m_logPipe);
    m_killedHere = false;
    m_streamBroken = false;
    m_end.reset();
    m_frames = {};
    m_unsent.clear();
    m_filesUnsent.clear();

    m_readable = std::make_unique<QSocketNotifier>(m_socket, QSocketNotifier::Read);
    connect(m_readable.get(), &QSocketNotifier::activated, this, [this] { readReplies(); });
    m_writable = std::make_unique<QSocketNotifier>(m_socket, QSocketNotifier::Write);
    m_writable->setEnabled(false);
    connect(m_writable.get(), &QSocketNotifier::activated, this, [this] { writeUnsent(); });
    m_logReadable = std::make_unique<QSocketNotifier>(m_logPipe, QSocketNotifier::Read);
    connect(m_logReadable.get(), &QSocketNotifier::activated, this, [this] { readLog(); });
    if (m_processFd >= 0) {
        m_exited = std::make_unique<QSocketNotifier>(m_processFd, QSocketNotifier::Read);
        connect(m_exited.get(), &QSocketNotifier::activated, this, [this] { childEnded(); });
    }
    m_heartbeat->start();
    return true;
}

void AudioProcess::send(const audiowire::Request& request, bool droppable)
{
    if (m_socket < 0 || (droppable && m_unsent.size() > kMaxUnsentForEffects))
        return;
    m_unsent += audiowire::encode(request);
    writeUnsent();
}

void AudioProcess::sendMusic(const audiowire::LoadMusic& request, RegularFile file)
{
    if (m_socket < 0)
        return;
    m_log.nextMusic();
    m_filesUnsent.push_back({ m_unsent.size(), std::move(file) });
    m_unsent += audiowire::encode(request);
    writeUnsent();
}

void AudioProcess::writeUnsent()
{
    while (!m_unsent.empty() && m_socket >= 0) {
        // Files travel with the first byte of a piece, a few at a time: a frame is not begun
        // before its file is on its way.
        const size_t files = std::min(m_filesUnsent.size(), kFilesPerPiece);
        const size_t length = files < m_filesUnsent.size() ? m_filesUnsent[files].at : m_unsent.size();
        const ssize_t sent = sendPiece(m_socket, BytesView(m_unsent).substr(0, length), m_filesUnsent, files);
        if (sent < 0 && errno == EINTR)
            continue;
        if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            break;
        if (sent <= 0) {
            // The child is gone; its end is seen through its process descriptor.
            m_unsent.clear();
            m_filesUnsent.clear();
            break;
        }
        m_unsent.erase(0, size_t(sent));
        m_filesUnsent.erase(m_filesUnsent.begin(), m_filesUnsent.begin() + ptrdiff_t(files));
        for (UnsentFile& file : m_filesUnsent)
            file.at -= size_t(sent);
    }
    if (m_writable)
        m_writable->setEnabled(!m_unsent.empty());
}

void AudioProcess::readReplies()
{
    if (m_streamBroken)
        return;
    readAvailable(m_socket, m_readable.get(), [this](BytesView bytes) {
        m_frames.feed(bytes);
        while (std::optional<audiowire::FromAudio> reply = m_frames.next())
            m_events.push_back(std::move(*reply));
    });
    // Nothing after a frame that cannot be read is; the client judges the child by it.
    if (m_frames.broken() || m_events.size() > kMaxReplies) {
        m_streamBroken = true;
        if (m_readable)
            m_readable->setEnabled(false);
        m_events.push_back(StreamBroken{});
    }
    scheduleHandling();
}

void AudioProcess::takeOpened()
{
    for (BackgroundOpener::Result& result : m_opener.take())
        std::visit([this](auto& done) { m_events.push_back(std::move(done)); }, result);
    scheduleHandling();
}

void AudioProcess::receiveWaiting()
{
    readReplies();
    handleEvents();
}

void AudioProcess::readLog()
{
    readAvailable(m_logPipe, m_logReadable.get(), [this](BytesView bytes) { m_log.take(bytes); });
}

void AudioProcess::childEnded()
{
    if (m_exited)
        m_exited->setEnabled(false);
    // What it wrote before it ended is read first.
    readReplies();
    reap(false);
    scheduleHandling();
}

void AudioProcess::reap(bool waitForIt)
{
    if (m_pid <= 0)
        return;
    int status = 0;
    pid_t reaped = ::waitpid(m_pid, &status, WNOHANG);
    if (reaped == 0 && waitForIt && m_processFd >= 0) {
        pollfd ended{ m_processFd, POLLIN, 0 };
        ::poll(&ended, 1, AudioClient::kQuitBoundMs);
        reaped = ::waitpid(m_pid, &status, WNOHANG);
    }
    if (reaped != m_pid)
        return;
    // The rest of its log, and the count of the lines held back.
    readLog();
    m_log.nextMusic();
    m_end = WIFSIGNALED(status) ? ProgramEnd{ WTERMSIG(status), 0 } : ProgramEnd{ 0, WEXITSTATUS(status) };
    m_pid = 0;
}

void AudioProcess::scheduleHandling()
{
    if (m_handlingScheduled || (m_events.empty() && !m_end))
        return;
    m_handlingScheduled = true;
    QTimer::singleShot(0, this, [this] {
        m_handlingScheduled = false;
        handleEvents();
    });
}

void AudioProcess::handleEvents()
{
    // Not within itself: a box shown in a handling runs the event loop.
    if (m_handling)
        return;
    m_handling = true;
    while (!m_events.empty()) {
        Event event = std::move(m_events.front());
        m_events.pop_front();
        std::visit(Overloaded{
                       [this](const audiowire::FromAudio& reply) { m_client.received(reply); },
                       [this](StreamBroken) { m_client.brokeStream(); },
                       [this](OpenedMusic& opened) { m_client.opened(std::move(opened)); },
                       [this](const FoundSound& found) { m_client.found(found); },
                   },
            event);
    }
    if (m_end && m_events.empty()) {
        const ProgramEnd end = *m_end;
        m_end.reset();
        closeChild();
        m_client.ended(end);
    }
    m_handling = false;
    // What came while a box was open.
    scheduleHandling();
}

void AudioProcess::kill()
{
    if (m_pid > 0 && !m_killedHere) {
        ::kill(m_pid, SIGKILL);
        m_killedHere = true;
    }
}

void AudioProcess::explain(BytesView why)
{
    writeToStandardError(why);
}

void AudioProcess::end()
{
    writeUnsent();
    reap(true);
    if (m_pid > 0) {
        kill();
        reap(true);
    }
    m_heartbeat->stop();
    m_events.clear();
    m_end.reset();
    closeChild();
}

void AudioProcess::closeChild()
{
    m_readable.reset();
    m_writable.reset();
    m_logReadable.reset();
    m_exited.reset();
    closeFd(m_socket);
    closeFd(m_logPipe);
    closeFd(m_processFd);
    m_unsent.clear();
    m_filesUnsent.clear();
    // A child still there (it could not be reaped yet) is not waited for.
    m_pid = 0;
}

} // namespace kalvon
