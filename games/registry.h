// Every mini-game's scenes, registered with the world in one call.
#pragma once

namespace zv {
class World;
}

namespace zv::games {
void registerAllGameScenes(World& world);
}
