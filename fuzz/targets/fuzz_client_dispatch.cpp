// The internet client's receiving side (InternetClient: its line splitter, queue and dispatcher
// with every handler) over a checking view and a real engine in internet mode, without a
// socket: the server's bytes arrive in fuzzed pieces (well-formed messages about a small cast
// of players, raw lines, bytes split anywhere), the queue is drained as its timer would drain
// it, the local player moves, uses specials and votes, and the server may close the
// connection. After each step: every board and spot label the client names to the view is one
// that exists; the opponent boards and the own field hold only valid cells; the roster's spots
// name players in range and each maps to a board that exists, and the own spot is one of them
// or none.
//
// The input is a program: each step is one byte of operation followed by the bytes that
// operation takes.

#include "engine/enginerandom.h"
#include "engine/gameengine.h"
#include "engine/specials.h"
#include "harness/fuzzcheck.h"
#include "harness/fuzzinput.h"
#include "net/clientview.h"
#include "net/internetclient.h"
#include "net/wire/encodings.h"
#include "net/wire/toclient.h"
#include "support/fakeclock.h"

#include <QCoreApplication>
#include <memory>
#include <string>

using namespace kalvon;
namespace toClient = wire::toClient;

namespace kalvon {

// The client's connection without a socket: the form accepted and the connection made, then
// what the socket's signals and the queue's timer call.
struct InternetClientAccess {
    // Replays what the accepted form and the opened socket would do, in that order: the phase
    // becomes Connecting and the name is signed in with an empty second argument before
    // ClientConnected runs, so that handler finds a client already mid-connect.
    static void connected(InternetClient& client, BytesView name)
    {
        client.m_status.change([](ClientState& s) { s.phase = ClientPhase::Connecting; });
        client.m_roster.signIn(Bytes(name), {});
        client.ClientConnected();
    }
    // These three give private members a way in, so the fuzzer can stand in for the socket's data
    // and close signals and for the queue's timer.
    static void arrived(InternetClient& client, BytesView data) { client.ClientDataArrival(data); }
    static void drain(InternetClient& client) { client.drainQueue(); }
    static void closedByServer(InternetClient& client) { client.onSocketClosed(); }
};

} // namespace kalvon

namespace {

// Fails with the call's name and the board number whenever OpponentBoards::isBoard rejects the
// number the client passed.
void checkBoard(int board, const char* call)
{
    FUZZ_CHECK_MSG(OpponentBoards::isBoard(board), std::string(call) + " for board " + std::to_string(board));
}

// The window: checks the board and label numbers it is given, shows nothing.
class CheckingClientView final : public ChatView,
                                 public LobbyView,
                                 public RoomListView,
                                 public RoomsView,
                                 public ClientPages,
                                 public WindowCaption,
                                 public NetGameView,
                                 public NetBoardsView,
                                 public ClientStateView {
public:
    // Returns this one object nine times, once for each view interface it inherits, so every view
    // the client talks to is checked by the same object.
    ClientViews views() { return { *this, *this, *this, *this, *this, *this, *this, *this, *this }; }
    void AddChatText(BytesView, bool, ChatColour) override { }
    void scrollChatToEnd() override { }
    // Any error must carry text. The closed callback runs at once, as if the user had dismissed
    // the box, so code that waits on the box goes on in the same step.
    void showError(BytesView text, std::function<void()> closed) override
    {
        FUZZ_CHECK(!text.empty());
        if (closed)
            closed();
    }
    void showClientState(const ClientState&) override { }
    void showActiveLevel(bool) override { }
    void setCaption(BytesView) override { }
    // kBigFieldLabel is the only value outside the boards that is accepted as a label target.
    void setSpotLabel(Board board, BytesView) override
    {
        FUZZ_CHECK_MSG(
            board == kBigFieldLabel || isBoard(board), "a label for board " + std::to_string(board.value()));
    }
    void setPlayerList(const std::vector<Bytes>&) override { }
    void setSpectatorList(const std::vector<Bytes>&) override { }
    // m_rooms counts the rows added since the last clear. For example, a clear followed by two
    // adds lets selectRoom take only rows 0 and 1, and a third add after kMaxRooms rows fails.
    void clearRoomList() override { m_rooms = 0; }
    void addRoom(BytesView) override
    {
        ++m_rooms;
        FUZZ_CHECK_MSG(m_rooms <= Rooms::kMaxRooms, "room " + std::to_string(m_rooms));
    }
    void selectRoom(int row) override { FUZZ_CHECK(row >= 0 && row < m_rooms); }
    void setRoomsCaption(BytesView) override { }
    void showRoomInfo(const RoomInfoText&) override { }
    void showChatBox() override { }
    // At most one room password box is open at a time.
    void askRoomPassword(BytesView) override
    {
        // A second ask before closeRoomPassword fails the check, because this object allows only
        // one room password box at a time.
        FUZZ_CHECK(!m_passwordAsked);
        m_passwordAsked = true;
    }
    void closeRoomPassword() override { m_passwordAsked = false; }
    // Always reports the field screen, so any client code that branches on the visible screen
    // takes the field path.
    int shownScreen() const override { return kFieldScreen; }
    void ShowChatScreen() override { }
    void ShowFieldScreen() override { }
    void PlayGameMusic() override { }
    void StopMusic() override { }
    void UpdateInternetFieldBlocks(int board) override { checkBoard(board, "UpdateInternetFieldBlocks"); }
    void DrawNetPlayerField(int board) override { checkBoard(board, "DrawNetPlayerField"); }
    void DrawNetPlayerBackground(int board) override { checkBoard(board, "DrawNetPlayerBackground"); }
    void StartLostFieldAnimation(int board) override { checkBoard(board, "StartLostFieldAnimation"); }
    void ResetLostFieldAnimation(int board) override { checkBoard(board, "ResetLostFieldAnimation"); }
    void setBoardInUse(int board, bool) override { checkBoard(board, "setBoardInUse"); }
    void finishLostFieldAnimation(int board) override { checkBoard(board, "finishLostFieldAnimation"); }
    void FillLostFieldRandom(int board) override { checkBoard(board, "FillLostFieldRandom"); }
    void ResetNetBoard(int board) override { checkBoard(board, "ResetNetBoard"); }

private:
    int m_rooms = 0;
    bool m_passwordAsked = false;
};

// The engine's waits and pause requests: time passes in waits, and the client asks for pauses
// as on a program that does not host (the engine reports to the client directly, and draws
// nothing).
class FuzzEnginePorts final : public EventPump, public PauseRequests {
public:
    // Holds a reference to the program's fake clock, so the engine's waits move the same time the
    // client and the engine read.
    explicit FuzzEnginePorts(testing::FakeClock& clock)
        : m_clock(clock)
    {
    }
    // Set by Program's constructor before the engine is wired. requestPause and requestResume
    // dereference it without a check.
    InternetClient* client = nullptr;

    void requestPause() override { client->game().sendPauseGame(); }
    void requestResume() override { client->game().sendResumeGame(); }
    void Yield() override { }
    // A negative wait is clamped to zero, so Wait(-5) leaves the clock where it is and time never
    // runs backwards.
    void Wait(int64_t ms) override { m_clock.advance(std::max<int64_t>(ms, 0)); }

private:
    testing::FakeClock& m_clock;
};

// "Ann" is also the name the local client signs in with, so some fuzzed messages name the local
// player.
constexpr BytesView kNames[] = { "Ann", "Bob", "Cy", "Dee", "Eve", "Fay", "Gus" };
// "red" and "RED" differ only in case, so team handling gets names that might or might not count
// as the same team.
constexpr BytesView kTeams[] = { wire::kNoTeam, "red", "RED", "blue" };

class Program {
public:
    // The members are already built by the time the body runs. The body then points the ports at
    // the client, wires the engine to the ports, the client's game and the specials, switches to
    // internet mode, and connects as Ann, so the first step already meets a connected client.
    explicit Program(fuzz::FuzzInput& input)
        : m_in(input)
    {
        m_ports.client = &m_client;
        m_engine.wire(
            { .pump = &m_ports, .network = &m_client.game(), .pause = &m_ports, .effects = &m_specials });
        m_engine.setGameMode(GameMode::Internet);
        InternetClientAccess::connected(m_client, "Ann");
    }

    void step()
    {
        // Cases 0 and 7 both send a well-formed message, so these come twice as often as any other
        // operation. Case 2 sends bytes with no line end, so a message can be split anywhere
        // across arrivals.
        switch (m_in.pick(8)) {
        case 0: arrive(encode(message()) + "\r\n"); break;
        case 1: {
            Bytes line(1, char(m_in.byte()));
            line += m_in.piece();
            arrive(line + "\r\n");
            break;
        }
        case 2: arrive(Bytes(m_in.piece())); break;
        case 3: InternetClientAccess::drain(m_client); break;
        case 4: localPlayer(); break;
        // Advances by a multiple of 40 ms from 0 up to 255 * 40 = 10200 ms.
        case 5: m_clock.advance(m_in.between(0, 255) * 40); break;
        case 6:
            // The server closes the connection only about once in 16 picks of this case, so most
            // runs keep going long enough to reach later messages.
            if (m_in.pick(16) == 0)
                InternetClientAccess::closedByServer(m_client);
            break;
        default: arrive(encode(message()) + "\r\n"); break;
        }
        checkInvariants();
    }

    void finish()
    {
        InternetClientAccess::drain(m_client);
        checkInvariants();
    }

private:
    void arrive(BytesView bytes) { InternetClientAccess::arrived(m_client, bytes); }

    // The ranges start at -1, so handlers also get negative indices and spots.
    int player() { return m_in.between(-1, 9); }
    int spot() { return m_in.between(-1, 7); }
    Bytes name() { return Bytes(kNames[m_in.pick(std::size(kNames))]); }
    Bytes team() { return Bytes(kTeams[m_in.pick(std::size(kTeams))]); }

    // Writes between 0 and 40 cells at random coordinates inside the field, each with a colour
    // from 0 to kMaxWireColour.
    wire::FieldCells field()
    {
        wire::FieldCells cells;
        for (int i = m_in.between(0, 40); i > 0; --i) {
            const int x = m_in.between(0, kFieldColumns - 1);
            const int y = m_in.between(0, kFieldRows - 1);
            cells.set(x, y, m_in.between(0, wire::kMaxWireColour));
        }
        return cells;
    }

    // pick(23) chooses cases 0 to 21, and value 22 falls to the default, a private line.
    toClient::Message message()
    {
        switch (m_in.pick(23)) {
        case 0: {
            // Every holder starts as kNoPlayer. Slots 1 to kPlayingSlots then each get either no
            // player or an index from 1 to 9, and slot 0 stays kNoPlayer.
            toClient::Welcome welcome{ PlayerIndex{ player() }, {}, m_in.flag() };
            welcome.holders.fill(kNoPlayer);
            for (int slot = 1; slot <= kPlayingSlots; ++slot)
                welcome.holders[size_t(slot)] = m_in.flag() ? PlayerIndex{ m_in.between(1, 9) } : kNoPlayer;
            return welcome;
        }
        case 1: {
            // Reading the fields into locals first fixes the order in which input bytes are taken.
            // Function arguments may be evaluated in a different order on different compilers, so
            // one input could otherwise build different messages.
            const int index = player();
            Bytes who = name();
            return toClient::PlayerInfo{ PlayerIndex{ index }, std::move(who), team() };
        }
        case 2: {
            const int index = player();
            Bytes who = name();
            return toClient::PlayerJoined{ PlayerIndex{ index }, std::move(who), team() };
        }
        case 3:
            return toClient::SpotChanged{ PlayerIndex{ player() }, Spot{ m_in.between(0, kPlayingSlots) } };
        case 4: return toClient::YourIndex{ PlayerIndex{ m_in.between(0, 9) } };
        case 5:
            return toClient::GameStarted{ m_in.flag() ? std::optional<wire::HostRules>(wire::HostRules{})
                                                      : std::nullopt };
        case 6: {
            const int index = player();
            std::vector<wire::CellChange> changes;
            // Up to six changes, each either an empty cell or a colour within the wire range.
            for (int i = m_in.between(0, 6); i > 0; --i)
                changes.push_back({ m_in.between(0, kFieldColumns - 1), m_in.between(0, kFieldRows - 1),
                    m_in.flag() ? wire::kEmptyCell : m_in.between(0, wire::kMaxWireColour) });
            return toClient::FieldRelay{ PlayerIndex{ index }, std::move(changes) };
        }
        case 7: {
            const int index = player();
            return toClient::FullField{ PlayerIndex{ index }, field() };
        }
        case 8: return toClient::SwapField{ field() };
        case 9: {
            const auto special = SpecialType(m_in.pick(kSpecialTypes));
            const int from = player();
            return toClient::SpecialRelay{ special, PlayerIndex{ from }, PlayerIndex{ m_in.between(0, 9) } };
        }
        case 10: {
            const int from = player();
            return toClient::LinesRelay{ PlayerIndex{ from }, m_in.between(1, 4) };
        }
        case 11: return toClient::PlayerOut{ PlayerIndex{ player() } };
        case 12: {
            toClient::GameOver over;
            for (int i = m_in.between(0, 3); i > 0; --i)
                over.winners.push_back(PlayerIndex{ m_in.between(1, 9) });
            return over;
        }
        case 13: return toClient::PlayerLeft{ PlayerIndex{ player() } };
        case 14: {
            const int index = player();
            return toClient::TeamChanged{ PlayerIndex{ index }, team() };
        }
        case 15: return toClient::CommonLevel{ m_in.between(kMinLevel, kMaxLevel) };
        case 16: {
            const int index = player();
            return toClient::ChatLine{ PlayerIndex{ index }, Bytes(m_in.piece()) };
        }
        case 17:
            // The messages that carry no fields share a single pick, and GameSettings takes its
            // default host rules.
            switch (m_in.pick(8)) {
            case 0: return toClient::GameStopped{};
            case 1: return toClient::GamePaused{};
            case 2: return toClient::GameResumed{};
            case 3: return toClient::LostAck{};
            case 4: return toClient::FieldPoll{};
            case 5: return toClient::Kicked{};
            case 6: return toClient::ServerFull{};
            default: return toClient::GameSettings{ wire::HostRules{} };
            }
        case 18: return toClient::PlayerLeftRoom{ PlayerIndex{ player() } };
        case 19: {
            const int caller = player();
            return toClient::KickVoteStarted{ PlayerIndex{ caller }, PlayerIndex{ player() } };
        }
        case 20: {
            // The yes and no counts are read before the message kind, so all three vote results
            // are built from the same two numbers.
            const int yes = m_in.between(0, 9);
            const int no = m_in.between(0, 9);
            switch (m_in.pick(3)) {
            case 0: return toClient::VoteTally{ yes, no };
            case 1: return toClient::VoteResult{ yes, no };
            default: return toClient::RuleVoteResult{ m_in.flag(), yes, no };
            }
        }
        case 21: {
            const int caller = player();
            // The rule ranges from -1 to 40 and the second number from -1 to 120, so values on
            // both sides of any limit get tried.
            const int rule = m_in.between(-1, 40);
            return toClient::RuleVoteStarted{ PlayerIndex{ caller }, rule, m_in.between(-1, 120) };
        }
        default: {
            const int index = player();
            return toClient::PrivateLine{ PlayerIndex{ index }, Bytes(m_in.piece()) };
        }
        }
    }

    // Acts as the local player would. Each case calls the engine, the client's game or its votes
    // directly.
    void localPlayer()
    {
        switch (m_in.pick(10)) {
        case 0: m_engine.MovePieceLeft(1); break;
        case 1: m_engine.MovePieceRight(1); break;
        case 2: m_engine.MovePieceDown(1); break;
        case 3: m_engine.HardDrop(1); break;
        case 4: m_engine.RotatePiece(1, 1); break;
        // Allows spots 0 to 7, so the client may be asked to target a spot that has no holder.
        case 5: m_client.game().SendSpecial(Spot{ m_in.between(0, 7) }); break;
        case 6: m_client.game().requestStartGame(); break;
        case 7: m_client.votes().answerVote(m_in.flag()); break;
        case 8: {
            const int rule = m_in.between(-1, 40);
            m_client.votes().startRuleVote(rule, m_in.piece());
            break;
        }
        default: m_client.game().CheckLevelUp(); break;
        }
    }

    FUZZ_UNCOUNTED void checkInvariants()
    {
        const OpponentBoards& boards = m_client.game().boards();
        // Checks boards 1 to kInternetFields. For every cell, the occupied flag must be exactly
        // empty or occupied and the colour must be in the wire range.
        for (int board = 1; board <= kInternetFields; ++board) {
            for (int x = 0; x < kFieldColumns; ++x) {
                for (int y = 0; y < kFieldRows; ++y) {
                    const int16_t occupied = boards.InetFieldOccupied[size_t(board)][size_t(x)][size_t(y)];
                    const int16_t colour = boards.InetFieldColor[size_t(board)][size_t(x)][size_t(y)];
                    FUZZ_CHECK(occupied == kCellEmpty || occupied == kCellOccupied);
                    FUZZ_CHECK_MSG(colour >= 0 && colour <= wire::kMaxWireColour,
                        "board " + std::to_string(board) + " holds colour " + std::to_string(colour));
                }
            }
        }
        const EngineState& state = m_engine.state();
        for (int x = 0; x < kFieldColumns; ++x) {
            for (int y = 0; y < kFieldRows; ++y) {
                const int16_t colour = state.FieldColor[1][size_t(x)][size_t(y)];
                // The own field may hold codes 0 to kLastSpecialCode, or one of the six falling
                // codes from kFallingCodeOffset up to kFallingCodeOffset + 5.
                FUZZ_CHECK_MSG((colour >= 0 && colour <= kLastSpecialCode)
                        || (colour >= kFallingCodeOffset && colour < kFallingCodeOffset + 6),
                    "the own field holds colour " + std::to_string(colour));
            }
        }

        const ClientRoster& roster = m_client.roster();
        // Each playing spot must be held by nobody or by an index from 1 to kMaxPlayerIndex, and
        // any board it maps to must exist.
        for (const Spot spot : kPlayingSpots) {
            const PlayerIndex holder = roster.spotPlayer(spot);
            FUZZ_CHECK_MSG(holder == kNoPlayer || (holder.value() >= 1 && holder.value() <= kMaxPlayerIndex),
                "spot " + std::to_string(spot.value()) + " held by " + std::to_string(holder.value()));
            if (const std::optional<Board> board = roster.boardOf(spot))
                FUZZ_CHECK(isBoard(*board));
        }
        // The own spot ranges from -1 up to kPlayingSlots.
        FUZZ_CHECK_MSG(roster.MySpot().value() >= -1 && roster.MySpot().value() <= kPlayingSlots,
            "own spot " + std::to_string(roster.MySpot().value()));
        FUZZ_CHECK(roster.HighestPlayerIndex() <= kMaxPlayerIndex);
    }

    // Members are built in the order they are declared. The clock comes before the ports and the
    // engine that take it, and the client comes last because it takes references to nearly
    // everything above it.
    fuzz::FuzzInput& m_in;
    testing::FakeClock m_clock;
    FuzzEnginePorts m_ports{ m_clock };
    NoDrawing m_noDrawing;
    NoPorts m_noPorts;
    StandardRandom m_random{ 1 };
    GameEngine m_engine{ m_random, m_clock };
    GameSpecials m_specials{ m_engine };
    CheckingClientView m_view;
    OpponentBoards m_boards;
    InternetClient m_client{ m_view.views(), m_engine,
        NetGamePorts{ m_noDrawing, m_noDrawing, m_noPorts, m_ports, m_noPorts, m_specials }, m_boards,
        m_clock };
};

} // namespace

// Runs once per process. The static application outlives every input, so the client's timers can
// be created for each Program.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // The client's timers need an application object; none of them runs here.
    static QCoreApplication application(*argc, *argv);
    return 0;
}

// Each input builds a fresh Program, so no state carries over between inputs. The cap of 2000
// steps bounds the time one input can take.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::FuzzInput input(data, size);
    Program program(input);
    for (int steps = 0; !input.empty() && steps < 2000; ++steps)
        program.step();
    // A last drain processes any messages still queued, then the invariants are checked one final
    // time.
    program.finish();
    return 0;
}
