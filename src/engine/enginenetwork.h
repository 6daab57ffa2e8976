#pragma once
// The engine's reports to internet play: its own player's loss, the lines a clear sends to
// the others, the changes of field 1 and the level steps. The internet client implements it;
// offline play has NoNetwork. Only called in internet play.

namespace kalvon {

class EngineNetwork {
public:
    virtual ~EngineNetwork() = default;
    // The server is told that this client's player lost.
    virtual void sendPlayerLost() = 0;
    // This client's entry in the player list is marked dead.
    virtual void MarkMyPlayerDead() = 0;
    // A line clear sends `lines` to all the others; the own log shows them as relayed.
    virtual void addLinesToAll(int lines) = 0;
    // Sends the changes of field 1 since the last report.
    virtual void SendFieldUpdate() = 0;
    // Forgets the copy of field 1 last reported, after the field was emptied.
    virtual void ResetSentField() = 0;
    // The level step of internet play over the lines counted in LevelLineCount.
    virtual void CheckLevelUp() = 0;
};

// No server to report to.
class NoNetwork final : public EngineNetwork {
public:
    void sendPlayerLost() override { }
    void MarkMyPlayerDead() override { }
    void addLinesToAll(int) override { }
    void SendFieldUpdate() override { }
    void ResetSentField() override { }
    void CheckLevelUp() override { }
};

} // namespace kalvon
