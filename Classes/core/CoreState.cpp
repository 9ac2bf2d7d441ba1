#include "Classes/core/CoreState.h"

#include "Classes/core/ActivityConfigs.h"
#include "Classes/core/AppDelegate.h"
#include "Classes/core/CailiaoItemsConfig.h"
#include "Classes/core/CardsItemConfig.h"
#include "Classes/core/ClientConfig.h"
#include "Classes/core/GameConfig.h"
#include "Classes/core/GoodsItemsConfig.h"
#include "Classes/core/HubLinks.h"
#include "Classes/core/LanguageConfig.h"
#include "Classes/core/LayerManager.h"
#include "Classes/core/LevelConfig.h"
#include "Classes/core/LevelsItemConfig.h"
#include "Classes/core/NetManager.h"
#include "Classes/core/NewPlayer.h"
#include "Classes/core/PlayLvUpConfig.h"
#include "Classes/core/PlayerCard.h"
#include "Classes/core/RechargeConfig.h"
#include "Classes/core/SkillConfig.h"
#include "Classes/core/StoreItemConfig.h"
#include "Classes/core/SystemLayer.h"
#include "Classes/core/TableLoader.h"
#include "Classes/core/UpEquipConfig.h"
#include "Classes/core/WaittingManager.h"
#include "Classes/core/XianZhanConfig.h"

void CoreState::Reset()
{
	// The loader thread writes the tables: it finishes before they are emptied.
	TableLoader::GetInstance()->Wait();

	WaittingManager::Destroy();
	SystemLayer::Destroy();
	LayerManager::Destroy();
	NetManager::Destroy();
	HubLinks::Destroy();
	NewPlayer::Reset();
	PlayerCard::Destroy();
	AppDelegate::isAbleMusic = true;

	ClientConfig::Destroy();
	GameConfig::Destroy();
	LanguageConfig::Destroy();
	ActivityConfigs::Destroy();
	CailiaoItemsConfig::Destroy();
	CardsItemConfig::Destroy();
	GoodsItemsConfig::Destroy();
	LevelConfig::Destroy();
	LevelsItemConfig::Destroy();
	PlayLvUpConfig::Destroy();
	RechargeConfig::Destroy();
	SkillConfig::Destroy();
	StoreItemConfig::Destroy();
	UpEquipConfig::Destroy();
	XianZhanConfig::Destroy();
}
