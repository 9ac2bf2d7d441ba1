#include "Classes/game/GameFeatures.h"

#include "Classes/battle/BattleFeature.h"
#include "Classes/campaign/CampaignFeature.h"
#include "Classes/cards/CardsFeature.h"
#include "Classes/core/CoreState.h"
#include "Classes/items/ItemsFeature.h"
#include "Classes/login/LoginFeature.h"
#include "Classes/social/SocialFeature.h"

// Every feature folder has a namespace <F>Feature with these three functions.
#define GAME_FEATURE(F) Feature{#F, F::AddReplyRows, F::Link, F::Reset}

namespace GameFeatures {

const std::vector<Feature> &All()
{
	// The sign-in fills the player in this order: inventory before cards.
	static const std::vector<Feature> features = {
		GAME_FEATURE(LoginFeature),
		GAME_FEATURE(BattleFeature),
		GAME_FEATURE(CampaignFeature),
		GAME_FEATURE(ItemsFeature),
		GAME_FEATURE(CardsFeature),
		GAME_FEATURE(SocialFeature),
	};
	return features;
}

#undef GAME_FEATURE

AppDelegate::Features ForStartUp()
{
	AppDelegate::Features features;
	features.firstScene = LoginFeature::FirstScene;
	features.list = All();
	return features;
}

void ResetAll()
{
	for(const Feature &feature : All())
		feature.reset();
	CoreState::Reset();
}

} // namespace GameFeatures
