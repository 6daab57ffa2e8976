// The effect markers of the opponents' boards as the tick reads and ends them: every board and
// every effect on its own, and nothing outside boards 1..5.

#include "engine/opponentboards.h"

#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

using namespace kalvon;

// For every board and effect, the test turns all fifteen flags on, reads one, ends it, and checks
// that of the fifteen flags only that one went off.
TEST(OpponentBoardEffects, EachBoardAndEffectIsReadAndEndedOnItsOwn)
{
    OpponentBoards boards;
    // Lists the flags board by board, three per board, in Flash, Tremor, Shield order.
    auto flags = [&] {
        std::vector<bool> out;
        for (int board = 1; board <= 5; ++board)
            for (auto active : { &OpponentBoards::NetFlashActive, &OpponentBoards::NetTremorActive,
                     &OpponentBoards::NetShieldActive })
                out.push_back((boards.*active)[size_t(board)]);
        return out;
    };
    const std::pair<RemoteEffect,
        std::pair<OpponentBoards::PerBoard<bool> OpponentBoards::*,
            OpponentBoards::PerBoard<int64_t> OpponentBoards::*>>
        effects[] = {
            { RemoteEffect::Flash, { &OpponentBoards::NetFlashActive, &OpponentBoards::NetFlashStart } },
            { RemoteEffect::Tremor, { &OpponentBoards::NetTremorActive, &OpponentBoards::NetTremorStart } },
            { RemoteEffect::Shield, { &OpponentBoards::NetShieldActive, &OpponentBoards::NetShieldStart } },
        };
    for (int board = 1; board <= 5; ++board) {
        for (const auto& [effect, fields] : effects) {
            SCOPED_TRACE(std::to_string(board) + " / " + std::to_string(int(effect)));
            // All on, each with a start of its own.
            for (int b = 1; b <= 5; ++b)
                for (const auto& [e, f] : effects) {
                    (boards.*f.first)[size_t(b)] = true;
                    (boards.*f.second)[size_t(b)] = 1000 * b + int(e);
                }
            EXPECT_TRUE(boards.effectActive(board, effect));
            EXPECT_EQ(boards.effectStart(board, effect), 1000 * board + int(effect));
            std::vector<bool> expected = flags();
            boards.endEffect(board, effect);
            // Board b's flags begin at (b - 1) * 3 in flags(), and the effect value picks one of
            // its three.
            expected[size_t((board - 1) * 3 + int(effect))] = false;
            EXPECT_EQ(flags(), expected);
            EXPECT_FALSE(boards.effectActive(board, effect));
        }
    }
    // Outside boards 1..5 nothing is read or ended.
    for (int board : { -1, 0, 6 }) {
        for (const auto& [effect, fields] : effects) {
            EXPECT_FALSE(boards.effectActive(board, effect)) << board;
            EXPECT_EQ(boards.effectStart(board, effect), 0) << board;
            boards.endEffect(board, effect);
        }
    }
}
