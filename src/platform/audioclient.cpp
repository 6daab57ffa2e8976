#include "platform/audioclient.h"

#include "common/clock.h"
#include "common/dialogs.h"
#include "common/overloaded.h"

#include <algorithm>
#include <utility>

namespace kalvon {

namespace {

constexpr char kNoSubsystem[] = "Could not initialize sound/music subsystem!";

} // namespace

AudioClient::AudioClient(AudioHelper& helper, const Clock& clock, Dialogs& dialogs)
    : m_helper(helper)
    , m_clock(clock)
    , m_dialogs(dialogs)
{
}

void AudioClient::start(int frequency, int mixerChannels)
{
    if (m_state != State::Off)
        return;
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
            failed(std::nullopt);
        m_helper.end();
    }
    m_state = State::Off;
    m_music.clear();
    m_playing = 0;
}

bool AudioClient::launch()
{
    if (!m_helper.start())
        return false;
    m_state = State::Running;
    m_helloed = false;
    m_deviceReady = false;
    m_killed = false;
    m_killReason.reset();
    m_pingWaiting.reset();
    m_lastPingAt = m_clock.nowMs();
    m_lastTickAt = m_lastPingAt;
    send(m_format);
    return true;
}

void AudioClient::unusable(BytesView why, Ending ending)
{
    if (!why.empty())
        m_helper.explain(why);
    const bool talking = Started();
    m_state = State::Silent;
    const std::map<int32_t, Music> lost = takeMusic();
    if (talking && ending == Ending::Quit)
        m_helper.send(audiowire::Quit{}, false);
    else if (talking && ending == Ending::Kill)
        m_helper.kill();
    // The device's failure is what is told; the music it held is gone without a word.
    tellLost(lost, SoundError::None);
    m_dialogs.messageBox(kNoSubsystem, "ERROR", MessageIcon::Critical);
}

void AudioClient::send(const audiowire::ToAudio& request, bool droppable)
{
    if (running() && !m_killed)
        m_helper.send(request, droppable);
}

bool AudioClient::Started() const
{
    return running() && !m_killed;
}

// --- what the program tells ---

void AudioClient::received(const audiowire::FromAudio& reply)
{
    using namespace audiowire;
    if (!running() || m_killed)
        return;
    if (!m_helloed && !std::holds_alternative<Hello>(reply)) {
        unusable("kalvon: the audio program did not begin with its hello; it is ended\n", Ending::Kill);
        return;
    }
    std::visit(Overloaded{
                   [this](const Hello& m) {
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
                       unusable("kalvon: the sound device did not open: " + m.reason + "\n", Ending::Quit);
                   },
                   [this](const MusicChecked& m) {
                       const auto found = m_music.find(m.handle);
                       if (found != m_music.end() && found->second.stage == Stage::Loading)
                           found->second.stage = Stage::Checked;
                   },
                   [this](const MusicLoaded& m) {
                       if (const auto found = m_music.find(m.handle); found != m_music.end())
                           found->second.stage = Stage::Loaded;
                   },
                   [this](const MusicFailed& m) {
                       if (m_music.contains(m.handle))
                           loseMusic(m.handle, SoundError(m.error));
                   },
                   [this](const MusicEnded& m) {
                       if (const auto found = m_music.find(m.handle); found != m_music.end())
                           found->second.playing = false;
                   },
                   [this](const FellBehind& m) {
                       if (m_music.contains(m.handle))
                           failed(SoundError::PlayFailed);
                   },
                   [this](const EffectMixed& m) {
                       ++m_effectsMixed;
                       m_lastEffectMixed = m;
                   },
                   [this](const Pong& m) {
                       if (m_pingWaiting == m.serial)
                           m_pingWaiting.reset();
                   },
               },
        reply);
}

void AudioClient::ended()
{
    if (!running())
        return;
    // A program that ends before its device is ready cannot run: a fresh one would not either.
    if (!m_deviceReady) {
        unusable("kalvon: the audio program ended before its sound device was ready\n", Ending::AlreadyGone);
        return;
    }
    // Ended unasked: it crashed, or a broken stream made the helper end it. A fresh one is
    // started before the loss is told, so the effects go on while its box is open.
    const std::optional<SoundError> reason = m_killReason;
    const std::map<int32_t, Music> lost = takeMusic();
    m_state = State::Waiting;
    const int64_t now = m_clock.nowMs();
    while (!m_restartTimes.empty() && now - m_restartTimes.front() >= kRestartWindowMs)
        m_restartTimes.pop_front();
    m_restartAt
        = m_restartTimes.size() < size_t(kMaxRestarts) ? now : m_restartTimes.front() + kRestartWindowMs;
    tick();
    tellLost(lost, reason);
}

void AudioClient::tick()
{
    const int64_t now = m_clock.nowMs();
    if (m_state == State::Waiting && now >= m_restartAt) {
        m_restartTimes.push_back(now);
        ++m_restartCount;
        if (!launch())
            unusable({}, Ending::AlreadyGone);
        return;
    }
    if (!running() || m_killed)
        return;
    const bool late = now - m_lastTickAt > kLateTickMs;
    m_lastTickAt = now;
    if (m_pingWaiting) {
        // Its answer may have come while this side was busy or held.
        m_helper.receiveWaiting();
        if (!running() || m_killed || !m_pingWaiting)
            return;
        const int64_t bound = waitingForSlowAnswer() ? kSlowAnswerBoundMs : kAnswerBoundMs;
        if (late)
            m_pingSentAt = now;
        else if (now - m_pingSentAt > bound && !m_deviceReady)
            unusable("kalvon: the audio program did not answer within " + std::to_string(bound / 1000)
                    + " s while its sound device opened; it is ended\n",
                Ending::Kill);
        else if (now - m_pingSentAt > bound)
            failed(std::nullopt);
    } else if (now - m_lastPingAt >= kPingMs) {
        m_pingWaiting = m_nextPing++;
        m_pingSentAt = now;
        m_lastPingAt = now;
        send(audiowire::Ping{ *m_pingWaiting });
    }
}

bool AudioClient::answered() const
{
    return !Started()
        || (m_deviceReady && std::none_of(m_music.begin(), m_music.end(), [](const auto& music) {
               return music.second.stage == Stage::Loading;
           }));
}

bool AudioClient::waitingForSlowAnswer() const
{
    return !m_deviceReady || std::any_of(m_music.begin(), m_music.end(), [](const auto& music) {
        return music.second.stage == Stage::Loading || music.second.stage == Stage::Checked;
    });
}

void AudioClient::failed(std::optional<SoundError> reason)
{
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
    m_playing = 0;
    return std::exchange(m_music, {});
}

void AudioClient::tellLost(const std::map<int32_t, Music>& lost, std::optional<SoundError> reason)
{
    for (const auto& [handle, music] : lost) {
        const SoundError error
            = reason.value_or(music.stage == Stage::Loaded ? SoundError::PlayFailed : SoundError::LoadFailed);
        if (m_listener)
            m_listener->musicLost(handle, error);
    }
}

// --- music ---

int32_t AudioClient::loadMusic(const std::filesystem::path& file)
{
    if (!Started()) {
        m_error = int32_t(SoundError::Uninitialized);
        return 0;
    }
    std::variant<RegularFile, MusicFailure> opened = openMusicFile(file);
    if (const MusicFailure* failure = std::get_if<MusicFailure>(&opened)) {
        m_error = int32_t(soundErrorOf(*failure, file));
        return 0;
    }
    const int32_t handle = m_nextHandle++;
    m_music.emplace(handle, Music{});
    m_helper.sendMusic(
        audiowire::LoadMusic{ handle, file.string() }, std::move(std::get<RegularFile>(opened)));
    return handle;
}

bool AudioClient::playMusic(int32_t handle, int loops)
{
    const auto found = m_music.find(handle);
    if (!Started() || found == m_music.end()) {
        m_error = int32_t(SoundError::PlayFailed);
        return false;
    }
    // The one music stream: what played before ends.
    if (const auto before = m_music.find(m_playing); before != m_music.end())
        before->second.playing = false;
    send(audiowire::PlayMusic{ handle, loops });
    found->second.playing = true;
    m_playing = handle;
    return true;
}

void AudioClient::pauseMusic(int32_t handle, bool paused)
{
    if (handle != 0 && handle == m_playing)
        send(audiowire::PauseMusic{ handle, paused });
}

void AudioClient::stopMusic(int32_t handle)
{
    if (handle == 0 || handle != m_playing)
        return;
    send(audiowire::StopMusic{ handle });
    if (const auto found = m_music.find(handle); found != m_music.end())
        found->second.playing = false;
    m_playing = 0;
}

void AudioClient::freeMusic(int32_t handle)
{
    stopMusic(handle);
    if (m_music.erase(handle) > 0)
        send(audiowire::FreeMusic{ handle });
}

bool AudioClient::musicPlaying(int32_t handle) const
{
    const auto found = m_music.find(handle);
    return handle != 0 && handle == m_playing && found != m_music.end() && found->second.playing;
}

// --- effects ---

void AudioClient::play(const std::filesystem::path& file)
{
    if (!file.empty())
        send(audiowire::PlayEffect{ m_nextEffect++, file.string() }, true);
}

void AudioClient::flush()
{
    send(audiowire::ForgetEffects{});
}

} // namespace kalvon
