#pragma once
// The game's and the editor's end of their audio program: the rules without the process. The
// music and the sound effects play in a program of their own (src/audio), so a music file that
// crashes, stalls or floods a decoder harms only that program. This side never waits for it, nor
// for a file system: requests go out at once (effects are dropped when much is still unsent), a
// music file is found and opened away from this thread (MusicOpener) and handed open to the
// program, which alone reads it, the file of an effect read afresh is found away from it too
// (SoundFinder), and what only they can tell (the file opened or not, the device opened or not,
// a music refused by the checks or the mixer, music that fell behind) arrives later and is told
// then.
//
// It watches the program: a heartbeat answered within a bound, its end noticed at once. Only the
// time the game itself ran counts: before a ping is judged late, the replies already sent are
// read, and a tick that comes late (the game was stopped, swapped out or held in a debugger)
// starts the wait again. Every judgement goes to standard error in one line with its rule and
// its figure. A program that cannot run (it ends, breaks its stream, speaks another protocol or
// does not answer before its device is ready, or ends twice in a row before it did any work) is
// a device that failed, told once and not started again. When a running one crashes, stops
// answering or falls behind with the music, it is killed by its process id and a fresh one
// started without that music, whose loss is told once (MusicListener, with a true reason: "Error
// loading file" while it loaded, else "Playing the sound failed."); effects go on in the fresh
// one. A program that ends unasked otherwise (a crash, or a signal this program did not send:
// the kernel's out-of-memory killer, the user's kill) takes no music with it: the fresh one loads
// every music again, from the file kept open, and plays again what played. Only a music that was
// being decoded (loading, or played and not yet heard) when its program ended twice is lost.
// Fresh programs are started at most kMaxRestarts times in kRestartWindowMs, later ones when
// the window allows.
//
// It offers music by handles (MusicHandles, one handle space for both processes; the music
// module's stream and song calls are served over them by HandleSoundLibrary) and the sound
// effects; AudioProcess (audioprocess.h) carries it out over a real child process, tests over a
// recording helper, a recording opener and finder and a fake clock.

#include "audio/wire/audiomessages.h"
#include "common/music/musichandles.h"
#include "common/music/soundlibrary.h"
#include "common/regularfile.h"
#include "platform/musicopener.h"
#include "platform/soundeffects.h"
#include "platform/soundfinder.h"

#include <deque>
#include <filesystem>
#include <map>
#include <optional>

namespace kalvon {

class Clock;
class Dialogs;

// The audio program as its client drives it.
class AudioHelper {
public:
    virtual ~AudioHelper() = default;
    // Starts a fresh audio program; false when none can be started.
    virtual bool start() = 0;
    // Sends a request without waiting. A droppable one is dropped while much is still unsent.
    virtual void send(const audiowire::Request& request, bool droppable) = 0;
    // Sends a music to load with its file opened: the program reads the file through the
    // descriptor, which travels with the request.
    virtual void sendMusic(const audiowire::LoadMusic& request, RegularFile file) = 0;
    // Hands the client, now, every reply the program has sent so far.
    virtual void receiveWaiting() = 0;
    // Kills the program by its process id; its end is told later, as any end is.
    virtual void kill() = 0;
    // Says why the program cannot be used (a line) on this program's standard error.
    virtual void explain(BytesView why) = 0;
    // Ends the program after a Quit: waits kQuitBoundMs at most for it to leave, then kills it.
    virtual void end() = 0;
};

// How the audio program ended, as its parent saw it: by a signal (its number), or else with an
// exit status.
struct ProgramEnd {
    int signal = 0;
    int status = 0;
};

class AudioClient final : public MusicHandles, public SoundEffects {
public:
    // The heartbeat: a ping every kPingMs; one unanswered after kAnswerBoundMs is a hang, or after
    // kSlowAnswerBoundMs while the device opens or a music loads (the program answers between
    // requests).
    static constexpr int64_t kPingMs = 250;
    static constexpr int64_t kAnswerBoundMs = 1500;
    static constexpr int64_t kSlowAnswerBoundMs = 10000;
    // A tick this long after the one before it finds the game itself held: the wait starts again.
    static constexpr int64_t kLateTickMs = 750;
    static constexpr int kMaxRestarts = 3;
    static constexpr int64_t kRestartWindowMs = 30000;
    // Programs that end in a row before they did any work (mixed a block, loaded a music) cannot
    // run; so can a music decoded while this many programs ended not be played.
    static constexpr int kMaxEndsWithoutWork = 2;
    static constexpr int kMaxEndsWhileDecoding = 2;
    // What a program asked to quit is given to leave.
    static constexpr int kQuitBoundMs = 200;

    // The device's failure is told in a box.
    AudioClient(
        AudioHelper& helper, MusicOpener& opener, SoundFinder& finder, const Clock& clock, Dialogs& dialogs);
    AudioClient(const AudioClient&) = delete;
    AudioClient& operator=(const AudioClient&) = delete;

    // Starts the audio program and opens its device. A device that does not open, and a program
    // that cannot run (it does not start, or it ends, breaks its stream, speaks another protocol
    // or does not answer before its device is ready), is told once in a box ("Could not
    // initialize sound/music subsystem!"), with the reason on standard error, and leaves
    // everything silent: no fresh program is started for it.
    void start(int frequency, int mixerChannels);
    // Ends the audio program (Quit, then AudioHelper::end); everything is silent after.
    void close();
    // Music that fails later, or is lost with a program that ended, is told here.
    void setMusicListener(MusicListener* listener) { m_listener = listener; }

    // What the helper, the opener and the finder report: a reply, a stream that broke (what no
    // audio program sends), the program's end (however it ended), a music file opened or not, a
    // sound's file found or not, and the heartbeat timer's tick (every kPingMs or so).
    void received(const audiowire::FromAudio& reply);
    void brokeStream();
    void ended(const ProgramEnd& end);
    void opened(OpenedMusic opened);
    void found(const FoundSound& found);
    void tick();

    // MusicHandles: started while the program runs or will be started again; a music's handle is
    // 0 only when no program runs to load it, or its open could not be started.
    bool Started() const override;
    int32_t GetError() const override { return m_error; }
    int32_t loadMusic(const FileSource& file) override;
    int32_t playMusic(int32_t handle, int loops) override;
    void pauseMusic(int32_t handle, bool paused) override;
    void stopMusic(int32_t handle) override;
    void freeMusic(int32_t handle) override;
    std::optional<MusicStart> playingNow() const override;
    // The program has told whether its device opened (or none runs to tell it).
    bool deviceAnswered() const;
    // That, and each music's file was opened and passed the program's checks; the mixer's own
    // refusal may come later.
    bool answered() const;

    // SoundEffects.
    void play(const std::filesystem::path& file) override;
    void flush() override;
    // Plays an effect read afresh (the editor's try-out): its file is found away from this thread
    // first (SoundFinder); once it is found a regular file, what plays is cut, the effects read
    // before are forgotten (the file may have been replaced since it last played) and it plays.
    // One not found, or found only after an effect asked for later was played, plays and cuts
    // nothing. Nothing plays when the search cannot be started.
    void playAfresh(const FileSource& sound);

    // Effects the program has mixed (their first block), and when the last of them was, on the
    // monotonic clock in microseconds: for measuring, and for tests.
    uint64_t effectsMixed() const { return m_effectsMixed; }
    std::optional<audiowire::EffectMixed> lastEffectMixed() const { return m_lastEffectMixed; }
    // Musics the program has mixed (their first block since each play).
    uint64_t musicsMixed() const { return m_musicsMixed; }
    // Fresh programs started after one that failed.
    int restarts() const { return m_restartCount; }

private:
    enum class State {
        Off, // not started, or closed
        Running, // a program runs
        Waiting, // the program ended; a fresh one is started at m_restartAt
        Silent, // the device did not open, or no program can be started: nothing plays
    };
    // A music's file is opened here, then sent, read and checked by the program, then loaded
    // into its mixer; a fresh program is sent every music opened again.
    enum class Stage { Opening, Opened, Sent, Checked, Loaded };
    struct Music {
        std::filesystem::path file; // as found, once opened
        std::optional<RegularFile> opened; // kept for a fresh program
        Stage stage = Stage::Opening;
        bool playing = false; // asked to play, and its end not told
        int loops = -1;
        bool paused = false;
        bool heard = false; // its first block since it was played was mixed
        int endsWhileDecoding = 0;
    };

    // How a program that is of no use is left: asked to quit (it talks, but its device did not
    // open), killed (it cannot be talked to), or not at all (it is gone or never started).
    enum class Ending { Quit, Kill, AlreadyGone };

    bool running() const { return m_state == State::Running; }
    // A program runs that has not been killed: requests reach it.
    bool talking() const { return running() && !m_killed; }
    void send(const audiowire::Request& request, bool droppable = false);
    // Starts a program and opens its device, then sends it every music opened; false when none
    // started.
    bool launch();
    // Sends the music of `handle` to the program, with what it is asked to do; false when its
    // file cannot be passed on.
    bool sendMusic(int32_t handle, Music& music);
    // The device is of no use: `why` on standard error (nothing when it is there already), the
    // program left as `ending` says, the box told once, silent from then on, no fresh program.
    void unusable(BytesView why, Ending ending);
    // The program failed (it hung or fell behind with its music; `why` says how): it is killed;
    // its end then loses its music with `reason` (nothing: by how far each had come), and a fresh
    // one is started when the window allows.
    void failed(BytesView why, std::optional<SoundError> reason);
    // A program ended that this side did not kill: which music it takes, told; the fresh one.
    void endedUnasked(const ProgramEnd& end);
    void scheduleRestart();
    void loseMusic(int32_t handle, SoundError error);
    // Every music held, taken out; told lost to the listener.
    std::map<int32_t, Music> takeMusic();
    void tellLost(const std::map<int32_t, Music>& lost, std::optional<SoundError> reason);
    bool waitingForSlowAnswer() const;
    static bool decoding(const Music& music);

    AudioHelper& m_helper;
    MusicOpener& m_opener;
    SoundFinder& m_finder;
    const Clock& m_clock;
    Dialogs& m_dialogs;
    MusicListener* m_listener = nullptr;
    State m_state = State::Off;
    audiowire::OpenDevice m_format;
    bool m_helloed = false; // the program said hello in this program's protocol
    bool m_deviceReady = false;
    bool m_worked = false; // the program mixed a block or loaded a music
    int m_endsWithoutWork = 0; // programs in a row that ended before they worked
    bool m_killed = false; // the program running was killed by this side
    std::optional<SoundError> m_killReason;
    std::map<int32_t, Music> m_music;
    int32_t m_nextHandle = 1;
    int32_t m_playing = 0; // the handle played last
    int32_t m_start = 0; // the number of its start
    int32_t m_error = 0;
    uint32_t m_nextPing = 1;
    std::optional<uint32_t> m_pingWaiting;
    int64_t m_pingSentAt = 0;
    int64_t m_lastPingAt = 0;
    int64_t m_lastTickAt = 0;
    uint32_t m_nextEffect = 1;
    uint32_t m_nextSound = 1; // the serial of the next search for an effect read afresh
    uint32_t m_soundPlayed = 0; // the serial of the one played last
    uint64_t m_effectsMixed = 0;
    uint64_t m_musicsMixed = 0;
    std::optional<audiowire::EffectMixed> m_lastEffectMixed;
    std::deque<int64_t> m_restartTimes;
    int64_t m_restartAt = 0;
    int m_restartCount = 0;
};

} // namespace kalvon
