/*
 * Reads the player data file back from disk, for savedCash() to decode.
 */
#include "tests/games/stack/stack_fixture.h"

#include "platform/system/internal/file_io.h"

namespace zv::games::stack::testing {

std::optional<std::string> StackScene::readSaved() { return sys::readFile(PlayerDataHandler::FilePath()); }

}  // namespace zv::games::stack::testing
