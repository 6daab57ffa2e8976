// A test file of the include rule's planted tree: Google Test's macros and std::make_unique,
// neither included.
#include "window/connect/plantedconnect.h"

TEST(PlantedConnect, StartsWithoutAnAddress)
{
    auto page = std::make_unique<PlantedConnect>();
    EXPECT_TRUE(page->address().isEmpty());
}
