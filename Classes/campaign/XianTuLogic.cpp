/*
 * Turns campaign requests into network messages and their replies into changes to the player's
 * data. A progress reply replaces the held normal or elite progress, then opens the chapter map or
 * refreshes the level select. RequestChallenge keeps its level in currentLevelId, and the fight
 * report is applied to that level, so the request has to come before its report. The report
 * changes the player's values and stars first, then files cards and drops, and starts the battle
 * last.
 */
#include "Classes/campaign/XianTuLogic.h"

#include "Classes/campaign/SelectLevels.h"
#include "Classes/core/BattleStart.h"
#include "Classes/core/Hub.h"
#include "Classes/core/LayerTags.h"
#include "Classes/core/LevelConfig.h"
#include "Classes/core/LevelsItemConfig.h"
#include "Classes/core/NetManager.h"
#include "Classes/core/PanelOf.h"
#include "Classes/core/PlayerCard.h"
#include "engine/base/Log.h"

#include "Cmd.CS.pb.h"

#include <memory>

namespace {

constexpr int ChapterMapZ = 10;

void RequestProgress(uint32_t copyType)
{
	auto request = std::make_unique<Common::MsgGetCopyInfoReq>();
	request->set_copytype(copyType);
	NetManager::GetInstance()->sendMsg(Common::MSG_GET_COPY_INFO_REQ, std::move(request));
}

} // namespace

XianTuLogic::XianTuLogic()
	: DungeonLogic(false)
{
}

void XianTuLogic::RequestFuben()
{
	RequestProgress(NormalCopies);
}

void XianTuLogic::RequestFubenElite()
{
	RequestProgress(EliteCopies);
}

void XianTuLogic::RequestChallenge(uint32_t levelId)
{
	// The report handler looks the level up from this field, not from the message, so it is set
	// before the request goes out.
	currentLevelId = static_cast<int>(levelId);
	const LevelsItem level = LevelsItemConfig::GetInstance()->FindItem(levelId);
	auto request = std::make_unique<Common::MsgCopyLevelFightReq>();
	request->set_copyid(static_cast<uint32_t>(level.copy_id));
	request->set_levelid(levelId);
	NetManager::GetInstance()->sendMsg(Common::MSG_COPY_LEVEL_FIGHT_REQ, std::move(request));
}

void XianTuLogic::RequestFubenResult(const Common::MsgCopyInfoRsp &msg)
{
	const bool elite = msg.copytype() == EliteCopies;
	// Another copy type is dropped here, before either map is cleared.
	if(msg.copytype() != NormalCopies && !elite)
		return;

	PlayerCard *player = PlayerCard::GetAttribute();
	std::map<uint32_t, LevelInfo> &progress = elite ? player->fubenEliteMap : player->fubenMap;
	// Emptied first, so a chapter absent from the reply does not linger from an earlier one.
	progress.clear();
	for(const Common::StCopyInfo &copy : msg.data())
	{
		LevelInfo info;
		info.paseMsg(copy);
		if(elite)
			player->AddFubenElite(info);
		else
			player->AddFuben(info);
	}

	if(!elite)
	{
		// The hub's campaign entrance asked: the chapter map opens on it.
		if(Hub *hub = Hub::Running())
			hub->Open(HubEntry::Panel(LAYER_XIANTU, ChapterMapZ));
		return;
	}
	eng::log("fubenelite size = %i", static_cast<int>(progress.size()));
	// The level select that asked, if it is still open.
	if(auto *levels = FindPanel<SelectLevels>(LAYER_SELECT_LEVELS))
		levels->ShowEliteLevels(nullptr);
}

void XianTuLogic::RequestChallengeResult(const Common::MsgCopyLevelFightReport &msg)
{
	ClearFight();
	PlayerCard *player = PlayerCard::GetAttribute();
	// Compared while player->level still holds the level from before the report; TakeLevelAndExp
	// is handed that field further down.
	levelGain = LevelGain(msg.level(), player->level);
	if(msg.fighting() != 0)
		player->fighting = msg.fighting();

	const LevelsItem fought = LevelsItemConfig::GetInstance()->FindItem(static_cast<uint32_t>(currentLevelId));
	const Level chapter = LevelConfig::GetInstance()->FindItem(static_cast<uint32_t>(fought.copy_id));
	// Result 0 is a loss; another value is a win and doubles as its star count.
	if(msg.result() == 0)
	{
		returnLayerTag = LAYER_SELECT_LEVELS;
		showElite = chapter.type == Level::NormalChapter ? 0 : 1;
	}
	else
	{
		player->sounum = AddSouls(player->sounum, msg.soulitem());
		TakeLevelAndExp(msg, player->level, player->exp);
		if(msg.has_energy())
			player->energy = msg.energy();
		// The coins the level select and the result panel promise for the level.
		player->gold += static_cast<uint32_t>(fought.coin);
		// Called after souls, level, energy and coins are written, so the hub is refreshed from
		// the new values.
		Hub::ShowRunningInfo();
		RecordWin(fought, chapter, msg.result());
		returnLayerTag = fought.final == 1 ? LAYER_XIANTU : LAYER_SELECT_LEVELS;
	}

	TakeFormation();
	// A win has already been credited at this point; a report that fails this check files no drops
	// and starts no battle.
	if(!HasBothSides(msg.mycards(), msg.dstcards(), "campaign"))
		return;
	TakeCards(msg.mycards(), msg.dstcards());
	// Without equipment in the report a blank entry is appended instead; the card and material
	// lists below are treated the same way.
	if(msg.has_equipitem())
		FileEquipment(msg.equipitem());
	else
		dropEquips.emplace_back();
	if(msg.has_carditem())
		FileCard(msg.carditem());
	else
		dropCards.emplace_back();
	for(const Common::StItemObj &item : msg.goodsitem())
		FileMaterial(item);
	if(msg.goodsitem_size() == 0)
		dropItems.emplace_back();
	TakeLevelUpCards(msg.uplevelcard(), true);

	// A reply without a level shows the one the player has.
	StartBattle(msg.proc(), msg.result(), FIGHT_FUBEN, msg.soulitem(), msg.has_level() ? msg.level() : player->level,
		msg.exp(), msg.energy(), msg.uplevelcard());
}

// Works on copies of the chapter records, so a change reaches the player only through store. A
// better result replaces the stars, a worse or equal one leaves them, and a first win also unlocks
// what follows.
void XianTuLogic::RecordWin(const LevelsItem &fought, const Level &chapter, uint32_t stars)
{
	if(chapter.type != Level::NormalChapter && chapter.type != Level::EliteChapter)
		return;
	const bool elite = chapter.type == Level::EliteChapter;
	PlayerCard *player = PlayerCard::GetAttribute();
	auto store = [player, elite](const LevelInfo &record) {
		if(elite)
			player->AddFubenElite(record);
		else
			player->AddFuben(record);
	};
	auto find = [player, elite](uint32_t copyId) {
		return elite ? player->FindFubenElite(copyId) : player->FindFuben(copyId);
	};

	const uint32_t levelId = static_cast<uint32_t>(fought.id);
	LevelInfo record = find(static_cast<uint32_t>(fought.copy_id));
	// A chapter the player has no record of yet starts one.
	record.copyid = static_cast<uint32_t>(fought.copy_id);
	// The stars of the level in the record, 0 when it is not listed.
	const Levels *listed = record.FindLevel(levelId);
	// Copied out now because listed points into record, which addLevel changes below.
	const uint32_t oldStars = listed ? listed->result : 0;
	const LevelsItem *next = LevelsItemConfig::GetInstance()->FindItemByLastId(levelId);

	if(fought.final != 1)
	{
		// A first win lists the level and its successor: beating level 5 with 2 stars, when 6
		// follows, adds 5 at 2 stars and 6 at 0. Winning 5 again with 3 stars takes the other
		// branch and raises only level 5.
		if(record.finished == 0 && next && oldStars == 0)
		{
			record.addLevel(Levels{levelId, stars});
			// The next level joins at 0 stars only when it is new: stars the
			// server reported for it stay.
			if(!record.FindLevel(static_cast<uint32_t>(next->id)))
				record.addLevel(Levels{static_cast<uint32_t>(next->id), 0});
			store(record);
		}
		else if(stars > oldStars)
		{
			record.addLevel(Levels{levelId, stars});
			store(record);
		}
		showElite = elite ? 1 : 0;
		return;
	}

	record.finished = 1;
	if(oldStars == 0)
	{
		record.addLevel(Levels{levelId, stars});
		store(record);
		// Looked up by the chapter just fought: a first win on the last level of chapter 3 opens
		// the chapter whose predecessor is 3. The last chapter of the table has no successor, and
		// nothing more is opened.
		const Level *nextChapter = LevelConfig::GetInstance()->FindItemByLastId(static_cast<uint32_t>(fought.copy_id));
		if(!nextChapter)
			return;
		if(!next)
		{
			eng::log("campaign: chapter %d follows %d but no level follows %u", nextChapter->id, fought.copy_id, levelId);
			return;
		}
		// The next chapter opens with its first level, without touching a
		// record the player already has of it.
		LevelInfo opened = find(static_cast<uint32_t>(nextChapter->id));
		opened.copyid = static_cast<uint32_t>(nextChapter->id);
		if(!opened.FindLevel(static_cast<uint32_t>(next->id)))
			opened.addLevel(Levels{static_cast<uint32_t>(next->id), 0});
		store(opened);
	}
	else if(stars > oldStars)
	{
		record.addLevel(Levels{levelId, stars});
		store(record);
	}
}
