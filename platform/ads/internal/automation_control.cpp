/*
 * Passes the automation command on to the house-ad service and reports an error when that service
 * is not available.
 */
#include "platform/ads/internal/automation_control.h"

#include "platform/ads/internal/house_ads.h"

namespace zv::ads {

bool automationControl(std::optional<bool> fill, std::optional<std::string> finish, std::string& error) {
  HouseAdService* house = houseService();
  if (!house) {
    error = "the installed advert service cannot be steered";
    return false;
  }
  if (fill) house->setFill(*fill);
  // A call that only sets fill, or asks for nothing, counts as success.
  if (!finish) return true;
  if (*finish == "reward") return house->finishShowing(FinishHow::Reward, error);
  if (*finish == "close") return house->finishShowing(FinishHow::Close, error);
  error = "finish must be \"reward\" or \"close\"";
  return false;
}

}  // namespace zv::ads
