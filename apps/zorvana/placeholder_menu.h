// Until the hub is built, "menu" is an honest placeholder that says so.
#pragma once

namespace zv {
class World;
}

namespace zv::app {
void buildPlaceholderMenu(World& world);
}
