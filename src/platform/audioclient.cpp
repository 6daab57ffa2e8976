/*
 * Runs a separate audio program and keeps the game's music and effects going through it. start()
 * launches the program; replies come in through received(), protocol breaches through
 * brokeStream(), the program's end through ended(), and tick() handles restarts and pings. m_state
 * is Off before start, Running once launched, Waiting while a restart is scheduled, and Silent
 * once audio is given up for good. Each music handle in m_music moves through its Stage: Opening
 * while m_opener opens the file, Opened once opened() has it, Sent once the program is given it,
 * then Checked and Loaded from replies. launch() sends music that is Opened again after every
 * restart, and any music given up reaches the listener's musicLost.
 */
#include "platform/audioclient.h"

#include "common/clock.h"
#include "common/dialogs.h"
#include "common/overloaded.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace kalvon {

namespace {

constexpr char kNoSubsystem[] = "Could not initialize sound/music subsystem!";

// A bound in seconds as the lines give it: "1.5", "10".
std::string seconds(int64_t ms)
{
    // Only tenths are kept: 1500 gives "1.5", 1250 gives "1.2", and 10000 gives "10".
    const std::string whole = std::to_string(ms / 1000);
    return ms % 1000 == 0 ? whole : whole + "." + std::to_string(ms % 1000 / 100);
}

// A count as the lines give it: "once", "twice", "3 times".
std::string times(int count)
{
    return count == 1 ? "once" : count == 2 ? "twice" : std::to_string(count) + " times";
}

// How a program ended unasked, for the lines: "by signal 9 (SIGKILL, not sent by this program)",
// "with status 3".
std::string howItEnded(const ProgramEnd& end)
{
    // A signal number of 0 means the program exited, so its status is told instead.
    if (end.signal == 0)
        return "with status " + std::to_string(end.status);
    // sigabbrev_np gives the name without its "SIG" prefix, or null for an unknown signal, in
    // which case only the number is shown.
    const char* name = ::sigabbrev_np(end.signal);
    return "by signal " + std::to_string(end.signal) + " (" + (name ? "SIG" + std::string(name) + ", " : "")
        + "not sent by this program)";
}

} // namespace

AudioClient::AudioClient(
    AudioHelper& helper, MusicOpener& opener, SoundFinder& finder, const Clock& clock, Dialogs& dialogs)
    : m_helper(helper)
    , m_opener(opener)
    , m_finder(finder)
    , m_clock(clock)
    , m_dialogs(dialogs)
{
}

void AudioClient::start(int frequency, int mixerChannels)
{
    // Only Off starts, so a second call while running, waiting or silent does nothing.
    if (m_state != State::Off)
        return;
    // For example, 4000 Hz becomes 8000 and 0 channels become 1. m_format is kept, and every
    // launch, restarts included, sends it first.
    m_format = audiowire::OpenDevice{ std::clamp(frequency, 8000, 192000), std::clamp(mixerChannels, 1, 64) };
    // Why it could not start is on standard error already.
    if (!launch())
        unusable({}, Ending::AlreadyGone);
}

void AudioClient::close()
{
    if (running()) {
        // One that never said hello is not waited for.
        if (m_helloed)
            send(audiowire::Quit{});
        else
            failed({}, std::nullopt);
        m_helper.end();
    }
    // The music map is dropped without telling the listener, unlike the losses elsewhere.
    m_state = State::Off;
    m_music.clear();
    m_playing = 0;
}

bool AudioClient::launch()
{
    if (!m_helper.start())
        return false;
    // Each flag belongs to one launch of the program, so all of them are reset for the fresh one.
    // Both ping clocks start now, so the first ping waits a full kPingMs.
    m_state = State::Running;
    m_helloed = false;
    m_deviceReady = false;
    m_worked = false;
    m_killed = false;
    m_killReason.reset();
    m_pingWaiting.reset();
    m_lastPingAt = m_clock.nowMs();
    m_lastTickAt = m_lastPingAt;
    send(m_format);
    std::vector<int32_t> unsent;
    // Music that is Opened is given to the fresh program. Failures are only collected here,
    // because loseMusic erases from m_music while the loop walks it.
    for (auto& [handle, music] : m_music) {
        if (music.stage == Stage::Opened && !sendMusic(handle, music))
            unsent.push_back(handle);
    }
    // Music that could not be resent is lost with LoadFailed.
    for (const int32_t handle : unsent)
        loseMusic(handle, SoundError::LoadFailed);
    return true;
}

bool AudioClient::sendMusic(int32_t handle, Music& music)
{
    // The program gets a duplicate, and music.opened stays with this side for the next launch.
    std::optional<RegularFile> file = music.opened ? music.opened->duplicate() : std::nullopt;
    if (!file)
        return false;
    m_helper.sendMusic(audiowire::LoadMusic{ handle, music.file.string() }, std::move(*file));
    music.stage = Stage::Sent;
    music.heard = false;
    // The program is told the playback state too: play with the same loops, then pause if it was
    // paused.
    if (music.playing) {
        send(audiowire::PlayMusic{ handle, music.loops });
        if (music.paused)
            send(audiowire::PauseMusic{ handle, true });
    }
    return true;
}

void AudioClient::unusable(BytesView why, Ending ending)
{
    if (!why.empty())
        m_helper.explain(why);
    // talking() is read before m_state becomes Silent, and that earlier value decides whether the
    // program is told to quit or is killed.
    const bool wasTalking = talking();
    m_state = State::Silent;
    const std::map<int32_t, Music> lost = takeMusic();
    if (wasTalking && ending == Ending::Quit)
        m_helper.send(audiowire::Quit{}, false);
    else if (wasTalking && ending == Ending::Kill)
        m_helper.kill();
    // The device's failure is what is told; the music it held is gone without a word.
    tellLost(lost, SoundError::None);
    // Each call that reaches Silent shows this box, whatever the cause.
    m_dialogs.messageBox(kNoSubsystem, "ERROR", MessageIcon::Critical);
}

void AudioClient::send(const audiowire::Request& request, bool droppable)
{
    if (talking())
        m_helper.send(request, droppable);
}

bool AudioClient::Started() const
{
    return m_state == State::Running || m_state == State::Waiting;
}

// --- what the program tells ---

void AudioClient::received(const audiowire::FromAudio& reply)
{
    using namespace audiowire;
    if (!talking())
        return;
    // The first reply must be the hello; anything else kills the program and gives audio up.
    if (!m_helloed && !std::holds_alternative<Hello>(reply)) {
        unusable("kalvon: the audio program did not begin with its hello; it is ended\n", Ending::Kill);
        return;
    }
    // Any sign of work clears m_endsWithoutWork, so endedUnasked only counts ends that come in a
    // row.
    const auto worked = [this] {
        m_worked = true;
        m_endsWithoutWork = 0;
    };
    std::visit(Overloaded{
                   [this](const Hello& m) {
                       // A repeated hello is ignored; only the first one is checked against
                       // kProtocol.
                       if (m_helloed)
                           return;
                       if (m.protocol == kProtocol) {
                           m_helloed = true;
                           return;
                       }
                       unusable("kalvon: the audio program speaks protocol " + std::to_string(m.protocol)
                               + ", this program " + std::to_string(kProtocol) + "; it is ended\n",
                           Ending::Kill);
                   },
                   [this](const DeviceReady&) { m_deviceReady = true; },
                   [this](const DeviceFailed& m) {
                       // The program still answers here, so it is asked to quit rather than
                       // killed.
                       unusable("kalvon: the sound device did not open: " + m.reason + "\n", Ending::Quit);
                   },
                   [&worked](const FirstBlockMixed&) { worked(); },
                   [this](const MusicChecked& m) {
                       const auto found = m_music.find(m.handle);
                       // Only Sent moves to Checked, so a reply that comes late after a restart
                       // cannot move the music back.
                       if (found != m_music.end() && found->second.stage == Stage::Sent)
                           found->second.stage = Stage::Checked;
                   },
                   [this, &worked](const MusicLoaded& m) {
                       const auto found = m_music.find(m.handle);
                       if (found == m_music.end())
                           return;
                       worked();
                       found->second.stage = Stage::Loaded;
                       // Its decoding is done, unless it is to be heard.
                       if (!found->second.playing)
                           found->second.endsWhileDecoding = 0;
                   },
                   [this](const MusicFailed& m) {
                       // loseMusic erases the entry and tells the listener with the program's
                       // error.
                       if (m_music.contains(m.handle))
                           loseMusic(m.handle, SoundError(m.error));
                   },
                   [this](const MusicEnded& m) {
                       if (const auto found = m_music.find(m.handle); found != m_music.end())
                           found->second.playing = false;
                   },
                   [this, &worked](const MusicMixed& m) {
                       const auto found = m_music.find(m.handle);
                       if (found == m_music.end())
                           return;
                       worked();
                       ++m_musicsMixed;
                       found->second.heard = true;
                       found->second.endsWhileDecoding = 0;
                   },
                   [this](const FellBehind& m) {
                       // failed() kills the program; ended() then loses all its music with
                       // PlayFailed and schedules a restart.
                       if (m_music.contains(m.handle))
                           failed("kalvon: the audio program fell behind with its music by "
                                   + std::to_string(m.milliseconds) + " ms (more than "
                                   + std::to_string(audiowire::kFallBehindMs) + " ms); it is ended\n",
                               SoundError::PlayFailed);
                   },
                   [this](const EffectMixed& m) {
                       ++m_effectsMixed;
                       m_lastEffectMixed = m;
                   },
                   [this](const Pong& m) {
                       // Only the serial being waited for clears the wait; a pong for an older
                       // ping changes nothing.
                       if (m_pingWaiting == m.serial)
                           m_pingWaiting.reset();
                   },
               },
        reply);
}

void AudioClient::brokeStream()
{
    if (!talking())
        return;
    const char* why = "kalvon: the audio program sent what it should not; it is ended\n";
    // Once the device has opened, a breach costs only this program, which is restarted; before
    // that, audio is given up.
    if (m_deviceReady)
        failed(why, std::nullopt);
    else
        unusable(why, Ending::Kill);
}

void AudioClient::ended(const ProgramEnd& end)
{
    if (!running())
        return;
    // m_killed is set only by failed(), so any other end is one this side did not ask for.
    if (!m_killed) {
        endedUnasked(end);
        return;
    }
    // Killed here, for the music it held (a hang, a lag): the music goes with it. A fresh one is
    // started before the loss is told, so the effects go on while its box is open.
    const std::optional<SoundError> reason = m_killReason;
    // When m_killReason is empty, tellLost picks each music's error from its stage.
    const std::map<int32_t, Music> lost = takeMusic();
    scheduleRestart();
    tellLost(lost, reason);
}

bool AudioClient::decoding(const Music& music)
{
    // Music counts as decoding while it is Sent or Checked, and also while it is Loaded and
    // playing but no MusicMixed has marked it heard yet.
    return music.stage == Stage::Sent || music.stage == Stage::Checked
        || (music.stage == Stage::Loaded && music.playing && !music.heard);
}

void AudioClient::endedUnasked(const ProgramEnd& end)
{
    const std::string how = "kalvon: the audio program ended " + howItEnded(end);
    // A program that ends before its device is ready cannot run: a fresh one would not either.
    if (!m_deviceReady) {
        unusable(how + " before its sound device was ready\n", Ending::AlreadyGone);
        return;
    }
    // The music it was decoding may be what ended it: after a few such ends it is not given to a
    // fresh program. The rest is given again, from its file kept open.
    std::map<int32_t, Music> lost;
    bool anyDecoding = false;
    // The iterator is advanced before extract, so erasing the current entry does not break the
    // loop.
    for (auto found = m_music.begin(); found != m_music.end();) {
        Music& music = found->second;
        const bool wasDecoding = decoding(music);
        anyDecoding = anyDecoding || wasDecoding;
        // Each end during a music's decoding adds one; the end that reaches kMaxEndsWhileDecoding
        // drops that music.
        if (wasDecoding && ++music.endsWhileDecoding >= kMaxEndsWhileDecoding) {
            m_helper.explain(how + ", " + times(music.endsWhileDecoding) + " while it decoded "
                + music.file.string() + "; that music is not played again\n");
            lost.insert(m_music.extract(found++));
            continue;
        }
        // Music still Opening keeps its stage, since opened() will bring its file; all other music
        // goes back to Opened so that launch resends it.
        if (music.stage != Stage::Opening)
            music.stage = Stage::Opened;
        ++found;
    }
    if (lost.contains(m_playing))
        m_playing = 0;
    // Short-circuiting means the count only grows when no music was decoding and nothing worked
    // since launch.
    if (!anyDecoding && !m_worked && ++m_endsWithoutWork >= kMaxEndsWithoutWork) {
        unusable(how + ", " + times(m_endsWithoutWork) + " in a row before it did any work; it cannot run\n",
            Ending::AlreadyGone);
        return;
    }
    m_helper.explain(
        how + "; a fresh one is started" + (m_music.empty() ? "" : " and given its music again") + "\n");
    scheduleRestart();
    tellLost(lost, std::nullopt);
}

void AudioClient::scheduleRestart()
{
    m_state = State::Waiting;
    const int64_t now = m_clock.nowMs();
    // Restart times older than kRestartWindowMs are dropped. With fewer than kMaxRestarts left,
    // the restart is now; otherwise it waits until the oldest one leaves the window.
    while (!m_restartTimes.empty() && now - m_restartTimes.front() >= kRestartWindowMs)
        m_restartTimes.pop_front();
    m_restartAt
        = m_restartTimes.size() < size_t(kMaxRestarts) ? now : m_restartTimes.front() + kRestartWindowMs;
    // tick() is called at once, so a restart that is due now launches without waiting for the next
    // tick.
    tick();
}

void AudioClient::opened(OpenedMusic opened)
{
    const auto found = m_music.find(opened.handle);
    // Freed meanwhile, or taken with a program: the file closes here.
    if (found == m_music.end() || found->second.stage != Stage::Opening)
        return;
    Music& music = found->second;
    music.file = std::move(opened.file);
    // A failed open loses the handle with the error soundErrorOf derives from the failure and the
    // file.
    if (const MusicFailure* failure = std::get_if<MusicFailure>(&opened.result)) {
        loseMusic(opened.handle, soundErrorOf(*failure, music.file));
        return;
    }
    music.opened = std::move(std::get<RegularFile>(opened.result));
    music.stage = Stage::Opened;
    // While the program is not talking, the music stays Opened, and the next launch sends it.
    if (talking() && !sendMusic(opened.handle, music))
        loseMusic(opened.handle, SoundError::LoadFailed);
}

void AudioClient::tick()
{
    const int64_t now = m_clock.nowMs();
    if (m_state == State::Waiting && now >= m_restartAt) {
        // The launch is recorded before it is tried, so failed launches count toward the restart
        // limit too.
        m_restartTimes.push_back(now);
        ++m_restartCount;
        if (!launch())
            unusable({}, Ending::AlreadyGone);
        return;
    }
    if (!talking())
        return;
    // A gap longer than kLateTickMs between ticks means this side was held. The answer clock then
    // restarts instead of blaming the program.
    const bool late = now - m_lastTickAt > kLateTickMs;
    m_lastTickAt = now;
    if (m_pingWaiting) {
        // Its answer may have come while this side was busy or held.
        m_helper.receiveWaiting();
        // receiveWaiting can handle replies that end the talk or clear the ping, so both are
        // checked again.
        if (!talking() || !m_pingWaiting)
            return;
        // The longer bound applies while the device opens or any music is Sent or Checked.
        const bool slow = waitingForSlowAnswer();
        const int64_t bound = slow ? kSlowAnswerBoundMs : kAnswerBoundMs;
        const std::string silent = "kalvon: the audio program did not answer within " + seconds(bound) + " s";
        if (late)
            m_pingSentAt = now;
        else if (now - m_pingSentAt > bound && !m_deviceReady)
            unusable(silent + " while its sound device opened; it is ended\n", Ending::Kill);
        else if (now - m_pingSentAt > bound)
            failed(silent + (slow ? " while it loaded a music" : "") + "; it is ended\n", std::nullopt);
    } else if (now - m_lastPingAt >= kPingMs) {
        // Each ping gets a fresh serial, which the Pong handler compares.
        m_pingWaiting = m_nextPing++;
        m_pingSentAt = now;
        m_lastPingAt = now;
        send(audiowire::Ping{ *m_pingWaiting });
    }
}

bool AudioClient::deviceAnswered() const
{
    return !talking() || m_deviceReady;
}

// The program has answered everything when its device is ready and no music is still Opening or
// Sent; a program not talking counts as answered.
bool AudioClient::answered() const
{
    return !talking()
        || (m_deviceReady && std::none_of(m_music.begin(), m_music.end(), [](const auto& music) {
               return music.second.stage == Stage::Opening || music.second.stage == Stage::Sent;
           }));
}

bool AudioClient::waitingForSlowAnswer() const
{
    return !m_deviceReady || std::any_of(m_music.begin(), m_music.end(), [](const auto& music) {
        return music.second.stage == Stage::Sent || music.second.stage == Stage::Checked;
    });
}

void AudioClient::failed(BytesView why, std::optional<SoundError> reason)
{
    if (!why.empty())
        m_helper.explain(why);
    // m_killed is set before the kill, so ended() treats the end as one asked for and uses
    // m_killReason.
    m_killed = true;
    m_killReason = reason;
    m_helper.kill();
}

void AudioClient::loseMusic(int32_t handle, SoundError error)
{
    m_music.erase(handle);
    if (handle == m_playing)
        m_playing = 0;
    if (m_listener)
        m_listener->musicLost(handle, error);
}

std::map<int32_t, AudioClient::Music> AudioClient::takeMusic()
{
    // The map is emptied and its contents returned, so the caller can tell the losses after
    // changing state.
    m_playing = 0;
    return std::exchange(m_music, {});
}

void AudioClient::tellLost(const std::map<int32_t, Music>& lost, std::optional<SoundError> reason)
{
    for (const auto& [handle, music] : lost) {
        // A given reason overrides all; otherwise Loaded music is lost with PlayFailed and every
        // other stage with LoadFailed.
        const SoundError error
            = reason.value_or(music.stage == Stage::Loaded ? SoundError::PlayFailed : SoundError::LoadFailed);
        if (m_listener)
            m_listener->musicLost(handle, error);
    }
}

// --- music ---

int32_t AudioClient::loadMusic(const FileSource& file)
{
    // 0 is the failure value, and m_error holds the cause.
    if (!Started()) {
        m_error = int32_t(SoundError::Uninitialized);
        return 0;
    }
    const int32_t handle = m_nextHandle++;
    // The entry is in the map before open is asked, so opened() finds it for this handle; a
    // refused open removes it again.
    m_music.emplace(handle, Music{});
    if (!m_opener.open(handle, file)) {
        m_music.erase(handle);
        m_error = int32_t(SoundError::LoadFailed);
        return 0;
    }
    return handle;
}

int32_t AudioClient::playMusic(int32_t handle, int loops)
{
    const auto found = m_music.find(handle);
    if (!Started() || found == m_music.end()) {
        m_error = int32_t(SoundError::PlayFailed);
        return 0;
    }
    // The one music stream: what played before ends.
    if (const auto before = m_music.find(m_playing); before != m_music.end())
        before->second.playing = false;
    Music& music = found->second;
    music.playing = true;
    music.loops = loops;
    music.paused = false;
    music.heard = false;
    m_playing = handle;
    // Music not yet sent gets its play from sendMusic, which reads `playing` and `loops`.
    if (music.stage >= Stage::Sent)
        send(audiowire::PlayMusic{ handle, loops });
    // m_start counts plays, and playingNow reports the value returned here.
    return ++m_start;
}

void AudioClient::pauseMusic(int32_t handle, bool paused)
{
    const auto found = m_music.find(handle);
    // Only the playing handle can be paused; 0 or any other handle is ignored.
    if (handle == 0 || handle != m_playing || found == m_music.end())
        return;
    found->second.paused = paused;
    if (found->second.stage >= Stage::Sent)
        send(audiowire::PauseMusic{ handle, paused });
}

void AudioClient::stopMusic(int32_t handle)
{
    const auto found = m_music.find(handle);
    if (handle == 0 || handle != m_playing || found == m_music.end())
        return;
    if (found->second.stage >= Stage::Sent)
        send(audiowire::StopMusic{ handle });
    found->second.playing = false;
    m_playing = 0;
}

void AudioClient::freeMusic(int32_t handle)
{
    // Music that is playing is stopped first, so m_playing never names a freed handle.
    stopMusic(handle);
    const auto found = m_music.find(handle);
    if (found == m_music.end())
        return;
    const bool sent = found->second.stage >= Stage::Sent;
    m_music.erase(found);
    // FreeMusic goes only to a program that was given the music.
    if (sent)
        send(audiowire::FreeMusic{ handle });
}

std::optional<MusicStart> AudioClient::playingNow() const
{
    const auto found = m_music.find(m_playing);
    if (m_playing == 0 || found == m_music.end() || !found->second.playing)
        return std::nullopt;
    return MusicStart{ m_playing, m_start };
}

// --- effects ---

void AudioClient::play(const std::filesystem::path& file)
{
    // Effects are sent as droppable, unlike music requests; an empty path plays nothing.
    if (!file.empty())
        send(audiowire::PlayEffect{ m_nextEffect++, file.string() }, true);
}

void AudioClient::flush()
{
    send(audiowire::ForgetEffects{});
}

void AudioClient::playAfresh(const FileSource& sound)
{
    // The serial advances only when the search was started, and found() later compares it with
    // m_soundPlayed.
    if (m_finder.find(m_nextSound, sound))
        ++m_nextSound;
}

void AudioClient::found(const FoundSound& found)
{
    // An older search that came back late never cuts a newer effect.
    if (!found.file || found.serial < m_soundPlayed)
        return;
    m_soundPlayed = found.serial;
    // Queued effects are forgotten first, so the newest sound replaces them rather than waiting
    // behind them.
    flush();
    play(*found.file);
}

} // namespace kalvon
