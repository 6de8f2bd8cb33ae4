// Adverts: banners, interstitials and one shared rewarded video behind AdService, drawn by the
// built-in house-ad service.
//
//   AdService       what the app asks for: banners at a place, full-screen interstitials, the
//                   rewarded video and its events (ad_service.h)
//   GameAdsPort     how a mini-game reaches the hub's "games_ads" object without knowing the hub
//   HouseAdService  the built-in service, with the automation `ads` command's control
#pragma once

#include "platform/ads/internal/ad_service.h"
#include "platform/ads/internal/automation_control.h"
#include "platform/ads/internal/game_ads_port.h"
#include "platform/ads/internal/house_ads.h"
