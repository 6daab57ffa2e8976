#pragma once
// The engine's small ports to the program around it, one role each (the drawing is in
// engine/enginedrawing.h, the reports to internet play in engine/enginenetwork.h). NoPorts
// answers every one of them by doing nothing, for an engine not wired yet.

namespace kalvon {

// Internet play's pause: the engine asks for it, and the server pauses (or resumes) every
// player's game. The game layer decides who asks the server.
class PauseRequests {
public:
    virtual ~PauseRequests() = default;
    // The running internet game is to pause.
    virtual void requestPause() = 0;
    // The paused internet game is to go on.
    virtual void requestResume() = 0;
};

class NoPorts final : public PauseRequests {
public:
    void requestPause() override { }
    void requestResume() override { }
};

} // namespace kalvon
