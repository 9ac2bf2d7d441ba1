/*
 * Carries an activity dungeon from the tapped row to its battle in two pairs of request and reply.
 * The level reply refills the player's activityLevelMap and hands the dungeon id to the open
 * screen; the fight reply updates the player, files the drops and starts the battle through steps
 * inherited from DungeonLogic. currentLevelId is recorded when a fight is sent and read when its
 * battle starts, while currentCopyId has to be set before a fight is requested.
 */
#include "Classes/campaign/ChuangXianLogic.h"

#include "Classes/campaign/ChuangXian.h"
#include "Classes/core/BattleStart.h"
#include "Classes/core/Hub.h"
#include "Classes/core/LayerTags.h"
#include "Classes/core/NetManager.h"
#include "Classes/core/PanelOf.h"
#include "Classes/core/PlayerCard.h"
#include "Classes/core/util.h"
#include "engine/ui/Widget.h"

#include "Cmd.CS.pb.h"

#include <memory>

namespace {

// The dungeon screen, while it is open.
ChuangXian *OpenScreen()
{
	return FindPanel<ChuangXian>(LAYER_CHUANGXIAN);
}

} // namespace

ChuangXianLogic::ChuangXianLogic()
	// The tutorial leads the player back into the dungeons itself.
	: DungeonLogic(true)
{
}

void ChuangXianLogic::RequestChuangxian(eng::Widget *row)
{
	if(!row)
		return;
	auto request = std::make_unique<Common::MsgViewActivityCopyReq>();
	request->set_copyid(util::toUint(row->getUserText()));
	NetManager::GetInstance()->sendMsg(Common::MSG_VIEW_ACTIVITYCOPY_REQ, std::move(request));
}

void ChuangXianLogic::RequestHuodongFight(uint32_t levelId)
{
	auto request = std::make_unique<Common::MsgBattleActivitycopyReq>();
	request->set_copyid(currentCopyId);
	request->set_levelid(levelId);
	currentLevelId = static_cast<int>(levelId);
	NetManager::GetInstance()->sendMsg(Common::MSG_BATTLE_ACTIVITYCOPY_REQ, std::move(request));
}

void ChuangXianLogic::RequestChaungxianResult(const Common::MsgViewActivityCopyRsp &msg)
{
	// An empty reply changes nothing: the levels held before stay and the screen keeps its list.
	if(msg.levels_size() == 0)
		return;
	std::map<uint32_t, ActivityLevel> &levels = PlayerCard::GetAttribute()->activityLevelMap;
	levels.clear();
	for(const Common::StActivityLevel &entry : msg.levels())
	{
		ActivityLevel level;
		level.paseMsg(entry);
		// emplace keeps the first entry if a level id comes twice.
		levels.emplace(level.levelid, level);
	}
	if(ChuangXian *screen = OpenScreen())
		screen->OpenLEvels(static_cast<int>(msg.copyid()));
}

void ChuangXianLogic::RequestHuodongFightResult(const Common::MsgBattleActivitycopyRsp &msg)
{
	ClearFight();
	PlayerCard *player = PlayerCard::GetAttribute();
	ispassed = msg.ispassed();
	// Worked out before TakeLevelAndExp overwrites player->level, after which the difference would
	// be 0.
	levelGain = LevelGain(msg.level(), player->level);
	if(msg.has_energy())
		player->energy = msg.energy();

	if(msg.result() > 0)
	{
		// The reply carries the new totals, which replace the player's.
		TakeLevelAndExp(msg, player->level, player->exp);
		if(msg.has_coin())
			player->gold = msg.coin();
		player->sounum = AddSouls(player->sounum, msg.soulitem());
		Hub::ShowRunningInfo();
		if(ChuangXian *screen = OpenScreen())
			screen->Updateinfo();
	}
	// Set for lost fights too, and before StartBattle copies it into the battle's context.
	returnLayerTag = LAYER_CHUANGXIAN;

	// Runs before TakeCards stores the reply's cards, so the battle's formation is the one held
	// before them.
	TakeFormation();
	if(!HasBothSides(msg.mycards(), msg.dstcards(), "activity dungeon"))
		return;
	TakeCards(msg.mycards(), msg.dstcards());
	if(msg.has_equipitem())
		FileEquipment(msg.equipitem());
	if(msg.has_carditem())
		FileCard(msg.carditem());
	if(msg.has_goodsitem())
		FileMaterial(msg.goodsitem());
	// The own cards above already carry the new values of these.
	TakeLevelUpCards(msg.uplevelcard(), false);

	StartBattle(msg.proc(), msg.result(), FIGHT_HUODONG, msg.soulitem(), msg.level(), msg.exp(), msg.energy(),
		msg.uplevelcard());
}
