// The contest's operations in the registry. The system's controls know them as operations of
// `databasee`, so they are registered under that component's name; each one is carried out by
// the contest component on the same "firebase" object.
#pragma once

namespace zv::app {

void registerContestOperations();

}  // namespace zv::app
