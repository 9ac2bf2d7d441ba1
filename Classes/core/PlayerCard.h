#pragma once

#include "Classes/core/ActivityLevel.h"
#include "Classes/core/BattleStart.h"
#include "Classes/core/Cailiao.h"
#include "Classes/core/Cards.h"
#include "Classes/core/Enemy.h"
#include "Classes/core/FriendReq.h"
#include "Classes/core/Goods.h"
#include "Classes/core/LevelInfo.h"
#include "Classes/core/PushInfo.h"
#include "Classes/core/SearchRole.h"
#include "Classes/core/Soulcards.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace Common {
class MsgUserLoginRsp;
class StFightProcess;
class StPushInfo;
} // namespace Common

// The signed-in player's state as the server last reported it: the base
// values of the user record and maps keyed by id of everything the player
// holds. One instance for the process, filled by the login reply and written
// by every later reply handler; nothing of it is stored. Main thread only.
class PlayerCard
{
public:
	// The client's own changes (energy item, free-energy gift) never raise
	// energy above this; a value the server sends is stored as it comes.
	static constexpr uint32_t EnergyCap = 120;

	// The one instance, made empty on first use.
	static PlayerCard *GetAttribute();
	// Empties the instance again, so each test starts from a new player.
	static void Destroy();

	// Cards. FindCard returns a copy sharing the held card's pieces, or a
	// card with idx 0 when none has that idx. updateCardInfo stores the card
	// under its idx, replacing a held one; the others do nothing when the idx
	// is not held.
	Cards FindCard(uint32_t idx) const;
	void updateCardInfo(const Cards &card);
	void removeCard(const Cards &card);
	void updateCardskill(const Cards &card);

	// Souls. AddSouls adds the count to the stack of that soul id (held at
	// the top), or stores the stack when none is held. TakeSouls takes up to
	// `num` from the held stack, which goes at 0; false when none is held.
	void AddSouls(const Soulcards &souls);
	bool TakeSouls(uint32_t soulid, uint32_t num);

	// Copies, or a record whose key field is 0 when nothing is held there.
	Soulcards FindplayerSoul(uint32_t soulid) const;
	LevelInfo FindFuben(uint32_t copyid) const;
	LevelInfo FindFubenElite(uint32_t copyid) const;
	Levels FindLevels(uint32_t levelid) const;
	Cailiao FindCailiao(uint32_t uid) const;
	Goods FindEquip(uint32_t uid) const;

	// Chapter progress: inserts the chapter, or replaces the held chapter's
	// finished flag and its whole level list (never merged).
	void AddFuben(const LevelInfo &info);
	void AddFubenElite(const LevelInfo &info);

	// Replaces the equipMap piece of the same uid; never inserts, and leaves
	// the three slot maps alone.
	void updateGoodsBag(const Goods &goods);

	// What the enter-game reply holds of the player, at sign-in: the base
	// values, then what the features that keep the player's holdings file
	// (HubLinks::FillPlayer), the daily-reward flag and the claimed events
	// (an empty list keeps the events already known).
	void TakeLogin(const Common::MsgUserLoginRsp &reply);

	// The two battle entries, called by a reply handler once it has updated
	// the player: they hand the fight to the battle playback (HubLinks),
	// which replaces the running scene by the battle. FightInterface carries
	// the rewards of the dungeon fights; FightQieCuo, the spar's, none. The
	// context carries what the fight's kind adds (the level fought, the
	// arena's rank) and the way back to the hub once the battle has played.
	void FightInterface(std::vector<Cards> own, std::vector<Cards> enemy, Common::StFightProcess report,
		int result, int type, int souls, Goods equipment, Cards card, std::vector<Cailiao> materials, int level,
		int exp, int energy, std::vector<Cards> levelUpCards, BattleStart::Context context = {});
	void FightQieCuo(std::vector<Cards> &own, std::vector<Cards> &enemy, Common::StFightProcess report,
		int result, int type, BattleStart::Context context = {});

	// Mail. AddshortMsg keeps the mail already held under an idx. FindEmail
	// returns the stored mail itself, valid until it is removed or the mail
	// is cleaned, or null.
	void AddshortMsg(const Common::StPushInfo &msg);
	PushInfo *FindEmail(uint32_t idx);
	void RemoveEmail(uint32_t idx);
	// Marks the mail read.
	void UpdateshortMsg(uint32_t idx);
	void CleanEmail();

	uint32_t level = 0;
	uint32_t exp = 0;
	std::string name;
	// The low 32 bits of the server's 64-bit role id.
	uint32_t playerid = 0;
	uint32_t energy = 0;
	uint32_t gold = 0;
	uint32_t money = 0;
	uint32_t fighting = 0;
	uint32_t viplevel = 0;
	uint32_t idxmail = 0;
	// 1 while the daily reward is to be offered.
	uint32_t showreward = 0;
	uint32_t newtaskid = 0;
	uint32_t sounum = 0;
	uint32_t isrecharge = 0;
	// Claimed event ids, in the order received and claimed.
	std::vector<uint32_t> huodongs;

	// Reply handlers also clear, fill and read these directly.
	std::map<uint32_t, Cards> cardMap;
	std::map<uint32_t, Soulcards> soulMap;
	std::map<uint32_t, LevelInfo> fubenMap;
	std::map<uint32_t, LevelInfo> fubenEliteMap;
	std::map<uint32_t, Levels> levelsMap;
	std::map<uint32_t, ActivityLevel> activityLevelMap;
	std::map<uint32_t, FriendReq> friendMap;
	std::map<uint32_t, Enemy> enemyMap;
	std::map<uint32_t, PushInfo> emailMap;
	std::map<uint32_t, SearchRole> searchRoleMap;
	std::map<uint32_t, FriendReq> friendReqMap;
	std::map<uint32_t, Cailiao> cailiaoMap;
	// Pieces of place 1, 2 and 3, rebuilt from equipMap by the inventory.
	std::map<uint32_t, Goods> weaponMap;
	std::map<uint32_t, Goods> clothesMap;
	std::map<uint32_t, Goods> adderMap;
	// Every piece the player holds.
	std::map<uint32_t, Goods> equipMap;

private:
	PlayerCard() = default;
};
