#include "Classes/core/TableLoader.h"

#include "Classes/core/ActivityConfigs.h"
#include "Classes/core/CailiaoItemsConfig.h"
#include "Classes/core/CardsItemConfig.h"
#include "Classes/core/GoodsItemsConfig.h"
#include "Classes/core/LevelConfig.h"
#include "Classes/core/LevelsItemConfig.h"
#include "Classes/core/PlayLvUpConfig.h"
#include "Classes/core/RechargeConfig.h"
#include "Classes/core/SkillConfig.h"
#include "Classes/core/StoreItemConfig.h"
#include "Classes/core/UpEquipConfig.h"
#include "Classes/core/XianZhanConfig.h"

TableLoader *TableLoader::GetInstance()
{
	static TableLoader instance;
	return &instance;
}

TableLoader::~TableLoader()
{
	// A thread still running at exit would end the process; it finishes first.
	Wait();
}

void TableLoader::LoadAll()
{
	CardsItemConfig::GetInstance()->init();
	GoodsItemsConfig::GetInstance()->init();
	StoreItemConfig::GetInstance()->init();
	RechargeConfig::GetInstance()->init();
	XianZhanConfig::GetInstance()->init();
	LevelConfig::GetInstance()->init();
	LevelsItemConfig::GetInstance()->init();
	CailiaoItemsConfig::GetInstance()->init();
	SkillConfig::GetInstance()->init();
	PlayLvUpConfig::GetInstance()->init();
	CardsItemConfig::GetInstance()->initSoul();
	UpEquipConfig::GetInstance()->init();
	RechargeConfig::GetInstance()->vipinit();
	ActivityConfigs::GetInstance()->init();
}

void TableLoader::Start()
{
	if(thread.joinable())
		return;
	finished.store(false, std::memory_order_release);
	thread = std::thread([this] {
		LoadAll();
		finished.store(true, std::memory_order_release);
	});
}

void TableLoader::Wait()
{
	// Joining is what makes the tables' contents visible here.
	if(thread.joinable())
		thread.join();
}
