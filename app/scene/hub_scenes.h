// The hub's scenes: "menu", and a "coming soon" scene for every game scene not registered yet.
// Also hooks every game scene as it loads: its "games_ads" object (adverts and the way back to the
// hub) and the connectivity watchdog.
#pragma once

namespace zv {
class World;
}

namespace zv::app {

// Call after the games have registered their scenes.
void registerHubScenes(zv::World& world);

// The scene "menu" itself (registerHubScenes registers it under that name).
void buildMenuScene(zv::World& world);

// Registers every hub operation with the operation registry (done by registerHubScenes; harmless
// to repeat).
void registerHubOperations();

}  // namespace zv::app
