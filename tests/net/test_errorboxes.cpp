// The client's error boxes: one per text while it is open, holding the session while any is
// open, and harmless when a box closes after the client is gone.

#include "net/errorboxes.h"
#include "support/recordingclientview.h"

#include <gtest/gtest.h>
#include <memory>

using namespace kalvon;
using namespace kalvon::testing;

TEST(ErrorBoxes, OneBoxPerTextWhileItIsOpenAndTheSessionHeldUntilAllClose)
{
    RecordingClientView view;
    view.holdBoxes = true;
    int closings = 0;
    ErrorBoxes boxes(view, [&closings] { ++closings; });
    EXPECT_FALSE(boxes.open());

    for (const char* text : { "The server is full!", "The server is full!", "Server has shut down!" })
        boxes.showError(text);
    EXPECT_EQ(view.errors, (std::vector<Bytes>{ "The server is full!", "Server has shut down!" }));
    EXPECT_TRUE(boxes.open());

    ASSERT_TRUE(view.closeBox());
    EXPECT_EQ(closings, 1);
    EXPECT_TRUE(boxes.open()) << "one box is still open";
    boxes.showError("The server is full!");
    EXPECT_EQ(view.errors.size(), 3u) << "its box closed: the text comes again";

    while (view.closeBox()) { }
    EXPECT_EQ(closings, 3);
    EXPECT_FALSE(boxes.open());
}

TEST(ErrorBoxes, ABoxThatClosesAfterTheClientIsGoneDoesNothing)
{
    RecordingClientView view;
    view.holdBoxes = true;
    int closings = 0;
    auto boxes = std::make_unique<ErrorBoxes>(view, [&closings] { ++closings; });
    boxes->showError("You have been kicked from the server!");
    boxes.reset();
    EXPECT_TRUE(view.closeBox());
    EXPECT_EQ(closings, 0);
}

// The lines that waited behind a box do not show its text again as they are handled; other
// texts do, and once those lines are handled the text shows again.
TEST(ErrorBoxes, LinesThatWaitedBehindABoxDoNotReopenIt)
{
    RecordingClientView view;
    view.holdBoxes = true;
    std::size_t waiting = 0;
    ErrorBoxes boxes(view, {}, [&waiting] { return waiting; });

    boxes.showError("That player spot is not available!");
    waiting = 2;
    ASSERT_TRUE(view.closeBox());
    boxes.showError("That player spot is not available!");
    boxes.lineHandled();
    boxes.showError("No players available, can't start game!");
    boxes.showError("That player spot is not available!");
    boxes.lineHandled();
    EXPECT_EQ(view.errors,
        (std::vector<Bytes>{
            "That player spot is not available!", "No players available, can't start game!" }));

    boxes.showError("That player spot is not available!");
    EXPECT_EQ(view.errors.size(), 3u) << "the lines behind the box are handled";
    waiting = 0;
    ASSERT_TRUE(view.closeBox());
    ASSERT_TRUE(view.closeBox());
    boxes.showError("No players available, can't start game!");
    EXPECT_EQ(view.errors.size(), 4u) << "no line waited behind it";
}
