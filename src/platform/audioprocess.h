#pragma once
// The audio program (kalvon-audio) as a child process of the game or the editor, carrying out
// what its AudioClient decides. The child gets one end of a socket pair (no name, no port) and
// a pipe for its standard output and error; the music files it is to load are opened on threads
// of their own (BackgroundOpener) and travel over the socket as open descriptors, which it reads
// itself, and the files of effects read afresh are found there too; its end is seen through its
// process descriptor. All of it is read from the event loop through notifiers and nothing waits
// on the child or on a file, except for the short, bounded wait of end(). What comes (replies, a
// broken stream, files opened or found, the child's end) is handed to the client from the event
// loop in the order it came, one handling at a time: a box the client shows in it (which runs
// the event loop) holds what comes after it, and the heartbeat, until it is closed.

#include "audio/wire/audiomessages.h"
#include "platform/audioclient.h"
#include "platform/audiolog.h"
#include "platform/backgroundopener.h"

#include <QObject>
#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <sys/types.h>
#include <variant>

class QSocketNotifier;
class QTimer;

namespace kalvon {

class Clock;
class Dialogs;

class AudioProcess final : public QObject, private AudioHelper {
public:
    // Unsent requests beyond this drop the next effects; replies waiting beyond kMaxReplies (far
    // more than the effects played while a box holds them), or a stream that breaks, are told to
    // the client as a broken stream.
    static constexpr size_t kMaxUnsentForEffects = 64 * 1024;
    static constexpr size_t kMaxReplies = 100000;
    // The music files passed along with one piece of the stream at most (the audio program takes
    // more with one read).
    static constexpr size_t kFilesPerPiece = 8;
    // A music file opened for a frame not sent yet, which begins at `at` of what is unsent.
    struct UnsentFile {
        size_t at = 0;
        RegularFile file;
    };

    // `program` is the audio program's file.
    AudioProcess(
        std::filesystem::path program, const Clock& clock, Dialogs& dialogs, QObject* parent = nullptr);
    ~AudioProcess() override;
    AudioProcess(const AudioProcess&) = delete;
    AudioProcess& operator=(const AudioProcess&) = delete;

    AudioClient& client() { return m_client; }
    const AudioClient& client() const { return m_client; }
    // The child's process id while one runs, else 0.
    pid_t childId() const { return m_pid; }

private:
    // What the client is handed, in the order it came.
    struct StreamBroken { };
    using Event = std::variant<audiowire::FromAudio, StreamBroken, OpenedMusic, FoundSound>;

    bool start() override;
    void send(const audiowire::Request& request, bool droppable) override;
    void sendMusic(const audiowire::LoadMusic& request, RegularFile file) override;
    void receiveWaiting() override;
    void kill() override;
    void explain(BytesView why) override;
    void end() override;

    void writeUnsent();
    void readReplies();
    void readLog();
    void childEnded();
    void reap(bool waitForIt);
    void closeChild();
    void takeOpened();
    void scheduleHandling();
    void handleEvents();

    std::filesystem::path m_program;
    BackgroundOpener m_opener;
    AudioClient m_client;
    AudioLog m_log;
    pid_t m_pid = 0;
    int m_socket = -1;
    int m_logPipe = -1;
    int m_processFd = -1;
    bool m_killedHere = false;
    std::unique_ptr<QSocketNotifier> m_readable;
    std::unique_ptr<QSocketNotifier> m_writable;
    std::unique_ptr<QSocketNotifier> m_logReadable;
    std::unique_ptr<QSocketNotifier> m_exited;
    std::unique_ptr<QSocketNotifier> m_openedNotifier;
    std::unique_ptr<QTimer> m_heartbeat;
    Bytes m_unsent;
    std::deque<UnsentFile> m_filesUnsent;
    audiowire::FrameReader<audiowire::FromAudio> m_frames;
    std::deque<Event> m_events;
    bool m_streamBroken = false; // told once for the child running
    std::optional<ProgramEnd> m_end; // the child ended; told once what came before it is handled
    bool m_handlingScheduled = false;
    bool m_handling = false;
};

} // namespace kalvon
