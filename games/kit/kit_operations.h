// The kit's button operations in the operation registry (component name, method), so that scene
// buttons and the automation driver's `call` reach them. Every kit component registers them when it
// wakes; calling it again does nothing.
#pragma once

namespace zv::tovik {

void registerKitOperations();

}  // namespace zv::tovik
