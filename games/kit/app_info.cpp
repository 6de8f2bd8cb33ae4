#include "games/kit/app_info.h"

namespace zv::tovik {

LinkSettings currentLinks() {
  LinkSettings links = AppInfo::Instance() ? static_cast<const LinkSettings&>(*AppInfo::Instance()) : LinkSettings::load();
  links.complete();  // once only: a started AppInfo is already complete
  return links;
}

}  // namespace zv::tovik
