/*
 * Keeps the player's state in one process-wide object that reply handlers write and screens read.
 * Sign-in goes through TakeLogin, which copies the base values and lets the hub's features file
 * the rest; later replies change single entries of the id-keyed maps. Most lookups return copies,
 * so changing a result does not change the player, while FindEmail gives access to the stored
 * mail. The two fight calls only pack their arguments into a BattleStart and pass it to HubLinks.
 */
#include "Classes/core/PlayerCard.h"

#include "Classes/core/BattleStart.h"
#include "Classes/core/HubLinks.h"
#include "Classes/core/MapLookup.h"
#include "Classes/core/util.h"

#include "Cmd.CS.pb.h"
#include "Data.Struct.pb.h"

#include <algorithm>

PlayerCard *PlayerCard::GetAttribute()
{
	static PlayerCard instance;
	return &instance;
}

// Assigns over the instance instead of replacing it, so pointers from GetAttribute stay valid, but
// pointers into its maps, such as FindEmail's, do not.
void PlayerCard::Destroy()
{
	*GetAttribute() = PlayerCard();
}

Cards PlayerCard::FindCard(uint32_t idx) const
{
	return CopyOrDefault(cardMap, idx);
}

void PlayerCard::updateCardInfo(const Cards &card)
{
	cardMap.insert_or_assign(card.idx, card);
}

void PlayerCard::removeCard(const Cards &card)
{
	// The card may be the held one itself: keep the key past the erase.
	const uint32_t idx = card.idx;
	cardMap.erase(idx);
}

// Copies giftsskill alone; the held card's other values stay even where the given card differs.
void PlayerCard::updateCardskill(const Cards &card)
{
	auto found = cardMap.find(card.idx);
	if(found != cardMap.end())
		found->second.giftsskill = card.giftsskill;
}

void PlayerCard::AddSouls(const Soulcards &souls)
{
	// emplace leaves a held stack untouched and reports added as false, and only then is the count
	// summed: 5 held and 3 given make 8.
	auto [held, added] = soulMap.emplace(souls.soulid, souls);
	if(!added)
		held->second.num = util::AddCapped(held->second.num, souls.num);
}

bool PlayerCard::TakeSouls(uint32_t soulid, uint32_t num)
{
	auto held = soulMap.find(soulid);
	if(held == soulMap.end())
		return false;
	// Taking the smaller of the two keeps the unsigned count from wrapping. With 3 held and 5
	// asked, 3 are taken, the stack goes and the result is still true, so true does not mean the
	// full number was there.
	held->second.num -= std::min(held->second.num, num);
	if(held->second.num == 0)
		soulMap.erase(held);
	return true;
}

Soulcards PlayerCard::FindplayerSoul(uint32_t soulid) const
{
	return CopyOrDefault(soulMap, soulid);
}

LevelInfo PlayerCard::FindFuben(uint32_t copyid) const
{
	return CopyOrDefault(fubenMap, copyid);
}

LevelInfo PlayerCard::FindFubenElite(uint32_t copyid) const
{
	return CopyOrDefault(fubenEliteMap, copyid);
}

Levels PlayerCard::FindLevels(uint32_t levelid) const
{
	return CopyOrDefault(levelsMap, levelid);
}

Cailiao PlayerCard::FindCailiao(uint32_t uid) const
{
	return CopyOrDefault(cailiaoMap, uid);
}

Goods PlayerCard::FindEquip(uint32_t uid) const
{
	return CopyOrDefault(equipMap, uid);
}

void PlayerCard::AddFuben(const LevelInfo &info)
{
	fubenMap.insert_or_assign(info.copyid, info);
}

void PlayerCard::AddFubenElite(const LevelInfo &info)
{
	fubenEliteMap.insert_or_assign(info.copyid, info);
}

void PlayerCard::updateGoodsBag(const Goods &goods)
{
	auto found = equipMap.find(goods.uid);
	if(found != equipMap.end())
		found->second = goods;
}

void PlayerCard::AddshortMsg(const Common::StPushInfo &msg)
{
	PushInfo mail;
	mail.ParsePushInfo(msg);
	const uint32_t idx = mail.idx;
	// A mail arriving again under a held idx is dropped, so the read mark on the first one
	// survives.
	emailMap.try_emplace(idx, std::move(mail));
}

// Adding or removing other mails leaves the pointer valid, as map entries do not move.
PushInfo *PlayerCard::FindEmail(uint32_t idx)
{
	auto found = emailMap.find(idx);
	return found == emailMap.end() ? nullptr : &found->second;
}

void PlayerCard::RemoveEmail(uint32_t idx)
{
	emailMap.erase(idx);
}

// Changes the local copy only; an idx not held is ignored.
void PlayerCard::UpdateshortMsg(uint32_t idx)
{
	if(PushInfo *mail = FindEmail(idx))
		mail->open = 1;
}

void PlayerCard::CleanEmail()
{
	emailMap.clear();
}

void PlayerCard::TakeLogin(const Common::MsgUserLoginRsp &reply)
{
	const Common::StUserBase &base = reply.userinfo().base();
	level = base.level();
	exp = base.exp();
	name = base.name();
	playerid = static_cast<uint32_t>(base.palyerid());
	energy = base.energy();
	gold = base.gold();
	money = base.money();
	fighting = base.fighting();
	viplevel = base.viplevel();
	newtaskid = base.newtaskid();
	sounum = base.sounum();
	isrecharge = base.isrecharge();

	// The inventory and the cards file their parts of the reply themselves.
	HubLinks::GetInstance().FillPlayer(reply);

	showreward = reply.showreward();
	// The role's own claims: an empty list is a role that has claimed none,
	// not leave to keep the claims of a role signed in before it.
	huodongs.assign(reply.huodongs().begin(), reply.huodongs().end());
}

namespace {

// What both battle entries hand over alike: the sides, the report, the
// result, what the fight's kind adds and the way back.
BattleStart Start(std::vector<Cards> own, std::vector<Cards> enemy, Common::StFightProcess report, int result, int type,
	BattleStart::Context context)
{
	// The rewards are left at their defaults; FightInterface fills them in afterwards.
	BattleStart start;
	start.own = std::move(own);
	start.enemy = std::move(enemy);
	// The report moves to the heap because BattleStart holds it by pointer.
	start.report = std::make_unique<Common::StFightProcess>(std::move(report));
	start.result = result;
	start.type = type;
	start.context = std::move(context);
	return start;
}

} // namespace

void PlayerCard::FightInterface(std::vector<Cards> own, std::vector<Cards> enemy, Common::StFightProcess report,
	int result, int type, int souls, Goods equipment, Cards card, std::vector<Cailiao> materials, int level, int exp,
	int energy, std::vector<Cards> levelUpCards, BattleStart::Context context)
{
	BattleStart start = Start(std::move(own), std::move(enemy), std::move(report), result, type, std::move(context));
	// Marks the reward fields below as filled, which FightQieCuo does not do.
	start.withRewards = true;
	start.reward.soulitem = souls;
	start.reward.equipitem = std::move(equipment);
	start.reward.carditem = std::move(card);
	start.reward.goodsitem = std::move(materials);
	// The parameters hide the members of the same names: these are the fight's figures, and the
	// player's own level, exp and energy are not touched.
	start.reward.level = level;
	start.reward.exp = exp;
	start.reward.energy = energy;
	start.reward.uplevelCard = std::move(levelUpCards);
	HubLinks::GetInstance().StartBattle(std::move(start));
}

void PlayerCard::FightQieCuo(std::vector<Cards> &own, std::vector<Cards> &enemy, Common::StFightProcess report,
	int result, int type, BattleStart::Context context)
{
	// Start takes the sides by value, so they are copied here and the caller's vectors stay
	// intact.
	HubLinks::GetInstance().StartBattle(Start(own, enemy, std::move(report), result, type, std::move(context)));
}
