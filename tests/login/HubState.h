#pragma once

#include "Classes/cards/PartnerLogic.h"
#include "Classes/cards/PubLogic.h"
#include "Classes/core/HubLinks.h"
#include "Classes/core/NewPlayer.h"
#include "Classes/social/EnyuanLogic.h"
#include "Classes/social/RankLogic.h"
#include "Classes/social/XianZhanLogic.h"

// What outlives a hub, back to its state at program start: the tutorial,
// the hub's links and the logic singletons its buttons use.
inline void ResetHubState()
{
	NewPlayer::Reset();
	HubLinks::Destroy();
	PubLogic::Destroy();
	PartnerLogic::Destroy();
	XianZhanLogic::Destroy();
	EnyuanLogic::Destroy();
	RankLogic::Destroy();
}
