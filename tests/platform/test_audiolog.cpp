// What the audio program writes on its standard error reaches ours a few lines for each music,
// then as one line that counts the rest: a decoder that complains once for every note, in
// pieces of any size, cannot flood the session's log.

#include "platform/audiolog.h"

#include <gtest/gtest.h>
#include <vector>

using namespace kalvon;

namespace {

struct LogRig {
    std::vector<Bytes> written;
    AudioLog log{ [this](BytesView line) { written.emplace_back(line); } };
};

Bytes lines(int count, BytesView text = "Ringbuffer full")
{
    Bytes out;
    for (int i = 0; i < count; ++i)
        out += Bytes(text) + " " + std::to_string(i) + "\n";
    return out;
}

} // namespace

TEST(AudioLog, AFewLinesForEachMusicThenOneThatCountsTheRest)
{
    for (const size_t piece : { size_t(1), size_t(7), size_t(100000) }) {
        SCOPED_TRACE("pieces of " + std::to_string(piece));
        LogRig rig;
        const Bytes flood = lines(10000);
        for (size_t at = 0; at < flood.size(); at += piece)
            rig.log.take(BytesView(flood).substr(at, piece));
        rig.log.nextMusic();
        rig.log.take("next music\n");
        rig.log.nextMusic();
        EXPECT_EQ(rig.written,
            (std::vector<Bytes>{ "kalvon-audio: Ringbuffer full 0\n", "kalvon-audio: Ringbuffer full 1\n",
                "kalvon-audio: Ringbuffer full 2\n", "kalvon-audio: Ringbuffer full 3\n",
                "kalvon-audio: Ringbuffer full 4\n", "kalvon-audio: 9995 more lines not shown\n",
                "kalvon-audio: next music\n" }));
    }
}

TEST(AudioLog, ALongLineIsCutAndAnUnendedOneIsShownAtTheEnd)
{
    LogRig rig;
    rig.log.take(Bytes(1000000, 'x'));
    rig.log.take("x\nshort\nunended");
    rig.log.nextMusic();
    ASSERT_EQ(rig.written.size(), 3u);
    EXPECT_EQ(rig.written[0], "kalvon-audio: " + Bytes(AudioLog::kLongestLine, 'x') + "\n");
    EXPECT_EQ(rig.written[1], "kalvon-audio: short\n");
    EXPECT_EQ(rig.written[2], "kalvon-audio: unended\n");
}
