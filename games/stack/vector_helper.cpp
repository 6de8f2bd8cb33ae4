/*
 * Copies placement between transforms; as the scale is local, differently scaled parents still
 * give different visible sizes.
 */
#include "games/stack/vector_helper.h"

#include "platform/engine/engine.h"

namespace zv::games::stack {

void VectorHelper::CopyTransformProperties(Transform& to, const Transform& from) {
  to.setPosition(from.position());
  to.setEulerAngles(from.eulerAngles());
  to.setLocalScale(from.localScale());
}

}  // namespace zv::games::stack
