#include "server/CampaignCommands.h"

#include "Classes/core/LevelConfig.h"
#include "Classes/core/LevelsItemConfig.h"
#include "server/DungeonFight.h"
#include "server/LocalGameWorld.h"
#include "server/RoleItems.h"

#include "Cmd.CS.pb.h"

#include <algorithm>

namespace CampaignCommands {

namespace {

constexpr uint32_t NormalCopies = 1;
constexpr uint32_t EliteCopies = 2;

// The first level of a chapter, in id order, or null.
const LevelsItem *FirstLevelOf(uint32_t copyId)
{
	const std::vector<const LevelsItem *> levels = LevelsItemConfig::GetInstance()->LevelsOf(copyId);
	return levels.empty() ? nullptr : levels.front();
}

Common::StCopyLevelInfo *Reached(Common::StCopyInfo &copy, uint32_t levelId)
{
	for(Common::StCopyLevelInfo &level : *copy.mutable_levels())
		if(level.levelid() == levelId)
			return &level;
	return nullptr;
}

// Opens `levelId` of `copyId` at 0 stars, unless the role has reached it.
void Open(LocalGameWorld::Role &role, uint32_t copyId, uint32_t levelId)
{
	Common::StCopyInfo &copy = role.copies[copyId];
	copy.set_copyid(copyId);
	if(!Reached(copy, levelId))
	{
		Common::StCopyLevelInfo *level = copy.add_levels();
		level->set_levelid(levelId);
		level->set_result(0);
	}
}

// A role starts at the first level of the first normal chapter.
void OpenStart(LocalGameWorld::Role &role)
{
	if(!role.copies.empty())
		return;
	const std::vector<const Level *> chapters = LevelConfig::GetInstance()->ChaptersOf(Level::NormalChapter);
	if(chapters.empty())
		return;
	const uint32_t copyId = static_cast<uint32_t>(chapters.front()->id);
	if(const LevelsItem *first = FirstLevelOf(copyId))
		Open(role, copyId, static_cast<uint32_t>(first->id));
}

// The stars of a win, the next level of the chain, and a chapter's clear,
// which opens its elite chapter.
void RecordWin(LocalGameWorld::Role &role, const LevelsItem &level, uint32_t stars)
{
	const uint32_t levelId = static_cast<uint32_t>(level.id);
	const uint32_t copyId = static_cast<uint32_t>(level.copy_id);
	Common::StCopyInfo &copy = role.copies[copyId];
	Common::StCopyLevelInfo *reached = Reached(copy, levelId);
	if(reached && stars > reached->result())
		reached->set_result(stars);
	if(const LevelsItem *next = LevelsItemConfig::GetInstance()->FindItemByLastId(levelId))
		Open(role, static_cast<uint32_t>(next->copy_id), static_cast<uint32_t>(next->id));
	if(level.final != 1)
		return;
	role.copies[copyId].set_finished(1);
	if(LevelConfig::GetInstance()->FindItem(copyId).type != Level::NormalChapter)
		return;
	for(const Level *elite : LevelConfig::GetInstance()->ChaptersOf(Level::EliteChapter))
		if(static_cast<uint32_t>(elite->normal_id) == copyId)
			if(const LevelsItem *first = FirstLevelOf(static_cast<uint32_t>(elite->id)))
				Open(role, static_cast<uint32_t>(elite->id), static_cast<uint32_t>(first->id));
}

bool IsOpenNow(const Level &dungeon)
{
	const std::tm now = LocalGameWorld::LocalNow();
	return dungeon.IsOpenAt(now.tm_hour * 100 + now.tm_min);
}

uint32_t TriesLeft(const LocalGameWorld::Role &role, const LevelsItem &level)
{
	const uint32_t tries = static_cast<uint32_t>(std::max(0, level.cnum));
	auto used = role.activityTries.find(static_cast<uint32_t>(level.id));
	return used == role.activityTries.end() ? tries : tries - std::min(tries, used->second.On(LocalGameWorld::Today()));
}

// The level of a fight request, when it belongs to `copyId` and that
// chapter is of one of the given types; null otherwise.
const LevelsItem *LevelOf(uint32_t copyId, uint32_t levelId, std::initializer_list<int32_t> types)
{
	const auto &levels = LevelsItemConfig::GetInstance()->GetItems();
	auto found = levels.find(levelId);
	if(found == levels.end() || static_cast<uint32_t>(found->second.copy_id) != copyId)
		return nullptr;
	const LevelsItem *level = &found->second;
	const int32_t type = LevelConfig::GetInstance()->FindItem(copyId).type;
	return std::find(types.begin(), types.end(), type) != types.end() ? level : nullptr;
}

// LevelTooLowError when the role is below the level `copyId` asks for, else 0.
uint32_t LevelRefusal(const LocalGameWorld::Role &role, uint32_t copyId)
{
	const int32_t needed = LevelConfig::GetInstance()->FindItem(copyId).min_lv;
	return role.base.level() < static_cast<uint32_t>(std::max(0, needed)) ? LevelTooLowError : 0;
}

// The refusal of a fight on `level` the role cannot pay for or field; 0 when
// it may fight.
uint32_t FightRefusal(const LocalGameWorld::Role &role, const LevelsItem &level)
{
	if(role.base.energy() < DungeonFight::EnergyCost(level))
		return EnergyShortError;
	if(DungeonFight::Formation(role).empty())
		return NoFormationError;
	return 0;
}

// Copies a fight on `level` into the campaign's or the activity's reply,
// which name the same fields alike.
template <class Reply>
void FillFight(Reply &reply, const DungeonFight::Result &result, const Common::StUserBase &base, const LevelsItem &level)
{
	for(const Common::StCardInfo &card : result.own)
		*reply.add_mycards() = card;
	for(const Common::StCardInfo &card : result.enemies)
		*reply.add_dstcards() = card;
	*reply.mutable_proc() = result.fight.report;
	reply.set_result(result.fight.stars);
	reply.set_ispassed(result.fight.won);
	if(result.hasEquipment)
		*reply.mutable_equipitem() = result.equipment;
	if(result.hasCard)
		*reply.mutable_carditem() = result.card;
	reply.set_level(base.level());
	reply.set_exp(base.exp());
	reply.set_energy(base.energy());
	reply.set_coin(base.gold());
	for(const Common::StCardInfo &card : result.levelled)
		*reply.add_uplevelcard() = card;
	reply.set_fighting(base.fighting());
	reply.set_soulitem(result.fight.won ? static_cast<uint32_t>(std::max(0, level.soulitem)) : 0);
}

WorldReply CopyInfo(LocalGameWorld &, WorldRole &role, const Common::MsgGetCopyInfoReq &request)
{
	if(request.copytype() != NormalCopies && request.copytype() != EliteCopies)
		return LocalGameWorld::ErrorReply(LocalGameWorld::BadRequestError);
	OpenStart(role);
	const int32_t type = request.copytype() == NormalCopies ? Level::NormalChapter : Level::EliteChapter;
	Common::MsgCopyInfoRsp reply;
	reply.set_copytype(request.copytype());
	for(const auto &entry : role.copies)
		if(LevelConfig::GetInstance()->FindItem(entry.first).type == type)
			*reply.add_data() = entry.second;
	return WorldReply::Of(Common::MSG_COPY_INFO_RSP, std::move(reply));
}

WorldReply CopyLevelFight(LocalGameWorld &world, WorldRole &role, const Common::MsgCopyLevelFightReq &request)
{
	const LevelsItem *level = LevelOf(request.copyid(), request.levelid(), {Level::NormalChapter, Level::EliteChapter});
	if(!level)
		return LocalGameWorld::ErrorReply(LocalGameWorld::BadRequestError);
	OpenStart(role);
	auto copy = role.copies.find(request.copyid());
	if(copy == role.copies.end() || !Reached(copy->second, request.levelid()))
		return LocalGameWorld::ErrorReply(LevelLockedError);
	if(const uint32_t refusal = LevelRefusal(role, request.copyid()))
		return LocalGameWorld::ErrorReply(refusal);
	if(const uint32_t refusal = FightRefusal(role, *level))
		return LocalGameWorld::ErrorReply(refusal);

	// A lost campaign fight costs no energy: the client keeps its energy on
	// a loss, and the two must agree on what the player can still fight.
	const DungeonFight::Result result = DungeonFight::Fight(world, role, *level);
	if(result.fight.won)
	{
		RoleItems::Spend(role, RoleItems::Balance::Energy, DungeonFight::EnergyCost(*level));
		RecordWin(role, *level, result.fight.stars);
	}
	Common::MsgCopyLevelFightReport reply;
	FillFight(reply, result, role.base, *level);
	if(result.hasMaterial)
		*reply.add_goodsitem() = result.material;
	return WorldReply::Of(Common::MSG_COPY_LEVEL_FIGHT_REPORT, std::move(reply));
}

// An activity dungeon of the chapter table, open now and at the role's
// level; null, with the error to answer, otherwise.
const Level *OpenDungeon(const LocalGameWorld::Role &role, uint32_t copyId, uint32_t &error)
{
	const auto &chapters = LevelConfig::GetInstance()->GetItems();
	auto dungeon = chapters.find(copyId);
	if(dungeon == chapters.end() || dungeon->second.type != Level::ActivityDungeon)
		error = LocalGameWorld::BadRequestError;
	else if(!IsOpenNow(dungeon->second))
		error = DungeonClosedError;
	else
		error = LevelRefusal(role, copyId);
	return error == 0 ? &dungeon->second : nullptr;
}

WorldReply ViewActivityCopy(LocalGameWorld &, const WorldRole &role, const Common::MsgViewActivityCopyReq &request)
{
	uint32_t error = 0;
	if(!OpenDungeon(role, request.copyid(), error))
		return LocalGameWorld::ErrorReply(error);
	Common::MsgViewActivityCopyRsp reply;
	reply.set_copyid(request.copyid());
	for(const LevelsItem *row : LevelsItemConfig::GetInstance()->LevelsOf(request.copyid()))
	{
		Common::StActivityLevel *level = reply.add_levels();
		level->set_levelid(static_cast<uint32_t>(row->id));
		level->set_num(TriesLeft(role, *row));
	}
	return WorldReply::Of(Common::MSG_VIEW_ACTIVITYCOPY_RSP, std::move(reply));
}

WorldReply BattleActivityCopy(LocalGameWorld &world, WorldRole &role, const Common::MsgBattleActivitycopyReq &request)
{
	uint32_t error = 0;
	if(!OpenDungeon(role, request.copyid(), error))
		return LocalGameWorld::ErrorReply(error);
	const LevelsItem *level = LevelOf(request.copyid(), request.levelid(), {Level::ActivityDungeon});
	if(!level)
		return LocalGameWorld::ErrorReply(LocalGameWorld::BadRequestError);
	if(TriesLeft(role, *level) == 0)
		return LocalGameWorld::ErrorReply(NoTriesError);
	if(const uint32_t refusal = FightRefusal(role, *level))
		return LocalGameWorld::ErrorReply(refusal);

	// Every activity fight uses a try and its energy, won or lost: the
	// client takes the reply's energy either way.
	role.activityTries[request.levelid()].Add(LocalGameWorld::Today());
	RoleItems::Spend(role, RoleItems::Balance::Energy, DungeonFight::EnergyCost(*level));

	const DungeonFight::Result result = DungeonFight::Fight(world, role, *level);
	Common::MsgBattleActivitycopyRsp reply;
	FillFight(reply, result, role.base, *level);
	if(result.hasMaterial)
		*reply.mutable_goodsitem() = result.material;
	return WorldReply::Of(Common::MSG_BATTLE_ACTIVITYCOPY_RSP, std::move(reply));
}

} // namespace

void Register(CommandTable &table)
{
	// Each acts on the caller's own role.
	table.OnRole<Common::MsgGetCopyInfoReq>(Common::MSG_GET_COPY_INFO_REQ, CopyInfo);
	table.OnRole<Common::MsgCopyLevelFightReq>(Common::MSG_COPY_LEVEL_FIGHT_REQ, CopyLevelFight);
	table.OnRoleRead<Common::MsgViewActivityCopyReq>(Common::MSG_VIEW_ACTIVITYCOPY_REQ, ViewActivityCopy);
	table.OnRole<Common::MsgBattleActivitycopyReq>(Common::MSG_BATTLE_ACTIVITYCOPY_REQ, BattleActivityCopy);
	table.Refuses({LevelLockedError, EnergyShortError, NoFormationError, DungeonClosedError, NoTriesError,
		LevelTooLowError});
}

} // namespace CampaignCommands
